/*
 * Joins grid texts into CSV lines and builds the title of the per-hour file.
 */
#include "roster/GridCsv.h"

#include "period/PeriodTitle.h"

namespace roster {

std::string GridCsvText(const TextTable& grid, const std::string& title, bool dayHeadings) {
  std::string text;
  if (!title.empty()) text += title + "\r\n";
  for (size_t r = 0; r < grid.size(); ++r) {
    for (const std::string& cell : grid[r]) {
      // The leading comma gives each line an empty first field: cells a and b become ",a,b".
      text += ',';
      text += cell;
      if (dayHeadings && r == 0) text += "日";
    }
    text += "\r\n";
  }
  return text;
}

std::string HourTableCsvTitle(const core::DataModel& m) {
  return period::PeriodText(m.CurYear, m.CurMonth, period::SpansTwoMonths(m.ClosingDay)) +
         "の時間別集計表";
}

}  // namespace roster
