#pragma once
// Where each Integer block of a roster row lies in a month file: read by
// LoadMonthData and written by MonthFileText in the same order.

namespace core::monthfile {

// Pass 1 of one row: per day the three Long blocks, the planned in and out
// times and the eight spare blocks.
inline constexpr int kPass1Blocks[] = {6, 7, 8, 9, 14, 15, 16, 17, 18, 19, 20, 21};
// Passes 2 to 4: four Integer blocks per day each.
inline constexpr int kTailPasses[3][4] = {{22, 23, 24, 25}, {26, 27, 28, 29}, {10, 11, 12, 13}};

}  // namespace core::monthfile
