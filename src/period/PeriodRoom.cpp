#include "period/PeriodRoom.h"

#include <algorithm>
#include <unordered_set>

namespace period {

std::vector<int> DaysHeld(const PayPeriod& pp, bool monthBefore, const core::RosterRecord& row,
                          const core::RosterRecord* offPeriod) {
  std::vector<int> days;
  const int last = monthBefore ? pp.PrevMonthDays : pp.MonthDays;
  for (int d = 1; d <= last; ++d) {
    const int column = monthBefore ? pp.ColumnOfPrevDay(d) : pp.ColumnOfDay(d);
    const bool held = column > 0 ? core::DayHoldsItems(row, column, false)
                                 : offPeriod != nullptr &&
                                       core::DayHoldsItems(*offPeriod, d, false);
    if (held) days.push_back(d);
  }
  return days;
}

namespace {

PayPeriod SourcePeriod(const core::DataModel& m) {
  const core::PeriodSource& src = m.LoadedPeriod;
  return MakePayPeriod(src.Year, src.Month, src.ClosingDay);
}

// Whether period row p holds a day of the month before without its row there.
bool NeedsRowBefore(const core::DataModel& m, const PayPeriod& pp, size_t p,
                    const std::vector<core::RosterRecord>* offPeriod) {
  if (!pp.TwoMonths || p >= m.PeriodIds.size() || p >= m.PeriodData.size() ||
      PersonHasRowBefore(m.LoadedPeriod, m.PeriodIds[p]))
    return false;
  const core::RosterRecord* off =
      offPeriod != nullptr && p < offPeriod->size() ? &(*offPeriod)[p] : nullptr;
  return !DaysHeld(pp, true, m.PeriodData[p], off).empty();
}

// The claims brought up to date: one whose row holds nothing there any more
// goes; a row holding days there without a claim (put back by an undo, say)
// claims after the others, in period order. A timecard stores the days typed
// for its person only when another is shown, so his claim may go while he
// types; no one else asks meanwhile, and his next day claims at the end
// again, the place it had.
std::vector<int32_t>& TidyClaims(core::DataModel& m,
                                 const std::vector<core::RosterRecord>* offPeriod) {
  const PayPeriod pp = SourcePeriod(m);
  std::vector<int32_t>& claims = m.LoadedPeriod.RoomClaims;
  std::erase_if(claims, [&](int32_t p) {
    return !NeedsRowBefore(m, pp, static_cast<size_t>(p), offPeriod);
  });
  const std::unordered_set<int32_t> claimed(claims.begin(), claims.end());
  const size_t rows =
      std::min(static_cast<size_t>(std::max(m.PeriodRowCount, 0)), m.PeriodIds.size());
  for (size_t p = 0; p < rows; ++p)
    if (!claimed.contains(static_cast<int32_t>(p)) && NeedsRowBefore(m, pp, p, offPeriod))
      claims.push_back(static_cast<int32_t>(p));
  return claims;
}

int32_t IdOf(const core::DataModel& m, int32_t row) {
  return row >= 0 && static_cast<size_t>(row) < m.PeriodIds.size()
             ? m.PeriodIds[static_cast<size_t>(row)]
             : 0;
}

}  // namespace

DayRoom RoomForDay(core::DataModel& m, int32_t row, int column) {
  const core::PeriodSource& src = m.LoadedPeriod;
  if (!src.Loaded || row < 0 || static_cast<size_t>(row) >= m.PeriodIds.size() ||
      PersonHasRowBefore(src, m.PeriodIds[static_cast<size_t>(row)]))
    return {};
  // Every period row has a row in the closing month: the load gave it one.
  const PayPeriod pp = SourcePeriod(m);
  if (column < 1 || column > pp.PrevColumns) return {};
  std::vector<int32_t>& claims = TidyClaims(m, nullptr);
  const auto at = std::find(claims.begin(), claims.end(), row);
  const bool claimed = at != claims.end();
  const int32_t id = IdOf(m, row);
  // The rows of those who entered a day of the month first come first. A
  // person on two period rows has one row there, the place of his first claim.
  std::unordered_set<int32_t> ahead;
  for (auto c = claims.begin(); c != at; ++c) {
    const int32_t other = IdOf(m, *c);
    if (other == id) break;
    ahead.insert(other);
  }
  if (src.RowsBefore + static_cast<int32_t>(ahead.size()) < core::kRosterCapacity) {
    if (!claimed) claims.push_back(row);
    return {};
  }
  DayRoom refused{false, "", PersonName(m, id), MonthText(pp.PrevYear, pp.PrevMonth)};
  refused.Text = NoRoomText(refused.Month, {refused.Name});
  return refused;
}

std::string PutBackDaysWithoutRoom(core::DataModel& m, const std::vector<int32_t>& rows,
                                   const std::vector<core::RosterRecord>& before) {
  if (!m.LoadedPeriod.Loaded) return {};
  const PayPeriod pp = SourcePeriod(m);
  RoomRefusals refusals;
  for (size_t i = 0; i < rows.size() && i < before.size(); ++i) {
    const int32_t r = rows[i];
    if (r < 0 || static_cast<size_t>(r) >= m.PeriodData.size()) continue;
    core::RosterRecord& row = m.PeriodData[static_cast<size_t>(r)];
    const std::vector<int> days = DaysHeld(pp, true, row, nullptr);
    if (days.empty()) continue;
    const DayRoom room = RoomForDay(m, r, pp.ColumnOfPrevDay(days.front()));
    if (room.Ok) continue;
    for (int c = 1; c <= pp.PrevColumns; ++c) core::CopyDayItems(before[i], c, row, c, true);
    refusals.Add(room);
  }
  return refusals.Text();
}

std::vector<int32_t> RoomOrder(core::DataModel& m,
                               const std::vector<core::RosterRecord>* offPeriod) {
  return TidyClaims(m, offPeriod);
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

std::string NoRoomText(const std::string& month, const std::vector<std::string>& names) {
  return RosterFullText(month, names) + (names.size() == 1 ? "\nこの人" : "\nこれらの人") +
         "のこの月の入力は保存できないため、取り消しました。";
}

void RoomRefusals::Add(const DayRoom& refused) {
  if (std::find(names_.begin(), names_.end(), refused.Name) == names_.end())
    names_.push_back(refused.Name);
  month_ = refused.Month;
}

std::string RoomRefusals::Text() const {
  return names_.empty() ? std::string() : NoRoomText(month_, names_);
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
