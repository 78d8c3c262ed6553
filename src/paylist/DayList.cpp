/*
 * Lists who worked on one day, with sums per employment type and for all. LoadDayListMonth reads
 * the month and gathers its notices; BuildDayList runs a DayBuilder, whose Person method asks
 * pay::PayOfPeriodRow for one day's pay, appends a row and raises running sums. Subtotals are the
 * difference between those sums and their values after the type before. The grid, caption and CSV
 * functions then only rearrange the finished texts, and the CSV relies on the total row being the
 * last one.
 */
#include "paylist/DayList.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "core/Runtime.h"
#include "pay/PayTexts.h"
#include "pay/PeriodRowPay.h"
#include "platform/CsvLines.h"

namespace paylist {
namespace {

using RowKind = DayList::RowKind;

// The running sums of the list's columns 2..10: durations in minutes, pay in yen.
using ColumnSums = std::array<double, 11>;
// Column 4 is the one sum in yen; SumText formats the other columns as minutes.
inline constexpr int kPayCode = 4;

std::string DurationCell(double minutes) {
  return pay::DurationText(std::llround(minutes), pay::DurationStyle::SignedColonSpaceTwoDigits);
}

std::string SumText(int code, double sum) {
  return code == kPayCode ? pay::AmountText(sum) : DurationCell(sum);
}

// Ends at the bare day number, because the caption and the CSV title add 日 in different ways.
std::string DayText(int32_t year, int32_t month, int day) {
  return core::NumText(year) + " 年 " + core::NumText(month) + " 月" + core::NumText(day);
}

// Good for one Build: the running sums start at zero and the finished list is moved out. It
// borrows the model, the month and the tax table, which must outlive it.
class DayBuilder {
 public:
  DayBuilder(const core::DataModel& m, const period::LoadedPayPeriod& month, int day,
             const core::TaxTable& table)
      : m_(m), month_(month), day_(day), table_(table), dept_(pay::DeptPayOf(m)) {
    for (size_t i = 0; i < m.Staff.size(); ++i) staffOf_[m.Staff[i].StaffId] = i;
  }

  DayList Build() {
    // The shorter of the two, so that r is valid in both Ids and Rows.
    const size_t rows = std::min(month_.Ids.size(), month_.Rows.size());
    std::vector<bool> grouped(rows, false);
    int lastCount = 0;
    ColumnSums prev{};
    std::array<int64_t, 7> prevB{};
    for (const core::EmploymentType& type : m_.EmploymentTypes) {
      for (size_t r = 0; r < rows; ++r) {
        const auto p = staffOf_.find(month_.Ids[r]);
        if (p == staffOf_.end() || m_.Staff[p->second].EmpTypeId() != type.EmpTypeId) continue;
        // Marked even if Person lists nothing, so that the last loop takes only rows of no listed
        // type.
        grouped[r] = true;
        Person(r, p->second, type.EmpTypeName);
      }
      // A type nobody worked in still gets its row, with a count of 0 and blank sums.
      Append(RowKind::Subtotal, {type.EmpTypeName + "計", core::NumText(list_.ListedCount - lastCount) + "名"});
      // Taken after Append, since the next Append may move the rows and leave the reference
      // dangling.
      std::vector<std::string>& text = list_.Text.back();
      text[kDayCodeNumber] = type.EmpTypeName + "計";
      text[1] = list_.Heads.back()[1];
      lastCount = list_.ListedCount;
      for (int c = 2; c <= 10; ++c) {
        // If worked time stood at 960 minutes after the last type and is 1440 now, this type shows
        // 480.
        const double s = sums_[c] - prev[c];
        if (s > 0) text[c] = SumText(c, s);
        prev[c] = sums_[c];
      }
      for (int c = 1; c <= 6; ++c) {
        list_.Zest.back()[c] = list_.ZestTotals[c] - prevB[c];
        prevB[c] = list_.ZestTotals[c];
      }
    }
    // Persons of no listed type follow the last subtotal, with no subtotal of their own.
    for (size_t r = 0; r < rows; ++r) {
      if (grouped[r]) continue;
      const auto p = staffOf_.find(month_.Ids[r]);
      if (p != staffOf_.end()) Person(r, p->second, {});
    }
    Append(RowKind::Total, {"合計", core::NumText(list_.ListedCount) + "名"});
    for (int c = 2; c <= 10; ++c)
      if (sums_[c] > 0) list_.Text.back()[c] = SumText(c, sums_[c]);
    return std::move(list_);
  }

 private:
  // Kinds, Heads, Text and Zest grow together, so one index serves all four. The total row's Zest
  // stays zero; its figures are in ZestTotals.
  void Append(RowKind kind, std::array<std::string, 2> heads) {
    list_.Kinds.push_back(kind);
    list_.Heads.push_back(std::move(heads));
    list_.Text.emplace_back(kDayTextColumns);
    list_.Zest.emplace_back();
  }

