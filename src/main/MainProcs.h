#pragma once
// What the main window does besides drawing itself: the department switch,
// the employee list behind List1, the month roll-over, the opening's file
// work and the exit. Plain procedures over the data model; the window
// (frmMain) calls them and shows their outcome.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "core/files/MonthFile.h"
#include "period/PayPeriod.h"
#include "platform/FileSystem.h"
#include "platform/TreeCopy.h"

namespace mainwin {

// The main window's own variables, kept while it is open.
struct MainWindowState {
  // 1 while a button of the window has a screen open, and through a stamp:
  // the activation step and the one-second tick then do nothing.
  int16_t ChildWindowOpen = 0;
  int32_t SelectedListRow = -1;           // -1 = nobody
  std::vector<int32_t> ListRowToStaff;    // list row -> index in Staff
  std::vector<int32_t> ListRowToId;       // list row -> StaffId
  std::vector<int32_t> StaffToRosterRow;  // index in Staff -> MonthData row, -1 = no row
  int32_t PrevYear = 0;
  int32_t PrevMonth = 0;
  int16_t PrevMonthDays = 0;
  // The current month's file exists but could not be read: nothing may be
  // written over it, so the clock refuses to stamp until it is readable.
  bool MonthDamaged = false;
  std::string DamagedMonthFile;
};

// A file that could not be read or written, for the message to the user.
struct FileProblem {
  core::FileResult Status = core::FileResult::Ok;
  std::string File;  // bare file name
};

// MonthDays, PrevYear, PrevMonth and PrevMonthDays from CurYear/CurMonth.
void SetMonthVariables(core::DataModel& m, MainWindowState& w);

// The month file of the current department for year/month.
std::filesystem::path MonthPath(const core::DataModel& m, int32_t year, int32_t month);

// Rebuilds StaffToRosterRow from RosterIds (a month is read with each person
// on one row); a person without a row maps to -1.
void RebuildStaffToRosterRow(const core::DataModel& m, MainWindowState& w);

// Employee-list rebuild: the names of the active employees in Staff order,
// with ListRowToStaff (and ListRowToId when `setIds`), no selection, and
// StaffToRosterRow rebuilt.
std::vector<std::string> RebuildEmployeeList(const core::DataModel& m, MainWindowState& w,
                                             bool setIds);

// The department switch to `index` (steps after the controls are disabled):
// reads meibo.dat and the month roster, appends the missing active employees,
// writes the roster back (never over a month file that exists but could not
// be read), rebuilds the list and makes sure the month's day flags exist.
struct SwitchOutcome {
  std::vector<std::string> Names;  // the lines of List1
  std::vector<FileProblem> Problems;
  period::RosterCompletion Completion;  // who the month roster had no room for
  // People the month file listed on several rows, joined (JoinedRowsText).
  std::string JoinedText;
  bool UnusableFolder = false;  // the chosen department's name is no usable folder
};
// The department's employees and this month's roster, read before the main
// window opens (while the login checks a password): the opening's switch
// takes them instead of reading the files again, where they are the same
// files, unchanged since. Reading ahead writes and tells nothing.
struct ReadAhead {
  std::filesystem::path StaffFile;
  platform::FileIdentity StaffIdentity;
  core::FileResult StaffResult = core::FileResult::Missing;
  std::vector<core::StaffRecord> Staff;
  std::filesystem::path MonthFile;
  core::MonthFileSeen MonthSeen;
  core::FileResult MonthResult = core::FileResult::Missing;
  core::MonthState Month;
};
// Reads ahead what the opening's switch to the current department reads
// for today's month; nothing when the department table cannot be read.
std::optional<ReadAhead> ReadDepartmentAhead(const core::DataModel& m);

SwitchOutcome SwitchDepartment(core::DataModel& m, MainWindowState& w, int32_t index,
                               ReadAhead* ahead = nullptr);

// True when today's year or month differs from CurYear/CurMonth.
bool NeedsRollOver(const core::DataModel& m, int year, int month);
// The month roll-over to today: reloads the roster of the new month for the
// current department, appends the missing employees and rebuilds the list
// (keeping ListRowToId). Writes nothing.
SwitchOutcome RollOverMonth(core::DataModel& m, MainWindowState& w, int year, int month, int day);

// The employee-number search: the list row of the last active employee whose
// number equals `text`, both narrowed (staff::IsEmployeeNumber: "１" finds
// "1"); -1 when none matches.
int32_t FindByEmployeeNumber(const core::DataModel& m, const MainWindowState& w,
                             const std::string& text);

// Opening: a jikan.dat left directly in the data folder replaces the
// jikan.dat of every department and is then deleted. The file stays where it
// is when a copy fails or there is no department; the departments that
// failed are returned. Call it only with a department table read whole.
std::vector<std::string> MoveDataFolderTimeBands(core::DataModel& m);

// The exit's file work: ttid.dat (unless it was damaged at the start) and,
// with `departments`, rozive.dat (abc.dat: SaveInstall).
std::vector<FileProblem> SaveCountersAndDepartments(core::DataModel& m, bool departments);
FileProblem SaveInstall(core::DataModel& m);

// The automatic backup: copies the data folder into a fresh folder beside
// qxvemobu and puts it in place of the old backup only when the whole copy
// succeeded, so a failed copy leaves the previous backup whole; a swap cut
// short is finished at the next start (core::SweepLeftovers) or here. A
// file of the data folder left out (a file of the program's own larger than
// its kind can be or refused by its reader, one that cannot be read or
// changes while it is copied) keeps the previous backup's copy; files of
// other names are copied whatever their size (DataFolderCopyLimits). A
// qxvemobu kept elsewhere through a link is refreshed where it lies, the
// link kept; one that leads to no folder (or into the data folder) is
// refused with NoFolder, and nothing is replaced.
platform::TreeCopyResult RefreshAutoBackup(const core::DataModel& m);

}  // namespace mainwin
