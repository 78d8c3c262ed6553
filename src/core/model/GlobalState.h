#pragma once
// Shared variables of the installation's global files: the records' fields
// are the model's own members (model.ChildMachine, model.LastStaffId), and
// the model passes as any of these records to its reader or writer.
#include "core/records/BreakTables.h"
#include "core/records/DepartmentRecord.h"
#include "core/records/GlobalRecords.h"
#include "core/records/LearnedLists.h"

namespace core {

struct GlobalState : InstallRecord,
                     IdCounters,
                     TimecardSettings,
                     OptionValues,
                     ExchangeSettings,
                     KanriList,
                     AddressLists,
                     GkItems,
                     PostalCodeTable,
                     BreakTable,
                     TransferFeeTable {};

}  // namespace core
