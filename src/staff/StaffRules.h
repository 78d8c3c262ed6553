#pragma once
// The rules of the employee register that need neither a screen nor a file:
// blank names, the zodiac sign, the reading key of the
// name list, the date editor's carry and repair, new IDs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/PayFigures.h"

namespace staff {

// A name that counts as not entered: empty, or one to five half-width
// blanks only, or one to five full-width blanks only.
bool IsBlankName(std::string_view name);

// The zodiac index (0 ねずみ .. 11 いのしし) of year `year` of era `era`
// (0 昭和, 1 平成); any other era gives 0.
int Eto(int era, double year);

// The reading key of the name list: five two-digit codes of the first five
// characters of the reading (half-width katakana; anything else and
// positions past the end count 60), read as one decimal number.
double ReadingKey(std::string_view reading);

// The next StaffId: one above the larger of LastStaffId + 1 and the highest
// ID in use; LastStaffId follows it.
int32_t NextStaffId(int32_t& lastStaffId, const std::vector<int32_t>& idsInUse);

// A plain date of the editors (year, month, day as the boxes hold them).
struct Ymd {
  int32_t y = 0;
  int32_t m = 0;
  int32_t d = 0;
  friend bool operator==(const Ymd&, const Ymd&) = default;
};

// True when the date exists in the calendar (years 1 to 9999).
bool IsCalendarDate(const Ymd& date);

enum class DatePart { Year, Month, Day };
// The date editor's spinner step: carries a day of 0 or 32 and a month of 0
// or 13 into the neighbouring month or year, then repairs a day the month
// does not have. Always ends, and keeps the year within 0..20000.
Ymd StepDate(Ymd working, DatePart stepped);

// Orders dates as the wage history does (year, then month, then day).
int CompareYmd(const Ymd& a, const Ymd& b);

// What an amount field of the employee file is: a Single (the insurance
// items, the hourly wage) or a number text (transport, allowances,
// deductions).
enum class AmountKind { Single, Text };
// The largest amount, of either sign, that a field of each kind holds
// exactly as the file writes it. A Single is written with 7 significant
// digits (core::SingleHolds: every whole number up to 9,999,999, larger
// ones of 7 significant digits such as 12,000,000) and goes into the pay,
// whose own bound is 2^24 = 16,777,216: the largest such figure within it is
// 16,777,210. A number text keeps 15 significant digits, beyond which it
// would be written rounded or in exponent form.
inline constexpr double kLargestSingleAmount = 16777210;
inline constexpr double kMaxTextAmount = 999999999999999;
inline constexpr const char* kSingleDigitsText = "この欄の金額は有効数字7桁までしか保存できません。";
inline constexpr const char* kTextDigitsText = "この欄の金額は有効数字15桁までしか保存できません。";
// The message for an amount a field of `kind` cannot hold: beyond its
// largest amount (one message above it, one below its negative), or within
// them but of more significant digits than the field keeps; nullptr when it
// fits.
const char* AmountProblem(double amount, AmountKind kind);

// A number written into a list line or a cell: one leading blank before a
// value that is not negative; a Single with its fraction only when it has one.
std::string NumTextSingle(float v);

}  // namespace staff
