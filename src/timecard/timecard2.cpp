/*
 * Runs the editable timecard dialog of one roster row: builds its widgets, loads the month's
 * confirmed pay and carries typed clock times from the grid into the data model. CurRow in the
 * model names the row, and PeriodToRow turns it into a Staff index, with a negative entry meaning
 * that no person belongs to it. Clock typing only raises flags; StoreGrid later writes the grid
 * back, and has to do so while CurRow still names the row on screen. Form_Load has to follow
 * construction, because it fills the person list and the row table that the handlers index.
 */
#include "timecard/timecard2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/Helpers.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/GlobalFiles.h"
#include "pay/PayInputs.h"
#include "period/PayPeriod.h"
#include "platform/Display.h"
#include "platform/ui/CsvExport.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Grid.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/PrintFrame.h"
#include "timecard/ClockCellEditor.h"
#include "timecard/CombinedPage.h"
#include "timecard/DayGrid.h"
#include "timecard/JobNames.h"
#include "timecard/PersonCard.h"
#include "timecard/TimecardCsv.h"
#include "timecard/TimecardData.h"
#include "timecard/TimecardWindow.h"

namespace timecard {

namespace {

using platform::MakeButton;
using platform::MakeLabel;
using platform::Shown;
using platform::Typed;

// The calculation of this screen: no automatic break, no overtime, and no
// tax below 88,000 in either column.
pay::PayOptions RosterTimecardPay() {
  // Command11_Click takes its break and overtime switches from here as well, so the second-method
  // print splits the hours under the same switches as the options given to the constructor.
  pay::PayOptions o;
  o.AutoBreak = false;
  o.Overtime = false;
  o.NoTaxBelowKouMinimum = true;
  return o;
}

// The caption of the roster's month; no overtime, pay basis or marks of typed
// values; a row without a person is priced too.
PayTimecardOptions RosterTimecard() {
  PayTimecardOptions o;
  o.CaptionOfViewMonth = true;
  o.Pay = RosterTimecardPay();
  o.OvertimeAndBasis = false;
  o.HandEdits = false;
  o.PricesRowWithoutPerson = true;
  return o;
}

}  // namespace

timecard2::timecard2(core::DataModel& model, QWidget* parent)
    : PayTimecard(model, RosterTimecard(), parent) {
  SetupTimecardWindow(this, "timecard2", T(15270), T(10005), "192, 192, 255");
  shown_.ConfirmedHours = pay::DurationStyle::SignedColonSigned;
  BuildControls();
  platform::NoEnterButton(this);
}

// Creates the widgets first and connects them last. The order inside matters in places: the clock
// editor needs Grid1, and Check3 needs the panel that BuildPayPanel makes.
void timecard2::BuildControls() {
  MakeRecalculateNotes(this);
  Combo1 = platform::MakeCombo(this, "Combo1", 16, 8, 170, 22);
  MakeLabel(this, "Label14_0", "さんのタイムカード", 190, 12, 120, 18);
  MakeLabel(this, "Label2_0", "社員番号検索", 330, 12, 84, 18);
  // The employee number as the number box stores it: typed full-width, narrowed.
  Text2 = platform::NarrowNumbersAsTyped(platform::MakeEdit(this, "Text2", 416, 8, 96, 22));
  QPushButton* c6 = MakeButton(this, "Command6", "戻る", 930, 6, 76, 28);
  c6->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 255);"));

  Grid1 = MakeDayGrid(this, QRect(16, 72, 414, 580));
  ClockCellHooks hooks;
  // Asked through a lambda rather than stored as a value, because the answer changes when a
  // confirmed record comes on screen.
  hooks.editable = [this] { return Editable(); };
  // A deleted person's row stores nothing of what is typed.
  hooks.accepts = [this](int row, int) {
    // Without a person the first test already accepts the typing, and StoreGrid later returns
    // before writing it. With a person, DayTakesTyping decides for the grid row.
    return Person() == nullptr || DayTakesTyping(m_, PeriodRow(), row);
  };
  hooks.typed = [this](int, int) { CellTyped(); };
  editor_ = MakeClockCellEditor(this, Grid1, std::move(hooks), Text1);

