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

// Amounts the employee file holds exactly: a Single no more than the pay's
// largest figure (2^24) and only what it holds as the file writes it, 7
// significant digits (core::SingleHolds: 12,000,000 and 1234.5, not
// 16,777,215); a number text keeps its digits up to 15 significant ones,
// beyond which it would be written in exponent form.
inline constexpr double kMaxSingleAmount = core::kMaxPayFigure;
inline constexpr double kMaxTextAmount = 999999999999999;
inline constexpr const char* kSingleDigitsText = "この欄の金額は有効数字7桁までしか保存できません。";
// The message for an amount beyond `max` (for kMaxSingleAmount also one the
// Single would not hold exactly), or nullptr when it fits.
const char* AmountProblem(double amount, double max);

// A number written into a list line or a cell: one leading blank before a
// value that is not negative; a Single with its fraction only when it has one.
std::string NumTextSingle(float v);

}  // namespace staff
