/*
 * Calculates the pay of one row of a period, taken from a loaded period or from the one on screen.
 * DeptPayOf gathers the rules and each person's settings once; both PayOfPeriodRow overloads then
 * turn a row into days, find its person by id and call CalcPeriodPay. An empty result means that
 * the row or the person was not found, while a refused pay comes back as a PeriodPay with Refused
 * set.
 */
#include "pay/PeriodRowPay.h"

#include <algorithm>

#include "pay/PayInputs.h"

namespace pay {

DeptPay DeptPayOf(const core::DataModel& m) {
  DeptPay d;
  d.Rules = RulesFromSettings(m, m.RoundingMode);
  d.ById.reserve(m.Staff.size());
  // If two records share a StaffId, try_emplace keeps the first and ignores the later one.
  for (const core::StaffRecord& s : m.Staff)
    d.ById.try_emplace(s.StaffId, StaffPay{PersonFromStaff(s), AmountsFromStaff(s)});
  return d;
}

namespace {

std::optional<PeriodPay> PayOfPerson(int32_t id, const std::vector<PayDay>& days,
                                     const DeptPay& dept, const PayOptions& options,
                                     const core::TaxTable& table) {
  const auto found = dept.ById.find(id);
  if (found == dept.ById.end()) return std::nullopt;
  const StaffPay& staff = found->second;
  return CalcPeriodPay(dept.Rules, staff.Person, days, staff.Amounts, options, table);
}

}  // namespace

std::optional<PeriodPay> PayOfPeriodRow(const period::LoadedPayPeriod& period, const DeptPay& dept,
                                        size_t row, const PayOptions& options,
                                        const core::TaxTable& table) {
  if (row >= period.Rows.size() || row >= period.Ids.size()) return std::nullopt;
  return PayOfPerson(period.Ids[row], RowPayDays(period, row, options.PlannedTimes), dept,
                     options, table);
}

std::optional<PeriodPay> PayOfPeriodRow(const core::MonthState& screen, const DeptPay& dept,
                                        size_t row, const PayOptions& options,
                                        const core::TaxTable& table) {
  // A negative count is raised to 0 before the cast, since -1 would become a huge size_t.
  const size_t rows = std::min({static_cast<size_t>(std::max(screen.PeriodRowCount, 0)),
                                screen.PeriodIds.size(), screen.PeriodData.size()});
  if (row >= rows) return std::nullopt;
  return PayOfPerson(screen.PeriodIds[row],
                     PeriodPayDays(screen, static_cast<int>(row), options.PlannedTimes), dept,
                     options, table);
}

PayOptions OneDayOptions(int column) {
  PayOptions o;
  // The column must be 1 or more: a LastDay of 0 would mean the whole period.
  o.FirstDay = column;
  o.LastDay = column;
  return o;
}

PayOptions RosterEstimateOptions() {
  PayOptions o;
  o.AutoBreak = false;
  o.Overtime = false;
  // PayOfPeriodRow reads this when it builds the days; CalcPeriodPay prices whatever times it is
  // given.
  o.PlannedTimes = true;
  return o;
}

}  // namespace pay
