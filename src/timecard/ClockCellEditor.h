#pragma once
// The clock-cell editor of the timecard screens' day grid: a click highlights
// a clock cell (yellow) and hands the keys to an editor box outside the
// visible area; typed digits go into the cell, commas are dropped, and the
// arrow keys move within the clock cells.
#include <QColor>
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace platform {
class Grid;
}

namespace timecard {

struct ClockCellHooks {
  // The grid takes typing now (a person's own clock values are shown).
  std::function<bool()> editable;
  // A cell (grid row and column) has just received typed text.
  std::function<void(int row, int col)> typed;
  // Cells of this colour keep it through highlighting (the timecard screen's
  // typed cells); invalid: none do.
  QColor keep;
};

class ClockCellEditor : public QObject {
 public:
  ClockCellEditor(platform::Grid* grid, QLineEdit* editor, ClockCellHooks hooks,
                  QObject* parent);
  // Grid1_Click: the current cell becomes the highlighted one.
  void Click();
  // After the grid was refilled the old highlight has no colour to restore.
  void ForgetHighlight() { highlightSet_ = false; }

 private:
  void TextChanged(const QString& text);
  bool KeyDown(int key);
  bool eventFilter(QObject* o, QEvent* e) override;

  platform::Grid* grid_;
  QLineEdit* editor_;
  ClockCellHooks hooks_;
  int highlightRow_ = 0, highlightCol_ = 0;
  QColor highlightColour_;
  bool highlightSet_ = false;
  QString accepted_;
};

// A clock cell holds digits only: hours 0..47 (a time after midnight runs to
// 47:59), minutes 0..59. `col` is the grid column (even: hour).
bool ValidClockText(const std::string& text, int col);

}  // namespace timecard
