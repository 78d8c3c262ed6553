#pragma once
// The timecard windows' work on the shared data: the department load, the
// person's period row, storing the day grid into the pay period, and the
// colours of a day by its stamps.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "pay/PayRules.h"
#include "period/PayPeriod.h"
#include "timecard/ConfirmPay.h"
#include "timecard/PunchHistory.h"

namespace timecard {

struct DeptLoad {
  period::PeriodResult Period;
  ConfirmedFile Confirmed;
  // The department's name gives no usable folder: nothing was read, and
  // nothing of it may be written.
  bool UnusableFolder = false;
  // Files that exist but could not be read (bare names), for one message.
  std::vector<std::string> Damaged;
  // meibo.dat could not be read whole: what was read is shown, nothing stored.
  bool StaffDamaged = false;
  // Staff index to period row, -1 for a person without a row.
  std::vector<int32_t> PeriodToRow;
};

struct DeptLoadOptions {
  bool ChooseMonth = false;  // the first load picks the month holding today
  int TodayDay = 1;
  // The timecard screen keeps the out-of-period days and the clock states;
  // the viewer reads the hand-edit flags only.
  std::vector<core::RosterRecord>* OffPeriod = nullptr;
  // A screen's own period options (the roster-row viewer's), used as given.
  const period::PeriodOptions* Period = nullptr;
  period::ProgressSink* Progress = nullptr;
};

// The department load of both timecard windows: closing day, time bands,
// shift kinds, employment types, employees, the pay period of CurYear and
// CurMonth, the confirmed pay of the month.
DeptLoad LoadTimecardDept(core::DataModel& m, int32_t dept, const DeptLoadOptions& options);

// The clock logs of the month before CurMonth, CurMonth and the month after
// (a missing one is empty), read once per department or month load.
std::vector<MonthLog> LoadThreeLogs(const core::DataModel& m);

// Staff index to period row (-1: none).
std::vector<int32_t> MapPeriodRows(const core::DataModel& m);

// Roster row to the Staff index of its person: the first employee with the
// row's person ID, -1 when no employee has it ("削除者").
std::vector<int32_t> RosterRowPersons(const core::DataModel& m);
// The first roster row whose person's employee number is `number` (an exact
// comparison of both narrowed, staff::IsEmployeeNumber); -1 when none.
int32_t FindRowByEmployeeNumber(const core::DataModel& m, const std::vector<int32_t>& rowPersons,
                                const std::string& number);

// Stores the day grid of the person shown into the person's period row
// (hozontc). `gridDays` holds one entry per period column as typed, or is
// empty when the grid shows no clock values that belong to the row (a
// confirmed record, no day rows). Nothing is done for a person without a
// row. With `writeStaffFile` the employee file is written first (the
// timecard screen; never over a file found damaged at the load); its result
// is returned.
core::FileResult StoreTimecardGrid(core::DataModel& m, int32_t periodRow,
                                   const std::vector<pay::Punches>& gridDays,
                                   bool writeStaffFile = true);

// The clock state the time clock continues with after the stored days.
void SetClockStates(core::RosterRecord& row, const std::vector<pay::Punches>& days);

// Filled clock pairs of a day (hour + minute not 0): 0 white, 1 or 3 light
// red, 2 or 4 light green.
int StampCount(const pay::Punches& day);

// The pay period of the month shown as headings name it (period::PeriodText:
// " 2007 年  6 月", " 2007 年  5 月～ 6 月"). Sets PrevMonthYear (0 unless
// the period starts in the year before) and PrevMonthNum (unchanged for a
// calendar month), as the screens keep them.
std::string ShownPeriod(int16_t closingDay, int32_t viewYear, int32_t viewMonth,
                        int32_t& prevMonthYear, int32_t& prevMonthNum);

// The window caption of a person's timecard; sets PrevMonthYear and
// PrevMonthNum as ShownPeriod does.
std::string TimecardCaption(const std::string& name, int16_t closingDay, int32_t viewYear,
                            int32_t viewMonth, int32_t& prevMonthYear, int32_t& prevMonthNum);

// The clock values of a period row, one entry per period column.
std::vector<pay::Punches> RowDays(const core::DataModel& m, int32_t periodRow);

// The period's days with their dates and kinds and the clock values of the
// grid as it stands (index 0 is period column 1; missing entries are empty).
std::vector<pay::PayDay> GridPayDays(const core::DataModel& m,
                                     const std::vector<pay::Punches>& gridDays);

}  // namespace timecard
