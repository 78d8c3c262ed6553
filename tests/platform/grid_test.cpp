// The flex grid as the screens drive it: by code and by mouse and keys.
#include "platform/ui/Grid.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

using platform::Grid;
using platform::GridAlign;
using platform::GridFill;
using platform::GridMerge;

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_.resize(600, 400);
    grid_.SetRows(6);
    grid_.SetCols(4);
    grid_.SetFixedRows(1);
    grid_.SetFixedCols(1);
    for (int c = 0; c < 4; ++c) grid_.SetColWidth(c, 1200);
    grid_.show();
    QApplication::processEvents();
  }
  QPoint CellCentre(int row, int col) {
    const QRect r = grid_.visualRect(grid_.model()->index(row, col));
    return r.center();
  }
  // What the views are told about a cell: its shown text, colours, flags.
  struct ShownCell {
    QModelIndex index;
    QString text() const { return index.data().toString(); }
    QBrush background() const { return index.data(Qt::BackgroundRole).value<QBrush>(); }
    Qt::ItemFlags flags() const { return index.flags(); }
    int textAlignment() const { return index.data(Qt::TextAlignmentRole).toInt(); }
    const ShownCell* operator->() const { return this; }
  };
  ShownCell Item(int row, int col) { return {grid_.model()->index(row, col)}; }
  Grid grid_;
};

TEST_F(GridTest, TextByRowAndColumnShowsBackslashAsYen) {
  grid_.SetTextMatrix(0, 1, "名前");
  grid_.SetTextMatrix(2, 3, "\\1,234");
  EXPECT_EQ(grid_.TextMatrix(0, 1), "名前");
  EXPECT_EQ(grid_.TextMatrix(2, 3), "\\1,234");   // as stored
  EXPECT_EQ(Item(2, 3)->text(), "¥1,234");  // as shown
  EXPECT_EQ(grid_.TextMatrix(5, 0), "");
  EXPECT_EQ(grid_.TextMatrix(99, 0), "");  // outside: empty, no crash
  grid_.SetTextMatrix(99, 99, "x");
  grid_.Clear();
  EXPECT_EQ(grid_.TextMatrix(2, 3), "");
  EXPECT_EQ(grid_.Rows(), 6);
  EXPECT_EQ(grid_.CellBackColorAt(0, 2), QColor(0xD4, 0xD0, 0xC8));  // fixed stays grey
}

TEST_F(GridTest, FixedCellsAreGreyAndNeverEditable) {
  grid_.SetEditable(true);
  EXPECT_EQ(Item(0, 2)->background().color(), QColor(0xD4, 0xD0, 0xC8));
  EXPECT_EQ(Item(3, 0)->background().color(), QColor(0xD4, 0xD0, 0xC8));
  EXPECT_FALSE(Item(0, 2)->flags() & Qt::ItemIsEditable);
  grid_.SetTextMatrix(2, 2, "a");
  EXPECT_TRUE(Item(2, 2)->flags() & Qt::ItemIsEditable);
  grid_.SetEditable(false);
  EXPECT_FALSE(Item(2, 2)->flags() & Qt::ItemIsEditable);
  // Raising FixedRows turns the next row grey; lowering it turns it back.
  grid_.SetFixedRows(2);
  EXPECT_EQ(grid_.CellBackColorAt(1, 2), QColor(0xD4, 0xD0, 0xC8));
  EXPECT_EQ(Item(1, 2)->background().color(), QColor(0xD4, 0xD0, 0xC8));
  grid_.SetFixedRows(1);
  EXPECT_EQ(Item(1, 2)->background().color(), QColor(Qt::white));
}

TEST_F(GridTest, TypingIsOffUnlessEnabled) {
  grid_.SetRow(2);
  grid_.SetCol(2);
  grid_.setFocus();
  QTest::keyClicks(&grid_, "7");
  EXPECT_EQ(grid_.TextMatrix(2, 2), "");
  grid_.SetEditable(true);
  QTest::keyClicks(&grid_, "8");
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, &grid_);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the editor commits on the next turn of the loop
  EXPECT_EQ(grid_.TextMatrix(2, 2), "8");
}

