#include "platform/ui/Grid.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <algorithm>

#include "platform/Display.h"

namespace platform {
namespace {

constexpr int kTwipsPerPixel = 15;
// Item data roles for what a screen set on one cell, so that restyling (fixed
// rows changing, selection colours) keeps it.
constexpr int kOwnBack = Qt::UserRole + 1;
constexpr int kOwnFore = Qt::UserRole + 2;
constexpr int kOwnAlign = Qt::UserRole + 3;

Qt::Alignment ToQt(GridAlign a, bool numeric) {
  switch (a) {
    case GridAlign::LeftTop:
      return Qt::AlignLeft | Qt::AlignTop;
    case GridAlign::LeftCenter:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case GridAlign::LeftBottom:
      return Qt::AlignLeft | Qt::AlignBottom;
    case GridAlign::CenterTop:
      return Qt::AlignHCenter | Qt::AlignTop;
    case GridAlign::CenterCenter:
      return Qt::AlignCenter;
    case GridAlign::CenterBottom:
      return Qt::AlignHCenter | Qt::AlignBottom;
    case GridAlign::RightTop:
      return Qt::AlignRight | Qt::AlignTop;
    case GridAlign::RightCenter:
      return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlign::RightBottom:
      return Qt::AlignRight | Qt::AlignBottom;
    case GridAlign::General:
      break;
  }
  return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

bool LooksNumeric(const QString& s) {
  bool ok = false;
  QString t = s.trimmed();
  t.remove(QChar(','));
  if (t.startsWith(QChar(0xA5)) || t.startsWith(QChar('\\'))) t.remove(0, 1);
  t.toDouble(&ok);
  return ok;
}

}  // namespace

Grid::Grid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setDefaultSectionSize(64);
  verticalHeader()->setDefaultSectionSize(std::max(16, fontMetrics().height() + 2));
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, back_);
  setPalette(pal);
  top_ = MakeOverlay();
  left_ = MakeOverlay();
  corner_ = MakeOverlay();
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
    for (QTableView* v : {top_, left_, corner_}) v->setColumnWidth(c, size);
    PlaceOverlays();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int r, int, int size) {
    for (QTableView* v : {top_, left_, corner_}) v->setRowHeight(r, size);
    PlaceOverlays();
  });
  SetRows(2);
  SetCols(2);
}

QTableView* Grid::MakeOverlay() {
  auto* v = new QTableView(this);
  v->setModel(model());
  v->setSelectionModel(selectionModel());
  v->horizontalHeader()->hide();
  v->verticalHeader()->hide();
  v->horizontalHeader()->setMinimumSectionSize(0);
  v->verticalHeader()->setMinimumSectionSize(0);
  v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  v->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
  v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v->setHorizontalScrollMode(horizontalScrollMode());
  v->setVerticalScrollMode(verticalScrollMode());
  v->setFrameShape(QFrame::NoFrame);
  v->setFocusPolicy(Qt::NoFocus);
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->setSelectionMode(QAbstractItemView::NoSelection);
  v->setWordWrap(false);
  // The current cell moving must not scroll the fixed cells away.
  v->setAutoScroll(false);
  // Clicks fall through to the grid, which knows which cell lies under them.
  v->setAttribute(Qt::WA_TransparentForMouseEvents);
  v->hide();
  return v;
}

int Grid::FixedHeight() const {
  int h = 0;
  for (int r = 0; r < fixedRows_; ++r)
    if (!isRowHidden(r)) h += rowHeight(r);
  return h;
}

int Grid::FixedWidth() const {
  int w = 0;
  for (int c = 0; c < fixedCols_; ++c)
    if (!isColumnHidden(c)) w += columnWidth(c);
  return w;
}

void Grid::PlaceOverlays() {
  if (!top_) return;
  const QRect vp = viewport()->geometry();
  const int h = std::min(FixedHeight(), vp.height());
  const int w = std::min(FixedWidth(), vp.width());
  top_->setGeometry(vp.x(), vp.y(), vp.width(), h);
  left_->setGeometry(vp.x(), vp.y(), w, vp.height());
  corner_->setGeometry(vp.x(), vp.y(), w, h);
  top_->setVisible(h > 0);
  left_->setVisible(w > 0);
  corner_->setVisible(h > 0 && w > 0);
  top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  top_->verticalScrollBar()->setValue(0);
  left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  left_->horizontalScrollBar()->setValue(0);
  corner_->horizontalScrollBar()->setValue(0);
  corner_->verticalScrollBar()->setValue(0);
  for (QTableView* v : {top_, left_, corner_}) v->raise();
}

