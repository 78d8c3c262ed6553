#pragma once
// The largest size each kind of data file can have. A file from elsewhere
// (an exchange disk, a backup folder) or one damaged in place can be of any
// size; one larger than its kind can be is damaged and is refused by its
// size, never read whole.
#include <cstdint>
#include <string_view>

namespace core {

// The bound of the file named `fileName` (letter case ignored), about four
// times the largest file the program writes of that kind (1,001 people, 301
// departments, 2,001 shift kinds, 31 days a month). A name of no known kind
// takes the largest bound of all.
uint64_t LargestFileSize(std::string_view fileName);

}  // namespace core
