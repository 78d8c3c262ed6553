/*
 * Checks how dates get their Japanese holiday name, along with the calendar steps around that:
 * reading values of several kinds as a date, day numbers, weekdays, equinox days and the day flags
 * of a month. An empty name or an empty optional is the expected answer where there is no holiday
 * or no date. The holiday rules are tested from two sides: single dates near changes of the law,
 * and counts over whole years that also catch a holiday too many. The tests share no changing
 * state, so their order does not matter.
 */
#include "core/Holidays.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/files/DayFlagFile.h"

namespace {

using core::HolidayName;

struct HolidayCase {
  int y, m, d;
  // Empty where the date is an ordinary day, and also where it is no date at all, as in the
  // 2007/2/30 row.
  const char* name;
};

// Days named by the law in force on each date, with the days around the
// moves of the law that are no holidays.
const HolidayCase kCases[] = {
    {2007, 3, 21, "春分の日"},
    {2008, 3, 20, "春分の日"},
    {2008, 3, 21, ""},
    {2007, 9, 23, "秋分の日"},
    {2007, 9, 24, "振替休日"},
    {2007, 1, 8, "成人の日"},
    {1999, 1, 15, "成人の日"},
    {2007, 1, 15, ""},
    {2007, 10, 8, "体育の日"},
    {1995, 10, 10, "体育の日"},
    {1999, 10, 11, "振替休日"},
    {1988, 4, 29, "天皇誕生日"},
    {2006, 4, 29, "みどりの日"},
    {2007, 4, 29, "昭和の日"},
    {2007, 4, 30, "振替休日"},
    {2006, 5, 4, "国民の休日"},
    {2007, 5, 4, "みどりの日"},
    {1987, 5, 4, "振替休日"},
    {1985, 5, 4, ""},
    {2008, 5, 4, "みどりの日"},
    {2008, 5, 6, "振替休日"},
    {2007, 7, 16, "海の日"},
    {2007, 7, 20, ""},
    {2002, 7, 20, "海の日"},
    {2007, 9, 17, "敬老の日"},
    {2007, 9, 15, ""},
    {2002, 9, 15, "敬老の日"},
    {2007, 12, 23, "天皇誕生日"},
    {2007, 12, 24, "振替休日"},
    {1986, 7, 21, ""},
    {1984, 12, 24, ""},
    {1989, 2, 24, "大喪の礼"},
    {1990, 11, 12, "即位礼正殿の儀"},
    {2100, 3, 20, ""},
    {2009, 9, 22, "国民の休日"},
    {2015, 9, 22, "国民の休日"},
    {2016, 8, 11, "山の日"},
    {2015, 8, 11, ""},
    {2019, 4, 30, "国民の休日"},
    {2019, 5, 1, "天皇の即位の日"},
    {2019, 5, 2, "国民の休日"},
    {2019, 5, 6, "振替休日"},
    {2019, 10, 22, "即位礼正殿の儀"},
    {2019, 12, 23, ""},
    {2020, 2, 23, "天皇誕生日"},
    {2020, 2, 24, "振替休日"},
    {2020, 7, 23, "海の日"},
    {2020, 7, 24, "スポーツの日"},
    {2020, 7, 20, ""},
    {2020, 8, 10, "山の日"},
    {2020, 8, 11, ""},
    {2020, 10, 12, ""},
    {2021, 7, 22, "海の日"},
    {2021, 7, 23, "スポーツの日"},
    {2021, 8, 8, "山の日"},
    {2021, 8, 9, "振替休日"},
    {2022, 10, 10, "スポーツの日"},
    {1973, 4, 30, "振替休日"},
    {1972, 1, 17, ""},
    {1979, 9, 24, "秋分の日"},
    {1948, 9, 23, "秋分の日"},
    {1948, 4, 29, "天長節"},
    {1928, 11, 14, "大嘗祭"},
    {1915, 11, 10, "即位ノ禮"},
    {1959, 4, 10, "明仁親王結婚の儀"},
    {1993, 6, 9, "徳仁親王結婚の儀"},
    {2007, 2, 30, ""},
};

// Substitute days need more than a look at the day before: 2008/5/4 is a Sunday, but the 5th is a
// holiday itself, so the substitute lands on Tuesday the 6th.
TEST(HolidayNameTest, FollowsTheLawOfEachYear) {
  for (const auto& c : kCases)
    EXPECT_EQ(HolidayName(c.y, c.m, c.d), c.name) << c.y << "-" << c.m << "-" << c.d;
}

TEST(HolidayNameTest, CountsTheHolidaysOfWholeYears) {
  // Named days per year (substitute and sandwiched days included), as the
  // cabinet office lists them.
  const std::pair<int, int> kYears[] = {{2007, 19}, {2009, 17}, {2016, 17}, {2019, 22},
                                        {2020, 18}, {2021, 17}, {2024, 21}};
  // The 19 of 2007 are 15 named holidays and four substitute Mondays (2/12, 4/30, 9/24, 12/24),
  // since four of the holidays fell on a Sunday.
  for (auto [year, expected] : kYears) {
    int count = 0;
    // Runs to day 31 in short months too, so a day that does not exist must give an empty name and
    // not roll over. If 2019/4/31 were taken as 5/1, that holiday would count twice and the year
    // would give 23 instead of 22.
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 31; ++d)
        if (!HolidayName(year, m, d).empty()) ++count;
    EXPECT_EQ(count, expected) << year;
  }
}

