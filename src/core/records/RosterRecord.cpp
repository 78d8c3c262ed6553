/*
 * Gives access to the blocks and clock slots of a roster row by storage number, and copies, tests
 * and compares single days of a row. Numbered access, planned and card times included, ends in the
 * switch of BlockOf. The day functions walk kDayItems instead, and those for stored days go
 * through EachStoredDayValue, so copying, testing and comparing agree on what a day consists of.
 * Day numbers index the arrays directly and must be within 0..31.
 */
#include "core/records/RosterRecord.h"

#include <cassert>
#include <cstddef>

namespace core {
namespace {

// Integer blocks by storage number; the spare blocks 14..21 are looked up apart.
template <typename R>
auto& BlockOf(R& r, int n) {
  // The return type is deduced, so a const row yields const blocks, and each branch has to return
  // the same array type.
  switch (n) {
    case 6:
      return r.PlanInHour;
    case 7:
      return r.PlanOutHour;
    case 8:
      return r.PlanInMinute;
    case 9:
      return r.PlanOutMinute;
    case 10:
      return r.PlanBackHour;
    case 11:
      return r.PlanLeaveHour;
    case 12:
      return r.PlanBackMinute;
    case 13:
      return r.PlanLeaveMinute;
    case 22:
      return r.CardInHour;
    case 23:
      return r.CardInMinute;
    case 24:
      return r.CardOutHour;
    case 25:
      return r.CardOutMinute;
    case 26:
      return r.CardBackHour;
    case 27:
      return r.CardBackMinute;
    case 28:
      return r.CardLeaveHour;
    case 29:
      return r.CardLeaveMinute;
    default:
      // Block 14 is element 0 and block 21 element 7. The assertion vanishes under NDEBUG, so
      // callers must keep n within 6..29.
      assert(n >= 14 && n <= 21);
      return r.RosterSpareBlocks[static_cast<std::size_t>(n - 14)];
  }
}

// A shift kind's standard times in their order, as storage block numbers.
constexpr int kPlanTimeBlocks[8] = {6, 8, 7, 9, 10, 12, 11, 13};

}  // namespace

DayInts& RosterRecord::IntBlock(int n) {
  return BlockOf(*this, n);
}
const DayInts& RosterRecord::IntBlock(int n) const {
  return BlockOf(*this, n);
}
DayInts& RosterRecord::PlanTime(int t) {
  // The planned blocks do not alternate hour and minute, so the table reorders them: t = 3, the
  // go-out minute, gives block 9.
  return IntBlock(kPlanTimeBlocks[t]);
}
const DayInts& RosterRecord::PlanTime(int t) const {
  return IntBlock(kPlanTimeBlocks[t]);
}

int16_t& RosterRecord::Slot(int n) {
  switch (n) {
    case 960:
      return ClockInHour;
    case 961:
      return ClockInMinute;
    case 962:
      return ClockStateValue;
    default:
      assert(n >= 963 && n <= 968);
      return ClockStateCopies[static_cast<std::size_t>(n - 963)];
  }
}
int16_t RosterRecord::Slot(int n) const {
  // The cast is sound because the other overload merely picks a member, and its value is copied
  // out here.
  return const_cast<RosterRecord&>(*this).Slot(n);
}

namespace {

// Blocks 6-13 and 22-29 by member, not looked up by number: a period load
// copies every day of every row.
constexpr DayInts RosterRecord::*kDayItems[] = {
    &RosterRecord::PlanInHour,    &RosterRecord::PlanOutHour,     &RosterRecord::PlanInMinute,
    &RosterRecord::PlanOutMinute, &RosterRecord::PlanBackHour,    &RosterRecord::PlanLeaveHour,
    &RosterRecord::PlanBackMinute, &RosterRecord::PlanLeaveMinute, &RosterRecord::CardInHour,
    &RosterRecord::CardInMinute,  &RosterRecord::CardOutHour,     &RosterRecord::CardOutMinute,
    &RosterRecord::CardBackHour,  &RosterRecord::CardBackMinute,  &RosterRecord::CardLeaveHour,
    &RosterRecord::CardLeaveMinute};

}  // namespace

void CopyDayItems(const RosterRecord& from, int fromDay, RosterRecord& to, int toDay,
                  bool handFlags) {
  const auto f = static_cast<std::size_t>(fromDay);
  const auto t = static_cast<std::size_t>(toDay);
  to.DayKind[t] = from.DayKind[f];
  for (const auto block : kDayItems) (to.*block)[t] = (from.*block)[f];
  // Without handFlags the target day keeps the flags it had.
  if (handFlags) to.HandEdited[t] = from.HandEdited[f];
}

bool DayHoldsItems(const RosterRecord& row, int day, bool handFlags) {
  const auto d = static_cast<std::size_t>(day);
  // Zero means nothing entered, so a day whose only entry is a time of 0:00 does not count as
  // holding items.
  if (row.DayKind[d] != 0) return true;
  for (const auto block : kDayItems)
    if ((row.*block)[d] != 0) return true;
  if (handFlags)
    for (const bool flag : row.HandEdited[d])
      if (flag) return true;
  return false;
}

namespace {

// Everything a month file stores for one day: the day items and the spare
// blocks and Longs that are only stored.
// `f` gets each value of day `day` of `a` beside the same value of `b`.
template <typename A, typename B, typename F>
void EachStoredDayValue(A& a, B& b, int day, F&& f) {
  // The clock slots are left out because they belong to the row, not to a day. The visitor must
  // accept int32_t, int16_t and bool values.
  const auto d = static_cast<std::size_t>(day);
  f(a.DayKind[d], b.DayKind[d]);
  f(a.RosterSpareLong1[d], b.RosterSpareLong1[d]);
  f(a.RosterSpareLong2[d], b.RosterSpareLong2[d]);
  for (const auto block : kDayItems) f((a.*block)[d], (b.*block)[d]);
  for (std::size_t k = 0; k < a.RosterSpareBlocks.size(); ++k)
    f(a.RosterSpareBlocks[k][d], b.RosterSpareBlocks[k][d]);
  for (std::size_t c = 0; c < a.HandEdited[d].size(); ++c)
    f(a.HandEdited[d][c], b.HandEdited[d][c]);
}

}  // namespace

bool DayHoldsStored(const RosterRecord& row, int day) {
  bool held = false;
  // The row is paired with itself and the second value ignored. The walk has no early exit, so
  // `held` must stay true once set.
  EachStoredDayValue(row, row, day, [&](const auto& v, const auto&) { held = held || v != 0; });
  return held;
}

bool SameStoredDay(const RosterRecord& a, const RosterRecord& b, int day) {
  bool same = true;
  EachStoredDayValue(a, b, day, [&](const auto& x, const auto& y) { same = same && x == y; });
  return same;
}

void CopyStoredDay(const RosterRecord& from, RosterRecord& to, int day) {
  // The target goes first, since the visitor assigns to its first argument.
  EachStoredDayValue(to, from, day, [](auto& x, const auto& y) { x = y; });
}

}  // namespace core
