// The withholding income tax of the 甲 and 乙 columns.
#include <gtest/gtest.h>

#include "pay/IncomeTax.h"
#include "pay/PayFixtures.h"

using namespace pay;

namespace {

// A small 乙 table: bound (exclusive) and tax; around 100,000 the tax is
// the amount looked up, so a test sees which amount was passed.
core::TaxTable SmallTable() {
  core::TaxTable t = paytest::TableOf({{89000, 3200}});
  for (int32_t a = 89000; a < 100010; ++a) {
    t.Bounds.push_back(a + 1);
    t.Taxes.push_back(a < 99990 ? 3500 : a);
  }
  t.Bounds.push_back(400000);
  t.Taxes.push_back(60000);
  return t;
}

TEST(KouColumn, WorkedValues) {
  struct Case {
    double taxable;
    double dependants;
    double deduction;
    double tax;
  } cases[] = {
      {88000, 0, 54167, 110},    {135416, 0, 54167, 2480},     {135417, 0, 54167, 2480},
      {140000, 1, 56000, 1030},  {150001.5, 0, 60001, 2920},   {200000, 0, 75000, 4670},
      {200000, 1, 75000, 3080},  {200000, 2, 75000, 1500},     {300000, 0, 105000, 8210},
      {300000, 2, 105000, 5000}, {1000000, 0, 191667, 128300}, {2000000, 1, 241667, 445000},
      {150000, 5, 60000, 0},     {90000, 5, 54167, 0},
  };
  for (const Case& c : cases) {
    const IncomeTaxResult r = CalcIncomeTax(c.taxable, 1, c.dependants, SmallTable());
    EXPECT_TRUE(r.Written);
    EXPECT_EQ(r.EmploymentDeduction, c.deduction) << c.taxable << " / " << c.dependants;
    EXPECT_EQ(r.Tax, c.tax) << c.taxable << " / " << c.dependants;
  }
}

TEST(KouColumn, BelowMinimumIsNotTaxedAndNotWritten) {
  const IncomeTaxResult r = CalcIncomeTax(87999, 1, 0, SmallTable());
  EXPECT_EQ(r.Tax, 0);
  EXPECT_FALSE(r.Written);
}

TEST(KouColumn, FractionalDependants) {
  // 2.5 × 31,667 = 79,167.5 taken off: B = 200,000 − 75,000 − 79,167.5.
  EXPECT_EQ(KouColumnTax(200000, 1.5), 2290);
}

TEST(OtsuColumn, LooksUpTheRoundedAmount) {
  EXPECT_EQ(CalcIncomeTax(100000.5, 0, 0, SmallTable()).Tax, 100000);  // halves to even
  EXPECT_EQ(CalcIncomeTax(100001.5, 0, 0, SmallTable()).Tax, 100002);
  EXPECT_EQ(CalcIncomeTax(95000, 0, 0, SmallTable()).Tax, 3500);
  EXPECT_EQ(CalcIncomeTax(88000, 0, 0, SmallTable()).Tax, 3200);
  EXPECT_EQ(CalcIncomeTax(50000, 0, 0, SmallTable()).Tax, 1500);
}

TEST(IncomeTax, NeverNegative) {
  // Insurance above a month without work: a negative taxable amount.
  const IncomeTaxResult r = CalcIncomeTax(-12000, 0, 0, SmallTable());
  EXPECT_EQ(r.Tax, 0);
  EXPECT_TRUE(r.Written);
  EXPECT_EQ(CalcIncomeTax(0, 0, 0, SmallTable()).Tax, 0);
}

TEST(IncomeTax, MissingTableGivesZeroAndTellsTheCaller) {
  const IncomeTaxResult r = CalcIncomeTax(200000, 0, 0, core::TaxTable{});
  EXPECT_EQ(r.Tax, 0);
  EXPECT_EQ(r.Table, core::FileResult::Missing);
}

TEST(IncomeTax, AlternateScreenExemptsSmallAmountsInBothColumns) {
  const IncomeTaxResult r = CalcIncomeTax(50000, 0, 0, SmallTable(), true);
  EXPECT_EQ(r.Tax, 0);
  EXPECT_FALSE(r.Written);
  EXPECT_EQ(CalcIncomeTax(88000, 0, 0, SmallTable(), true).Tax, 3200);
}

}  // namespace

// The 乙 table takes whole yen as a Long: an amount above it used to be cut
// to 2,147,483,647 and taxed as that. Now neither column computes a tax for
// it, and the result says why.
TEST(IncomeTax, AnAmountBeyondALongIsReportedNeverCutDown) {
  const core::TaxTable table = SmallTable();
  for (int16_t kou : {0, 1}) {
    const IncomeTaxResult fits = CalcIncomeTax(2147483647.4, kou, 0, table);
    EXPECT_FALSE(fits.TooLarge) << kou;
    EXPECT_TRUE(fits.Written) << kou;
    for (double amount : {2147483647.5, 3e9, 1e20}) {
      const IncomeTaxResult r = CalcIncomeTax(amount, kou, 0, table);
      EXPECT_TRUE(r.TooLarge) << amount << " / " << kou;
      EXPECT_FALSE(r.Written) << amount << " / " << kou;
      EXPECT_EQ(r.Tax, 0) << amount << " / " << kou;
    }
  }
}
