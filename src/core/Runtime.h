#pragma once
// Conversions of the old runtime that the rules rely on, in one place.
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Storing a number into an Integer or a Long rounds half to even; values
// outside the type's range are clamped to it.
int16_t ToInteger(double v);
int32_t ToLong(double v);
// Int: the largest whole number not greater than v. Fix: v without its fraction.
double IntFloor(double v);
double Fix(double v);
// Rounds half away from zero (the money formats round this way).
double RoundHalfAway(double v);
// Keeps n - 1 decimal places and rounds up from 0.45 of the last kept unit:
// the digit after the kept ones is itself rounded first (the pay
// calculations' RoundHalfUp; n = 2 keeps one decimal). n must be 1 or more.
double RoundHalfUpDigits(double v, int n);

// Number text: the number at the start of the text (after blanks), else 0.
// "12abc" is 12, "  -3.5" is -3.5, "abc" and "" are 0. Commas are not skipped.
double Val(std::string_view text);

// A number written into a text: one leading blank before a non-negative
// value, "-" before a negative one (" 5", "-5", " 2.5", " .5").
std::string NumText(double v);

// The money formats: "\###,###" shows 0 as "\" alone, "\###,##0" as "\0".
// The value is rounded to whole yen first. U+005C is the yen sign in memory.
std::string FormatYen(double v);      // "\###,###"
std::string FormatYenZero(double v);  // "\###,##0"
// "###,###" and "###,##0" without the sign.
std::string FormatGrouped(double v, bool zeroAsDigit);

}  // namespace core
