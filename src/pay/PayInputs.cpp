/*
 * Translates settings, staff, roster and month records into the plain structures the pay
 * calculation takes. Clock times become Punches or the Times of a PayDay, in the order
 * CalcDayTimes reads them: hour and minute of start, going out, return and end. The two period
 * builders share RowDays and differ in where the row and its dates come from.
 */
#include "pay/PayInputs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Runtime.h"

namespace pay {
namespace {

int32_t MinutesOfDayFraction(double v) {
  // The value is a fraction of a day: 0.25 × 1440 = 360 minutes. Rounding to nearest keeps a small
  // binary error from costing a minute.
  return static_cast<int32_t>(std::llround(v * 1440.0));
}

}  // namespace

PayRules RulesFromSettings(const core::TimeBandSettings& s, int16_t roundingMode) {
  PayRules r;
  for (int b = 0; b < kBands; ++b) {
    r.BandStartHour[b] = s.BandStartHour[b];
    r.BandStartMinute[b] = s.BandStartMinute[b];
  }
  r.PremiumValue = s.PremiumValue;
  r.BandPremiumUnit = s.BandPremiumUnit;
  r.HolidayPremiumUnit = s.HolidayPremiumUnit;
  r.SaturdayPremiumUnit = s.SaturdayPremiumUnit;
  r.PremiumSwitches = {s.PremiumSwitches[0], s.PremiumSwitches[1]};
  r.NoIncomeTax = s.NoIncomeTax;
  for (int i = 0; i < 5; ++i) {
    // The threshold is converted, but the break is already in minutes. Index i must pair the two,
    // since CalcDayTimes takes the highest index whose threshold is passed.
    r.AutoBreakAfterMinutes[i] = MinutesOfDayFraction(s.AutoBreakAfter[i]);
    r.AutoBreakMinutes[i] = s.AutoBreakMinutes[i];
  }
  r.OvertimeThresholdMinutes = MinutesOfDayFraction(s.OvertimeThreshold);
  r.OvertimePremium = s.OvertimePremium;
  r.OvertimePremiumUnit = s.OvertimePremiumUnit;
  r.RoundingMode = roundingMode;
  return r;
}

PayPerson PersonFromStaff(const core::StaffRecord& s) {
  PayPerson p;
  p.PayType = s.PayType();
  p.DailyWage = s.StaffTexts[core::staff_text::kDailyWage];
  p.MonthlySalary = s.StaffTexts[core::staff_text::kMonthlySalary];
  p.WageHistory = s.WageHistory;
  p.FixedAcrossBands = s.FixedAcrossBands;
  p.FixedAcrossDays = s.FixedAcrossWeekdays;
  p.KouDeclared = s.KouDeclared;
  p.Dependants = s.Dependants;
  return p;
}

PayAmounts AmountsFromStaff(const core::StaffRecord& s) {
  PayAmounts a;
  a.Commuting = core::Val(s.AllowanceTexts[0]);
  // Text 0 is commuting, so texts 1 to 3 fill Allowances 0 to 2.
  for (int k = 0; k < 3; ++k) a.Allowances[k] = core::Val(s.AllowanceTexts[k + 1]);
  for (int k = 0; k < 4; ++k) {
    a.Insurance += s.InsurancePremiums[k];
    a.Deductions += core::Val(s.DeductionTexts[k]);
  }
  return a;
}

Punches CardPunches(const core::RosterRecord& row, int day) {
  Punches p{};
  for (int c = 0; c < 8; ++c) p[c] = row.CardTime(c)[day];
  return p;
}

Punches PlannedPunches(const core::RosterRecord& row, int day) {
  Punches p{};
  for (int t = 0; t < 8; ++t) p[t] = row.PlanTime(t)[day];
  return p;
}

namespace {

// Days 1..count of roster row `r`, each dated by `dateOf(column)`.
template <typename DateOf>
std::vector<PayDay> RowDays(const core::RosterRecord& r, int count, bool planned, DateOf dateOf) {
  // A negative count gives an empty list, and one above kRosterDays is cut to it before the
  // columns are read.
  count = std::clamp(count, 0, core::kRosterDays);
  std::vector<PayDay> days(static_cast<size_t>(count));
  // The eight time columns looked up once for the row, not once a day.
  std::array<const core::DayInts*, 8> columns{};
  for (int c = 0; c < 8; ++c) columns[c] = planned ? &r.PlanTime(c) : &r.CardTime(c);
  for (int d = 1; d <= count; ++d) {
    PayDay& day = days[static_cast<size_t>(d - 1)];
    // Assigned whole before the times are filled in, because dateOf returns a PayDay with empty
    // Times.
    day = dateOf(d);
    for (int c = 0; c < 8; ++c) day.Times[c] = (*columns[c])[d];
  }
  return days;
}

}  // namespace

std::vector<PayDay> PeriodPayDays(const core::MonthState& m, int row, bool planned) {
  return RowDays(m.PeriodData[static_cast<size_t>(row)], m.PeriodDays, planned, [&](int d) {
    return PayDay{m.PeriodDayYear[d], m.PeriodDayMonth[d], m.PeriodDayNum[d], m.PeriodDayKind[d],
                  {}};
  });
}

std::vector<PayDay> RowPayDays(const period::LoadedPayPeriod& period, size_t row, bool planned) {
  const std::vector<period::PeriodDay>& columns = period.Result.Period.Days;
  return RowDays(period.Rows[row], static_cast<int>(columns.size()), planned, [&](int d) {
    // The period's days count from 0, the roster columns from 1.
    const period::PeriodDay& c = columns[static_cast<size_t>(d - 1)];
    return PayDay{c.Year, c.Month, c.Day, c.Kind, {}};
  });
}

}  // namespace pay
