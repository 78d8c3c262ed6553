// One person's pay period as the timecard shows it, and the pay list's row.
#include <gtest/gtest.h>

#include "core/Runtime.h"
#include "pay/PayFixtures.h"
#include "pay/PeriodPay.h"

using namespace pay;
using namespace paytest;

namespace {

// Four days go through the whole calculation: wage change, holiday, automatic break, overtime,
// then the totals. The fourth day has no times and must not count as worked.
TEST(PeriodPay, TimecardHourlyPeriod) {
  PayRules rules = PremiumRules();
  rules.OvertimeThresholdMinutes = H(8);
  rules.OvertimePremium = 25;
  // Thresholds and breaks pair up by index: once six hours are reached, 60 minutes come off. Days
  // 1 and 3 each lose an hour, while the two hours of day 2 stay whole.
  rules.AutoBreakAfterMinutes = {H(6), 0, 0, 0, 0};
  rules.AutoBreakMinutes = {60, 0, 0, 0, 0};
  PayPerson person = Hourly(1000);
  // The new wage counts from its own date on, so May 1 and 2 are paid at 1000 and May 3 at 1200.
  person.WageHistory.push_back({2024, 5, 3, 1200});
  std::vector<PayDay> days = Days(2024, 5, 1, 4);
  days[0].Times = Work(9, 0, 19, 0);   // 10 h less 1 h break: 9 h, 1 h overtime
  days[1].Times = Work(21, 0, 23, 0);  // 夜間 1 h, 深夜 1 h
  // Holiday hours stay in their ordinary bands and are counted a second time in the holiday slot.
  // The slot pays only the premium: 2 h at 1000 gives 700.
  days[1].Kind = kHoliday;
  days[2].Times = Work(9, 0, 0, 0);  // no clock-out: paid to the end of the day
  PayAmounts amounts;
  amounts.Commuting = 500;
  amounts.Allowances = {1000, 0, 0};
  amounts.Insurance = 3000;
  amounts.Deductions = 200;
  const PeriodPay p = Through(rules, person, days, amounts, PayOptions{}, ThreePercentTable());

  EXPECT_EQ(p.DaysWorked, 3);
  // Day 3 (wage 1200): 9:00-24:00, 15 h less 1 h break = 14 h; 6 h overtime.
  EXPECT_EQ(p.Days[2].Times.Hours[2], H(10));
  EXPECT_EQ(p.Days[2].Times.Overtime, H(6));
  EXPECT_EQ(p.BandHourTotals[2], H(9) + H(10));
  // One hour comes from day 2 (21:00-22:00) and two from day 3 (20:00-22:00).
  EXPECT_EQ(p.BandHourTotals[3], H(1) + H(2));
  EXPECT_EQ(p.BandHourTotals[4], H(1) + H(2));
  EXPECT_EQ(p.BandHourTotals[kHolidaySlot], H(2));
  // Break time is booked as out time of the band it is taken from, here one hour on each of days 1
  // and 3.
  EXPECT_EQ(p.BandOutTotals[2], H(2));
  EXPECT_EQ(p.OvertimeTotal, H(7));
  // Only the 25 percent premium is booked here, because the hours themselves are already paid in
  // their bands: 1 h of 1000 gives 250, 6 h of 1200 give 1800.
  EXPECT_EQ(p.OvertimePayTotal, 250 + 1800);
  // 9000 + (1250 + 1350 + 700) + (12000 + 3000 + 3240)
  EXPECT_EQ(p.PeriodPaySum, 9000 + 3300 + 18240);
  EXPECT_EQ(p.BandPayTotals[kHolidaySlot], 700);
  EXPECT_EQ(p.BasePay, 30540 + 2050);
  EXPECT_EQ(p.HoursPayTotal, 30540 + 2050);
  EXPECT_EQ(p.BasePayUnit, "円");
  EXPECT_EQ(p.PayBasisText, " 時給 \\1,200");
  // Commuting is a daily amount, 500 for each of the three days worked. It is also part of
  // AllowanceSum, 1000 + 1500.
  EXPECT_EQ(p.CommutingAmount, 1500);
  EXPECT_EQ(p.AllowanceSum, 2500);
  EXPECT_EQ(p.Totals.GrossPay, 32590 + 2500);
  // Insurance and commuting both leave the taxable amount, but commuting stays in the net pay
  // below.
  EXPECT_EQ(p.Totals.TaxableAmount, 35090 - 3000 - 1500);
  // The exact tax is 917.7; the fraction is dropped, not rounded.
  EXPECT_EQ(p.Totals.Tax.Tax, 917);  // 3 % of 30,590
  EXPECT_EQ(p.Totals.NetPay, 35090 - 3000 - 917 - 200);
}

// FinishPeriodPay runs on a hand-filled period, so the rounding of the sum is checked without any
// days.
TEST(PeriodPay, RoundedPeriodSumShowsAsWholeYen) {
  PeriodPay p;
  p.PeriodPaySum = 999.96;
  FinishPeriodPay(p, Hourly(1000), PayAmounts{}, PayOptions{});
  EXPECT_DOUBLE_EQ(p.PeriodPaySum, 1000.0);
  EXPECT_EQ(p.BasePay, 1000);
  EXPECT_EQ(core::RoundHalfUpDigits(7.44, 2), 7.4);
  // The nearest tenth of 7.446 is 7.4. The expected 7.5 comes from rounding digit by digit: 7.446
  // to 7.45, then to 7.5.
  EXPECT_EQ(core::RoundHalfUpDigits(7.446, 2), 7.5);
}

// An empty wage history pays nothing for the eight hours worked, and the basis text still shows a
// zero amount instead of staying blank.
TEST(PeriodPay, PayBasisWithoutWageEntryShowsZero) {
  PayPerson person;
  std::vector<PayDay> days = Days(2024, 5, 1, 2);
  days[0].Times = Work(9, 0, 17, 0);
  const PeriodPay p = Through(DefaultRules(), person, days, {}, {}, ThreePercentTable());
  EXPECT_EQ(p.PayBasisText, " 時給 \\0");
  EXPECT_EQ(p.BasePay, 0);
}

// The same days are paid by month and by day. Hours then no longer decide the base pay, and
// commuting follows the pay type too.
TEST(PeriodPay, MonthlyAndDailyPay) {
  PayRules rules = DefaultRules();
  rules.OvertimeThresholdMinutes = H(8);
  rules.OvertimePremium = 25;
  rules.NoIncomeTax = 1;
  std::vector<PayDay> days = Days(2024, 5, 1, 3);
  days[0].Times = Work(9, 0, 19, 0);
  days[1].Times = Work(9, 0, 17, 0);
  PayAmounts amounts;
  amounts.Commuting = 400;

  PayPerson monthly = Hourly(1000);
  monthly.PayType = 1;
  // The salary is free text, and the unit after the digits must not spoil the amount.
  monthly.MonthlySalary = "250000円";
  PeriodPay p = Through(rules, monthly, days, amounts, {}, ThreePercentTable());
  EXPECT_EQ(p.BasePay, 250000);
  EXPECT_EQ(p.BasePayUnit, "円(月給)");
  EXPECT_EQ(p.PayBasisText, " 月給 \\250,000");
  EXPECT_EQ(p.OvertimePayTotal, 500);  // shown, but not part of the salary
  EXPECT_EQ(p.CommutingAmount, 400);   // once a month
  EXPECT_EQ(p.Totals.Tax.Tax, 0);
  // Written stays false along with the zero tax when the rules switch income tax off.
  EXPECT_FALSE(p.Totals.Tax.Written);

  PayPerson daily = Hourly(1000);
  daily.PayType = 2;
  daily.DailyWage = "8000";
  p = Through(rules, daily, days, amounts, {}, ThreePercentTable());
  // Two days worked at 8000. The ten-hour first day adds no overtime to daily pay.
  EXPECT_EQ(p.BasePay, 16000);
  EXPECT_EQ(p.BasePayUnit, "円(日給)");
  EXPECT_EQ(p.PayBasisText, " 日給 \\8,000");
  EXPECT_EQ(p.CommutingAmount, 800);

  daily.PayType = 7;  // any other value is daily pay
  // These fresh days carry no times, so zero days worked bring both base pay and commuting to
  // zero.
  p = Through(rules, daily, Days(2024, 5, 1, 3), amounts, {}, ThreePercentTable());
  EXPECT_EQ(p.BasePay, 0);
  EXPECT_EQ(p.CommutingAmount, 0);
}

// The 50 of commuting is passed twice: inside the allowances (second argument) and alone (fourth).
// Gross is 900 + 50, taxable 950 - 100 - 50, net 950 - 100.
TEST(TotalPay, CommutingIsPaidButNotTaxed) {
  PayRules rules = DefaultRules();
  rules.NoIncomeTax = 1;
  const PayTotals t = TotalPay(900, 50, 100, 50, 0, rules, PayPerson{}, ThreePercentTable());
  EXPECT_EQ(t.GrossPay, 950);
  EXPECT_EQ(t.TaxableAmount, 800);
  EXPECT_EQ(t.NetPay, 850);
}

// Taxable amount and net pay may go below zero and are not clamped; the tax on a negative amount
// is zero.
TEST(TotalPay, MonthWithoutWorkButWithInsurance) {
  const PayTotals t = TotalPay(0, 0, 15000, 0, 0, DefaultRules(), PayPerson{}, ThreePercentTable());
  EXPECT_EQ(t.TaxableAmount, -15000);
  EXPECT_EQ(t.Tax.Tax, 0);
  EXPECT_EQ(t.NetPay, -15000);
}

TEST(PeriodPay, PayListRow) {
  // The pay list: commuting counted by days with a work interval, a partial
  // range of days, the wage history across two months.
  PayRules rules = PremiumRules();
  rules.RoundingMode = 1;
  PayPerson person;
  person.WageHistory = {{2024, 4, 1, 900}, {2024, 4, 16, 950}};
  person.KouDeclared = 1;
  std::vector<PayDay> days = Days(2024, 3, 21, 11);
  // March 21 to 31 fill indexes 0 to 10, so April 1 is index 11 and April 16 is index 26.
  for (const PayDay& d : Days(2024, 4, 1, 20)) days.push_back(d);
  days[0].Times = Work(9, 0, 17, 0);                     // Mar 21: wage 0
  days[11].Times = Work(9, 0, 17, 0);                    // Apr 1: 900
  days[26].Times = Work(8, 46, 17, 14);                  // Apr 16: 9:00-17:00 at 950
  days[27].Times = WorkOut(9, 5, 9, 12, 13, 0, 13, 10);  // only going out holds time
  PayAmounts amounts;
  amounts.Commuting = 300;
  amounts.Insurance = 1000;
  PayOptions list;
  list.Commuting = CommutingDays::DaysWithWork;
  list.WrapBandNeedsLaterStart = true;
  const PeriodPay p = Through(rules, person, days, amounts, list, ThreePercentTable());
  EXPECT_EQ(p.DaysWorked, 4);
  // The day with only going-out times counts as worked but not as a day with work. Commuting
  // follows this smaller count: 300 x 3 = 900.
  EXPECT_EQ(p.DaysWithWork, 3);
  EXPECT_EQ(p.BasePay, 0 + 7200 + 7600);
  // The text names one wage only, the latest one in the period, although three different wages
  // were paid.
  EXPECT_EQ(p.PayBasisText, " 時給 \\950");
  EXPECT_EQ(p.CommutingAmount, 900);
  EXPECT_EQ(p.Totals.GrossPay, 15700);
  EXPECT_EQ(p.Totals.TaxableAmount, 13800);
  EXPECT_EQ(p.Totals.Tax.Tax, 0);  // 甲 below 88,000
  EXPECT_FALSE(p.Totals.Tax.Written);
  EXPECT_EQ(p.Totals.NetPay, 14700);
  EXPECT_EQ(CountDaysWithWork(rules, days), 3);

  // 期間給与計算: only April 10..20 (period days 21..31).
  list.FirstDay = 21;
  // Period days count from 1, so day 21 is index 20, April 10. Of the stamped days only April 16
  // and 17 remain.
  list.LastDay = 31;
  const PeriodPay part = Through(rules, person, days, amounts, list, ThreePercentTable());
  EXPECT_EQ(part.DaysWorked, 2);
  EXPECT_EQ(part.BasePay, 7600);
  EXPECT_EQ(CountDaysWithWork(rules, days, 21, 31), 1);
}

TEST(PeriodPay, AlternateScreenHasNoBreakNoOvertime) {
  PayRules rules = DefaultRules();
  rules.AutoBreakAfterMinutes = {H(6), 0, 0, 0, 0};
  rules.AutoBreakMinutes = {45, 0, 0, 0, 0};
  rules.OvertimeThresholdMinutes = H(8);
  rules.OvertimePremium = 25;
  std::vector<PayDay> days = Days(2024, 5, 1, 1);
  days[0].Times = Work(9, 0, 19, 0);
  PayOptions alternate;
  // With both switches off the ten hours are paid as they stand, although the rules still define a
  // break and overtime.
  alternate.AutoBreak = false;
  alternate.Overtime = false;
  alternate.NoTaxBelowKouMinimum = true;
  const PeriodPay p = Through(rules, Hourly(1000), days, {}, alternate, ThreePercentTable());
  EXPECT_EQ(p.BandHourTotals[2], H(10));
  EXPECT_EQ(p.BandOutTotals[2], 0);
  EXPECT_EQ(p.OvertimeTotal, 0);
  EXPECT_EQ(p.BasePay, 10000);
  EXPECT_EQ(p.Totals.Tax.Tax, 0);
  const PeriodPay main = Through(rules, Hourly(1000), days, {}, {}, ThreePercentTable());
  EXPECT_EQ(main.BandHourTotals[2], H(9, 15));
  // The 45-minute break leaves 9.25 h, or 9250. The 1.25 h over the threshold give 312.5, of which
  // 312 is paid.
  EXPECT_EQ(main.BasePay, 9250 + 312);
  // Three percent of 9562 is 286.86, cut to 286. The alternate run above has no tax because of
  // NoTaxBelowKouMinimum.
  EXPECT_EQ(main.Totals.Tax.Tax, 286);
}

}  // namespace
