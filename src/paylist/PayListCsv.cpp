/*
 * Turns the built pay list into CSV text in four forms: two row lists, the timecard list and the
 * pay slips. The row lists and slips pick ready-made texts by slot number from s.TextTable and
 * s.SlipTexts, so the order of slots has to match the headings written just above them.
 * Department, item and band names come from the model, which must therefore still stand on the
 * department and month of the build. The timecard list instead walks the pages of
 * TimecardListPages and adds up their minutes itself.
 */
#include "paylist/PayListCsv.h"

#include <cstdio>

#include "core/Helpers.h"
#include "core/Holidays.h"
#include "core/Runtime.h"
#include "pay/DayTimes.h"
#include "pay/PayTexts.h"
#include "paylist/PayListBuild.h"
#include "paylist/PayListTexts.h"
#include "paylist/TimecardList.h"
#include "period/PeriodTitle.h"
#include "platform/CsvLines.h"

namespace paylist {
namespace {

using Items = std::array<std::string, core::kPayItemCount>;

// Returns a reference, so the fallback for a CurDept outside the departments is static; a local
// one would be gone on return. Its empty names still yield one heading cell each, which keeps the
// columns aligned. The reference must not outlive a change to Departments.
const Items& ItemNames(const core::DataModel& m) {
  static const Items kNone{};
  return m.CurDept >= 0 && m.CurDept < m.DeptCount()
             ? m.Departments[static_cast<size_t>(m.CurDept)].ItemNames
             : kNone;
}

std::string DeptName(const core::DataModel& m) {
  return m.CurDept >= 0 && m.CurDept < m.DeptCount() ? m.DeptNames[static_cast<size_t>(m.CurDept)]
                                                      : std::string();
}

// The pay basis is one text with the type in its first four characters and the amount after them:
// " 月給 ¥200,000" splits into " 月給 " here and the amount with the digits 200000 in PayAmountCell.
std::string PayTypeCell(const std::string& basis) {
  return FirstChars(basis, 4);
}
std::string PayAmountCell(const std::string& basis) {
  return AfterChars(core::StripCommasAndBackslashes(basis), 4);
}

// " 36:05": the hours in full, whatever their number.
std::string ZestTime(int64_t minutes) {
  return pay::DurationText(minutes, pay::DurationStyle::SignedColonTwoDigits);
}

}  // namespace

std::string PayListCsvText(const core::DataModel& m, const PayListState& s) {
  const Items& items = ItemNames(m);
  platform::CsvLines csv;
  csv.Line(s.Caption + kListTitleSuffix);
  // The 29 headings stand over three cells made from slots 0 and 41, then slots 1 to 26. Items 7
  // to 10 come before items 3 to 6 because the slots run that way: 14 to 17 against 21 to 24.
  csv.Joined({"名前", "給料タイプ", "給料額", "従業形態", "扶養家族", "申告", "出勤日数",
              "労働時間", "外出時間", "基本給", "交通費", items[0], items[1], items[2],
              "手当て合計", "支給額合計", items[7], items[8], items[9], items[10], "保健等合計",
              "課税対象額", "所得税", items[3], items[4], items[5], items[6], "控除額合計",
              "差引支給額"});
  const int rows = s.ListRowCount();
  for (int r = 0; r < rows; ++r) {
    const auto& t = s.TextTable[static_cast<size_t>(r)];
    // The last row is the total row. A label and two blanks take the place of name, pay type and
    // amount, so its figures stay under the same headings as those of the persons.
    if (r == rows - 1) {
      csv.Cell("合計").Cell("").Cell("");
    } else {
      csv.Cell(t[0]).Cell(PayTypeCell(t[41])).Cell(PayAmountCell(t[41]));
    }
    for (int slot = 1; slot <= 26; ++slot) csv.Cell(t[slot]);
    csv.EndLine();
  }
  return csv.Text();
}

std::string ZestCsvText(const core::DataModel& m, const PayListState& s) {
  const auto& b = m.BandNames;
  platform::CsvLines csv;
  csv.Line(s.Caption + kListTitleSuffix);
  csv.Joined({"コード", "氏名", "給料タイプ", "給料額", "従業形態", "交通費", "支給金額", "日数",
              "実労", "休憩", b[0], b[1], b[2], b[3], b[4], "残業対象", "実労(小数点)",
              "休憩(小数点)", b[0] + "(小数点)", b[1] + "(小数点)", b[2] + "(小数点)",
              b[3] + "(小数点)", b[4] + "(小数点)", "残業対象(小数点)"});
  const int rows = s.ListRowCount();
  // Stops before the total row, which has its own cell order below, and makes no pass for an empty
  // list.
  for (int r = 0; r + 1 < rows; ++r) {
    const auto& t = s.TextTable[static_cast<size_t>(r)];
    std::vector<std::string> cells = {t[40], t[0], PayTypeCell(t[41]), PayAmountCell(t[41]),
                                      t[1],  t[8], t[13], t[4], t[5], t[6]};
    // ZestValuesA runs parallel to TextTable, row by row. Entries 1 to 5 belong under the five
    // band names and entry 6 under 残業対象; entry 0 is not written.
    for (int k = 1; k <= 6; ++k) cells.push_back(ZestTime(s.ZestValuesA[static_cast<size_t>(r)][k]));
    for (int slot = 51; slot <= 59; ++slot) cells.push_back(t[slot]);
    csv.Joined(cells);
  }
  // An empty list has no total row, and rows - 1 would index outside the table. The total line
  // shows the head count in its third cell and ends after the six times, without the decimal
  // columns.
  if (rows > 0) {
    const auto& t = s.TextTable[static_cast<size_t>(rows - 1)];
    std::vector<std::string> cells = {"合計", t[1], std::to_string(s.ListPersonCount) + "名",
                                      "",     "",   t[8], t[13], t[4], t[5], t[6]};
    for (int k = 1; k <= 6; ++k) cells.push_back(ZestTime(s.ZestValuesB[k]));
    csv.Joined(cells);
  }
  return csv.Text();
}

namespace {

// Only the minute is padded: 9 and 5 give "9:05".
std::string ClockCell(int16_t hour, int16_t minute) {
  char mm[8];
  std::snprintf(mm, sizeof mm, "%d", minute);
  std::string ms = mm;
  if (ms.size() == 1) ms = "0" + ms;
  return std::to_string(hour) + ":" + ms;
}

std::string TimecardTime(int64_t minutes) {
  return pay::DurationText(minutes, pay::DurationStyle::PlainColonSpaceTwoDigits);
}

std::string DateText(const period::PeriodDay& d) {
  return std::to_string(d.Year) + "/" + std::to_string(d.Month) + "/" + std::to_string(d.Day);
}

}  // namespace

std::string TimecardListCsvText(const core::DataModel& m, const PayListState& s) {
  const std::vector<period::PeriodDay>& days = s.Period.Days;
  std::string title;
  // An empty period has no first or last date, and front() or back() on an empty vector is
  // undefined, so the title line then stays blank.
  if (!days.empty())
    title = std::to_string(m.CurYear) + " 年 " + std::to_string(m.CurMonth) +
            " 月度　タイムレコード一覧　対象期間" + DateText(days.front()) + "～" +
            DateText(days.back());
  const std::string dept = DeptName(m);
  platform::CsvLines csv;
  for (const TimecardListPage& page : TimecardListPages(m, s)) {
    const core::StaffRecord& st = m.Staff[static_cast<size_t>(page.StaffIndex)];
    // The pay basis can be absent; both pay cells are then made from an empty text.
    const std::string basis = page.PayBasis ? *page.PayBasis : std::string();
    csv.Line(title);
    csv.Joined({"店舗(部署)名: ", dept, "氏名: ",
                st.StaffTexts[core::staff_text::kEmployeeNumber] + " " + st.StaffName,
                PayTypeCell(basis), PayAmountCell(basis)});
    csv.Joined({"日付", "出勤時間", "退出時間", "外出", "再入", "休憩", "実労", "残業対象"});
    // Summed in minutes and formatted once at the end. Declared inside the page loop, so each
    // person starts from zero.
    int64_t breaks = 0, worked = 0, overtime = 0;
    for (const timecard::TimeRecordDay& day : page.Days) {
      // An index into the model's period day columns, which must still belong to the period the
      // pages were made from.
      const int j = day.PeriodDay;
      const int y = m.PeriodDayYear[j], mo = m.PeriodDayMonth[j], d = m.PeriodDayNum[j];
      const pay::Punches& p = day.Punches;
      const pay::DayTimes& t = day.Times;
      // The punches are hour and minute pairs in the order of the day: 0-1 arrival, 2-3 going out,
      // 4-5 coming back, 6-7 leaving. The headings name leaving second, hence the order 0, 6, 2,
      // 4.
      csv.Joined({std::to_string(mo) + "月" + std::to_string(d) + "日 (" +
                      core::WeekdayChar(y, mo, d) + ")",
                  ClockCell(p[0], p[1]), ClockCell(p[6], p[7]), ClockCell(p[2], p[3]),
                  ClockCell(p[4], p[5]), TimecardTime(t.OutTotal()),
                  TimecardTime(t.WorkedTotal()), TimecardTime(t.Overtime)});
      breaks += t.OutTotal();
      worked += t.WorkedTotal();
      overtime += t.Overtime;
    }
    csv.Joined({"休憩合計", TimecardTime(breaks), "実労合計", TimecardTime(worked), "残業対象",
                TimecardTime(overtime), "日数", std::to_string(page.Days.size()) + "日"});
  }
  return csv.Text() + "\r\n";
}

namespace {

// A slip item without "," and "\".
std::string Clean(const std::string& item) {
  return core::StripCommasAndBackslashes(item);
}

// A slip item of a number of days as "36時間00分", the hours in full.
std::string SlipDuration(const std::string& item) {
  // The separators go before Val reads the number. An item of 1.5 days is 2160 minutes, which
  // makes 36 hours.
  const int64_t minutes = pay::StoredDurationMinutes(core::Val(Clean(item)));
  return pay::DurationText(minutes, pay::DurationStyle::HoursMinutesJapanese);
}

}  // namespace

// The row is used unchecked; PaySlipsCsvText passes 0 to SlipRowCount - 1.
std::string CSVMeisai(const core::DataModel& m, const PayListState& s, int row) {
  const auto& it = s.SlipTexts[static_cast<size_t>(row)];
  const Items& items = ItemNames(m);
  const auto& b = m.BandNames;
  platform::CsvLines csv;
  csv.Line("社員コード; " + it[0] + "   " + it[1] + " さんの給料明細： " +
           period::PeriodText(m.CurYear, m.CurMonth, s.Period.TwoMonths) + "分");
  csv.Joined({"出勤日数", "労働時間", b[0], b[1], b[2], b[3], b[4], "合計時間", "休日手当て分時間",
              "土曜手当て分時間", b[0] + "給与", b[1] + "給与", b[2] + "給与", b[3] + "給与",
              b[4] + "給与", "休日手当て", "合計", "交通費", items[0], items[1], items[2],
              "手当て合計", "支給額合計", items[7], items[8], items[9], items[10], "保険等合計",
              "課税対象額", "所得税", items[3], items[4], items[5], items[6], "控除額合計",
              "差し引き支給額"});
  // The cell under 労働時間 stays empty, which keeps the band times that follow under their band
  // names.
  std::vector<std::string> c = {Clean(it[2]) + "日", ""};
  for (int k = 3; k <= 7; ++k) c.push_back(SlipDuration(it[k]));
  // Slots 15, 8 and 49 are the times under 合計時間, 休日手当て分時間 and 土曜手当て分時間.
  for (int k : {15, 8, 49}) c.push_back(SlipDuration(it[k]));
  // The slots follow the headings, not their own numbers: 9 to 13 are the pay by band, 22 to 24
  // items 0 to 2, 31 to 34 items 7 to 10 and 41 to 44 items 3 to 6. The net pay in slot 19 comes
  // last.
  for (int k : {9, 10, 11, 12, 13, 14, 16, 21, 22, 23, 24, 25, 17, 31, 32, 33, 34, 35, 18, 20, 41,
                42, 43, 44, 45, 19})
    c.push_back(Clean(it[k]));
  csv.Joined(c);
  return csv.Text();
}

std::string PaySlipsCsvText(const core::DataModel& m, const PayListState& s) {
  std::string text =
      period::PeriodCaption(DeptName(m), m.CurYear, m.CurMonth, s.Period.TwoMonths) +
      kSlipTitleSuffix + "\r\n";
  for (int e = 0; e < s.SlipRowCount; ++e) text += CSVMeisai(m, s, e);
  return text + "\r\n";
}

}  // namespace paylist
