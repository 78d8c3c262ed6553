#pragma once
// The per-person table of the roster on landscape pages: the shift-kind
// columns in blocks of ten, each block a table of its own with the row
// labels repeated, labels and headings wrapped every eight characters.
#include <string>
#include <vector>

#include "platform/ui/PrintJob.h"
#include "roster/RosterTables.h"

namespace roster {

// Draws `grid` (the per-person grid's texts: row 0 the kind marks, column
// 0 the row labels) under `caption` (department and period); each page's
// title ends with its number and `pageTotal`. Returns the pages drawn.
int DrawPersonSummary(platform::PrintJob& job, const TextTable& grid, const std::string& caption,
                      int pageTotal);

// The same with its page total, found by laying the pages out once on a
// job that is never printed.
void DrawPersonSummary(platform::PrintJob& job, const TextTable& grid, const std::string& caption);

// A text as lines of at most eight characters; an empty text is one line.
std::vector<std::string> PiecesOfEight(const std::string& text);

}  // namespace roster
