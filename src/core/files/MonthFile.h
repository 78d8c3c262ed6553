#pragma once
// The month file vem<year><month>.dat of a department: one roster row per
// employee. Head: the row count and pass 1 (IDs, shift kinds, planned in and
// out times, spare blocks); tail: the card times, the planned back and leave
// times, the clock state and the hand-edit flags, which older files lack.
#include <filesystem>

#include "core/FileResult.h"
#include "core/model/MonthState.h"

namespace core {

// Clears RosterCount, RosterIds and MonthData, then reads the file. Missing:
// no such file; Damaged: it exists but its head cannot be read (the month is
// then left empty). A file that ends after a pass of its tail is one of an
// earlier version and loads; one that ends inside a pass, or holds a value
// it cannot read there, is TailDamaged: loaded up to the damage, never to be
// written over.
FileResult LoadMonthData(const std::filesystem::path& path, MonthState& m);
// Writes rows 0 .. RosterCount - 1, replacing the file atomically.
FileResult SaveMonthData(const std::filesystem::path& path, const MonthState& m);

// Appends an empty row for `id` and returns its index.
int32_t AppendRosterRow(MonthState& m, int32_t id);
// The first row of the month roster that belongs to `id`; -1 when none.
int32_t FindRosterRow(const MonthState& m, int32_t id);

}  // namespace core
