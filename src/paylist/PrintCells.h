#pragma once
// The cells of the list prints: a left cell at its x, a right cell placed by
// its character count (x = right − width × characters, as a single-precision
// coordinate). An empty text prints nothing.
#include <limits>
#include <string>

#include "platform/ui/PrintJob.h"
#include "platform/ui/RuledTable.h"

namespace paylist {

inline void LeftCell(platform::PrintJob& job, double x, double y, const std::string& text) {
  if (!text.empty()) job.PrintTextAt(x, y, QString::fromStdString(text));
}

// How far a left cell's text stays from the rule that closes its column.
inline constexpr double kCellRuleGap = 4;

// A left cell that ends before `right` (the next column's rule), in a
// smaller size where its text is too long for the column.
inline void FittedCell(platform::PrintJob& job, double x, double y, const std::string& text,
                       double right) {
  if (!text.empty()) platform::PrintFitted(job, x, y, QString::fromStdString(text), right);
}

// A right cell whose column starts at `left`: a text whose count would
// start it before that prints smaller (PrintRightAligned).
inline void RightCell(platform::PrintJob& job, double right, double charWidth, double y,
                      const std::string& text,
                      double left = -std::numeric_limits<double>::infinity()) {
  if (text.empty()) return;
  const float x = static_cast<float>(platform::RightAlignedX(right, charWidth, text));
  if (x >= left)
    job.PrintTextAt(x, y, QString::fromStdString(text));
  else
    platform::PrintRightAligned(job, right, charWidth, y, QString::fromStdString(text), left);
}

// The title line of a list page with its page number, at size 12; the
// captions under it follow at size 8.
inline void ListTitle(platform::PrintJob& job, const QString& titleAndPage) {
  job.SetFontSize(12);
  job.PrintTextAt(200, 50, titleAndPage);
  job.SetFontSize(8);
}

// The thick lines of a list page from x 25 to `right`, down to `bottom`: the
// edges and the bottom line, with the line under the captions (y 125) and
// the top line (y 95) where `headingLines`. The draw width is 1 afterwards.
inline void ThickFrame(platform::PrintJob& job, double right, double bottom, bool headingLines) {
  job.SetDrawWidth(4);
  if (headingLines) {
    job.Line(25, 125, right, 125);
    job.Line(25, 95, right, 95);
  }
  job.Line(25, bottom, right, bottom);
  job.Line(25, 95, 25, bottom);
  job.Line(right, 95, right, bottom);
  job.SetDrawWidth(1);
}

}  // namespace paylist
