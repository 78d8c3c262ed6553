/*
 * Holds calculations on plain values, with no access to the data model or files: blank names,
 * zodiac index, reading key, new IDs, date steps and amount limits. IsCalendarDate is the common
 * test behind StepDate, which first carries a day or month that ran over and then repairs what is
 * still no date. Apart from NextStaffId, which advances the counter passed to it, the functions
 * change nothing of the caller's.
 */
#include "staff/StaffRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/Helpers.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "platform/Text.h"

namespace staff {
namespace {

bool AllOf(std::string_view text, std::string_view blank, int maxCount) {
  const auto chars = platform::SplitChars(text);
  // An empty text is refused here, so IsBlankName tests for it separately. Six blanks, or
  // half-width and full-width blanks mixed, count as a name.
  if (chars.empty() || static_cast<int>(chars.size()) > maxCount) return false;
  return std::all_of(chars.begin(), chars.end(), [&](std::string_view c) { return c == blank; });
}

}  // namespace

bool IsBlankName(std::string_view name) {
  return name.empty() || AllOf(name, " ", 5) || AllOf(name, "　", 5);
}

int Eto(int era, double year) {
  if (era != 0 && era != 1) return 0;
  // Year 9 of era 1 gives 9 + 4 = 13, which wraps to 1; year 64 of era 0 gives 64 - 60 + 1 = 5.
  double z = (year - 12 * core::IntFloor(year / 12)) + (era == 0 ? 1 : 4);
  if (z > 11) z -= 12;
  return core::ToLong(z);
}

double ReadingKey(std::string_view reading) {
  // Half-width katakana U+FF71 (ｱ) .. U+FF9D (ﾝ) and ｦ U+FF66 carry codes;
  // everything else, voiced marks and small kana included, counts 60.
  static const std::array<std::pair<std::string_view, int>, 45> kCodes = {{
      {"ｱ", 1},  {"ｲ", 2},  {"ｳ", 3},  {"ｴ", 4},  {"ｵ", 5},  {"ｶ", 6},  {"ｷ", 7},  {"ｸ", 8},
      {"ｹ", 9},  {"ｺ", 10}, {"ｻ", 11}, {"ｼ", 12}, {"ｽ", 13}, {"ｾ", 14}, {"ｿ", 15}, {"ﾀ", 16},
      {"ﾁ", 17}, {"ﾂ", 18}, {"ﾃ", 19}, {"ﾄ", 20}, {"ﾅ", 21}, {"ﾆ", 22}, {"ﾇ", 23}, {"ﾈ", 24},
      {"ﾉ", 25}, {"ﾊ", 26}, {"ﾋ", 27}, {"ﾌ", 28}, {"ﾍ", 29}, {"ﾎ", 30}, {"ﾏ", 31}, {"ﾐ", 32},
      {"ﾑ", 33}, {"ﾒ", 34}, {"ﾓ", 35}, {"ﾔ", 36}, {"ﾕ", 38}, {"ﾖ", 40}, {"ﾗ", 41}, {"ﾘ", 42},
      {"ﾙ", 43}, {"ﾚ", 44}, {"ﾛ", 45}, {"ﾜ", 46}, {"ｦ", 48},
  }};
  const auto chars = platform::SplitChars(reading);
  double key = 0;
  for (size_t pos = 0; pos < 5; ++pos) {
    // The code 60 is above every kana code, so a missing character sorts last: ｱｲ gives 102606060
    // and comes after ｱｲｳ with 102036060.
    int code = 60;
    if (pos < chars.size()) {
      if (chars[pos] == "ﾝ") code = 50;
      for (const auto& [kana, c] : kCodes)
        if (chars[pos] == kana) code = c;
    }
    // Five codes of 60 make 6060606060, more than 32 bits hold, hence the double.
    key = key * 100 + code;
  }
  return key;
}

int32_t NextStaffId(int32_t& lastStaffId, const std::vector<int32_t>& idsInUse) {
  // Counted in 64 bits so that the additions cannot overflow before the cap below. With
  // lastStaffId 10 and IDs 3 and 15 the result is 16; with 3 alone it is 12.
  int64_t id = static_cast<int64_t>(lastStaffId) + 1;
  for (int32_t other : idsInUse) id = std::max<int64_t>(id, other);
  id += 1;
  lastStaffId = static_cast<int32_t>(std::min<int64_t>(id, INT32_MAX));
  return lastStaffId;
}

bool IsCalendarDate(const Ymd& date) {
  // The month is checked first, so DaysInMonth is asked only about months 1 to 12.
  if (date.y < 1 || date.y > 9999 || date.m < 1 || date.m > 12 || date.d < 1) return false;
  return date.d <= core::DaysInMonth(date.y, date.m);
}

Ymd StepDate(Ymd w, DatePart stepped) {
  constexpr int32_t kMaxYear = 20000;
  // Tells the repair below which way to go: a day missing from the month becomes the 1st of the
  // next month on a forward step, but the month's last day after a step back.
  bool backward = false;
  if (stepped == DatePart::Day) {
    if (w.d >= 32) {
      w.d = 1;
      if (w.m < 13) ++w.m;
      if (w.m >= 13) {
        w.m = 1;
        if (w.y < kMaxYear) ++w.y;
      }
    } else if (w.d <= 0) {
      // Day 0 of March becomes 31 February here, and the loop at the end lowers it to the 28th or
      // 29th.
      w.d = 31;
      backward = true;
      if (w.m > 0) --w.m;
      if (w.m <= 0) {
        w.m = 12;
        if (w.y > 0) --w.y;
      }
    }
  } else if (stepped == DatePart::Month) {
    if (w.m >= 13) {
      w.m = 1;
      if (w.y < kMaxYear) ++w.y;
    } else if (w.m <= 0) {
      w.m = 12;
      if (w.y > 0) --w.y;
    }
  }
  if (IsCalendarDate(w)) return w;
  // A year the calendar does not know cannot be repaired: leave it as it is.
  if (w.y < 1 || w.y > 9999 || w.m < 1 || w.m > 12) return w;
  // Reached by 31 April, which is below 32 and so was not carried above; it becomes 1 May. After a
  // month or year step the day is lowered instead, 31 April to 30 April.
  if (stepped == DatePart::Day && !backward) {
    w.d = 1;
    if (++w.m > 12) {
      w.m = 1;
      if (w.y < kMaxYear) ++w.y;
    }
    return w;
  }
  while (w.d > 1 && !IsCalendarDate(w)) --w.d;
  return w;
}

int CompareYmd(const Ymd& a, const Ymd& b) {
  // Compares the fields as they stand, so dates the calendar lacks are ordered too.
  if (a.y != b.y) return a.y < b.y ? -1 : 1;
  if (a.m != b.m) return a.m < b.m ? -1 : 1;
  if (a.d != b.d) return a.d < b.d ? -1 : 1;
  return 0;
}

std::string NumTextSingle(float v) {
  const std::string s = core::FormatSingle(v);
  return v < 0 ? s : " " + s;
}

const char* AmountProblem(double amount, AmountKind kind) {
  const bool single = kind == AmountKind::Single;
  if (amount > (single ? kLargestSingleAmount : kMaxTextAmount))
    return single ? "この欄に入力できる金額は16,777,210までです。"
                  : "この欄に入力できる金額は999,999,999,999,999までです。";
  if (amount < -(single ? kLargestSingleAmount : kMaxTextAmount))
    return single ? "この欄に入力できる金額は-16,777,210以上です。"
                  : "この欄に入力できる金額は-999,999,999,999,999以上です。";
  // Reached only within the limits: 12,345,678 passes the range tests but needs eight digits, so
  // it is refused here.
  if (single) return core::SingleHolds(amount) ? nullptr : kSingleDigitsText;
  // The text the field stores is the number with 15 significant digits.
  return core::Val(core::FormatDouble(amount)) == amount ? nullptr : kTextDigitsText;
}

}  // namespace staff
