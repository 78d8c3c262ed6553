#pragma once
// What the three list screens of the year and the day share on top of the
// list-screen base: their notes, the build's notices told once each, the
// grid filled from a table of cell texts.
#include <string>
#include <vector>

#include "lists/ListTable.h"
#include "paylist/ListBuild.h"

class QLabel;
class QWidget;

namespace paylist {

inline constexpr const char* kTimecardNote = "タイムカードに登録してあるデータから計算しています。";
inline constexpr const char* kIncomeTaxNote =
    "所得税を計算するかしないかは、各部署個別設定の給料計算設定で行ってください。";

// A one-line note at (x, y) in pixels, as wide as its text.
QLabel* MakeNote(QWidget* parent, const char* name, const char* text, int x, int y);
// Each notice of a build in its own message box.
void TellNotices(const BuildNotices& notices);
// The yearly grids' widths in twips: column 0 1500, columns 1 to 21 1000,
// the rest the grid's own.
std::vector<int> YearGridWidths();
// The grid's table: the headings, the column widths in twips, the rows, and
// the name column's font size 8 for the first `nameRows` rows.
lists::ListTable GridTable(const std::vector<std::string>& headings, const std::vector<int>& widths,
                           const TextTable& cells, size_t nameRows);

}  // namespace paylist