void Grid::changeEvent(QEvent* e) {
  QTableWidget::changeEvent(e);
  if (e->type() != QEvent::FontChange || !top_) return;
  // Rows are as high as the grid's font needs, as in the old grid.
  const int h = std::max(16, fontMetrics().height() + 2);
  const int old = verticalHeader()->defaultSectionSize();
  if (h == old) return;
  // Heights a screen set stay as they are.
  std::vector<std::pair<int, int>> own;
  for (int r = 0; r < Rows(); ++r)
    if (!isRowHidden(r) && rowHeight(r) != old) own.emplace_back(r, rowHeight(r));
  for (QTableView* v : {static_cast<QTableView*>(this), top_, left_, corner_})
    v->verticalHeader()->setDefaultSectionSize(h);
  for (const auto& [r, size] : own) setRowHeight(r, size);
  PlaceOverlays();
}

void Grid::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  PlaceOverlays();
}

void Grid::updateGeometries() {
  QTableWidget::updateGeometries();
  PlaceOverlays();
}

void Grid::EnsureVisible(int row, int col) {
  const QModelIndex idx = model()->index(row, col);
  if (!idx.isValid()) return;
  scrollTo(idx);
  // A cell that ended up under the fixed rows or columns is scrolled out from under them.
  const QRect r = visualRect(idx);
  if (row >= fixedRows_ && r.top() < FixedHeight()) SetTopRow(row);
  if (col >= fixedCols_ && r.left() < FixedWidth()) SetLeftCol(col);
}

QModelIndex Grid::HitTest(const QPoint& pos) const {
  int row = -1, col = -1;
  if (pos.y() < FixedHeight()) {
    for (int r = 0, y = 0; r < fixedRows_; ++r) {
      if (isRowHidden(r)) continue;
      y += rowHeight(r);
      if (pos.y() < y) {
        row = r;
        break;
      }
    }
  } else {
    row = rowAt(pos.y());
  }
  if (pos.x() < FixedWidth()) {
    for (int c = 0, x = 0; c < fixedCols_; ++c) {
      if (isColumnHidden(c)) continue;
      x += columnWidth(c);
      if (pos.x() < x) {
        col = c;
        break;
      }
    }
  } else {
    col = columnAt(pos.x());
  }
  if (row < 0 || col < 0) return {};
  return model()->index(row, col);
}

// --- size ---

void Grid::SetRows(int n) {
  n = std::max(0, n);
  const int oldRows = Rows();
  setRowCount(n);
  mergeRow_.resize(n, false);
  if (fixedRows_ > n) fixedRows_ = n;
  // Only the new rows' fixed cells need their grey.
  for (int r = oldRows; r < n; ++r)
    for (int c = 0; c < fixedCols_; ++c) ItemAt(r, c);
  PlaceOverlays();
  MoveCurrent(std::clamp(row_, 0, std::max(0, n - 1)), col_,
              std::clamp(rowSel_, 0, std::max(0, n - 1)), colSel_);
  MarkMergesDirty();
}

void Grid::SetCols(int n) {
  n = std::max(0, n);
  setColumnCount(n);
  mergeCol_.resize(n, false);
  colAlign_.resize(n, GridAlign::General);
  if (fixedCols_ > n) fixedCols_ = n;
  StyleRegion(fixedRows_, fixedCols_);
  PlaceOverlays();
  MoveCurrent(row_, std::clamp(col_, 0, std::max(0, n - 1)), rowSel_,
              std::clamp(colSel_, 0, std::max(0, n - 1)));
  MarkMergesDirty();
}

void Grid::SetFixedRows(int n) {
  const int old = fixedRows_;
  fixedRows_ = std::clamp(n, 0, Rows());
  if (old != fixedRows_) StyleRegion(std::max(old, fixedRows_), fixedCols_);
  PlaceOverlays();
}

