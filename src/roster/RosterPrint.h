#pragma once
// The roster on landscape pages: the roster alone (whole period with a
// legend of the kinds, or half a period in columns twice as wide, marks or
// planned times in the cells), and the compact whole-period roster followed
// by the per-hour head-count table. Both draw on a job the print frame has
// set up and leave the document open.
#include "platform/ui/PrintJob.h"
#include "roster/RosterSheet.h"
#include "roster/RosterTables.h"

namespace roster {

struct RosterPrintOptions {
  bool HalfMonth = false;   // days 1-15 or 16 to the end, one half a print
  bool SecondHalf = false;  // with HalfMonth: the days from the 16th
  bool Times = false;       // planned times in the cells instead of the marks
};

// 17 rows a page; the title names the whole period also for one half.
void DrawRoster(platform::PrintJob& job, const RosterSheet& sheet, const RosterPrintOptions& o);

// The roster at 37 rows a page, then the per-hour table from `hourGrid`
// (the per-hour grid's texts: row h + 1 the hour from h, column d period
// day d), on the roster's last page when it ends on one of its first 21
// lines, else on a new page.
void DrawRosterAndHours(platform::PrintJob& job, const RosterSheet& sheet,
                        const TextTable& hourGrid);

// The count a table cell of the grid holds, as the prints write it: the
// number at the start of the text, "0" for none.
std::string CountText(const std::string& cell);

}  // namespace roster
