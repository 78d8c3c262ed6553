/*
 * Writes one person's timecard and pay slip as CSV text in a single pass from top to bottom:
 * heading, a row per period day, then hours, pay, allowances, insurance, tax, deductions and net
 * pay. The sums are read from the PersonFigures behind in.Shown, which must be set, and are not
 * worked out here. A row grows cell by cell until EndLine, so the order of the calls is the layout
 * of the file.
 */
#include "timecard/TimecardCsv.h"

#include "core/Helpers.h"
#include "core/Holidays.h"
#include "core/Runtime.h"
#include "platform/CsvLines.h"
#include "platform/Text.h"

namespace timecard {

namespace {

std::string Caption(const std::string& name) {
  return core::StripCommas(name);
}

}  // namespace

TimecardCsvStyle RosterTimecardCsvStyle() {
  TimecardCsvStyle s;
  s.PayBasisLine = false;
  s.DepartmentCaptions = false;
  s.SignedNumbers = true;
  return s;
}

// Closing day 31 means a calendar month; otherwise the period starts in the month before, so
// closing day 20 and January 2007 give "2006 年 12 月～2007 年 1". The last month stands without its
// 月, which the headings in TimecardCsvText add.
std::string CsvPeriodText(int16_t closingDay, int32_t viewYear, int32_t viewMonth,
                          bool signedNumbers) {
  auto n = [signedNumbers](int32_t v) {
    return signedNumbers ? core::NumText(v) : std::to_string(v);
  };
  if (closingDay == 31) return n(viewYear) + " 年 " + n(viewMonth);
  if (viewMonth == 1) return n(viewYear - 1) + " 年 " + n(12) + " 月～" + n(viewYear) + " 年 " + n(1);
  return n(viewYear) + " 年 " + n(viewMonth - 1) + " 月～" + n(viewMonth);
}

std::string TimecardCsvText(const core::DataModel& m, const TimecardCsvInput& in,
                            const TimecardCsvStyle& style) {
  const PersonFigures& f = *in.Shown;
  const std::string period =
      CsvPeriodText(m.ClosingDay, m.CurYear, m.CurMonth, style.SignedNumbers);
  auto n = [&style](int v) { return style.SignedNumbers ? core::NumText(v) : std::to_string(v); };
  platform::CsvLines csv;
  csv.Line(in.DeptName);
  csv.Line("社員コード; " + in.EmployeeNumber + "   " + in.Name + " さんの" + period +
           " 月のタイムカード");
  if (style.PayBasisLine) {
    // The first four characters become one cell and the rest another, so " 時給 \1,000" splits
    // before the amount. The cut is in bytes because a Japanese character takes several, and the
    // amount loses its commas so that it stays in one cell.
    const size_t cut = platform::BytesOfChars(f.PayBasisText, 4);
    csv.Line(f.PayBasisText.substr(0, cut) + "," +
             core::StripCommasAndBackslashes(f.PayBasisText.substr(cut)));
  }
  csv.Cells({"", "", "出勤", "", "外出", "", "再入", "", "退出"});
  csv.Cells({"", "", "時間", "分", "時間", "分", "時間", "分", "時間", "分"});
  // Period columns count from 1 and in.Days from 0. A column past the end of in.Days prints eight
  // zeros, so the table keeps one row per period day.
  for (int p = 1; p <= m.PeriodDays; ++p) {
    csv.Cell(n(m.PeriodDayMonth[p]) + "月" + n(m.PeriodDayNum[p]) + "日")
        .Cell("(" + core::WeekdayChar(m.PeriodDayYear[p], m.PeriodDayMonth[p], m.PeriodDayNum[p]) + ")");
    const pay::Punches none{};
    const pay::Punches& d =
        static_cast<size_t>(p) <= in.Days.size() ? in.Days[static_cast<size_t>(p - 1)] : none;
    for (int16_t v : d) csv.Cell(n(v));
    csv.EndLine();
  }
  csv.Line("");
  csv.Line("給料明細： " + period + " 月分");
  csv.Cell("出勤日数").Cell(std::to_string(f.DaysWorked) + "日");
  for (int k = 0; k < pay::kBands; ++k)
    csv.Cell(Caption(m.BandNames[k])).Cell(HoursText(f, f.BandMinutes[k]) + "時間");
  csv.Cell("合計時間")
      .Cell(HoursText(f, f.WorkedMinutes()) + "時間")
      .Cell("休日手当て分時間")
      .Cell(HoursText(f, f.BandMinutes[pay::kHolidaySlot]) + "時間")
      .EndLine();
  for (int k = 0; k < pay::kBands; ++k)
    csv.Cell(Caption(m.BandNames[k]) + "給与").Cell(CategoryPayText(f, k));
  csv.Cell("休日手当")
      .Cell(CategoryPayText(f, pay::kHolidaySlot))
      .Cell("合計")
      .Cell(AmountText(f.HoursPay))
      .EndLine();
  // The screen heads its boxes 交通費, 手当て1..3, the insurance items and 控除1..4.
  static const std::array<std::string, core::kPayItemCount> kFixedItems = {
      "手当て1", "手当て2", "手当て3", "控除額1", "控除額2", "控除額3",
      "控除額4", "健康保険", "年金",   "年金基金", "労働保険"};
  // Both sources are read with the same index order: 0..2 allowances, 3..6 deductions, 7..10
  // insurance.
  const auto& items =
      style.DepartmentCaptions ? m.PayItemNames[static_cast<size_t>(m.CurDept)] : kFixedItems;
  // A row of amount boxes under their captions, then the row's total.
  auto boxes = [&](const std::vector<std::string>& captions,
                   const std::array<std::string, 4>& texts, const char* total, double sum) {
    // The box texts go out as they stand, while the total is formatted from the figures; captions
    // must hold four entries.
    for (size_t i = 0; i < 4; ++i) csv.Cell(captions[i]).Cell(texts[i]);
    csv.Cell(total).Cell(AmountText(sum)).EndLine();
  };
  boxes({"交通費", Caption(items[0]), Caption(items[1]), Caption(items[2])}, in.Text9,
        "手当て合計", f.AllowanceSum);
  csv.Cells({"支給額合計", AmountText(f.GrossPay)});
  boxes({Caption(items[7]), Caption(items[8]), Caption(items[9]), Caption(items[10])}, in.Text8,
        "保険等合計", f.InsuranceSum);
  csv.Cells({"課税対象額", AmountText(f.TaxableAmount), "所得税", TaxText(f)});
  boxes({Caption(items[3]), Caption(items[4]), Caption(items[5]), Caption(items[6])}, in.Text10,
        "控除額合計", f.DeductionSum);
  csv.Cells({"差し引き支給額", AmountText(f.NetPay)});
  return csv.TextWithoutLastBreak();
}

}  // namespace timecard