TEST_F(GridTest, RowsBelowFixedRowsLowerThem) {
  grid_.SetRows(1);
  EXPECT_EQ(grid_.FixedRows(), 1);
  grid_.SetRows(0);
  EXPECT_EQ(grid_.FixedRows(), 0);
  grid_.SetRows(3);
  grid_.SetFixedRows(1);
  EXPECT_EQ(grid_.Rows(), 3);
  EXPECT_EQ(grid_.CellBackColorAt(0, 1), QColor(0xD4, 0xD0, 0xC8));
  EXPECT_EQ(grid_.CellBackColorAt(2, 1), QColor(Qt::white));
}

TEST_F(GridTest, CurrentCellAndSelectionWithRepeatFill) {
  QSignalSpy enter(&grid_, &Grid::EnterCell);
  grid_.SetRow(2);
  grid_.SetCol(3);
  EXPECT_EQ(enter.count(), 2);
  grid_.SetRowSel(4);
  grid_.SetColSel(1);
  EXPECT_EQ(grid_.RowSel(), 4);
  grid_.SetFillStyle(GridFill::Repeat);
  grid_.SetCellBackColor(QColor(235, 251, 198));
  grid_.SetText("x");
  for (int r = 2; r <= 4; ++r)
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(grid_.CellBackColorAt(r, c), QColor(235, 251, 198)) << r << "," << c;
      EXPECT_EQ(grid_.TextMatrix(r, c), "x");
    }
  EXPECT_EQ(grid_.CellBackColorAt(1, 1), QColor(Qt::white));
  // Moving Row collapses the selection; Single fill acts on one cell.
  grid_.SetRow(5);
  grid_.SetCol(1);
  EXPECT_EQ(grid_.RowSel(), 5);
  EXPECT_EQ(grid_.ColSel(), 1);
  grid_.SetFillStyle(GridFill::Single);
  grid_.SetCellForeColor(Qt::red);
  grid_.SetCellFontBold(true);
  EXPECT_EQ(grid_.CellForeColorAt(5, 1), QColor(Qt::red));
  EXPECT_TRUE(grid_.CellFontBoldAt(5, 1));
  EXPECT_NE(grid_.CellForeColorAt(5, 2), QColor(Qt::red));
}

TEST_F(GridTest, WidthsAndHeightsAreInTwips) {
  grid_.SetColWidth(2, 1500);
  EXPECT_EQ(grid_.columnWidth(2), 100);
  EXPECT_EQ(grid_.ColWidth(2), 1500);
  grid_.SetRowHeight(3, 800);
  EXPECT_EQ(grid_.rowHeight(3), 53);
  grid_.SetColWidth(3, 0);
  EXPECT_TRUE(grid_.isColumnHidden(3));
  EXPECT_EQ(grid_.ColWidth(3), 0);
}

