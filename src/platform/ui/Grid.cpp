/*
 * Draws and drives a grid whose leading rows and columns stay in place, on top of QTableView.
 * GridModel holds texts, shared styles and tooltips; GridDelegate paints straight from it; three
 * overlay views show the fixed rows, the fixed columns and their corner above the scrolling cells.
 * Cell setters change the model without a change signal and then call Repaint, while merges are
 * only marked stale and worked out at the next paint or query. Mouse and keys are handled here,
 * and moves of the current cell pass through MoveCurrent, which emits the signals and updates the
 * selection model all four views share.
 */
#include "platform/ui/Grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/Display.h"

namespace platform {
namespace {

// Screens give sizes in twips and the headers work in pixels: 1440 twips an inch over 96 pixels an
// inch.
constexpr int kTwipsPerPixel = 15;

// The old grid's row height for a font: its size in pixels (96 a 72 points)
// and 4 pixels of room, 240 twips for 9 points. It follows the size alone:
// the line height of whatever face fontconfig finds would make rows taller
// under one locale than under another, and a period's days would no longer
// fit the grids drawn for them.
int RowPixelsFor(const QFont& f) {
  // pointSizeF is -1 for a font set in pixels, and pixelSize serves then. 10 points make 13.33
  // pixels, rounded to 13, so a row of 17; a font below 12 pixels still gets 16.
  const double px = f.pointSizeF() > 0 ? f.pointSizeF() * 96.0 / 72.0 : f.pixelSize();
  return std::max(16, static_cast<int>(std::lround(px)) + 4);
}

// `numeric` matters for General alone, which puts figures right and other texts left; the named
// alignments ignore it.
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

// Only digits, signs, points, exponents, separators, blanks and the yen
// sign, or a short run of Latin letters (inf, nan), can read as a number:
// everything else (names, most headings) is text without reading it.
bool MayBeNumeric(const QString& s) {
  bool letters = false, others = false;
  for (QChar ch : s) {
    const char16_t u = ch.unicode();
    if ((u >= '0' && u <= '9') || u == ',' || u == '.' || u == '+' || u == '-' || u == '\\' ||
        u == 0xA5 || ch.isSpace()) {
      others = true;
    } else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) {
      letters = true;
    } else {
      return false;
    }
  }
  // An empty text sets neither flag, so it counts as text.
  return others || (letters && s.size() <= 9);
}

// "¥1,234" loses its comma, then its yen sign, and parses as 1234. The sign is dropped only at the
// front, so "-¥5" stays text. The backslash is accepted beside ¥ because that is the form the
// model stores.
bool LooksNumeric(const QString& s) {
  if (!MayBeNumeric(s)) return false;
  bool ok = false;
  QString t = s.trimmed();
  t.remove(QChar(','));
  if (t.startsWith(QChar(0xA5)) || t.startsWith(QChar('\\'))) t.remove(0, 1);
  t.toDouble(&ok);
  return ok;
}

// What a screen set on a cell beyond its text; a cell without any uses
// style 0. Equal styles are stored once.
struct CellStyle {
  QColor back, fore;  // invalid: the grid's colour for the cell's area
  int align = -1;     // a GridAlign, or -1: the column's
  int bold = -1;      // 0 / 1, or -1: the grid's font
  double points = 0;  // 0: the grid's font size

  // The validity flags are part of the key because an unset colour also has an rgba value: without
  // them "no colour set" and a real colour with the same value would share one style.
  auto Key() const {
    return std::make_tuple(back.isValid(), back.rgba(), fore.isValid(), fore.rgba(), align, bold,
                           points);
  }
};

}  // namespace

