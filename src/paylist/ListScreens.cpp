/*
 * Supplies small helpers for list screens: a note label, message boxes for a build's notices in
 * the order met, column widths and a table made from cell texts.
 */
#include "paylist/ListScreens.h"

#include <QLabel>

#include "screenkit/FormKit.h"

namespace paylist {

QLabel* MakeNote(QWidget* parent, const char* name, const char* text, int x, int y) {
  return platform::MakeAutoSizeLabel(parent, QString::fromUtf8(name), platform::Shown(text), x, y);
}

void TellNotices(const BuildNotices& notices) {
  for (const std::string& text : notices.Texts()) platform::Tell(text);
}

std::vector<int> YearGridWidths() {
  std::vector<int> w(27, 0);
  w[0] = 1500;
  for (int c = 1; c <= 21; ++c) w[c] = 1000;
  return w;
}

lists::ListTable GridTable(const std::vector<std::string>& headings, const std::vector<int>& widths,
                           const TextTable& cells, size_t nameRows) {
  lists::ListTable t;
  t.headings = headings;
  t.widths = widths;
  t.rows.reserve(cells.size());
  for (size_t r = 0; r < cells.size(); ++r) {
    lists::ListRow row;
    row.cells = cells[r];
    // Rows from nameRows on keep the font size a ListRow starts with; with nameRows = 3, rows 0 to
    // 2 get 8.
    if (r < nameRows) row.namePoints = 8;
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace paylist
