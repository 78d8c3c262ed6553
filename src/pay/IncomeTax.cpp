/*
 * Computes one month's withholding tax by one of two routes. CalcIncomeTax first settles the
 * amounts that need no computation or are refused, then hands a declared person to KouColumnTax,
 * which works by formula, and looks anyone else up in the tax table. The formula runs on exact
 * fractions until the final rounding, so its bracket bounds and whole-yen steps see true values.
 */
#include "pay/IncomeTax.h"

#include <cmath>

#include "core/PayFigures.h"
#include "core/Runtime.h"
#include "pay/Exact.h"

namespace pay {
namespace {

constexpr int64_t kKouMinimum = 88000;

}  // namespace

double KouColumnTax(double taxableAmount, double dependants, double* deduction) {
  // 200,000 yen with one dependant: deduction 75,000, remainder 200,000 - 75,000 - 2 × 31,667 =
  // 61,666, 5 % of that 3,083.3, rounded to 3,080.
  const Exact a = ExactOf(taxableAmount);
  const auto upTo = [&](int64_t bound) { return a <= ExactInt(bound); };
  Exact d;
  if (upTo(135416)) {
    d = ExactInt(54167);
  } else if (upTo(149999)) {
    d = a * ExactRatio(4, 10);
  } else if (upTo(299999)) {
    d = a * ExactRatio(3, 10) + ExactInt(15000);
  } else if (upTo(549999)) {
    d = a * ExactRatio(2, 10) + ExactInt(45000);
  } else if (upTo(833333)) {
    d = a * ExactRatio(1, 10) + ExactInt(100000);
  } else {
    d = a * ExactRatio(5, 100) + ExactInt(141667);
  }
  // The deduction goes up to a whole yen before it is subtracted: 75,000.3 counts as 75,001.
  const int64_t wholeDeduction = Ceil(d);
  if (deduction) *deduction = static_cast<double>(wholeDeduction);
  const Exact b =
      a - ExactInt(wholeDeduction) - (ExactOf(dependants) + ExactInt(1)) * ExactInt(31667);
  const auto bUpTo = [&](int64_t bound) { return b <= ExactInt(bound); };
  Exact tax;
  if (b < ExactInt(0)) {
    tax = ExactInt(0);
  } else if (bUpTo(162500)) {
    tax = b * ExactRatio(5, 100);
  } else if (bUpTo(275000)) {
    tax = b * ExactRatio(1, 10) - ExactInt(8125);
  } else if (bUpTo(579166)) {
    tax = b * ExactRatio(2, 10) - ExactInt(35625);
  } else if (bUpTo(750000)) {
    tax = b * ExactRatio(23, 100) - ExactInt(53000);
  } else if (bUpTo(1500000)) {
    tax = b * ExactRatio(33, 100) - ExactInt(128000);
  } else {
    tax = b * ExactRatio(4, 10) - ExactInt(233000);
  }
  // To 10 yen, halves up; the fraction is judged as a Single.
  const Exact q = tax / ExactInt(10);
  const int64_t whole = Floor(q);
  const float fraction = static_cast<float>(ToDouble(q - ExactInt(whole)));
  // Multiplied back exactly, so a tax beyond 64 bits is an overflow like any other.
  const Exact tens = (ExactInt(whole) + ExactInt(fraction < 0.5f ? 0 : 1)) * ExactInt(10);
  return static_cast<double>(Floor(tens));
}

IncomeTaxResult CalcIncomeTax(double taxableAmount, int16_t kouDeclared, double dependants,
                              const core::TaxTable& table, bool noTaxBelowKouMinimum) {
  IncomeTaxResult r;
  // This test comes before the others, so a declared person's zero or negative amount also leaves
  // Written false.
  if (taxableAmount < kKouMinimum && (kouDeclared == 1 || noTaxBelowKouMinimum)) return r;
  // Rounded to whole yen it would not fit a Long.
  if (!(taxableAmount < kMaxTaxableAmount + 0.5)) {
    // NaN fails the comparison too and lands here.
    r.TooLarge = true;
    return r;
  }
  r.Written = true;
  // Insurance and commuting above the gross pay leave nothing to tax.
  if (taxableAmount <= 0) return r;
  if (kouDeclared == 1) {
    if (!core::DependantsFit(dependants)) {
      r.Written = false;
      r.DependantsRefused = true;
      return r;
    }
    r.Tax = KouColumnTax(taxableAmount, dependants, &r.EmploymentDeduction);
    return r;
  }
  int32_t tax = 0;
  r.Table = core::WithholdingTax(table, core::ToLong(taxableAmount), tax);
  // A failed lookup gives 0 tax with Written still true; Table tells the caller why.
  r.Tax = core::Succeeded(r.Table) ? std::max<int32_t>(tax, 0) : 0;
  return r;
}

}  // namespace pay
