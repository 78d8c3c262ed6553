#pragma once
// A department's pay-calculation settings (jikan.dat): the five daily time
// bands with their premiums, holiday and Saturday uplifts, the income-tax
// switch, the automatic break steps and the daily overtime rule.
#include <array>
#include <cstdint>
#include <string>

namespace core {

inline constexpr int kTimeBandSlots = 31;  // [0..4] the bands; the rest stored only
inline constexpr int kAutoBreakSteps = 5;

struct TimeBandSettings {
  std::array<int16_t, kTimeBandSlots> BandStartHour{};
  std::array<int16_t, kTimeBandSlots> BandStartMinute{};
  // [0..3] premiums of bands 0, 1, 3, 4 (普通 has none); [4] holiday, [5]
  // Saturday; [10..13] and [20..23] the band premiums of holidays and
  // Saturdays (PremiumSwitches[1] on); the rest stored only.
  std::array<int16_t, kTimeBandSlots> PremiumValue{};
  int16_t BandPremiumUnit = 0;         // 0 パーセント, 1 時給アップ (yen)
  int16_t HolidayPremiumUnit = 0;      // unit of PremiumValue[4]
  int16_t SaturdayPremiumUnit = 0;     // unit of PremiumValue[5]
  int16_t HolidayBandPremiumUnit = 0;  // 0 時給アップ, 1 パーセント; shown only
  int16_t JikanSpare1 = 0;
  int16_t SaturdayBandPremiumUnit = 0;
  int16_t JikanSpare2 = 0;
  int16_t NoIncomeTax = 0;  // 1 = no withholding income tax
  // [0] 休日の割り増しを含めてアップする; [1] 休日・土曜もそれぞれ時間帯による
  // 設定を行う; [2] is not stored.
  std::array<int16_t, 3> PremiumSwitches{};
  std::array<std::string, 6> BandNames;                  // [5] is on no screen
  // Worked time, fraction of a day, within kTypedTimeBound (typed in hours
  // and minutes).
  std::array<double, kAutoBreakSteps> AutoBreakAfter{};
  std::array<int16_t, kAutoBreakSteps> AutoBreakMinutes{};
  // Daily worked time, fraction of a day, within kTypedTimeBound.
  double OvertimeThreshold = 0;
  float OvertimePremium = 0;  // within kPayFigureBound
  int16_t OvertimePremiumUnit = 0;  // 0 percent, 1 yen
  friend bool operator==(const TimeBandSettings&, const TimeBandSettings&) = default;
};

// "早朝1", "早朝2", "普通", "夜間", "深夜": the names a band gets when an
// older file lacks them.
const std::array<std::string, 5>& DefaultBandNames();

}  // namespace core
