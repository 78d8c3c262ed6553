#pragma once
// The pay period: which days it covers, how it is built from a department's
// month files into PeriodData, and how it is written back. Every screen,
// list, print and export takes its days from here.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "period/MonthJoin.h"
#include "platform/Progress.h"

namespace core {
class MonthReads;
}

namespace period {

struct PeriodDay {
  int16_t Year = 0;
  int16_t Month = 0;
  int16_t Day = 0;
  int16_t Kind = 0;  // 0 weekday, 1 holiday, 2 Saturday; filled by a load from the day flags
  bool operator==(const PeriodDay&) const = default;
};

// The days of the pay period that ends in Year/Month. With closing day D of 1
// to 30 it runs from the day after min(D, days of the month before) in the
// month before to min(D, days of the month) in the month; D of 0 or 31 is the
// calendar month. Consecutive periods tile the calendar.
struct PayPeriod {
  int32_t Year = 0;
  int32_t Month = 0;
  int16_t ClosingDay = 0;
  bool TwoMonths = false;  // closing day 1..30
  int32_t PrevYear = 0;    // the month before Year/Month
  int32_t PrevMonth = 0;
  int PrevMonthDays = 0;
  int MonthDays = 0;
  int PrevLastOff = 0;          // days 1..PrevLastOff of the month before lie before the period
  int PrevColumns = 0;          // days PrevLastOff+1..PrevMonthDays are columns 1..PrevColumns
  int CurColumns = 0;           // days 1..CurColumns of the month follow them
  std::vector<PeriodDay> Days;  // Days[c - 1] is column c

