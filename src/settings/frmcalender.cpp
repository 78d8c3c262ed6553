/*
 * Shows one month of a department as a grid in which days can be marked as holidays. saisyo fills
 * the department list and goes through DeptClick to ShowMonth, where Hyouji loads the flags and
 * places the dates and HyoujiDT adds the marks. GridClick and KYire change the cell text and
 * m_.MonthDayFlags together. Before the department or month changes or the dialog closes, Kakunin
 * asks about unsaved changes, and saveCancelled_ tells its caller to stay where it is.
 */
#include "settings/frmcalender.h"
#include "core/FileTexts.h"

#include <QDate>
#include <QLocale>

#include "core/Helpers.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/DayFlagFile.h"
#include "platform/Clock.h"
#include "platform/ui/Dialogs.h"
#include "settings/FirstStartGuide.h"
#include "screenkit/DamagedFileChoice.h"
#include "screenkit/FormKit.h"
#include "settings/SettingsRules.h"

using namespace settings;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {
constexpr int kGridWidth = 560;

// Weekday names of 1999/8/1 (a Sunday) .. 1999/8/7 in the given format.
QString WeekdayName(int k, const QString& format) {
  // k runs from 0 for Sunday to 6 for Saturday, the same numbering as the grid columns and
  // dayhandan.
  return QLocale(QLocale::Japanese).toString(QDate(1999, 8, 1 + k), format);
}
}  // namespace

