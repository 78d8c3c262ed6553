#pragma once
// Writes a month file (MonthFile.h) of the first `count` rows, for
// SaveMonthData. A stamp changes one row of a thousand, so the text of each
// row is kept from the last calls on this thread (for the last two files)
// together with the row it came from, and only rows that differ from it are
// formatted again: the bytes are always those of the rows given.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "core/FileResult.h"
#include "core/records/RosterRecord.h"

namespace core {

// With `unlessSame`, a file that holds these bytes already is not written.
FileResult WriteMonthFileText(const std::filesystem::path& path, const int32_t* ids,
                              const RosterRecord* rows, size_t count, bool unlessSame = false);

}  // namespace core