TEST_F(GridTest, ColumnAlignmentAndGeneralAlignment) {
  grid_.SetTextMatrix(1, 1, "山田");
  grid_.SetTextMatrix(2, 1, "1,234");
  EXPECT_EQ(Qt::Alignment(Item(1, 1)->textAlignment()) & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
  EXPECT_EQ(Qt::Alignment(Item(2, 1)->textAlignment()) & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  grid_.SetColAlignment(1, GridAlign::CenterCenter);
  EXPECT_EQ(grid_.ColAlignment(1), GridAlign::CenterCenter);
  EXPECT_EQ(Qt::Alignment(Item(1, 1)->textAlignment()), Qt::AlignCenter);
  grid_.SetTextMatrix(3, 1, "後から");
  EXPECT_EQ(Qt::Alignment(Item(3, 1)->textAlignment()), Qt::AlignCenter);
  grid_.SetCellAlignmentAt(3, 1, GridAlign::RightCenter);
  EXPECT_EQ(Qt::Alignment(Item(3, 1)->textAlignment()), Qt::AlignRight | Qt::AlignVCenter);
}

TEST_F(GridTest, MergesAdjacentEqualTextsInFlaggedRowsAndColumns) {
  for (int c = 1; c < 4; ++c) grid_.SetTextMatrix(0, c, c < 3 ? "6月" : "7月");
  grid_.SetTextMatrix(1, 1, "早番");
  grid_.SetTextMatrix(2, 1, "早番");
  grid_.SetTextMatrix(3, 1, "早番");
  grid_.SetTextMatrix(4, 1, "遅番");
  grid_.SetMergeRow(0, true);
  grid_.SetMergeCol(1, true);
  // Never: flags alone merge nothing.
  EXPECT_EQ(grid_.MergedSpan(0, 1).cols, 1);
  grid_.SetMergeCells(GridMerge::Free);
  const Grid::Span across = grid_.MergedSpan(0, 2);
  EXPECT_EQ(across.col, 1);
  EXPECT_EQ(across.cols, 2);
  EXPECT_EQ(grid_.columnSpan(0, 1), 2);
  const Grid::Span down = grid_.MergedSpan(3, 1);
  EXPECT_EQ(down.row, 1);
  EXPECT_EQ(down.rows, 3);
  EXPECT_EQ(grid_.MergedSpan(4, 1).rows, 1);
  // Empty cells never merge; changing a text re-merges.
  EXPECT_EQ(grid_.MergedSpan(5, 1).rows, 1);
  grid_.SetTextMatrix(2, 1, "休み");
  EXPECT_EQ(grid_.MergedSpan(1, 1).rows, 1);
  grid_.SetMergeCells(GridMerge::Never);
  EXPECT_EQ(grid_.MergedSpan(0, 1).cols, 1);
  EXPECT_EQ(grid_.columnSpan(0, 1), 1);
}

TEST_F(GridTest, ClickMovesTheCurrentCellButAHeadingDoesNot) {
  QSignalSpy click(&grid_, &Grid::Click);
  QSignalSpy dbl(&grid_, &Grid::DblClick);
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, {}, CellCentre(3, 2));
  EXPECT_EQ(click.count(), 1);
  EXPECT_EQ(grid_.Row(), 3);
  EXPECT_EQ(grid_.Col(), 2);
  EXPECT_EQ(grid_.MouseRow(), 3);
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, {}, CellCentre(0, 3));
  EXPECT_EQ(click.count(), 2);
  EXPECT_EQ(grid_.MouseRow(), 0);
  EXPECT_EQ(grid_.MouseCol(), 3);
  EXPECT_EQ(grid_.Row(), 3);  // unchanged
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(5, 3));
  EXPECT_EQ(grid_.Row(), 3);
  EXPECT_EQ(grid_.RowSel(), 5);
  EXPECT_EQ(grid_.ColSel(), 3);
  QTest::mouseDClick(grid_.viewport(), Qt::LeftButton, {}, CellCentre(2, 2));
  EXPECT_EQ(dbl.count(), 1);
}

