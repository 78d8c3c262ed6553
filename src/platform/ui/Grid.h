#pragma once
// The flex grid of the old screens on a QTableView: rows and columns with
// fixed (heading) rows and columns in grey, text by row and column, a current
// cell with a selection rectangle, cell colours, fonts and tooltips, widths
// in twips, column alignment and merging of adjacent equal texts. Cells are
// read-only unless a screen enables typing (SetEditable).
//
// The cells live in a table model that holds one text and one style number
// a cell (styles are shared: a list of a few colours costs a few entries)
// and answers the view only for the cells it paints, so filling a list of a
// thousand rows costs about what filling a vector of its texts costs.
#include <QColor>
#include <QPoint>
#include <QTableView>
#include <vector>

namespace platform {

class GridModel;
class GridDelegate;

// The alignment values of the old grid (flexAlign...).
enum class GridAlign {
  LeftTop = 0,
  LeftCenter = 1,
  LeftBottom = 2,
  CenterTop = 3,
  CenterCenter = 4,
  CenterBottom = 5,
  RightTop = 6,
  RightCenter = 7,
  RightBottom = 8,
  General = 9,  // text left, numbers right, vertically centred
};

// MergeCells: which flagged rows and columns merge adjacent equal texts.
enum class GridMerge {
  Never = 0,
  Free = 1,
  RestrictRows = 2,
  RestrictColumns = 3,
  RestrictAll = 4
};

// FillStyle: whether setting Text or a cell property acts on the current cell
// only or on the whole selection.
enum class GridFill { Single = 0, Repeat = 1 };

enum class GridSelection { Free = 0, ByRow = 1, ByColumn = 2 };

class Grid : public QTableView {
  Q_OBJECT

 public:
  explicit Grid(QWidget* parent = nullptr);
  ~Grid() override;

