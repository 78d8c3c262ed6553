#pragma once
// The monthly withholding income tax (ZeiKeisan / CalcIncomeTax).
#include <cstdint>

#include "core/FileResult.h"
#include "core/WithholdingTax.h"
#include "pay/PayRules.h"

namespace pay {

// Told once per calculation run (a timecard, a list build) when the 乙 table
// was needed but could not be read.
inline constexpr const char* kTaxTableUnreadText =
    "税額表のファイル（tax.csv）を読み込めませんでした。所得税は0円として計算します。";

// The largest taxable amount the tax is computed for: the 乙 table and the
// confirmed record hold whole yen as a Long. Above it nothing is computed and
// the result says so; the amount is never cut down to fit.
inline constexpr double kMaxTaxableAmount = 2147483647;
inline constexpr const char* kTaxableTooLargeText =
    "課税対象額が2,147,483,647円を超えているため、所得税を計算できません。";

struct IncomeTaxResult {
  double Tax = 0;
  // False when nothing was computed and the screen keeps what it shows
  // (甲 below 88,000): the pay list then leaves its tax cell empty.
  bool Written = false;
  double EmploymentDeduction = 0;  // the 甲 column's working value
  // The 乙 table's state: Missing or Damaged when tax.csv was needed but
  // could not be read (the tax is then 0).
  core::FileResult Table = core::FileResult::Ok;
  // The taxable amount was above kMaxTaxableAmount: no tax was computed
  // (Written is false, Tax 0).
  bool TooLarge = false;
  // 甲 with a dependants count outside 0..7 (a record from elsewhere): no tax
  // was computed (Written is false, Tax 0).
  bool DependantsRefused = false;
};

// The 甲 column is taken when `kouDeclared` is 1, else the 乙 column from
// `table`. A taxable amount of 0 or less is never taxed.
IncomeTaxResult CalcIncomeTax(double taxableAmount, int16_t kouDeclared, double dependants,
                              const core::TaxTable& table, bool noTaxBelowKouMinimum = false);

// The 甲 column alone: 10-yen multiple, or 0.
double KouColumnTax(double taxableAmount, double dependants, double* deduction = nullptr);

}  // namespace pay
