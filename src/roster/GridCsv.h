#pragma once
// The CSV files of the roster grid and its summary tables: the grid's texts
// as the screen shows them, each line a comma before every cell, unquoted.
#include <string>

#include "core/DataModel.h"
#include "roster/RosterTables.h"

namespace roster {

// The file's text without its closing line break (the export adds it):
// `title` as a first line when not empty, then one line a grid row, each
// ending in CR LF. `dayHeadings` puts "日" after every cell of row 0.
std::string GridCsvText(const TextTable& grid, const std::string& title, bool dayHeadings);

// The per-hour file's title: " 2007 年  5 月の時間別集計表".
std::string HourTableCsvTitle(const core::DataModel& m);

}  // namespace roster
