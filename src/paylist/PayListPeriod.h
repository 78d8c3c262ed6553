#pragma once
// The six period bars of the pay list (year, month and day of the first and
// the last day to calculate) and the chosen-period calculation's range.
#include <array>

#include "period/PayPeriod.h"

namespace paylist {

struct Bar {
  int Value = 0;
  int Min = 0;  // the bottom end
  int Max = 0;  // the top end
};
// Index 0 the first day, 1 the last day.
struct PeriodBars {
  std::array<Bar, 2> Year, Month, Day;
};

// The bars on the whole period: its first and last day. A two-month period
// lets year and month move between the two months and the days run to the
// longer of the month before and the period's last day; a calendar month
// lets only the days move.
PeriodBars BarsFor(const period::PayPeriod& p);

inline constexpr const char* kReversedRangeText = "計算期間の順序が逆になっています。";
inline constexpr const char* kOutOfRangeText = "計算期間が範囲外です";

enum class RangeCheck { Ok, Reversed, OutOfRange };
struct ChosenRange {
  RangeCheck Check = RangeCheck::Ok;
  int CalcFirstDay = 0;  // period days, 1-based
  int CalcLastDay = 0;
};
// The period days from the first to the last date; a day beyond the end of
// its month rolls over into the next month (2/31 is 3 March).
ChosenRange CalcRange(const period::PayPeriod& p, const std::array<int, 3>& first,
                      const std::array<int, 3>& last);

}  // namespace paylist