TEST_F(GridTest, MouseButtonsAndMovesAreReportedWithTheirCells) {
  QSignalSpy down(&grid_, &Grid::MouseDown);
  QSignalSpy up(&grid_, &Grid::MouseUp);
  QSignalSpy move(&grid_, &Grid::MouseMove);
  QTest::mousePress(grid_.viewport(), Qt::RightButton, {}, CellCentre(2, 1));
  QTest::mouseMove(grid_.viewport(), CellCentre(4, 3));
  QTest::mouseRelease(grid_.viewport(), Qt::RightButton, {}, CellCentre(4, 3));
  ASSERT_EQ(down.count(), 1);
  EXPECT_EQ(down[0][0].toInt(), 2);
  EXPECT_EQ(down[0][1].toInt(), 1);
  EXPECT_EQ(down[0][2].value<Qt::MouseButton>(), Qt::RightButton);
  ASSERT_EQ(up.count(), 1);
  EXPECT_EQ(up[0][0].toInt(), 4);
  EXPECT_EQ(up[0][1].toInt(), 3);
  EXPECT_EQ(up[0][2].value<Qt::MouseButton>(), Qt::RightButton);
  ASSERT_GE(move.count(), 1);
  EXPECT_EQ(move.last()[1].toPoint(), CellCentre(4, 3));
  EXPECT_EQ(grid_.MouseRow(), 4);  // the cell under the pointer
  EXPECT_EQ(grid_.Row(), 1);       // a right button moves no current cell
  // Outside every cell: -1, -1.
  QTest::mouseClick(grid_.viewport(), Qt::LeftButton, {}, QPoint(590, 390));
  EXPECT_EQ(down.last()[0].toInt(), -1);
  EXPECT_EQ(up.last()[1].toInt(), -1);
}

TEST_F(GridTest, CellsKeepTooltipsAndStylesUntilTheyGo) {
  grid_.SetCellToolTipAt(2, 2, "\\850 / 9:00");
  EXPECT_EQ(grid_.CellToolTipAt(2, 2), "\\850 / 9:00");
  EXPECT_EQ(Item(2, 2).index.data(Qt::ToolTipRole).toString(), "¥850 / 9:00");
  EXPECT_FALSE(Item(2, 3).index.data(Qt::ToolTipRole).isValid());
  grid_.SetCellBackColorAt(3, 2, Qt::red);
  grid_.SetCellBackColorAt(4, 2, Qt::red);
  grid_.SetCellFontBoldAt(4, 2, true);
  grid_.SetCellFontSizeAt(4, 2, 8);
  EXPECT_EQ(grid_.CellBackColorAt(4, 2), QColor(Qt::red));
  EXPECT_TRUE(grid_.CellFontBoldAt(4, 2));
  EXPECT_FALSE(grid_.CellFontBoldAt(3, 2));
  EXPECT_EQ(Item(4, 2).index.data(Qt::FontRole).value<QFont>().pointSizeF(), 8);
  EXPECT_FALSE(Item(3, 2).index.data(Qt::FontRole).isValid());
  // Columns inserted keep each cell where it was.
  grid_.SetTextMatrix(4, 2, "x");
  grid_.SetCols(6);
  EXPECT_EQ(grid_.TextMatrix(4, 2), "x");
  EXPECT_EQ(grid_.CellBackColorAt(4, 2), QColor(Qt::red));
  // Rows removed and added again come back empty, as do cleared cells.
  grid_.SetRows(2);
  grid_.SetRows(6);
  EXPECT_EQ(grid_.TextMatrix(4, 2), "");
  EXPECT_EQ(grid_.CellBackColorAt(4, 2), QColor(Qt::white));
  EXPECT_EQ(grid_.CellToolTipAt(2, 2), "");
  grid_.SetCellBackColorAt(1, 1, Qt::blue);
  grid_.Clear();
  EXPECT_EQ(grid_.CellBackColorAt(1, 1), QColor(Qt::white));
}

TEST_F(GridTest, ArrowKeysStayOutOfFixedCellsAndKeysAreReported) {
  grid_.SetRow(1);
  grid_.SetCol(1);
  grid_.setFocus();
  QSignalSpy keys(&grid_, &Grid::KeyPress);
  QTest::keyClick(&grid_, Qt::Key_Up);
  QTest::keyClick(&grid_, Qt::Key_Left);
  EXPECT_EQ(grid_.Row(), 1);
  EXPECT_EQ(grid_.Col(), 1);
  QTest::keyClick(&grid_, Qt::Key_Down);
  QTest::keyClick(&grid_, Qt::Key_Right);
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.Col(), 2);
  QTest::keyClick(&grid_, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid_.Row(), 2);
  EXPECT_EQ(grid_.RowSel(), 3);
  QTest::keyClick(&grid_, Qt::Key_Return);
  ASSERT_EQ(keys.count(), 1);
  EXPECT_EQ(keys[0][0].toInt(), 13);
}

