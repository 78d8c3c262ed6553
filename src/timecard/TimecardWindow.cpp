/*
 * Builds the pieces the timecard windows have in common: the fixed tool window, the day grid, the
 * notes, and the off-screen box with its cell editor. The functions share no state, but the cell
 * editor needs a grid that has already been made. The grid and the box are children of the form,
 * so Qt deletes them with it.
 */
#include "timecard/TimecardWindow.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>

#include "screenkit/FormKit.h"
#include "platform/ui/Grid.h"
#include "timecard/DayGrid.h"

namespace timecard {

void SetupTimecardWindow(QDialog* d, const char* formName, int w, int h, const char* rgb) {
  platform::SetupFixedDialog(d, formName, QString(), w, h);
  // Qt hides a visible widget when its window flags change, so this belongs before the dialog is
  // shown.
  d->setWindowFlag(Qt::Tool, true);
  d->setStyleSheet(QStringLiteral("QDialog { background-color: rgb(%1); }").arg(rgb));
  QFont f = platform::FormFont(9);
  f.setBold(true);
  d->setFont(f);
}

platform::Grid* MakeDayGrid(QWidget* form, const QRect& place) {
  auto* g = new platform::Grid(form);
  g->setObjectName("Grid1");
  ResetDayGrid(*g);
  // Every column shows beside the vertical scroll bar (a grid narrower than
  // its columns hid the clock-out minutes behind it). A wider grid keeps its
  // right edge, where the panels beside it begin.
  int columns = 0;
  for (int c = 0; c < g->Cols(); ++c) columns += g->columnWidth(c);
  const int need =
      columns + 2 * g->frameWidth() + g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
  // QRect::right() is left + width - 1, hence the + 1. With place (16, 72, 414, 580) and a need of
  // 420, left becomes 430 - 420 = 10; a need above 430 stops at left 0.
  QRect r = place;
  if (r.width() < need) r.setLeft(std::max(0, r.right() + 1 - need));
  g->setGeometry(r);
  return g;
}

QLabel* MakeForgottenClockInNote(QWidget* form, const QRect& place) {
  return platform::MakeLabel(form, "Label14_2",
                             "出勤を打刻忘れた場合、日付をまたいだ｢外出」「再入」「退出」は次の日に"
                             "表示されてしまいます。後で訂正してください。",
                             place.x(), place.y(), place.width(), place.height());
}

void MakeRecalculateNotes(QWidget* form) {
  platform::MakeLabel(form, "Label3",
                      "タイムカードで時間を書き換えても右側の「再計算」ボタンをクリックしないと、"
                      "給料は計算されません。",
                      16, 36, 640, 16);
  MakeForgottenClockInNote(form, QRect(16, 52, 700, 16));
}

ClockCellEditor* MakeClockCellEditor(QWidget* form, platform::Grid* grid, ClockCellHooks hooks,
                                     QLineEdit*& text1) {
  text1 = new QLineEdit(form);
  text1->setObjectName("Text1");
  // Qt gives no keyboard focus to a hidden widget, so the box stays shown but lies off the form.
  text1->setGeometry(-400, -400, 40, 20);
  return new ClockCellEditor(grid, text1, std::move(hooks), form);
}

}  // namespace timecard
