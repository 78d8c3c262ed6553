#pragma once
// The clock-cell editor of the timecard screens' day grid: a click highlights
// a clock cell (yellow) and hands the keys to an editor box outside the
// visible area; what is typed goes into the cell as typed (commas dropped,
// full-width digits made half-width), and the arrow keys move within the
// clock cells.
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
  // Whether a cell (grid row and column) may take the value typed now, one
  // that stores something (a 0 is taken unasked); false when the screen has
  // refused it and told the user why: the cell keeps its text. None: every
  // cell may.
  std::function<bool(int row, int col)> accepts;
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

// A cell's text is read as the number at its start, rounded; nothing else
// is checked. Only a number beyond what a clock value (16 bits) holds is
// refused, with this message, and the cell keeps its former text.
inline constexpr const char* kClockValueTooLarge =
    "この欄に入力できる数値は-32,768から32,767までです。";
bool ClockTextFits(const std::string& text);

}  // namespace timecard
