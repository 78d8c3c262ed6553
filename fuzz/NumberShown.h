#pragma once
// A number of any size shown through every number format and stored
// through the checked conversions, as the screens, lists and records do.
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "pay/PayTexts.h"

namespace fuzz {

// A money text: "\" or "-\" and digits with a comma every three, or the
// text of a value that is no number.
inline void RequireMoneyText(const std::string& t, double v) {
  if (!std::isfinite(v)) {
    if (t != core::NonFiniteText(v)) std::abort();
    return;
  }
  const size_t from = t.rfind("-\\", 0) == 0 ? 2 : t.rfind("\\", 0) == 0 ? 1 : 0;
  if (from == 0) std::abort();
  for (size_t k = from; k < t.size(); ++k) {
    const bool comma = (t.size() - k) % 4 == 0;
    if (comma ? t[k] != ',' : (t[k] < '0' || t[k] > '9')) std::abort();
  }
}

inline void ShowNumber(double v) {
  RequireMoneyText(core::FormatYen(v), v);
  RequireMoneyText(core::FormatYenZero(v), v);
  // The whole digits read back as exactly the rounded value.
  if (std::isfinite(v) && core::Val(core::WholeDigits(v)) != core::RoundHalfAway(v)) std::abort();
  (void)pay::AmountText(v);
  (void)core::FormatDouble(v);
  (void)core::FormatSingle(core::ToSingle(v));
  (void)core::NumText(v);
  (void)core::ToLong(v);
  (void)core::ToInteger(v);
  (void)core::LongIfFits(v);
  (void)core::IntegerIfFits(v);
}

}  // namespace fuzz