void Grid::SetFixedCols(int n) {
  const int old = fixedCols_;
  fixedCols_ = std::clamp(n, 0, Cols());
  if (old != fixedCols_) StyleRegion(fixedRows_, std::max(old, fixedCols_));
  PlaceOverlays();
}

// --- items and styling ---

QTableWidgetItem* Grid::ItemAt(int row, int col) {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return nullptr;
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem();
    StyleItem(it, row, col);
    setItem(row, col, it);
  }
  return it;
}

const QTableWidgetItem* Grid::ItemAt(int row, int col) const {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return nullptr;
  return item(row, col);
}

Qt::Alignment Grid::AlignmentFor(int row, int col) const {
  return AlignmentOf(ItemAt(row, col), col);
}

Qt::Alignment Grid::AlignmentOf(const QTableWidgetItem* it, int col) const {
  if (it && it->data(kOwnAlign).isValid())
    return ToQt(static_cast<GridAlign>(it->data(kOwnAlign).toInt()), LooksNumeric(it->text()));
  const GridAlign a =
      col < static_cast<int>(colAlign_.size()) ? colAlign_[col] : GridAlign::General;
  return ToQt(a, it && LooksNumeric(it->text()));
}

void Grid::StyleCell(int row, int col) {
  if (QTableWidgetItem* it = item(row, col)) StyleItem(it, row, col);
}

// Styles an item; a new one is styled before it joins the table, so that
// filling a large grid sends no change signals for it.
void Grid::StyleItem(QTableWidgetItem* it, int row, int col) {
  const bool fixed = IsFixed(row, col);
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  if (!fixed) flags |= Qt::ItemIsSelectable;
  if (!fixed && editable_) flags |= Qt::ItemIsEditable;
  it->setFlags(flags);
  const QVariant ownBack = it->data(kOwnBack);
  const QVariant ownFore = it->data(kOwnFore);
  if (ownBack.isValid())
    it->setBackground(ownBack.value<QColor>());
  else
    it->setBackground(fixed ? backFixed_ : back_);
  if (ownFore.isValid())
    it->setForeground(ownFore.value<QColor>());
  else
    it->setForeground(fixed ? foreFixed_ : palette().color(QPalette::Text));
  it->setTextAlignment(AlignmentOf(it, col));
}

void Grid::StyleAll() {
  StyleRegion(Rows(), Cols());
}

void Grid::StyleRegion(int rows, int cols) {
  rows = std::min(rows, Rows());
  cols = std::min(cols, Cols());
  auto one = [&](int r, int c) {
    if (IsFixed(r, c) && !item(r, c))
      ItemAt(r, c);  // creates and styles it
    else
      StyleCell(r, c);
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < Cols(); ++c) one(r, c);
  for (int r = rows; r < Rows(); ++r)
    for (int c = 0; c < cols; ++c) one(r, c);
}

// --- text ---

QString Grid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = ItemAt(row, col);
  if (!it) return {};
  return QString::fromStdString(FromDisplay(it->text()));
}

void Grid::SetTextMatrix(int row, int col, const QString& text) {
  QTableWidgetItem* it = ItemAt(row, col);
  if (!it) return;
  it->setText(ForDisplay(text));
  const Qt::Alignment a = AlignmentOf(it, col);
  if (Qt::Alignment(it->textAlignment()) != a) it->setTextAlignment(a);
  MarkMergesDirty();
}

template <typename F>
void Grid::ForTarget(F f) {
  if (fill_ == GridFill::Repeat) {
    const int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    for (int r = r1; r <= r2; ++r)
      for (int c = c1; c <= c2; ++c) f(r, c);
  } else {
    f(row_, col_);
  }
}

void Grid::SetText(const QString& text) {
  ForTarget([&](int r, int c) { SetTextMatrix(r, c, text); });
}

void Grid::Clear() {
  const bool was = syncing_;
  syncing_ = true;
  clearContents();
  clearSpans();
  for (QTableView* v : {top_, left_, corner_}) v->clearSpans();
  syncing_ = was;
  StyleAll();
  MarkMergesDirty();
}

// --- current cell and selection ---

