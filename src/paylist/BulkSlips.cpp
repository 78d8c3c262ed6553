/*
 * Turns the slip texts kept by the last list build into printed slips. BulkSlip copies one row of
 * SlipTexts into the value slots of a timecard::PaySlip, PriMeisai draws it, and PrintBulkSlips
 * sets font and scale once and then walks the rows. Amounts pass through as text; durations are
 * parsed and written anew, so the list must have been built first.
 */
#include "paylist/BulkSlips.h"

#include <algorithm>

#include "core/Runtime.h"
#include "pay/PayTexts.h"
#include "period/PeriodTitle.h"
#include "timecard/TimecardData.h"

namespace paylist {

namespace {

// Undoes SlipMinutes of the list build, which kept DayFraction(minutes) as text: back to a number,
// then to whole minutes, then to words.
std::string Duration(const std::string& cell) {
  return pay::DurationText(pay::StoredDurationMinutes(core::Val(cell)),
                           pay::DurationStyle::HoursMinutesJapanese);
}

}  // namespace

timecard::PaySlip BulkSlip(const core::DataModel& m, PayListState& s, int row) {
  using namespace timecard::slip;
  // Unchecked index: `row` must lie in 0 to BulkSlipCount(s) - 1.
  const auto& t = s.SlipTexts[static_cast<size_t>(row)];
  timecard::PaySlip p = timecard::DepartmentSlip(m);
  std::string heading = "社員コード; " + t[0] + "   " + t[1] + " さんの給料明細： " +
                        timecard::ShownPeriod(m.ClosingDay, m.CurYear, m.CurMonth,
                                              s.PrevMonthYear, s.PrevMonthNum);
  p.Heading = heading + (period::SpansTwoMonths(m.ClosingDay) ? "分  " + t[51] : "分");
  auto& v = p.Values;
  v[kDays] = t[2] + "日";
  v[kPayBasis] = t[51];
  // Band i = 2 reads its hours from item 5 and its pay from item 11.
  for (int i = 0; i < 5; ++i) {
    v[static_cast<size_t>(kBandHours + i)] = Duration(t[static_cast<size_t>(3 + i)]);
    v[static_cast<size_t>(kBandPay + i)] = t[static_cast<size_t>(9 + i)];
  }
  v[kTotalHours] = Duration(t[15]);
  v[kHolidayHours] = Duration(t[8]);
  v[kSaturdayHours] = Duration(t[49]);
  v[kOvertimeHours] = Duration(t[52]);
  v[kHolidayPay] = t[14];
  v[kOvertimePay] = t[53];
  v[kPayTotal] = t[16];
  v[kCommuting] = t[21];
  for (int k = 0; k < 3; ++k) v[static_cast<size_t>(kAllowance + k)] = t[static_cast<size_t>(22 + k)];
  v[kAllowanceTotal] = t[25];
  v[kGross] = t[17];
  for (int k = 0; k < 4; ++k) {
    v[static_cast<size_t>(kInsurance + k)] = t[static_cast<size_t>(31 + k)];
    v[static_cast<size_t>(kDeduction + k)] = t[static_cast<size_t>(41 + k)];
  }
  v[kInsuranceTotal] = t[35];
  v[kTaxable] = t[18];
  v[kTax] = t[20];
  v[kDeductionTotal] = t[45];
  v[kNet] = t[19];
  return p;
}

void PriMeisai(platform::PrintJob& job, const core::DataModel& m, PayListState& s, int row) {
  timecard::DrawSlip(job, BulkSlip(m, s, row), timecard::BulkSlipLayout());
}

int BulkSlipCount(const PayListState& s) {
  // The smaller of the two, so that no row without texts is printed.
  return std::min<int>(s.SlipRowCount, static_cast<int>(s.SlipTexts.size()));
}

void PrintBulkSlips(platform::PrintJob& job, const core::DataModel& m, PayListState& s) {
  job.SetFontName(QStringLiteral("ＭＳ ゴシック"));
  job.Scale(70, 0, 1070, 2000);
  const int rows = BulkSlipCount(s);
  for (int k = 0; k < rows; ++k) {
    // Breaks between slips only, so no blank page comes first or last.
    if (k > 0) job.NewPage();
    PriMeisai(job, m, s, k);
  }
}

}  // namespace paylist
