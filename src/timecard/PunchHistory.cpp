/*
 * Lists one person's stamps from the month logs in the order read and, in the same pass, books
 * their times by month and day, moving a stamp earlier than the one before it back a day.
 */
#include "timecard/PunchHistory.h"

#include "core/Helpers.h"

namespace timecard {

const char* ActionName(int16_t action) {
  switch (action) {
    case 0:
      return "出勤";
    case 1:
      return "外出";
    case 2:
      return "再入";
    case 3:
      return "退出";
    default:
      return "";
  }
}

PunchHistory BuildPunchHistory(const std::vector<MonthLog>& logs, int32_t staffId) {
  PunchHistory h;
  // Kept across the logs, so a shift over a month's end still carries over.
  int last = 0;  // minutes of the day of the person's last stamp; 0 after a clock-out
  for (const MonthLog& log : logs) {
    HistoryRow sep;
    sep.Year = log.Year;
    sep.Month = log.Month;
    h.Rows.push_back(sep);
    for (const core::ClockLogEntry& e : log.Entries) {
      if (e.ClockLogEmpId != staffId) continue;
      HistoryRow row;
      row.Action = e.ClockLogAction;
      row.Day = e.ClockLogDay;
      row.Hour = e.ClockLogHour;
      row.Minute = e.ClockLogMinute;
      h.Rows.push_back(row);
      const int t = e.ClockLogHour * 60 + e.ClockLogMinute;
      int month = log.Month;
      int day = e.ClockLogDay;
      // After a clock-in at 22:00 (1320), a clock-out at 02:00 on 1 January (120) goes to 31
      // December.
      if (e.ClockLogAction != 0 && last > t) {
        if (day > 1) {
          --day;
        } else {
          int year = log.Year;
          month = month == 1 ? 12 : month - 1;
          if (log.Month == 1) --year;
          day = core::DaysInMonth(year, month);
        }
      }
      // Such a stamp stays listed but is not booked, and `last` keeps its value.
      if (month < 1 || month > 12 || day < 1 || day > 31 || e.ClockLogAction < 0 ||
          e.ClockLogAction > 3)
        continue;
      pay::Punches& p = h.Booked[static_cast<size_t>(month)][static_cast<size_t>(day)];
      // Clock-out fills slots 6 and 7; a repeated action on one day overwrites the earlier time.
      p[2 * e.ClockLogAction] = e.ClockLogHour;
      p[2 * e.ClockLogAction + 1] = e.ClockLogMinute;
      last = e.ClockLogAction == 3 ? 0 : t;
    }
  }
  return h;
}

}  // namespace timecard