// The cells of a grid: row-major texts (as the model holds them: U+005C,
// never the ¥ shown), a style number per cell and tooltips by cell. The
// views ask for what they paint; nothing is made per cell in advance.
class GridModel : public QAbstractTableModel {
 public:
  // Entry 0 is the default style and must exist before any cell does, since new and cleared cells
  // point at number 0.
  explicit GridModel(Grid* grid) : QAbstractTableModel(grid), grid_(grid) { styles_.emplace_back(); }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : cols_;
  }

  // Serves the views, the editor and the delegate's font and alignment lookups. Texts leave
  // through ForDisplay, whereas Text gives the stored form.
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return ForDisplay(Text(r, c));
      case Qt::BackgroundRole:
        return QBrush(Back(r, c));
      case Qt::ForegroundRole:
        return QBrush(Fore(r, c));
      case Qt::TextAlignmentRole:
        return static_cast<int>(grid_->AlignmentFor(r, c));
      case Qt::FontRole: {
        const CellStyle& st = Style(r, c);
        // An empty answer leaves the view on its own font, so a font is built only for cells that
        // set boldness or size.
        if (st.bold < 0 && st.points <= 0) return {};
        QFont f = grid_->font();
        if (st.bold >= 0) f.setBold(st.bold == 1);
        if (st.points > 0) f.setPointSizeF(st.points);
        return f;
      }
      case Qt::ToolTipRole: {
        auto it = tips_.find(Key(r, c));
        if (it == tips_.end()) return {};
        return ForDisplay(it->second);
      }
      default:
        return {};
    }
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // An edited text comes back as displayed; SetText turns ¥ into the stored backslash again.
    SetText(index.row(), index.column(), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    // Fixed cells are neither selectable nor editable, whatever SetEditable says, so edit() on a
    // heading opens nothing.
    if (grid_->IsFixed(index.row(), index.column())) return f;
    f |= Qt::ItemIsSelectable;
    if (grid_->editable_) f |= Qt::ItemIsEditable;
    return f;
  }

  // --- what the grid sets ---
  void SetRows(int n) {
    if (n == rows_) return;
    if (n > rows_) {
      // The bounds are inclusive, first and last new row: growing from 2 to 5 announces 2 to 4. Qt
      // needs the storage changed between the begin and end calls, so that persistent indexes,
      // headers and the selection follow.
      beginInsertRows({}, rows_, n - 1);
      Resize(n, cols_);
      endInsertRows();
    } else {
      beginRemoveRows({}, n, rows_ - 1);
      Resize(n, cols_);
      endRemoveRows();
    }
  }
  void SetCols(int n) {
    if (n == cols_) return;
    if (n > cols_) {
      beginInsertColumns({}, cols_, n - 1);
      Resize(rows_, n);
      endInsertColumns();
    } else {
      beginRemoveColumns({}, n, cols_ - 1);
      Resize(rows_, n);
      endRemoveColumns();
    }
  }
  // No range check: callers test InRange first or pass an index the model made. The reference is
  // good only until the cells are resized or changed.
  const QString& Text(int r, int c) const { return texts_[Cell(r, c)]; }
  void SetText(int r, int c, const QString& text) {
    // Keeping one form of the sign makes comparisons for merging and the texts screens read back
    // independent of how the sign was typed: "¥100" is stored with U+005C in front.
    QString& t = texts_[Cell(r, c)];
    t = text;
    t.replace(QChar(0xA5), QChar(0x5C));
  }
  const CellStyle& Style(int r, int c) const { return styles_[styleOf_[Cell(r, c)]]; }
  template <typename F>
  void ChangeStyle(int r, int c, F change) {
    // A copy, not a reference: push_back below may move the whole style list.
    CellStyle st = Style(r, c);
    change(st);
    // The size of the list is the number the style will have if it is new; for a known key
    // try_emplace returns the old number and nothing is added.
    auto [it, added] = styleIndex_.try_emplace(st.Key(), static_cast<uint32_t>(styles_.size()));
    if (added) styles_.push_back(st);
    styleOf_[Cell(r, c)] = it->second;
  }
  // The cell's own colour wins. The fallback is looked up at each call, so changing the grid's
  // colours, or the count of fixed rows, recolours unstyled cells without touching them.
  QColor Back(int r, int c) const {
    const CellStyle& st = Style(r, c);
    if (st.back.isValid()) return st.back;
    return grid_->IsFixed(r, c) ? grid_->backFixed_ : grid_->back_;
  }
  QColor Fore(int r, int c) const {
    const CellStyle& st = Style(r, c);
    if (st.fore.isValid()) return st.fore;
    return grid_->IsFixed(r, c) ? grid_->foreFixed_ : grid_->palette().color(QPalette::Text);
  }
  QString Tip(int r, int c) const {
    auto it = tips_.find(Key(r, c));
    return it == tips_.end() ? QString() : it->second;
  }
  // An empty tip removes the entry, which keeps the map down to cells that have one.
  void SetTip(int r, int c, const QString& tip) {
    if (tip.isEmpty())
      tips_.erase(Key(r, c));
    else
      tips_[Key(r, c)] = tip;
  }
  // Size stays as it is. The style list is kept too; cells merely return to number 0, and later
  // changes find the existing entries again.
  void ClearCells() {
    std::fill(texts_.begin(), texts_.end(), QString());
    std::fill(styleOf_.begin(), styleOf_.end(), 0u);
    tips_.clear();
  }

 private:
  // Row-major position using the current column count: with 5 columns, row 2 column 3 is 2 * 5 + 3
  // = 13. The same cell has another position once cols_ changes.
  size_t Cell(int r, int c) const {
    return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c);
  }
  // Row in the upper 32 bits, column in the lower. Unlike Cell this does not depend on the column
  // count, so tooltips need no moving when columns are added.
  static uint64_t Key(int r, int c) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(r)) << 32) | static_cast<uint32_t>(c);
  }
  // Must run between the model's begin and end calls. A new column count shifts every row after
  // the first, so the cells are copied to new vectors; a change of rows alone only adds or cuts at
  // the end.
  void Resize(int rows, int cols) {
    if (cols != cols_) {
      std::vector<QString> texts(static_cast<size_t>(rows) * static_cast<size_t>(cols));
      std::vector<uint32_t> styleOf(texts.size(), 0u);
      const int keepRows = std::min(rows, rows_), keepCols = std::min(cols, cols_);
      for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepCols; ++c) {
          // The target uses the new column count while Cell still uses the old one: going from 2
          // to 3 columns moves row 1 column 0 from position 2 to 3.
          const size_t to = static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
          texts[to] = std::move(texts_[Cell(r, c)]);
          styleOf[to] = styleOf_[Cell(r, c)];
        }
      texts_ = std::move(texts);
      styleOf_ = std::move(styleOf);
    } else {
      texts_.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols));
      styleOf_.resize(texts_.size(), 0u);
    }
    // When the grid shrinks, tips outside it are erased; otherwise they would reappear on blank
    // cells if it grew again.
    if (rows < rows_ || cols < cols_)
      for (auto it = tips_.begin(); it != tips_.end();)
        it = static_cast<int>(it->first >> 32) >= rows ||
                     static_cast<int>(it->first & 0xFFFFFFFFu) >= cols
                 ? tips_.erase(it)
                 : std::next(it);
    // Set last, because the copying and the comparisons above need the old size.
    rows_ = rows;
    cols_ = cols;
  }

  Grid* grid_;
  int rows_ = 0, cols_ = 0;
  std::vector<QString> texts_;
  std::vector<uint32_t> styleOf_;
  // Only grows: the numbers in styleOf_ are positions here, so removing or reordering entries
  // would restyle cells.
  std::vector<CellStyle> styles_;
  // Finds the number of a style by its key, so that ChangeStyle need not search the list.
  std::map<decltype(CellStyle{}.Key()), uint32_t> styleIndex_;
  std::unordered_map<uint64_t, QString> tips_;
};



