/*
 * Shows seven day grids for one week of a department and turns mouse strokes into changes of the
 * month files. Form_Load has to run before the dialog is shown: it loads the departments, lays out
 * the grids and fills them. Week is the shared state; the grids are only drawn from it. A stroke
 * goes from Grid1_MouseDown to Grid1_MouseUp, then through MarkHours, Save and Hyouji, which loads
 * the week again and redraws it. Changing the week or department, or closing, first passes through
 * SaveBeforeLeaving.
 */
#include "roster/frmWeekSchedule.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <utility>

#include "core/Holidays.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/StaffFile.h"
#include "period/PayPeriod.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PrintFrame.h"
#include "screenkit/frmPG.h"
#include "roster/WeekPrints.h"

namespace roster {

namespace {

// Converts at 15 twips to the pixel, dropping the remainder: a grid width of 7425 becomes 495
// pixels.
constexpr int Px(int twips) {
  return twips / 15;
}

// Column 0 holds the name and column 1 the time text, so hour h stands in column h + 2. With 31
// hours that makes 33 columns, the hours being 2 to 32.
constexpr int kHourCols = 2 + kWeekHours;
constexpr int kPersonRowTwips = 216;
constexpr int kFirstScrollingCol = 10;  // 8時
const char* const kMark = "◎";

// Where each day's grid stands (twips).
constexpr std::array<std::array<int, 2>, 7> kGridAt = {
    {{150, 870}, {7680, 870}, {120, 3330}, {7650, 3330}, {120, 5790}, {7650, 5790}, {120, 8250}}};

QFont ButtonFont() {
  return platform::ScreenFont(platform::Face::PGothic, 11.25, true);
}

}  // namespace

frmWeekSchedule::frmWeekSchedule(core::DataModel& model, QWidget* parent)
    : QDialog(parent), m_(model) {
  platform::SetupFixedDialog(this, "frmWeekSchedule", QString::fromUtf8("週間スケジュール表"),
                             Px(15270), Px(10410));
  BuildControls();
  platform::NoEnterButton(this);
}

void frmWeekSchedule::BuildControls() {
  Combo1 = platform::MakeCombo(this, "Combo1", Px(360), Px(150), Px(2745), Px(300));
  // Qt emits this signal for changes made by code as well as by the user, which is why Form_Load
  // sets ComboLoading while it fills the list.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int) { Combo1_Click(); });

  Command1 = platform::MakeButton(this, "Command1", QString::fromUtf8("前の週"), Px(3960), Px(90),
                                 Px(1095), Px(465));
  Command2 = platform::MakeButton(this, "Command2", QString::fromUtf8("次の週"), Px(8940), Px(90),
                                  Px(1095), Px(465));
  Command3 = platform::MakeButton(this, "Command3", QString::fromUtf8("印刷(日付別)"), Px(9180),
                                  Px(8910), Px(2085), Px(465));
  Command4 = platform::MakeButton(this, "Command4", QString::fromUtf8("印刷(一覧)"), Px(12060),
                                  Px(8910), Px(2085), Px(465));
  for (QPushButton* b : {Command1, Command2, Command3, Command4}) b->setFont(ButtonFont());
  connect(Command1, &QPushButton::clicked, this, [this] { StepWeek(-7); });
  connect(Command2, &QPushButton::clicked, this, [this] { StepWeek(7); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

  Label1 = platform::MakeLabel(this, "Label1", {}, Px(5100), Px(120), Px(3765), Px(375));
  Label1->setWordWrap(false);
  Label1->setFont(platform::ScreenFont(platform::Face::PGothic, 11.25));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Label1->setAutoFillBackground(true);
  QPalette white = Label1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Label1->setPalette(white);

  Label2 = platform::MakeLabel(this, "Label2",
                               QString::fromUtf8("左クリックで勤務を追加、右クリックで勤務を消去"),
                               Px(10380), Px(210), Px(4215), Px(345));

  for (int i = 0; i < 7; ++i) {
    const int left = kGridAt[static_cast<size_t>(i)][0];
    const int top = kGridAt[static_cast<size_t>(i)][1];
    // The caption starts 240 twips (16 pixels) above its grid and is 15 pixels high, so it ends
    // just short of the grid.
    lblDayHyouji[static_cast<size_t>(i)] =
        platform::MakeLabel(this, QString("lblDayHyouji_%1").arg(i), {}, Px(left), Px(top - 240),
                            Px(7425), Px(225));
    auto* g = new platform::Grid(this);
    g->setObjectName(QString("Grid1_%1").arg(i));
    g->setGeometry(Px(left), Px(top), Px(7425), Px(2145));
    // i is captured by value, so each grid's handler keeps its own day index after the loop has
    // moved on.
    connect(g, &platform::Grid::MouseDown, this,
            [this, i](int row, int col, Qt::MouseButton, Qt::KeyboardModifiers) {
              Grid1_MouseDown(i, row, col);
            });
    connect(g, &platform::Grid::MouseUp, this,
            [this, i](int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers) {
              Grid1_MouseUp(i, row, col, button);
            });
    Grid1[static_cast<size_t>(i)] = g;
  }
  progress_ = new platform::frmPG(this);
  progress_->hide();
}

bool frmWeekSchedule::Form_Load() {
  // Loaded into a local table first, so that a failed read leaves the model's departments as they
  // were.
  core::DepartmentTable depts;
  if (!core::HasData(core::LoadDepartments(core::GlobalFile(m_, "rozive.dat"), depts))) {
    platform::MsgBox(QString::fromUtf8("まず部署を登録してください。"));
    return false;
  }
  // Assigns only the DepartmentTable part of the model; the rest of m_, such as the staff, is
  // untouched.
  static_cast<core::DepartmentTable&>(m_) = std::move(depts);

  // Without this guard, filling the list and selecting an entry would run Combo1_Click, which
  // saves, switches department and reloads before the grids are laid out.
  ComboLoading = -1;
  Combo1->clear();
  for (const std::string& name : m_.DeptNames) Combo1->addItem(platform::ForDisplay(name));
  Combo1->setCurrentIndex(-1);
  // A CurDept outside the list leaves the combo box with nothing selected.
  Combo1->setCurrentIndex(m_.CurDept >= 0 && m_.CurDept < Combo1->count() ? m_.CurDept : -1);
  ComboLoading = 0;

  SetupInProgress = 1;
  for (platform::Grid* g : Grid1) LayOutGrid(g);
  // The week start must be set before the next two calls, since both the captions and the loaded
  // days are worked out from it.
  ImaSyuu();
  LblHyouji();
  Hyouji();
  SetupInProgress = 0;
  return true;
}

void frmWeekSchedule::LayOutGrid(platform::Grid* g) {
  g->SetCols(kHourCols);
  g->SetRows(2);
  g->SetFixedRows(1);
  g->SetFixedCols(2);
  g->SetColWidth(0, 1200);
  g->SetColWidth(1, 700);
  for (int c = 2; c < kHourCols; ++c) {
    g->SetColWidth(c, 300);
    g->SetTextMatrix(0, c, QString::number(HourHeading(c)));
  }
  g->SetTextMatrix(1, 0, QString::fromUtf8("合計"));
  g->SetLeftCol(kFirstScrollingCol);
}

// Moves the view to the week that holds today: on Wednesday 6 June 2007, WeekStart becomes the
// number of Sunday 3 June.
void frmWeekSchedule::ImaSyuu() {
  const QDate today = platform::Now().date();
  Week.WeekStart = WeekStartOf(core::DayNumberOf(today.year(), today.month(), today.day()));
}

void frmWeekSchedule::LblHyouji() {
  for (int i = 0; i < 7; ++i)
    lblDayHyouji[static_cast<size_t>(i)]->setText(
        platform::ForDisplay(DayCaption(Week.WeekStart, i)));
  Label1->setText(platform::ForDisplay(WeekCaption(Week.WeekStart)));
}

void frmWeekSchedule::Hyouji() {
  // The namespace is needed: a plain Hyouji here would find this member function instead. The
  // problems are told last, so the messages appear once the grids have been redrawn.
  const std::vector<WeekProblem> problems = roster::Hyouji(m_, Week, progress_);
  for (int i = 0; i < 7; ++i) ShowDay(i);
  Tell(problems);
}

void frmWeekSchedule::ShowDay(int i) {
  platform::Grid* g = Grid1[static_cast<size_t>(i)];
  const WeekDay& day = Week.Days[static_cast<size_t>(i)];
  const int rows = static_cast<int>(day.Rows.size());
  g->SetRedraw(false);
  // Shrinking to two rows discards the old person rows with their marks and font sizes. The totals
  // row is fixed again only if people follow it: three people give five rows, two of them fixed.
  g->SetRows(2);
  g->SetFixedRows(1);
  g->SetRows(2 + rows);
  if (rows > 0) g->SetFixedRows(2);
  const QString mark = QString::fromUtf8(kMark);
  for (int r = 0; r < rows; ++r) {
    const WeekRow& row = day.Rows[static_cast<size_t>(r)];
    const int gr = 2 + r;
    g->SetRowHeight(gr, kPersonRowTwips);
    g->SetTextMatrix(gr, 0, platform::ForDisplay(row.Name));
    const QString text = platform::ForDisplay(row.Shown.Text);
    g->SetTextMatrix(gr, 1, text);
    if (row.Shown.TwoSpans) g->SetCellFontSizeAt(gr, 1, 5);
    g->SetCellToolTipAt(gr, 1, text);
    // The person rows were just made afresh, empty: only the marks are set.
    for (int h = 0; h < kWeekHours; ++h)
      if (row.Marks[static_cast<size_t>(h)]) g->SetTextMatrix(gr, h + 2, mark);
  }
  ShowCounts(i);
  g->SetRedraw(true);
}

// Counts from Week, not from the cells, so the totals do not depend on what has been drawn.
void frmWeekSchedule::ShowCounts(int i) {
  platform::Grid* g = Grid1[static_cast<size_t>(i)];
  for (int c = 2; c < kHourCols; ++c)
    g->SetTextMatrix(1, c, QString::number(MarkCount(Week.Days[static_cast<size_t>(i)], c)));
}

void frmWeekSchedule::Save() {
  Tell(SaveWeekMonth(m_, Week, progress_));
}

// Save alone is not enough before the view moves. A day still flagged as edited keeps its rows
// through the next load, so the old week's or department's people would appear under the new one.
void frmWeekSchedule::SaveBeforeLeaving() {
  Save();
  // A day whose write failed again cannot follow the view: it is given up,
  // and the user is told which before the view changes.
  const std::string lost = GiveUpUnwritten(Week);
  if (!lost.empty()) platform::MsgBox(platform::ForDisplay(lost));
}

void frmWeekSchedule::Tell(const std::vector<WeekProblem>& problems) {
  for (const WeekProblem& p : problems) platform::MsgBox(platform::ForDisplay(WeekProblemText(p)));
}

void frmWeekSchedule::Combo1_Click() {
  if (ComboLoading == -1) return;
  const int index = Combo1->currentIndex();
  if (index < 0) return;
  // Must run while CurDept and Staff still belong to the old department, as the save finds its
  // month files through the model.
  SaveBeforeLeaving();  // into the department shown so far
  m_.CurDept = index;
  const std::filesystem::path folder = period::CurrentDeptFolder(m_);
  // A department without a usable folder is treated like one whose register is missing, so the
  // previous department's employees do not stay in Staff.
  const core::FileResult staff =
      folder.empty() ? core::FileResult::Missing : core::LoadStaff(folder / "meibo.dat", m_.Staff);
  // A department whose register cannot be read shows no employees.
  if (!core::HasData(staff)) m_.Staff.clear();
  // insert reports true only for a new key, so each department's damaged register is named once
  // however often the user returns to it.
  if (core::IsDamaged(staff) && Week.ToldDamaged.insert(m_.DeptNames[index] + "/meibo.dat").second)
    Tell({{staff, "meibo.dat"}});
  // Comes after the staff are loaded, because loading a month completes its roster with the active
  // employees.
  Hyouji();
}

// Steps of 7 or -7 days keep WeekStart on a Sunday. The save comes first because the edited days
// belong to the old WeekStart.
void frmWeekSchedule::StepWeek(int days) {
  SaveBeforeLeaving();
  Week.WeekStart += days;
  LblHyouji();
  Hyouji();
}

// Saves and loads again before printing, so the sheets follow the month files. The view stays
// where it is, so a day that could not be written is not given up and prints with the user's
// marks.
void frmWeekSchedule::Command3_Click() {
  Save();
  LblHyouji();
  Hyouji();
  platform::PrintFrame frame;
  frame.orientation = platform::Orientation::Portrait;
  const std::string dept = platform::FromDisplay(Combo1->currentText());
  frame.docName = platform::ForDisplay(WeekJobName(Week, "週間予定表(日付別)", dept));
  platform::RunPrint(frame, [&](platform::PrintJob& job) { PrintWeekByDate(job, Week, dept); });
}

void frmWeekSchedule::Command4_Click() {
  Save();
  LblHyouji();
  Hyouji();
  platform::PrintFrame frame;
  // The list is printed in landscape, and unlike the print by date it also passes a message about
  // the paper orientation.
  frame.orientationMessage = QString::fromUtf8("印刷の向きを横に指定してください    ");
  frame.orientation = platform::Orientation::Landscape;
  frame.docName = platform::ForDisplay(
      WeekJobName(Week, "週間予定表(一覧)", platform::FromDisplay(Combo1->currentText())));
  platform::RunPrint(frame, [&](platform::PrintJob& job) { priMain(job, Week); });
}

// Only the cell is remembered; the day comes from the grid that reports the release.
void frmWeekSchedule::Grid1_MouseDown(int, int row, int col) {
  if (SetupInProgress == 1) return;
  DownCol = col;
  DownRow = row;
}

void frmWeekSchedule::Grid1_MouseUp(int i, int row, int col, Qt::MouseButton button) {
  // A press on the names, the time texts or the headings edits nothing.
  if (SetupInProgress == 1 || DownCol < 2 || DownRow < 2) return;
  // Released outside the cells: the cell of the press.
  UpRow = row < 0 ? DownRow : row;
  UpCol = col < 0 ? DownCol : col;
  // Takes off the two leading rows and columns to get person and hour indexes. A press at row 3,
  // column 11 released at row 5, column 14 covers persons 1 to 3 and hours 9 to 12. Buttons other
  // than the left one clear the marks.
  MarkHours(Week, i, DownRow - 2, UpRow - 2, DownCol - 2, UpCol - 2, button == Qt::LeftButton);
  keisan(Week, i);
  // The order matters: the edit is written first, then loaded back, so the time texts and totals
  // show what was stored. If the write fails, the day stays flagged and keeps its marks on the
  // screen.
  Save();
  Hyouji();
}

void frmWeekSchedule::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // exchange returns the old value, so the scrolling happens on the first show only and a later
  // show leaves the user's position alone.
  if (std::exchange(scrolled_, true)) return;
  for (platform::Grid* g : Grid1) g->SetLeftCol(kFirstScrollingCol);
}

// QDialog brings accept, reject and the closing of the window together here, so one save covers
// them all.
void frmWeekSchedule::done(int result) {
  SaveBeforeLeaving();
  QDialog::done(result);
}

}  // namespace roster
