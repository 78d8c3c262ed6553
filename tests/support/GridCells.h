#pragma once
// Whether a grid shows every cell's text whole: the grid is made large enough
// to show every cell at once, painted into a recorder, and each non-empty
// cell of a visible column must be painted as its own text (in one run or
// several) lying inside the cell.
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/Display.h"
#include "platform/ui/Grid.h"
#include "support/PaintedTexts.h"

namespace test {

// "row,col [text]" of each cell that is not shown whole; empty when all are.
inline QStringList CellsNotShownWhole(platform::Grid& g) {
  g.resize(g.horizontalHeader()->length() + 2 * g.frameWidth() +
               g.verticalScrollBar()->sizeHint().width() + 8,
           g.verticalHeader()->length() + 2 * g.frameWidth() +
               g.horizontalScrollBar()->sizeHint().height() + 8);
  g.scrollToTop();
  g.horizontalScrollBar()->setValue(0);
  TextRecorder painted(g.viewport()->size());
  g.viewport()->render(&painted);
  QStringList cut;
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) {
      const QString text = g.TextMatrix(r, c);
      const QRect cell = g.visualRect(g.model()->index(r, c));
      if (text.isEmpty() || cell.width() <= 4) continue;
      const QString shown = text.contains(QChar(0x5C)) ? platform::ForDisplay(text) : text;
      // A text may be painted in runs (kanji and kana of different faces):
      // the runs on the cell's line that reach into it, left to right.
      std::vector<PaintedText> runs;
      for (const PaintedText& t : painted.texts)
        if (t.box.center().y() > cell.top() && t.box.center().y() < cell.bottom() &&
            t.box.right() > cell.left() && t.box.left() < cell.right())
          runs.push_back(t);
      std::sort(runs.begin(), runs.end(),
                [](const PaintedText& a, const PaintedText& b) { return a.box.left() < b.box.left(); });
      QString joined;
      for (const PaintedText& t : runs) joined += t.text;
      const bool whole = !runs.empty() && joined == shown &&
                         runs.front().box.left() >= cell.left() + 1.5 &&
                         runs.back().box.right() <= cell.right() - 0.5;
      if (!whole)
        cut << QStringLiteral("%1,%2 [%3] painted [%4] from %5 to %6 in a cell from %7 to %8")
                   .arg(r)
                   .arg(c)
                   .arg(text, joined)
                   .arg(runs.empty() ? 0.0 : runs.front().box.left())
                   .arg(runs.empty() ? 0.0 : runs.back().box.right())
                   .arg(cell.left())
                   .arg(cell.right());
    }
  return cut;
}

}  // namespace test