// Paints a cell as the old grid did: its colour, its text clipped to the
// cell (no ellipsis), the selection and the focus frame. The text goes
// straight to the painter: the style's item layout costs more than the
// rest of a painted list together.
class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(Grid* grid, GridModel* model)
      : QStyledItemDelegate(grid), grid_(grid), model_(model) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  Grid* grid_;
  GridModel* model_;
};

// Draws `text` in `box`; where it is wider than the box and `fit` is set,
// narrowed horizontally to the box's width (a figure cut at the left edge
// reads as another figure).
void DrawCellText(QPainter* p, const QRect& box, int alignment, const QString& text, bool fit) {
  const int flags = alignment | Qt::TextSingleLine;
  // Without `fit` the width counts as 0, so the text is never measured and always takes the plain
  // branch below.
  const int width = fit ? p->fontMetrics().horizontalAdvance(text) : 0;
  // An empty box is also sent this way; it would otherwise give a scale of zero or less.
  if (width <= box.width() || box.width() <= 0) {
    p->drawText(box, flags, text);
    return;
  }
  p->save();
  // The origin moves to the box's left edge first, so the scaling pulls towards that edge. A text
  // of 100 pixels in a box of 50 is drawn into a rectangle 100 wide at scale 0.5, which fills the
  // box exactly.
  p->translate(box.left(), 0);
  p->scale(static_cast<double>(box.width()) / width, 1.0);
  p->drawText(QRect(0, box.top(), width, box.height()), flags, text);
  p->restore();
}

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const int r = index.row(), c = index.column();
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette::ColorGroup group =
      option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
  // Background first, over the whole cell; the text's box is 2 pixels narrower at each side.
  p->fillRect(option.rect, selected ? option.palette.color(group, QPalette::Highlight)
                                    : model_->Back(r, c));
  const QString& text = model_->Text(r, c);
  if (!text.isEmpty()) {
    const CellStyle& st = model_->Style(r, c);
    const bool ownFont = st.bold >= 0 || st.points > 0;
    // The font must be set before DrawCellText, which measures with the painter's metrics. Save
    // and restore are kept to cells that need them, so that the font does not carry over to the
    // next cell.
    if (ownFont) {
      p->save();
      p->setFont(index.data(Qt::FontRole).value<QFont>());
    }
    p->setPen(selected ? option.palette.color(group, QPalette::HighlightedText)
                       : model_->Fore(r, c));
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    DrawCellText(p, option.rect.adjusted(2, 0, -2, 0), alignment,
                 text.contains(QChar(0x5C)) ? ForDisplay(text) : text, grid_->fitWide_);
    if (ownFont) p->restore();
  }
  // SyncSelection takes the current cell out of the selection, so this frame is what marks it.
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = option.palette.color(group, QPalette::Base);
    const QWidget* w = option.widget;
    (w ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, w);
  }
}

