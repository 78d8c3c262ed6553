#pragma once
// The printouts of the roster's summary tables (per day, per hour, hours and
// pay): one landscape skeleton of a title line with the page count, ruled
// rows and a thick frame, printed from the texts the grids show. Which grid,
// how many rows a page, the title word and the row layout are its options.
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "platform/ui/PrintJob.h"
#include "roster/RosterSheet.h"
#include "roster/RosterTables.h"

namespace roster {

enum class TableRowLayout {
  // A label, then one count per period day under a header of day numbers and
  // weekdays.
  DayCounts,
  // The nine columns of the hours-and-pay table, texts as they stand.
  HoursAndPay
};

struct TablePrintOptions {
  int rowsPerPage = 17;
  // Follows the period in the title ("の日別出勤集計表").
  std::string titleWord;
  TableRowLayout layout = TableRowLayout::DayCounts;
  // Weekday names in their day's colour (red holidays, blue Saturdays).
  bool colouredWeekdays = false;
};

TablePrintOptions PerDayPrint();
TablePrintOptions PerHourPrint();
TablePrintOptions HoursAndPayPrint();

// What one print takes.
struct TablePrintInput {
  // Department and period ("本店  ：  2007 年  2 月～ 3 月").
  std::string caption;
  std::vector<SheetDay> days;  // DayCounts only
  // One entry a printed row: its label and its cells (DayCounts: one count
  // text a day; HoursAndPay: columns 1 to 8, the label being column 0).
  std::vector<std::string> labels;
  TextTable cells;
};

// The title line, page count included: caption, title word, " 1/ 2".
std::string TableTitle(const TablePrintInput& in, const TablePrintOptions& o, int page, int pages);

// Prints the table onto `job` (landscape pages scaled 2000 x 1000) without
// ending the document.
void PrintRosterTable(platform::PrintJob& job, const TablePrintOptions& o,
                      const TablePrintInput& in);

// The inputs from the model and the grid's texts (as the screen shows them):
// per day, the shift kinds' names and Grid3's counts; per hour, the 24 hour
// labels and Grid7's counts; hours and pay, every row of Grid6.
TablePrintInput PerDayInput(const core::DataModel& m, const TextTable& grid3);
TablePrintInput PerHourInput(const core::DataModel& m, const TextTable& grid7);
TablePrintInput HoursAndPayInput(const core::DataModel& m, const TextTable& grid6);

}  // namespace roster
