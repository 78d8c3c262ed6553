#include "core/PayFigures.h"

#include <cmath>

namespace core {

bool PayFigureFits(double v) {
  return std::isfinite(v) && std::fabs(v) <= kMaxPayFigure;
}

bool ReadPayFigureFits(double v) {
  return std::isfinite(v) && std::fabs(v) <= kMaxPayFigureRead;
}

bool DependantsFit(double v) {
  return v >= 0 && v <= kMaxDependants;
}

double HeldDependants(double typed) {
  if (typed > kMaxDependants) return kMaxDependants;
  if (!(typed >= 0)) return 0;
  return typed;
}

}  // namespace core
