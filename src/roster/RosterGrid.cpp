/*
 * Turns the data model of one period into the texts, colours and columns the roster grid shows.
 * DayView and PersonLabel look IDs up through the maps of BuildIdMaps; these hold positions, so
 * they must be rebuilt once Staff or ShiftKinds changes order. SetPeriodColumns fills the dates
 * that ColumnIsHoliday reads and so has to run before it. Both of these write to the model, and
 * DayCell may write to its row; the other functions only read what they are given.
 */
#include "roster/RosterGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Holidays.h"
#include "period/PeriodTitle.h"
#include "core/Runtime.h"
#include "period/PayPeriod.h"
#include "roster/Palette.h"

namespace roster {

int32_t IdMaps::Staff(int32_t id) const {
  const auto it = StaffIdToIndex.find(id);
  return it == StaffIdToIndex.end() ? -1 : it->second;
}

int32_t IdMaps::Kind(int32_t id) const {
  const auto it = KindIdToIndex.find(id);
  return it == KindIdToIndex.end() ? -1 : it->second;
}

IdMaps BuildIdMaps(const core::DataModel& m) {
  IdMaps maps;
  // emplace leaves an ID that is already present alone; assigning through [] would let the last
  // duplicate win instead.
  for (int32_t i = 0; i < m.StaffCount(); ++i)
    maps.StaffIdToIndex.emplace(m.Staff[static_cast<size_t>(i)].StaffId, i);
  maps.KindIdToIndex = core::ShiftKindIndexById(m.ShiftKinds);
  return maps;
}

void SetPeriodColumns(core::DataModel& m) {
  const period::PayPeriod p = period::MakePayPeriod(m.CurYear, m.CurMonth, m.ClosingDay);
  m.PeriodDays = p.Columns();
  // The model's day arrays are indexed by period column from 1, while p.Days starts at 0, hence c
  // - 1.
  for (int c = 1; c <= p.Columns(); ++c) {
    const period::PeriodDay& d = p.Days[static_cast<size_t>(c - 1)];
    m.PeriodDayYear[static_cast<size_t>(c)] = d.Year;
    m.PeriodDayMonth[static_cast<size_t>(c)] = d.Month;
    m.PeriodDayNum[static_cast<size_t>(c)] = d.Day;
  }
}

std::string WeekdayText(int year, int month, int day) {
  static const char* const kNames[] = {"日", "月", "火", "水", "木", "金", "土"};
  const int w = core::WeekdayOf(year, month, day);  // 1 Sunday .. 7 Saturday
  // Shifts 1..7 to 0..6 with Sunday first: 1 gives 7 % 7 = 0 (日), 7 gives 13 % 7 = 6 (土).
  return kNames[(w + 6) % 7];
}

bool ColumnIsHoliday(core::DataModel& m, int col, int16_t noFlags1, int16_t noFlags2) {
  const auto c = static_cast<size_t>(col);
  // A period can span two months, so the column's own month decides which of the two markers
  // applies.
  const bool closingMonth = m.PeriodDayMonth[c] == m.CurMonth;
  const int16_t marker = closingMonth ? noFlags1 : noFlags2;
  if (marker == 1 &&
      core::WeekdayOf(m.PeriodDayYear[c], m.PeriodDayMonth[c], m.PeriodDayNum[c]) == 1) {
    // The result is stored, not just returned, because SheetDays colours its weekdays from
    // PeriodDayKind alone.
    m.PeriodDayKind[c] = 1;
    return true;
  }
  return m.PeriodDayKind[c] == 1;
}

std::string KindTooltip(const core::ShiftKind& kind) {
  const auto& t = kind.ShiftKindTimes;
  auto at = [&](int h, int mi) { return Str(t[h]) + "時" + Str(t[mi]) + "分"; };
  std::string s = kind.ShiftKindName + at(0, 1) + "～";
  // Out time equal to back time means no going-out, so one span from start to leaving is enough.
  if (t[2] == t[4] && t[3] == t[5]) return s + at(6, 7);
  // Coming back at the very moment of leaving means no second span: in 9:00, out 12:00, back and
  // leave 18:00 reads as 9:00 to 12:00.
  if (t[5] == t[7] && t[4] == t[6]) return s + at(2, 3);
  return s + at(2, 3) + "退出;再入" + at(4, 5) + "～" + at(6, 7);
}

bool IsEmptyPlan(const core::RosterRecord& row, int day) {
  const auto d = static_cast<size_t>(day);
  for (int t : {0, 1, 2, 5, 6, 7})
    if (row.PlanTime(t)[d] != 0) return false;
  return row.PlanTime(3)[d] == 0 || row.PlanTime(4)[d] == 0;
}

CellView DayView(const core::RosterRecord& row, int day, const core::DataModel& m,
                 const IdMaps& maps) {
  const auto d = static_cast<size_t>(day);
  CellView v;
  // The kind is looked up before the times, so a day with a known kind shows its mark even when
  // its planned times are all 0.
  const int32_t k = maps.Kind(row.DayKind[d]);
  if (k >= 0) {
    const core::ShiftKind& kind = m.ShiftKinds[static_cast<size_t>(k)];
    v.Standard = true;
    // One differing entry out of the eight is enough to put the mark in parentheses.
    for (int t = 0; t < 8; ++t)
      if (row.PlanTime(t)[d] != kind.ShiftKindTimes[static_cast<size_t>(t)]) v.Standard = false;
    v.Kind = k;
    v.Colour = KindColour(k);
    v.Text = v.Standard ? kind.ShiftKindMark : "(" + kind.ShiftKindMark + ")";
    return v;
  }
  if (IsEmptyPlan(row, day)) return v;
  v.Text = "Help";
  v.Colour = kHelpColour;
  v.Help = true;
  return v;
}

CellView DayCell(core::RosterRecord& row, int day, const core::DataModel& m, const IdMaps& maps,
                 bool markHelp) {
  const CellView v = DayView(row, day, m, maps);
  // The view was built before this write, so it still reports Help and Kind -1 for the day just
  // marked.
  if (v.Help && markHelp) row.DayKind[static_cast<size_t>(day)] = core::kHelpShiftId;
  return v;
}

std::string PersonLabel(const core::DataModel& m, const IdMaps& maps, int32_t personId) {
  const int32_t i = maps.Staff(personId);
  if (i < 0) return "名簿削除";
  const core::StaffRecord& s = m.Staff[static_cast<size_t>(i)];
  const int32_t t = core::FindEmpType(m.EmploymentTypes, s.EmpTypeId());
  const std::string mark = t < 0 ? "" : m.EmploymentTypes[static_cast<size_t>(t)].EmpTypeMark;
  return s.StaffName + "(" + mark + ")";
}

std::string RosterCaption(const core::DataModel& m) {
  // A department index outside the list gives a caption with an empty department name instead of a
  // read past the end.
  const bool known = m.CurDept >= 0 && m.CurDept < static_cast<int32_t>(m.DeptNames.size());
  return period::PeriodCaption(known ? m.DeptNames[static_cast<size_t>(m.CurDept)] : std::string(),
                               m.CurYear, m.CurMonth, period::SpansTwoMonths(m.ClosingDay));
}

std::string HourLabel(int h) {
  return Str(h) + "時～" + Str(h + 1) + "時";
}

LastMonthColumns LastTenDays(int32_t curYear, int32_t curMonth, int closingDay) {
  int32_t y = curYear, mo = curMonth;
  period::StepMonth(y, mo, -1);
  const period::PayPeriod prev = period::MakePayPeriod(y, mo, closingDay);
  LastMonthColumns out;
  const int q = prev.Columns();
  // Both ends are included, so q - 9 gives ten columns: 31 days yield 22 to 31. The max keeps the
  // start at column 1 for a period shorter than ten days.
  for (int c = std::max(1, q - 9); c <= q; ++c) {
    out.Columns.push_back(c);
    out.DayNums.push_back(prev.Days[static_cast<size_t>(c - 1)].Day);
  }
  return out;
}

std::string Str(double v) {
  return core::NumText(v);
}

std::string Plain(double v) {
  std::string s = core::NumText(v);
  // The blank has to go first, since the two tests below look at fixed positions: " .5" becomes
  // ".5" and then "0.5", and "-.5" becomes "-0.5".
  if (!s.empty() && s[0] == ' ') s.erase(0, 1);
  if (s.size() >= 2 && s[0] == '.') s.insert(0, "0");
  if (s.size() >= 3 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
  return s;
}

}  // namespace roster
