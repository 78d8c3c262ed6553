/*
 * Turns amounts, minutes and typed texts into the cell texts of the pay list, leaving the yen and
 * duration formats to the core and pay formatters.
 */
#include "paylist/PayListTexts.h"

#include <cmath>

#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "pay/PayTexts.h"
#include "platform/Text.h"

namespace paylist {
namespace {

// Accepts a sign and one decimal point as well, with blanks trimmed at both ends: " -1.5 " and
// "5." pass, while "1,000", "-" and a blank text do not.
bool IsWholeNumber(std::string_view t) {
  size_t a = 0, b = t.size();
  while (a < b && t[a] == ' ') ++a;
  while (b > a && t[b - 1] == ' ') --b;
  if (a == b) return false;
  if (t[a] == '-' || t[a] == '+') ++a;
  bool digits = false, point = false;
  for (size_t i = a; i < b; ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

}  // namespace

std::string MoneyText(double v) {
  return core::FormatYen(v);
}

std::string TypedMoneyText(std::string_view typed) {
  if (typed.empty()) return {};
  // Val would drop the wording of a text that is no number, so such a text is returned untouched.
  if (!IsWholeNumber(typed)) return std::string(typed);
  return core::FormatYen(core::Val(typed));
}

std::string ListDuration(int64_t minutes) {
  return pay::DurationText(minutes, pay::DurationStyle::SignedColonSpaceTwoDigits);
}

std::string DecimalHoursText(int64_t minutes) {
  return pay::AmountText(pay::DecimalHours(minutes));
}

float DayFraction(int64_t minutes) {
  return static_cast<float>(static_cast<double>(minutes) / 1440.0);
}

std::string FirstChars(std::string_view text, size_t chars) {
  return std::string(text.substr(0, platform::BytesOfChars(text, chars)));
}

// Cuts at the same byte offset as FirstChars, so the two parts joined give the text again.
std::string AfterChars(std::string_view text, size_t chars) {
  return std::string(text.substr(platform::BytesOfChars(text, chars)));
}

std::string Str(int64_t v) {
  return (v < 0 ? "" : " ") + std::to_string(v);
}

}  // namespace paylist