TEST(HolidayNameTest, AcceptsDatesTextsAndNumbers) {
  using core::DateArgument;
  using core::DateValue;
  // The fraction is a time of day: at 18:00 the date is still the 24th.
  EXPECT_EQ(HolidayName(DateArgument{DateValue{core::DayNumberOf(2007, 9, 24) + 0.75}}),
            "振替休日");
  EXPECT_EQ(HolidayName(DateArgument{std::string("2007/5/3")}), "憲法記念日");
  EXPECT_EQ(HolidayName(DateArgument{std::string("2007年11月23日")}), "勤労感謝の日");
  EXPECT_EQ(HolidayName(DateArgument{std::string("2007/2/30")}), "");
  // A small number, a truth value and an argument without a value are no dates; they give an empty
  // name, not an error.
  EXPECT_EQ(HolidayName(DateArgument{int16_t{1}}), "");
  EXPECT_EQ(HolidayName(DateArgument{true}), "");
  EXPECT_EQ(HolidayName(DateArgument{}), "");
  // A plain number is read by its digits as yyyymmdd, whereas a DateValue counts days. The same
  // figure means different days in the two kinds.
  EXPECT_EQ(HolidayName(DateArgument{20070101.0}), "元日");
}

TEST(ToDateOrNullTest, ReadsEachKindOfValue) {
  using core::DateArgument;
  const core::YearMonthDay june7{2007, 6, 7};
  EXPECT_EQ(core::ToDateOrNull(DateArgument{20070607.0}), june7);
  EXPECT_EQ(core::ToDateOrNull(DateArgument{int32_t{20070607}}), june7);
  EXPECT_EQ(core::ToDateOrNull(DateArgument{std::string("20070607")}), june7);
  EXPECT_EQ(core::ToDateOrNull(DateArgument{std::string(" 2007-6-7 ")}), june7);
  // The fraction is cut off, not rounded: 39240 is 2007/6/7, and rounding 39240.6 up would give
  // the 8th.
  EXPECT_EQ(core::ToDateOrNull(DateArgument{core::DateValue{39240.6}}), june7);
  EXPECT_FALSE(core::ToDateOrNull(DateArgument{int16_t{20}}));
  EXPECT_FALSE(core::ToDateOrNull(DateArgument{std::string("abc")}));
  // Eight digits are not enough: month 13 is refused, not rolled into the next year as DayNumberOf
  // would do.
  EXPECT_FALSE(core::ToDateOrNull(DateArgument{20071301.0}));
  EXPECT_FALSE(core::ToDateOrNull(DateArgument{-20070607.0}));
}

struct DateTextCase {
  // A std::string rather than a C string, so that a case can hold a NUL byte with its length
  // given, and the bytes after it still count.
  std::string text;
  std::optional<core::YearMonthDay> date;
};

// Checks go on after a mismatch, so one run lists all the wrong cases. The message shows the first
// 40 bytes and the full length, because some texts are over 100,000 bytes long.
void ExpectDates(const std::vector<DateTextCase>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(core::ToDateOrNull(core::DateArgument{c.text}), c.date)
        << "\"" << c.text.substr(0, 40) << "\" of " << c.text.size() << " bytes";
}

