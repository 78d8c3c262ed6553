#pragma once
// Room in the month files of a pay period. A month file holds at most
// core::kRosterCapacity rows, so a person without a row in a full month has
// nowhere to keep a day of it. Every screen that puts days of a period into
// its rows asks here at that moment; the room goes to whoever entered a day
// first, the save gives the free rows in that order and names what found none.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "period/PayPeriod.h"

namespace period {

// The days of one month file of `pp` (the month before with `monthBefore`,
// else the closing month), as days of that month, on which a period row
// holds something the file stores: its day items in its period columns, or
// in `offPeriod` its days outside the period. A hand-edit mark over nothing
// is no day held: alone it is worth no row.
std::vector<int> DaysHeld(const PayPeriod& pp, bool monthBefore, const core::RosterRecord& row,
                          const core::RosterRecord* offPeriod);

struct DayRoom {
  bool Ok = true;
  std::string Text;   // whom, which month and why; empty when Ok
  std::string Name;   // whom, when refused
  std::string Month;  // which month ("2026年2月"), when refused
};

// Whether period row `row` of the loaded period may hold something on period
// column `column`: its person has a row in that column's month file, or the
// file has room for one beside those the rows that entered a day of it
// earlier take (a person on two period rows takes one, at his first). A row
// given room keeps it, ahead of anyone asking later, until it holds nothing
// there any more. A refused edit is not made; the screen tells Text.
DayRoom RoomForDay(core::DataModel& m, int32_t row, int column);

// After an edit that changed period rows `rows` at once (a row rebuilt from
// the weekly pattern, an undo; before[i] is rows[i] as it was): each of them
// holding a day of the month before asks for room, and one refused gets its
// days of that month back as they were. What to tell of those refused; empty
// when each found room.
std::string PutBackDaysWithoutRoom(core::DataModel& m, const std::vector<int32_t>& rows,
                                   const std::vector<core::RosterRecord>& before);

// The period rows without their row in the month before that hold a day of
// it (with `offPeriod`, the screen's days outside the period, too), in the
// order the save gives them its free rows: the first to enter such a day first.
std::vector<int32_t> RoomOrder(core::DataModel& m,
                               const std::vector<core::RosterRecord>* offPeriod);

// "2026年11月" (year and month in plain decimal).
std::string MonthText(int32_t year, int32_t month);
// The name of the first employee with person ID `id`; "名簿削除" when none has it.
std::string PersonName(const core::DataModel& m, int32_t id);

// What a month roster at its capacity could not take: `month` names the
// month ("この月" where it is the month on screen), `names` the people,
// with whatever each line adds; the first ten and how many more.
std::string RosterFullText(const std::string& month, const std::vector<std::string>& names);
// What refuses the days of `month` entered for `names`, whom it has no row for.
std::string NoRoomText(const std::string& month, const std::vector<std::string>& names);
// The people refused room by one edit of several rows, each named once
// (a person on two rows is one person), told in one NoRoomText.
class RoomRefusals {
 public:
  void Add(const DayRoom& refused);
  // Empty when no one was refused.
  std::string Text() const;

 private:
  std::vector<std::string> names_;
  std::string month_;
};
// What a save tells of the days it could not store, by month and person.
std::string UnstoredText(const std::vector<UnstoredDays>& unstored);

}  // namespace period