// The model and delegate come before the overlays, which share them. Several calls here can
// already reach changeEvent or PlaceOverlays, which is why those test top_ first.
Grid::Grid(QWidget* parent) : QTableView(parent) {
  model_ = new GridModel(this);
  setModel(model_);
  delegate_ = new GridDelegate(this, model_);
  setItemDelegate(delegate_);
  // MouseRow / MouseCol follow the pointer, as in the old grid.
  viewport()->setMouseTracking(true);
  // Qt's headers are hidden but still hold the sizes of all sections; headings are ordinary cells
  // in the fixed rows and columns.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setDefaultSectionSize(64);
  verticalHeader()->setDefaultSectionSize(RowPixelsFor(font()));
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Qt selects nothing by itself; SyncSelection writes the selection from the grid's own fields.
  setSelectionMode(QAbstractItemView::NoSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Vertical scroll values therefore count rows while horizontal ones count pixels. SetTopRow and
  // SetLeftCol depend on this difference.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, back_);
  setPalette(pal);
  top_ = MakeOverlay();
  left_ = MakeOverlay();
  corner_ = MakeOverlay();
  // The fixed rows follow sideways scrolling and the fixed columns follow vertical scrolling; the
  // corner follows neither.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(),
          &QScrollBar::setValue);
  // The overlays have headers of their own, so each size change is copied to them; otherwise fixed
  // cells would no longer line up with the cells they head.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int size) {
    for (QTableView* v : {top_, left_, corner_}) v->setColumnWidth(c, size);
    PlaceOverlays();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int r, int, int size) {
    for (QTableView* v : {top_, left_, corner_}) v->setRowHeight(r, size);
    PlaceOverlays();
  });
  // Starts at 2 by 2. After SetRows there are still no columns, so SyncSelection does nothing
  // until SetCols has run.
  SetRows(2);
  SetCols(2);
}

Grid::~Grid() = default;

int Grid::Rows() const {
  return model_->rowCount();
}

int Grid::Cols() const {
  return model_->columnCount();
}

bool Grid::InRange(int row, int col) const {
  return row >= 0 && col >= 0 && row < Rows() && col < Cols();
}

// Needed after silent model changes, and for the overlays as well, since they paint the fixed
// cells. With updates off it does nothing; SetRedraw(true) asks for the repaint later.
void Grid::Repaint() {
  if (!updatesEnabled()) return;
  for (QTableView* v : {static_cast<QTableView*>(this), top_, left_, corner_})
    if (v && v->isVisible()) v->viewport()->update();
}

// Makes a view of the same model, selection and delegate, so a fixed cell looks the same here as
// in the grid. The caller sizes and shows it through PlaceOverlays, and the grid owns it as
// parent.
QTableView* Grid::MakeOverlay() {
  auto* v = new QTableView(this);
  v->setModel(model());
  v->setSelectionModel(selectionModel());
  v->setItemDelegate(delegate_);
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

// In pixels. Hidden rows take no room; HitTest skips them in the same way, and the two must agree.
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

// Puts the overlays over the viewport's top and left edges and matches their scrolling. Call it
// after anything that changes the fixed counts, section sizes or viewport. Sizes are capped at the
// viewport, so 100 pixels of fixed rows in a viewport of 60 give an overlay of 60.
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
  // The connections only report later changes, so the present positions are copied here too.
  top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  top_->verticalScrollBar()->setValue(0);
  left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  left_->horizontalScrollBar()->setValue(0);
  corner_->horizontalScrollBar()->setValue(0);
  corner_->verticalScrollBar()->setValue(0);
  // A raise moves each one up and repaints, on every row height set: done
  // only when something came above them since.
  const QObjectList& kids = children();
  const auto n = kids.size();
  // Qt keeps raised children at the end of the list. The corner must be last, since both other
  // overlays cover its area too.
  if (n < 3 || kids[n - 3] != top_ || kids[n - 2] != left_ || kids[n - 1] != corner_)
    for (QTableView* v : {top_, left_, corner_}) v->raise();
}

void Grid::changeEvent(QEvent* e) {
  QTableView::changeEvent(e);
  if (e->type() != QEvent::FontChange || !top_) return;
  // Rows are as high as the grid's font size needs, as in the old grid.
  const int h = RowPixelsFor(font());
  // Read before the change: it tells rows of default height from rows a screen has sized. A row
  // sized to exactly the old default counts as default and follows the font.
  const int old = verticalHeader()->defaultSectionSize();
  if (h == old) return;
  // Heights a screen set stay as they are.
  std::vector<std::pair<int, int>> own;
  for (int r = 0; r < Rows(); ++r)
    if (!isRowHidden(r) && rowHeight(r) != old) own.emplace_back(r, rowHeight(r));
  // All four views change together, and the saved heights go back afterwards; setRowHeight passes
  // them on to the overlays through sectionResized.
  for (QTableView* v : {static_cast<QTableView*>(this), top_, left_, corner_})
    v->verticalHeader()->setDefaultSectionSize(h);
  for (const auto& [r, size] : own) setRowHeight(r, size);
  PlaceOverlays();
}

void Grid::resizeEvent(QResizeEvent* e) {
  QTableView::resizeEvent(e);
  PlaceOverlays();
}

void Grid::updateGeometries() {
  QTableView::updateGeometries();
  PlaceOverlays();
}

