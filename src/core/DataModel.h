#pragma once
// The one shared data model: every shared variable of the program, under its
// own name. The program entry owns the one instance and hands it by
// reference to each screen and procedure; tests build their own.
#include "core/model/DeptState.h"
#include "core/model/GlobalState.h"
#include "core/model/MainState.h"
#include "core/model/MonthState.h"
#include "core/model/PayRecordState.h"
#include "core/model/SettingsScreenState.h"
#include "core/model/StaffScreenState.h"
#include "core/model/StaffState.h"
#include "core/model/StoreState.h"
#include "core/model/TransferState.h"

namespace core {

struct DataModel : StoreState,
                   GlobalState,
                   DeptState,
                   StaffState,
                   MonthState,
                   PayRecordState,
                   MainState,
                   SettingsScreenState,
                   StaffScreenState,
                   TransferState {};

}  // namespace core
