#pragma once
// The plain table of texts a list screen builds once and every output takes:
// the grid shows it, the CSV export writes it, the print draws it. Texts are
// as the model holds them (UTF-8, U+005C where the money formats put the yen
// sign); the grid shows them through the one display helper.
//
//   lists::ListTable t;
//   t.headings = {"名前", "出勤日数", ...};        // grid row 0, one per grid column
//   t.widths = {1500, 1000, ...};                   // twips; missing or 0: the grid's
//   size_t r = t.AddRow();                          // grid row r + 1
//   t.Set(r, 0, name);  t.rows[r].namePoints = 8;
//   t.Set(r, kEmployeeNumber, number);              // a column past the headings:
//                                                   // kept for CSV and print, not shown
//   screen.ShowTable(t);  ...  t.At(r, c) in the CSV and print builders
#include <cstddef>
#include <string>
#include <vector>

namespace lists {

struct ListRow {
  std::vector<std::string> cells;
  // The cell font size of column 0 in points (the lists print names at 8);
  // 0 keeps the grid's font.
  double namePoints = 0;
};

struct ListTable {
  // The heading row; its size is the grid's column count.
  std::vector<std::string> headings;
  // Column widths in twips; a missing or 0 entry keeps the grid's default.
  std::vector<int> widths;
  // The list rows under the headings, in grid order. A row may hold fewer
  // cells than there are headings (the rest are empty) or more (kept for the
  // exports, never shown).
  std::vector<ListRow> rows;

  size_t AddRow() {
    rows.emplace_back();
    return rows.size() - 1;
  }
  // Sets a cell, growing the row as needed.
  void Set(size_t row, size_t col, std::string text) {
    std::vector<std::string>& cells = rows.at(row).cells;
    if (cells.size() <= col) cells.resize(col + 1);
    cells[col] = std::move(text);
  }
  // A cell's text; empty outside the table.
  const std::string& At(size_t row, size_t col) const {
    static const std::string kEmpty;
    if (row >= rows.size() || col >= rows[row].cells.size()) return kEmpty;
    return rows[row].cells[col];
  }
  void Clear() { rows.clear(); }
};

}  // namespace lists