  PayPanelOptions o;
  o.Overtime = false;
  o.KouCaption = "扶養申告有り";
  o.ItemCaptionBoxes = false;
  PayPanelHooks h;
  h.rounding = [this](int i) { Option1_Click(i); };
  h.recalculate = [this] { Recalculate(); };
  h.amountEdited = [this](int group, int i) { AmountBox_Change(group, i); };
  h.kouClicked = [this] { Check2_Click(); };
  h.dependantsEdited = [this] { Text7_Change(); };
  BuildPayPanel(this, pay_, o, std::move(h));
  KeepAmountsAtEntry();
  pay_.Command1->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 0);"));
  // Shares the parent of Check2, so it can only be made once BuildPayPanel has filled pay_.
  QCheckBox* check3 = platform::MakeCheck(pay_.Check2->parentWidget(), "Check3", "ホステス式課税",
                                          8, 40, 120, 18);
  check3->setVisible(false);

  // The print frame is never shown; its prints come with the pay-slip prints.
  QGroupBox* frame4 = platform::MakeFrame(this, "Frame4", "印刷", 430, 620, 470, 44);
  // The object names of these buttons are used again below: findChild looks up Command2, Command3,
  // Command4 and Command11 by name. A name changed only here would give connect a null sender and
  // leave the button without its handler.
  MakeButton(frame4, "Command2", "タイムカード印刷", 6, 16, 110, 24);
  MakeButton(frame4, "Command3", "明細表印刷", 120, 16, 90, 24);
  MakeButton(frame4, "Command4", "両方印刷", 214, 16, 70, 24);
  MakeButton(frame4, "Command11", "第2方式タイムカード印刷", 288, 16, 120, 24);
  QPushButton* c9 = MakeButton(frame4, "Command9", "CSV", 412, 16, 50, 24);
  frame4->setVisible(false);
  QPushButton* c5 = MakeButton(this, "Command5", "給料の確定", 906, 610, 104, 26);
  c5->setStyleSheet(QStringLiteral("background-color: rgb(255, 128, 128);"));
  QPushButton* c10 = MakeButton(this, "Command10", "確定データの削除", 906, 638, 104, 26);
  c10->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));

  // The activated signal comes from a choice by the user and not from setCurrentIndex. Form_Load
  // therefore has to call PersonChange itself after it sets the position.
  connect(Combo1, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { PersonChange(i, false); });
  connect(c6, &QPushButton::clicked, this, [this] { reject(); });
  connect(Text2, &QLineEdit::textEdited, this, [this](const QString& t) { Text2_Change(t); });
  connect(c9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  connect(frame4->findChild<QPushButton*>("Command2"), &QPushButton::clicked, this,
          [this] { Command2_Click(); });
  connect(frame4->findChild<QPushButton*>("Command11"), &QPushButton::clicked, this,
          [this] { Command11_Click(); });
  connect(frame4->findChild<QPushButton*>("Command3"), &QPushButton::clicked, this,
          [this] { Command3_Click(); });
  connect(frame4->findChild<QPushButton*>("Command4"), &QPushButton::clicked, this,
          [this] { Command4_Click(); });
  connect(c5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(c10, &QPushButton::clicked, this, [this] { Command10_Click(); });
}

// --- opening and closing ---

void timecard2::Form_Load() {
  for (int k = 0; k < 5; ++k) pay_.LblGTN[k]->setText(Shown(m_.BandNames[k]));
  // Filling at 1 tells Option1_Click that a change of the option buttons is not the user's.
  // Without it, merely opening the window could set roundingChanged_ and make closing raise
  // UnsavedChanges.
  Filling = 1;
  ShowRoundingMode(pay_, m_.RoundingMode);
  Filling = 0;
  taxTable_ = core::LoadProgramTaxTable();
  const std::filesystem::path folder = period::CurrentDeptFolder(m_);
  // Emptied before the folder is tested, so that without a folder no records of an earlier load
  // stay in the model.
  m_.ConfirmedPay.clear();
  if (folder.empty()) {
    confirmedFile_.Damaged = true;  // no folder: nothing may be written
  } else {
    confirmedFile_.Path = folder / core::ConfirmedPayFile(m_.CurYear, m_.CurMonth);
    // A damaged file gets the same mark as a missing folder, and the user is told which file it
    // is; the rest of the window still loads.
    if (core::IsDamaged(core::LoadConfirmedPay(confirmedFile_.Path, m_.ConfirmedPay))) {
      confirmedFile_.Damaged = true;
      TellDamagedFile(confirmedFile_.Path);
    }
  }
  ResetDayGrid(*Grid1);
  // The list gets one entry for each element of this table, deleted persons included, so a
  // position in Combo1 is also a roster row. Skipping an entry would shift every later row.
  PeriodToRow = RosterRowPersons(m_);
  Combo1->clear();
  for (int32_t s : PeriodToRow)
    Combo1->addItem(Shown(s >= 0 ? m_.Staff[static_cast<size_t>(s)].StaffName : "削除者"));
  // A row outside the list shows no person and stores nothing.
  Combo1->setCurrentIndex(-1);
  // CurRow may come from outside this window, so it is checked against the list: with 12 entries,
  // 11 is shown and 12 leaves the list without a choice.
  if (m_.StaffCount() > 0 && m_.CurRow >= 0 && m_.CurRow < Combo1->count()) {
    Combo1->setCurrentIndex(m_.CurRow);
    // Passing true skips StoreGrid. The grid has just been reset and holds no row's times yet, so
    // storing it could put its contents over the row about to be shown.
    PersonChange(m_.CurRow, true);
  }
}

// Closing goes on even when the settings cannot be written; the user is only told. StoreGrid has
// to run before the flags are read, because it is what sets editStored_ for typing still in the
// grid. UnsavedChanges is only raised here, never cleared, so an earlier mark survives.
void timecard2::reject() {
  core::TimecardSettings& tc = m_;
  if (core::SaveTimecardSettings(core::GlobalFile(m_, "tcdt.dat"), tc) != core::FileResult::Ok)
    TellWriteFailed("tcdt.dat");
  StoreGrid();
  if (editStored_ || roundingChanged_) m_.UnsavedChanges = 1;
  QDialog::reject();
}

// --- the row shown ---

const core::StaffRecord* timecard2::Person() const {
  // Looks up in two steps: CurRow to PeriodToRow, then to Staff. With PeriodToRow {0, 3, -1}, row
  // 1 gives Staff[3], while row 2 and row 3 both give null, one for having no person and one for
  // lying outside the table.
  const int32_t row = m_.CurRow;
  if (row < 0 || row >= static_cast<int32_t>(PeriodToRow.size())) return nullptr;
  const int32_t s = PeriodToRow[static_cast<size_t>(row)];
  return s >= 0 ? &m_.Staff[static_cast<size_t>(s)] : nullptr;
}

// The list position wins over CurRow when it leads to a person. The result is null only if
// Person() is null too, which PrintInput relies on.
const core::StaffRecord* timecard2::ListedPerson() const {
  const int p = Combo1->currentIndex();
  if (p >= 0 && p < static_cast<int>(PeriodToRow.size()) && PeriodToRow[static_cast<size_t>(p)] >= 0)
    return &m_.Staff[static_cast<size_t>(PeriodToRow[static_cast<size_t>(p)])];
  return Person();
}

// as_const selects the const overload; without it this method would call itself forever. Casting
// const away is valid because m_ refers to a model that is not const.
core::StaffRecord* timecard2::Person() {
  return const_cast<core::StaffRecord*>(std::as_const(*this).Person());
}

// In this window the roster row serves directly as the period row, so no lookup by person ID is
// needed.
int32_t timecard2::PeriodRow() const {
  return m_.CurRow;
}

// False while a confirmed record is shown, and also for a grid of two rows or fewer: 2 rows give
// false, 3 give true.
bool timecard2::Editable() const {
  return showingConfirmed_ == 0 && Grid1->Rows() > 2;
}

// Writes the grid into the model for the row CurRow. The typing flag is taken and cleared before
// the guard, so typing on a row without a person is forgotten instead of being counted against the
// next row. The grid is written even if nothing was typed, but only real typing sets editStored_
// and so leads to UnsavedChanges on closing.
void timecard2::StoreGrid() {
  const bool edited = gridEdited_;
  gridEdited_ = false;
  // A confirmed record on screen is not the row's own clock values.
  if (Person() == nullptr || !Editable()) return;
  StoreTimecardGrid(m_, m_.CurRow, GridDays(*Grid1), false);
  if (edited) editStored_ = true;
}

// StoreGrid reads CurRow, so it must come before the assignment. The other way round, the times of
// the row being left would be written into the row being opened.
void timecard2::PersonChange(int index, bool fillingList) {
  if (index < 0) return;
  if (!fillingList) StoreGrid();
  m_.CurRow = index;
  preHyouji();
}

// --- editing ---

void timecard2::CellTyped() {
  // A grid change while Filling is 1 comes from the program and must not count as typing.
  if (Filling == 1) return;
  gridEdited_ = true;
  editedSinceCalc_ = true;
}

void timecard2::Text2_Change(const QString& typed) {
  const std::string text = Typed(typed);
  if (text.empty()) return;
  // Searches again at each edit of the box. No match gives a negative row and leaves the present
  // person on screen.
  const int32_t row = SearchRowList(Combo1, m_, PeriodToRow, text);
  if (row >= 0) PersonChange(row, false);
}

// The sums are brought up to date before TotalPay builds on them. A row without a person is
// computed too, with pay type 0 and false for the person.
void timecard2::AmountBox_Change(int group, int index) {
  core::StaffRecord* p = Person();
  TakeBoxEdit(pay_, shown_, group, index, p, [&] {
    RecomputeBoxSums(shown_, p != nullptr ? p->PayType() : 0, p != nullptr);
    TotalPay();
  });
}

// Unlike clock typing, this goes straight into the staff record, without waiting for StoreGrid.
// The guard keeps a tick set during filling from being written back.
void timecard2::Check2_Click() {
  core::StaffRecord* p = Person();
  if (Filling == 1 || p == nullptr) return;
  p->KouDeclared = pay_.Check2->isChecked() ? 1 : 0;
  TotalPay();
}

void timecard2::Text7_Change() {
  // Read ahead of the guard, so TakeDependants runs for every change of the box, even while
  // filling; only the record and the total are held back.
  const double dependants = TakeDependants(pay_);
  core::StaffRecord* p = Person();
  if (Filling == 1 || p == nullptr) return;
  p->Dependants = dependants;
  TotalPay();
}

// The mode is stored in either case, but only a change made outside filling counts as the user's.
void timecard2::Option1_Click(int index) {
  if (Filling != 1) roundingChanged_ = true;
  m_.RoundingMode = static_cast<int16_t>(index);
}

// --- the CSV ---

void timecard2::Command9_Click() {
  const core::StaffRecord* p = Person();
  // The name comes from the list and the figures from CurRow. If the two disagree, nothing is
  // exported, since the CSV would put one person's name on another's hours.
  if (p == nullptr || Combo1->currentIndex() != m_.CurRow) return;
  StoreGrid();
  ExportTimecardCsv(m_, *p, Typed(Combo1->currentText()), GridDays(*Grid1), pay_, shown_,
                    RosterTimecardCsvStyle());
}

}  // namespace timecard

