#pragma once
// jikan.dat of a department's folder.
#include <filesystem>

#include "core/FileResult.h"
#include "core/records/TimeBandSettings.h"

namespace core {

// Resets the whole record, then reads the 18 values of the first group
// (required) and the other 104 when present. A file that ends after one of
// its groups (an earlier version's) gets the default names for bands still
// unnamed and is rewritten at once with all 122 values; a failure of that
// rewrite is returned. A file that ends inside a group, or holds a value it
// cannot read, gets the default names too but is TailDamaged and kept.
FileResult LoadTimeBands(const std::filesystem::path& path, TimeBandSettings& t);
FileResult SaveTimeBands(const std::filesystem::path& path, const TimeBandSettings& t);

}  // namespace core