// scrollTo knows nothing of the overlays and is content with a cell lying beneath them. The second
// step makes such a cell the first one after the fixed area. An index out of range is ignored.
void Grid::EnsureVisible(int row, int col) {
  const QModelIndex idx = model()->index(row, col);
  if (!idx.isValid()) return;
  scrollTo(idx);
  // A cell that ended up under the fixed rows or columns is scrolled out from under them.
  const QRect r = visualRect(idx);
  if (row >= fixedRows_ && r.top() < FixedHeight()) SetTopRow(row);
  if (col >= fixedCols_ && r.left() < FixedWidth()) SetLeftCol(col);
}

// Takes viewport coordinates. Fixed cells sit at the edge whatever the scroll position, so their
// sizes are added up; beyond them Qt's rowAt and columnAt apply. With two fixed rows of 16 pixels,
// y = 20 passes 16, stays below 32 and gives row 1. The result is invalid where no cell lies.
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
  // Order matters: the model changes first, then the per-row flags and the fixed count are fitted
  // to it, and only then does the current cell move into range, because MoveCurrent makes indexes
  // from the new size. With no rows left the current row is 0, and cell access still goes through
  // InRange.
  n = std::max(0, n);
  model_->SetRows(n);
  mergeRow_.resize(n, false);
  if (fixedRows_ > n) fixedRows_ = n;
  PlaceOverlays();
  MoveCurrent(std::clamp(row_, 0, std::max(0, n - 1)), col_,
              std::clamp(rowSel_, 0, std::max(0, n - 1)), colSel_);
  MarkMergesDirty();
}

void Grid::SetCols(int n) {
  n = std::max(0, n);
  model_->SetCols(n);
  // Flags and alignments of the remaining columns are kept; new columns start unmerged and
  // General.
  mergeCol_.resize(n, false);
  colAlign_.resize(n, GridAlign::General);
  if (fixedCols_ > n) fixedCols_ = n;
  PlaceOverlays();
  MoveCurrent(row_, std::clamp(col_, 0, std::max(0, n - 1)), rowSel_,
              std::clamp(colSel_, 0, std::max(0, n - 1)));
  MarkMergesDirty();
}

void Grid::SetFixedRows(int n) {
  const int old = fixedRows_;
  // Clamped to the rows that exist, so set the row count before the fixed count.
  fixedRows_ = std::clamp(n, 0, Rows());
  if (old != fixedRows_) Repaint();
  PlaceOverlays();
}

void Grid::SetFixedCols(int n) {
  const int old = fixedCols_;
  fixedCols_ = std::clamp(n, 0, Cols());
  if (old != fixedCols_) Repaint();
  PlaceOverlays();
}

// --- alignment ---

Qt::Alignment Grid::AlignmentFor(int row, int col) const {
  const CellStyle& st = model_->Style(row, col);
  const bool numeric = LooksNumeric(model_->Text(row, col));
  if (st.align >= 0) return ToQt(static_cast<GridAlign>(st.align), numeric);
  const GridAlign a =
      col < static_cast<int>(colAlign_.size()) ? colAlign_[col] : GridAlign::General;
  return ToQt(a, numeric);
}

// --- text ---

QString Grid::TextMatrix(int row, int col) const {
  // Out of range reads as empty. The text is in stored form, with U+005C where the screen shows ¥.
  if (!InRange(row, col)) return {};
  return model_->Text(row, col);
}

void Grid::SetTextMatrix(int row, int col, const QString& text) {
  if (!InRange(row, col)) return;
  model_->SetText(row, col, text);
  // The new text may join or split a run of equal cells.
  MarkMergesDirty();
  Repaint();
}

// Calls `f` for the cells that the current-cell setters act on. In Repeat mode that is the whole
// rectangle between current cell and selection end, in whichever direction it was drawn; otherwise
// the current cell alone.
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

// Empties texts, styles and tooltips but keeps the size, widths, column alignments and merge
// flags. The earlier value of syncing_ is put back rather than false, so a call made during a sync
// does not end its guard.
void Grid::Clear() {
  const bool was = syncing_;
  syncing_ = true;
  model_->ClearCells();
  clearSpans();
  for (QTableView* v : {top_, left_, corner_}) v->clearSpans();
  syncing_ = was;
  Repaint();
  MarkMergesDirty();
}

// --- current cell and selection ---

void Grid::MoveCurrent(int row, int col, int rowSel, int colSel) {
  const bool cellChanged = row != row_ || col != col_;
  const bool selChanged = cellChanged || rowSel != rowSel_ || colSel != colSel_;
  // Emitted while row_ and col_ still name the old cell, so a handler can read or store what is
  // being left. EnterCell and RowColChange follow once the new cell is in place, and SelChange
  // comes last.
  if (cellChanged) emit LeaveCell();
  row_ = row;
  col_ = col;
  rowSel_ = rowSel;
  colSel_ = colSel;
  // By row, the selection runs from the first column that is not fixed to the last: with 1 fixed
  // column of 5, columns 1 to 4. The mode overrides the columns passed in.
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
  // syncing_ stops a re-entrant call set off by the selection model's own signals; an empty grid
  // has no index to select.
  if (syncing_ || Rows() == 0 || Cols() == 0) return;
  syncing_ = true;
  QItemSelectionModel* sm = selectionModel();
  const QModelIndex current = model()->index(row_, col_);
  // NoUpdate moves only the current index; the selection is written separately below.
  sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  QItemSelection sel;
  sel.select(model()->index(std::min(row_, rowSel_), std::min(col_, colSel_)),
             model()->index(std::max(row_, rowSel_), std::max(col_, colSel_)));
  // The current cell shows the focus frame, not the selection colour.
  sel.merge(QItemSelection(current, current), QItemSelectionModel::Deselect);
  // Clears as well, so a selection of one cell, which is empty after the merge above, removes the
  // previous colouring.
  sm->select(sel, QItemSelectionModel::ClearAndSelect);
  syncing_ = false;
}