void Grid::MoveCurrent(int row, int col, int rowSel, int colSel) {
  const bool cellChanged = row != row_ || col != col_;
  const bool selChanged = cellChanged || rowSel != rowSel_ || colSel != colSel_;
  if (cellChanged) emit LeaveCell();
  row_ = row;
  col_ = col;
  rowSel_ = rowSel;
  colSel_ = colSel;
  if (selMode_ == GridSelection::ByRow && Cols() > 0) {
    col_ = std::min(fixedCols_, Cols() - 1);
    colSel_ = Cols() - 1;
  }
  if (selMode_ == GridSelection::ByColumn && Rows() > 0) {
    row_ = std::min(fixedRows_, Rows() - 1);
    rowSel_ = Rows() - 1;
  }
  SyncSelection();
  if (cellChanged) {
    emit EnterCell();
    emit RowColChange();
  }
  if (selChanged) emit SelChange();
}

void Grid::SyncSelection() {
  if (syncing_ || Rows() == 0 || Cols() == 0) return;
  syncing_ = true;
  QItemSelectionModel* sm = selectionModel();
  const QModelIndex current = model()->index(row_, col_);
  sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  QItemSelection sel;
  sel.select(model()->index(std::min(row_, rowSel_), std::min(col_, colSel_)),
             model()->index(std::max(row_, rowSel_), std::max(col_, colSel_)));
  // The current cell shows the focus frame, not the selection colour.
  sel.merge(QItemSelection(current, current), QItemSelectionModel::Deselect);
  sm->select(sel, QItemSelectionModel::ClearAndSelect);
  syncing_ = false;
}

void Grid::SetRow(int r) {
  if (r < 0 || r >= Rows()) return;
  MoveCurrent(r, col_, r, col_);
}

void Grid::SetCol(int c) {
  if (c < 0 || c >= Cols()) return;
  MoveCurrent(row_, c, row_, c);
}

void Grid::SetRowSel(int r) {
  if (r < 0 || r >= Rows()) return;
  MoveCurrent(row_, col_, r, colSel_);
}

void Grid::SetColSel(int c) {
  if (c < 0 || c >= Cols()) return;
  MoveCurrent(row_, col_, rowSel_, c);
}

void Grid::SetSelectionMode(GridSelection m) {
  selMode_ = m;
  MoveCurrent(row_, col_, rowSel_, colSel_);
}

int Grid::TopRow() const {
  const int r = rowAt(FixedHeight());
  return r < 0 ? std::min(fixedRows_, std::max(0, Rows() - 1)) : r;
}

void Grid::SetTopRow(int r) {
  if (r < 0 || r >= Rows()) return;
  verticalScrollBar()->setValue(std::max(0, r - fixedRows_));
}

int Grid::LeftCol() const {
  const int c = columnAt(FixedWidth());
  return c < 0 ? std::min(fixedCols_, std::max(0, Cols() - 1)) : c;
}

void Grid::SetLeftCol(int c) {
  if (c < 0 || c >= Cols()) return;
  const int first = std::min(fixedCols_, Cols() - 1);
  horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(c) -
                                  horizontalHeader()->sectionPosition(first));
}

// --- cell formatting ---

void Grid::SetCellBackColor(const QColor& c) {
  ForTarget([&](int r, int col) { SetCellBackColorAt(r, col, c); });
}

void Grid::SetCellForeColor(const QColor& c) {
  ForTarget([&](int r, int col) { SetCellForeColorAt(r, col, c); });
}

void Grid::SetCellFontBold(bool b) {
  ForTarget([&](int r, int col) { SetCellFontBoldAt(r, col, b); });
}

void Grid::SetCellFontSize(double points) {
  ForTarget([&](int r, int col) { SetCellFontSizeAt(r, col, points); });
}

void Grid::SetCellAlignment(GridAlign a) {
  ForTarget([&](int r, int col) { SetCellAlignmentAt(r, col, a); });
}

QColor Grid::CellBackColorAt(int row, int col) const {
  const QTableWidgetItem* it = ItemAt(row, col);
  if (it && it->data(kOwnBack).isValid()) return it->data(kOwnBack).value<QColor>();
  return IsFixed(row, col) ? backFixed_ : back_;
}

