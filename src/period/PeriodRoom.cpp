#include "period/PeriodRoom.h"

#include <algorithm>

namespace period {

std::vector<int> DaysHeld(const PayPeriod& pp, bool monthBefore, const core::RosterRecord& row,
                          const core::RosterRecord* offPeriod, bool handFlags) {
  std::vector<int> days;
  const int last = monthBefore ? pp.PrevMonthDays : pp.MonthDays;
  for (int d = 1; d <= last; ++d) {
    const int column = monthBefore ? pp.ColumnOfPrevDay(d) : pp.ColumnOfDay(d);
    const bool held = column > 0 ? core::DayHoldsItems(row, column, handFlags)
                                 : offPeriod != nullptr &&
                                       core::DayHoldsItems(*offPeriod, d, handFlags);
    if (held) days.push_back(d);
  }
  return days;
}

DayRoom RoomForDay(const core::DataModel& m, int32_t row, int column) {
  const core::PeriodSource& src = m.LoadedPeriod;
  const std::vector<bool>& hasRow = src.HasRowBefore;
  if (!src.Loaded || row < 0 || static_cast<size_t>(row) >= hasRow.size() ||
      hasRow[static_cast<size_t>(row)])
    return {};
  // Every period row has a row in the closing month: the load gave it one.
  const PayPeriod pp = MakePayPeriod(src.Year, src.Month, src.ClosingDay);
  if (column < 1 || column > pp.PrevColumns) return {};
  // The save gives the month before a row for each person without one who
  // holds a day of it, in period order while there is room: whoever entered
  // such a day first keeps the room.
  int32_t rows = src.RowsBefore;
  const size_t count = std::min(hasRow.size(), m.PeriodData.size());
  for (size_t p = 0; p < count && rows < core::kRosterCapacity; ++p)
    if (p != static_cast<size_t>(row) && !hasRow[p] &&
        !DaysHeld(pp, true, m.PeriodData[p], nullptr, src.HandFlags).empty())
      ++rows;
  if (rows < core::kRosterCapacity) return {};
  const int32_t id = static_cast<size_t>(row) < m.PeriodIds.size()
                         ? m.PeriodIds[static_cast<size_t>(row)]
                         : 0;
  return {false, RosterFullText(MonthText(pp.PrevYear, pp.PrevMonth), {PersonName(m, id)}) +
                     "\nこの人のこの月の入力は保存できないため、取り消しました。"};
}

std::string MonthText(int32_t year, int32_t month) {
  return std::to_string(year) + "年" + std::to_string(month) + "月";
}

std::string PersonName(const core::DataModel& m, int32_t id) {
  for (const core::StaffRecord& s : m.Staff)
    if (s.StaffId == id) return s.StaffName;
  return "名簿削除";
}

std::string RosterFullText(const std::string& month, const std::vector<std::string>& names) {
  // A long list would not fit a message box; the first names and how many more.
  constexpr size_t kNamesShown = 10;
  std::string text = month + "のシフト表に登録できる人数の上限（" +
                     std::to_string(core::kRosterCapacity) +
                     "人）に達しているため、次の人を追加できませんでした。";
  for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += "\n" + names[i];
  if (names.size() > kNamesShown)
    text += "\nほか" + std::to_string(names.size() - kNamesShown) + "人";
  return text;
}

std::string UnstoredText(const std::vector<UnstoredDays>& unstored) {
  std::string text;
  for (size_t i = 0; i < unstored.size();) {
    // One paragraph per month, one line per person with the days.
    const UnstoredDays& first = unstored[i];
    std::vector<std::string> lines;
    for (; i < unstored.size() && unstored[i].Year == first.Year &&
           unstored[i].Month == first.Month;
         ++i) {
      std::string days;
      for (const int d : unstored[i].Days)
        days += (days.empty() ? "" : "、") + std::to_string(first.Month) + "月" +
                std::to_string(d) + "日";
      lines.push_back(unstored[i].Name + "（" + days + "）");
    }
    if (!text.empty()) text += "\n";
    text += RosterFullText(MonthText(first.Year, first.Month), lines);
  }
  return text + "\nこれらの日の入力は保存できませんでした。ほかの変更は保存しました。";
}

}  // namespace period
