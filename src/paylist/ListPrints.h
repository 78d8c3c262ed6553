#pragma once
// The prints of the yearly lists and of the daily list: landscape pages of a
// ruled table drawn from the texts the screen keeps, through the shared
// print frame. They calculate nothing.
#include <cstdint>

#include "core/DataModel.h"
#include "paylist/DayList.h"
#include "paylist/YearList.h"
#include "platform/ui/PrintFrame.h"
#include "platform/ui/PrintJob.h"

namespace paylist {

// PrintYearlyList: the lines of `list` (an employee or a month each) and its
// total row, under the title of the department and `year`.
platform::PrintOutcome PrintYearlyList(const core::DataModel& m, int32_t year,
                                       const YearList& list);
// The drawing alone, on a job already set up (the print frame's part done).
void DrawYearlyList(platform::PrintJob& job, const core::DataModel& m, int32_t year,
                    const YearList& list);

// The daily list's 一覧表の印刷.
platform::PrintOutcome PrintDayList(const core::DataModel& m, int32_t year, int32_t month, int day,
                                    const DayList& list);
void DrawDayList(platform::PrintJob& job, const core::DataModel& m, int32_t year, int32_t month,
                 int day, const DayList& list);

}  // namespace paylist