void Grid::SetCellBackColorAt(int row, int col, const QColor& c) {
  QTableWidgetItem* it = ItemAt(row, col);
  if (!it) return;
  it->setData(kOwnBack, c);
  it->setBackground(c);
}

QColor Grid::CellForeColorAt(int row, int col) const {
  const QTableWidgetItem* it = ItemAt(row, col);
  if (it && it->data(kOwnFore).isValid()) return it->data(kOwnFore).value<QColor>();
  return IsFixed(row, col) ? foreFixed_ : palette().color(QPalette::Text);
}

void Grid::SetCellForeColorAt(int row, int col, const QColor& c) {
  QTableWidgetItem* it = ItemAt(row, col);
  if (!it) return;
  it->setData(kOwnFore, c);
  it->setForeground(c);
}

bool Grid::CellFontBoldAt(int row, int col) const {
  const QTableWidgetItem* it = ItemAt(row, col);
  return it && it->font().bold();
}

void Grid::SetCellFontBoldAt(int row, int col, bool b) {
  QTableWidgetItem* it = ItemAt(row, col);
  if (!it) return;
  QFont f = it->data(Qt::FontRole).isValid() ? it->font() : font();
  f.setBold(b);
  it->setFont(f);
}

void Grid::SetCellFontSizeAt(int row, int col, double points) {
  QTableWidgetItem* it = ItemAt(row, col);
  if (!it || points <= 0) return;
  QFont f = it->data(Qt::FontRole).isValid() ? it->font() : font();
  f.setPointSizeF(points);
  it->setFont(f);
}

void Grid::SetCellAlignmentAt(int row, int col, GridAlign a) {
  QTableWidgetItem* it = ItemAt(row, col);
  if (!it) return;
  it->setData(kOwnAlign, static_cast<int>(a));
  it->setTextAlignment(AlignmentFor(row, col));
}

void Grid::SetBackColor(const QColor& c) {
  back_ = c;
  QPalette pal = palette();
  pal.setColor(QPalette::Base, c);
  setPalette(pal);
  StyleAll();
}

void Grid::SetBackColorFixed(const QColor& c) {
  backFixed_ = c;
  StyleAll();
}

void Grid::SetForeColorFixed(const QColor& c) {
  foreFixed_ = c;
  StyleAll();
}

void Grid::SetBackColorSel(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Highlight, c);
  pal.setColor(QPalette::Inactive, QPalette::Highlight, c);
  setPalette(pal);
}

void Grid::SetGridColor(const QColor& c) {
  setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(c.name()));
}

// --- geometry ---

int Grid::SectionTwips(Qt::Orientation o, int index) const {
  const QHeaderView* h = o == Qt::Horizontal ? horizontalHeader() : verticalHeader();
  if (index < 0 || index >= h->count() || h->isSectionHidden(index)) return 0;
  return h->sectionSize(index) * kTwipsPerPixel;
}

// A size of 0 hides the column or row, as the old grid did.
void Grid::SetSectionTwips(Qt::Orientation o, int index, int twips) {
  QHeaderView* h = o == Qt::Horizontal ? horizontalHeader() : verticalHeader();
  if (index < 0 || index >= h->count()) return;
  const int px = std::max(0, twips) / kTwipsPerPixel;
  for (QTableView* v : {static_cast<QTableView*>(this), top_, left_, corner_}) {
    QHeaderView* vh = o == Qt::Horizontal ? v->horizontalHeader() : v->verticalHeader();
    vh->setSectionHidden(index, px == 0);
  }
  if (px > 0) h->resizeSection(index, px);  // the overlays follow through sectionResized
  PlaceOverlays();
}

int Grid::ColWidth(int col) const {
  return SectionTwips(Qt::Horizontal, col);
}
void Grid::SetColWidth(int col, int twips) {
  SetSectionTwips(Qt::Horizontal, col, twips);
}
int Grid::RowHeight(int row) const {
  return SectionTwips(Qt::Vertical, row);
}
void Grid::SetRowHeight(int row, int twips) {
  SetSectionTwips(Qt::Vertical, row, twips);
}

GridAlign Grid::ColAlignment(int col) const {
  if (col < 0 || col >= static_cast<int>(colAlign_.size())) return GridAlign::General;
  return colAlign_[col];
}

