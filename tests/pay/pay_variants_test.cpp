// The yearly lists' month rows, the daily list's one day, the roster's
// estimate from planned times, and the duration texts.
#include <gtest/gtest.h>

#include "core/Runtime.h"
#include "pay/PayFixtures.h"
#include "pay/ConfirmedMonth.h"
#include "pay/PayTexts.h"
#include "pay/PeriodPay.h"

using namespace pay;
using namespace paytest;

namespace {

// Checks the forms in which a priced period is shown: month rows of yearly lists, a single day,
// the estimate from planned times, and the texts for durations and amounts. The fixtures build
// rules, days and amounts and run them through the same calculation, differing in the options they
// pass; StoreMonthRow, OneDayOf and EstimateOf then pick out what each list needs. Tests alter the
// fixture's members before pricing, so the order of those steps matters. The last test works on a
// confirmed record instead of a priced period.
class YearlyMonthTest : public ::testing::Test {
 protected:
  // Twenty of the 31 days have 8 h each, so 160 h at 1,000 yen give 160,000 and commuting adds 20
  // × 500. The other days stay without stamps.
  YearlyMonthTest() {
    days = Days(2024, 5, 1, 31);
    for (int d = 0; d < 20; ++d) days[d].Times = Work(9, 0, 17, 0);
    amounts.Commuting = 500;
    amounts.Insurance = 10000;
    amounts.Deductions = 1000;
    options.Commuting = CommutingDays::DaysWithWork;
    options.WrapBandNeedsLaterStart = true;
  }
  PeriodPay Month(const PayPerson& person) {
    return Through(rules, person, days, amounts, options);
  }
  PayRules rules = DefaultRules();
  std::vector<PayDay> days;
  PayAmounts amounts;
  PayOptions options;
};

// With true the row is added to, so storing one month twice doubles each slot. Worked time is kept
// in days: 160 h are 160 / 24. Taxable pay is 170,000 less 10,000 insurance and 10,000 commuting,
// and the tax of 4,500 is 3 % of that.
TEST_F(YearlyMonthTest, AnnualListAddsEachMonth) {
  const PeriodPay m = Month(Hourly(1000));
  EXPECT_EQ(m.BasePay, 160000);
  YearRow row{};
  StoreMonthRow(m, row, true);
  StoreMonthRow(m, row, true);
  EXPECT_EQ(row[kSlotDays], 40);
  EXPECT_DOUBLE_EQ(row[kSlotWorked], 2 * 160.0 / 24.0);
  EXPECT_EQ(row[kSlotBasePay], 320000);
  EXPECT_EQ(row[kSlotGross], 2 * 170000.0);
  EXPECT_EQ(row[kSlotTaxable], 2 * 150000.0);
  EXPECT_EQ(row[kSlotTax], 2 * 4500.0);
  EXPECT_EQ(row[kSlotNet], 2 * (170000.0 - 10000 - 4500 - 1000));
}

// With false the slots are overwritten, so storing the same month again changes nothing.
TEST_F(YearlyMonthTest, OnePersonsYearAssignsTheMonthRow) {
  const PeriodPay m = Month(Hourly(1000));
  YearRow row{};
  StoreMonthRow(m, row, false);
  StoreMonthRow(m, row, false);
  EXPECT_EQ(row[kSlotDays], 20);
  EXPECT_EQ(row[kSlotBasePay], 160000);
  EXPECT_EQ(row[kSlotTax], 4500);
}

// 160 h at 300 yen leave 38,000 taxable, below the 88,000 where the 甲 tax begins. The tax then
// counts as not written and the row keeps its earlier 77, while the net pay is still reckoned with
// a tax of 0.
TEST_F(YearlyMonthTest, KouBelowMinimumLeavesTheTaxSlot) {
  PayPerson person = Hourly(300);
  person.KouDeclared = 1;
  YearRow row{};
  row[kSlotTax] = 77;
  StoreMonthRow(Month(person), row, false);
  EXPECT_EQ(row[kSlotTax], 77);
  EXPECT_EQ(row[kSlotNet], 48000 + 10000 - 10000 - 1000);
}

// A monthly salary does not depend on stamps, so it remains as base pay with 0 days and 0 time.
TEST_F(YearlyMonthTest, NoStampsGivesOnlyTheSalary) {
  for (PayDay& d : days) d.Times = {};
  PayPerson monthly = Hourly(1000);
  monthly.PayType = 1;
  monthly.MonthlySalary = "200000";
  YearRow row{};
  StoreMonthRow(Month(monthly), row, false);
  EXPECT_EQ(row[kSlotDays], 0);
  EXPECT_EQ(row[kSlotWorked], 0);
  EXPECT_EQ(row[kSlotBasePay], 200000);
}

// The daily list's day: a period of that day alone, read by OneDayOf.
OneDayPay CalcOneDayPay(const PayRules& rules, const PayPerson& person, const PayDay& day) {
  // The options and the reading must name the same day, hence 1 in both. Empty amounts keep
  // commuting and deductions out of the figure.
  return OneDayOf(Through(rules, person, {day}, {}, OneDayOptions(1)), person, 1);
}

class OneDayTest : public ::testing::Test {
 protected:
  OneDayTest() {
    rules.OvertimeThresholdMinutes = H(8);
    day.Year = 2024;
    day.Month = 5;
    day.Day = 1;
  }
  PayRules rules = DefaultRules();
  PayDay day;
};

// The 10:30 earn 10,500 and the 2:30 above 8 h add the premium alone: 2.5 × 250 = 625 at 25 %, or
// 2.5 × 300 = 750 once unit 1 makes it yen per hour.
TEST_F(OneDayTest, HourlyPayWithOvertime) {
  day.Times = Work(8, 0, 18, 30);
  rules.OvertimePremium = 25;
  OneDayPay r = CalcOneDayPay(rules, Hourly(1000), day);
  EXPECT_TRUE(r.Listed);
  EXPECT_EQ(r.Day.Times.Overtime, H(2, 30));
  EXPECT_EQ(r.Amount, 11125);
  EXPECT_EQ(r.AmountText, "11125");
  rules.OvertimePremiumUnit = 1;
  rules.OvertimePremium = 300;
  EXPECT_EQ(CalcOneDayPay(rules, Hourly(1000), day).Amount, 11250);
}

TEST_F(OneDayTest, NightWithBandPremiums) {
  // The normal band has no premium, so the values skip it: 0 and 1 belong to bands 0 and 1, but 2
  // to band 3 and 3 to band 4. Here 3 h at 1,100 and 5 h at 1,250 make 9,550.
  rules.PremiumValue[0] = 10;
  rules.PremiumValue[1] = 10;
  rules.PremiumValue[3] = 25;
  // Set out of reach, so that no overtime premium mixes with the band premiums.
  rules.OvertimeThresholdMinutes = H(24);
  day.Times = Work(22, 0, 6, 0);
  EXPECT_EQ(CalcOneDayPay(rules, Hourly(1000), day).Amount, 9550);
}

TEST_F(OneDayTest, PayByPayTypeAndWhoIsListed) {
  day.Times = WorkOut(9, 0, 12, 0, 13, 0, 18, 0);
  PayPerson monthly = Hourly(1000);
  monthly.PayType = 1;
  OneDayPay r = CalcOneDayPay(rules, monthly, day);
  EXPECT_TRUE(r.Listed);
  EXPECT_EQ(r.Day.Times.WorkedTotal(), H(8));
  EXPECT_EQ(r.Day.Times.OutTotal(), H(1));
  EXPECT_EQ(r.AmountText, "(月) 0");
  PayPerson daily = Hourly(1000);
  daily.PayType = 2;
  daily.DailyWage = "8000";
  r = CalcOneDayPay(rules, daily, day);
  EXPECT_EQ(r.Amount, 8000);
  EXPECT_EQ(r.AmountText, "(日) 8000");
  // Only going-out time: the day is worked but nobody is listed.
  rules.RoundingMode = 1;
  // In 15-minute steps 9:05 to 9:12 and 13:00 to 13:10 leave no work, while the going out from
  // 9:12 widens to 9:00 to 13:00. That alone marks the day as worked, but being listed needs work
  // time.
  day.Times = WorkOut(9, 5, 9, 12, 13, 0, 13, 10);
  r = CalcOneDayPay(rules, daily, day);
  EXPECT_FALSE(r.Listed);
  EXPECT_TRUE(r.Day.Times.Worked);
  day.Times = {};
  EXPECT_FALSE(CalcOneDayPay(rules, Hourly(1000), day).Listed);
}

class RosterEstimateTest : public ::testing::Test {
 protected:
  RosterEstimateTest() { days = Days(2024, 5, 1, 5); }
  // Takes the commuting amount as text, so that the reading of such texts is covered too.
  RosterEstimate Estimate(const PayPerson& person = Hourly(1000), const std::string& c = "500") {
    PayAmounts amounts;
    amounts.Commuting = core::Val(c);
    return EstimateOf(Through(rules, person, days, amounts, RosterEstimateOptions()));
  }
  PayRules rules = DefaultRules();
  std::vector<PayDay> days;
};

// The 11 h day is paid as 11,000 although the rules hold a break after 6 h and an overtime
// premium: the estimate's options leave both out.
TEST_F(RosterEstimateTest, PlannedTimesWithoutBreakOrOvertime) {
  rules.AutoBreakAfterMinutes = {H(6), 0, 0, 0, 0};
  rules.AutoBreakMinutes = {60, 0, 0, 0, 0};
  rules.OvertimeThresholdMinutes = H(8);
  rules.OvertimePremium = 25;
  days[0].Times = Work(9, 0, 20, 0);
  days[1].Times = WorkOut(9, 0, 12, 0, 13, 0, 18, 0);
  const RosterEstimate e = Estimate();
  EXPECT_EQ(e.BasePay, 11000 + 8000);
  EXPECT_EQ(e.DaysWorked, 2);
  EXPECT_EQ(e.CommutingPay, 1000);
}

// The day has no paid work, yet its going out makes it count for commuting. A text without a
// leading number, such as "なし", gives 0.
TEST_F(RosterEstimateTest, GoingOutAloneCountsTheDay) {
  rules.RoundingMode = 1;
  days[0].Times = WorkOut(9, 5, 9, 12, 13, 0, 13, 10);
  const RosterEstimate e = Estimate(Hourly(1000), "500円");
  EXPECT_EQ(e.BasePay, 0);
  EXPECT_EQ(e.DaysWorked, 1);
  EXPECT_EQ(e.CommutingPay, 500);
  EXPECT_EQ(Estimate(Hourly(1000), "なし").CommutingPay, 0);
}

// The night band pays 5 × 1,250 = 6,250. With switch 0 off, the holiday's 35 % is taken on the
// plain 5,000, giving 1,750. With it on, the 35 % applies to the raised pay, 6,250 × 1.35 =
// 8,437.5, expected as 8437. Premiums in yen are simply added per hour, 5 × 300, even though the
// switch is still on.
TEST_F(RosterEstimateTest, HolidayNightUplift) {
  rules.PremiumValue[3] = 25;
  rules.PremiumValue[4] = 35;
  days[0].Times = Work(22, 0, 3, 0);
  days[0].Kind = kHoliday;
  EXPECT_EQ(Estimate().BasePay, 6250 + 1750);
  rules.PremiumSwitches[0] = 1;
  EXPECT_EQ(Estimate().BasePay, 8437);
  rules.BandPremiumUnit = 1;
  rules.HolidayPremiumUnit = 1;
  rules.PremiumValue[3] = 250;
  rules.PremiumValue[4] = 300;
  EXPECT_EQ(Estimate().BasePay, 6250 + 1500);
}

TEST_F(RosterEstimateTest, EmptyRowCostsNothing) {
  const RosterEstimate e = Estimate();
  EXPECT_EQ(e.BasePay, 0);
  EXPECT_EQ(e.DaysWorked, 0);
  EXPECT_EQ(e.CommutingPay, 0);
}

// Compares the planned times as entered, before rounding. The first two days count because a start
// differs from its end; the third has equal times and the last two are blank.
TEST_F(RosterEstimateTest, DailyPayDaysCountRawPlannedTimes) {
  rules.RoundingMode = 1;
  days[0].Times = Work(9, 5, 9, 10);                  // differs, though rounding drops it
  days[1].Times = WorkOut(0, 0, 12, 0, 13, 0, 0, 0);  // only going out planned
  days[2].Times = Work(9, 0, 9, 0);
  EXPECT_EQ(CountPlannedDays(days), 2);
}

// A signed part has a blank in the sign's place, so 8:05 shows as " 8: 5" when neither part is
// padded. The two-digit styles pad the minutes, and hours run on past 24 in each style.
TEST(DurationTexts, EachCallersForm) {
  struct Case {
    int64_t minutes;
    DurationStyle style;
    const char* text;
  } cases[] = {
      {H(8, 5), DurationStyle::SignedColonSigned, " 8: 5"},
      {H(31, 30), DurationStyle::SignedColonSigned, " 31: 30"},
      {H(24), DurationStyle::SignedColonSigned, " 24: 0"},
      {0, DurationStyle::SignedColonSigned, " 0: 0"},
      {H(8, 5), DurationStyle::PlainColonPlain, "8:5"},
      {H(36), DurationStyle::PlainColonPlain, "36:0"},
      {H(123, 5), DurationStyle::PlainColonSpaceTwoDigits, "123: 05"},
      {30, DurationStyle::PlainColonSpaceTwoDigits, "0: 30"},
      {H(160, 30), DurationStyle::SignedColonSpaceTwoDigits, " 160: 30"},
      {0, DurationStyle::SignedColonSpaceTwoDigits, " 0: 00"},
      {H(36, 5), DurationStyle::SignedColonTwoDigits, " 36:05"},
      {H(8, 30), DurationStyle::HoursMinutesJapanese, "8時間30分"},
      {0, DurationStyle::HoursMinutesJapanese, "0時間00分"},
      {H(8, 5), DurationStyle::HoursMinutesJapanese, "8時間05分"},
      {H(160, 0), DurationStyle::HoursMinutesJapanese, "160時間00分"},
  };
  for (const Case& c : cases) EXPECT_EQ(DurationText(c.minutes, c.style), c.text);
}

// Stored fractions of a day to the minutes shown: the nearest second first.
TEST(DurationTexts, StoredDurationMinutes) {
  // After rounding to seconds, part minutes are cut off: 29.5 minutes are 1,770 s and show as 29,
  // while 29.9917 minutes become 1,800 s and show as 30. The same step absorbs the error of a
  // value that was stored as a float.
  const struct {
    double days;
    int64_t minutes;
  } cases[] = {
      {0.0, 0},          {0.99999, H(23, 59)}, {0.999995, H(24)},    {1.0, H(24)},
      {0.5, H(12)},      {1.5, H(36)},         {8.5 / 24, H(8, 30)}, {float(8.5 / 24), H(8, 30)},
      {29.5 / 1440, 29}, {29.9917 / 1440, 30}, {-0.5, -H(12)},
  };
  for (const auto& c : cases) EXPECT_EQ(StoredDurationMinutes(c.days), c.minutes) << c.days;
}

// Hours to two decimals, without a leading zero or trailing ones: 5 / 60 is .08 and 8:30 is 8.5.
TEST(DurationTexts, DecimalHours) {
  EXPECT_EQ(DecimalHoursText(5), ".08");
  EXPECT_EQ(DecimalHoursText(20), ".33");
  EXPECT_EQ(DecimalHoursText(45), ".75");
  EXPECT_EQ(DecimalHoursText(H(8, 30)), "8.5");
  EXPECT_EQ(DecimalHoursText(H(123)), "123");
}

// The lists' amounts: the general text below ten million, whole digits above,
// and no 16-bit cap on the hours of a year's durations.
TEST(ListTexts, AmountsAndLongDurations) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},           {10000, "10000"},        {-4500, "-4500"},
      {0.5, "0.5"},       {1234.5, "1234.5"},      {9999999, "9999999"},
      {90000000, "90000000"}, {123456789.4, "123456789"}, {-12345678, "-12345678"},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountText(c.value), c.text) << c.value;
  EXPECT_EQ(DurationText(H(160, 5), DurationStyle::SignedColonSigned), " 160: 5");
  // 40,000 hours lie above 32,767, the most a 16-bit count could hold.
  EXPECT_EQ(DurationText(H(40000, 1), DurationStyle::SignedColonSigned), " 40000: 1");
}

// A confirmed month's commuting follows the label it was confirmed under.
TEST(ConfirmedMonth, CommutingByTheRecordsLabel) {
  core::ConfirmedPayRecord r;
  r.AllowanceAmounts[0] = 500;
  r.WorkDays = 20;
  // A label decides by itself: hourly and daily pay give 500 × 20 = 10,000 even if the present pay
  // type is 1, and monthly pay gives 500 once. Without a label the present type decides, and 1
  // means monthly.
  const struct {
    const char* label;
    int32_t present;
    double commuting;
  } cases[] = {
      {" 時給 \\1,000", 1, 10000}, {" 日給 \\8,000", 1, 10000}, {" 月給 \\200,000", 0, 500},
      {"", 0, 10000},                {"", 2, 10000},               {"", 1, 500},
  };
  for (const auto& c : cases) {
    r.PayBasis = c.label;
    EXPECT_EQ(ConfirmedCommuting(r, c.present), c.commuting) << c.label << c.present;
  }
}

}  // namespace