TEST_F(GridTest, ByRowSelectionSpansTheRow) {
  grid_.SetSelectionMode(platform::GridSelection::ByRow);
  grid_.SetRow(3);
  EXPECT_EQ(grid_.Col(), 1);
  EXPECT_EQ(grid_.ColSel(), 3);
}

}  // namespace

namespace {

// A long list: the heading row and the name column stay in place while the
// rest scrolls, and clicks land on the cell that is shown.
TEST(GridScrolling, FixedRowsAndColumnsStayInPlace) {
  Grid grid;
  grid.resize(300, 200);
  grid.SetRows(101);
  grid.SetCols(12);
  for (int c = 0; c < 12; ++c) grid.SetColWidth(c, 1200);  // 80 pixels
  for (int r = 0; r < 101; ++r) grid.SetTextMatrix(r, 0, QString::number(r));
  grid.SetTextMatrix(0, 5, "見出し");
  grid.show();
  QApplication::processEvents();

  grid.SetTopRow(50);
  grid.SetLeftCol(6);
  QApplication::processEvents();
  EXPECT_EQ(grid.TopRow(), 50);
  EXPECT_EQ(grid.LeftCol(), 6);

  QSignalSpy click(&grid, &Grid::Click);
  const int rowH = grid.rowHeight(1);
  // The heading row at the top is row 0 whatever the scroll position.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(120, rowH / 2));
  EXPECT_EQ(grid.MouseRow(), 0);
  EXPECT_EQ(grid.MouseCol(), 6);
  // The first column is column 0 of the row shown.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(40, rowH + rowH / 2));
  EXPECT_EQ(grid.MouseRow(), 50);
  EXPECT_EQ(grid.MouseCol(), 0);
  // A body cell right below and right of them is the top-left scrolled cell.
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(120, rowH + rowH / 2));
  EXPECT_EQ(grid.Row(), 50);
  EXPECT_EQ(grid.Col(), 6);
  EXPECT_EQ(click.count(), 3);

  // Moving up with the keys scrolls the row out from under the heading.
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Up);
  QApplication::processEvents();
  EXPECT_EQ(grid.Row(), 49);
  EXPECT_EQ(grid.TopRow(), 49);
}

}  // namespace

namespace {

// Runs again under ja_JP.UTF-8.
TEST(GridFont, RowsGrowWithTheFontButKeepTheirOwnHeights) {
  Grid grid;
  grid.SetRows(4);
  grid.SetRowHeight(3, 600);  // 40 pixels, set by the screen
  QFont big = grid.font();
  big.setPixelSize(30);
  grid.setFont(big);
  EXPECT_GE(grid.rowHeight(1), 30);
  EXPECT_EQ(grid.RowHeight(3), 600);
}

// The rows of a 9-point grid are 240 twips whichever face the locale's
// fontconfig finds: Noto Sans CJK JP (the face of a Japanese desktop, with
// a tall line) gives the same rows as a Latin face.
// Runs again under ja_JP.UTF-8.
TEST(GridFont, RowsFollowTheFontSizeNotTheFace) {
  for (const char* face : {"Noto Sans CJK JP", "DejaVu Sans", "IPAPGothic"}) {
    SCOPED_TRACE(face);
    QFont f(QString::fromUtf8(face));
    f.setPointSizeF(9);
    QWidget form;
    form.setFont(f);
    Grid built(&form);  // the form's font from the start
    built.SetRows(3);
    EXPECT_EQ(built.RowHeight(2), 240);
    Grid changed;
    changed.SetRows(3);
    changed.setFont(f);  // a font set later
    EXPECT_EQ(changed.RowHeight(2), 240);
  }
}

}  // namespace
