#pragma once
// The two timecard printouts of one person's pay period, drawn on a print
// job: the portrait timecard of the clock values, and the second method with
// each day's break and worked time and their totals.
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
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

// Where a timecard table goes on its page: captions, the double rule under
// them, the date column and the eight clock values of each period day
// (right-aligned by character count, row i at rowY0 + 50 i with its rule at
// 290 + 50 i), then the box at width 6 and the column lines at width 1.
struct CardLayout {
  struct Caption {
    double x, y;
    const char* text;
  };
  std::vector<Caption> captions;
  double doubleRuleX1 = 0, doubleRuleX2 = 0;  // at y 289 and 291
  double rowY0 = 0;
  double dateX = 0, weekdayX = 0;
  std::array<double, 8> rights{};  // right edges of the eight values
  double charWidth = 10;
  const char* valueSuffix = "";  // after each value's sign-position text
  double rowRuleX1 = 0, rowRuleX2 = 0;
  double boxX1 = 0, boxX2 = 0, boxTop = 0;  // the box ends under the last row
  std::vector<std::array<double, 4>> thinLines;  // after the box, width 1
  std::vector<std::pair<double, double>> verticals;  // x and top, down to the box's bottom
};

// The table of the portrait timecard.
const CardLayout& PortraitCardLayout();

// The timecard table of `days` (index 0 is period day 1; missing days print 0).
void DrawCardTable(platform::PrintJob& job, const core::DataModel& m,
                   const std::vector<pay::Punches>& days, const CardLayout& layout);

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

// The time-record page that the second-method timecard and every page of the
// pay list's timecard list print: heading, one row per day with a clock
// value, the totals and the frame. Dates come from the period's day tables.

// A day that gets a row: its period column, clock values and split.
struct TimeRecordDay {
  int PeriodDay = 0;
  pay::Punches Punches{};
  pay::DayTimes Times;
};

// The period columns 1..PeriodDays whose clock values (from `punchesOf`) add
// up to more than 0, each split with `options`.
std::vector<TimeRecordDay> TimeRecordDays(const core::DataModel& m,
                                          const std::function<pay::Punches(int)>& punchesOf,
                                          const pay::BandOrder& order,
                                          const pay::PayRules& rules,
                                          const pay::SplitOptions& options);

struct TimeRecordLayout {
  std::string NameText;  // what follows "氏名: "
  bool Weekdays = true;  // " (月)" beside each date
  bool Overtime = false;  // the 残業 column, the table 100 wider
  bool DepartmentInTitle = true;  // "本店  ： " before the period in the title
};

// The page on a job already scaled; sets the font sizes and draw widths it needs.
void DrawTimeRecordPage(platform::PrintJob& job, const core::DataModel& m,
                        const TimeRecordLayout& layout, const std::vector<TimeRecordDay>& days);

// " 2007/ 5/ 21～ 2007/ 6/ 20": the first and the last day of the period
// (empty without days).
std::string PeriodDatesText(const core::DataModel& m);
// The page title: department (unless left out), closing month and PeriodDatesText.
std::string TimeRecordTitle(const core::DataModel& m, bool departmentInTitle = true);

// The texts of the second method: a clock time " 9:05" and a duration " 8: 30".
std::string ClockText(int16_t hour, int16_t minute);

}  // namespace timecard
