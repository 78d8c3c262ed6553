/*
 * Checks the calendar arithmetic of pay periods from both directions: from a month and closing day
 * to the list of days, and from a day back to the month whose period holds it. MakePayPeriod
 * supplies the day lists; the tests walk them in sequence, compare their ends with a table, and
 * look up columns by day. The last test feeds the generated days to PeriodMonthOf, so the two
 * calculations must agree.
 */
#include <gtest/gtest.h>

#include "core/Holidays.h"
#include "period/PayPeriod.h"

namespace {

using period::MakePayPeriod;
using period::PayPeriod;
using period::PeriodDay;

// Turns a date into a running day number, so the next day is one higher even across a month or
// year end.
int32_t Serial(const PeriodDay& d) {
  return core::DayNumberOf(d.Year, d.Month, d.Day);
}

// Every day of every month from 2019 to 2025 (leap and common Februaries) is
// in exactly one period, periods are consecutive days, and no period names a
// date that does not exist.
TEST(PayPeriodDaysTest, ConsecutivePeriodsTileTheCalendar) {
  // 0 and 31 both give the calendar month; 28 to 30 exercise Februaries that end on or before the
  // closing day.
  for (int closing : {0, 1, 15, 20, 25, 27, 28, 29, 30, 31}) {
    int32_t year = 2019, month = 1;
    // Seeded from the first period itself, which for closing day 20 starts on 21 December 2018,
    // not in January 2019.
    int32_t expectedNext = Serial(MakePayPeriod(year, month, closing).Days.front());
    for (int i = 0; i < 7 * 12; ++i) {
      const PayPeriod p = MakePayPeriod(year, month, closing);
      ASSERT_FALSE(p.Days.empty());
      EXPECT_LE(p.Columns(), 31);
      for (const PeriodDay& d : p.Days) {
        EXPECT_TRUE(core::IsValidDate(d.Year, d.Month, d.Day))
            << closing << " " << year << "/" << month;
        EXPECT_EQ(Serial(d), expectedNext)
            << "closing " << closing << " period " << year << "/" << month;
        // Continues from the day found, not the day expected, so one gap doesn't make every later
        // day fail too.
        expectedNext = Serial(d) + 1;
      }
      // The period ends in its own month.
      EXPECT_EQ(p.Days.back().Month, month);
      period::StepMonth(year, month, 1);
    }
  }
}

// Both ends are inclusive: 16 December to 15 January is 16 + 15 = 31 columns.
struct DaysCase {
  int year, month, closing;
  PeriodDay first, last;
  int columns;
};

TEST(PayPeriodDaysTest, FirstAndLastDayByClosingDay) {
  // When the previous month has no day after the closing day, the period starts on the 1st:
  // closing 28 gives 1 March in 2023 but 29 February in 2024.
  const DaysCase cases[] = {
      {2023, 1, 0, {2023, 1, 1}, {2023, 1, 31}, 31},
      {2024, 2, 0, {2024, 2, 1}, {2024, 2, 29}, 29},
      {2023, 2, 31, {2023, 2, 1}, {2023, 2, 28}, 28},
      {2023, 1, 15, {2022, 12, 16}, {2023, 1, 15}, 31},
      {2024, 3, 15, {2024, 2, 16}, {2024, 3, 15}, 29},
      {2023, 3, 20, {2023, 2, 21}, {2023, 3, 20}, 28},
      {2023, 5, 20, {2023, 4, 21}, {2023, 5, 20}, 30},
      {2024, 2, 25, {2024, 1, 26}, {2024, 2, 25}, 31},
      {2023, 3, 28, {2023, 3, 1}, {2023, 3, 28}, 28},
      {2024, 3, 28, {2024, 2, 29}, {2024, 3, 28}, 29},
      {2023, 2, 29, {2023, 1, 30}, {2023, 2, 28}, 30},
      {2024, 2, 29, {2024, 1, 30}, {2024, 2, 29}, 31},
      {2023, 3, 29, {2023, 3, 1}, {2023, 3, 29}, 29},
      {2024, 3, 29, {2024, 3, 1}, {2024, 3, 29}, 29},
      {2023, 1, 30, {2022, 12, 31}, {2023, 1, 30}, 31},
      {2023, 2, 30, {2023, 1, 31}, {2023, 2, 28}, 29},
      {2024, 2, 30, {2024, 1, 31}, {2024, 2, 29}, 30},
      {2023, 3, 30, {2023, 3, 1}, {2023, 3, 30}, 30},
      {2023, 4, 30, {2023, 3, 31}, {2023, 4, 30}, 31},
      {2023, 5, 30, {2023, 5, 1}, {2023, 5, 30}, 30},
      {2023, 5, 31, {2023, 5, 1}, {2023, 5, 31}, 31},
  };
  for (const DaysCase& c : cases) {
    const PayPeriod p = MakePayPeriod(c.year, c.month, c.closing);
    EXPECT_EQ(p.Days.front(), c.first) << c.year << "/" << c.month << " closing " << c.closing;
    EXPECT_EQ(p.Days.back(), c.last) << c.year << "/" << c.month << " closing " << c.closing;
    EXPECT_EQ(p.Columns(), c.columns) << c.year << "/" << c.month << " closing " << c.closing;
  }
}

TEST(PayPeriodDaysTest, ColumnsOfTheDaysOfBothMonths) {
  // Closing day 20, previous month of 30 days.
  const PayPeriod p = MakePayPeriod(2023, 5, 20);
  EXPECT_TRUE(p.TwoMonths);
  // Columns count from 1, and 0 means the day is outside the period. Here 21 to 30 April take
  // columns 1 to 10, so 1 May is column 11.
  EXPECT_EQ(p.ColumnOfPrevDay(20), 0);
  EXPECT_EQ(p.ColumnOfPrevDay(21), 1);
  EXPECT_EQ(p.ColumnOfPrevDay(30), 10);
  EXPECT_EQ(p.ColumnOfPrevDay(31), 0);
  EXPECT_EQ(p.ColumnOfDay(1), 11);
  EXPECT_EQ(p.ColumnOfDay(20), 30);
  EXPECT_EQ(p.ColumnOfDay(21), 0);
  EXPECT_EQ(p.PrevLastOff, 20);

  const PayPeriod january = MakePayPeriod(2024, 1, 15);
  EXPECT_EQ(january.PrevYear, 2023);
  EXPECT_EQ(january.PrevMonth, 12);

  const PayPeriod calendar = MakePayPeriod(2023, 4, 0);
  EXPECT_FALSE(calendar.TwoMonths);
  EXPECT_EQ(calendar.ColumnOfPrevDay(31), 0);
  EXPECT_EQ(calendar.ColumnOfDay(30), 30);
  EXPECT_EQ(calendar.ColumnOfDay(31), 0);
}

// The month whose pay period holds a day agrees with the periods' own days.
TEST(PayPeriodDaysTest, MonthOfTheDaysPeriod) {
  struct Case {
    int year, month, day, closing;
    int periodYear, periodMonth;
  } cases[] = {
      {2024, 5, 20, 20, 2024, 5}, {2024, 5, 21, 20, 2024, 6}, {2024, 12, 21, 20, 2025, 1},
      {2024, 2, 29, 30, 2024, 2}, {2024, 1, 30, 30, 2024, 1}, {2024, 1, 31, 30, 2024, 2},
      {2024, 5, 31, 0, 2024, 5},  {2024, 5, 31, 31, 2024, 5}, {2024, 5, 1, 1, 2024, 5},
      {2024, 5, 2, 1, 2024, 6},
  };
  for (const Case& c : cases) {
    // Zeros match no expected month, so a call that left these unset would fail.
    int32_t y = 0, m = 0;
    period::PeriodMonthOf(c.year, c.month, c.day, c.closing, y, m);
    EXPECT_EQ(y * 100 + m, c.periodYear * 100 + c.periodMonth)
        << c.year << "/" << c.month << "/" << c.day << " closing " << c.closing;
  }
  // Round trip over the 24 periods of 2023 and 2024.
  for (int closing : {0, 15, 28, 29, 30, 31})
    for (int32_t year = 2023, month = 1; year < 2025; period::StepMonth(year, month, 1))
      for (const PeriodDay& d : MakePayPeriod(year, month, closing).Days) {
        int32_t y = 0, m = 0;
        period::PeriodMonthOf(d.Year, d.Month, d.Day, closing, y, m);
        ASSERT_EQ(y * 100 + m, year * 100 + month) << closing;
      }
}

}  // namespace
