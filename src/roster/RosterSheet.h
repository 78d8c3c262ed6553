#pragma once
// What the roster prints take from the shown period: the title, the day
// header, one row per roster row with its day cells, and the legend of the
// shift kinds. Built from the data model (not from the grid), so a print
// shows the roster as stored in memory.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "roster/RosterGrid.h"

namespace roster {

struct SheetDay {
  int Num = 0;          // day of month
  std::string Weekday;  // 日 .. 土
  int Colour = 0;       // palette colour of the weekday: holiday 12, Saturday 9
};

struct SheetCell {
  CellView View;
  // The eight planned times in the order of a kind's standard times: in
  // hour, in minute, out hour, out minute, back hour, back minute, leave
  // hour, leave minute.
  std::array<int16_t, 8> Plan{};
};

struct SheetRow {
  std::string Name;              // the employee's name, or "名簿削除"
  std::vector<SheetCell> Cells;  // Cells[d - 1] is period day d
};

struct RosterSheet {
  std::string Caption;          // department and period
  std::vector<SheetDay> Days;   // period days 1 .. PeriodDays
  std::vector<SheetRow> Rows;   // roster order
  std::vector<std::string> Legend;  // lines under a whole-period page
};

RosterSheet BuildRosterSheet(const core::DataModel& m, const IdMaps& maps);
// The day header of the shown period, as every roster print shows it.
std::vector<SheetDay> SheetDays(const core::DataModel& m);

// The legend lines: "mark：name.   " of kind positions 1 to 13 (the first
// kind is never listed; a position without a kind still gives its "：" and
// ".   "), a line closed before the entry that would take it past 70
// characters.
std::vector<std::string> LegendLines(const std::vector<core::ShiftKind>& kinds);

// The planned times of a cell as printed: one line "9:0～18:0", or two
// lines when a going-out is planned ("9:0～12:0", "13:0～18:0").
std::vector<std::string> PlanLines(const std::array<int16_t, 8>& plan);

// The label of the per-hour tables' row for the hour from `hour`:
// " 9:00～ 10:00", each hour blank-led.
std::string HourSpanLabel(int hour);

}  // namespace roster
