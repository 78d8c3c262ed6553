#pragma once
// The sixteen standard colours of the old screens and the colour a shift
// kind gets in the roster grids, in one place for every roster screen and print.
#include <cstdint>

namespace roster {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Palette colour n (0 black .. 15 bright white); other values give black.
Rgb PaletteColour(int n);

// The palette colour of the kind at index k of the department's kind table:
// the first 56 kinds cycle through colours 0..6 and 8..14 (never light grey
// or white, which would vanish on the grid), later kinds are black.
int KindColour(int k);

inline constexpr int kHolidayColour = 12;  // weekday text of a holiday
inline constexpr int kHelpColour = 9;      // "Help" cells
inline constexpr int kGreyColour = 8;      // the "読" cells
inline constexpr Rgb kStripeColour{253, 224, 254};
inline constexpr Rgb kHighlightColour{235, 251, 198};
inline constexpr Rgb kWhite{255, 255, 255};

}  // namespace roster
