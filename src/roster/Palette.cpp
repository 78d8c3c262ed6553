/*
 * Keeps the sixteen colours in one table and spreads the shift kinds over fourteen of them.
 * KindColour gives a palette number, which PaletteColour turns into RGB values.
 */
#include "roster/Palette.h"

#include <array>
#include <cstddef>

namespace roster {

Rgb PaletteColour(int n) {
  // The order matters, since numbers are used elsewhere as indexes: kHolidayColour 12 is red here
  // and kHelpColour 9 is blue.
  static constexpr std::array<Rgb, 16> kColours{{{0, 0, 0},
                                                 {0, 0, 128},
                                                 {0, 128, 0},
                                                 {0, 128, 128},
                                                 {128, 0, 0},
                                                 {128, 0, 128},
                                                 {128, 128, 0},
                                                 {192, 192, 192},
                                                 {128, 128, 128},
                                                 {0, 0, 255},
                                                 {0, 255, 0},
                                                 {0, 255, 255},
                                                 {255, 0, 0},
                                                 {255, 0, 255},
                                                 {255, 255, 0},
                                                 {255, 255, 255}}};
  if (n < 0 || n > 15) return kColours[0];
  return kColours[static_cast<std::size_t>(n)];
}

int KindColour(int k) {
  // 56 is four full rounds of the fourteen colours.
  if (k < 0 || k >= 56) return 0;
  const int pos = k % 14;  // position within the fourteen usable colours
  // Positions from 7 on skip light grey: k = 20 gives position 6 and colour 6, k = 21 gives
  // position 7 and colour 8, and k = 27 ends the round at 14.
  return pos < 7 ? pos : pos + 1;
}

}  // namespace roster