  // Roster row r of employee `staff`: a list row when he has worked time on the day.
  void Person(size_t r, size_t staff, const std::string& typeName) {
    // A person without pay, with a refusal or without listed time leaves before Append, so he adds
    // neither a row nor anything to the sums.
    const std::optional<pay::PeriodPay> period =
        pay::PayOfPeriodRow(month_, dept_, r, pay::OneDayOptions(day_), table_);
    if (!period) return;
    if (period->Refused != pay::PayRefusal::None) {
      list_.Notices.Refused(m_.Staff[staff].StaffName, period->Refused);
      return;
    }
    // at() throws for an ID that ById lacks; the nullopt return above keeps such rows out.
    const pay::StaffPay& sp = dept_.ById.at(month_.Ids[r]);
    const pay::OneDayPay one = pay::OneDayOf(*period, sp.Person, day_);
    if (!one.Listed) return;
    const core::StaffRecord& s = m_.Staff[staff];
    Append(RowKind::Person, {s.StaffName, typeName});
    std::vector<std::string>& text = list_.Text.back();
    std::array<int64_t, 7>& zest = list_.Zest.back();
    const pay::DayTimes& t = one.Day.Times;
    text[kDayCodeNumber] = s.StaffTexts[core::staff_text::kEmployeeNumber];
    text[0] = s.StaffName;
    text[1] = typeName;
    const double worked = t.WorkedTotal();
    const double out = t.OutTotal();
    sums_[2] += worked;
    text[2] = DurationCell(worked);
    sums_[3] += out;
    text[3] = DurationCell(out);
    sums_[kPayCode] += one.Amount;
    text[kPayCode] = one.AmountText;
    // Slots 1 to 5 take Hours[0] to Hours[4], slot 6 the overtime; their texts land in columns 5
    // to 10.
    for (int c = 1; c <= 6; ++c) {
      zest[c] = c <= 5 ? t.Hours[c - 1] : t.Overtime;
      list_.ZestTotals[c] += zest[c];
      sums_[c + 4] += static_cast<double>(zest[c]);
      text[c + 4] = DurationCell(static_cast<double>(zest[c]));
    }
    ++list_.ListedCount;
  }

  const core::DataModel& m_;
  const period::LoadedPayPeriod& month_;
  int day_;
  const core::TaxTable& table_;
  pay::DeptPay dept_;
  std::unordered_map<int32_t, size_t> staffOf_;  // the last record of an ID
  ColumnSums sums_{};
  DayList list_;
};

}  // namespace

period::LoadedPayPeriod LoadDayListMonth(const core::DataModel& m, int32_t year, int32_t month,
                                         BuildNotices& notices) {
  period::LoadOptions o;
  o.Range = period::PeriodRange::CalendarMonth;
  period::LoadedPayPeriod p = period::LoadPayPeriod(m, year, month, o);
  if (core::IsDamaged(p.Result.Status)) notices.DamagedFile(p.Result.File, p.Result.Status);
  notices.NotAdded(p.Result.Completion);
  notices.Joined(m.Staff, p.Result.Joined);
  for (int k = 0; k < 2; ++k)
    if (p.Source.Damaged[k]) notices.DamagedFile(p.Source.DamagedFile[k], core::FileResult::Damaged);
  return p;
}

DayList BuildDayList(const core::DataModel& m, const period::LoadedPayPeriod& month, int day,
                     const core::TaxTable& table) {
  return DayBuilder(m, month, day, table).Build();
}

std::vector<std::string> DayGridHeadings(const core::DataModel& m) {
  std::vector<std::string> h = {"名前", "従業形態", "データ種別", "労働時間", "外出時間", "基本給"};
  for (int b = 0; b < 5; ++b) h.push_back(m.BandNames[b]);
  h.push_back("残業対象");
  return h;
}

TextTable DayGridCells(const DayList& list) {
  TextTable cells;
  cells.reserve(list.Kinds.size());
  for (int r = 0; r < list.Rows(); ++r) {
    // Text codes 2 to 10 go to grid columns 3 to 11; column 2 stays blank.
    std::vector<std::string> row(kDayGridColumns);
    row[0] = list.Heads[r][0];
    row[1] = list.Heads[r][1];
    for (int c = 2; c <= 10; ++c) row[c + 1] = list.Text[r][c];
    cells.push_back(std::move(row));
  }
  return cells;
}

std::string DayCaption(const core::DataModel& m, int32_t year, int32_t month, int day) {
  return CurDeptName(m) + "  ： " + DayText(year, month, day) + " 日";
}

std::string DayCsvText(const core::DataModel& m, int32_t year, int32_t month, int day,
                       const DayList& list) {
  platform::CsvLines csv;
  csv.Line(CurDeptName(m) + "  ： " + DayText(year, month, day) + "日の労働一覧");
  csv.Joined({"コード", "氏名", "従業形態", "労働時間", "外出時間", "支給金額", m.BandNames[0],
              m.BandNames[1], m.BandNames[2], m.BandNames[3], m.BandNames[4], "残業対象"});
  // A list that was not built has no rows, so total is -1 and only the title and headings are
  // written.
  const int total = list.Rows() - 1;
  for (int r = 0; r < total; ++r) {
    const std::vector<std::string>& t = list.Text[r];
    std::vector<std::string> cells = {t[kDayCodeNumber]};
    for (int c = 0; c <= 10; ++c) cells.push_back(t[c]);
    csv.Joined(cells);
  }
  if (total >= 0) {
    const std::vector<std::string>& t = list.Text[total];
    // Three cells here and nine sums match the 12 headings, as do the number and 11 texts of the
    // rows above.
    std::vector<std::string> cells = {"合計", t[1], std::to_string(list.ListedCount) + "名"};
    for (int c = 2; c <= 10; ++c) cells.push_back(t[c]);
    csv.Joined(cells);
  }
  return csv.Text();
}

}  // namespace paylist