// Moving the row or column this way also collapses the selection to the new cell. SetRowSel and
// SetColSel keep the current cell and move only the far end, so a range is set in that order.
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
  // The same position is passed again so that the new mode can widen the selection at once.
  MoveCurrent(row_, col_, rowSel_, colSel_);
}

// The first row showing below the fixed ones. If none shows there, it falls back to the first row
// that is not fixed, or the last row when all are.
int Grid::TopRow() const {
  const int r = rowAt(FixedHeight());
  return r < 0 ? std::min(fixedRows_, std::max(0, Rows() - 1)) : r;
}

void Grid::SetTopRow(int r) {
  if (r < 0 || r >= Rows()) return;
  // At scroll value 0 the fixed rows lie under their overlay and the next row follows directly.
  // Scrolling by r - fixedRows_ thus brings r below the overlay: with 2 fixed rows, row 10 needs
  // the value 8.
  verticalScrollBar()->setValue(std::max(0, r - fixedRows_));
}

int Grid::LeftCol() const {
  const int c = columnAt(FixedWidth());
  return c < 0 ? std::min(fixedCols_, std::max(0, Cols() - 1)) : c;
}

void Grid::SetLeftCol(int c) {
  if (c < 0 || c >= Cols()) return;
  const int first = std::min(fixedCols_, Cols() - 1);
  // Same idea in pixels: with columns of 64 and one fixed, column 3 starts at 192 and the first
  // free one at 64, so the value is 128. The scroll bar itself limits it at the end.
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
  // A position outside the grid gets the colour of the area it would belong to.
  if (!InRange(row, col)) return IsFixed(row, col) ? backFixed_ : back_;
  return model_->Back(row, col);
}

void Grid::SetCellBackColorAt(int row, int col, const QColor& c) {
  if (!InRange(row, col)) return;
  // An invalid QColor gives the cell back to the grid's colour, as Back treats it as unset.
  model_->ChangeStyle(row, col, [&](CellStyle& st) { st.back = c; });
  Repaint();
}

QColor Grid::CellForeColorAt(int row, int col) const {
  if (!InRange(row, col))
    return IsFixed(row, col) ? foreFixed_ : palette().color(QPalette::Text);
  return model_->Fore(row, col);
}

void Grid::SetCellForeColorAt(int row, int col, const QColor& c) {
  if (!InRange(row, col)) return;
  model_->ChangeStyle(row, col, [&](CellStyle& st) { st.fore = c; });
  Repaint();
}

bool Grid::CellFontBoldAt(int row, int col) const {
  return InRange(row, col) && model_->Style(row, col).bold == 1;
}

void Grid::SetCellFontBoldAt(int row, int col, bool b) {
  if (!InRange(row, col)) return;
  // False is stored as 0, an explicit plain face that holds even in a bold grid; it does not
  // return the cell to the grid's font.
  model_->ChangeStyle(row, col, [&](CellStyle& st) { st.bold = b ? 1 : 0; });
  Repaint();
}

void Grid::SetCellFontSizeAt(int row, int col, double points) {
  // 0 means "the grid's size" in a style, so it is refused here along with negative sizes; Clear
  // is what takes a cell's own size away.
  if (!InRange(row, col) || points <= 0) return;
  model_->ChangeStyle(row, col, [&](CellStyle& st) { st.points = points; });
  Repaint();
}

void Grid::SetCellAlignmentAt(int row, int col, GridAlign a) {
  if (!InRange(row, col)) return;
  model_->ChangeStyle(row, col, [&](CellStyle& st) { st.align = static_cast<int>(a); });
  Repaint();
}

QString Grid::CellToolTipAt(int row, int col) const {
  return InRange(row, col) ? model_->Tip(row, col) : QString();
}

void Grid::SetCellToolTipAt(int row, int col, const QString& tip) {
  if (InRange(row, col)) model_->SetTip(row, col, tip);
}

void Grid::SetBackColor(const QColor& c) {
  back_ = c;
  QPalette pal = palette();
  // The palette's base colour fills the viewport beyond the last cell, while cells get back_ from
  // the model, so both are set.
  pal.setColor(QPalette::Base, c);
  setPalette(pal);
  Repaint();
}

void Grid::SetBackColorFixed(const QColor& c) {
  backFixed_ = c;
  Repaint();
}

