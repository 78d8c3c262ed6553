#pragma once
// The installation's own settings, kept in small files of the data folder:
// abc.dat, ttid.dat, tcdt.dat, opt.dat, fcset.dat (and kore.dat on an
// exchange disk, which holds a bare department index).
#include <array>
#include <cstdint>
#include <string>

namespace core {

// abc.dat
struct InstallRecord {
  double InstallDate = 0;  // day number of the first start, within kDayNumberBound
  int16_t InstallSpare = 0;
  int16_t ChildMachine = 0;         // 0 parent machine (親機), 1 child machine (子機)
  bool PrintTimesInRoster = false;  // シフト表には時間で記入する
  bool PrintHalfMonth = false;      // シフト表を半月単位で印刷する
  friend bool operator==(const InstallRecord&, const InstallRecord&) = default;
};

// ttid.dat: an ID once issued is never issued again while this file exists.
struct IdCounters {
  int32_t LastStaffId = 0;
  int32_t SpareIdCounter2 = 0;
  int32_t SpareIdCounter3 = 0;
  int32_t LastKindId = 0;  // shared by shift kinds and employment types
  int32_t SpareIdCounter5 = 0;
  int32_t SpareIdCounter6 = 0;
  int32_t SpareIdCounter7 = 0;
  int32_t SpareIdCounter8 = 0;
  int32_t LastDeptId = 0;
  friend bool operator==(const IdCounters&, const IdCounters&) = default;
};

// After an import each counter keeps the larger of the two machines' values,
// so no ID issued on either side is issued again.
void TakeLargerIdCounters(IdCounters& own, const IdCounters& other);

// tcdt.dat
struct TimecardSettings {
  std::array<std::array<int16_t, 4>, 5> TimecardTable{};  // [i][j], i = 0..4, j = 0..3
  // Clock-time rounding of the timecard pay: 0 "1分毎", 1 "15分未満切り捨て",
  // 2 "30分未満切り捨て".
  int16_t RoundingMode = 0;
  friend bool operator==(const TimecardSettings&, const TimecardSettings&) = default;
};

// opt.dat: a start-up that finds no file writes 5 and 0.
struct OptionValues {
  float OptValue1 = 0;
  int16_t OptValue2 = 0;
  friend bool operator==(const OptionValues&, const OptionValues&) = default;
};
inline constexpr float kDefaultOptValue1 = 5;
inline constexpr int16_t kDefaultOptValue2 = 0;

// fcset.dat
struct ExchangeSettings {
  std::string LastExchangeFolder;  // the folder chosen last in frmDS
  int16_t ReceiveSlipData = 0;     // 伝票処理のデータも受け取る (0 off, 1 on)
  friend bool operator==(const ExchangeSettings&, const ExchangeSettings&) = default;
};

}  // namespace core
