#include "pay/Exact.h"

#include <algorithm>
#include <bit>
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

// A value whose mantissa `mant` times 2^exp2 is exact; the fraction is kept
// to 2^-40, rounded half away from zero.
Exact FromBinary(int64_t mant, int exp2) {
  if (exp2 < -40) {
    const int shift = -40 - exp2;
    // Half a unit goes onto the magnitude before the shift: 3 × 2^-41 gives (3 + 1) >> 1 = 2 units
    // of 2^-40, and -3 gives -2.
    const int64_t half = shift >= 63 ? 0 : (int64_t{1} << (shift - 1));
    const int64_t sign = mant < 0 ? -1 : 1;
    const int64_t mag = mant < 0 ? -mant : mant;
    mant = shift >= 63 ? 0 : sign * ((mag + half) >> shift);
    exp2 = -40;
  }
  // A 53-bit mantissa shifted by at most 73 stays below 2^126, inside a signed 128-bit integer.
  if (exp2 > 126 - 53) Overflow();
  if (exp2 >= 0) return exact_detail::Make(static_cast<__int128>(mant) << exp2, 1);
  return exact_detail::Make(mant, static_cast<__int128>(1) << -exp2);
}

}  // namespace

namespace exact_detail {

Exact MakeChecked(__int128 n, __int128 d) {
  if (d == 0) throw std::domain_error("exact division by zero");
  if (d < 0) {
    n = -n;
    d = -d;
  }
  if (Abs(n) <= kReduceAbove && d <= kReduceAbove) return Exact{n, d};
  const __int128 g = Gcd(n, d);
  return Exact{n / g, d / g};
}

Exact MulChecked(const Exact& a, const Exact& b) {
  return Make(Mul(a.n, b.n), Mul(a.d, b.d));
}

Exact AddChecked(const Exact& a, const Exact& b) {
  if (a.d == b.d) return Make(Add(a.n, b.n), a.d);
  return Make(Add(Mul(a.n, b.d), Mul(b.n, a.d)), Mul(a.d, b.d));
}

int64_t FloorChecked(const Exact& v) {
  __int128 q = v.n / v.d;
  // Division truncates toward zero, so a negative remainder steps down: -7/2 gives -3, then -4.
  if (v.n % v.d != 0 && v.n < 0) --q;
  return ToInt64(q);
}

}  // namespace exact_detail

Exact ExactOf(double v) {
  if (v == 0 || !std::isfinite(v)) return Exact{};
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased != 0) {
    // A normal number: its 53-bit mantissa without the trailing zero bits the
    // exponent can take.
    int64_t mag = static_cast<int64_t>((bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52));
    int exp2 = biased - 1075;
    if (exp2 < 0) {
      // For 0.75 the mantissa 3 × 2^51 at exponent -53 drops 51 bits, leaving 3 × 2^-2.
      const int drop = std::min(std::countr_zero(static_cast<uint64_t>(mag)), -exp2);
      mag >>= drop;
      exp2 += drop;
    }
    return FromBinary(v < 0 ? -mag : mag, exp2);
  }
  int e = 0;
  // Only subnormals get here, far finer than 2^-40, so FromBinary rounds them to 0.
  const double m = std::frexp(v, &e);
  int64_t mant = static_cast<int64_t>(std::ldexp(m, 53));
  int exp2 = e - 53;
  while (exp2 < 0 && (mant & 1) == 0) {
    mant /= 2;
    ++exp2;
  }
  return FromBinary(mant, exp2);
}

bool operator<(const Exact& a, const Exact& b) {
  return (a - b).n < 0;
}
bool operator<=(const Exact& a, const Exact& b) {
  return (a - b).n <= 0;
}
bool operator==(const Exact& a, const Exact& b) {
  // Terms may be unreduced, so 1/2 and 2/4 are matched by their cross products, 4 and 4.
  return Mul(a.n, b.d) == Mul(b.n, a.d);
}

int64_t Ceil(const Exact& v) {
  __int128 q = v.n / v.d;
  // Truncation already rounds negatives up; only a positive remainder adds one.
  if (v.n % v.d != 0 && v.n > 0) ++q;
  return ToInt64(q);
}

double ToDouble(const Exact& v) {
  return static_cast<double>(v.n) / static_cast<double>(v.d);
}

}  // namespace pay
