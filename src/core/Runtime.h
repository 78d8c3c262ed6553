#pragma once
// Conversions of the old runtime that the rules rely on, in one place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Storing a number into an Integer or a Long rounds half to even; values
// outside the type's range are clamped to it. A value read from a file may
// be clamped; a computed figure goes through the checked forms below.
int16_t ToInteger(double v);
int32_t ToLong(double v);
// The same rounding, but nothing when the rounded value (or NaN) does not fit.
std::optional<int16_t> IntegerIfFits(double v);
std::optional<int32_t> LongIfFits(double v);
// A typed number stored into a Single: the nearest Single; beyond the
// largest one it is infinite (shown as INF), as the hardware would round it.
float ToSingle(double v);
// True when a Single field holds v exactly as the records keep it: the data
// files write a Single with 7 significant digits (FormatSingle), and that
// text read back is v. So every whole number up to 9,999,999, and beyond it
// one of 7 significant digits (12,000,000, not 16,777,215 or 20,000,001); a
// fraction such as 12.5 or 0.1 whose 7 digits are exact. Infinity and NaN
// never.
bool SingleHolds(double v);
// Int: the largest whole number not greater than v. Fix: v without its fraction.
double IntFloor(double v);
double Fix(double v);
// Rounds half away from zero (the money formats round this way).
double RoundHalfAway(double v);
// Keeps n - 1 decimal places and rounds up from 0.45 of the last kept unit:
// the digit after the kept ones is itself rounded first (the pay
// calculations' RoundHalfUp; n = 2 keeps one decimal). n must be 1 or more.
double RoundHalfUpDigits(double v, int n);

// Number text: the number at the start of the text, else 0: one sign,
// digits, one decimal point and an optional exponent (E or e, an optional
// sign, digits), so that a Single shown as "1.2E+07" reads back as 12000000.
// Blanks (half- and full-width), tabs and line feeds anywhere in the text
// are passed over, so "1 500" is 1500 and " - 3.5" is -3.5. "12abc" is 12,
// "abc", "E+07" and "" are 0, and so is a second sign: "+-5" and "--5" are 0.
// Commas are not skipped. A number too large for a double is infinite.
// Every number read from a typed box, a stored text or a caption goes
// through here, so the screens, the files and the lists agree.
double Val(std::string_view text);
// The text without the characters Val passes over: what a box that stores
// an amount as typed keeps, so the stored text is the number it reads as.
std::string WithoutBlanks(std::string_view text);

// A number written into a text: one leading blank before a non-negative
// value, "-" before a negative one (" 5", "-5", " 2.5", " .5").
std::string NumText(double v);

// The money formats: "\###,###" shows 0 as "\" alone, "\###,##0" as "\0".
// The value is rounded to whole yen first. U+005C is the yen sign in memory.
// Any finite value shows all its whole digits; infinity and NaN show as
// NonFiniteText, without the yen sign.
std::string FormatYen(double v);      // "\###,###"
std::string FormatYenZero(double v);  // "\###,##0"
// "###,###" and "###,##0" without the sign.
std::string FormatGrouped(double v, bool zeroAsDigit);
// The whole digits of a finite value rounded half away from zero, without
// grouping ("-" before a negative one): exact for any double, 1E+20 included.
std::string WholeDigits(double v);
// What every number text shows for a value that is no number: "INF",
// "-INF" or "NAN", the forms the data files hold and read back.
std::string NonFiniteText(double v);

}  // namespace core