void Grid::SetColAlignment(int col, GridAlign a) {
  if (col < 0 || col >= Cols()) return;
  colAlign_[col] = a;
  for (int r = 0; r < Rows(); ++r)
    if (QTableWidgetItem* it = item(r, col)) it->setTextAlignment(AlignmentFor(r, col));
}

// --- merging ---

void Grid::SetMergeCells(GridMerge m) {
  merge_ = m;
  MarkMergesDirty();
}

void Grid::SetMergeRow(int row, bool on) {
  if (row < 0 || row >= Rows()) return;
  mergeRow_[row] = on;
  MarkMergesDirty();
}

void Grid::SetMergeCol(int col, bool on) {
  if (col < 0 || col >= Cols()) return;
  mergeCol_[col] = on;
  MarkMergesDirty();
}

void Grid::MarkMergesDirty() {
  if (merge_ == GridMerge::Never && spans_.empty()) return;
  mergesDirty_ = true;
  if (updatesEnabled()) viewport()->update();
}

void Grid::ApplyMerges() {
  mergesDirty_ = false;
  clearSpans();
  for (QTableView* v : {top_, left_, corner_}) v->clearSpans();
  spans_.clear();
  if (merge_ == GridMerge::Never) return;
  const int rows = Rows(), cols = Cols();
  std::vector<char> covered(static_cast<size_t>(rows) * cols, 0);
  auto text = [&](int r, int c) { return TextMatrix(r, c); };
  const bool restrictRows = merge_ == GridMerge::RestrictRows || merge_ == GridMerge::RestrictAll;
  const bool restrictCols =
      merge_ == GridMerge::RestrictColumns || merge_ == GridMerge::RestrictAll;

  // Across: runs of equal, non-empty texts in flagged rows. Restricted, a run
  // may not extend past a point where the row above (if flagged) splits.
  for (int r = 0; r < rows; ++r) {
    if (!mergeRow_[r]) continue;
    int c = 0;
    while (c < cols) {
      const QString t = text(r, c);
      int end = c + 1;
      while (end < cols && !t.isEmpty() && text(r, end) == t) {
        if (restrictRows && r > 0 && mergeRow_[r - 1] && text(r - 1, end) != text(r - 1, end - 1))
          break;
        ++end;
      }
      if (end - c > 1) {
        setSpan(r, c, 1, end - c);
        for (QTableView* v : {top_, left_, corner_}) v->setSpan(r, c, 1, end - c);
        spans_.push_back({r, c, 1, end - c});
        for (int k = c; k < end; ++k) covered[static_cast<size_t>(r) * cols + k] = 1;
      }
      c = end;
    }
  }
  // Down: runs of equal, non-empty texts in flagged columns among the cells
  // not merged across. Restricted, the column to the left must not split.
  for (int c = 0; c < cols; ++c) {
    if (!mergeCol_[c]) continue;
    int r = 0;
    while (r < rows) {
      if (covered[static_cast<size_t>(r) * cols + c]) {
        ++r;
        continue;
      }
      const QString t = text(r, c);
      int end = r + 1;
      while (end < rows && !t.isEmpty() && !covered[static_cast<size_t>(end) * cols + c] &&
             text(end, c) == t) {
        if (restrictCols && c > 0 && mergeCol_[c - 1] && text(end, c - 1) != text(end - 1, c - 1))
          break;
        ++end;
      }
      if (end - r > 1) {
        setSpan(r, c, end - r, 1);
        for (QTableView* v : {top_, left_, corner_}) v->setSpan(r, c, end - r, 1);
        spans_.push_back({r, c, end - r, 1});
      }
      r = end;
    }
  }
}

Grid::Span Grid::MergedSpan(int row, int col) {
  if (mergesDirty_) ApplyMerges();
  for (const Span& s : spans_) {
    if (row >= s.row && row < s.row + s.rows && col >= s.col && col < s.col + s.cols) return s;
  }
  return {row, col, 1, 1};
}

void Grid::SetRedraw(bool on) {
  setUpdatesEnabled(on);
  if (on) {
    if (mergesDirty_) ApplyMerges();
    viewport()->update();
  }
}

