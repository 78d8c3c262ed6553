#pragma once
// Exact rationals for the money rules. Wages and premiums are Singles,
// durations whole minutes, and every Int(...) of the pay rules must see the
// true value of its product: 5 minutes at 800 yen and 35 % is 90 yen, not 89.
// A result that does not fit throws std::overflow_error, a zero divisor
// std::domain_error: a wrong amount is never passed on.
//
// The pay's own values are small (a wage, minutes, a percent): their terms
// fit 64 bits, and the operations below take a plain path for them, inline,
// with no 128-bit division or overflow check. Anything larger goes through
// the checked path of Exact.cpp.
#include <cstdint>

namespace pay {

struct Exact {
  __int128 n = 0;
  __int128 d = 1;  // always > 0; reduced only where the terms grow large
};

namespace exact_detail {

// Terms stay at most 2^62, so that a sum or product of two values fits
// 128 bits; only a term above that is reduced.
inline constexpr __int128 kReduceAbove = static_cast<__int128>(1) << 62;

inline bool Fits64(__int128 v) {
  return v == static_cast<int64_t>(v);
}

// The checked paths: a term above kReduceAbove, a divisor not above 0, a
// product or sum that may not fit.
Exact MakeChecked(__int128 n, __int128 d);
Exact MulChecked(const Exact& a, const Exact& b);
Exact AddChecked(const Exact& a, const Exact& b);
int64_t FloorChecked(const Exact& v);

inline bool Small(__int128 v) {
  return v <= kReduceAbove && v >= -kReduceAbove;
}

inline Exact Make(__int128 n, __int128 d) {
  if (d > 0 && d <= kReduceAbove && Small(n)) return Exact{n, d};
  return MakeChecked(n, d);
}

}  // namespace exact_detail

inline Exact ExactInt(int64_t v) {
  return Exact{v, 1};
}
inline Exact ExactRatio(int64_t n, int64_t d) {
  return exact_detail::Make(n, d);
}
// The exact binary value of `v` (fractions finer than 2^-40 are rounded away).
Exact ExactOf(double v);

inline Exact operator*(const Exact& a, const Exact& b) {
  using namespace exact_detail;
  // Products of 64-bit terms always fit 128 bits.
  if (Fits64(a.n) && Fits64(b.n) && Fits64(a.d) && Fits64(b.d))
    return Make(static_cast<int64_t>(a.n) * static_cast<__int128>(static_cast<int64_t>(b.n)),
                static_cast<int64_t>(a.d) * static_cast<__int128>(static_cast<int64_t>(b.d)));
  return MulChecked(a, b);
}

inline Exact operator+(const Exact& a, const Exact& b) {
  using namespace exact_detail;
  // Terms of at most 2^62: each cross product below 2^124, their sum below 2^125.
  if (Small(a.n) && Small(b.n) && Small(a.d) && Small(b.d)) {
    if (a.d == b.d) return Make(a.n + b.n, a.d);
    return Make(a.n * b.d + b.n * a.d, a.d * b.d);
  }
  return AddChecked(a, b);
}

inline Exact operator-(const Exact& a, const Exact& b) {
  return a + Exact{-b.n, b.d};
}

inline Exact operator/(const Exact& a, const Exact& b) {
  return a * exact_detail::Make(b.d, b.n);
}

bool operator<(const Exact& a, const Exact& b);
bool operator<=(const Exact& a, const Exact& b);
bool operator==(const Exact& a, const Exact& b);

// Int: the largest whole number not greater than the value.
inline int64_t Floor(const Exact& v) {
  using namespace exact_detail;
  constexpr __int128 k53 = static_cast<__int128>(1) << 53;
  if (v.n < k53 && v.n > -k53 && v.d < k53) {
    // Both terms are exact doubles, so the double quotient is within one of
    // the true one; the remainder, in whole numbers, settles it. A 64-bit
    // integer division costs several times as much, and this is the pay's
    // innermost step.
    const int64_t n = static_cast<int64_t>(v.n);
    const int64_t d = static_cast<int64_t>(v.d);
    int64_t q = static_cast<int64_t>(static_cast<double>(n) / static_cast<double>(d));
    while (q * d > n) --q;
    while ((q + 1) * d <= n) ++q;
    return q;
  }
  if (Fits64(v.n) && Fits64(v.d)) {
    const int64_t n = static_cast<int64_t>(v.n);
    const int64_t d = static_cast<int64_t>(v.d);
    // d > 0, so n / d cannot overflow.
    const int64_t q = n / d;
    return n % d != 0 && n < 0 ? q - 1 : q;
  }
  return FloorChecked(v);
}
// Rounded up to a whole number.
int64_t Ceil(const Exact& v);
double ToDouble(const Exact& v);

}  // namespace pay
