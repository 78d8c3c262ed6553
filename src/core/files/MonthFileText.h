#pragma once
// The text of a month file (MonthFile.h) for its first `count` rows, as
// SaveMonthData writes it. A stamp changes one row of a thousand, so the text
// of each row is kept from the last call on this thread together with the row
// it came from, and only rows that differ from it are formatted again: the
// text is always that of the rows given.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/records/RosterRecord.h"

namespace core {

std::string MonthFileText(const int32_t* ids, const RosterRecord* rows, size_t count);

}  // namespace core
