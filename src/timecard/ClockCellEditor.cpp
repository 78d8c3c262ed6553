/*
 * Two signals and an event filter drive the editing of a grid's clock cells. A grid click or an
 * arrow key ends in Click, which moves the highlight and empties the editor. Each change of the
 * editor's text then goes through TextChanged to the grid's current cell, so there is no separate
 * commit step. The last accepted text is kept so that a refused keystroke can be undone.
 */
#include "timecard/ClockCellEditor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/Helpers.h"
#include "core/Runtime.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Grid.h"
#include "platform/ui/NumberBox.h"
#include "timecard/DayGrid.h"

namespace timecard {

using platform::Shown;
using platform::Typed;

// The bounds are those of the rounded value: 32767.4 passes, while 32767.5 would round up to 32768
// and is refused.
bool ClockTextFits(const std::string& text) {
  const double v = core::Val(text);
  return v > -32768.5 && v < 32767.5;
}

ClockCellEditor::ClockCellEditor(platform::Grid* grid, QLineEdit* editor, ClockCellHooks hooks,
                                 QObject* parent)
    : QObject(parent), grid_(grid), editor_(editor), hooks_(std::move(hooks)) {
  platform::NarrowNumbersAsTyped(editor_);
  editor_->installEventFilter(this);
  connect(grid_, &platform::Grid::Click, this, [this] { Click(); });
  connect(editor_, &QLineEdit::textChanged, this, [this](const QString& t) { TextChanged(t); });
}

void ClockCellEditor::Click() {
  const int r = grid_->Row();
  const int c = grid_->Col();
  auto kept = [this](const QColor& colour) { return hooks_.keep.isValid() && colour == hooks_.keep; };
  // The old cell is restored before the new colour is read; otherwise a second click on the same
  // cell would save the highlight as its own colour. The row check covers a grid that has since
  // shrunk.
  if (highlightSet_ && highlightRow_ < grid_->Rows() &&
      !kept(grid_->CellBackColorAt(highlightRow_, highlightCol_)))
    grid_->SetCellBackColorAt(highlightRow_, highlightCol_,
                              highlightColour_.isValid() ? highlightColour_ : QColor(Qt::white));
  highlightColour_ = grid_->CellBackColorAt(r, c);
  if (!kept(highlightColour_)) grid_->SetCellBackColorAt(r, c, kClickedColour);
  highlightRow_ = r;
  highlightCol_ = c;
  highlightSet_ = true;
  editor_->setFocus();
  // Emptying the editor leaves the cell's text alone, because TextChanged returns early on empty
  // text.
  accepted_.clear();
  editor_->clear();
}

void ClockCellEditor::TextChanged(const QString& typed) {
  const std::string text = core::StripCommas(Typed(typed));
  if (text.empty()) {
    accepted_.clear();
    return;
  }
  const int row = grid_->Row();
  const int col = grid_->Col();
  const bool editable = hooks_.editable() && row >= 2 && col >= 2;
  auto refuse = [this] {
    // Without the blocker, putting the old text back would run TextChanged again. Typing 32768
    // returns the editor to 3276.
    const QSignalBlocker block(editor_);
    editor_->setText(accepted_);
  };
  if (!editable || !ClockTextFits(text)) {
    refuse();
    if (editable) {
      platform::MsgBox(Shown(kClockValueTooLarge));
      editor_->setFocus();
    }
    return;
  }
  // A value that stores nothing takes no room, wherever it is typed.
  if (hooks_.accepts && ClockCellValue(text) != 0 && !hooks_.accepts(row, col)) {
    refuse();
    editor_->setFocus();
    return;
  }
  if (Shown(text) != typed) {
    const QSignalBlocker block(editor_);
    editor_->setText(Shown(text));
  }
  accepted_ = Shown(text);
  grid_->SetTextMatrix(row, col, Shown(text));
  if (hooks_.typed) hooks_.typed(row, col);
}

bool ClockCellEditor::KeyDown(int key) {
  int r = grid_->Row();
  int c = grid_->Col();
  switch (key) {
    case Qt::Key_Left:
      if (c >= 3) --c;
      break;
    case Qt::Key_Up:
      if (r >= 3) --r;
      break;
    case Qt::Key_Right:
      if (c <= 8) ++c;
      break;
    case Qt::Key_Down:
      if (r < grid_->Rows() - 1) ++r;
      break;
    default:
      return false;
  }
  grid_->SetRow(r);
  grid_->SetCol(c);
  Click();
  // True consumes the key, so the editor's own cursor handling never sees it.
  return true;
}

bool ClockCellEditor::eventFilter(QObject* o, QEvent* e) {
  if (o == editor_ && e->type() == QEvent::KeyPress)
    return KeyDown(static_cast<QKeyEvent*>(e)->key());
  return QObject::eventFilter(o, e);
}

}  // namespace timecard
