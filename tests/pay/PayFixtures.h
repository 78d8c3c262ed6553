#pragma once
// Shared set-up of the pay tests: the default bands 3:00, 5:00, 8:00, 20:00,
// 22:00 and small builders for days and persons.
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/WithholdingTax.h"
#include "pay/PeriodRowPay.h"
#include "pay/PayRules.h"

namespace paytest {

inline pay::PayRules DefaultRules() {
  pay::PayRules r;
  r.BandStartHour = {3, 5, 8, 20, 22};
  r.OvertimeThresholdMinutes = 24 * 60;  // no overtime unless a test sets one
  return r;
}

inline pay::PayRules RulesWithStarts(std::array<int16_t, 5> hours) {
  pay::PayRules r = DefaultRules();
  r.BandStartHour = hours;
  return r;
}

// Premiums 早朝1 10, 早朝2 20, 夜間 25, 深夜 35 %, holiday 35 %, Saturday 25 %.
inline pay::PayRules PremiumRules() {
  pay::PayRules r = DefaultRules();
  r.PremiumValue[0] = 10;
  r.PremiumValue[1] = 20;
  r.PremiumValue[2] = 25;
  r.PremiumValue[3] = 35;
  r.PremiumValue[4] = 35;
  r.PremiumValue[5] = 25;
  return r;
}

inline pay::Punches Work(int inH, int inM, int leaveH, int leaveM) {
  return pay::Punches{static_cast<int16_t>(inH),    static_cast<int16_t>(inM),   0, 0, 0, 0,
                      static_cast<int16_t>(leaveH), static_cast<int16_t>(leaveM)};
}

inline pay::Punches WorkOut(int inH, int inM, int outH, int outM, int backH, int backM, int leaveH,
                            int leaveM) {
  return pay::Punches{static_cast<int16_t>(inH),    static_cast<int16_t>(inM),
                      static_cast<int16_t>(outH),   static_cast<int16_t>(outM),
                      static_cast<int16_t>(backH),  static_cast<int16_t>(backM),
                      static_cast<int16_t>(leaveH), static_cast<int16_t>(leaveM)};
}

inline pay::PayPerson Hourly(float wage) {
  pay::PayPerson p;
  p.WageHistory.push_back({2000, 1, 1, wage});
  return p;
}

// Consecutive days of one month starting on `firstDay`, all weekdays and unstamped.
inline std::vector<pay::PayDay> Days(int year, int month, int firstDay, int count) {
  std::vector<pay::PayDay> days;
  for (int i = 0; i < count; ++i) {
    pay::PayDay d;
    d.Year = static_cast<int16_t>(year);
    d.Month = static_cast<int16_t>(month);
    d.Day = static_cast<int16_t>(firstDay + i);
    days.push_back(d);
  }
  return days;
}

// A 乙 table of the given rows (bound, tax), in ascending order.
inline core::TaxTable TableOf(std::initializer_list<std::pair<int32_t, int32_t>> rows) {
  core::TaxTable t;
  t.State = core::FileResult::Ok;
  for (const auto& [bound, tax] : rows) {
    t.Bounds.push_back(bound);
    t.Taxes.push_back(tax);
  }
  return t;
}

// A 乙 table that taxes 3 % of every amount it holds, enough to see the tax flow.
inline const core::TaxTable& ThreePercentTable() {
  static const core::TaxTable table = [] {
    core::TaxTable t;
    t.State = core::FileResult::Ok;
    for (int32_t a = 88'000; a < 1'010'000; ++a) {
      const int32_t tax = a * 3 / 100;
      if (a + 1 == 1'010'000 || (a + 1) * 3 / 100 != tax) {
        t.Bounds.push_back(a + 1);
        t.Taxes.push_back(tax);
      }
    }
    return t;
  }();
  return table;
}

// The pay of `days` as the one row of a loaded period, through the one
// entry point; the days' times are the row's clock and planned times both.
inline pay::PeriodPay Through(const pay::PayRules& rules, const pay::PayPerson& person,
                              const std::vector<pay::PayDay>& days,
                              const pay::PayAmounts& amounts, const pay::PayOptions& options,
                              const core::TaxTable& table = ThreePercentTable()) {
  constexpr int32_t kId = 7;
  period::LoadedPayPeriod period;
  period.Ids = {kId};
  period.Rows.resize(1);
  for (size_t i = 0; i < days.size(); ++i) {
    const pay::PayDay& d = days[i];
    period.Result.Period.Days.push_back({d.Year, d.Month, d.Day, d.Kind});
    for (int t = 0; t < 8; ++t) {
      period.Rows[0].CardTime(t)[i + 1] = d.Times[t];
      period.Rows[0].PlanTime(t)[i + 1] = d.Times[t];
    }
  }
  pay::DeptPay dept;
  dept.Rules = rules;
  dept.ById[kId] = {person, amounts};
  return *pay::PayOfPeriodRow(period, dept, 0, options, table);
}

constexpr int H(int hours, int minutes = 0) {
  return hours * 60 + minutes;
}

}  // namespace paytest
