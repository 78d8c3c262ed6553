#pragma once
// The weekly schedule's data: a week of the current department, Sunday to
// Saturday, read from and written straight back into its month files, and
// the two mappings between a day's planned times and the hour marks of the
// weekly grids. Plain procedures: the screen draws what they give.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "period/PayPeriod.h"
#include "platform/FileSystem.h"
#include "platform/Progress.h"

namespace roster {

// The hour columns of a day: hours 0 to 30 from 0:00 of the day, so 24 to 30
// are 0:00 to 6:00 of the next morning.
inline constexpr int kWeekHours = 31;
using HourMarks = std::array<bool, kWeekHours>;

// What one row of a day grid shows of a day's planned times.
struct PlannedDayView {
  std::string Text;       // "9～17", "9～12 13～18", "0～0"
  bool TwoSpans = false;  // the time text is drawn in 5 points
  HourMarks Marks{};
};

// Planned times of `day` → time text and hour marks. A span from s to e marks
// the hours s to e - 1; an end before its start (by more than one hour) is
// the next morning. A second span that starts below the in hour, or before
// the first span ends, starts the next morning as well.
PlannedDayView ShowPlannedDay(const core::RosterRecord& r, int day);

// Hour marks → the eight planned times of `day`, in whole hours: the first
// run of marks is the in hour to the go-out hour, the second the back hour to
// the out hour (a third is not kept); one run has no going-out. End hours
// above 23 are the next morning (less 24); the in hour keeps its value. A run
// still marked at hour 30 ends at 31.
void StoreMarks(const HourMarks& marks, core::RosterRecord& r, int day);

// One person row of a day grid.
struct WeekRow {
  int32_t Id = 0;
  std::string Name;  // the employee's name, or "名簿削除"
  PlannedDayView Shown;
  HourMarks Marks{};  // as the user has left them (Shown.Marks until an edit)
};

struct WeekDay {
  int32_t Date = 0;  // day number
  int Year = 0, Month = 0, Day = 0;
  std::vector<WeekRow> Rows;  // the day's month roster, in roster order
};

// A month file that could not be read or written, for the one message.
struct WeekProblem {
  core::FileResult Status = core::FileResult::Ok;
  std::string File;  // bare file name
  // With Status Ok: the month roster of File had no room for these employees.
  period::RosterCompletion Completion;
  std::string Text;  // told as it is when not empty (rows joined)
};

// A month file of the shown weeks as last read or written here. Its rows
// are the screen's own: the shared month data belongs to the main window,
// whose clock goes on while the screen is open and reads a new month into it
// at midnight at a month's end. They are taken again only while the file
// still has the identity it had when they were read or written.
struct KnownMonthFile {
  bool Taken = false;  // Month holds the file as of Identity
  platform::FileIdentity Identity;
  core::FileResult Status = core::FileResult::Ok;
  int32_t RowsInFile = 0;  // the rows after these are employees appended here
  core::MonthState Month;
};

struct WeekState {
  int32_t WeekStart = 0;  // day number of the week's Sunday
  std::array<WeekDay, 7> Days;
  // -1: the day was changed and is not written yet.
  std::array<int16_t, 7> DayEdited{};
  // The leftmost and rightmost hour columns (2..32) marked in the week; 100
  // and 0 while none is.
  int FirstMarkedCol = 100;
  int LastMarkedCol = 0;
  // Position of each employee in Staff.
  std::unordered_map<int32_t, int32_t> StaffIdToIndex;
  // Month files found damaged (present, not readable whole) that the user
  // has been told of, as "department/file": each is named once.
  std::set<std::string> ToldDamaged;
  // Employees a month roster had no room for that the user has been told
  // of, as "department/file/names": told once.
  std::set<std::string> ToldNotAdded;
  // By path, the month files of the shown weeks ("" for a department
  // without a usable folder).
  std::map<std::string, KnownMonthFile> KnownFiles;
};

// The Sunday on or before `today` (a day number).
int32_t WeekStartOf(int32_t today);

// "2007年6月3日(日)" for day i of the week, and "2007年6月3日 ～ 2007年6月9日".
std::string DayCaption(int32_t weekStart, int i);
std::string WeekCaption(int32_t weekStart);

// The outcome of loading one month for the week.
struct WeekMonth {
  std::filesystem::path Path;  // empty: the department has no usable folder
  core::FileResult Status = core::FileResult::Ok;
  // The month as the file holds it, completed with the active employees
  // missing from it: the screen's own copy in KnownFiles, valid until the
  // next load.
  core::MonthState* Month = nullptr;
  period::RosterCompletion Completion;  // who the roster had no room for
  std::string JoinedText;               // people the file listed twice, now on one row
};

// Loads year/month of the current department for the screen, completes it
// with the active employees missing from it and rebuilds StaffIdToIndex. A
// missing file is an empty roster; a damaged one is loaded as far as it
// reads. The shared month data is left as it is; the shared pay period is
// emptied.
WeekMonth LoadWeekMonth(core::DataModel& m, WeekState& w, int year, int month,
                        platform::ProgressSink* progress = nullptr);

// Fills the seven days from the month files (each month loaded once) and
// recounts FirstMarkedCol / LastMarkedCol. A day still waiting to be written
// (DayEdited -1, after a failed write) keeps its rows as the user left them.
// Returns the damaged files not named before.
std::vector<WeekProblem> Hyouji(core::DataModel& m, WeekState& w,
                                platform::ProgressSink* progress = nullptr);

// FirstMarkedCol / LastMarkedCol widened by the marks of day i.
void keisan(WeekState& w, int i);
// The number of marks in hour column c (2..32) of day i.
int MarkCount(const WeekDay& day, int col);

// Writes every edited day into its month file: only rows whose marks differ
// from what the file's planned times show are rewritten. A day of a damaged
// file is not written (its edit is dropped); a day whose file cannot be
// written stays edited, with its marks, for the next save. Returns the files
// that could not be written and the damaged ones not named before.
std::vector<WeekProblem> SaveWeekMonth(core::DataModel& m, WeekState& w,
                                       platform::ProgressSink* progress = nullptr);

// Before the view moves to another week or department: the days whose write
// failed again are given up (no longer edited) and the text that names them
// is returned, to be shown before the view changes; empty when every edit
// was written.
std::string GiveUpUnwritten(WeekState& w);

// Sets or clears the marks of the rectangle of person rows r1..r2 and hours
// h1..h2 (either order) of day i, and flags the day as edited.
void MarkHours(WeekState& w, int i, int r1, int r2, int h1, int h2, bool on);

// What the user is told about a week problem.
std::string WeekProblemText(const WeekProblem& p);

}  // namespace roster
