#pragma once
// The weekly schedule's two prints, drawn from the week as the screen shows
// it: by date (portrait, each day's people with their hours as blue bars on
// one hour scale) and the list (landscape, one line a person, seven day
// columns of time texts).
#include <string>

#include "platform/ui/PrintJob.h"
#include "roster/WeekSchedule.h"

namespace roster {

// The hour number that heads hour column c (2..32): 0 to 23, then 0 to 6.
int HourHeading(int col);

// The print by date; `dept` is the department list's text.
void PrintWeekByDate(platform::PrintJob& job, const WeekState& w, const std::string& dept);

// The list print (priMain). Its lines are the people of the Saturday's month
// roster in its order, then those found only in the earlier month of a week
// over two months; each day's cell is that person's row of the day.
void priMain(platform::PrintJob& job, const WeekState& w);

// The name of a print job of the week: the print, the week and the
// department ("週間予定表(日付別) 2007年6月3日～2007年6月9日 本店").
std::string WeekJobName(const WeekState& w, const std::string& print, const std::string& dept);

// The day caption from the character after its first "月" ("3日(日)").
std::string AfterMonth(const std::string& caption);

}  // namespace roster
