// Figures the pay cannot take: the 甲 rounding checked as the exact type
// checks itself, a dependants count or a wage beyond what the pay takes
// refused for that person, and an overflow refused, never thrown.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "pay/IncomeTax.h"
#include "pay/PayFixtures.h"
#include "pay/PeriodPay.h"

using namespace pay;
using namespace paytest;

namespace {

// 200,000 yen with the dependants counts of a record from elsewhere: the
// tax grows as the count falls, and once it is past 64 bits the rounding's
// multiplication by 10 used to wrap (−1E15 gave a negative tax of some
// 5.8E18) instead of overflowing as every other step does.
TEST(KouRounding, TheTenYenRoundingIsExactOrAnOverflow) {
  struct Case {
    double dependants;
    int64_t tax;  // 0: an overflow
  };
  for (const Case& c : {Case{0, 4670}, Case{-7.2e14, INT64_C(9120095999999804330)},
                        Case{-728153285506597, INT64_C(9223372036854767210)},
                        Case{-728153285506598, 0}, Case{-7.3e14, 0}, Case{-1e15, 0},
                        Case{-8e15, 0}, Case{-1e30, 0}}) {
    if (c.tax != 0) {
      EXPECT_EQ(KouColumnTax(200000, c.dependants), static_cast<double>(c.tax)) << c.dependants;
    } else {
      EXPECT_THROW(KouColumnTax(200000, c.dependants), std::overflow_error) << c.dependants;
    }
  }
}

// The 甲 column knows 0 to 7 dependants; a count outside, which only a
// record from elsewhere holds, computes no tax and says so.
TEST(IncomeTax, AKouDependantsCountOutsideZeroToSevenIsRefused) {
  const core::TaxTable& table = ThreePercentTable();
  for (double d : {0.0, 2.5, 7.0}) {
    const IncomeTaxResult r = CalcIncomeTax(200000, 1, d, table);
    EXPECT_FALSE(r.DependantsRefused) << d;
    EXPECT_EQ(r.Tax, KouColumnTax(200000, d)) << d;
  }
  for (double d : {-1e30, -1e15, -1e3, -1.0, 7.5, 1e30}) {
    const IncomeTaxResult r = CalcIncomeTax(200000, 1, d, table);
    EXPECT_TRUE(r.DependantsRefused) << d;
    EXPECT_FALSE(r.Written) << d;
    EXPECT_EQ(r.Tax, 0) << d;
    // The 乙 column does not read the count.
    EXPECT_FALSE(CalcIncomeTax(200000, 0, d, table).DependantsRefused) << d;
  }
}

std::vector<PayDay> OneDay(int leaveHour) {
  std::vector<PayDay> days = Days(2024, 5, 1, 1);
  days[0].Times = Work(9, 0, leaveHour, 0);
  return days;
}

// A wage beyond what a Single keeps in whole yen reaches the pay only from
// a staff file written elsewhere: that person's pay is refused, with every
// figure 0, and no exception leaves the calculation.
TEST(PayRefusal, AWageThePayCannotTakeRefusesThatPersonsPay) {
  for (float wage : {3.4e38f, 1e20f, -1e20f, 16777222.0f}) {
    PeriodPay p;
    ASSERT_NO_THROW(p = Through(DefaultRules(), Hourly(wage), OneDay(18), {}, {})) << wage;
    EXPECT_EQ(p.Refused, PayRefusal::Wage) << wage;
    EXPECT_EQ(p.BasePay, 0) << wage;
    EXPECT_EQ(p.Totals.NetPay, 0) << wage;
  }
  // The largest a box takes, as its file text reads back.
  const PeriodPay most = Through(DefaultRules(), Hourly(16777220.0f), OneDay(18), {}, {});
  EXPECT_EQ(most.Refused, PayRefusal::None);
  EXPECT_EQ(most.BasePay, 9.0 * 16777220);
}

TEST(PayRefusal, AKouPersonsDependantsOutsideZeroToSevenRefuseThePay) {
  PayPerson kou = Hourly(1000);
  kou.KouDeclared = 1;
  kou.Dependants = -1e30;
  EXPECT_EQ(Through(DefaultRules(), kou, OneDay(18), {}, {}).Refused, PayRefusal::Dependants);
  // Without the 甲 tax the count is not read.
  PayRules noTax = DefaultRules();
  noTax.NoIncomeTax = 1;
  EXPECT_EQ(Through(noTax, kou, OneDay(18), {}, {}).Refused, PayRefusal::None);
  kou.KouDeclared = 0;
  EXPECT_EQ(Through(DefaultRules(), kou, OneDay(18), {}, {}).Refused, PayRefusal::None);
}

// The last guard: a figure that still reaches the exact arithmetic and
// overflows it (an overtime premium of 1E20, which the time-band file and
// screen refuse) refuses the pay of the person it overflows for; a day
// without overtime is computed with the same rules.
TEST(PayRefusal, AnOverflowIsARefusedPayNeverAnException) {
  PayRules rules = DefaultRules();
  rules.OvertimeThresholdMinutes = H(8);
  rules.OvertimePremium = 1e20f;
  for (int16_t unit : {0, 1}) {
    rules.OvertimePremiumUnit = unit;
    PeriodPay p;
    ASSERT_NO_THROW(p = Through(rules, Hourly(1000), OneDay(19), {}, {})) << unit;
    EXPECT_EQ(p.Refused, PayRefusal::Overflow) << unit;
    EXPECT_EQ(p.Totals.NetPay, 0) << unit;
    const PeriodPay noOvertime = Through(rules, Hourly(1000), OneDay(17), {}, {});
    EXPECT_EQ(noOvertime.Refused, PayRefusal::None) << unit;
    EXPECT_EQ(noOvertime.BasePay, 8000) << unit;
  }
  EXPECT_EQ(PayRefusedText("山田", PayRefusal::Overflow),
            "山田さんの給与は計算できません。金額が計算できる範囲を超えています。");
}

}  // namespace
