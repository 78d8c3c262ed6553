// The band order and the split of one day over the time bands.
#include <gtest/gtest.h>

#include "pay/DayTimes.h"
#include "pay/PayFixtures.h"

using namespace pay;
using namespace paytest;

namespace {

// Checks how one day's clock times are cut into the five time bands, from the order of the bands
// to the minutes in each slot. The fixtures supply the rules, SortTimeBands turns their start
// hours into a BandOrder, and CalcDayTimes combines that order with the stamps, the day kind and
// the split options to fill a DayTimes. Each split passes an order made from the same start hours
// as the rules beside it. Case tables cover the order, the rounding and the plain split; later
// tests change the rules to cover automatic breaks, overtime and stamp counts.
struct OrderCase {
  const char* name;
  std::array<int16_t, 5> starts;
  // The last position handed in from outside. It comes back unchanged when no band is active, as 2
  // does with all starts at 0:00.
  int16_t previousLast;
  int16_t firstBand;
  // Band numbers by clock position. The active list, last and wrap hold positions in this array,
  // not band numbers: with band 4 starting at 3:00 the order is 4, 0, 1, 2, 3 while the active
  // positions are still 0 to 4.
  std::array<int16_t, 5> order;
  std::vector<int16_t> active;
  int16_t last;
  // The position after the last one, going round from 4 to 0: last 3 gives 4, last 4 gives 0.
  int16_t wrap;
};

class BandOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BandOrderTest, PutsBandsInClockOrder) {
  const OrderCase& c = GetParam();
  const BandOrder o = SortTimeBands(RulesWithStarts(c.starts), c.previousLast);
  EXPECT_EQ(o.FirstBand, c.firstBand);
  for (int p = 0; p < 5; ++p) EXPECT_EQ(o.Order[p], c.order[p]) << "position " << p;
  EXPECT_EQ(o.Order[5], 0);
  // The count must stop the test when it is wrong, because the loop below takes its length from
  // the expected list.
  ASSERT_EQ(o.BandCount, static_cast<int16_t>(c.active.size()));
  for (size_t i = 0; i < c.active.size(); ++i) EXPECT_EQ(o.ActiveBandPositions[i], c.active[i]);
  EXPECT_EQ(o.LastBandPosition, c.last);
  EXPECT_EQ(o.WrapPosition, c.wrap);
}

