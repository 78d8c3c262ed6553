#include "pay/Exact.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace pay {
namespace {

__int128 Abs(__int128 v) {
  return v < 0 ? -v : v;
}

// Overflow is an error, never a wrapped value: the money rules must see the
// true product or nothing.
[[noreturn]] void Overflow() {
  throw std::overflow_error("exact arithmetic overflow");
}

__int128 Mul(__int128 a, __int128 b) {
  __int128 r;
  if (__builtin_mul_overflow(a, b, &r)) Overflow();
  return r;
}

__int128 Add(__int128 a, __int128 b) {
  __int128 r;
  if (__builtin_add_overflow(a, b, &r)) Overflow();
  return r;
}

int64_t ToInt64(__int128 v) {
  if (v > INT64_MAX || v < INT64_MIN) Overflow();
  return static_cast<int64_t>(v);
}

__int128 Gcd(__int128 a, __int128 b) {
  a = Abs(a);
  b = Abs(b);
  while (b != 0) {
    const __int128 t = a % b;
    a = b;
    b = t;
  }
  return a == 0 ? 1 : a;
}

// Terms stay at most 2^62, so that a sum or product of two values fits
// 128 bits; only a term above that is reduced. The pay's values never come
// near it, so they take no division until their Floor.
constexpr __int128 kReduceAbove = static_cast<__int128>(1) << 62;

Exact Make(__int128 n, __int128 d) {
  if (d == 0) throw std::domain_error("exact division by zero");
  if (d < 0) {
    n = -n;
    d = -d;
  }
  if (Abs(n) <= kReduceAbove && d <= kReduceAbove) return Exact{n, d};
  const __int128 g = Gcd(n, d);
  return Exact{n / g, d / g};
}

}  // namespace

Exact ExactInt(int64_t v) {
  return Exact{v, 1};
}
Exact ExactRatio(int64_t n, int64_t d) {
  return Make(n, d);
}

Exact ExactOf(double v) {
  if (v == 0 || !std::isfinite(v)) return Exact{};
  int e = 0;
  const double m = std::frexp(v, &e);
  int64_t mant = static_cast<int64_t>(std::ldexp(m, 53));
  int exp2 = e - 53;
  while (exp2 < 0 && (mant & 1) == 0) {
    mant /= 2;
    ++exp2;
  }
  if (exp2 < -40) {
    // Round the fraction at 2^-40, half away from zero.
    const int shift = -40 - exp2;
    const int64_t half = shift >= 63 ? 0 : (int64_t{1} << (shift - 1));
    const int64_t sign = mant < 0 ? -1 : 1;
    const int64_t mag = mant < 0 ? -mant : mant;
    mant = shift >= 63 ? 0 : sign * ((mag + half) >> shift);
    exp2 = -40;
  }
  if (exp2 > 126 - 53) Overflow();
  if (exp2 >= 0) return Make(static_cast<__int128>(mant) << exp2, 1);
  return Make(mant, static_cast<__int128>(1) << -exp2);
}

Exact operator+(const Exact& a, const Exact& b) {
  if (a.d == b.d) return Make(Add(a.n, b.n), a.d);
  return Make(Add(Mul(a.n, b.d), Mul(b.n, a.d)), Mul(a.d, b.d));
}

Exact operator-(const Exact& a, const Exact& b) {
  return a + Exact{-b.n, b.d};
}

Exact operator*(const Exact& a, const Exact& b) {
  return Make(Mul(a.n, b.n), Mul(a.d, b.d));
}

Exact operator/(const Exact& a, const Exact& b) {
  return a * Make(b.d, b.n);
}

bool operator<(const Exact& a, const Exact& b) {
  return (a - b).n < 0;
}
bool operator<=(const Exact& a, const Exact& b) {
  return (a - b).n <= 0;
}
bool operator==(const Exact& a, const Exact& b) {
  return Mul(a.n, b.d) == Mul(b.n, a.d);
}

int64_t Floor(const Exact& v) {
  __int128 q = v.n / v.d;
  if (v.n % v.d != 0 && v.n < 0) --q;
  return ToInt64(q);
}

int64_t Ceil(const Exact& v) {
  __int128 q = v.n / v.d;
  if (v.n % v.d != 0 && v.n > 0) ++q;
  return ToInt64(q);
}

double ToDouble(const Exact& v) {
  return static_cast<double>(v.n) / static_cast<double>(v.d);
}

}  // namespace pay
