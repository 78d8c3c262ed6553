#pragma once
// The punch history of one person: the raw stamps of the clock logs of the
// month before, the month and the month after, listed as stamped and booked
// to the day they belong to (a go-out, come-back or clock-out after midnight
// belongs to the day of the clock-in before it).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/ClockLog.h"
#include "pay/PayRules.h"

namespace timecard {

// One month's log as read.
struct MonthLog {
  int32_t Year = 0;
  int32_t Month = 0;
  std::vector<core::ClockLogEntry> Entries;  // empty when missing or unreadable
};

// A row of the history list: a separator row of a month (Action -1), or a stamp.
struct HistoryRow {
  int16_t Action = -1;  // 0 出勤, 1 外出, 2 再入, 3 退出; -1 a month's separator
  int32_t Year = 0;     // separator rows
  int32_t Month = 0;
  int16_t Day = 0;  // stamp rows: the stamp's own day and time
  int16_t Hour = 0;
  int16_t Minute = 0;
};

struct PunchHistory {
  std::vector<HistoryRow> Rows;
  // Booked clock values by month number (1..12) and day of month (1..31).
  std::array<std::array<pay::Punches, 32>, 13> Booked{};
};

// The action names of the list.
const char* ActionName(int16_t action);

// TRHyouji: the stamps of `staffId` in the three logs (in their order).
PunchHistory BuildPunchHistory(const std::vector<MonthLog>& logs, int32_t staffId);

}  // namespace timecard
