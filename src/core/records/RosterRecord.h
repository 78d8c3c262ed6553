#pragma once
// One roster row: the planning and timecard data of one employee for the
// days 1..31 of a month (in PeriodData: for the columns 1..31 of a pay
// period). Element 0 of every per-day array is never used or stored.
#include <array>
#include <cstdint>

namespace core {

inline constexpr int kRosterDays = 31;
// The roster screens refuse more rows than this; the files themselves hold any number.
inline constexpr int kRosterCapacity = 1001;
// DayKind of planned times that match no shift kind (the roster shows "Help").
inline constexpr int32_t kHelpShiftId = 9999;

using DayLongs = std::array<int32_t, kRosterDays + 1>;
using DayInts = std::array<int16_t, kRosterDays + 1>;

struct RosterRecord {
  // Long blocks 0, 2 and 4 of the storage numbering.
  DayLongs DayKind{};  // planned shift kind: a shift-kind ID, kHelpShiftId, 0 = nothing planned
  DayLongs RosterSpareLong1{};
  DayLongs RosterSpareLong2{};
  // Integer blocks 6 to 13: the planned times.
  DayInts PlanInHour{};       // 6  出勤
  DayInts PlanOutHour{};      // 7  外出
  DayInts PlanInMinute{};     // 8
  DayInts PlanOutMinute{};    // 9
  DayInts PlanBackHour{};     // 10 再入
  DayInts PlanLeaveHour{};    // 11 退出
  DayInts PlanBackMinute{};   // 12
  DayInts PlanLeaveMinute{};  // 13
  // Integer blocks 14 to 21: stored only.
  std::array<DayInts, 8> RosterSpareBlocks{};
  // Integer blocks 22 to 29: the timecard (clock) times.
  DayInts CardInHour{};       // 22
  DayInts CardInMinute{};     // 23
  DayInts CardOutHour{};      // 24
  DayInts CardOutMinute{};    // 25
  DayInts CardBackHour{};     // 26
  DayInts CardBackMinute{};   // 27
  DayInts CardLeaveHour{};    // 28
  DayInts CardLeaveMinute{};  // 29
  // Slots 960-962: the time clock's open clock-in and the row's ClockState
  // (0 off, 1 clocked in, 2 gone out, 3 come back).
  int16_t ClockInHour = 0;
  int16_t ClockInMinute = 0;
  int16_t ClockStateValue = 0;
  // Slots 963-968, memory only: a two-month pay period keeps the previous
  // month's triple in 963-965 and the closing month's in 966-968.
  std::array<int16_t, 6> ClockStateCopies{};
  // HandEdited[day][c]: card value c of the day was typed by hand; c in the
  // order CardInHour, CardInMinute, CardOutHour, CardOutMinute, CardBackHour,
  // CardBackMinute, CardLeaveHour, CardLeaveMinute.
  std::array<std::array<bool, 8>, kRosterDays + 1> HandEdited{};

  // Integer block n (6..29) by its storage number.
  DayInts& IntBlock(int n);
  const DayInts& IntBlock(int n) const;
  // Planned time t in the order of a shift kind's standard times (t = 0..7:
  // in hour, in minute, out hour, out minute, back hour, back minute, leave
  // hour, leave minute).
  DayInts& PlanTime(int t);
  const DayInts& PlanTime(int t) const;
  // Card value c (0..7) in the order of HandEdited: block 22 + c.
  DayInts& CardTime(int c) { return IntBlock(22 + c); }
  const DayInts& CardTime(int c) const { return IntBlock(22 + c); }
  // Clock-state slot n (960..968).
  int16_t& Slot(int n);
  int16_t Slot(int n) const;

  bool operator==(const RosterRecord&) const = default;
};

// Copies the day items of day `fromDay` of `from` into day `toDay` of `to`:
// the shift kind, the eight planned times and the eight card times, and with
// `handFlags` the eight hand-edit flags. Nothing else of `to` changes.
void CopyDayItems(const RosterRecord& from, int fromDay, RosterRecord& to, int toDay,
                  bool handFlags);
// Whether day `day` holds any of those items (with `handFlags`, any flag).
bool DayHoldsItems(const RosterRecord& row, int day, bool handFlags);
// What a month file stores of one day: the day items, the hand-edit flags
// and the stored-only spare values. Whether any of it is set, whether two
// rows store the same day, and the day copied whole.
bool DayHoldsStored(const RosterRecord& row, int day);
bool SameStoredDay(const RosterRecord& a, const RosterRecord& b, int day);
void CopyStoredDay(const RosterRecord& from, RosterRecord& to, int day);

}  // namespace core
