#pragma once
// One press of a time-clock button, and one transfer of a confirmed Zengin
// export: the two month files that only record events.
#include <cstdint>
#include <string>

namespace core {

// Day, hour and minute are those of the moment of the stamp, not of the day
// the stamp was booked on.
struct ClockLogEntry {
  int32_t ClockLogEmpId = 0;  // StaffId of who stamped
  double ClockLogTime = 0;    // day number with the time of day, within kDayNumberBound
  int16_t ClockLogDay = 0;
  int16_t ClockLogHour = 0;
  int16_t ClockLogMinute = 0;
  int16_t ClockLogAction = 0;  // 0 出勤, 1 外出, 2 再入, 3 退出

  friend bool operator==(const ClockLogEntry&, const ClockLogEntry&) = default;
};

// The clock log of a month as the last stamp left it on disk, so that the
// next stamp appends without reading the log again while the file is still
// the one written. Path empty: nothing kept.
struct ClockLogKept {
  std::string Path;
  // The file's identity (platform::FileIdentity) after the write.
  uint64_t Device = 0;
  uint64_t Inode = 0;
  int64_t Size = -1;
  int64_t ModifiedNs = 0;
  int32_t Count = 0;      // the entries in the file
  std::string EntryText;  // every entry as written, without the count before them
  bool EntryTextAscii = false;  // no byte of it above 0x7F (core::SeqTextPiece)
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
