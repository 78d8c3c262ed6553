// The settable clock, day numbers of the old runtime, and the yen sign on screen.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Display.h"

namespace {

class ClockTest : public ::testing::Test {
 protected:
  // A null QDateTime hands the clock back to the system time, so a time fixed in one test can't
  // leak into the next.
  void TearDown() override { platform::SetNow(QDateTime()); }
};

TEST_F(ClockTest, SetNowFixesTheClockUntilMoved) {
  const QDateTime t(QDate(2007, 6, 30), QTime(23, 59, 30));
  platform::SetNow(t);
  EXPECT_EQ(platform::Now(), t);
  EXPECT_EQ(platform::Now(), t);
  // From 23:59:30, 30 of the 45 seconds reach midnight and the month's end; the other 15 give
  // 00:00:15 on July 1.
  platform::AdvanceClock(45);
  EXPECT_EQ(platform::Now(), QDateTime(QDate(2007, 7, 1), QTime(0, 0, 15)));
  platform::SetNow(QDateTime());
  // The two clock reads happen at slightly different moments, hence the tolerance of two seconds.
  EXPECT_LE(qAbs(platform::Now().secsTo(QDateTime::currentDateTime())), 2);
}

// The whole part counts days and the fraction is the share of 24 hours, so 18:00 adds 18/24 =
// 0.75.
TEST_F(ClockTest, DayNumbersCountFrom1899December30) {
  const struct {
    QDate date;
    QTime time;
    double day;
  } cases[] = {
      {QDate(2007, 6, 7), QTime(0, 0), 39240.0},   {QDate(2007, 6, 7), QTime(12, 0), 39240.5},
      {QDate(2007, 6, 7), QTime(18, 0), 39240.75}, {QDate(1899, 12, 30), QTime(0, 0), 0.0},
      {QDate(1900, 3, 1), QTime(0, 0), 61.0},      {QDate(2008, 2, 29), QTime(6, 0), 39507.25},
  };
  for (const auto& c : cases) {
    const QDateTime t(c.date, c.time);
    EXPECT_DOUBLE_EQ(platform::ToDayNumber(t), c.day) << c.date.toString().toStdString();
    EXPECT_EQ(platform::FromDayNumber(c.day), t) << c.day;
  }
  // A clock time survives the round trip to the second.
  const QDateTime odd(QDate(2007, 6, 7), QTime(8, 59, 59));
  // 8:59:59 is 32399/86400 of a day, which no double holds exactly, so the way back must round to
  // the second.
  EXPECT_EQ(platform::FromDayNumber(platform::ToDayNumber(odd)), odd);
}

TEST(Display, BackslashIsShownAsYenAndTypedYenIsStoredAsBackslash) {
  EXPECT_EQ(platform::ForDisplay(std::string_view("\\1,234")), QString("¥1,234"));
  EXPECT_EQ(platform::ForDisplay(QString("合計 \\0")), QString("合計 ¥0"));
  EXPECT_EQ(platform::ForDisplay(std::string_view("")), QString());
  EXPECT_EQ(platform::FromDisplay(QString("¥1,234")), "\\1,234");
  // Multibyte characters beside the backslash must come through both conversions unchanged.
  EXPECT_EQ(platform::FromDisplay(platform::ForDisplay(std::string_view("山田\\"))), "山田\\");
}

}  // namespace
