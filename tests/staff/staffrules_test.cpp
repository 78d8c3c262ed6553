// The employee register's rules that need neither a screen nor a file.
#include "staff/StaffRules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace staff {
namespace {

// Up to five blanks of one kind, half-width or full-width, count as no name, and so does the empty
// text. Six blanks, or one of each kind, count as a name.
TEST(BlankName, CountsOnlyShortRunsOfOneKindOfBlank) {
  struct Case {
    const char* name;
    bool blank;
  } cases[] = {
      {"", true},      {" ", true},          {"     ", true},         {"      ", false},
      {"　", true},    {"　　　　　", true}, {"　　　　　　", false}, {" 　", false},
      {"山田", false}, {" 山田", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsBlankName(c.name), c.blank) << '[' << c.name << ']';
}

// The result is a place from 0 (ねずみ) to 11. For 昭和 it is the year plus 1, modulo 12: 60 + 1 = 61
// leaves 1. 平成1 gives 5, and an unknown era of -1 gives 0.
TEST(Eto, FollowsTheEraAndYear) {
  EXPECT_EQ(Eto(0, 1), 2);   // 昭和1: とら
  EXPECT_EQ(Eto(1, 1), 5);   // 平成1: へび
  EXPECT_EQ(Eto(0, 60), 1);  // 昭和60: うし
  EXPECT_EQ(Eto(0, 11), 0);  // 11 + 1 wraps to ねずみ
  EXPECT_EQ(Eto(-1, 5), 0);
}

// Five characters make ten digits, two each, and a sixth is dropped. ｶﾞｸ reads 06 60 08 60 60: the
// voicing mark takes a place of its own as 60, which is why ｶｸ sorts before ｶﾞｸ. Full-width
// characters count as 60 too.
TEST(ReadingKey, SortsTheWayTheNameListDoes) {
  EXPECT_EQ(ReadingKey("ｱ"), 160606060.0);
  EXPECT_EQ(ReadingKey("ｶﾞｸ"), 660086060.0);
  EXPECT_EQ(ReadingKey("ﾝｦﾕﾖｱｲ"), 5048384001.0);
  EXPECT_EQ(ReadingKey("かな"), 6060606060.0);
  std::vector<std::string> names = {"ｱ", "ｶﾞｸ", "ｱｲ", "かな", "ｶｸ"};
  std::stable_sort(names.begin(), names.end(),
                   [](const auto& a, const auto& b) { return ReadingKey(a) < ReadingKey(b); });
  EXPECT_EQ(names, (std::vector<std::string>{"ｱｲ", "ｱ", "ｶｸ", "ｶﾞｸ", "かな"}));
}

// The counter is passed by reference and takes the new id. For {10, 10} the larger of 11 and 10 is
// 11, so the id is 12; for {5, 10} it is 11.
TEST(NextStaffId, IsOneAboveTheLargerOfCounterPlusOneAndHighestId) {
  struct Case {
    int32_t last, highest, id;
  } cases[] = {{10, 10, 12}, {5, 10, 11}, {20, 10, 22}, {0, 57, 58}};
  for (const auto& c : cases) {
    int32_t last = c.last;
    EXPECT_EQ(NextStaffId(last, {3, c.highest}), c.id);
    EXPECT_EQ(last, c.id);
  }
  int32_t last = 10;
  EXPECT_EQ(NextStaffId(last, {10}), 12);
  // The counter now equals the highest id, so each further call skips a number: 12, then 14.
  EXPECT_EQ(NextStaffId(last, {10, 12}), 14);
}

// The part names the field just stepped. A day out of range carries into the next or previous
// month, while after a month or year step the day is cut to the month's end: 2007/2/29 becomes 3/1
// by Day but 2/28 by Year.
TEST(StepDate, CarriesAndRepairs) {
  struct Case {
    Ymd from;
    DatePart part;
    Ymd to;
  } cases[] = {
      {{2007, 12, 32}, DatePart::Day, {2008, 1, 1}},
      {{2008, 3, 0}, DatePart::Day, {2008, 2, 29}},
      {{2007, 3, 0}, DatePart::Day, {2007, 2, 28}},
      {{2008, 1, 0}, DatePart::Day, {2007, 12, 31}},
      {{2007, 4, 31}, DatePart::Day, {2007, 5, 1}},
      {{2007, 2, 29}, DatePart::Day, {2007, 3, 1}},
      {{2008, 2, 31}, DatePart::Month, {2008, 2, 29}},
      {{2007, 13, 15}, DatePart::Month, {2008, 1, 15}},
      {{2007, 0, 31}, DatePart::Month, {2006, 12, 31}},
      {{2007, 5, 15}, DatePart::Year, {2007, 5, 15}},
      {{2008, 2, 29}, DatePart::Year, {2008, 2, 29}},
      {{2007, 2, 29}, DatePart::Year, {2007, 2, 28}},
      // A year the calendar does not know ends without a repair.
      {{0, 2, 31}, DatePart::Month, {0, 2, 31}},
      {{20000, 12, 32}, DatePart::Day, {20000, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepDate(c.from, c.part), c.to) << c.from.y << '/' << c.from.m << '/' << c.from.d;
  }
}

// A number that is not negative gets a blank where the minus sign would stand.
TEST(NumTextSingle, WritesFractionOnlyWhenThere) {
  EXPECT_EQ(NumTextSingle(850), " 850");
  EXPECT_EQ(NumTextSingle(850.5f), " 850.5");
  EXPECT_EQ(NumTextSingle(-3), "-3");
}

}  // namespace
}  // namespace staff
