// Pricing one day by band and day kind, and the overtime premium.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "pay/Exact.h"
#include "pay/PayFixtures.h"
#include "pay/PeriodPay.h"

using namespace pay;
using namespace paytest;

namespace {

// Splits and prices one day of a person with wage 1000 under `rules`.
DayPrice Price(const PayRules& rules, const Punches& t, int16_t kind,
               const PayPerson& person = Hourly(1000)) {
  const DayTimes d = CalcDayTimes(SortTimeBands(rules), t, kind, rules, SplitOptions{});
  const float wage = core::WageOnDate(person.WageHistory, 2024, 5, 1);
  return PriceDay(d, kind, wage, rules, person);
}

TEST(DayPay, WeekdayEveningBands) {
  const DayPrice p = Price(PremiumRules(), Work(21, 0, 23, 0), kWeekday);
  EXPECT_EQ(p.BandPay[3], 1250);
  EXPECT_EQ(p.BandPay[4], 1350);
  EXPECT_EQ(p.DayPay, 2600);
  EXPECT_EQ(p.HolidayPremiumPay, 0);
}

TEST(DayPay, HolidayPremiumPaidSeparatelyWithBothSwitchesOff) {
  const DayPrice p = Price(PremiumRules(), Work(21, 0, 23, 0), kHoliday);
  EXPECT_EQ(p.BandPay[3] + p.BandPay[4], 2600);
  EXPECT_EQ(p.HolidayPremiumPay, 700);
  EXPECT_EQ(p.DayPay, 3300);
}

TEST(DayPay, HolidayUpliftFoldedIntoTheRate) {
  PayRules rules = PremiumRules();
  rules.PremiumSwitches[0] = 1;  // 休日の割り増しを含めてアップする
  const DayPrice p = Price(rules, Work(21, 0, 23, 0), kHoliday);
  EXPECT_EQ(p.BandPay[3], 1687);
  EXPECT_EQ(p.BandPay[4], 1822);
  EXPECT_EQ(p.HolidayPremiumPay, 0);
  EXPECT_EQ(p.DayPay, 1687 + 1822);
  // 普通 time is paid at the raised rate too.
  EXPECT_EQ(Price(rules, Work(9, 0, 11, 0), kHoliday).BandPay[2], 2700);
}

TEST(DayPay, YenBandPremiumsKeepTheHolidayPremiumSeparate) {
  PayRules rules = PremiumRules();
  rules.BandPremiumUnit = 1;
  rules.PremiumValue[2] = 100;  // 夜間 +100 yen
  rules.PremiumSwitches[0] = 1;
  const DayPrice p = Price(rules, Work(21, 0, 22, 0), kHoliday);
  EXPECT_EQ(p.BandPay[3], 1100);
  EXPECT_EQ(p.HolidayPremiumPay, 350);
  // Yen holiday premium: 8 h of 普通 and 300 yen an hour.
  rules.HolidayPremiumUnit = 1;
  rules.PremiumValue[4] = 300;
  const DayPrice q = Price(rules, Work(9, 0, 17, 0), kHoliday);
  EXPECT_EQ(q.BandPay[2], 8000);
  EXPECT_EQ(q.HolidayPremiumPay, 2400);
}

TEST(DayPay, OwnBandPremiumsPerDayKind) {
  PayRules rules = PremiumRules();
  rules.PremiumSwitches[1] = 1;  // 休日・土曜もそれぞれ時間帯による設定を行う
  rules.PremiumValue[22] = 50;   // Saturday 夜間
  rules.PremiumValue[12] = 40;   // holiday 夜間
  EXPECT_EQ(Price(rules, Work(20, 0, 21, 0), kSaturday).BandPay[3], 1500);
  EXPECT_EQ(Price(rules, Work(20, 0, 21, 0), kHoliday).BandPay[3], 1400);
  EXPECT_EQ(Price(rules, Work(20, 0, 21, 0), kWeekday).BandPay[3], 1250);
  const DayPrice sat = Price(rules, Work(9, 0, 17, 0), kSaturday);
  EXPECT_EQ(sat.BandPay[2], 8000);
  EXPECT_EQ(sat.SaturdayPremiumPay, 0);
}

TEST(DayPay, PersonalFixedFlags) {
  PayPerson person = Hourly(1000);
  person.FixedAcrossBands = 1;
  EXPECT_EQ(Price(PremiumRules(), Work(21, 0, 23, 0), kWeekday, person).DayPay, 2000);
  person = Hourly(1000);
  person.FixedAcrossDays = 1;
  PayRules rules = PremiumRules();
  rules.PremiumSwitches[0] = 1;
  const DayPrice p = Price(rules, Work(21, 0, 23, 0), kHoliday, person);
  EXPECT_EQ(p.DayPay, 2600);
  EXPECT_EQ(p.HolidayPremiumPay, 0);
}

TEST(DayPay, DayBeforeTheFirstWageEntry) {
  PayPerson person;
  person.WageHistory.push_back({2030, 1, 1, 1000});
  PayRules rules = PremiumRules();
  EXPECT_EQ(Price(rules, Work(21, 0, 23, 0), kWeekday, person).DayPay, 0);
  rules.BandPremiumUnit = 1;
  rules.PremiumValue[3] = 250;
  EXPECT_EQ(Price(rules, Work(22, 0, 23, 0), kWeekday, person).DayPay, 250);
}

TEST(DayPay, AmountsAreCutFromTheExactValue) {
  EXPECT_EQ(Price(DefaultRules(), Work(9, 0, 16, 59), kWeekday).BandPay[2], 7983);
  // 5 minutes of 深夜 at 800 yen and 35 %: exactly 90 yen.
  PayRules rules = DefaultRules();
  rules.PremiumValue[3] = 35;
  EXPECT_EQ(Price(rules, Work(22, 0, 22, 5), kWeekday, Hourly(800)).BandPay[4], 90);
  // 1:30 of 深夜 at 25 %, and the same with 250 yen.
  rules.PremiumValue[3] = 25;
  EXPECT_EQ(Price(rules, Work(22, 0, 23, 30), kWeekday).BandPay[4], 1875);
  rules.BandPremiumUnit = 1;
  rules.PremiumValue[3] = 250;
  EXPECT_EQ(Price(rules, Work(22, 0, 23, 30), kWeekday).BandPay[4], 1875);
}

TEST(DayPay, OvertimePremiumOnTop) {
  PayRules rules = DefaultRules();
  rules.OvertimeThresholdMinutes = H(8);
  rules.OvertimePremium = 25;
  DayPrice p = Price(rules, Work(8, 0, 17, 30), kWeekday);
  EXPECT_EQ(p.OvertimePay, 375);
  EXPECT_EQ(p.BandPay[2], 9500);  // the overtime hours stay in the band pay
  rules.OvertimePremiumUnit = 1;
  rules.OvertimePremium = 300;
  EXPECT_EQ(Price(rules, Work(8, 0, 17, 20), kWeekday).OvertimePay, 400);
  EXPECT_EQ(Price(rules, Work(8, 0, 16, 0), kWeekday).OvertimePay, 0);
}

// One wage in force for the employee screens and the pay: dates compare as
// day counts, so a stored start that lies past its month's end counts from
// the day it rolls over to.
TEST(WageHistory, LatestEntryNotAfterTheDay) {
  const std::vector<core::WageEntry> h{{2006, 4, 1, 900}, {2007, 4, 1, 1000}, {2007, 4, 31, 1100}};
  const struct {
    int y, m, d;
    float wage;
  } cases[] = {
      {2006, 3, 31, 0},   {2006, 4, 1, 900},  {2007, 3, 31, 900}, {2007, 4, 1, 1000},
      {2007, 4, 30, 1000}, {2007, 5, 1, 1100}, {2007, 3, 32, 1000},  // 32 March is 1 April
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::WageOnDate(h, c.y, c.m, c.d), c.wage) << c.y << "/" << c.m << "/" << c.d;
  EXPECT_EQ(core::WageOnDate({}, 2007, 4, 1), 0);
}

// Exact arithmetic refuses what it cannot hold, never wraps.
TEST(ExactArithmetic, OverflowIsAnError) {
  const Exact big = ExactInt(INT64_MAX);
  EXPECT_EQ(Floor(big * ExactInt(2) / ExactInt(4)), INT64_MAX / 2);
  EXPECT_THROW(Floor(big * ExactInt(2)), std::overflow_error);
  EXPECT_THROW(big * big * big, std::overflow_error);
  EXPECT_THROW(ExactRatio(1, INT64_MAX) + ExactRatio(1, INT64_MAX - 1) + ExactRatio(1, INT64_MAX - 2),
               std::overflow_error);
  EXPECT_THROW(ExactOf(1e40), std::overflow_error);  // beyond 2^127
  EXPECT_THROW(ExactInt(1) / ExactInt(0), std::domain_error);
  EXPECT_EQ(Ceil(ExactRatio(-7, 2)), -3);
  EXPECT_EQ(Floor(ExactRatio(-7, 2)), -4);
}

// Int of quotients whose double value rounds onto a whole number: the cut
// must still be taken from the true value.
TEST(ExactArithmetic, FloorOfNearWholeQuotients) {
  constexpr int64_t k53 = int64_t{1} << 53;
  const struct {
    int64_t n, d, floor;
  } cases[] = {
      {k53 - 2, k53 - 1, 0},           // 0.99999999999999989
      {-(k53 - 2), k53 - 1, -1},
      {k53 - 1, k53 - 2, 1},
      {3 * (k53 / 4) - 1, 3, k53 / 4 - 1},
      {-(3 * (k53 / 4) - 1), 3, -(k53 / 4)},
      {k53 - 1, 1, k53 - 1},
      {k53, 3, 3002399751580330},      // terms beyond 2^53
      {-k53 * 8 - 1, 8, -k53 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(Floor(ExactRatio(c.n, c.d)), c.floor) << c.n << "/" << c.d;
}

}  // namespace
