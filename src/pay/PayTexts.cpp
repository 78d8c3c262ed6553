/*
 * Converts stored day fractions to whole minutes, and minutes and amounts to the texts that are
 * displayed. DurationText and DecimalHours set the sign aside before they split hours from
 * minutes, so a negative value is cut at the same places as a positive one. The functions share no
 * state and can be called in any order.
 */
#include "pay/PayTexts.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/Runtime.h"
#include "core/SeqFile.h"

namespace pay {

int64_t StoredDurationMinutes(double dayFraction) {
  // For example -0.0005 of a day is -43 seconds, which gives -(102 / 60) = -1 minute, where plain
  // division would give 0.
  const int64_t seconds = std::llround(dayFraction * 86400.0);
  // Whole minutes toward minus infinity, so a negative value stays in step.
  return seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
}

std::string DurationText(int64_t minutes, DurationStyle style) {
  const bool negative = minutes < 0;
  const int64_t mag = negative ? -minutes : minutes;
  // The sign goes on the hours alone: -90 minutes become -1 and 30.
  const int64_t h = (negative ? -1 : 1) * (mag / 60);
  const int64_t m = mag % 60;
  const char two[3] = {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), '\0'};
  const std::string hp = std::to_string(h);
  const std::string hs = core::NumText(static_cast<double>(h));
  switch (style) {
    case DurationStyle::SignedColonSigned:
      return hs + ":" + core::NumText(static_cast<double>(m));
    case DurationStyle::PlainColonPlain:
      return hp + ":" + std::to_string(m);
    case DurationStyle::PlainColonSpaceTwoDigits:
      return hp + ": " + two;
    case DurationStyle::SignedColonSpaceTwoDigits:
      return hs + ": " + two;
    case DurationStyle::SignedColonTwoDigits:
      return hs + ":" + two;
    case DurationStyle::HoursMinutesJapanese:
      return hp + "時間" + two + "分";
  }
  return {};
}

double DecimalHours(int64_t minutes) {
  const bool negative = minutes < 0;
  const int64_t mag = negative ? -minutes : minutes;
  // The hundredths are cut in integers before the division by 100: 50 minutes give 5000 / 60 = 83,
  // so .83.
  const double v = static_cast<double>(mag / 60) + static_cast<double>(mag % 60 * 100 / 60) / 100;
  return negative ? -v : v;
}

std::string AmountText(double v) {
  if (v == 0) return "0";
  if (!std::isfinite(v) || std::fabs(v) >= 1e7 || std::nearbyint(v) == v)
    return core::WholeDigits(v);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", v);
  return buf;
}

std::string DecimalHoursText(int64_t minutes) {
  return core::FormatDouble(DecimalHours(minutes));
}

}  // namespace pay