  int Columns() const { return static_cast<int>(Days.size()); }
  // The column of a day of the month before / of the month; 0 when outside.
  int ColumnOfPrevDay(int day) const;
  int ColumnOfDay(int day) const;
};

PayPeriod MakePayPeriod(int32_t year, int32_t month, int closingDay);
// The month whose pay period holds year/month/day: the month itself up to
// its closing day, the next month after it.
void PeriodMonthOf(int32_t year, int32_t month, int day, int closingDay, int32_t& periodYear,
                   int32_t& periodMonth);
// Year and month stepped by `delta` months.
void StepMonth(int32_t& year, int32_t& month, int delta);

// By person ID, his row among the first `count` of `ids` (a month's
// RosterIds, a period's PeriodIds): a month file is read with each person on
// one row (core::RowJoin), and a period is loaded so.
std::unordered_map<int32_t, int32_t> PersonRows(const std::vector<int32_t>& ids, size_t count);
// Whether the person has a row in the month before of the loaded period, as
// loaded and then as each save wrote it.
bool PersonHasRowBefore(const core::PeriodSource& src, int32_t id);
// Notes the people of the month before (its RosterIds and RosterCount).
void NoteIdsBefore(core::PeriodSource& src, const std::vector<int32_t>& ids, int32_t count);

// Shown while AppendMissingStaff scans the employees (the progress window
// frmPG); every call is optional. Step gets (i + 1) / StaffCount * 100.
using ProgressSink = platform::ProgressSink;

// What a load covers.
enum class PeriodRange {
  PayPeriod,          // the period ending in CurMonth
  PreviousPayPeriod,  // the period ending in the month before CurMonth; no day flags
  CalendarMonth,      // CurMonth alone whatever the closing day
};

// What each screen needs of a load.
struct PeriodOptions {
  PeriodRange Range = PeriodRange::PayPeriod;
  // Out-of-period holder (OffPeriodData of the roster and timecard screens).
  std::vector<core::RosterRecord>* OffPeriodData = nullptr;
  // Undo holder: cleared, then the shift kinds and planned times of the
  // loaded period (the roster screen's RosterUndo).
  std::vector<core::RosterRecord>* RosterUndo = nullptr;
  // Set to 1 when the day-flag file of CurMonth / the month before had to be
  // built because it existed under neither name (the roster screen).
  int16_t* NoDayFlagsMonth1 = nullptr;
  int16_t* NoDayFlagsMonth2 = nullptr;
  bool HandFlags = false;   // hand-edit flags travel with the day items
  bool ClockSlots = false;  // clock-state slots 960-968 are copied
  bool DateColumns = true;  // PeriodDays and PeriodDayYear/Month/Num are set
  // The active employees missing from the closing month's file are appended
  // after the period has been built: PeriodRowCount and PeriodIds are the
  // stored rows, and PeriodData has an empty row for each appended one, also
  // on the days of the month before (the roster-row viewer).
  bool AppendMissingAfterLoad = false;
  // The check-box step: called with true when the stored plan-to-timecard
  // switch of CurMonth is 1 (the roster screen sets Check1 under its guard).
  std::function<void(bool)> PlanCheckBox;
  ProgressSink* Progress = nullptr;
  // The job's month files read so far: a month already read is not read again.
  core::MonthReads* Reads = nullptr;
  // False for the last period of a job: no later period takes its closing
  // month from Reads, so Reads keeps no copy of it.
  bool KeepClosingMonth = true;
};

// The options of each caller.
PeriodOptions RosterOptions(std::vector<core::RosterRecord>& offPeriod,
                            std::vector<core::RosterRecord>& undo, int16_t& noFlags1,
                            int16_t& noFlags2, std::function<void(bool)> planCheckBox);
// The roster shows the period before only as its last ten days: none of its
// days outside the period and no undo copy are made.
PeriodOptions PreviousPeriodOptions();
PeriodOptions TimecardOptions(std::vector<core::RosterRecord>& offPeriod);
PeriodOptions PayListOptions();
PeriodOptions CalendarMonthOptions();
PeriodOptions RosterRowViewerOptions();

// The active employees a month roster had no room for.
struct RosterCompletion {
  std::vector<std::string> NotAdded;  // their names, in Staff order
};

// Days a save could not store: the month file of Year/Month had no row for
// the person and no room for one. Everything else was stored.
struct UnstoredDays {
  std::string Name;
  int32_t Year = 0;
  int32_t Month = 0;
  std::vector<int> Days;  // days of that month
};

// The outcome of a load or a save. A damaged file (present, unreadable) is
// named; its period loads as if it were missing but cannot be saved.
struct PeriodResult {
  core::FileResult Status = core::FileResult::Ok;
  std::string File;  // the file that failed, a bare name
  PayPeriod Period;  // the days loaded or saved (after a load, with their day kinds)
  // After a load: the active employees the closing month's roster had no
  // room for (NotAddedText); they have no period row.
  RosterCompletion Completion;
  // After a save: the days that found no room (UnstoredText); the save
  // itself stored everything else and is Ok.
  std::vector<UnstoredDays> Unstored;
  // After a load: what to tell of people a month file listed on several
  // rows, whose rows were joined (and the file written so); empty when none.
  std::string JoinedText;
  // The same, month by month (what a screen that loads twice tells at once).
  std::vector<JoinedMonth> Joined;
  bool Ok() const { return Status == core::FileResult::Ok; }
};

// What a screen tells the user after a load that met a damaged file: that
// the period cannot be saved (an exclamation). Empty when there is nothing to tell.
std::string DamagedLoadText(const PeriodResult& load);
// What a screen tells the user after a save that did not happen: a file that
// turned out damaged refused it (an exclamation), or a file could not be
// written (a critical message); after a save that happened, the days it
// found no room for (an exclamation). Empty when there is nothing to tell.
std::string SaveProblemText(const PeriodResult& save);
// True when the save failed in a write (the critical kind of SaveProblemText).
bool IsWriteFailure(const PeriodResult& save);

// The folder of the current department; empty when CurDept names no
// department or its name is no safe folder name (nothing may then be read or
// written: an empty folder would put the files into the working folder).
std::filesystem::path CurrentDeptFolder(const core::DataModel& m);

// Completes the month roster in RosterIds/RosterCount/MonthData: every active
// employee of Staff without a row gets an empty row at the end, in Staff order,
// while the roster holds fewer than its file's capacity (core::kRosterCapacity).
// No row is dropped to make room, not even an empty one of a person deleted
// from Staff: the period loads find that person's days of the month before
// through it, and screens match rows by position between a load and a save.
// Those who found no room are named in the result.
RosterCompletion AppendMissingStaff(core::DataModel& m, ProgressSink* progress = nullptr);
RosterCompletion AppendMissingStaff(core::MonthState& month,
                                    const std::vector<core::StaffRecord>& staff,
                                    ProgressSink* progress = nullptr);
// What a screen tells the user when the roster had no room for someone;
// empty when everyone was added.
std::string NotAddedText(const RosterCompletion& completion);

// What a load as a value reads.
struct LoadOptions {
  PeriodRange Range = PeriodRange::PayPeriod;
  bool OffPeriod = false;   // keep the days of the month files outside the period
  bool HandFlags = false;   // hand-edit flags travel with the day items
  bool ClockSlots = false;  // clock-state slots 960-968 are copied
  // Ids are the stored rows; Rows and Closing go on with the appended
  // employees, whose rows stay empty (PeriodOptions::AppendMissingAfterLoad).
  bool AppendMissingAfterLoad = false;
  ProgressSink* Progress = nullptr;
  core::MonthReads* Reads = nullptr;  // as PeriodOptions::Reads
  bool KeepClosingMonth = true;       // as PeriodOptions::KeepClosingMonth
};

// A pay period read from the current department's month files, held apart
// from the shared model: a yearly list loads twelve of these and the model
// never changes.
struct LoadedPayPeriod {
  PeriodResult Result;      // status, damaged file, the days with their kinds
  bool FolderRead = false;  // the department has a usable folder
  // Row r belongs to Ids[r]; a day member's index is the period column.
  std::vector<core::RosterRecord> Rows;
  std::vector<int32_t> Ids;
  // By month-file day, the days outside the period (with LoadOptions::OffPeriod).
  std::vector<core::RosterRecord> OffPeriodRows;
  std::array<int16_t, 32> DayKind{};     // by period column
  std::array<int16_t, 32> OffDayKind{};  // by day of month, the days outside the period
  // The closing month's roster completed with the active employees, its day
  // flags (their file's year and month) and where they were read from.
  core::MonthState Closing;
  std::string ClosingFlagsPath;
  // Whether each month's day-flag file (closing month, month before) had to
  // be built because it existed under neither name.
  std::array<bool, 2> DayFlagsBuilt{};
  core::PeriodSource Source;  // the names it was loaded from, for the save
};

// Reads the period that `options.Range` names around the closing month
// year/month (CurYear and CurMonth for the screens). Only a missing day-flag
// file is written (built from the calendar); `m` is read, never changed.
LoadedPayPeriod LoadPayPeriod(const core::DataModel& m, int32_t year, int32_t month,
                              const LoadOptions& options);

// LoadPayPeriod of CurYear/CurMonth put into the shared model: fills
// PeriodData, PeriodIds, PeriodRowCount, PeriodDayKind and
// OffPeriodDayKind (and the holders the options name) from the current
// department's month files. CurYear and CurMonth are unchanged on return;
// MonthData, RosterIds and RosterCount hold the closing month's roster
// completed with the active employees, MonthDayFlags its day flags.
PeriodResult BuildPayPeriod(core::DataModel& m, const PeriodOptions& options);

// Writes the period of the last BuildPayPeriod back into its month files and
// day-flag files. Refused when a file of the period was damaged at the load
// or is damaged now; a file that cannot be written ends the save. The result
// names the file (SaveProblemText); on failure UnsavedChanges stays 1.
PeriodResult SavePayPeriod(core::DataModel& m, const std::vector<core::RosterRecord>* offPeriod,
                           ProgressSink* progress = nullptr);

}  // namespace period
