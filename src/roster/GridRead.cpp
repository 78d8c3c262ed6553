/*
 * Copies the text of every grid cell, row by row, into a plain table.
 */
#include "roster/GridRead.h"

namespace roster {

TextTable ReadGrid(platform::Grid& grid) {
  // isHidden reads the grid's own flag, so a grid on a window not yet shown still counts as shown.
  const bool shown = !grid.isHidden();
  grid.hide();
  TextTable t(static_cast<size_t>(grid.Rows()));
  for (int r = 0; r < grid.Rows(); ++r) {
    std::vector<std::string>& row = t[static_cast<size_t>(r)];
    row.reserve(static_cast<size_t>(grid.Cols()));
    for (int c = 0; c < grid.Cols(); ++c) row.push_back(grid.TextMatrix(r, c).toStdString());
  }
  grid.setVisible(shown);
  return t;
}

}  // namespace roster
