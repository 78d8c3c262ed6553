#pragma once
// The month being worked on, the month file and day-flag file last read, and
// the pay period on screen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/RosterRecord.h"

namespace core {

// How the pay period in PeriodData was loaded, so that saving writes it back
// to exactly the files and days it came from.
struct PeriodSource {
  bool Loaded = false;  // a pay period (not one calendar month) is in PeriodData
  int32_t Year = 0;     // the closing month
  int32_t Month = 0;
  int16_t ClosingDay = 0;
  bool HandFlags = false;   // the hand-edit flags travelled with the day items
  bool ClockSlots = false;  // the clock-state slots were copied
  bool OffPeriod = false;   // an out-of-period holder was filled
  // Index 0 the closing month, 1 the month before. The name a month file was
  // read from (empty: it existed under neither name), whether a file exists
  // but could not be read, and the day flags as read (their days beyond the
  // month's end go back into the file unchanged).
  std::array<std::string, 2> MonthFileRead;
  std::array<bool, 2> Damaged{};
  std::array<std::string, 2> DamagedFile;
  std::array<std::array<int16_t, 32>, 2> FlagsRead{};
  // The month before of a two-month period: the rows its file holds, and
  // the people who have one of them (sorted), as loaded and then as each
  // save wrote it. A person without one gets a row there only while the
  // file has room for it: RoomClaims are the period rows that hold or are
  // entering a day of that month without their row, in the order the first
  // day of each was entered, which is the order the save gives the free rows.
  int32_t RowsBefore = 0;
  std::vector<int32_t> IdsBefore;
  std::vector<int32_t> RoomClaims;
  bool operator==(const PeriodSource&) const = default;
};

struct MonthState {
  // The month being worked on; for a pay period the month in which it ends.
  int32_t CurYear = 0;
  int32_t CurMonth = 0;
  int16_t MonthDays = 0;  // days of CurMonth

  // One month file (vem): row r belongs to the employee RosterIds[r].
  // RosterIds and MonthData hold RosterCount entries (AppendRosterRow keeps
  // them so, also after a caller has set RosterCount to 0 alone).
  int32_t RosterCount = 0;
  std::vector<int32_t> RosterIds;
  std::vector<RosterRecord> MonthData;

  // One day-flag file (mt): day kinds of days 1..31 (0 weekday, 1 holiday,
  // 2 Saturday; a Saturday may be stored as 0) and the roster's
  // plan-to-timecard switch.
  std::array<int16_t, 32> MonthDayFlags{};
  int16_t PlanToTimecardSaved = 0;
  int16_t PlanToTimecard = 0;
  // Year and month of the day-flag file just read.
  int16_t FileYear = 0;
  int16_t FileMonth = 0;

  // The pay period on screen: row r of PeriodData belongs to PeriodIds[r];
  // a day member's index is the period column 1..PeriodDays.
  std::vector<RosterRecord> PeriodData;
  std::vector<int32_t> PeriodIds;
  int32_t PeriodRowCount = 0;
  // The columns: their number, and the year, month and day of each (1..PeriodDays).
  int32_t PeriodDays = 0;
  std::array<int16_t, 41> PeriodDayYear{};
  std::array<int16_t, 41> PeriodDayMonth{};
  std::array<int16_t, 41> PeriodDayNum{};
  // Day kind of each period column, and by day of month of the days of the
  // period's month files that lie outside it.
  std::array<int16_t, 32> PeriodDayKind{};
  std::array<int16_t, 32> OffPeriodDayKind{};
  PeriodSource LoadedPeriod;

  // 1 while roster or timecard edits are not saved.
  int16_t UnsavedChanges = 0;

  bool operator==(const MonthState&) const = default;
};

}  // namespace core