void Grid::SetForeColorFixed(const QColor& c) {
  foreFixed_ = c;
  Repaint();
}

void Grid::SetBackColorSel(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Highlight, c);
  // The delegate picks the active or inactive highlight by window state; with both set, the
  // selection keeps its colour when the window is left.
  pal.setColor(QPalette::Inactive, QPalette::Highlight, c);
  setPalette(pal);
}

void Grid::SetGridColor(const QColor& c) {
  // The rule names QTableView, so it reaches the overlays, being children, as well as the grid. It
  // replaces any style sheet set on the grid before.
  setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(c.name()));
}

// --- geometry ---

int Grid::SectionTwips(Qt::Orientation o, int index) const {
  const QHeaderView* h = o == Qt::Horizontal ? horizontalHeader() : verticalHeader();
  // Hidden and nonexistent sections both read as 0.
  if (index < 0 || index >= h->count() || h->isSectionHidden(index)) return 0;
  return h->sectionSize(index) * kTwipsPerPixel;
}

// A size of 0 hides the column or row, as the old grid did.
void Grid::SetSectionTwips(Qt::Orientation o, int index, int twips) {
  QHeaderView* h = o == Qt::Horizontal ? horizontalHeader() : verticalHeader();
  if (index < 0 || index >= h->count()) return;
  // Whole pixels, rounded down: 100 twips become 6 pixels and read back as 90. Anything under 15
  // twips, or negative, becomes 0 and hides the section.
  const int px = std::max(0, twips) / kTwipsPerPixel;
  for (QTableView* v : {static_cast<QTableView*>(this), top_, left_, corner_}) {
    QHeaderView* vh = o == Qt::Horizontal ? v->horizontalHeader() : v->verticalHeader();
    // Each view hides sections for itself, so all four are told. A hidden section is shown here
    // before the resize below gives it its size.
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
  Repaint();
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
  // Even with merging off, spans left from before need one more pass to be cleared. In other cases
  // only a flag is set, so filling many cells costs one ApplyMerges, not one per text.
  if (merge_ == GridMerge::Never && spans_.empty()) return;
  mergesDirty_ = true;
  if (updatesEnabled()) viewport()->update();
}

// Rebuilds the spans of all four views from the texts. Rows are merged first, and `covered` marks
// their cells so that the pass down the columns leaves them alone and spans never overlap. The
// flag is dropped before the work starts.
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
        // Looks at the step between end - 1 and end in the row above: under "X X Y", the row "A A
        // A" merges its first two cells only, and the third starts a run of its own.
        if (restrictRows && r > 0 && mergeRow_[r - 1] && text(r - 1, end) != text(r - 1, end - 1))
          break;
        ++end;
      }
      if (end - c > 1) {
        setSpan(r, c, 1, end - c);
        for (QTableView* v : {top_, left_, corner_}) v->setSpan(r, c, 1, end - c);
        spans_.push_back({r, c, 1, end - c});
        // Only runs of two or more are marked; single cells stay free for merging downwards.
        for (int k = c; k < end; ++k) covered[static_cast<size_t>(r) * cols + k] = 1;
      }
      // Continues at the cell that ended the run, which may begin the next one. An empty cell
      // never extends, so it advances by one.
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
        // The same rule turned sideways: a change between end - 1 and end in the flagged column to
        // the left ends the run here.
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
  // Spans may be stale until the next paint, so pending work is done before the search. A cell
  // outside any span answers as 1 by 1.
  if (mergesDirty_) ApplyMerges();
  for (const Span& s : spans_) {
    if (row >= s.row && row < s.row + s.rows && col >= s.col && col < s.col + s.cols) return s;
  }
  return {row, col, 1, 1};
}

void Grid::SetRedraw(bool on) {
  // While off, Repaint and MarkMergesDirty request no painting; wrap bulk filling in
  // SetRedraw(false) and SetRedraw(true).
  setUpdatesEnabled(on);
  if (on) {
    if (mergesDirty_) ApplyMerges();
    viewport()->update();
  }
}

void Grid::SetEditable(bool on) {
  editable_ = on;
  // The triggers alone do not suffice: the model's flags test editable_ too, and the key and
  // double-click handlers call edit() themselves.
  setEditTriggers(on ? (QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                        QAbstractItemView::EditKeyPressed)
                     : QAbstractItemView::NoEditTriggers);
  Repaint();
}

// --- events ---

void Grid::SetFitWideTexts(bool on) {
  fitWide_ = on;
  Repaint();
}

void Grid::paintEvent(QPaintEvent* e) {
  // Before the base class paints, so the cells are laid out with current spans.
  if (mergesDirty_) ApplyMerges();
  QTableView::paintEvent(e);
}

