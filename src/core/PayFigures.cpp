/*
 * Checks pay figures against their bounds and clamps a typed dependants count.
 */
#include "core/PayFigures.h"

#include <cmath>

namespace core {

bool PayFigureFits(double v) {
  return std::isfinite(v) && std::fabs(v) <= kMaxPayFigure;
}

bool ReadPayFigureFits(double v) {
  return kPayFigureBound.Holds(v);
}

bool DependantsFit(double v) {
  return kDependantsBound.Holds(v);
}

double HeldDependants(double typed) {
  if (typed > kMaxDependants) return kMaxDependants;
  // Negated so that NaN, which fails every comparison, also becomes 0.
  if (!(typed >= 0)) return 0;
  return typed;
}

}  // namespace core
