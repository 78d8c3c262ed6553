#pragma once
// Room in the month files of a pay period. A month file holds at most
// core::kRosterCapacity rows, so a person without a row in a full month has
// nowhere to keep a day of it. Every screen that edits the days of a period
// asks here before an edit, and the save names what found no room.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "period/PayPeriod.h"

namespace period {

// The days of one month file of `pp` (the month before with `monthBefore`,
// else the closing month), as days of that month, on which a period row
// holds something: its day items (with `handFlags` also a hand-edit flag) in
// its period columns, or in `offPeriod` its days outside the period.
std::vector<int> DaysHeld(const PayPeriod& pp, bool monthBefore, const core::RosterRecord& row,
                          const core::RosterRecord* offPeriod, bool handFlags);

struct DayRoom {
  bool Ok = true;
  std::string Text;  // whom, which month and why; empty when Ok
};

// Whether period row `row` of the loaded period may hold something on period
// column `column`: its person has a row in that column's month file, or the
// file has room for one beside those the other period rows already need
// there. A refused edit is not made; the screen tells Text.
DayRoom RoomForDay(const core::DataModel& m, int32_t row, int column);

// "2026年11月" (year and month in plain decimal).
std::string MonthText(int32_t year, int32_t month);
// The name of the first employee with person ID `id`; "名簿削除" when none has it.
std::string PersonName(const core::DataModel& m, int32_t id);

// What a month roster at its capacity could not take: `month` names the
// month ("この月" where it is the month on screen), `names` the people,
// with whatever each line adds; the first ten and how many more.
std::string RosterFullText(const std::string& month, const std::vector<std::string>& names);
// What a save tells of the days it could not store, by month and person.
std::string UnstoredText(const std::vector<UnstoredDays>& unstored);

}  // namespace period
