/*
 * Moves timecards between the shared data model and the day grid of the timecard windows.
 * LoadTimecardDept fills the model for a department and month and maps employees to period rows;
 * RowDays copies such a row into a grid, GridPayDays joins a grid with the dates for the pay
 * calculation, and StoreTimecardGrid writes it back. Period columns count from 1 in the model and
 * from 0 in the grid, and -1 stands for a missing row or person.
 */
#include "timecard/TimecardData.h"

#include <unordered_map>

#include "core/DepartmentData.h"
#include "core/Helpers.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/ClockLogFiles.h"
#include "core/files/ConfirmedPayFile.h"
#include "period/PayPeriod.h"
#include "period/PeriodTitle.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/StaffFile.h"
#include "core/files/TimeBandFile.h"
#include "pay/PayInputs.h"
#include "staff/StaffProcs.h"

namespace timecard {

std::vector<int32_t> MapPeriodRows(const core::DataModel& m) {
  // A person's card is his period row: a load gives him one.
  const std::unordered_map<int32_t, int32_t> rowOf =
      period::PersonRows(m.PeriodIds, static_cast<size_t>(std::max(m.PeriodRowCount, 0)));
  // The result is indexed like m.Staff, so it holds only until the employees or the period rows
  // change; LoadTimecardDept makes it after both are loaded.
  std::vector<int32_t> rows(m.Staff.size(), -1);
  for (size_t s = 0; s < m.Staff.size(); ++s) {
    auto it = rowOf.find(m.Staff[s].StaffId);
    if (it != rowOf.end()) rows[s] = it->second;
  }
  return rows;
}

std::vector<int32_t> RosterRowPersons(const core::DataModel& m) {
  std::unordered_map<int32_t, int32_t> indexOf;
  // Walking backwards lets the first employee win a shared ID: with the ID at indexes 2 and 5, 5
  // is entered first and 2 then replaces it.
  for (size_t s = m.Staff.size(); s-- > 0;) indexOf[m.Staff[s].StaffId] = static_cast<int32_t>(s);
  // RosterCount is held between 0 and the length of RosterIds, so the loop below cannot read past
  // the IDs.
  const auto rows = std::min<size_t>(static_cast<size_t>(std::max(m.RosterCount, 0)),
                                     m.RosterIds.size());
  std::vector<int32_t> persons(rows, -1);
  for (size_t r = 0; r < rows; ++r) {
    auto it = indexOf.find(m.RosterIds[r]);
    if (it != indexOf.end()) persons[r] = it->second;
  }
  return persons;
}

int32_t FindRowByEmployeeNumber(const core::DataModel& m, const std::vector<int32_t>& rowPersons,
                                const std::string& number) {
  for (size_t r = 0; r < rowPersons.size(); ++r) {
    const int32_t s = rowPersons[r];
    // The test for -1 has to come first, because a row without a person has no entry in m.Staff to
    // compare.
    if (s >= 0 && staff::IsEmployeeNumber(m.Staff[static_cast<size_t>(s)], number))
      return static_cast<int32_t>(r);
  }
  return -1;
}

// The order matters: the department load supplies the closing day, which decides the month, which
// decides the period and the name of the confirmed pay file. A damaged file does not stop the
// load; its name is collected and the later steps still run.
DeptLoad LoadTimecardDept(core::DataModel& m, int32_t dept, const DeptLoadOptions& options) {
  DeptLoad out;
  const std::string name = m.DeptNames[static_cast<size_t>(dept)];
  const core::DepartmentLoad deptLoad = core::LoadDepartmentData(m, dept);
  out.UnusableFolder = deptLoad.UnusableFolder;
  out.Damaged = deptLoad.Damaged;
  out.StaffDamaged = core::IsDamaged(deptLoad.StaffFile);
  // Without ChooseMonth, CurYear and CurMonth stay as the caller set them.
  if (options.ChooseMonth) {
    period::PeriodMonthOf(m.TodayYear, m.TodayMonth, options.TodayDay, m.ClosingDay, m.CurYear,
                          m.CurMonth);
  }
  m.MonthDays = static_cast<int16_t>(core::DaysInMonth(m.CurYear, m.CurMonth));
  period::PeriodOptions po;
  // Period wins over OffPeriod when both are given; with neither, only the hand-edit flags are
  // asked for.
  if (options.Period != nullptr) {
    po = *options.Period;
  } else if (options.OffPeriod != nullptr) {
    po = period::TimecardOptions(*options.OffPeriod);
  } else {
    po.HandFlags = true;
  }
  // Set after the choice above, so it replaces the sink in a screen's own options too, even with
  // null.
  po.Progress = options.Progress;
  out.Period = period::BuildPayPeriod(m, po);
  if (core::IsDamaged(out.Period.Status)) out.Damaged.push_back(out.Period.File);
  out.PeriodToRow = MapPeriodRows(m);
  out.Confirmed.Path = core::DeptFile(m, name, core::ConfirmedPayFile(m.CurYear, m.CurMonth));
  const core::FileResult kkd = core::LoadConfirmedPay(out.Confirmed.Path, m.ConfirmedPay);
  if (core::IsDamaged(kkd)) {
    out.Confirmed.Damaged = true;
    out.Damaged.push_back(out.Confirmed.Path.filename().string());
  }
  return out;
}

std::vector<MonthLog> LoadThreeLogs(const core::DataModel& m) {
  std::vector<MonthLog> logs;
  const std::string& name = m.DeptNames[static_cast<size_t>(m.CurDept)];
  // Steps from the month before to the month after, so January 2007 reads December 2006, January
  // 2007 and February 2007, in that order.
  for (int delta = -1; delta <= 1; ++delta) {
    MonthLog log;
    log.Year = m.CurYear;
    log.Month = m.CurMonth;
    period::StepMonth(log.Year, log.Month, delta);
    core::LoadClockLog(core::DeptFile(m, name, core::ClockLogFile(log.Year, log.Month)),
                       log.Entries);
    logs.push_back(std::move(log));
  }
  return logs;
}

// The hour and minute of a pair are added, so 0:00 counts as not stamped. A day of 9:00 in the
// first pair, 18:00 in the last and zeros between gives 2.
int StampCount(const pay::Punches& d) {
  int n = 0;
  for (int p = 0; p < 4; ++p)
    if (d[2 * p] + d[2 * p + 1] != 0) ++n;
  return n;
}

// Later days overwrite earlier ones, so the last day with a stamp decides the state. Within a day
// the last filled pair decides: leaving gives 0, return 3, going out 2, arrival 1.
void SetClockStates(core::RosterRecord& row, const std::vector<pay::Punches>& days) {
  for (const pay::Punches& d : days) {
    auto stamped = [&](int pair) { return d[2 * pair] > 0 || d[2 * pair + 1] > 0; };
    int16_t state = -1;
    if (stamped(3)) {
      state = 0;
    } else if (stamped(2)) {
      state = 3;
    } else if (stamped(1)) {
      state = 2;
    } else if (stamped(0)) {
      state = 1;
    }
    // A day without stamps keeps what an earlier day has set.
    if (state < 0) continue;
    // The same state goes into three groups of three slots from 960 on: hour, minute, state. The
    // arrival time is written only for state 1, so a day stamped 9:05 and out at 12:00 sets state
    // 2 and leaves the hour and minute slots alone.
    for (int t = 0; t < 3; ++t) {
      row.Slot(960 + 3 * t + 2) = state;
      if (state == 1) {
        row.Slot(960 + 3 * t) = d[0];
        row.Slot(960 + 3 * t + 1) = d[1];
      }
    }
  }
}

// The grid is put into the row in memory whatever the result of writing the employee file, so a
// caller must look at the result to learn of a failed write. The period row itself is not written
// to a file here.
core::FileResult StoreTimecardGrid(core::DataModel& m, int32_t periodRow,
                                   const std::vector<pay::Punches>& gridDays,
                                   bool writeStaffFile) {
  if (periodRow < 0 || periodRow >= static_cast<int32_t>(m.PeriodData.size()))
    return core::FileResult::Ok;
  const core::FileResult saved =
      !writeStaffFile
          ? core::FileResult::Ok
          : core::SaveStaff(
                core::DeptFile(m, m.DeptNames[static_cast<size_t>(m.CurDept)], "meibo.dat"),
                m.Staff);
  if (gridDays.empty()) return saved;
  core::RosterRecord& row = m.PeriodData[static_cast<size_t>(periodRow)];
  // The shortest of the three lengths limits the copy; row columns beyond it keep their values.
  const int days = std::min<int>({m.PeriodDays, core::kRosterDays,
                                  static_cast<int>(gridDays.size())});
  for (int d = 1; d <= days; ++d)
    for (int c = 0; c < 8; ++c) row.CardTime(c)[d] = gridDays[static_cast<size_t>(d - 1)][c];
  SetClockStates(row, gridDays);
  return saved;
}

std::string ShownPeriod(int16_t closingDay, int32_t viewYear, int32_t viewMonth,
                        int32_t& prevMonthYear, int32_t& prevMonthNum) {
  const bool twoMonths = period::SpansTwoMonths(closingDay);
  // Cleared first because only a January period sets it. For a period over two months, January
  // 2007 gives 2006 and 12, June 2007 gives 0 and 5.
  prevMonthYear = 0;
  if (twoMonths) {
    prevMonthNum = viewMonth == 1 ? 12 : viewMonth - 1;
    if (viewMonth == 1) prevMonthYear = viewYear - 1;
  }
  return period::PeriodText(viewYear, viewMonth, twoMonths);
}

std::string TimecardCaption(const std::string& name, int16_t closingDay, int32_t viewYear,
                            int32_t viewMonth, int32_t& prevMonthYear, int32_t& prevMonthNum) {
  return name + " さんのタイムカード： " +
         ShownPeriod(closingDay, viewYear, viewMonth, prevMonthYear, prevMonthNum) +
         "のタイムカード";
}

std::vector<pay::Punches> RowDays(const core::DataModel& m, int32_t periodRow) {
  // The grid has PeriodDays entries even for a person without a row, and columns beyond
  // kRosterDays stay empty.
  std::vector<pay::Punches> days(static_cast<size_t>(std::max(0, m.PeriodDays)));
  if (periodRow < 0 || periodRow >= static_cast<int32_t>(m.PeriodData.size())) return days;
  for (int d = 1; d <= m.PeriodDays && d <= core::kRosterDays; ++d)
    days[static_cast<size_t>(d - 1)] = pay::CardPunches(m.PeriodData[static_cast<size_t>(periodRow)], d);
  return days;
}

}  // namespace timecard

namespace timecard {

std::vector<pay::PayDay> GridPayDays(const core::DataModel& m,
                                     const std::vector<pay::Punches>& gridDays) {
  std::vector<pay::PayDay> days;
  // Unlike RowDays, the list ends at kRosterDays, so it can be shorter than the period.
  for (int d = 1; d <= m.PeriodDays && d <= core::kRosterDays; ++d) {
    pay::PayDay day;
    day.Year = m.PeriodDayYear[d];
    day.Month = m.PeriodDayMonth[d];
    day.Day = m.PeriodDayNum[d];
    day.Kind = m.PeriodDayKind[d];
    if (static_cast<size_t>(d) <= gridDays.size()) day.Times = gridDays[static_cast<size_t>(d - 1)];
    days.push_back(day);
  }
  return days;
}

}  // namespace timecard
