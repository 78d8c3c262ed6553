/*
 * Paginates tables in two passes and places numbers and texts by width. Place first assigns each
 * row a page and slot, because every heading needs the page total before anything is drawn;
 * PrintRuledTable then walks those placements, calling the caller's heading, row and frame
 * callbacks and starting pages on the job. The text helpers shrink the job's font size in
 * half-point steps and put the old size back afterwards.
 */
#include "platform/ui/RuledTable.h"

#include <algorithm>
#include <vector>

#include "platform/Text.h"

namespace platform {
namespace {

// Where each row starts: page (0-based) and slot.
struct Placement {
  int page = 0;
  int slot = 0;
  int height = 1;
};

std::vector<Placement> Place(const RuledTable& t, int rows, int& pages) {
  std::vector<Placement> at(static_cast<size_t>(std::max(rows, 0)));
  const int perPage = std::max(1, t.slotsPerPage);
  const int firstPage = t.firstPageSlots > 0 ? t.firstPageSlots : perPage;
  int page = 0;
  int used = 0;
  for (int i = 0; i < rows; ++i) {
    const int n = t.rowSlots ? std::max(1, t.rowSlots(i)) : 1;
    // A row taller than a page still goes on a page of its own, never on an
    // empty page followed by another one.
    if (used > 0 && used + n > (page == 0 ? firstPage : perPage)) {
      ++page;
      used = 0;
    }
    at[i] = {page, used, n};
    used += n;
  }
  // Without rows this is 1, so an empty table still gets a heading and a frame.
  pages = page + 1;
  return at;
}

}  // namespace

int PrintRuledTable(PrintJob& job, const RuledTable& t, int rows) {
  int pages = 1;
  const std::vector<Placement> at = Place(t, rows, pages);
  int page = 0;
  if (t.heading) t.heading(1, pages);
  int lastSlot = -1;
  for (int i = 0; i < rows; ++i) {
    if (at[i].page != page) {
      if (t.frame) t.frame(lastSlot);
      job.NewPage();
      page = at[i].page;
      if (t.heading) t.heading(page + 1, pages);
    }
    if (t.row) t.row(i, at[i].slot);
    lastSlot = at[i].slot + at[i].height - 1;
  }
  if (t.frame) t.frame(lastSlot);
  return lastSlot;
}

int PageCount(int rows, int rowsPerPage) {
  if (rows <= 0 || rowsPerPage <= 0) return 1;
  // Rounds up: 28 rows at 27 a page give 54 / 27 = 2.
  return (rows + rowsPerPage - 1) / rowsPerPage;
}

double RightAlignedX(double right, double charWidth, const QString& text) {
  int units = 0;
  // Counts code points, so a surrogate pair is measured as one character.
  for (const char32_t c : text.toUcs4()) units += WidthUnits(c);
  return right - charWidth * static_cast<double>(units);
}

double RightAlignedX(double right, double charWidth, std::string_view utf8) {
  return right - charWidth * static_cast<double>(WidthUnits(utf8));
}

void PrintFitted(PrintJob& job, double x, double y, const QString& text, double right) {
  const double size = job.Font().size;
  double fitted = size;
  // TextWidth measures in the font in force, so each trial size must be set on the job first.
  while (fitted > 1 && x + job.TextWidth(text) > right) {
    fitted -= 0.5;
    job.SetFontSize(fitted);
  }
  job.PrintTextAt(x, y, text);
  job.SetFontSize(size);
}

void PrintRightAligned(PrintJob& job, double right, double charWidth, double y,
                       const QString& text, double left) {
  const double size = job.Font().size;
  const double counted = right - RightAlignedX(right, charWidth, text);
  double fitted = size;
  while (fitted > 1 && right - counted * fitted / size < left) fitted -= 0.5;
  // With right 100, left 50, size 9 and a counted width of 60, the loop stops at 7.5, where the
  // text starts at 50.
  job.SetFontSize(fitted);
  job.PrintTextAt(right - counted * fitted / size, y, text);
  job.SetFontSize(size);
}

QString BlankLed(long long n) {
  return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n);
}

QString PageOfPages(int page, int pages) {
  return BlankLed(page) + QStringLiteral("/") + BlankLed(pages);
}

}  // namespace platform
