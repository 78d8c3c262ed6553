/*
 * Shows a department's roster rows by number and lets the user change the person ID that a row
 * carries. Loading a department fills the row list but chooses no row; Combo1_Click then sets
 * CurRow, preHyouji shows the clocks and ShowRowId opens the ID box for that row. PeriodToRow,
 * built at each load, links a row to an index in Staff. A changed ID stays in the model until
 * closing, when reject writes the month file, provided that a department was loaded and its file
 * was not damaged.
 */
#include "timecard/timecard4.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

#include "core/Helpers.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/MonthFile.h"
#include "period/PayPeriod.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PrintFrame.h"
#include "timecard/ConfirmPay.h"
#include "timecard/DayGrid.h"
#include "timecard/PersonCard.h"
#include "timecard/TimecardData.h"
#include "timecard/TimecardPrint.h"
#include "timecard/TimecardWindow.h"

namespace timecard {

namespace {

using platform::MakeButton;
using platform::MakeLabel;
using platform::Shown;
using platform::Typed;

// Hands the same button back, so that creating and colouring fit in one expression.
QPushButton* Coloured(QPushButton* b, const char* rgb) {
  b->setStyleSheet(QString("background-color: rgb(%1);").arg(rgb));
  return b;
}

}  // namespace

timecard4::timecard4(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {
  SetupTimecardWindow(this, "timecard4", T(7350), T(9675), "255, 255, 128");
  Combo2 = platform::MakeCombo(this, "Combo2", T(180), T(240), T(2715), T(300));
  Combo1 = platform::MakeCombo(this, "Combo1", T(180), T(570), T(2715), T(300));
  MakeLabel(this, "Label14_0", "さんのタイムカード", T(2970), T(600), T(1695), T(315));
  QPushButton* c7 = Coloured(
      MakeButton(this, "Command7", "前の月", T(2940), T(60), T(1005), T(345)), "255, 128, 128");
  QPushButton* c8 = Coloured(
      MakeButton(this, "Command8", "次の月", T(3990), T(60), T(1005), T(345)), "255, 128, 128");
  QPushButton* c2 =
      Coloured(MakeButton(this, "Command2", "タイムカード印刷", T(5040), T(60), T(1965), T(345)),
               "255, 128, 0");
  QLabel* note = MakeLabel(this, "Label14_1", "前後の月を表示すると一番最初の人が表示されます。",
                           T(5250), T(450), T(1695), T(495));
  note->setWordWrap(true);
  note->setFont(platform::FormFont(8.25));
  MakeLabel(this, "Label2_0", "社員番号検索", T(330), T(1080), T(1275), T(225));
  // The employee number as the number box stores it: typed full-width, narrowed.
  Text2 = platform::NarrowNumbersAsTyped(platform::MakeEdit(this, "Text2", T(1620), T(1020), T(2085), T(285)));
  // The person ID, read as a number.
  Text1 = platform::NarrowNumbersAsTyped(
      platform::MakeEdit(this, "Text1", T(4800), T(1020), T(975), T(315)));
  // Stays disabled until ShowRowId ties it to a row, since before that a typed ID would have
  // nowhere to go.
  Text1->setEnabled(false);
  Grid1 = MakeDayGrid(this, QRect(T(420), T(1380), T(6585), T(7605)));
  QLabel* hint = MakeForgottenClockInNote(this, QRect(T(660), T(9120), T(4365), T(585)));
  hint->setWordWrap(true);
  hint->setFont(platform::FormFont(8.25));
  QPushButton* c6 = Coloured(
      MakeButton(this, "Command6", "戻る", T(5790), T(9240), T(1155), T(312)), "128, 128, 255");
  platform::NoEnterButton(this);
  connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
  connect(Combo1, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Combo1_Click(i); });
  connect(c7, &QPushButton::clicked, this, [this] { StepMonth(-1); });
  connect(c8, &QPushButton::clicked, this, [this] { StepMonth(1); });
  connect(c2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(c6, &QPushButton::clicked, this, [this] { reject(); });
  connect(Text1, &QLineEdit::textEdited, this, [this](const QString& t) { Text1_Change(t); });
  connect(Text2, &QLineEdit::textEdited, this, [this](const QString& t) { Text2_Change(t); });
}

// --- opening, departments, months ---

void timecard4::Form_Load() {
  // The current and the viewed month both start at today's and are moved together by StepMonth:
  // loading goes by the first and the caption by the second.
  m_.CurYear = m_.ViewYear = m_.TodayYear;
  m_.CurMonth = m_.ViewMonth = m_.TodayMonth;
  OpenDepartments(m_, this);
  saisyo();
}

// Runs on opening and after each month step. MonthDays is set first, so that it already fits the
// new month when the department is loaded: 30 for April, then 31 for May.
void timecard4::saisyo() {
  m_.MonthDays = static_cast<int16_t>(core::DaysInMonth(m_.CurYear, m_.CurMonth));
  DeptListRefilling = 1;
  if (SelectCurrentDept(Combo2, m_)) Combo2_Click();
  DeptListRefilling = 0;
}

void timecard4::Combo2_Click() {
  // While saisyo refills, the row last selected is taken over; a department chosen by the user
  // starts at row 0. No row is displayed yet in either case.
  m_.CurRow = DeptListRefilling == 1 ? m_.SelectedStaff : 0;
  const int index = Combo2->currentIndex();
  if (index < 0) return;
  const period::PeriodOptions po = period::RosterRowViewerOptions();
  DeptLoadOptions options;
  // Only the address is stored, so po has to live until LoadTimecardDept returns.
  options.Period = &po;
  const DeptLoad load = LoadTimecardDept(m_, index, options);
  TellLoadProblems(m_, index, load);
  // Both flags are set anew for each department, because reject goes by the one loaded last.
  deptLoaded_ = !period::CurrentDeptFolder(m_).empty();
  monthFileDamaged_ = m_.LoadedPeriod.Damaged[0];
  ResetDayGrid(*Grid1);
  PeriodToRow = RosterRowPersons(m_);
  Combo1->clear();
  // Entries are plain row numbers counted from 0, so the position in the list, the text and the
  // roster row agree.
  for (int32_t r = 0; r < m_.RosterCount; ++r) Combo1->addItem(QString::number(r));
  Combo1->setCurrentIndex(-1);
  // No row chosen: the ID box belongs to no row.
  idRow_ = -1;
  {
    const QSignalBlocker block(Text1);
    Text1->clear();
  }
  Text1->setEnabled(false);
}

// The viewed month has to follow the current one before saisyo reloads, or the caption would name
// the month just left.
void timecard4::StepMonth(int delta) {
  period::StepMonth(m_.CurYear, m_.CurMonth, delta);
  m_.ViewYear = m_.CurYear;
  m_.ViewMonth = m_.CurMonth;
  saisyo();
}

// Writes back to the file that was read, if its name is known, and otherwise builds the name from
// the current year and month. A damaged file is left alone, so that closing does not replace it
// with an incomplete load. A failed write is told, and the window closes all the same.
void timecard4::reject() {
  if (deptLoaded_ && !monthFileDamaged_) {
    const std::string& read = m_.LoadedPeriod.MonthFileRead[0];
    const std::filesystem::path file =
        period::CurrentDeptFolder(m_) /
        (read.empty() ? core::MonthFile(m_.CurYear, m_.CurMonth) : read);
    if (core::SaveMonthData(file, m_) != core::FileResult::Ok) TellWriteFailed(file);
  }
  QDialog::reject();
}

// --- the row shown ---

void timecard4::Combo1_Click(int index) {
  if (index < 0) return;
  m_.CurRow = index;
  preHyouji();
}

void timecard4::preHyouji() {
  const int32_t row = m_.CurRow;
  // Rows outside the table and rows without an employee end here, because the code below uses the
  // entry as an index into Staff.
  if (row < 0 || row >= static_cast<int32_t>(PeriodToRow.size()) ||
      PeriodToRow[static_cast<size_t>(row)] < 0)
    return;
  ShowCardCaption(*this, *Combo1, m_, m_.ViewYear, m_.ViewMonth, prevMonthYear_, prevMonthNum_);
  const core::StaffRecord& person = m_.Staff[static_cast<size_t>(PeriodToRow[row])];
  const int32_t confirmed =
      TellConfirmed(m_, person.StaffId, "給料確定データがあるので、そちらを表示します。");
  if (confirmed >= 0) {
    ShowConfirmedClocks(*Grid1, m_, confirmed);
  } else {
    Hyouji();
  }
  ShowRowId();
}

void timecard4::Hyouji() {
  // Passes CurRow unchanged, since it already is a roster row in this window.
  ShowRowClocks(*Grid1, m_, m_.CurRow, false);
}

// Binds the ID box to the row on screen. idRow_ is kept apart from CurRow so that typing changes
// the ID of the row the box was filled for. idAccepted_ starts as the stored ID and is what a
// refused entry falls back to.
void timecard4::ShowRowId() {
  idRow_ = m_.CurRow;
  idAccepted_ = QString::number(m_.RosterIds[static_cast<size_t>(idRow_)]);
  const QSignalBlocker block(Text1);
  Text1->setText(idAccepted_);
  Text1->setEnabled(true);
}

// The ID box: the number at the start of the text, rounded half to even; a
// number that a person ID cannot hold is refused.
void timecard4::Text1_Change(const QString& typed) {
  if (idRow_ < 0 || idRow_ >= m_.RosterCount) return;
  const double v = core::Val(Typed(typed));
  // Rounding comes before the comparison: 2147483647.4 becomes 2147483647 and passes, while
  // 2147483647.5 becomes 2147483648 and is refused, putting the last accepted text back. Because
  // the absolute value is compared, -2147483648 is refused as well.
  if (std::fabs(std::nearbyint(v)) > static_cast<double>(std::numeric_limits<int32_t>::max())) {
    const QSignalBlocker block(Text1);
    Text1->setText(idAccepted_);
    return;
  }
  // Keeps the text as typed rather than the number read from it, so a later refusal restores just
  // what the user had.
  idAccepted_ = typed;
  // Changes the roster in memory only. PeriodToRow is not rebuilt here, so the row keeps its
  // present employee until the department is loaded again.
  m_.RosterIds[static_cast<size_t>(idRow_)] = core::ToLong(v);
}

void timecard4::Text2_Change(const QString& typed) {
  const std::string text = Typed(typed);
  if (text.empty()) return;
  // Gives a roster row, not an index into Staff, so it can go straight to Combo1_Click; a negative
  // result changes nothing.
  const int32_t row = SearchRowList(Combo1, m_, PeriodToRow, text);
  if (row >= 0) Combo1_Click(row);
}

// --- the print ---

void timecard4::Command2_Click() {
  // Before a row is chosen there is nothing to print.
  if (Combo1->currentIndex() < 0 || Combo1->currentIndex() != m_.CurRow) return;
  const int32_t person = PeriodToRow[static_cast<size_t>(m_.CurRow)];
  // A row whose ID belongs to no employee has no staff record to print from.
  if (person < 0) return;
  PrintRowTimecard(m_, m_.CurRow, m_.Staff[static_cast<size_t>(person)],
                   Typed(Combo1->currentText()), prevMonthYear_, prevMonthNum_);
}

}  // namespace timecard