namespace timecard {

// --- the prints of the hidden frame ---

TimecardPrintInput timecard2::PrintInput() const {
  // Callers must have checked that Person() is not null. ListedPerson then falls back to that
  // person at worst, so the pointer used here is valid.
  TimecardPrintInput in;
  const core::StaffRecord* listed = ListedPerson();
  in.EmployeeNumber = listed->StaffTexts[core::staff_text::kEmployeeNumber];
  in.Days = GridDays(*Grid1);
  return in;
}

void timecard2::Command2_Click() {
  if (Person() == nullptr) return;
  StoreGrid();
  TimecardPrintInput in = PrintInput();
  in.Name = Typed(Combo1->currentText());
  PrintPortraitTimecard(m_, in, prevMonthYear_, prevMonthNum_);
}

void timecard2::Command11_Click() {
  if (Person() == nullptr) return;
  StoreGrid();
  TimecardPrintInput in = PrintInput();
  // Takes the name from the staff record, where the other prints take the text of the list.
  in.Name = ListedPerson()->StaffName;
  const pay::PayRules rules = pay::RulesFromSettings(m_, m_.RoundingMode);
  SecondMethodOptions options;
  options.DepartmentInTitle = false;
  options.PayBasisInNameLine = false;
  const pay::PayOptions pay = RosterTimecardPay();
  options.Split = {pay.AutoBreak, pay.Overtime, pay.WrapBandNeedsLaterStart};
  platform::PrintFrame frame;
  frame.docName = platform::ForDisplay(
      PersonJobName(m_, kSecondMethodJob, in.EmployeeNumber, in.Name));
  // The lambda holds references to locals of this method, so it may only be called while RunPrint
  // is running.
  platform::RunPrint(frame, [&](platform::PrintJob& job) {
    DrawTimecardSecondMethod(job, m_, in, rules, options);
  });
}

// Stores the grid, prints the slip alone or together with the days, and then offers to keep the
// figures as confirmed pay. The question is asked only after PrintSlipPage has returned true,
// because the or-test stops at the first failure; refusing it leaves ConfirmedPay as it was.
void timecard2::PrintSlip(bool combined) {
  const core::StaffRecord* p = Person();
  if (p == nullptr) return;
  StoreGrid();
  CombinedPage page;
  page.Slip = PanelSlip(pay_, shown_);
  // Number and name are set after PanelSlip, whose result replaces the whole Slip and would wipe
  // them.
  page.Slip.EmployeeNumber = PrintInput().EmployeeNumber;
  page.Slip.Name = Typed(Combo1->currentText());
  if (combined) page.Days = GridDays(*Grid1);
  if (!PrintSlipPage(m_, page, combined,
                     combined ? RosterCompactSlipLayout() : RosterSlipLayout(), prevMonthYear_,
                     prevMonthNum_) ||
      !AskToKeepPay())
    return;
  // A failure to keep it is told by the confirmation itself, not as a
  // printer fault: the page has been printed.
  ConfirmPay(m_.ConfirmedPay, confirmedFile_, shown_, *p, GridDays(*Grid1), false);
}

void timecard2::Command3_Click() {
  PrintSlip(false);
}

void timecard2::Command4_Click() {
  PrintSlip(true);
}

}  // namespace timecard