// A band that starts together with the next one has no length and drops out of the active
// positions: starts 5, 5, 8 leave position 0 out. Band 4 moves to the front only when it starts
// before band 0; at 3:00 beside a band 0 at 3:00, or at 4:00 after it, it keeps position 4.
// Position 3 is then the last, and the wrap falls on 4.
INSTANTIATE_TEST_SUITE_P(
    Settings, BandOrderTest,
    ::testing::Values(
        OrderCase{"Default", {3, 5, 8, 20, 22}, 0, 0, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, 4, 0},
        OrderCase{
            "NightBandEarliest", {6, 9, 18, 22, 3}, 0, 4, {4, 0, 1, 2, 3}, {0, 1, 2, 3, 4}, 4, 0},
        OrderCase{"TwoEqualStarts", {5, 5, 8, 20, 22}, 0, 0, {0, 1, 2, 3, 4}, {1, 2, 3, 4}, 4, 0},
        OrderCase{"AllEqualAfterMidnight", {8, 8, 8, 8, 8}, 0, 0, {0, 1, 2, 3, 4}, {4}, 4, 0},
        OrderCase{"FirstAndLastEqual", {3, 5, 8, 20, 3}, 0, 0, {0, 1, 2, 3, 4}, {0, 1, 2}, 3, 4},
        OrderCase{
            "LastStartsBeforeTheNext", {3, 5, 8, 20, 4}, 0, 0, {0, 1, 2, 3, 4}, {0, 1, 2}, 3, 4},
        OrderCase{
            "AllAtMidnightKeepsEarlierLast", {0, 0, 0, 0, 0}, 2, 0, {0, 1, 2, 3, 4}, {}, 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockRounding, RoundsTheMinuteTowardShorterWork) {
  // Mode 1 works in steps of 15 minutes and mode 2 in steps of 30; 0 and the unknown 7 leave the
  // time alone. Rounding up suits a start and rounding down an end, so 8:46 becomes 9:00 and 17:59
  // becomes 17:45. A time already on a step stays. Results of rounding up from 23:50 or 24:50 are
  // clock times within one day, 0:00 and 1:00, and 75 minutes carry into the hour, so 10:75 is
  // 11:15.
  struct Case {
    int16_t mode;
    int h, m;
    bool up;
    int expected;
  } cases[] = {
      {1, 8, 50, true, H(9)},    {1, 8, 46, true, H(9)},        {1, 8, 45, true, H(8, 45)},
      {1, 9, 1, true, H(9, 15)}, {1, 23, 50, true, H(0)},       {1, 24, 50, true, H(1)},
      {1, 17, 10, false, H(17)}, {1, 17, 59, false, H(17, 45)}, {1, 9, 15, false, H(9, 15)},
      {2, 9, 1, true, H(9, 30)}, {2, 9, 31, true, H(10)},       {2, 17, 59, false, H(17, 30)},
      {0, 9, 7, true, H(9, 7)},  {1, 10, 75, true, H(11, 15)},  {1, 10, 75, false, H(11, 15)},
      {1, 0, 0, true, 0},        {7, 9, 7, true, H(9, 7)},
  };
  for (const Case& c : cases) {
    const int got = c.up ? RoundClockUp(c.mode, c.h, c.m) : RoundClockDown(c.mode, c.h, c.m);
    EXPECT_EQ(got, c.expected) << "mode " << c.mode << " " << c.h << ":" << c.m
                               << (c.up ? " up" : " down");
  }
}

struct SplitCase {
  const char* name;
  Punches times;
  int16_t mode;
  int16_t kind;
  // Minutes by slot: 0 to 4 are the bands, 5 is holiday work and 6 Saturday work. The last two
  // repeat time that the bands already hold, so adding all seven would count such a day twice.
  std::array<int32_t, 7> hours;
  std::array<int32_t, 7> out;
  bool worked;
};

class DaySplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DaySplitTest, SplitsOverTheBands) {
  const SplitCase& c = GetParam();
  PayRules rules = DefaultRules();
  rules.RoundingMode = c.mode;
  const DayTimes d = CalcDayTimes(SortTimeBands(rules), c.times, c.kind, rules, SplitOptions{});
  EXPECT_EQ(d.Hours, c.hours);
  EXPECT_EQ(d.Out, c.out);
  EXPECT_EQ(d.Worked, c.worked);
}

constexpr std::array<int32_t, 7> kNone{};

// Work from 21:00 to 6:00 gives 1 h in band 3, 5 h in band 4 up to 3:00, 2 h in band 0 and 1 h in
// band 1. A clock-out written as 28:00 behaves differently from 4:00: all 6 h after 22:00 stay in
// band 4. Short intervals must be dropped, not split: in mode 1, 9:05 to 9:10 rounds to 9:15 and
// 9:00, which would otherwise read as overnight work. A dropped going out still parts the work
// around it, so 12:05 to 12:12 costs 15 minutes, from 12:00 to 12:15.
INSTANTIATE_TEST_SUITE_P(
    Days, DaySplitTest,
    ::testing::Values(
        SplitCase{"DayShift", Work(9, 0, 18, 0), 0, 0, {0, 0, H(9), 0, 0, 0, 0}, kNone, true},
        SplitCase{
            "NightShift", Work(21, 0, 6, 0), 0, 0, {H(2), H(1), 0, H(1), H(5), 0, 0}, kNone, true},
        SplitCase{
            "TenPmToSixAm", Work(22, 0, 6, 0), 0, 0, {H(2), H(1), 0, 0, H(5), 0, 0}, kNone, true},
        SplitCase{
            "TwoToTen", Work(2, 0, 10, 0), 0, 0, {H(2), H(3), H(2), 0, H(1), 0, 0}, kNone, true},
        SplitCase{
            "BeforeEarliestStart", Work(1, 0, 2, 0), 0, 0, {0, 0, 0, 0, H(1), 0, 0}, kNone, true},
        SplitCase{"LateStartRoundsToMidnight",
                  Work(23, 50, 2, 0),
                  1,
                  0,
                  {0, 0, 0, 0, H(2), 0, 0},
                  kNone,
                  true},
        SplitCase{"RoundedQuarterHours",
                  Work(8, 50, 17, 10),
                  1,
                  0,
                  {0, 0, H(8), 0, 0, 0, 0},
                  kNone,
                  true},
        SplitCase{
            "RoundedHalfHours", Work(9, 1, 17, 59), 2, 0, {0, 0, H(8), 0, 0, 0, 0}, kNone, true},
        SplitCase{"MissingClockOutRunsToMidnight",
                  Work(9, 0, 0, 0),
                  0,
                  0,
                  {0, 0, H(11), H(2), H(2), 0, 0},
                  kNone,
                  true},
        SplitCase{"MissingClockInRunsFromMidnight",
                  Work(0, 0, 18, 0),
                  0,
                  0,
                  {H(2), H(3), H(10), 0, H(3), 0, 0},
                  kNone,
                  true},
        SplitCase{
            "ClockOutNextDay", Work(20, 0, 26, 0), 0, 0, {0, 0, 0, H(2), H(4), 0, 0}, kNone, true},
        SplitCase{"ClockOutNextMorningStaysInNightBand",
                  Work(20, 0, 28, 0),
                  0,
                  0,
                  {0, 0, 0, H(2), H(6), 0, 0},
                  kNone,
                  true},
        SplitCase{"ShortIntervalDropped", Work(9, 5, 9, 10), 1, 0, kNone, kNone, false},
        SplitCase{"ShortIntervalHalfHours", Work(9, 5, 9, 20), 2, 0, kNone, kNone, false},
        SplitCase{"EqualStampsAreEmptyInEveryMode", Work(9, 7, 9, 7), 1, 0, kNone, kNone, false},
        SplitCase{"RoundsToNothing", Work(9, 1, 9, 16), 1, 0, kNone, kNone, false},
        SplitCase{"NoStamps", Work(0, 0, 0, 0), 1, 1, kNone, kNone, false},
        SplitCase{"GoingOut",
                  WorkOut(9, 0, 12, 0, 13, 0, 18, 0),
                  0,
                  0,
                  {0, 0, H(8), 0, 0, 0, 0},
                  {0, 0, H(1), 0, 0, 0, 0},
                  true},
        SplitCase{"GoingOutRoundedOutward",
                  WorkOut(9, 0, 12, 10, 12, 50, 18, 0),
                  1,
                  0,
                  {0, 0, H(8), 0, 0, 0, 0},
                  {0, 0, H(1), 0, 0, 0, 0},
                  true},
        SplitCase{"ShortGoingOutLeavesAGap",
                  WorkOut(9, 0, 12, 5, 12, 12, 18, 0),
                  1,
                  0,
                  {0, 0, H(8, 45), 0, 0, 0, 0},
                  kNone,
                  true},
        SplitCase{"GoOutAndBackEqualIsNoGoingOut",
                  WorkOut(9, 0, 12, 0, 12, 0, 18, 0),
                  0,
                  0,
                  {0, 0, H(9), 0, 0, 0, 0},
                  kNone,
                  true},
        SplitCase{"HolidayWithGoingOut",
                  WorkOut(9, 0, 12, 0, 13, 0, 18, 0),
                  0,
                  1,
                  {0, 0, H(8), 0, 0, H(8), 0},
                  {0, 0, H(1), 0, 0, H(1), 0},
                  true},
        SplitCase{"SaturdayOvernight",
                  Work(22, 0, 6, 0),
                  0,
                  2,
                  {H(2), H(1), 0, 0, H(5), 0, H(8)},
                  kNone,
                  true},
        // A missing come-back: the second work interval runs from 0:00 to the
        // clock-out and the going out from 12:00 to midnight; the timecard
        // shows such a day for correction.
        SplitCase{"MissingComeBack",
                  WorkOut(9, 0, 12, 0, 0, 0, 18, 0),
                  0,
                  0,
                  {H(2), H(3), H(13), 0, H(3), 0, 0},
                  {0, 0, H(8), H(2), H(2), 0, 0},
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DaySplit, UnusualBandStarts) {
  struct Case {
    std::array<int16_t, 5> starts;
    Punches times;
    std::array<int32_t, 7> hours;
  } cases[] = {
      // 早朝2 and 普通 start together: 早朝2 has no length.
      {{3, 5, 5, 20, 22}, Work(21, 0, 4, 0), {H(1), 0, 0, H(1), H(5), 0, 0}},
      {{3, 5, 5, 20, 22}, Work(9, 0, 18, 0), {0, 0, H(9), 0, 0, 0, 0}},
      // 深夜 at 3:00 like 早朝1: 夜間 runs from 20:00 to 3:00.
      {{3, 5, 8, 20, 3}, Work(21, 0, 4, 0), {H(1), 0, 0, H(6), 0, 0, 0}},
      {{3, 5, 8, 20, 3}, Work(9, 0, 18, 0), {0, 0, H(9), 0, 0, 0, 0}},
      // All bands at 8:00: 深夜 covers the whole day.
      {{8, 8, 8, 8, 8}, Work(9, 0, 18, 0), {0, 0, 0, 0, H(9), 0, 0}},
      // 早朝1 and 早朝2 at 5:00: 深夜 runs from 22:00 to 5:00.
      {{5, 5, 8, 20, 22}, Work(21, 0, 6, 0), {0, H(1), 0, H(1), H(7), 0, 0}},
      // Every band at 0:00: no band gets time.
      {{0, 0, 0, 0, 0}, Work(9, 0, 18, 0), {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PayRules rules = RulesWithStarts(c.starts);
    const DayTimes d = CalcDayTimes(SortTimeBands(rules), c.times, 0, rules, SplitOptions{});
    EXPECT_EQ(d.Hours, c.hours) << c.starts[0] << "," << c.starts[1] << "," << c.starts[2] << ","
                                << c.starts[3] << "," << c.starts[4];
  }
}

// With this option, time after the shared 8:00 start counts only if the work began later than that
// start. Work from 6:00 to 18:00 keeps just 2 h, the length of the stretch before 8:00, while
// 22:00 to 2:00 keeps its full 4 h.
TEST(DaySplit, PayListCountsTheWrapBandOnlyAfterALaterStart) {
  const PayRules rules = RulesWithStarts({8, 8, 8, 8, 8});
  SplitOptions list;
  list.WrapBandNeedsLaterStart = true;
  const BandOrder o = SortTimeBands(rules);
  EXPECT_EQ(CalcDayTimes(o, Work(6, 0, 18, 0), 0, rules, list).Hours[4], H(2));
  EXPECT_EQ(CalcDayTimes(o, Work(22, 0, 2, 0), 0, rules, list).Hours[4], H(4));
}

class AutoBreakTest : public ::testing::Test {
 protected:
  // Sorts again on each call, so a test may change the rules between two splits without holding a
  // stale order.
  DayTimes Split(const Punches& t, int16_t kind = 0) {
    return CalcDayTimes(SortTimeBands(rules), t, kind, rules, SplitOptions{});
  }
  PayRules rules = DefaultRules();
};

// A step applies when the work is strictly longer than its threshold, and of the steps passed the
// longest one sets the break. The break moves from Hours to Out rather than vanishing: 9 h become
// 8 h worked and 1 h out, and 6:01 becomes 5:16 with 45 minutes out.
TEST_F(AutoBreakTest, LongestExceededStepApplies) {
  rules.AutoBreakAfterMinutes = {H(6), H(8), 0, 0, 0};
  rules.AutoBreakMinutes = {45, 60, 0, 0, 0};
  DayTimes d = Split(Work(9, 0, 18, 0));
  EXPECT_EQ(d.Hours[2], H(8));
  EXPECT_EQ(d.Out[2], H(1));
  d = Split(Work(9, 0, 17, 0));  // exactly 8:00: the 6:00 step
  EXPECT_EQ(d.Hours[2], H(7, 15));
  d = Split(Work(9, 0, 15, 0));  // exactly 6:00: no break
  EXPECT_EQ(d.Hours[2], H(6));
  EXPECT_EQ(d.Out[2], 0);
  d = Split(Work(9, 0, 15, 1));
  EXPECT_EQ(d.Hours[2], H(5, 16));
  EXPECT_EQ(d.Out[2], 45);
}

// A threshold of 0 marks an unused step, even where a break length is set.
TEST_F(AutoBreakTest, StepWithZeroThresholdNeverApplies) {
  rules.AutoBreakAfterMinutes = {0, 0, 0, 0, 0};
  rules.AutoBreakMinutes = {60, 60, 60, 60, 60};
  EXPECT_EQ(Split(Work(9, 0, 18, 0)).Hours[2], H(9));
}

// The 180 minutes first use up the 2 h of band 2, from 18:00 to 20:00. The hour still owed is then
// sought from band 0 upward; bands 0 and 1 are empty here, so band 3 gives it and band 4 keeps its
// hour.
TEST_F(AutoBreakTest, TakesFromNormalBandFirstThenInOrder) {
  rules.AutoBreakAfterMinutes = {H(1), 0, 0, 0, 0};
  rules.AutoBreakMinutes = {180, 0, 0, 0, 0};
  DayTimes d = Split(Work(18, 0, 23, 0));
  EXPECT_EQ(d.Hours, (std::array<int32_t, 7>{0, 0, 0, H(1), H(1), 0, 0}));
  EXPECT_EQ(d.Out, (std::array<int32_t, 7>{0, 0, H(2), H(1), 0, 0, 0}));
  // 5:00-10:00: 普通 gives 2 h, 早朝1 nothing, 早朝2 the last hour.
  d = Split(Work(5, 0, 10, 0));
  EXPECT_EQ(d.Hours[1], H(2));
  EXPECT_EQ(d.Out[1], H(1));
  EXPECT_EQ(d.Out[2], H(2));
}

// Only the 2 h that were worked can move to Out; the other 8 h of the 600-minute break are not
// carried anywhere.
TEST_F(AutoBreakTest, BreakLargerThanTheDayIsDropped) {
  rules.AutoBreakAfterMinutes = {H(1), 0, 0, 0, 0};
  rules.AutoBreakMinutes = {600, 0, 0, 0, 0};
  const DayTimes d = Split(Work(9, 0, 11, 0));
  EXPECT_EQ(d.WorkedTotal(), 0);
  EXPECT_EQ(d.OutTotal(), H(2));
}

// The holiday and Saturday slots are reduced apart from the bands, so they need their own floor at
// 0: 90 minutes less 120 gives 0, not -30.
TEST_F(AutoBreakTest, HolidayTimeLosesTheBreakButNeverGoesBelowZero) {
  rules.AutoBreakAfterMinutes = {H(8), 0, 0, 0, 0};
  rules.AutoBreakMinutes = {60, 0, 0, 0, 0};
  EXPECT_EQ(Split(Work(9, 0, 18, 0), kHoliday).Hours[kHolidaySlot], H(8));
  // A break longer than the threshold it follows: 1:30 of Saturday work less 2:00.
  rules.AutoBreakAfterMinutes = {H(1), 0, 0, 0, 0};
  rules.AutoBreakMinutes = {120, 0, 0, 0, 0};
  EXPECT_EQ(Split(Work(9, 0, 10, 30), kSaturday).Hours[kSaturdaySlot], 0);
}

TEST_F(AutoBreakTest, OffForThePlannedEstimate) {
  rules.AutoBreakAfterMinutes = {H(6), 0, 0, 0, 0};
  rules.AutoBreakMinutes = {45, 0, 0, 0, 0};
  // The default options take the break, as the tests above show; with all three switches off, 9 h
  // stay whole although the 6-hour step is passed.
  const DayTimes d = CalcDayTimes(SortTimeBands(rules), Work(9, 0, 18, 0), 0, rules,
                                  SplitOptions{false, false, false});
  EXPECT_EQ(d.Hours[2], H(9));
  EXPECT_EQ(d.Out[2], 0);
}

// Overtime is measured on the time left after going out and breaks: 10 h less a 60-minute break is
// 9 h, 1 h over. The holiday slot is left out of the sum, so 10 h on a holiday give 2 h. Unlike a
// break step, a threshold of 0 is not switched off: all 3 h become overtime.
TEST(DailyOvertime, StrictlyAboveTheThreshold) {
  PayRules rules = DefaultRules();
  rules.OvertimeThresholdMinutes = H(8);
  const BandOrder o = SortTimeBands(rules);
  EXPECT_EQ(CalcDayTimes(o, Work(9, 0, 17, 0), 0, rules, {}).Overtime, 0);
  EXPECT_EQ(CalcDayTimes(o, Work(9, 0, 17, 30), 0, rules, {}).Overtime, 30);
  EXPECT_EQ(CalcDayTimes(o, Work(9, 0, 16, 59), 0, rules, {}).Overtime, 0);
  // Going-out time is not overtime; holiday time does not count twice.
  EXPECT_EQ(CalcDayTimes(o, WorkOut(9, 0, 12, 0, 13, 0, 19, 0), 0, rules, {}).Overtime, H(1));
  EXPECT_EQ(CalcDayTimes(o, Work(8, 0, 18, 0), kHoliday, rules, {}).Overtime, H(2));
  rules.AutoBreakAfterMinutes = {H(6), 0, 0, 0, 0};
  rules.AutoBreakMinutes = {60, 0, 0, 0, 0};
  const DayTimes d = CalcDayTimes(o, Work(9, 0, 19, 0), 0, rules, {});
  EXPECT_EQ(d.Hours[2], H(9));
  EXPECT_EQ(d.Overtime, H(1));
  rules.OvertimeThresholdMinutes = 0;
  EXPECT_EQ(CalcDayTimes(o, Work(9, 0, 12, 0), 0, rules, {}).Overtime, H(3));
}

// An hour and minute pair of 0:00 counts as empty, so 9:00 with no clock-out is one stamp. The
// count reads the stamps as entered, not the intervals made from them.
TEST(DayStamps, CountsFilledPairs) {
  const PayRules rules = DefaultRules();
  const BandOrder o = SortTimeBands(rules);
  EXPECT_EQ(CalcDayTimes(o, Work(9, 0, 0, 0), 0, rules, {}).StampCount, 1);
  EXPECT_EQ(CalcDayTimes(o, Work(9, 0, 18, 0), 0, rules, {}).StampCount, 2);
  EXPECT_EQ(CalcDayTimes(o, WorkOut(9, 0, 12, 0, 13, 0, 0, 0), 0, rules, {}).StampCount, 3);
  EXPECT_EQ(CalcDayTimes(o, Work(0, 0, 0, 0), 0, rules, {}).StampCount, 0);
}

}  // namespace
