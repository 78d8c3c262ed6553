#pragma once
// The inputs of the pay engine: a department's pay rules, a person's pay
// settings, the days of a pay period with their clock (or planned) times, and
// the options by which the screens' calculations differ.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/StaffRecord.h"

namespace pay {

// Blocks of seven: the five bands by band number, then holiday and Saturday.
inline constexpr int kBands = 5;
inline constexpr int kSlots = 7;
inline constexpr int kHolidaySlot = 5;
inline constexpr int kSaturdaySlot = 6;
inline constexpr int kNormalBand = 2;  // 普通: never has a premium of its own

// Day kinds of a pay period.
inline constexpr int16_t kWeekday = 0;
inline constexpr int16_t kHoliday = 1;
inline constexpr int16_t kSaturday = 2;

// The eight clock values of a day: in hour, in minute, out hour, out minute,
// back hour, back minute, leave hour, leave minute (出勤, 外出, 再入, 退出).
// 0:00 is "not stamped"; an hour of 24 or more is a time after midnight.
using Punches = std::array<int16_t, 8>;

// A department's pay rules (its time-band settings and the rounding mode of
// the timecard settings). Durations are whole minutes.
struct PayRules {
  std::array<int16_t, kBands> BandStartHour{};
  std::array<int16_t, kBands> BandStartMinute{};
  // [0..3] premiums of bands 0, 1, 3, 4; [4] holiday; [5] Saturday;
  // [10..13], [20..23] the band premiums of holidays and Saturdays.
  std::array<int16_t, 31> PremiumValue{};
  int16_t BandPremiumUnit = 0;      // 0 percent, other: yen per hour
  int16_t HolidayPremiumUnit = 0;   // unit of PremiumValue[4]
  int16_t SaturdayPremiumUnit = 0;  // unit of PremiumValue[5]
  // [0] 休日の割り増しを含めてアップする, [1] 休日・土曜もそれぞれ時間帯による設定を行う
  std::array<int16_t, 2> PremiumSwitches{};
  int16_t NoIncomeTax = 0;
  std::array<int32_t, 5> AutoBreakAfterMinutes{};  // 0: step not used
  std::array<int16_t, 5> AutoBreakMinutes{};
  int32_t OvertimeThresholdMinutes = 0;
  float OvertimePremium = 0;
  int16_t OvertimePremiumUnit = 0;  // 0 percent, other: yen per hour
  int16_t RoundingMode = 0;  // 0 1分毎, 1 15分未満切り捨て, 2 30分未満切り捨て
};

// A person's pay settings.
struct PayPerson {
  int32_t PayType = 0;    // 0 hourly, 1 monthly, any other value daily
  std::string DailyWage;  // number texts as typed
  std::string MonthlySalary;
  std::vector<core::WageEntry> WageHistory;  // in date order
  int16_t FixedAcrossBands = 0;              // 時間帯にかかわらず固定: no band premiums
  int16_t FixedAcrossDays = 0;  // 曜日にかかわらず固定: no holiday or Saturday extra
  int16_t KouDeclared = 0;      // 1: tax column 甲
  double Dependants = 0;
};

// One day of a pay period.
struct PayDay {
  int16_t Year = 0;
  int16_t Month = 0;
  int16_t Day = 0;
  int16_t Kind = kWeekday;
  Punches Times{};
};

// The money of a period that is not calculated from time: the commuting
// allowance (per day worked for hourly and daily pay, per month for monthly
// pay), the three further allowances, and the sums of the insurance items
// and of the deductions.
struct PayAmounts {
  double Commuting = 0;
  std::array<double, 3> Allowances{};
  double Insurance = 0;
  double Deductions = 0;
};

// Which days count for the commuting allowance of hourly and daily pay.
enum class CommutingDays {
  DaysWorked,    // the calculation's own count (a going-out interval with time counts)
  DaysWithWork,  // days with a work interval that holds time (the lists' preparation count)
};

// How the screens' calculations differ. The defaults are the timecard's.
struct PayOptions {
  bool AutoBreak = true;  // take the department's automatic break off each day
  bool Overtime = true;   // daily overtime and its premium
  // A band whose start equals the earliest start gets no time from its own
  // start on inside one day (the pay list's reading of a degenerate setting).
  bool WrapBandNeedsLaterStart = false;
  CommutingDays Commuting = CommutingDays::DaysWorked;
  // Period days (1-based) that are calculated; 0 as the last means to the end.
  int FirstDay = 1;
  int LastDay = 0;
  // No tax below 88,000 in either column (otherwise only 甲 is exempt there).
  bool NoTaxBelowKouMinimum = false;
  // The roster's estimate: the planned times in place of the clock times.
  bool PlannedTimes = false;
};

}  // namespace pay
