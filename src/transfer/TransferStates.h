#pragma once
// Confirming a transfer run: the employees' first-transfer and account-change
// states, and the department's confirmed-transfer file of the month.
#include <cstdint>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"

namespace transfer {

// After the file has been written: the states of the employees written
// (Staff indexes) move forward; nobody else's.
void AdvanceWrittenStates(std::vector<core::StaffRecord>& staff,
                          const std::vector<int32_t>& written);

// kakuteiDT: every state 2 becomes confirmed (first transfer 1, account
// change 0) and the department's meibo.dat is saved. A meibo.dat damaged at
// load (`staffFileDamaged`) is not written over: nothing changes and Damaged
// is returned. A failed save leaves the states as they were.
core::FileResult kakuteiDT(core::DataModel& m, int32_t dept, bool staffFileDamaged);

// KakuData: the transfers of the last export as the confirmed-transfer file
// of CurYear and CurMonth in the department's folder.
core::FileResult KakuData(const core::DataModel& m, int32_t dept);

}  // namespace transfer