void Grid::SetEditable(bool on) {
  editable_ = on;
  setEditTriggers(on ? (QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                        QAbstractItemView::EditKeyPressed)
                     : QAbstractItemView::NoEditTriggers);
  StyleAll();
}

// --- events ---

void Grid::paintEvent(QPaintEvent* e) {
  if (mergesDirty_) ApplyMerges();
  QTableWidget::paintEvent(e);
}

void Grid::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  const QModelIndex idx = HitTest(e->position().toPoint());
  mouseRow_ = idx.isValid() ? idx.row() : -1;
  mouseCol_ = idx.isValid() ? idx.column() : -1;
  if (e->button() != Qt::LeftButton || !idx.isValid()) return;
  pressed_ = true;
  if (IsFixed(idx.row(), idx.column())) return;  // a heading does not move the current cell
  if (e->modifiers() & Qt::ShiftModifier)
    MoveCurrent(row_, col_, idx.row(), idx.column());
  else
    MoveCurrent(idx.row(), idx.column(), idx.row(), idx.column());
}

void Grid::mouseMoveEvent(QMouseEvent* e) {
  const QModelIndex idx = HitTest(e->position().toPoint());
  mouseRow_ = idx.isValid() ? idx.row() : -1;
  mouseCol_ = idx.isValid() ? idx.column() : -1;
  if (!pressed_ || !(e->buttons() & Qt::LeftButton) || !idx.isValid()) return;
  if (IsFixed(idx.row(), idx.column())) return;
  if (IsFixed(row_, col_)) return;
  MoveCurrent(row_, col_, idx.row(), idx.column());
}

void Grid::mouseReleaseEvent(QMouseEvent* e) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  if (e->button() == Qt::LeftButton && wasPressed) emit Click();
}

void Grid::mouseDoubleClickEvent(QMouseEvent* e) {
  const QModelIndex idx = HitTest(e->position().toPoint());
  mouseRow_ = idx.isValid() ? idx.row() : -1;
  mouseCol_ = idx.isValid() ? idx.column() : -1;
  if (e->button() != Qt::LeftButton) return;
  emit DblClick();
  if (editable_ && idx.isValid() && !IsFixed(idx.row(), idx.column()))
    edit(idx, QAbstractItemView::DoubleClicked, e);
}

void Grid::keyPressEvent(QKeyEvent* e) {
  emit KeyDown(e->key(), e->modifiers());
  const bool extend = e->modifiers() & Qt::ShiftModifier;
  const int firstRow = std::min(fixedRows_, std::max(0, Rows() - 1));
  const int firstCol = std::min(fixedCols_, std::max(0, Cols() - 1));
  int r = extend ? rowSel_ : row_;
  int c = extend ? colSel_ : col_;
  const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(std::max(0, r))));
  bool moved = true;
  switch (e->key()) {
    case Qt::Key_Up:
      r = std::max(firstRow, r - 1);
      break;
    case Qt::Key_Down:
      r = std::min(Rows() - 1, r + 1);
      break;
    case Qt::Key_Left:
      c = std::max(firstCol, c - 1);
      break;
    case Qt::Key_Right:
      c = std::min(Cols() - 1, c + 1);
      break;
    case Qt::Key_PageUp:
      r = std::max(firstRow, r - page);
      break;
    case Qt::Key_PageDown:
      r = std::min(Rows() - 1, r + page);
      break;
    case Qt::Key_Home:
      c = firstCol;
      break;
    case Qt::Key_End:
      c = Cols() - 1;
      break;
    default:
      moved = false;
      break;
  }
  if (moved) {
    if (Rows() == 0 || Cols() == 0) return;
    if (extend)
      MoveCurrent(row_, col_, r, c);
    else
      MoveCurrent(r, c, r, c);
    EnsureVisible(r, c);
    return;
  }
  if (!e->text().isEmpty()) emit KeyPress(e->text().at(0).unicode(), e->text());
  if (editable_ && !IsFixed(row_, col_) && !e->text().isEmpty() && e->text().at(0).isPrint())
    edit(model()->index(row_, col_), QAbstractItemView::AnyKeyPressed, e);
}

}  // namespace platform
