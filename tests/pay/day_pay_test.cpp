// Pricing one day by band and day kind, and the overtime premium.
#include <gtest/gtest.h>

#include "pay/PayFixtures.h"
#include "pay/PeriodPay.h"

using namespace pay;
using namespace paytest;

namespace {

// Splits and prices one day of a person with wage 1000 under `rules`.
DayPrice Price(const PayRules& rules, const Punches& t, int16_t kind,
               const PayPerson& person = Hourly(1000)) {
  const DayTimes d = CalcDayTimes(SortTimeBands(rules), t, kind, rules, SplitOptions{});
  const float wage = WageOnDate(person.WageHistory, 2024, 5, 1);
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

TEST(WageHistory, LatestEntryNotAfterTheDay) {
  std::vector<core::WageEntry> h{{2006, 4, 1, 900}, {2007, 4, 1, 1000}};
  EXPECT_EQ(WageOnDate(h, 2007, 3, 31), 900);
  EXPECT_EQ(WageOnDate(h, 2007, 4, 1), 1000);
  EXPECT_EQ(WageOnDate(h, 2006, 3, 31), 0);
  EXPECT_EQ(WageOnDate({}, 2007, 4, 1), 0);
}

}  // namespace
