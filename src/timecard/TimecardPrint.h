#pragma once
// The two timecard printouts of one person's pay period, drawn on a print
// job: the portrait timecard of the clock values, and the second method with
// each day's break and worked time and their totals.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "pay/DayTimes.h"
#include "pay/PayRules.h"
#include "platform/ui/PrintJob.h"

namespace timecard {

struct TimecardPrintInput {
  std::string EmployeeNumber;
  std::string Name;  // as listed
  std::string PayBasisText;  // empty on the viewer
  std::vector<pay::Punches> Days;  // one per period column
};

// The heading of the portrait timecard; sets PrevMonthYear and PrevMonthNum
// as the screens keep them.
std::string TimecardHeading(const core::DataModel& m, const TimecardPrintInput& in,
                            int32_t& prevMonthYear, int32_t& prevMonthNum);

// The portrait timecard (PrintTimecard), from the page set-up to the frame.
void DrawTimecard(platform::PrintJob& job, const core::DataModel& m, const TimecardPrintInput& in,
                  int32_t& prevMonthYear, int32_t& prevMonthNum);

// What tells the second-method pages of the two timecard screens apart.
struct SecondMethodOptions {
  // "本店  ： " before the period in the title.
  bool DepartmentInTitle = true;
  // The name line ends in five blanks and the pay basis.
  bool PayBasisInNameLine = true;
  // The screen's own day calculation.
  pay::SplitOptions Split;
};

// The second-method timecard (TCPri), from the page set-up to the frame:
// only days with a clock value get a row. The bands are put in clock order
// once and each printed day is split by the department's rules.
void DrawTimecardSecondMethod(platform::PrintJob& job, const core::DataModel& m,
                              const TimecardPrintInput& in, const pay::PayRules& rules,
                              const SecondMethodOptions& options = {});

// The texts of the second method: a clock time " 9:05" and a duration " 8: 30".
std::string ClockText(int16_t hour, int16_t minute);

}  // namespace timecard
