#pragma once
// One press of a time-clock button, and one transfer of a confirmed Zengin
// export: the two month files that only record events.
#include <cstdint>

namespace core {

// Day, hour and minute are those of the moment of the stamp, not of the day
// the stamp was booked on.
struct ClockLogEntry {
  int32_t ClockLogEmpId = 0;  // StaffId of who stamped
  double ClockLogTime = 0;    // day number with the time of day as fraction
  int16_t ClockLogDay = 0;
  int16_t ClockLogHour = 0;
  int16_t ClockLogMinute = 0;
  int16_t ClockLogAction = 0;  // 0 出勤, 1 外出, 2 再入, 3 退出

  friend bool operator==(const ClockLogEntry&, const ClockLogEntry&) = default;
};

struct TransferRecord {
  int32_t StaffId = 0;
  float NetPay = 0;        // the employee's net pay of the month
  float Fee = 0;           // transfer fee
  float Amount = 0;        // whole part of net pay minus fee: what is transferred
  int16_t BankCode = 0;    // 金融機関コード
  int16_t BranchCode = 0;  // 支店コード

  friend bool operator==(const TransferRecord&, const TransferRecord&) = default;
};

}  // namespace core
