#include "core/Runtime.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/SeqFile.h"

namespace core {
namespace {
template <typename Int>
Int StoreRounded(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r <= static_cast<double>(std::numeric_limits<Int>::min()))
    return std::numeric_limits<Int>::min();
  if (r >= static_cast<double>(std::numeric_limits<Int>::max()))
    return std::numeric_limits<Int>::max();
  return static_cast<Int>(r);
}
}  // namespace

int16_t ToInteger(double v) {
  return StoreRounded<int16_t>(v);
}
int32_t ToLong(double v) {
  return StoreRounded<int32_t>(v);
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

double Val(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  text.remove_prefix(i);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // Take the longest prefix that forms a plain decimal number.
  size_t n = 0;
  if (n < text.size() && text[n] == '-') ++n;
  bool digits = false;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n, digits = true;
  if (n < text.size() && text[n] == '.') {
    ++n;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n, digits = true;
  }
  if (!digits) return 0;
  double v = 0;
  std::from_chars(text.data(), text.data() + n, v);
  return v;
}

std::string NumText(double v) {
  std::string s = FormatDouble(v);
  return v < 0 ? s : " " + s;
}

std::string FormatGrouped(double v, bool zeroAsDigit) {
  const double r = RoundHalfAway(v);
  const bool negative = r < 0;
  long long whole = static_cast<long long>(std::fabs(r));
  if (whole == 0) return zeroAsDigit ? "0" : "";
  std::string digits = std::to_string(whole);
  std::string out;
  const size_t len = digits.size();
  for (size_t i = 0; i < len; ++i) {
    out.push_back(digits[i]);
    const size_t left = len - 1 - i;
    if (left > 0 && left % 3 == 0) out.push_back(',');
  }
  return negative ? "-" + out : out;
}

std::string FormatYen(double v) {
  std::string g = FormatGrouped(v, false);
  if (!g.empty() && g.front() == '-') return "-\\" + g.substr(1);
  return "\\" + g;
}

std::string FormatYenZero(double v) {
  std::string g = FormatGrouped(v, true);
  if (g.front() == '-') return "-\\" + g.substr(1);
  return "\\" + g;
}

double RoundHalfUpDigits(double v, int n) {
  const double q = std::pow(10.0, n - 1);
  const double p = std::pow(10.0, n);
  const double f = std::floor(v * q);
  const double r = std::nearbyint(v * p - 10 * f);
  return r <= 4 ? f / q : (f + 1) / q;
}

}  // namespace core
