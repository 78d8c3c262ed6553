/*
 * Counts and sums the planned roster into text tables whose row 0 holds the headings and column 0
 * the row labels. PerDayTable and PerPersonTable tally the same day kinds, once by day and once by
 * person. HoursPayTable builds on HoursAndPay, which takes the hours from PlannedHours and adds
 * pay according to the person's pay type. The model is only read, and rows follow roster order, so
 * table row r + 1 belongs to roster row r.
 */
#include "roster/RosterTables.h"

#include <algorithm>
#include <cmath>

#include "core/Runtime.h"
#include "pay/PayInputs.h"
#include "pay/PeriodPay.h"
#include "pay/PeriodRowPay.h"

namespace roster {

// The index is the table column; entry 0 is blank because that column holds the person labels.
const char* const kHoursPayHeadings[9] = {"",         "労働時間", "外出時間",
                                          "差引時間", "出勤日数", "時給(算出)",
                                          "基本給",   "交通費",   "他手当て"};

namespace {

int32_t Rows(const core::DataModel& m) {
  // Limits the rows to the records present, so that a larger RosterCount cannot lead past the end
  // of PeriodData.
  return std::min<int32_t>(m.RosterCount, static_cast<int32_t>(m.PeriodData.size()));
}

int32_t KindOf(const core::DataModel& m, const IdMaps& maps, int r, int d) {
  return maps.Kind(m.PeriodData[static_cast<size_t>(r)].DayKind[static_cast<size_t>(d)]);
}

// Hours rounded to two decimals, as the "###.##" format and reading it back give.
double Hours2(int64_t minutes) {
  // Scales to hundredths, rounds, and scales back: 500 minutes are 8.333 hours, 833.3 hundredths,
  // and so 8.33.
  return core::RoundHalfAway(static_cast<double>(minutes) / 60.0 * 100.0) / 100.0;
}

}  // namespace

TextTable PerDayTable(const core::DataModel& m, const IdMaps& maps) {
  const int kinds = m.ShiftKindCount();
  TextTable t(static_cast<size_t>(kinds + 1),
              std::vector<std::string>(static_cast<size_t>(m.PeriodDays + 1)));
  t[0][0] = "勤務項目";
  for (int d = 1; d <= m.PeriodDays; ++d)
    t[0][static_cast<size_t>(d)] = std::to_string(m.PeriodDayNum[static_cast<size_t>(d)]);
  std::vector<std::vector<int32_t>> n(static_cast<size_t>(kinds),
                                      std::vector<int32_t>(static_cast<size_t>(m.PeriodDays + 1)));
  for (int r = 0; r < Rows(m); ++r)
    for (int d = 1; d <= m.PeriodDays; ++d) {
      const int32_t k = KindOf(m, maps, r, d);
      // Days whose kind is not in the table, among them empty and "Help" days, are counted in no
      // row, so a column may add up to fewer than the roster's people.
      if (k >= 0) ++n[static_cast<size_t>(k)][static_cast<size_t>(d)];
    }
  for (int k = 0; k < kinds; ++k) {
    auto& row = t[static_cast<size_t>(k + 1)];
    row[0] = m.ShiftKinds[static_cast<size_t>(k)].ShiftKindName;
    for (int d = 1; d <= m.PeriodDays; ++d)
      row[static_cast<size_t>(d)] =
          std::to_string(n[static_cast<size_t>(k)][static_cast<size_t>(d)]);
  }
  return t;
}

TextTable PerPersonTable(const core::DataModel& m, const IdMaps& maps) {
  const int kinds = m.ShiftKindCount();
  const int rows = Rows(m);
  TextTable t(static_cast<size_t>(rows + 1),
              std::vector<std::string>(static_cast<size_t>(kinds + 1)));
  for (int k = 0; k < kinds; ++k)
    t[0][static_cast<size_t>(k + 1)] = m.ShiftKinds[static_cast<size_t>(k)].ShiftKindMark;
  for (int r = 0; r < rows; ++r) {
    auto& row = t[static_cast<size_t>(r + 1)];
    row[0] = PersonLabel(m, maps, m.RosterIds[static_cast<size_t>(r)]);
    // The counters start at 0 for each person; a kind never planned shows "0", not a blank.
    std::vector<int32_t> n(static_cast<size_t>(kinds));
    for (int d = 1; d <= m.PeriodDays; ++d) {
      const int32_t k = KindOf(m, maps, r, d);
      if (k >= 0) ++n[static_cast<size_t>(k)];
    }
    for (int k = 0; k < kinds; ++k)
      row[static_cast<size_t>(k + 1)] = std::to_string(n[static_cast<size_t>(k)]);
  }
  return t;
}

HoursPayRow PlannedHours(const core::DataModel& m, int r) {
  const core::RosterRecord& row = m.PeriodData[static_cast<size_t>(r)];
  int64_t work = 0, out = 0;
  HoursPayRow h;
  for (int d = 1; d <= m.PeriodDays; ++d) {
    const auto i = static_cast<size_t>(d);
    auto at = [&](int hour, int minute) {
      // Minutes since midnight: 9 and 30 give 570. Widened to 32 bits before multiplying.
      return static_cast<int32_t>(row.PlanTime(hour)[i]) * 60 + row.PlanTime(minute)[i];
    };
    const int32_t in = at(0, 1), goOut = at(2, 3), back = at(4, 5), leave = at(6, 7);
    // An end earlier than its start is taken as the next day: 22:00 to 6:00 is 360 + 1440 - 1320 =
    // 480 minutes. Equal times give 0, not a full day.
    auto span = [](int32_t a, int32_t b) { return a > b ? b + 1440 - a : b - a; };
    // No going-out: a single span, and the day counts only if it has any length, so an all-zero
    // plan adds no day.
    if (goOut == back) {
      const int32_t s = span(in, leave);
      work += s;
      if (s > 0) ++h.Days;
    } else {
      work += span(in, goOut) + span(back, leave);
      ++h.Days;
      // Time out counts only between two stretches of work, not when the person goes out on
      // arrival or comes back just to leave. In 9:00, out 12:00, back 13:00, leave 18:00 adds 180
      // + 300 to work and 60 here.
      if (back != leave && in != goOut) out += span(goOut, back);
    }
  }
  // Rounded once from the period's total minutes, so the rounding of single days cannot pile up.
  h.WorkHours = Hours2(work);
  h.OutHours = Hours2(out);
  return h;
}

HoursPayRow HoursAndPay(const core::DataModel& m, const IdMaps& maps, int r) {
  HoursPayRow h = PlannedHours(m, r);
  const int32_t i = maps.Staff(m.RosterIds[static_cast<size_t>(r)]);
  // Someone no longer in Staff keeps the planned hours, but all pay fields stay 0.
  if (i < 0) return h;
  const core::StaffRecord& s = m.Staff[static_cast<size_t>(i)];
  const double commuting = core::Val(s.AllowanceTexts[0]);
  h.OtherAllowances = core::Val(s.AllowanceTexts[1]) + core::Val(s.AllowanceTexts[2]) +
                      core::Val(s.AllowanceTexts[3]);
  const std::vector<pay::PayDay> days = pay::PeriodPayDays(m, r, true);
  // Pay type 0 is estimated by the period calculation, type 1 takes the monthly salary as entered,
  // and any other type multiplies the daily wage by the planned days. Commuting follows suit: from
  // the estimate, once, or per planned day.
  if (s.PayType() == 0) {
    pay::PayAmounts amounts;
    amounts.Commuting = commuting;
    const pay::RosterEstimate e = pay::EstimateOf(
        pay::CalcPeriodPay(pay::RulesFromSettings(m, m.RoundingMode), pay::PersonFromStaff(s), days,
                           amounts, pay::RosterEstimateOptions(), core::TaxTable{}));
    h.BasePay = e.BasePay;
    h.CommutingPay = e.CommutingPay;
  } else if (s.PayType() == 1) {
    h.BasePay = core::Val(s.StaffTexts[core::staff_text::kMonthlySalary]);
    h.CommutingPay = commuting;
  } else {
    const int32_t n = pay::CountPlannedDays(days);
    h.BasePay = core::Val(s.StaffTexts[core::staff_text::kDailyWage]) * n;
    h.CommutingPay = commuting * n;
  }
  return h;
}

TextTable HoursPayTable(const core::DataModel& m, const IdMaps& maps) {
  const int rows = Rows(m);
  // Two rows more than the roster: the headings and the totals.
  TextTable t(static_cast<size_t>(rows + 2), std::vector<std::string>(9));
  for (size_t c = 1; c < 9; ++c) t[0][c] = kHoursPayHeadings[c];
  double sum[9] = {};
  for (int r = 0; r < rows; ++r) {
    const HoursPayRow h = HoursAndPay(m, maps, r);
    auto& row = t[static_cast<size_t>(r + 1)];
    row[0] = PersonLabel(m, maps, m.RosterIds[static_cast<size_t>(r)]);
    const double net = h.WorkHours - h.OutHours;
    const double values[9] = {
        0,         h.WorkHours,    h.OutHours,       net, static_cast<double>(h.Days), 0,
        h.BasePay, h.CommutingPay, h.OtherAllowances};
    // Column 5 is left out because a rate cannot be summed; it is filled below, and its total
    // stays blank.
    for (size_t c : {1u, 2u, 3u, 4u, 6u, 7u, 8u}) {
      row[c] = Plain(values[c]);
      // Sums the values already rounded per person, so the hours total agrees with the rows shown
      // above it.
      sum[c] += values[c];
    }
    // Guards the division: without working hours the rate shows "-". Otherwise 80000 over 75.5
    // hours gives 1059.6, shown as 1060, and a rate that rounds to 0 is left blank.
    if (h.WorkHours > 0) {
      const double rate = core::RoundHalfAway(h.BasePay / h.WorkHours);
      row[5] = rate == 0 ? "" : Plain(rate);
    } else {
      row[5] = "-";
    }
  }
  auto& last = t.back();
  last[0] = "合計";
  for (size_t c : {1u, 2u, 3u, 4u, 6u, 7u, 8u}) last[c] = Plain(sum[c]);
  return t;
}

}  // namespace roster