  // --- size ---
  int Rows() const;
  void SetRows(int n);  // fewer rows than fixed rows lowers FixedRows
  int Cols() const;
  void SetCols(int n);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);  // at most Rows
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);

  // --- text ---
  QString TextMatrix(int row, int col) const;
  // The text is stored as given; U+005C is shown as ¥.
  void SetTextMatrix(int row, int col, const QString& text);
  // The current cell's text; setting it with FillStyle Repeat fills the selection.
  QString Text() const { return TextMatrix(row_, col_); }
  void SetText(const QString& text);
  // Empties every cell's text and formatting; rows and columns stay.
  void Clear();

  // --- current cell and selection ---
  int Row() const { return row_; }
  int Col() const { return col_; }
  // Setting Row or Col also collapses the selection onto the current cell.
  void SetRow(int r);
  void SetCol(int c);
  int RowSel() const { return rowSel_; }
  int ColSel() const { return colSel_; }
  void SetRowSel(int r);
  void SetColSel(int c);
  GridFill FillStyle() const { return fill_; }
  void SetFillStyle(GridFill f) { fill_ = f; }
  void SetSelectionMode(GridSelection m);
  // The cell under the mouse at the last press or move (-1: none).
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }
  int TopRow() const;
  void SetTopRow(int r);
  int LeftCol() const;
  void SetLeftCol(int c);

  // --- cell formatting (the current cell, or the selection with FillStyle Repeat) ---
  QColor CellBackColor() const { return CellBackColorAt(row_, col_); }
  void SetCellBackColor(const QColor& c);
  QColor CellForeColor() const { return CellForeColorAt(row_, col_); }
  void SetCellForeColor(const QColor& c);
  void SetCellFontBold(bool b);
  void SetCellFontSize(double points);
  void SetCellAlignment(GridAlign a);
  // The same by row and column.
  QColor CellBackColorAt(int row, int col) const;
  void SetCellBackColorAt(int row, int col, const QColor& c);
  QColor CellForeColorAt(int row, int col) const;
  void SetCellForeColorAt(int row, int col, const QColor& c);
  bool CellFontBoldAt(int row, int col) const;
  void SetCellFontBoldAt(int row, int col, bool b);
  void SetCellFontSizeAt(int row, int col, double points);
  void SetCellAlignmentAt(int row, int col, GridAlign a);
  // The tooltip shown while the pointer rests on a cell (empty: none).
  QString CellToolTipAt(int row, int col) const;
  void SetCellToolTipAt(int row, int col, const QString& tip);

  // The colours of the grid's areas (defaults: white cells, grey fixed cells).
  void SetBackColor(const QColor& c);
  void SetBackColorFixed(const QColor& c);
  void SetForeColorFixed(const QColor& c);
  void SetBackColorSel(const QColor& c);
  void SetGridColor(const QColor& c);

  // --- geometry in twips (15 twips a pixel) ---
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  // A column's alignment for every cell that has no alignment of its own.
  GridAlign ColAlignment(int col) const;
  void SetColAlignment(int col, GridAlign a);

  // --- merging ---
  void SetMergeCells(GridMerge m);
  GridMerge MergeCells() const { return merge_; }
  void SetMergeRow(int row, bool on);
  void SetMergeCol(int col, bool on);
  // The merged block that holds (row, col): its top-left cell and size (1 x 1
  // when the cell is merged with nothing).
  struct Span {
    int row, col, rows, cols;
  };
  Span MergedSpan(int row, int col);
  // Merges are recomputed lazily (before painting and before MergedSpan).
  void ApplyMerges();

  // Redraw off: changes are not painted until it is switched on again.
  void SetRedraw(bool on);

  // Typing into non-fixed cells (off by default).
  void SetEditable(bool on);

  // A text wider than its cell is drawn narrowed to the cell's width, whole,
  // instead of cut at the cell's edge (off by default, as the old grid cut it).
  void SetFitWideTexts(bool on);

 signals:
  void Click();
  void DblClick();
  // The current cell changed (after Row / Col moved, by code or by the user).
  void EnterCell();
  void LeaveCell();
  void RowColChange();
  void SelChange();
  // A key typed while the grid has the focus (the character, or 0 for other keys).
  void KeyPress(int key, const QString& text);
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);
  // A mouse button went down or came up over a cell (-1, -1: over no cell).
  // MouseRow / MouseCol keep the cell of the press; MouseUp names the cell
  // under the pointer where the button came up.
  void MouseDown(int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void MouseUp(int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  // The pointer moved over the grid: the buttons held and the position in
  // the grid's cell area (pixels); MouseRow / MouseCol name the cell under it.
  void MouseMove(Qt::MouseButtons buttons, const QPoint& pos);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void updateGeometries() override;

 private:
  // The cell under a point of the viewport, the fixed rows and columns
  // (which stay in place while the rest scrolls) taken into account.
  QModelIndex HitTest(const QPoint& viewportPos) const;
  // Views over the same cells that keep the fixed rows (top), the fixed
  // columns (left) and both (corner) in place.
  QTableView* MakeOverlay();
  void PlaceOverlays();
  int SectionTwips(Qt::Orientation o, int index) const;
  void SetSectionTwips(Qt::Orientation o, int index, int twips);
  // Scrolls so that the cell is visible and not hidden under fixed cells.
  void EnsureVisible(int row, int col);
  int FixedHeight() const;
  int FixedWidth() const;
  friend class GridModel;
  friend class GridDelegate;
  bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
  bool InRange(int row, int col) const;
  // The views paint from the model when they next paint.
  void Repaint();
  Qt::Alignment AlignmentFor(int row, int col) const;
  void MoveCurrent(int row, int col, int rowSel, int colSel);
  void SyncSelection();
  template <typename F>
  void ForTarget(F f);
  void MarkMergesDirty();

  GridModel* model_ = nullptr;
  GridDelegate* delegate_ = nullptr;
  QTableView* top_ = nullptr;
  QTableView* left_ = nullptr;
  QTableView* corner_ = nullptr;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int mouseRow_ = -1, mouseCol_ = -1;
  GridFill fill_ = GridFill::Single;
  GridSelection selMode_ = GridSelection::Free;
  GridMerge merge_ = GridMerge::Never;
  std::vector<bool> mergeRow_, mergeCol_;
  std::vector<GridAlign> colAlign_;
  std::vector<Span> spans_;
  bool mergesDirty_ = false;
  bool editable_ = false;
  bool fitWide_ = false;
  bool syncing_ = false;
  bool pressed_ = false;
  QColor back_ = Qt::white;
  QColor backFixed_ = QColor(0xD4, 0xD0, 0xC8);  // the button face of the old desktop
  QColor foreFixed_ = Qt::black;
};

}  // namespace platform
