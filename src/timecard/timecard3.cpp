/*
 * Shows the clock times of one employee at a time without storing any change to them, with
 * stepping by month, a search and a print. Each way in ends in the same chain: saisyo selects the
 * department, Combo2_Click loads it, PersonChange sets the person and preHyouji chooses between
 * confirmed and plain clock values. CurRow is an index into Staff here, so PeriodRowOfPerson has
 * to translate it before the period's rows can be read.
 */
#include "timecard/timecard3.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/Paths.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/DepartmentFiles.h"
#include "period/PayPeriod.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "platform/ui/Grid.h"
#include "platform/ui/NumberBox.h"
#include "settings/FirstStartGuide.h"
#include "screenkit/FormKit.h"
#include "timecard/ConfirmPay.h"
#include "timecard/DayGrid.h"
#include "timecard/PersonCard.h"
#include "platform/ui/CsvExport.h"
#include "platform/ui/PrintFrame.h"
#include "timecard/TimecardData.h"
#include "timecard/TimecardPrint.h"
#include "timecard/TimecardWindow.h"

namespace timecard {

namespace {

using platform::MakeButton;
using platform::MakeLabel;
using platform::Shown;
using platform::Typed;

}  // namespace

timecard3::timecard3(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {
  SetupTimecardWindow(this, "timecard3", T(7350), T(9675), "255, 255, 128");
  Combo2 = platform::MakeCombo(this, "Combo2", 8, 8, 150, 22);
  Combo1 = platform::MakeCombo(this, "Combo1", 8, 36, 150, 22);
  MakeLabel(this, "Label14_0", "さんのタイムカード", 162, 40, 120, 18);
  QPushButton* c7 = MakeButton(this, "Command7", "前の月", 290, 6, 72, 26);
  QPushButton* c8 = MakeButton(this, "Command8", "次の月", 366, 6, 72, 26);
  QPushButton* c2 = MakeButton(this, "Command2", "タイムカード印刷", 290, 34, 148, 26);
  MakeLabel(this, "Label2_0", "社員番号検索", 8, 66, 84, 18);
  // The employee number as the number box stores it: typed full-width, narrowed.
  Text2 = platform::NarrowNumbersAsTyped(platform::MakeEdit(this, "Text2", 96, 64, 96, 22));
  Grid1 = MakeDayGrid(this, QRect(8, 92, 434, 480));
  MakeForgottenClockInNote(this, QRect(8, 578, 470, 32))->setWordWrap(true);
  QPushButton* c6 = MakeButton(this, "Command6", "戻る", 400, 610, 76, 28);
  platform::NoEnterButton(this);
  // The activated signal does not fire for a selection made by code, which is why saisyo calls
  // Combo2_Click itself.
  connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
  connect(Combo1, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { PersonChange(i); });
  connect(c7, &QPushButton::clicked, this, [this] { StepMonth(-1); });
  connect(c8, &QPushButton::clicked, this, [this] { StepMonth(1); });
  connect(c2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(c6, &QPushButton::clicked, this, [this] { reject(); });
  connect(Text2, &QLineEdit::textEdited, this, [this](const QString& t) { Text2_Change(t); });
}

void timecard3::Form_Load() {
  // Lets only the first department load choose the month. Combo2_Click clears it after loading, so
  // stepping through months is not overruled by a later load.
  ChooseMonthOnLoad = 1;
  OpenDepartments(m_, this);
  saisyo();
}

// Raises StartOnSelected just for its own call of Combo2_Click. A reload then returns to the
// selected person, while a department picked by the user starts at the first: with SelectedStaff
// 4, stepping the month gives row 4 and choosing a department gives row 0.
void timecard3::saisyo() {
  StartOnSelected = 1;
  if (SelectCurrentDept(Combo2, m_)) Combo2_Click();
  StartOnSelected = 0;
}

void timecard3::Combo2_Click() {
  m_.CurRow = StartOnSelected == 1 ? m_.SelectedStaff : 0;
  const int index = Combo2->currentIndex();
  // Returning here leaves ChooseMonthOnLoad untouched, so the next load that does happen can still
  // choose the month.
  if (index < 0) return;
  DeptLoadOptions options;
  options.ChooseMonth = ChooseMonthOnLoad == 1;
  options.TodayDay = m_.TodayDay;
  const DeptLoad load = LoadTimecardDept(m_, index, options);
  ChooseMonthOnLoad = 0;
  TellLoadProblems(m_, index, load);
  ResetDayGrid(*Grid1);
  if (FillPersonList(Combo1, m_)) PersonChange(m_.CurRow);
}

// SelectedStaff is set along with CurRow because it is what the next month step reads to come back
// to the same person.
void timecard3::PersonChange(int index) {
  if (index < 0) return;
  m_.CurRow = index;
  m_.SelectedStaff = index;
  preHyouji();
}

// Finds the period row by person ID, since the order of Staff need not be that of the period.
// Gives -1 for a CurRow outside Staff or an ID without a row; a negative row count is taken as 0.
int32_t timecard3::PeriodRowOfPerson() const {
  if (m_.CurRow < 0 || m_.CurRow >= m_.StaffCount()) return -1;
  const int32_t id = m_.Staff[static_cast<size_t>(m_.CurRow)].StaffId;
  // His period row: a load gives him one.
  const std::unordered_map<int32_t, int32_t> rows =
      period::PersonRows(m_.PeriodIds, static_cast<size_t>(std::max(m_.PeriodRowCount, 0)));
  const auto found = rows.find(id);
  return found == rows.end() ? -1 : found->second;
}

void timecard3::preHyouji() {
  if (m_.CurRow < 0 || m_.CurRow >= m_.StaffCount()) return;
  ShowCardCaption(*this, *Combo1, m_, m_.CurYear, m_.CurMonth, prevMonthYear_, prevMonthNum_);
  // Confirmed pay takes precedence: a record index of 0 or more shows its clock values, and the
  // period's own are shown only when there is none.
  const int32_t confirmed = TellConfirmed(m_, m_.Staff[static_cast<size_t>(m_.CurRow)].StaffId,
                                          "給料確定データがあるので、そちらを表示します。");
  if (confirmed >= 0) {
    ShowConfirmedClocks(*Grid1, m_, confirmed);
    return;
  }
  Hyouji();
}

void timecard3::Hyouji() {
  ShowRowClocks(*Grid1, m_, PeriodRowOfPerson(), true);
}

// Changes the month in the model first, then reloads the department through saisyo, which reads it
// from there.
void timecard3::StepMonth(int delta) {
  period::StepMonth(m_.CurYear, m_.CurMonth, delta);
  saisyo();
}

void timecard3::Text2_Change(const QString& typed) {
  const std::string text = Typed(typed);
  if (text.empty()) return;
  const int32_t found = SearchPersonList(Combo1, m_, text);
  if (found >= 0) PersonChange(found);
}

void timecard3::Command2_Click() {
  const int32_t row = PeriodRowOfPerson();
  if (row < 0) {
    platform::MsgBox(Shown("その人の勤務データはありません"));
    return;
  }
  // A row of 0 or more also proves that CurRow lies within Staff, because PeriodRowOfPerson has
  // checked it.
  PrintRowTimecard(m_, row, m_.Staff[static_cast<size_t>(m_.CurRow)],
                   Typed(Combo1->currentText()), prevMonthYear_, prevMonthNum_);
}

}  // namespace timecard
