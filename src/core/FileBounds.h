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

// The bound a whole-folder copy (backup, recovery, automatic backup) gives
// the file named `fileName`: that of its kind for a file of the program's
// own; none for any other name. Such a file is the user's, which the copy
// streams without reading it whole: a backup that left it out would lose it.
uint64_t LargestCopiedSize(std::string_view fileName);

// True when `fileName` (letter case ignored) is that of a file of the
// program's own kind: a fixed name, or a month file's prefix, digits and
// ".dat". Any other name is the user's, however it begins.
bool IsProgramFileName(std::string_view fileName);

}  // namespace core
