#pragma once
// Exact rationals for the money rules. Wages and premiums are Singles,
// durations whole minutes, and every Int(...) of the pay rules must see the
// true value of its product: 5 minutes at 800 yen and 35 % is 90 yen, not 89.
// A result that does not fit throws std::overflow_error, a zero divisor
// std::domain_error: a wrong amount is never passed on.
#include <cstdint>

namespace pay {

struct Exact {
  __int128 n = 0;
  __int128 d = 1;  // always > 0; reduced only where the terms grow large
};

Exact ExactInt(int64_t v);
Exact ExactRatio(int64_t n, int64_t d);
// The exact binary value of `v` (fractions finer than 2^-40 are rounded away).
Exact ExactOf(double v);

Exact operator+(const Exact& a, const Exact& b);
Exact operator-(const Exact& a, const Exact& b);
Exact operator*(const Exact& a, const Exact& b);
Exact operator/(const Exact& a, const Exact& b);
bool operator<(const Exact& a, const Exact& b);
bool operator<=(const Exact& a, const Exact& b);
bool operator==(const Exact& a, const Exact& b);

// Int: the largest whole number not greater than the value.
int64_t Floor(const Exact& v);
// Rounded up to a whole number.
int64_t Ceil(const Exact& v);
double ToDouble(const Exact& v);

}  // namespace pay
