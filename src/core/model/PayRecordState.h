#pragma once
// Confirmed pay, the clock log and the transfers of the last Zengin export.
#include <cstdint>
#include <vector>

#include "core/records/ClockLog.h"
#include "core/records/ConfirmedPayRecord.h"

namespace core {

struct PayRecordState {
  // The confirmed records of one department and month: at most one per StaffId.
  std::vector<ConfirmedPayRecord> ConfirmedPay;
  // The loaded clock log, in the order of the stamps.
  std::vector<ClockLogEntry> ClockLog;
  // What the last stamp wrote to the log of ClockLog.
  ClockLogKept ClockLogOnDisk;
  // The transfers of the last Zengin export since the program started.
  std::vector<TransferRecord> TransferRecords;

  int32_t ConfirmedPayCount() const { return static_cast<int32_t>(ConfirmedPay.size()); }
  int32_t ClockLogCount() const { return static_cast<int32_t>(ClockLog.size()); }
  int32_t TransferCount() const { return static_cast<int32_t>(TransferRecords.size()); }
};

}  // namespace core
