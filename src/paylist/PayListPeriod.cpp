/*
 * Derives the limits of the period bars from a pay period, and converts two chosen dates back into
 * 1-based day positions within that period, using day numbers so that month ends need no special
 * case.
 */
#include "paylist/PayListPeriod.h"

#include <algorithm>

#include "core/Holidays.h"

namespace paylist {

PeriodBars BarsFor(const period::PayPeriod& p) {
  PeriodBars b;
  if (p.Days.empty()) return b;
  const period::PeriodDay& first = p.Days.front();
  const period::PeriodDay& last = p.Days.back();
  for (int i = 0; i < 2; ++i) {
    const period::PeriodDay& d = i == 0 ? first : last;
    if (p.TwoMonths) {
      // Both ends get the same limits and differ only in their value.
      b.Year[i] = {d.Year, p.PrevYear, p.Year};
      // The month before January is December, so the lower number can be the later month: 12 and 1
      // give the limits 1 to 12.
      b.Month[i] = {d.Month, std::min(p.PrevMonth, p.Month), std::max(p.PrevMonth, p.Month)};
      b.Day[i] = {d.Day, 1, std::max<int>(p.PrevMonthDays, last.Day)};
    } else {
      b.Year[i] = {d.Year, p.Year, p.Year};
      b.Month[i] = {d.Month, p.Month, p.Month};
      b.Day[i] = {d.Day, 1, p.MonthDays};
    }
  }
  return b;
}

ChosenRange CalcRange(const period::PayPeriod& p, const std::array<int, 3>& first,
                      const std::array<int, 3>& last) {
  ChosenRange r;
  const int32_t a = core::DayNumberOf(first[0], first[1], first[2]);
  const int32_t z = core::DayNumberOf(last[0], last[1], last[2]);
  if (a > z) {
    r.Check = RangeCheck::Reversed;
    return r;
  }
  if (p.Days.empty()) {
    r.Check = RangeCheck::OutOfRange;
    return r;
  }
  const period::PeriodDay& d1 = p.Days.front();
  const period::PeriodDay& dn = p.Days.back();
  // Each end is measured from its own end of the period. For 21 January to 20 February with 31
  // columns, 25 January gives 25 - 21 + 1 = 5 and 10 February gives 31 - (20 - 10) = 21.
  r.CalcFirstDay = a - core::DayNumberOf(d1.Year, d1.Month, d1.Day) + 1;
  r.CalcLastDay = p.Columns() - (core::DayNumberOf(dn.Year, dn.Month, dn.Day) - z);
  r.Check = r.CalcFirstDay > 0 && r.CalcLastDay <= p.Columns() ? RangeCheck::Ok
                                                                 : RangeCheck::OutOfRange;
  return r;
}

}  // namespace paylist
