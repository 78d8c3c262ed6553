#include "core/Runtime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/SeqFile.h"

namespace core {
namespace {
template <typename Int>
std::optional<Int> RoundedIfFits(double v) {
  if (std::isnan(v)) return std::nullopt;
  const double r = std::nearbyint(v);
  if (r < static_cast<double>(std::numeric_limits<Int>::min()) ||
      r > static_cast<double>(std::numeric_limits<Int>::max()))
    return std::nullopt;
  return static_cast<Int>(r);
}

template <typename Int>
Int StoreRounded(double v) {
  if (std::isnan(v)) return 0;
  if (const std::optional<Int> fits = RoundedIfFits<Int>(v)) return *fits;
  return v < 0 ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A number text too large or too small for a double (from_chars gives no
// value for it): infinite when its first significant digit stands left of
// the point once the exponent is applied, else 0.
double BeyondRange(std::string_view number) {
  const bool negative = !number.empty() && number.front() == '-';
  size_t i = negative ? 1 : 0;
  int64_t place = 0;  // the power of ten of the first significant digit, plus one
  bool significant = false;
  for (; i < number.size() && IsDigit(number[i]); ++i)
    if (significant || number[i] != '0') {
      significant = true;
      ++place;
    }
  if (i < number.size() && number[i] == '.')
    for (++i; i < number.size() && IsDigit(number[i]); ++i) {
      if (significant) continue;
      if (number[i] != '0') significant = true;
      else --place;
    }
  if (!significant) return 0;
  int64_t exponent = 0;
  if (i < number.size() && (number[i] == 'E' || number[i] == 'e')) {
    ++i;
    const bool down = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    for (; i < number.size() && IsDigit(number[i]); ++i)
      exponent = std::min<int64_t>(exponent * 10 + (number[i] - '0'), 1000000);
    if (down) exponent = -exponent;
  }
  if (place + exponent <= 0) return 0;
  const double inf = std::numeric_limits<double>::infinity();
  return negative ? -inf : inf;
}
}  // namespace

int16_t ToInteger(double v) {
  return StoreRounded<int16_t>(v);
}
int32_t ToLong(double v) {
  return StoreRounded<int32_t>(v);
}
std::optional<int16_t> IntegerIfFits(double v) {
  return RoundedIfFits<int16_t>(v);
}
std::optional<int32_t> LongIfFits(double v) {
  return RoundedIfFits<int32_t>(v);
}
float ToSingle(double v) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (v > kLargest) return std::numeric_limits<float>::infinity();
  if (v < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}
bool SingleHolds(double v) {
  if (!std::isfinite(v)) return false;
  const float f = ToSingle(v);
  return std::isfinite(f) && Val(FormatSingle(f)) == v;
}
double IntFloor(double v) {
  return std::floor(v);
}
double Fix(double v) {
  return std::trunc(v);
}
double RoundHalfAway(double v) {
  return std::round(v);
}

namespace {
constexpr std::string_view kFullWidthBlank = "\u3000";

// The length of a character Val passes over at text[i], or 0.
size_t SkippedAt(std::string_view text, size_t i) {
  const char c = text[i];
  if (c == ' ' || c == '\t' || c == '\n') return 1;
  return text.substr(i, kFullWidthBlank.size()) == kFullWidthBlank ? kFullWidthBlank.size() : 0;
}

double NumberAtStart(std::string_view text) {
  // One sign at most: a second one ends the number ("+-5" and "--5" are 0).
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  // Take the longest prefix that forms a decimal number.
  size_t n = 0;
  if (!plus && n < text.size() && text[n] == '-') ++n;
  bool digits = false;
  while (n < text.size() && IsDigit(text[n])) ++n, digits = true;
  if (n < text.size() && text[n] == '.') {
    ++n;
    while (n < text.size() && IsDigit(text[n])) ++n, digits = true;
  }
  if (!digits) return 0;
  // An exponent counts only with its digits: "1.2E" and "1.2E+" are 1.2.
  if (n < text.size() && (text[n] == 'E' || text[n] == 'e')) {
    size_t e = n + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && IsDigit(text[e])) {
      while (e < text.size() && IsDigit(text[e])) ++e;
      n = e;
    }
  }
  double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + n, v);
  if (ec == std::errc::result_out_of_range) return BeyondRange(text.substr(0, n));
  return v;
}
}  // namespace

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t i = 0; i < text.size();)
    if (const size_t n = SkippedAt(text, i); n > 0)
      i += n;
    else
      kept.push_back(text[i++]);
  return kept;
}

double Val(std::string_view text) {
  // Most texts hold nothing to pass over and are read where they lie.
  size_t i = 0;
  while (i < text.size() && SkippedAt(text, i) == 0) ++i;
  return i == text.size() ? NumberAtStart(text) : NumberAtStart(WithoutBlanks(text));
}

std::string NumText(double v) {
  std::string s = FormatDouble(v);
  return v < 0 ? s : " " + s;
}

std::string NonFiniteText(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

std::string WholeDigits(double v) {
  if (!std::isfinite(v)) return NonFiniteText(v);
  const double r = RoundHalfAway(v);
  if (r == 0) return "0";
  // Every double of 2^53 or more is whole, and its fixed form with no
  // decimals is exact: 1E+20 shows its 21 digits, the largest double 309.
  char buf[400];
  const std::to_chars_result end =
      std::fabs(r) < 9.2e18
          ? std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(r))
          : std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 0);
  return std::string(buf, end.ptr);
}

std::string FormatGrouped(double v, bool zeroAsDigit) {
  if (!std::isfinite(v)) return NonFiniteText(v);
  std::string digits = WholeDigits(v);
  const bool negative = digits.front() == '-';
  if (negative) digits.erase(0, 1);
  if (digits == "0") return zeroAsDigit ? "0" : "";
  std::string out;
  const size_t len = digits.size();
  out.reserve(len + len / 3 + 1);
  if (negative) out.push_back('-');
  for (size_t i = 0; i < len; ++i) {
    out.push_back(digits[i]);
    const size_t left = len - 1 - i;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
  return out;
}

namespace {
// "\" before the digits, after a minus; a value that is no number as it is.
std::string WithYenSign(double v, bool zeroAsDigit) {
  std::string g = FormatGrouped(v, zeroAsDigit);
  if (!std::isfinite(v)) return g;
  if (!g.empty() && g.front() == '-') return "-\\" + g.substr(1);
  return "\\" + g;
}
}  // namespace

std::string FormatYen(double v) {
  return WithYenSign(v, false);
}

std::string FormatYenZero(double v) {
  return WithYenSign(v, true);
}

double RoundHalfUpDigits(double v, int n) {
  const double q = std::pow(10.0, n - 1);
  const double p = std::pow(10.0, n);
  const double f = std::floor(v * q);
  const double r = std::nearbyint(v * p - 10 * f);
  return r <= 4 ? f / q : (f + 1) / q;
}

}  // namespace core
