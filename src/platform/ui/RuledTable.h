#pragma once
// A table printed page after page: each row takes one or more slots (lines)
// of a page; a row that no longer fits on a page that already holds rows
// opens the next page. Every page gets its heading first and its frame when
// it ends; what follows the last row (a total row, closing lines) is the
// caller's, drawn after PrintRuledTable returns.
//
//   platform::RuledTable t;
//   t.slotsPerPage = 27;
//   t.heading = [&](int page, int pages) { ... title with PageOfPages(page, pages) ... };
//   t.row = [&](int i, int slot) { ... the cells of row i at y = 130 + 30 * slot ... };
//   t.frame = [&](int lastSlot) { ... lines down to 155 + 30 * lastSlot ... };
//   const int last = platform::PrintRuledTable(job, t, n);
#include <QString>
#include <functional>
#include <string_view>

#include "platform/ui/PrintJob.h"

namespace platform {

struct RuledTable {
  int slotsPerPage = 27;
  // The slots of the first page when its top holds more than the heading
  // (a title block); 0: slotsPerPage.
  int firstPageSlots = 0;
  // The slots row `row` takes (at least one); empty: one slot a row.
  std::function<int(int row)> rowSlots;
  // The top of a page (1-based page number, page total).
  std::function<void(int page, int pages)> heading;
  // Draws row `row` starting at slot `slot` (0 is the first of the page).
  std::function<void(int row, int slot)> row;
  // The end of a page: `lastSlot` is the last slot used, -1 on a page without rows.
  std::function<void(int lastSlot)> frame;
};

// Draws the table of `rows` rows on `job` without ending the document.
// Returns the last slot used on the last page (-1 when there are no rows).
int PrintRuledTable(PrintJob& job, const RuledTable& table, int rows);

// The pages a table of fixed-height rows needs: max(1, ⌈rows / rowsPerPage⌉).
int PageCount(int rows, int rowsPerPage);

// Where a right-aligned text starts: x = right − charWidth × its width in
// half-width units (a full-width character counts two, WidthUnits): the
// prints count characters, never a measured width, and their faces give a
// full-width character twice a half-width one's advance.
double RightAlignedX(double right, double charWidth, const QString& text);
double RightAlignedX(double right, double charWidth, std::string_view utf8);

// Prints `text` ending at `right` by its count (RightAlignedX); where the
// count would start it before `left` (a cell too narrow for its widest
// figure), in the largest smaller size, in half points, whose count starts it
// at `left` or after: the face's advances shrink with its size, so that it
// still ends at `right`. The size in force afterwards is the one before.
void PrintRightAligned(PrintJob& job, double right, double charWidth, double y,
                       const QString& text, double left);

// Prints `text` at (x, y) in the current font size, or, when it would run
// past `right`, in the largest smaller size (in half points) that ends
// before it: the layouts place texts for the old faces' widths, and a text
// that runs on would cross a rule or the next text. The size in force
// afterwards is the one before.
void PrintFitted(PrintJob& job, double x, double y, const QString& text, double right);

// A whole number as the prints write it: one blank in the place of the sign
// when it is not negative (" 5", "-5").
QString BlankLed(long long n);
// " 1/ 2": the page number and the page total, each blank-led.
QString PageOfPages(int page, int pages);

}  // namespace platform