// Every shape of a date text that is read, and its near misses: separators
// mixed, blanks of every kind around each part, 日 or not; the number texts
// read as yyyymmdd. A text of a date's shape that names no day is nothing.
TEST(DateTextTest, ReadsTheShapesOfADateAndNothingElse) {
  // Years are taken as written, so 1/1/1 is year 1 and no century is added. Blanks differ by
  // shape: a tab may stand before 2007 / 6 - 7 but not before 20070607. The digits 200706 are
  // nothing, though they could be split into year 20, month 7, day 6.
  ExpectDates({
      {"2007/6/7", core::YearMonthDay{2007, 6, 7}},
      {"2007-06-07", core::YearMonthDay{2007, 6, 7}},
      {"2007年6月7日", core::YearMonthDay{2007, 6, 7}},
      {"2007年6月7", core::YearMonthDay{2007, 6, 7}},
      {"2007/6/7日", core::YearMonthDay{2007, 6, 7}},
      {"2007年06-7日", core::YearMonthDay{2007, 6, 7}},
      {"2007-6月7", core::YearMonthDay{2007, 6, 7}},
      {" \t2007 / 6 - 7 日 \r\n", core::YearMonthDay{2007, 6, 7}},
      {"\v\f2007\v年\n6\r月\t7\v日\f", core::YearMonthDay{2007, 6, 7}},
      {"2007 年 6 月 7", core::YearMonthDay{2007, 6, 7}},
      {"1/1/1", core::YearMonthDay{1, 1, 1}},
      {"0099/01/01", core::YearMonthDay{99, 1, 1}},
      {"9999/12/31", core::YearMonthDay{9999, 12, 31}},
      {"2008/2/29", core::YearMonthDay{2008, 2, 29}},
      {"20070607", core::YearMonthDay{2007, 6, 7}},
      {"  20070607.25 ", core::YearMonthDay{2007, 6, 7}},
      {"20070607.", core::YearMonthDay{2007, 6, 7}},
      // The shape of a date, but no day.
      {"2007/2/30", std::nullopt},
      {"2007/13/1", std::nullopt},
      {"2007/0/1", std::nullopt},
      {"0/1/1", std::nullopt},
      {"2100/2/29", std::nullopt},
      // Another shape.
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"12345/1/1", std::nullopt},
      {"2007/123/1", std::nullopt},
      {"2007/6/123", std::nullopt},
      {"2007/6", std::nullopt},
      {"2007/6/", std::nullopt},
      {"/6/7", std::nullopt},
      {"2007//6/7", std::nullopt},
      {"2007年/6/7", std::nullopt},
      {"2007/6/7/", std::nullopt},
      {"2007.6.7", std::nullopt},
      {"2007 6 7", std::nullopt},
      {"2007/6/7日日", std::nullopt},
      {"2007/6/7月", std::nullopt},
      {"日2007/6/7", std::nullopt},
      {"2007/6/7x", std::nullopt},
      {"x2007/6/7", std::nullopt},
      {"+2007/6/7", std::nullopt},
      {"2007／6／7", std::nullopt},
      {"２００７/6/7", std::nullopt},
      {"2007/6/7\xE3\x80\x80", std::nullopt},  // an ideographic space
      {"2007/6/7\xC2\xA0", std::nullopt},      // a no-break space
      {"2007/6/7\xC2\x85", std::nullopt},      // a next-line character
      {std::string("2007/6/7\0", 9), std::nullopt},
      {std::string("2007/6\0/7", 9), std::nullopt},
      {"2007\xE5\xB9/6/7", std::nullopt},  // 年 cut short
      {"2007 6 7 日", std::nullopt},
      {"\t20070607", std::nullopt},
      {"200706", std::nullopt},
      {"1234567890123", std::nullopt},
  });
}

// A long text of blanks with the parts of a date among them is read in one
// pass: a backtracking pattern took minutes over these, so the entry's time
// limit stops a reader that slows down again.
TEST(DateTextTest, ReadsALongTextOfBlanksInOnePass) {
  // The long runs stand where a blank may occur, and the texts that must fail have their wrong
  // character at the very end, after the last run.
  const std::string blanks(100000, ' ');
  const std::string tabs(100000, '\v');
  ExpectDates({
      {"1/1/1" + blanks + "x", std::nullopt},
      {"1/1/1" + blanks, core::YearMonthDay{1, 1, 1}},
      {blanks + "2007/6/7" + blanks + "日" + blanks, core::YearMonthDay{2007, 6, 7}},
      {tabs + "50/" + tabs + "0/" + tabs + "1" + tabs + "x", std::nullopt},
      {tabs + "50/" + tabs + "1/" + tabs + "1" + tabs, core::YearMonthDay{50, 1, 1}},
  });
}

