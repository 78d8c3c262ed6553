/*
 * Moves the employees' transfer states forward once a transfer file is written, makes them final
 * on confirmation, and saves the month's confirmed transfers. The two save functions return the
 * file result for the caller to act on.
 */
#include "transfer/TransferStates.h"

#include "core/Paths.h"
#include "core/files/ClockLogFiles.h"
#include "core/files/StaffFile.h"
#include "transfer/Zengin.h"

namespace transfer {

void AdvanceWrittenStates(std::vector<core::StaffRecord>& staff,
                          const std::vector<int32_t>& written) {
  for (int32_t i : written)
    if (i >= 0 && i < static_cast<int32_t>(staff.size())) AdvanceTransferStates(staff[i]);
}

core::FileResult kakuteiDT(core::DataModel& m, int32_t dept, bool staffFileDamaged) {
  if (staffFileDamaged) return core::FileResult::Damaged;
  // The changes are made and saved on a copy, which replaces m.Staff only after the save returned
  // Ok, so the states in memory do not run ahead of meibo.dat.
  std::vector<core::StaffRecord> confirmed = m.Staff;
  for (core::StaffRecord& s : confirmed) {
    if (s.FirstTransferState == 2) s.FirstTransferState = 1;
    if (s.AccountChangedState == 2) s.AccountChangedState = 0;
  }
  const core::FileResult r = core::SaveStaff(core::DeptFileAt(m, dept, "meibo.dat"), confirmed);
  if (r == core::FileResult::Ok) m.Staff = std::move(confirmed);
  return r;
}

core::FileResult KakuData(const core::DataModel& m, int32_t dept) {
  return core::SaveConfirmedTransfers(
      core::DeptFileAt(m, dept, core::ConfirmedTransferFileName(m.CurYear, m.CurMonth)),
      m.TransferRecords);
}

}  // namespace transfer
