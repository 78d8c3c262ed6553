#pragma once
// What the timecard windows build alike: the window itself, the day grid,
// the note on forgotten clock-ins and, on the two windows that edit clock
// values, the hidden box the clock cells are typed in.
#include <QRect>

#include "timecard/ClockCellEditor.h"

class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class Grid;
}

namespace timecard {

// Form size in twips as the windows were laid out, in pixels.
constexpr int T(int twips) {
  return twips / 15;
}

// A fixed-size tool window of `w` x `h` pixels on the background colour
// `rgb` ("255, 255, 128"), in the bold form font.
void SetupTimecardWindow(QDialog* d, const char* formName, int w, int h, const char* rgb);

// Grid1 at `place`, empty but for its header rows.
platform::Grid* MakeDayGrid(QWidget* form, const QRect& place);

// Label14_2 at `place`: stamps after a forgotten clock-in show on the next day.
QLabel* MakeForgottenClockInNote(QWidget* form, const QRect& place);

// The two notes above the grid of the windows that calculate pay: the pay
// follows typed times only after 再計算 (Label3), and Label14_2.
void MakeRecalculateNotes(QWidget* form);

// Text1, the box outside the visible area that takes the keys of the clock
// cells, and the editor that hands them on to `grid`.
ClockCellEditor* MakeClockCellEditor(QWidget* form, platform::Grid* grid, ClockCellHooks hooks,
                                     QLineEdit*& text1);

}  // namespace timecard
