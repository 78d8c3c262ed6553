#pragma once
// The figures the pay's exact arithmetic takes, bounded where they enter: a
// box refuses or holds them as it is typed, a reader refuses them in its
// file, and the pay refuses a person whose record still holds one beyond its
// bound. Within these bounds no step of the pay overflows.
#include "core/FieldBounds.h"

namespace core {

// A Single keeps whole units exactly up to 2^24: a box takes an hourly wage
// or the overtime premium (yen or percent) up to that.
inline constexpr double kMaxPayFigure = 16777216;
// The files hold a Single in seven significant digits, so the largest figure
// a box takes reads back as 16,777,220: a figure read is taken up to that.
inline constexpr double kMaxPayFigureRead = 16777220;
// The bound of a file's field that holds such a figure.
inline constexpr FieldBound kPayFigureBound = Symmetric(kMaxPayFigureRead);
// The 甲 column knows 0 to 7 dependants.
inline constexpr double kMaxDependants = 7;
inline constexpr FieldBound kDependantsBound = {0, kMaxDependants};

// Finite and within ±kMaxPayFigure (typed) or ±kMaxPayFigureRead (read).
bool PayFigureFits(double v);
bool ReadPayFigureFits(double v);
// 0 to kMaxDependants.
bool DependantsFit(double v);
// The dependants count a box holds for what was typed: above 7 it is 7,
// below 0 (a negative count would tax more than the pay) it is 0.
double HeldDependants(double typed);

}  // namespace core
