#pragma once
// The rules of the roster grid: the ID maps, the day columns, the texts and
// colours of the cells, the kind buttons' tooltips, the window caption and
// the last-month window. Plain procedures; the screen only places the results.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DataModel.h"

namespace roster {

// Grid coordinates: a person is grid row - kFirstPersonRow, a period day is
// grid column - 1.
inline constexpr int kFirstPersonRow = 8;
inline constexpr int kFirstDayCol = 2;

// Person ID -> index in Staff and shift-kind ID -> index in the kind table.
struct IdMaps {
  std::unordered_map<int32_t, int32_t> StaffIdToIndex;
  std::unordered_map<int32_t, int32_t> KindIdToIndex;
  // -1 when the ID belongs to no employee / no kind.
  int32_t Staff(int32_t id) const;
  int32_t Kind(int32_t id) const;
};
// IDSkn: the first position of each ID wins.
IdMaps BuildIdMaps(const core::DataModel& m);

// The day columns of the period ending in CurMonth: PeriodDays and
// PeriodDayYear/Month/Num; PeriodDayKind is left alone.
void SetPeriodColumns(core::DataModel& m);

// The weekday text of a date: one of 日 月 火 水 木 金 土.
std::string WeekdayText(int year, int month, int day);

// Whether period column `col` shows a holiday; a Sunday of a month whose
// day-flag file was missing becomes one (PeriodDayKind set to 1).
// noFlags1 is the closing month's marker, noFlags2 the month before's.
bool ColumnIsHoliday(core::DataModel& m, int col, int16_t noFlags1, int16_t noFlags2);

// The tooltip of a kind button: the name and the kind's times.
std::string KindTooltip(const core::ShiftKind& kind);

// A day without planned times: entries 0, 1, 2, 5, 6, 7 are 0 and the
// go-out minute or the come-back hour is 0.
bool IsEmptyPlan(const core::RosterRecord& row, int day);

// What a day cell shows.
struct CellView {
  std::string Text;
  int Colour = 0;     // palette colour of the text
  bool Help = false;  // planned times without a known kind ("Help", small, not bold)
  int Kind = -1;      // position of the day's kind in the kind table, -1 none
  // A known kind whose eight planned times are its standard times: the bare
  // mark; otherwise the mark stands in parentheses.
  bool Standard = false;
};
// The cell of `day`. With `markHelp` a "Help" day's kind becomes 9999.
CellView DayCell(core::RosterRecord& row, int day, const core::DataModel& m, const IdMaps& maps,
                 bool markHelp);
// The same without touching the row.
CellView DayView(const core::RosterRecord& row, int day, const core::DataModel& m,
                 const IdMaps& maps);

// Name and employment-type mark: "名前(ﾊﾟ)", "名前()" when the type is gone,
// "名簿削除" when the person is no longer in Staff.
std::string PersonLabel(const core::DataModel& m, const IdMaps& maps, int32_t personId);

// The window caption: the department and the months of the period.
std::string RosterCaption(const core::DataModel& m);

// " 9時～ 10時": the label of hour slot h of the per-hour table.
std::string HourLabel(int h);

// The last-month window: the days of month of the previous period's last ten
// days (fewer when that period is shorter) and their period columns.
struct LastMonthColumns {
  std::vector<int> DayNums;
  std::vector<int> Columns;
};
LastMonthColumns LastTenDays(int32_t curYear, int32_t curMonth, int closingDay);

// A number with the one leading blank of the old runtime's Str.
std::string Str(double v);
// The plain text of a number (no leading blank, no grouping): "8", "7.5".
std::string Plain(double v);

}  // namespace roster