// The base handler is not called, so Qt does not move the current cell as well. Left moves it,
// Shift and left extends the selection from it, and other buttons leave it. MouseDown comes last,
// when handlers already see the new cell.
void Grid::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  const QModelIndex idx = HitTest(e->position().toPoint());
  mouseRow_ = idx.isValid() ? idx.row() : -1;
  mouseCol_ = idx.isValid() ? idx.column() : -1;
  if (e->button() == Qt::LeftButton && idx.isValid()) {
    pressed_ = true;
    // A heading does not move the current cell.
    if (!IsFixed(idx.row(), idx.column())) {
      if (e->modifiers() & Qt::ShiftModifier)
        MoveCurrent(row_, col_, idx.row(), idx.column());
      else
        MoveCurrent(idx.row(), idx.column(), idx.row(), idx.column());
    }
  }
  emit MouseDown(mouseRow_, mouseCol_, e->button(), e->modifiers());
}

void Grid::mouseMoveEvent(QMouseEvent* e) {
  const QModelIndex idx = HitTest(e->position().toPoint());
  mouseRow_ = idx.isValid() ? idx.row() : -1;
  mouseCol_ = idx.isValid() ? idx.column() : -1;
  // Dragging extends the selection from the current cell, provided the press began in this grid.
  // Headings neither start nor end such a range.
  if (pressed_ && (e->buttons() & Qt::LeftButton) && idx.isValid() &&
      !IsFixed(idx.row(), idx.column()) && !IsFixed(row_, col_))
    MoveCurrent(row_, col_, idx.row(), idx.column());
  emit MouseMove(e->buttons(), e->position().toPoint());
}

void Grid::mouseReleaseEvent(QMouseEvent* e) {
  const bool wasPressed = pressed_;
  // Cleared before Click is emitted, so the drag is over even if a handler keeps control for long.
  // Click precedes MouseUp and comes for headings too.
  pressed_ = false;
  if (e->button() == Qt::LeftButton && wasPressed) emit Click();
  const QModelIndex idx = HitTest(e->position().toPoint());
  emit MouseUp(idx.isValid() ? idx.row() : -1, idx.isValid() ? idx.column() : -1, e->button(),
               e->modifiers());
}

// pressed_ stays false here, so the release that follows sends MouseUp but no second Click.
// DblClick is sent even off the cells, with mouse row or column -1.
void Grid::mouseDoubleClickEvent(QMouseEvent* e) {
  const QModelIndex idx = HitTest(e->position().toPoint());
  mouseRow_ = idx.isValid() ? idx.row() : -1;
  mouseCol_ = idx.isValid() ? idx.column() : -1;
  if (e->button() != Qt::LeftButton) return;
  emit DblClick();
  if (editable_ && idx.isValid() && !IsFixed(idx.row(), idx.column()))
    edit(idx, QAbstractItemView::DoubleClicked, e);
}

// Tooltips come from the cell under the pointer, fixed cells included (the
// views that keep them in place let the mouse through).
bool Grid::viewportEvent(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return QTableView::viewportEvent(e);
  auto* help = static_cast<QHelpEvent*>(e);
  const QModelIndex idx = HitTest(help->pos());
  const QString tip = idx.isValid() ? idx.data(Qt::ToolTipRole).toString() : QString();
  if (tip.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(help->globalPos(), tip, viewport());
  // Handled here in full; the base class would look the cell up by scrolled position and miss the
  // fixed ones.
  return true;
}

void Grid::keyPressEvent(QKeyEvent* e) {
  // Sent before the position is read, so a handler that moves the current cell decides where the
  // key starts from.
  emit KeyDown(e->key(), e->modifiers());
  const bool extend = e->modifiers() & Qt::ShiftModifier;
  const int firstRow = std::min(fixedRows_, std::max(0, Rows() - 1));
  const int firstCol = std::min(fixedCols_, std::max(0, Cols() - 1));
  // With Shift the far end of the selection moves and the current cell stays as its anchor.
  int r = extend ? rowSel_ : row_;
  int c = extend ? colSel_ : col_;
  // As many rows as fit the viewport at the height of this row: 160 pixels over 16 give 10. The
  // inner minimum avoids dividing by the height 0 of a hidden row, the outer one keeps a page at
  // one row or more.
  const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(std::max(0, r))));
  bool moved = true;
  switch (e->key()) {
    case Qt::Key_Up:
      // Keys stop at the first row and column that are not fixed, so they do not enter the
      // headings.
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
    // In an empty grid the limits above give -1, which must not reach MoveCurrent.
    if (Rows() == 0 || Cols() == 0) return;
    if (extend)
      MoveCurrent(row_, col_, r, c);
    else
      MoveCurrent(r, c, r, c);
    EnsureVisible(r, c);
    return;
  }
  // Movement keys have returned by now and send KeyDown only. Enter and Escape carry a control
  // character, so they send KeyPress but fail isPrint below and open no editor.
  if (!e->text().isEmpty()) emit KeyPress(e->text().at(0).unicode(), e->text());
  // The event is passed on so that the editor opened by a typed character receives that character.
  if (editable_ && !IsFixed(row_, col_) && !e->text().isEmpty() && e->text().at(0).isPrint())
    edit(model()->index(row_, col_), QAbstractItemView::AnyKeyPressed, e);
}

}  // namespace platform