// The second argument picks the equinox: -1 for spring, 0 for autumn. The result is a day number,
// and 0 means the year is outside the formula's range, as 1899 and 2100 are; the empty 2100/3/20
// row of the holiday table agrees with that.
TEST(EquinoxDayTest, UsesTheFormulaInExactDecimals) {
  EXPECT_EQ(core::EquinoxDay(1980, -1), core::DayNumberOf(1980, 3, 20));
  EXPECT_EQ(core::EquinoxDay(2099, 0), core::DayNumberOf(2099, 9, 23));
  EXPECT_EQ(core::EquinoxDay(2012, -1), core::DayNumberOf(2012, 3, 20));
  EXPECT_EQ(core::EquinoxDay(2012, 0), core::DayNumberOf(2012, 9, 22));
  EXPECT_EQ(core::EquinoxDay(2100, -1), 0);
  EXPECT_EQ(core::EquinoxDay(1899, 0), 0);
}

TEST(CalendarTest, DayNumbersAndWeekdays) {
  EXPECT_EQ(core::DayNumberOf(2007, 6, 7), 39240);
  // Day 0 is a Saturday, which fixes the weekdays: the remainder of a day number by 7 is the
  // weekday, with 0 standing for 7. So 39236, 2007/6/3, leaves 1 and is a Sunday.
  EXPECT_EQ(core::DayNumberOf(1899, 12, 30), 0);
  EXPECT_EQ(core::FromDayNumberWhole(39240.99), (core::YearMonthDay{2007, 6, 7}));
  EXPECT_EQ(core::WeekdayOf(2007, 6, 3), 1);  // Sunday
  EXPECT_EQ(core::WeekdayOf(2007, 6, 9), 7);  // Saturday
  EXPECT_EQ(core::WeekdayOf(1899, 12, 30), 7);
}

// Months and days out of range roll over as DateSerial rolls them.
TEST(CalendarTest, DayCountsRollOver) {
  const struct {
    int y, m, d, y2, m2, d2;
  } cases[] = {
      {2007, 13, 1, 2008, 1, 1}, {2007, 0, 1, 2006, 12, 1},  {2024, 3, 0, 2024, 2, 29},
      {2023, 2, 29, 2023, 3, 1}, {2007, 4, 31, 2007, 5, 1},  {2007, -11, 15, 2006, 1, 15},
      {2007, 25, 1, 2009, 1, 1}, {2007, 6, 7, 2007, 6, 7},
  };
  // Both sides come from DayNumberOf, so this proves only that the two dates are equal; the fixed
  // numbers in the test above tie them to real days. Month 0 is December of the year before, which
  // makes month -11 of 2007 January 2006.
  for (const auto& c : cases)
    EXPECT_EQ(core::DayNumberOf(c.y, c.m, c.d), core::DayNumberOf(c.y2, c.m2, c.d2))
        << c.y << "/" << c.m << "/" << c.d;
}

TEST(CalendarTest, OneCharacterWeekday) {
  const char* week[] = {"日", "月", "火", "水", "木", "金", "土"};
  // 2007/6/3 is a Sunday, so adding d walks one week in the order of the table.
  for (int d = 0; d < 7; ++d) EXPECT_EQ(core::WeekdayChar(2007, 6, 3 + d), week[d]);  // from Sunday
  EXPECT_EQ(core::WeekdayChar(2026, 1, 1), "木");
}

TEST(DefaultDayFlagsTest, MarksSundaysAndHolidaysOnly) {
  // Indexed by the day of the month, hence 32 places for days 1 to 31.
  std::array<int16_t, 32> flags{};
  core::BuildDefaultDayFlags(2007, 9, flags);
  for (int d = 1; d <= 31; ++d) {
    // The Sundays are 2, 9, 16, 23 and 30, the weekday holidays 17 and 24. The 23rd is both Sunday
    // and holiday and is still 1, not 2. Saturdays stay 0, and so does place 31, which September
    // does not have.
    const bool holiday = d == 2 || d == 9 || d == 16 || d == 17 || d == 23 || d == 24 || d == 30;
    EXPECT_EQ(flags[d], holiday ? 1 : 0) << d;
  }
}

}  // namespace
