/*
 * Gathers the shown period into a RosterSheet that the prints can draw without going back to the
 * model. BuildRosterSheet takes the days from SheetDays first, then gives each row exactly one
 * cell per day, which lets the prints index Cells by the day header's count. Each cell carries
 * both its DayView and its raw planned times, so marks or times can be chosen at drawing time. The
 * model is only read.
 */
#include "roster/RosterSheet.h"

#include <algorithm>

#include "core/Holidays.h"
#include "platform/Text.h"
#include "platform/ui/RuledTable.h"
#include "roster/Palette.h"

namespace roster {
namespace {

constexpr int kSaturdayColour = 9;
constexpr int kLegendWidth = 70;

std::string LegendEntry(const std::vector<core::ShiftKind>& kinds, size_t p) {
  // The caller also asks for positions past the end of the table; those give empty mark and name
  // around the fixed punctuation.
  const bool known = p < kinds.size();
  return (known ? kinds[p].ShiftKindMark : std::string()) + "：" +
         (known ? kinds[p].ShiftKindName : std::string()) + ".   ";
}

// The plan of `day` in the order of a kind's standard times.
std::array<int16_t, 8> PlanOf(const core::RosterRecord& row, int day) {
  std::array<int16_t, 8> plan{};
  for (int t = 0; t < 8; ++t) plan[static_cast<size_t>(t)] = row.PlanTime(t)[static_cast<size_t>(day)];
  return plan;
}

}  // namespace

std::vector<std::string> LegendLines(const std::vector<core::ShiftKind>& kinds) {
  std::vector<std::string> lines;
  std::string text;
  bool justPrinted = false;
  for (size_t p = 1; p <= 13; ++p) {
    text += LegendEntry(kinds, p);
    justPrinted = false;
    // Looks one entry ahead: 60 characters plus a next entry of 10 stay on the line, plus one of
    // 11 make 71 and close it.
    if (platform::CharCount(text) + platform::CharCount(LegendEntry(kinds, p + 1)) > kLegendWidth) {
      lines.push_back(text);
      text.clear();
      justPrinted = true;
    }
  }
  // Adds the unfinished last line, but no empty one when the loop has just closed a line at
  // position 13.
  if (!justPrinted) lines.push_back(text);
  return lines;
}

std::vector<std::string> PlanLines(const std::array<int16_t, 8>& plan) {
  auto at = [&](int h, int m) {
    return std::to_string(plan[static_cast<size_t>(h)]) + ":" +
           std::to_string(plan[static_cast<size_t>(m)]);
  };
  // Equal out and back times mean no going-out. PrintPlan relies on getting either one line or
  // two.
  if (plan[2] == plan[4] && plan[3] == plan[5]) return {at(0, 1) + "～" + at(6, 7)};
  return {at(0, 1) + "～" + at(2, 3), at(4, 5) + "～" + at(6, 7)};
}

std::vector<SheetDay> SheetDays(const core::DataModel& m) {
  std::vector<SheetDay> days;
  // The clamp keeps d within the model's day arrays, and a negative count gives no days.
  const int n = std::clamp<int>(m.PeriodDays, 0, core::kRosterDays);
  for (int d = 1; d <= n; ++d) {
    const auto c = static_cast<size_t>(d);
    const int y = m.PeriodDayYear[c], mo = m.PeriodDayMonth[c], num = m.PeriodDayNum[c];
    SheetDay day;
    day.Num = num;
    day.Weekday = core::WeekdayChar(y, mo, num);
    // The holiday test comes first, so a Saturday that is a holiday gets the holiday colour; other
    // days keep colour 0.
    if (m.PeriodDayKind[c] == 1)
      day.Colour = kHolidayColour;
    else if (core::WeekdayOf(y, mo, num) == 7)
      day.Colour = kSaturdayColour;
    days.push_back(day);
  }
  return days;
}

RosterSheet BuildRosterSheet(const core::DataModel& m, const IdMaps& maps) {
  RosterSheet s;
  s.Caption = RosterCaption(m);
  s.Days = SheetDays(m);
  const int days = static_cast<int>(s.Days.size());
  // RosterCount may exceed the stored records, so the smaller count limits the loop; RosterIds is
  // read at the same positions.
  const int rows = std::min<int>(m.RosterCount, static_cast<int>(m.PeriodData.size()));
  // A negative count cast to size_t would ask for an enormous reservation, hence the max.
  s.Rows.reserve(static_cast<size_t>(std::max(rows, 0)));
  for (int r = 0; r < rows; ++r) {
    const core::RosterRecord& record = m.PeriodData[static_cast<size_t>(r)];
    const int32_t i = maps.Staff(m.RosterIds[static_cast<size_t>(r)]);
    SheetRow row;
    row.Name = i >= 0 ? m.Staff[static_cast<size_t>(i)].StaffName : "名簿削除";
    row.Cells.reserve(static_cast<size_t>(days));
    // DayView rather than DayCell, so building a print never changes the kind of a "Help" day.
    for (int d = 1; d <= days; ++d) row.Cells.push_back({DayView(record, d, m, maps), PlanOf(record, d)});
    s.Rows.push_back(std::move(row));
  }
  s.Legend = LegendLines(m.ShiftKinds);
  return s;
}

std::string HourSpanLabel(int hour) {
  return (platform::BlankLed(hour) + ":00～" + platform::BlankLed(hour + 1) + ":00").toStdString();
}

}  // namespace roster