frmcalender::frmcalender(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {
  platform::SetupFixedDialog(this, "frmcalender", "休日カレンダー", 600, 600, false);
  setWindowFlag(Qt::Tool);
  Combo2 = platform::MakeCombo(this, "Combo2", 20, 10, 200, 24);
  auto* prev = platform::MakeButton(this, "Command4", "前の月", 240, 8, 80, 28);
  auto* next = platform::MakeButton(this, "Command5", "次の月", 330, 8, 80, 28);
  auto* save = platform::MakeButton(this, "Command3", "保存", 490, 8, 90, 28, "変更したデータを保存します");
  auto* frame = platform::MakeFrame(this, "Frame1", "曜日一括入力", 20, 42, 560, 52);
  frame->setToolTip(platform::Shown("カレンダーの特定の曜日に一括で入力する場合に使用します"));
  platform::MakeLabel(frame, "Label1", "曜日", 10, 20, 40, 24);
  Combo1 = platform::MakeCombo(frame, "Combo1", 50, 18, 60, 24);
  auto* bulk = platform::MakeButton(frame, "Command1", "を一括で休日設定", 120, 16, 160, 28,
                          "曜日と休日等の呼称名を選択してからクリックしてください");
  grd1 = new platform::Grid(this);
  grd1->setObjectName("grd1");
  grd1->setGeometry(20, 100, kGridWidth, 440);
  auto* hint =
      platform::MakeLabel(this, "Label2", "クリックするごとに休日設定が切り替わります。", 20, 550, 350, 24);
  auto* back = platform::MakeButton(this, "Command7", "メイン画面に戻る", 420, 548, 160, 34);

  connect(Combo2, &QComboBox::activated, this, &frmcalender::DeptClick);
  connect(prev, &QPushButton::clicked, this, [this] { StepMonth(-1); });
  connect(next, &QPushButton::clicked, this, [this] { StepMonth(+1); });
  // A failed or declined save leaves calendarDirty_ set, so Kakunin still asks later.
  connect(save, &QPushButton::clicked, this, [this] {
    if (Hozon()) calendarDirty_ = 0;
  });
  connect(bulk, &QPushButton::clicked, this, [this] {
    if (Combo1->currentIndex() < 0) {
      platform::Tell("曜日を選んでください");
      return;
    }
    // The combo index serves directly as the grid column, because both start with Sunday.
    bulkWeekday_ = Combo1->currentIndex();
    KYire();
    calendarDirty_ = 1;
  });
  connect(grd1, &platform::Grid::Click, this, [this] { GridClick(grd1->Row(), grd1->Col()); });
  connect(back, &QPushButton::clicked, this, &frmcalender::reject);

  platform::NoEnterButton(this);
  // Opening.
  calendarDirty_ = 0;
  // One heading row and two rows for each of six weeks: week w has its dates in row 2 * w + 1 and
  // its marks in row 2 * w + 2.
  grd1->SetRows(13);
  grd1->SetCols(7);
  grd1->SetFixedRows(1);
  grd1->SetFixedCols(0);
  // Widths are in twips, 15 to a pixel: 560 * 15 / 7 - 20 gives 1180 for each column.
  for (int c = 0; c < 7; ++c) grd1->SetColWidth(c, kGridWidth * 15 / 7 - 20);
  for (int w = 0; w < 6; ++w) grd1->SetRowHeight(2 * w + 2, 800);
  // Six weeks of 800-twip kind rows are shown whole, without scrolling.
  int gridHeight = 2 * grd1->frameWidth();
  for (int r = 0; r < grd1->Rows(); ++r) gridHeight += grd1->rowHeight(r);
  grd1->resize(kGridWidth, gridHeight);
  // The controls under the grid and the dialog height follow the grid's real height, which is
  // known only after its rows are sized.
  const int below = grd1->geometry().bottom() + 10;
  hint->move(20, below + 2);
  back->move(420, below);
  setFixedSize(width(), below + back->height() + 10);
  for (int k = 0; k < 7; ++k) Combo1->addItem(WeekdayName(k, "ddd"));
  Combo1->setCurrentIndex(-1);
  // A year of 0 means today's date has not been set yet; a date already in the model is kept.
  if (m_.TodayYear == 0) {
    const QDate today = platform::Now().date();
    m_.TodayYear = today.year();
    m_.TodayMonth = today.month();
  }
  m_.CurYear = m_.TodayYear;
  m_.CurMonth = m_.TodayMonth;
  m_.ViewYear = m_.CurYear;
  m_.ViewMonth = m_.CurMonth;
  // The guidance is for a master that does not exist yet: over a damaged one
  // it would go round, because the department screen refuses to save over it.
  const core::FileResult depts = LoadDepartmentTable(m_);
  if (depts == core::FileResult::Missing)
    RunFirstStartGuide(m_, this);
  else if (core::IsDamaged(depts))
    platform::TellDamaged("rozive.dat", depts);
  saisyo();
}

void frmcalender::saisyo() {
  m_.MonthDays = static_cast<int16_t>(core::DaysInMonth(m_.CurYear, m_.CurMonth));
  reselecting_ = 1;
  Combo2->clear();
  for (const auto& name : m_.DeptNames) Combo2->addItem(platform::Shown(name));
  Combo2->setCurrentIndex(-1);
  reselecting_ = 0;
  if (m_.CurDept >= 0 && m_.CurDept < m_.DeptCount()) {
    // setCurrentIndex does not emit activated, so DeptClick has to be called directly. Without a
    // valid CurDept nothing is selected and no month is drawn.
    Combo2->setCurrentIndex(m_.CurDept);
    DeptClick(m_.CurDept);
  }
  reselecting_ = 0;
}

void frmcalender::DeptClick(int index) {
  if (reselecting_ == 1 || index < 0 || index >= m_.DeptCount()) return;
  // Must run before CurDept changes, because Hozon derives the file path from it.
  Kakunin();
  if (saveCancelled_ == 1) {
    // The combo already shows the new choice, so it is set back to the department whose calendar
    // stays on screen.
    reselecting_ = 1;
    Combo2->setCurrentIndex(m_.CurDept);
    reselecting_ = 0;
    return;
  }
  m_.CurDept = index;
  if (core::DeptFolderAt(m_, index).empty()) platform::Tell(core::UnusableDeptText(m_.DeptNames[index]));
  ShowMonth();
}

// Kakunin comes first because Hozon names the file after CurYear and CurMonth. Stepping back from
// January 2024 gives month 0, which becomes December 2023.
void frmcalender::StepMonth(int delta) {
  Kakunin();
  if (saveCancelled_ == 1) return;
  m_.CurMonth += delta;
  if (m_.CurMonth < 1) {
    m_.CurMonth = 12;
    m_.CurYear -= 1;
  } else if (m_.CurMonth > 12) {
    m_.CurMonth = 1;
    m_.CurYear += 1;
  }
  ShowMonth();
}

// The order matters: Hyouji clears the grid and writes the dates, and HyoujiDT finds the days by
// reading those dates. The grid is hidden meanwhile.
void frmcalender::ShowMonth() {
  if (m_.CurDept < 0 || m_.CurDept >= m_.DeptCount()) return;
  grd1->setVisible(false);
  Hyouji();
  HyoujiDT();
  grd1->setVisible(true);
}

void frmcalender::Hyouji() {
  // A department without a usable folder shows the calendar's holidays and
  // keeps nothing.
  const auto folder = core::DeptFolderAt(m_, m_.CurDept);
  core::FileResult r = core::FileResult::Missing;
  if (folder.empty())
    core::BuildDefaultDayFlags(m_.CurYear, m_.CurMonth, m_.MonthDayFlags);
  else
    r = core::LoadOrBuildDayFlags(m_, folder, m_.CurYear, m_.CurMonth);
  // Remembered for Hozon, which then asks before it writes over the file.
  damaged_ = core::IsDamaged(r);
  if (damaged_)
    platform::Tell(core::DamagedSettingsText(core::DayFlagFile(m_.CurYear, m_.CurMonth), r));
  grd1->Clear();
  setWindowTitle(platform::Shown("休日カレンダー： " + std::to_string(m_.CurYear) + "年" +
                       std::to_string(m_.CurMonth) + "月"));
  grd1->SetRows(13);
  grd1->SetFixedRows(1);
  grd1->SetCols(7);
  for (int w = 0; w < 6; ++w) grd1->SetRowHeight(2 * w + 2, 800);
  for (int k = 0; k < 7; ++k) grd1->SetTextMatrix(0, k, WeekdayName(k, "dddd"));
  // A new week starts on each Sunday except day 1. When a month begins on Saturday, day 1 is in
  // row 1, day 2 in row 3 and day 30 in row 11, so six weeks are enough for any month.
  int week = 0;
  for (int d = 1; d <= 31; ++d) {
    m_.CurDay = d;
    int k = 0;
    // Ends the loop at the first day the month does not have, such as 30 February.
    if (!dayhandan(k)) break;
    if (k == 0 && d > 1) ++week;
    grd1->SetTextMatrix(2 * week + 1, k, platform::Shown(std::to_string(d) + "日"));
  }
}

bool frmcalender::dayhandan(int& weekday) const {
  const QDate date(m_.CurYear, m_.CurMonth, m_.CurDay);
  if (!date.isValid()) return false;
  // Qt counts Monday as 1 and Sunday as 7; the remainder makes Sunday 0 and leaves the other days
  // unchanged.
  weekday = date.dayOfWeek() % 7;
  return true;
}

int frmcalender::DayOf(const QString& cell) {
  return CalendarDayOf(platform::Typed(cell));
}

void frmcalender::HyoujiDT() {
  for (int r = 1; r <= 11; r += 2)
    for (int c = 0; c < 7; ++c) {
      const QString cell = grd1->TextMatrix(r, c);
      if (cell.isEmpty()) continue;
      const int d = DayOf(cell);
      // The flags are indexed by day of the month, so the range is checked before the array is
      // read.
      if (d >= 1 && d <= 31 && m_.MonthDayFlags[d] == 1)
        grd1->SetTextMatrix(r + 1, c, platform::Shown("休日"));
    }
}

void frmcalender::GridClick(int r, int c) {
  // Only the even mark rows react. The day comes from the date row above, and a cell without a
  // date there is ignored.
  if (r < 2 || r > 12 || r % 2 != 0 || c < 0 || c > 6) return;
  const QString above = grd1->TextMatrix(r - 1, c);
  if (above.isEmpty()) return;
  const int d = DayOf(above);
  if (d < 1 || d > 31) return;
  // The cell text decides the direction of the toggle, so text and flag must always be changed
  // together.
  if (!grd1->TextMatrix(r, c).isEmpty()) {
    grd1->SetTextMatrix(r, c, QString());
    m_.MonthDayFlags[d] = 0;
  } else {
    grd1->SetTextMatrix(r, c, platform::Shown("休日"));
    m_.MonthDayFlags[d] = 1;
  }
  calendarDirty_ = 1;
}

// Only sets holidays and never clears one, so repeating it changes nothing. The caller marks the
// calendar as changed.
void frmcalender::KYire() {
  const int c = bulkWeekday_;
  for (int r = 1; r <= 11; r += 2) {
    const QString cell = grd1->TextMatrix(r, c);
    if (cell.isEmpty()) continue;
    const int d = DayOf(cell);
    if (d < 1 || d > 31) continue;
    grd1->SetTextMatrix(r + 1, c, platform::Shown("休日"));
    m_.MonthDayFlags[d] = 1;
  }
}

// Returns true also when there is nothing to write to, with no valid department or no usable
// folder, so that callers can carry on. False means that the changes are still unsaved.
bool frmcalender::Hozon() {
  if (m_.CurDept < 0 || m_.CurDept >= m_.DeptCount()) return true;
  const auto path = core::DeptFileAt(m_, m_.CurDept, core::DayFlagFile(m_.CurYear, m_.CurMonth));
  if (path.empty()) return true;  // nothing of it is kept
  if (damaged_) {
    const auto save = [this](const std::filesystem::path& p) { return core::SaveDayFlags(p, m_); };
    if (platform::OfferToReplaceDamaged(path, save) != platform::DamagedSave::Replaced) return false;
    // The file is now sound, so later saves of this month are written without the question.
    damaged_ = false;
    return true;
  }
  if (!core::Succeeded(core::SaveDayFlags(path, m_))) {
    platform::Tell(SaveFailureText(core::FileResult::WriteFailed));
    return false;
  }
  return true;
}

// Leaves saveCancelled_ at 0 when the caller may go on: nothing changed, the save worked, or the
// user confirmed twice that the changes may be dropped. Each other outcome sets it to 1 and marks
// the calendar as changed again, since the flag was cleared before asking.
void frmcalender::Kakunin() {
  saveCancelled_ = 0;
  if (calendarDirty_ != 1) return;
  calendarDirty_ = 0;
  const Answer a = platform::MsgBox("日程に変更があります。保存しますか？", Buttons::YesNoCancel,
                                    Icon::Question, "保存確認");
  if (a == Answer::Yes) {
    if (!Hozon()) {
      saveCancelled_ = 1;
      calendarDirty_ = 1;
    }
  } else if (a == Answer::Cancel) {
    saveCancelled_ = 1;
    calendarDirty_ = 1;
  } else if (platform::MsgBox("本当に保存しませんか？保存しない場合は「はい」を押してください",
                              Buttons::YesNo, Icon::Question, "保存再確認") != Answer::Yes) {
    saveCancelled_ = 1;
    calendarDirty_ = 1;
  }
}

// Qt also calls this for Escape and for closing the window, so those ways out ask about unsaved
// changes just as the button does.
void frmcalender::reject() {
  Kakunin();
  if (saveCancelled_ == 1) return;
  QDialog::reject();
}
