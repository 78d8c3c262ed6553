/*
 * Lets the user plan one day of the pay period by marking half-hour cells, and keeps the cells,
 * their totals and the chart in step with the model. Hyouji turns the day's planned times into
 * marks and keeps a copy in shown_. A stroke starts in the MouseDown handler, which notes the
 * cell, and ends in Up, which fills the rectangle, stores each row through StoreRow and recounts.
 * The grid text is the working copy: keisan and StoreRow both read marks from it, and Graph reads
 * the totals row. day_ refers to the caller's variable, so stepping moves that too.
 */
#include "roster/frmAbt.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "period/PeriodRoom.h"
#include "platform/Display.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"

namespace roster {

namespace {

// Converts at 15 twips to the pixel and drops the remainder: 1200 becomes 80, and 6200 becomes
// 413.
int Px(int twips) {
  return twips / 15;
}
const QString kMark = QString::fromUtf8("◎");

}  // namespace

frmAbt::frmAbt(core::DataModel& model, int16_t& day, QWidget* parent)
    : QDialog(parent), m_(model), day_(day) {
  platform::SetupFixedDialog(this, "frmAbt", QString::fromUtf8("ｱﾙﾊﾞｲﾄ出勤表"), Px(15000),
                             Px(9600));
  // Built once for the life of the dialog and used to index m_.Staff directly, so Staff must keep
  // its order while the dialog is open.
  maps_ = BuildIdMaps(m_);
  platform::MakeLabel(this, "Label1",
                      QString::fromUtf8("表内のセルをクリックすると出勤マーク(◎)が表示されます。"
                                        "左クリックで追加、右クリックで削除です。"),
                      Px(120), Px(60), Px(10000), Px(255));
  QPushButton* prev = platform::MakeButton(this, "Command1", QString::fromUtf8("前の日"), Px(10500),
                                           Px(30), Px(1200), Px(315));
  QPushButton* next = platform::MakeButton(this, "Command2", QString::fromUtf8("次の日"), Px(11760),
                                           Px(30), Px(1200), Px(315));
  QPushButton* back = platform::MakeButton(this, "Command3", QString::fromUtf8("戻る"), Px(13500),
                                           Px(30), Px(1200), Px(315));
  // Qt would otherwise let Enter press one of these buttons, which could step the day or close the
  // dialog.
  for (QPushButton* b : {prev, next, back}) b->setAutoDefault(false);
  connect(prev, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(next, &QPushButton::clicked, this, [this] { Step(1); });
  connect(back, &QPushButton::clicked, this, [this] { reject(); });
  Grid1 = new platform::Grid(this);
  Grid1->setObjectName("Grid1");
  Grid1->setGeometry(Px(60), Px(420), Px(14880), Px(5700));
  Picture1 = new platform::PictureBox(this);
  Picture1->setObjectName("Picture1");
  Picture1->setAutoFillBackground(true);
  QPalette green = Picture1->palette();
  green.setColor(QPalette::Window, QColor(0, 64, 0));
  Picture1->setPalette(green);
  Picture1->setGeometry(Px(60), Px(6200), Px(14880), Px(3300));

  ChartDownCol = ChartDownRow = 0;
  // Presses are ignored while this is 1. ChartDownCol and ChartDownRow then stay 0, which Up takes
  // as no stroke.
  ChartLoading = 1;
  Grid1->SetCols(kChartCols + 1);
  Grid1->SetRows(2);
  Grid1->SetFixedRows(0);
  Grid1->SetFixedCols(1);
  Grid1->SetColWidth(0, 2000);
  for (int c = 1; c <= kChartCols; ++c) Grid1->SetColWidth(c, 300);
  // Each hour heads the first of its two half-hour columns. Hour 9 stands over column 19, and hour
  // 25 over column 51, where it reads 1 for the next morning.
  for (int i = 0; i < 36; ++i)
    Grid1->SetTextMatrix(0, 2 * i + 1, QString::number(i < 24 ? i : i - 24));
  Grid1->SetTextMatrix(1, 0, QString::fromUtf8("合計"));
  prev->setEnabled(day_ != 1);
  next->setEnabled(day_ != m_.PeriodDays);
  connect(Grid1, &platform::Grid::MouseDown, this, [this](int row, int col, Qt::MouseButton) {
    if (ChartLoading == 1) return;
    // A press outside the cells is reported as a negative index; clamped to 0 it counts as a
    // heading, and Up edits nothing.
    ChartDownCol = std::max(0, col);
    ChartDownRow = std::max(0, row);
  });
  connect(Grid1, &platform::Grid::MouseUp, this,
          [this](int row, int col, Qt::MouseButton b) { Up(row, col, b); });
  Hyouji();
  ChartLoading = 0;
  Graph();
}

void frmAbt::Hyouji() {
  Grid1->SetRedraw(false);
  Grid1->SetRows(2);
  // The smaller of the two sizes limits the rows, so a roster longer than PeriodData is not read
  // past the end of PeriodData.
  const int rows = std::min<int>(m_.RosterCount, static_cast<int>(m_.PeriodData.size()));
  shown_.assign(static_cast<size_t>(rows), ChartMarks{});
  Grid1->SetRows(2 + rows);
  // The totals row is fixed along with the hour headings only when at least one person row follows
  // it.
  if (rows > 0) Grid1->SetFixedRows(2);
  for (int r = 0; r < rows; ++r) {
    const int g = r + 2;
    Grid1->SetRowHeight(g, 216);
    // A negative index means that the roster holds an id with no entry in Staff; the row stays,
    // with a placeholder for the name.
    const int32_t i = maps_.Staff(m_.RosterIds[static_cast<size_t>(r)]);
    Grid1->SetTextMatrix(g, 0,
                         i >= 0 ? platform::ForDisplay(m_.Staff[static_cast<size_t>(i)].StaffName)
                                : QString::fromUtf8("名簿削除"));
    const ChartMarks marks = MarksOfDay(m_.PeriodData[static_cast<size_t>(r)], day_);
    shown_[static_cast<size_t>(r)] = marks;
    for (int c = 1; c <= kChartCols; ++c)
      Grid1->SetTextMatrix(g, c, marks[static_cast<size_t>(c)] ? kMark : QString());
  }
  keisan();
  Grid1->SetRedraw(true);
  const auto d = static_cast<size_t>(day_);
  setWindowTitle(platform::ForDisplay(
      ChartCaption(m_.PeriodDayYear[d], m_.PeriodDayMonth[d], m_.PeriodDayNum[d])));
}

// Counts the marks in the grid text, not in the model, so it must run after the cells have been
// changed. The totals go to row 1, from which Graph takes its numbers.
void frmAbt::keisan() {
  for (int c = 1; c <= kChartCols; ++c) {
    int n = 0;
    for (int g = 2; g < Grid1->Rows(); ++g)
      if (Grid1->TextMatrix(g, c) == kMark) ++n;
    Grid1->SetTextMatrix(1, c, QString::number(n));
  }
  Graph();
}

void frmAbt::Graph() {
  for (int c = 1; c <= kChartCols; ++c)
    DayChartCounts[static_cast<size_t>(c)] = Grid1->TextMatrix(1, c).toInt();
  DayChartGraph(*Picture1, DayChartCounts);
}

// Up has already stored the rows it changed, so this normally finds no differences and writes
// nothing. Calling it repeatedly does no harm for the same reason.
void frmAbt::Hozon() {
  for (int g = 2; g < Grid1->Rows(); ++g) StoreRow(g);
}

void frmAbt::StoreRow(int g) {
  // Only rows whose marks were changed here are written back: rewriting an
  // untouched row would cut its times to half hours and its night shifts at 36:00.
  const int r = g - 2;
  ChartMarks marks{};
  for (int c = 1; c <= kChartCols; ++c)
    marks[static_cast<size_t>(c)] = Grid1->TextMatrix(g, c) == kMark;
  if (marks == shown_[static_cast<size_t>(r)]) return;
  WriteMarks(m_.PeriodData[static_cast<size_t>(r)], day_, marks, m_.PlanToTimecard == 1);
  // What was just written becomes the new basis of comparison, so a later stroke that restores the
  // earlier marks is still seen as a change.
  shown_[static_cast<size_t>(r)] = marks;
}

// Hozon must come before day_ changes, because StoreRow writes to whatever day day_ names. The
// range is not checked here: the buttons, disabled on day 1 and on the last day, keep it.
void frmAbt::Step(int delta) {
  Hozon();
  day_ = static_cast<int16_t>(day_ + delta);
  findChild<QPushButton*>("Command1")->setEnabled(day_ != 1);
  findChild<QPushButton*>("Command2")->setEnabled(day_ != m_.PeriodDays);
  Hyouji();
}

void frmAbt::Up(int row, int col, Qt::MouseButton button) {
  if (ChartDownCol == 0 || ChartDownRow == 0 || row < 0 || col < 0) {
    keisan();
    return;
  }
  // A drag may run in any direction: from row 5, column 10 to row 3, column 4 covers rows 3 to 5
  // and columns 4 to 10.
  const int r1 = std::min(ChartDownRow, row), r2 = std::max(ChartDownRow, row);
  const int c1 = std::min(ChartDownCol, col), c2 = std::max(ChartDownCol, col);
  // A row whose day has no room for it keeps its marks. The rows marked are
  // stored at once, so that the room one takes is gone for the next.
  period::RoomRefusals refused;
  // Starting at row 2 keeps the totals row out of the edit when a drag touches it. Only marking
  // asks for room; clearing goes ahead without asking.
  for (int r = std::max(2, r1); r <= r2; ++r) {
    if (button == Qt::LeftButton) {
      if (const period::DayRoom room = period::RoomForDay(m_, r - 2, day_); !room.Ok) {
        refused.Add(room);
        continue;
      }
    }
    for (int c = std::max(1, c1); c <= c2; ++c)
      Grid1->SetTextMatrix(r, c, button == Qt::LeftButton ? kMark : QString());
    StoreRow(r);
  }
  keisan();
  // The refusals are gathered over the whole stroke and told in one message, after the totals and
  // the chart are up to date.
  if (const std::string text = refused.Text(); !text.empty())
    platform::MsgBox(platform::ForDisplay(text), platform::Buttons::Ok,
                     platform::Icon::Exclamation);
}

// closed_ is set before the base call because QDialog::closeEvent calls reject on a visible
// dialog, which would otherwise store the rows a second time.
void frmAbt::closeEvent(QCloseEvent* e) {
  if (!closed_) Hozon();
  closed_ = true;
  QDialog::closeEvent(e);
}

// Reached by the back button and by Escape, neither of which passes through closeEvent, so the
// rows are stored here as well.
void frmAbt::reject() {
  if (!closed_) Hozon();
  closed_ = true;
  QDialog::reject();
}

}  // namespace roster
