// The roster's plain rules: columns, cells, tooltips, caption, totals, hour
// counts, the hours-and-pay table, edits, the weekly pattern and the day chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataModel.h"
#include "roster/DayChart.h"
#include "roster/Palette.h"
#include "roster/RosterEdit.h"
#include "roster/RosterGrid.h"
#include "roster/RosterTables.h"
#include "roster/RosterTotals.h"

namespace {

using core::RosterRecord;
using core::ShiftKind;
using namespace roster;

// The eight times are four hour and minute pairs in the order clock-in, go-out, return, clock-out;
// Plan and Planned use the same order.
ShiftKind Kind(int32_t id, const std::string& name, const std::string& mark,
               std::array<int16_t, 8> t) {
  ShiftKind k;
  k.ShiftKindId = id;
  k.ShiftKindName = name;
  k.ShiftKindMark = mark;
  for (size_t i = 0; i < 8; ++i) k.ShiftKindTimes[i] = t[i];
  return k;
}

// Each time part has its own array over the period's days, so one day's plan is spread over eight
// arrays at index d. PlanTime hands out a reference, so this writes into the record itself. The
// day's kind is left as it was, which lets a test set times that don't match a kind.
void Plan(RosterRecord& r, int d, std::array<int16_t, 8> t) {
  for (int i = 0; i < 8; ++i) r.PlanTime(i)[static_cast<size_t>(d)] = t[static_cast<size_t>(i)];
}

std::array<int16_t, 8> Planned(const RosterRecord& r, int d) {
  std::array<int16_t, 8> t{};
  for (int i = 0; i < 8; ++i) t[static_cast<size_t>(i)] = r.PlanTime(i)[static_cast<size_t>(d)];
  return t;
}

// A department of three kinds and two people, March 2026 closing on the 20th.
class RosterRules : public ::testing::Test {
 protected:
  // The period is March 1 to 31 here, so in these tests a column number equals the day of the
  // month. SetPeriodColumns and BuildIdMaps both work from the model and so come last, after the
  // date, kinds, types and staff are filled in.
  void SetUp() override {
    m_.DeptNames = {"本店"};
    m_.CurDept = 0;
    m_.CurYear = 2026;
    m_.CurMonth = 3;
    m_.ClosingDay = 31;
    // The IDs differ from the list positions 0 to 2 on purpose: days store the ID, while the
    // summary items and the cycling functions deal in positions.
    m_.ShiftKinds = {Kind(11, "早番", "早", {9, 0, 0, 0, 0, 0, 17, 0}),
                     Kind(12, "遅番", "遅", {13, 0, 0, 0, 0, 0, 22, 0}),
                     Kind(13, "夜勤", "夜", {22, 0, 0, 0, 0, 0, 6, 0})};
    m_.EmploymentTypes = {{5, "パート", "ﾊﾟ"}};
    core::StaffRecord a;
    a.StaffName = "山田";
    a.StaffId = 101;
    a.EmpTypeId() = 5;
    a.StaffTexts[core::staff_text::kEmployeeNumber] = "A1";
    core::StaffRecord b;
    b.StaffName = "佐藤";
    b.StaffId = 102;
    // No employment type has ID 9, so this person's label ends in empty parentheses.
    b.EmpTypeId() = 9;
    b.StaffTexts[core::staff_text::kEmployeeNumber] = "B2";
    m_.Staff = {a, b};
    m_.RosterIds = {101, 102};
    m_.RosterCount = 2;
    m_.PeriodData.assign(2, RosterRecord{});
    SetPeriodColumns(m_);
    maps_ = BuildIdMaps(m_);
  }
  core::DataModel m_;
  IdMaps maps_;
};

TEST(RosterColumns, FollowTheOnePayPeriod) {
  struct Case {
    int year, month, closing, columns;
    int firstMonth, firstDay, lastDay;
  };
  // With closing day 20 the March period runs from February 21: 8 days of February and 20 of March
  // make 28 columns. February has no 30th, so closing on the 30th starts March on the 1st. Closing
  // day 0 gives the whole calendar month, and a January period reaches back into December.
  for (const Case c : {Case{2026, 3, 20, 28, 2, 21, 20}, Case{2026, 3, 30, 30, 3, 1, 30},
                       Case{2026, 3, 31, 31, 3, 1, 31}, Case{2026, 2, 0, 28, 2, 1, 28},
                       Case{2026, 1, 25, 31, 12, 26, 25}}) {
    core::DataModel m;
    m.CurYear = c.year;
    m.CurMonth = c.month;
    m.ClosingDay = static_cast<int16_t>(c.closing);
    SetPeriodColumns(m);
    SCOPED_TRACE(c.closing);
    EXPECT_EQ(m.PeriodDays, c.columns);
    // Columns count from 1, so the last one is at index PeriodDays, not one before it.
    EXPECT_EQ(m.PeriodDayMonth[1], c.firstMonth);
    EXPECT_EQ(m.PeriodDayNum[1], c.firstDay);
    EXPECT_EQ(m.PeriodDayNum[static_cast<size_t>(c.columns)], c.lastDay);
    EXPECT_EQ(m.PeriodDayMonth[static_cast<size_t>(c.columns)], c.month);
  }
}

TEST(RosterColumns, LastMonthWindowTakesThePreviousPeriod) {
  // February's period would close on the 30th but ends on the 28th. It starts on January 31 as
  // column 1, so February 19 is column 20.
  const LastMonthColumns w = LastTenDays(2026, 3, 30);
  EXPECT_EQ(w.DayNums, (std::vector<int>{19, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
  EXPECT_EQ(w.Columns.front(), 20);  // that period starts on January 31
  // The period before this one closes on February 5, so the ten days cross from January, with its
  // 31 days, into February.
  EXPECT_EQ(LastTenDays(2026, 3, 5).DayNums, (std::vector<int>{27, 28, 29, 30, 31, 1, 2, 3, 4, 5}));
}

TEST(RosterColumns, SundaysOfAMonthWithoutDayFlagsBecomeHolidays) {
  core::DataModel m;
  m.CurYear = 2026;
  m.CurMonth = 3;
  m.ClosingDay = 20;
  SetPeriodColumns(m);
  // 2026-02-22 (column 2) and 2026-03-01 (column 9) are Sundays.
  EXPECT_EQ(WeekdayText(2026, 2, 22), "日");
  // The last two arguments act per month: with 0, 1 the February Sunday is a holiday and the March
  // one is not, and 1, 0 turns the March one into a holiday.
  EXPECT_TRUE(ColumnIsHoliday(m, 2, 0, 1));
  // The day's flag reads 1 as well, not just the returned answer. That is why column 9 is tried
  // first with the arguments that must give false.
  EXPECT_EQ(m.PeriodDayKind[2], 1);
  EXPECT_FALSE(ColumnIsHoliday(m, 9, 0, 1));
  EXPECT_TRUE(ColumnIsHoliday(m, 9, 1, 0));
  // Column 3 is February 23, a Monday, so only the flag can make it a holiday.
  m.PeriodDayKind[3] = 1;
  EXPECT_TRUE(ColumnIsHoliday(m, 3, 0, 0));
}

// Colours repeat in rounds of 14, stepping over 7 and 15: position 21 is 7 in the second round and
// gives 8. After four rounds, from position 56 on, the colour stays 0. Position 2000 proves the
// stop, because a continued round would give 13 there.
TEST(RosterLook, KindColoursSkipGreyAndWhiteAndEndInBlack) {
  EXPECT_EQ(KindColour(0), 0);
  EXPECT_EQ(KindColour(6), 6);
  EXPECT_EQ(KindColour(7), 8);
  EXPECT_EQ(KindColour(13), 14);
  EXPECT_EQ(KindColour(14), 0);
  EXPECT_EQ(KindColour(21), 8);
  EXPECT_EQ(KindColour(55), 14);
  EXPECT_EQ(KindColour(56), 0);
  EXPECT_EQ(KindColour(2000), 0);
  for (int k = 0; k < 56; ++k) {
    EXPECT_NE(KindColour(k), 7);
    EXPECT_NE(KindColour(k), 15);
  }
  EXPECT_EQ(PaletteColour(12), (Rgb{255, 0, 0}));
  EXPECT_EQ(PaletteColour(8), (Rgb{128, 128, 128}));
}

TEST(RosterLook, TooltipsNameTheKindsTimesInThreeForms) {
  EXPECT_EQ(KindTooltip(Kind(1, "早番", "早", {9, 0, 0, 0, 0, 0, 17, 30})),
            "早番 9時 0分～ 17時 30分");
  // The return equals the clock-out, so nothing is worked after the break and the text ends at the
  // go-out time, 12:00.
  EXPECT_EQ(KindTooltip(Kind(1, "半日", "半", {9, 0, 12, 0, 13, 0, 13, 0})),
            "半日 9時 0分～ 12時 0分");
  EXPECT_EQ(KindTooltip(Kind(1, "中抜", "中", {9, 0, 12, 0, 13, 0, 18, 0})),
            "中抜 9時 0分～ 12時 0分退出;再入 13時 0分～ 18時 0分");
}

// A cell compares the day's planned times with those of its kind: equal times give the bare mark,
// and different ones, such as 17:30 against 17:00, put it in parentheses. Times without a kind
// show as Help once there is a clock-in hour; a go-out minute alone is not enough.
TEST_F(RosterRules, CellsShowMarksParenthesesHelpOrNothing) {
  RosterRecord& r = m_.PeriodData[0];
  r.DayKind[1] = 11;
  Plan(r, 1, {9, 0, 0, 0, 0, 0, 17, 0});
  r.DayKind[2] = 11;
  Plan(r, 2, {9, 0, 0, 0, 0, 0, 17, 30});
  Plan(r, 3, {10, 0, 0, 0, 0, 0, 0, 0});  // a lone clock-in hour
  Plan(r, 4, {0, 0, 0, 15, 0, 0, 0, 0});  // a lone go-out minute
  r.DayKind[5] = 777;                     // a deleted kind, no times
  EXPECT_EQ(DayCell(r, 1, m_, maps_, true).Text, "早");
  EXPECT_EQ(DayCell(r, 2, m_, maps_, true).Text, "(早)");
  const CellView help = DayCell(r, 3, m_, maps_, true);
  EXPECT_EQ(help.Text, "Help");
  EXPECT_EQ(help.Colour, kHelpColour);
  // Drawing the cell also writes the ID 9999 into the record, so DayCell is not a pure read when
  // its last argument is true.
  EXPECT_EQ(r.DayKind[3], 9999);
  EXPECT_EQ(DayCell(r, 4, m_, maps_, true).Text, "");
  EXPECT_EQ(r.DayKind[4], 0);
  EXPECT_EQ(DayCell(r, 5, m_, maps_, true).Text, "");
  // An ID that matches no kind shows nothing but stays stored.
  EXPECT_EQ(r.DayKind[5], 777);
  Plan(r, 6, {10, 0, 0, 0, 0, 0, 14, 0});
  DayCell(r, 6, m_, maps_, false);  // the last-month window keeps the ID
  EXPECT_EQ(r.DayKind[6], 0);
}

TEST_F(RosterRules, LabelsAndCaption) {
  EXPECT_EQ(PersonLabel(m_, maps_, 101), "山田(ﾊﾟ)");
  EXPECT_EQ(PersonLabel(m_, maps_, 102), "佐藤()");
  EXPECT_EQ(PersonLabel(m_, maps_, 555), "名簿削除");
  EXPECT_EQ(RosterCaption(m_), "本店  ：  2026 年  3 月");
  // Only the closing day changes and SetPeriodColumns isn't called again, so the caption must work
  // from ClosingDay, CurYear and CurMonth. The year is written twice only when the period crosses
  // New Year.
  m_.ClosingDay = 20;
  EXPECT_EQ(RosterCaption(m_), "本店  ：  2026 年  2 月～ 3 月");
  m_.CurMonth = 1;
  EXPECT_EQ(RosterCaption(m_), "本店  ：  2025 年  12 月～ 2026 年  1 月");
  EXPECT_EQ(HourLabel(9), " 9時～ 10時");
}

// A person's totals hold the two total columns at 1 and 2 and the sum over known kinds at 3: two
// early and one late shift give 3. A day's totals hold the sum at 5. When both columns name the
// same kind, the first takes the count and the second stays 0.
TEST_F(RosterRules, TotalsCountKnownKindsInTheFirstMatchingColumnOnly) {
  SummaryItems items;
  items.TotalColKinds = {0, 0, 2};  // both total columns on the first kind
  RosterRecord& a = m_.PeriodData[0];
  WriteKind(a, 1, m_.ShiftKinds[0], false);
  WriteKind(a, 2, m_.ShiftKinds[0], false);
  WriteKind(a, 3, m_.ShiftKinds[1], false);
  a.DayKind[4] = 9999;
  Plan(a, 4, {10, 0, 0, 0, 0, 0, 14, 0});
  WriteKind(m_.PeriodData[1], 1, m_.ShiftKinds[0], false);
  RosterTotals t;
  CountAll(t, CountInputOf(m_, maps_, items));
  EXPECT_EQ(t.PersonTotals[0], (std::array<int32_t, 4>{0, 2, 0, 3}));
  EXPECT_EQ(t.DayTotals[1], (std::array<int32_t, 6>{0, 2, 0, 0, 0, 2}));
  EXPECT_EQ(t.DayTotals[4][5], 0);    // Help counts in no total ...
  EXPECT_EQ(t.HourCounts[10][4], 1);  // ... but in the hours
  CountTotalColumn(t, CountInputOf(m_, maps_, items), 2);
  EXPECT_EQ(t.PersonTotals[0][2], 2);  // counted on its own it shows the same
  // One cell changed: that person and that day again.
  EraseDay(a, 1, false);
  // Counting the person again from scratch brings column 2 back from 2 to 0, as the first matching
  // column wins once more. The other person's early shift remains in the day and hour counts.
  CountCell(t, CountInputOf(m_, maps_, items), 0, 1);
  EXPECT_EQ(t.PersonTotals[0], (std::array<int32_t, 4>{0, 1, 0, 2}));
  EXPECT_EQ(t.DayTotals[1][5], 1);
  EXPECT_EQ(t.HourCounts[9][1], 1);
  // Row 2 now names the same kind as row 1, yet counted on its own it shows the one early shift of
  // day 2.
  items.TotalRowKinds[1] = 0;
  CountTotalRow(t, CountInputOf(m_, maps_, items), 2);
  EXPECT_EQ(t.DayTotals[2][2], 1);
}

// The last of 1001 rows has index 1000, so the totals must be sized from the roster and not by a
// fixed limit. Counting the cell again must leave the sum at 1 instead of adding to it.
TEST_F(RosterRules, TotalsHoldEveryRosterRow) {
  m_.PeriodData.assign(1001, RosterRecord{});
  m_.RosterIds.assign(1001, 101);
  m_.RosterCount = 1001;
  WriteKind(m_.PeriodData[1000], 3, m_.ShiftKinds[1], false);
  RosterTotals t;
  SummaryItems items;
  CountAll(t, CountInputOf(m_, maps_, items));
  EXPECT_EQ(t.PersonTotals[1000][2], 1);
  CountCell(t, CountInputOf(m_, maps_, items), 1000, 3);
  EXPECT_EQ(t.PersonTotals[1000][3], 1);
}

// Arguments and results are positions in the kind list. The search goes on to the next kind with a
// mark and wraps to 0. Position 49 is the last one offered even when the list holds 60, and a list
// without marks gives 0.
TEST_F(RosterRules, SummaryItemsCycleThroughMarkedKindsOfTheFirstFifty) {
  EXPECT_EQ(NextSummaryItem(m_.ShiftKinds, 0), 1);
  EXPECT_EQ(NextSummaryItem(m_.ShiftKinds, 2), 0);
  m_.ShiftKinds[1].ShiftKindMark.clear();
  EXPECT_EQ(NextSummaryItem(m_.ShiftKinds, 0), 2);
  std::vector<ShiftKind> many(60, Kind(1, "k", "m", {}));
  EXPECT_EQ(NextSummaryItem(many, 48), 49);
  EXPECT_EQ(NextSummaryItem(many, 49), 0);
  EXPECT_EQ(NextSummaryItem({Kind(1, "k", "", {})}, 0), 0);
}

TEST(RosterHours, SlotsOfPlannedIntervals) {
  struct Case {
    std::array<int16_t, 8> t;
    std::vector<int> slots;  // slot numbers, a slot twice when counted twice
  };
  // A slot counts when work touches any part of it, so ending at 17:00 leaves slot 17 out and
  // ending at 17:30 includes it. Work past midnight is cut at slot 23. The intervals before and
  // after a break are counted apart, so a break from 12:30 to 12:45 counts slot 12 twice.
  const std::vector<Case> cases = {
      {{9, 0, 0, 0, 0, 0, 17, 0}, {9, 10, 11, 12, 13, 14, 15, 16}},
      {{9, 30, 0, 0, 0, 0, 17, 30}, {9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {{22, 0, 0, 0, 0, 0, 6, 0}, {22, 23}},
      {{9, 0, 12, 30, 13, 30, 18, 0}, {9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {{9, 0, 12, 30, 12, 45, 18, 0}, {9, 10, 11, 12, 12, 13, 14, 15, 16, 17}},
      {{0, 0, 0, 0, 0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    RosterRecord r;
    Plan(r, 5, c.t);
    std::array<std::array<int32_t, 32>, 25> counts{};
    AddHours(counts, r, 5);
    std::array<int32_t, 24> want{};
    for (int s : c.slots) ++want[static_cast<size_t>(s)];
    for (size_t h = 0; h < 24; ++h)
      EXPECT_EQ(counts[h][5], want[h]) << "slot " << h << " of " << c.t[0];
  }
}

TEST_F(RosterRules, HoursAndPayTable) {
  RosterRecord& a = m_.PeriodData[0];
  // 9 to 12 and 13 to 18 make 8 hours, and 200000 / 8 gives the 25000 per hour. The night shift
  // also has its full 8 hours, since this table, unlike the hour slots, counts past midnight. The
  // first allowance has a column of its own; the next three are added up to 600.
  Plan(a, 1, {9, 0, 12, 0, 13, 0, 18, 0});
  Plan(m_.PeriodData[1], 2, {22, 0, 0, 0, 0, 0, 6, 0});
  m_.Staff[0].PayType() = 1;
  m_.Staff[0].StaffTexts[core::staff_text::kMonthlySalary] = "200000";
  m_.Staff[0].AllowanceTexts = {"5000", "100", "200", "300", "", ""};
  m_.Staff[1].PayType() = 2;
  m_.Staff[1].StaffTexts[core::staff_text::kDailyWage] = "8000";
  m_.Staff[1].AllowanceTexts[0] = "500";
  const TextTable t = HoursPayTable(m_, maps_);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0][1], "労働時間");
  EXPECT_EQ(t[1], (std::vector<std::string>{"山田(ﾊﾟ)", "8", "1", "7", "1", "25000", "200000",
                                            "5000", "600"}));
  EXPECT_EQ(t[2],
            (std::vector<std::string>{"佐藤()", "8", "0", "8", "1", "1000", "8000", "500", "0"}));
  EXPECT_EQ(t[3],
            (std::vector<std::string>{"合計", "16", "1", "15", "2", "", "208000", "5500", "600"}));
  // With no hours worked there is nothing to divide the pay by, so the hourly cell shows a dash.
  m_.PeriodData[1] = RosterRecord{};
  EXPECT_EQ(HoursPayTable(m_, maps_)[2][5], "-");
}

TEST_F(RosterRules, PerDayAndPerPersonTablesCountKnownKinds) {
  WriteKind(m_.PeriodData[0], 1, m_.ShiftKinds[0], false);
  WriteKind(m_.PeriodData[1], 1, m_.ShiftKinds[0], false);
  // Help matches no kind, so it adds to neither table.
  m_.PeriodData[1].DayKind[2] = 9999;
  const TextTable day = PerDayTable(m_, maps_);
  EXPECT_EQ(day[0][0], "勤務項目");
  EXPECT_EQ(day[1][0], "早番");
  EXPECT_EQ(day[1][1], "2");
  EXPECT_EQ(day[1][2], "0");
  const TextTable person = PerPersonTable(m_, maps_);
  EXPECT_EQ(person[0][1], "早");
  EXPECT_EQ(person[2], (std::vector<std::string>{"佐藤()", "1", "0", "0"}));
}

TEST_F(RosterRules, WritingErasingAndCyclingADay) {
  RosterRecord& r = m_.PeriodData[0];
  // The last argument true makes WriteKind fill the card times too. EraseDay with false then
  // clears the kind but leaves the card, so 6 is still there.
  WriteKind(r, 3, m_.ShiftKinds[2], true);
  EXPECT_EQ(r.DayKind[3], 13);
  EXPECT_EQ(Planned(r, 3), (std::array<int16_t, 8>{22, 0, 0, 0, 0, 0, 6, 0}));
  EXPECT_EQ(r.CardTime(6)[3], 6);
  EraseDay(r, 3, false);
  EXPECT_EQ(r.DayKind[3], 0);
  EXPECT_EQ(r.CardTime(6)[3], 6);
  // CycleKind takes a stored ID but returns a list position: an empty day starts at 0, and the
  // last kind wraps to 0.
  EXPECT_EQ(CycleKind(m_.ShiftKinds, maps_, 0), 0);
  EXPECT_EQ(CycleKind(m_.ShiftKinds, maps_, 11), 1);
  EXPECT_EQ(CycleKind(m_.ShiftKinds, maps_, 13), 0);
  EXPECT_EQ(CycleKind(m_.ShiftKinds, maps_, 9999), 1);  // an unknown ID counts as the first
}

TEST_F(RosterRules, UndoRestoresKindsAndPlannedTimesOnly) {
  std::vector<RosterRecord> undo;
  WriteKind(m_.PeriodData[0], 1, m_.ShiftKinds[0], false);
  TakeUndo(m_.PeriodData, m_.RosterCount, m_.PeriodDays, undo);
  // This changes the card times after the snapshot was taken. RestoreUndo brings back the early
  // shift's kind and plan, while the card keeps the late shift's 13.
  WriteKind(m_.PeriodData[0], 1, m_.ShiftKinds[1], true);
  RestoreUndo(m_.PeriodData, m_.RosterCount, m_.PeriodDays, undo);
  EXPECT_EQ(m_.PeriodData[0].DayKind[1], 11);
  EXPECT_EQ(Planned(m_.PeriodData[0], 1)[0], 9);
  EXPECT_EQ(m_.PeriodData[0].CardTime(0)[1], 13);
}

TEST_F(RosterRules, RowFromWeeklyPattern) {
  // Index 1 is Monday; index 0 stands for no weekday. Neither 9999 nor the unknown 777 on
  // Wednesday puts a shift in the row.
  m_.Staff[0].WeeklyPattern = {0, 11, 9999, 777, 0, 0, 0, 0};  // Monday early, Tuesday unavailable
  RosterRecord& r = m_.PeriodData[0];
  WriteKind(r, 3, m_.ShiftKinds[1], false);  // 2026-03-03, a Tuesday
  // The whole row is replaced, so the late shift written on Tuesday the 3rd disappears. True
  // writes the card times along with the plan.
  ASSERT_TRUE(RowFromPattern(m_, maps_, 0, true));
  for (int d = 1; d <= m_.PeriodDays; ++d) {
    const bool monday = WeekdayText(2026, 3, d) == "月";
    EXPECT_EQ(r.DayKind[static_cast<size_t>(d)], monday ? 11 : 0) << d;
    EXPECT_EQ(r.CardTime(0)[static_cast<size_t>(d)], monday ? 9 : 0) << d;
  }
  EXPECT_TRUE(UnavailableOn(m_, 101, 2026, 3, 3));
  EXPECT_FALSE(UnavailableOn(m_, 101, 2026, 3, 2));
  // No staff record has ID 555, so there is no pattern to use: the call returns false and must
  // leave the row as it was.
  m_.RosterIds[1] = 555;
  m_.PeriodData[1].DayKind[1] = 12;
  EXPECT_FALSE(RowFromPattern(m_, maps_, 1, false));
  EXPECT_EQ(m_.PeriodData[1].DayKind[1], 12);
}

TEST_F(RosterRules, RemarksAndEmployeeSearch) {
  m_.Staff[0].Remarks[0] = "一行目∨∧二行目";
  EXPECT_EQ(RemarksOf(m_, 0), "一行目\r\n二行目");
  EXPECT_EQ(RemarksOf(m_, 1), "");
  // A retired person keeps a row before the one searched for.
  core::StaffRecord gone;
  gone.StaffId = 100;
  gone.Retired = 1;
  // The same number as the second person's, so stopping at the first equal number would land on
  // the retired person's row. Only a full match counts: part of a number or an empty text gives
  // -1.
  gone.StaffTexts[core::staff_text::kEmployeeNumber] = "B2";
  m_.Staff.insert(m_.Staff.begin(), gone);
  m_.RosterIds = {100, 101, 102};
  m_.RosterCount = 3;
  EXPECT_EQ(SearchRow(m_, "B2"), 10);
  EXPECT_EQ(SearchRow(m_, "B"), -1);
  EXPECT_EQ(SearchRow(m_, ""), -1);
}

TEST(DayChart, MarksAndWriteBack) {
  struct Case {
    std::array<int16_t, 8> plan;
    int first, last;              // the marked run (one run)
    std::array<int16_t, 8> back;  // written back
  };
  // Each column is half an hour and column 1 starts at 0:00, so 9:00 is column 9 * 2 + 1 = 19 and
  // work until 17:00 ends with column 34. Minutes drop to the half hour below, turning 17:45 into
  // 17:30. A clock-out earlier than the clock-in means the next day; 14:00 would need column 76,
  // but marks stop at 72, which reads back as 12:00.
  const std::vector<Case> cases = {
      {{9, 0, 0, 0, 0, 0, 17, 0}, 19, 34, {9, 0, 0, 0, 0, 0, 17, 0}},
      {{9, 15, 0, 0, 0, 0, 17, 45}, 19, 35, {9, 0, 0, 0, 0, 0, 17, 30}},
      {{22, 0, 0, 0, 0, 0, 6, 0}, 45, 60, {22, 0, 0, 0, 0, 0, 6, 0}},
      {{20, 0, 0, 0, 0, 0, 14, 0}, 41, 72, {20, 0, 0, 0, 0, 0, 12, 0}},
  };
  for (const Case& c : cases) {
    RosterRecord r;
    Plan(r, 1, c.plan);
    const ChartMarks marks = MarksOfDay(r, 1);
    for (int col = 1; col <= kChartCols; ++col)
      EXPECT_EQ(marks[static_cast<size_t>(col)], col >= c.first && col <= c.last) << col;
    EXPECT_EQ(TimesOfMarks(marks), c.back);
  }
  RosterRecord split;
  Plan(split, 2, {9, 0, 12, 0, 13, 0, 18, 0});
  ChartMarks m = MarksOfDay(split, 2);
  EXPECT_EQ(TimesOfMarks(m), (std::array<int16_t, 8>{9, 0, 12, 0, 13, 0, 18, 0}));
  // Two runs fill all four times, so a third has nowhere to go and 18:00 remains the clock-out.
  m[41] = true;  // a third run is dropped
  EXPECT_EQ(TimesOfMarks(m), (std::array<int16_t, 8>{9, 0, 12, 0, 13, 0, 18, 0}));
  ChartMarks late{};
  // Column 50 starts at 24:30 and column 55 ends at 27:30. The clock-in keeps its hour 24, while
  // the clock-out is brought back by 24 hours to 3:30.
  for (int c = 50; c <= 55; ++c) late[static_cast<size_t>(c)] = true;
  EXPECT_EQ(TimesOfMarks(late), (std::array<int16_t, 8>{24, 30, 0, 0, 0, 0, 3, 30}));
  EXPECT_EQ(TimesOfMarks(ChartMarks{}), (std::array<int16_t, 8>{}));
  EXPECT_EQ(ChartCaption(2026, 3, 1), "時間出勤表 2026年 3月 1日");
}

}  // namespace
