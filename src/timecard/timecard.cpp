/*
 * Runs the window that shows one employee's clock times for a pay period beside the resulting pay.
 * Form_Load leads through saisyo to Combo2_Click, which loads a department, fills the person list
 * and hands the chosen row to PersonChange. Typed times live in Grid1 until StoreGrid copies them
 * to the shared data model, so user changes of person, month or department, and the prints, store
 * the grid first. StoreAndAsk turns gridEdited_ into UnsavedChanges and can halt a move when the
 * user cancels. Filling is 1 while code rather than the user sets controls, and several edit
 * handlers test it.
 */
#include "timecard/timecard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/Helpers.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/GlobalFiles.h"
#include "pay/IncomeTax.h"
#include "pay/PayInputs.h"
#include "period/PeriodRoom.h"
#include "platform/Cp932.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "platform/ui/Grid.h"
#include "platform/ui/NumberBox.h"
#include "settings/FirstStartGuide.h"
#include "screenkit/FormKit.h"
#include "staff/StaffProcs.h"
#include "timecard/ClockCellEditor.h"
#include "timecard/CombinedPage.h"
#include "timecard/DayGrid.h"
#include "timecard/JobNames.h"
#include "timecard/PayPanel.h"
#include "timecard/PersonCard.h"
#include "platform/ui/CsvExport.h"
#include "platform/ui/PrintFrame.h"
#include "timecard/TimecardCsv.h"
#include "timecard/TimecardPrint.h"
#include "timecard/TimecardWindow.h"

namespace timecard {

namespace {

using platform::MakeButton;
using platform::MakeLabel;
using platform::Shown;
using platform::Typed;

}  // namespace

// Only sets up the window, 15270 / 15 = 1018 by 10005 / 15 = 667 pixels, and its controls. No
// department or person is loaded until Form_Load runs.
timecard::timecard(core::DataModel& model, QWidget* parent)
    : PayTimecard(model, PayTimecardOptions{}, parent) {
  SetupTimecardWindow(this, "timecard", T(15270), T(10005), "255, 255, 128");
  BuildControls();
  platform::NoEnterButton(this);
}

// Creates the controls and ties them to their handlers. The hooks capture this and call Editable()
// and PeriodRow() at the moment of use, so they follow the person shown without being set again.
void timecard::BuildControls() {
  Combo2 = platform::MakeCombo(this, "Combo2", 16, 8, 170, 22);
  Combo1 = platform::MakeCombo(this, "Combo1", 196, 8, 160, 22);
  MakeLabel(this, "Label14_0", "さんのタイムカード", 360, 12, 120, 18);
  Command7 = MakeButton(this, "Command7", "前の月", 486, 6, 72, 26);
  Command8 = MakeButton(this, "Command8", "次の月", 562, 6, 72, 26);
  MakeLabel(this, "Label2_0", "社員番号検索", 648, 12, 84, 18);
  // The employee number as the number box stores it: typed full-width, narrowed.
  Text2 = platform::NarrowNumbersAsTyped(platform::MakeEdit(this, "Text2", 734, 8, 96, 22));
  Command6 = MakeButton(this, "Command6", "戻る", 930, 6, 76, 28);
  MakeRecalculateNotes(this);

  Grid1 = MakeDayGrid(this, QRect(16, 72, 414, 580));
  ClockCellHooks hooks;
  hooks.editable = [this] { return Editable(); };
  hooks.accepts = [this](int row, int) { return DayTakesTyping(m_, PeriodRow(), row); };
  hooks.typed = [this](int row, int col) { CellTyped(row, col); };
  hooks.keep = kTypedColour;
  editor_ = MakeClockCellEditor(this, Grid1, std::move(hooks), Text1);

  PayPanelHooks h;
  h.rounding = [this](int i) { Option1_Click(i); };
  h.recalculate = [this] { Recalculate(); };
  h.amountEdited = [this](int group, int i) { AmountBox_Change(group, i); };
  h.kouClicked = [this] { Check2_Click(); };
  h.dependantsEdited = [this] { Text7_Change(); };
  h.itemCaptionEdited = [this](int i) { txTeate_Change(i); };
  BuildPayPanel(this, pay_, PayPanelOptions{}, std::move(h));
  KeepAmountsAtEntry();

  QGroupBox* frame4 = platform::MakeFrame(this, "Frame4", "印刷", 430, 620, 470, 44);
  QPushButton* c2 = MakeButton(frame4, "Command2", "タイムカード印刷", 6, 16, 110, 24);
  QPushButton* c3 = MakeButton(frame4, "Command3", "明細表印刷", 120, 16, 90, 24);
  QPushButton* c11 = MakeButton(frame4, "Command11", "第2方式タイムカード印刷", 214, 16, 170, 24);
  QPushButton* c9 = MakeButton(frame4, "Command9", "CSV", 388, 16, 70, 24);
  QPushButton* c4 = MakeButton(frame4, "Command4", "両方印刷", 388, 16, 70, 24);
  // Command4 takes the same rectangle as the CSV button and is created after it, so it would cover
  // that button if shown.
  c4->setVisible(false);
  QPushButton* c5 = MakeButton(this, "Command5", "給料の確定", 906, 610, 104, 26);
  QPushButton* c10 = MakeButton(this, "Command10", "確定データの削除", 906, 638, 104, 26);
  QPushButton* c28 = MakeButton(this, "Command28", "タイムカード履歴表示", T(4140), T(1170),
                                T(2040), T(285), "タイムカードを表示できます");
  c28->setStyleSheet(QStringLiteral("background-color: rgb(0, 192, 192);"));

  // The punch history panel is created after Grid1 and therefore lies above it, covering much of
  // the day grid while shown. It starts hidden; Command28 shows it and Command15 hides it again.
  Picture1 = new QFrame(this);
  Picture1->setObjectName("Picture1");
  Picture1->setGeometry(T(240), T(1020), T(5925), T(7395));
  Picture1->setAutoFillBackground(true);
  Picture1->setStyleSheet(QStringLiteral("QFrame#Picture1 { background-color: rgb(0, 0, 192); }"));
  QPushButton* c12 = MakeButton(Picture1, "Command12", "←このデータを移行する", T(480), T(60),
                                T(2535), T(285));
  QPushButton* c15 = MakeButton(Picture1, "Command15", "非表示", T(4890), 0, T(972), T(372));
  Grid2 = new platform::Grid(Picture1);
  Grid2->setObjectName("Grid2");
  Grid2->setGeometry(0, T(360), T(5865), T(6975));
  Picture1->hide();

  // activated is emitted only when the user picks an entry. The setCurrentIndex in Combo2_Click
  // therefore does not start a second load.
  connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(true); });
  connect(Combo1, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { PersonChange(i, false); });
  connect(Command7, &QPushButton::clicked, this, [this] { StepMonth(-1); });
  connect(Command8, &QPushButton::clicked, this, [this] { StepMonth(1); });
  connect(Command6, &QPushButton::clicked, this, [this] { reject(); });
  // textEdited, unlike textChanged, stays silent when code sets the text, so only typing starts a
  // search.
  connect(Text2, &QLineEdit::textEdited, this, [this](const QString& t) { Text2_Change(t); });
  connect(c2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(c11, &QPushButton::clicked, this, [this] { Command11_Click(); });
  connect(c3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(c4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(c9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  connect(c5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(c10, &QPushButton::clicked, this, [this] { Command10_Click(); });
  connect(c28, &QPushButton::clicked, Picture1, &QWidget::show);
  connect(c15, &QPushButton::clicked, Picture1, &QWidget::hide);
  connect(c12, &QPushButton::clicked, this, [this] { Command12_Click(); });
}

// --- opening, departments, months ---

void timecard::Form_Load() {
  m_.UnsavedChanges = 0;
  // Applies to one load only: the first Combo2_Click passes it on as ChooseMonth and clears it, so
  // later department changes and month steps do not choose the month again.
  ChooseMonthOnLoad = 1;
  taxTable_ = core::LoadProgramTaxTable();
  // Without this guard, a click handler run by showing the stored rounding mode would set
  // gridEdited_ and lead to a save question although nothing was edited.
  Filling = 1;
  ShowRoundingMode(pay_, m_.RoundingMode);
  Filling = 0;
  if (m_.ChildMachine == 1) Combo2->setEnabled(false);
  // Remembered until the window closes: reject() does not write rozive.dat when the departments
  // could not be opened.
  roziveDamaged_ = !OpenDepartments(m_, this);
  saisyo();
}

// Loads the current department afresh, on opening and after a month step. StartOnSelected makes
// Combo2_Click return to m_.SelectedStaff instead of the first person. It passes false because
// there is no user edit in the grid left to store at this point.
void timecard::saisyo() {
  RebuildingDeptList = 1;
  StartOnSelected = 1;
  if (SelectCurrentDept(Combo2, m_)) Combo2_Click(false);
  StartOnSelected = 0;
  RebuildingDeptList = 0;
}

// Loads the department chosen in the combo. Unsaved changes are settled first, since the load
// replaces the data they belong to.
void timecard::Combo2_Click(bool byUser) {
  const int index = Combo2->currentIndex();
  if (index < 0) return;
  if (!StoreAndAsk(byUser)) {
    // The combo already shows the new choice when the question is cancelled, so it is set back to
    // the department that is still loaded.
    Combo2->setCurrentIndex(m_.CurDept);
    return;
  }
  m_.CurRow = StartOnSelected == 1 ? m_.SelectedStaff : 0;
  DeptLoadOptions options;
  options.ChooseMonth = ChooseMonthOnLoad == 1;
  options.TodayDay = m_.TodayDay;
  options.OffPeriod = &offPeriod_;
  DeptLoad load = LoadTimecardDept(m_, index, options);
  ChooseMonthOnLoad = 0;
  // Translates a row of the staff list into a row of the period data; PeriodRow() reads it for the
  // current person.
  PeriodToRow = load.PeriodToRow;
  confirmedFile_ = load.Confirmed;
  periodDamaged_ = !load.Period.Ok();
  staffDamaged_ = load.StaffDamaged;
  TellLoadProblems(m_, index, load);
  // The captions set here come from the data, so Filling keeps them from counting as user edits.
  Filling = 1;
  for (int i = 0; i < 11; ++i)
    pay_.txTeate[i]->setText(Shown(m_.Departments[static_cast<size_t>(index)].ItemNames[i]));
  for (int k = 0; k < 5; ++k) pay_.LblGTN[k]->setText(Shown(m_.BandNames[k]));
  Filling = 0;
  logs_ = LoadThreeLogs(m_);
  ResetDayGrid(*Grid1);
  // The list is new and the grid was just reset, so true makes PersonChange skip StoreGrid.
  // Otherwise the emptied grid would be stored under the new row.
  if (FillPersonList(Combo1, m_)) PersonChange(m_.CurRow, true);
}

bool timecard::StoreAndAsk(bool store) {
  if (store) StoreGrid();
  // The flag can be cleared before the answer is known, because a cancelled question sets
  // UnsavedChanges back to 1 and the edits are asked about again.
  if (gridEdited_ == 1) {
    m_.UnsavedChanges = 1;
    gridEdited_ = 0;
  }
  AskSaveChanges();
  if (SaveCancelled == 1) {
    SaveCancelled = 0;
    return false;
  }
  return true;
}

// Asks before the month changes, while m_ still names the month the edits belong to. The reload in
// saisyo passes through StoreAndAsk again, but by then the edit flags are down and no second
// question appears.
void timecard::StepMonth(int delta) {
  if (!StoreAndAsk(true)) return;
  period::StepMonth(m_.CurYear, m_.CurMonth, delta);
  saisyo();
}

// Leaves its outcome in SaveCancelled, which StoreAndAsk reads and resets. Without unsaved changes
// it returns at once with 0.
void timecard::AskSaveChanges() {
  SaveCancelled = 0;
  if (m_.UnsavedChanges != 1) return;
  m_.UnsavedChanges = 0;
  // CurDept may lie outside the list, and then the question appears without a department name.
  const std::string dept =
      m_.CurDept >= 0 && m_.CurDept < m_.DeptCount() ? m_.DeptNames[m_.CurDept] : std::string();
  const platform::Answer a =
      platform::MsgBox(Shown(dept + "のシフトの内容に変更があります。保存しますか？"),
                       platform::Buttons::YesNoCancel, platform::Icon::Question, Shown("保存確認"));
  bool cancel = a == platform::Answer::Cancel;
  if (a == platform::Answer::Yes) {
    const period::PeriodResult saved = period::SavePayPeriod(m_, &offPeriod_);
    // A save that fails counts as a cancel, so the caller stays where it is and the edits remain
    // marked as unsaved.
    cancel = !saved.Ok();
    if (const std::string text = period::SaveProblemText(saved); !text.empty())
      platform::MsgBox(Shown(text), platform::Buttons::Ok,
                       period::IsWriteFailure(saved) ? platform::Icon::Critical
                                                     : platform::Icon::Exclamation);
  } else if (a == platform::Answer::No) {
    // Discarding needs a second confirmation. Any answer but Yes is treated as a cancel, not as a
    // save.
    cancel = platform::MsgBox(Shown("本当に保存しませんか？保存しない場合は「はい」を押してください"),
                              platform::Buttons::YesNo, platform::Icon::Question,
                              Shown("保存再確認")) != platform::Answer::Yes;
  }
  if (cancel) {
    SaveCancelled = 1;
    m_.UnsavedChanges = 1;
  }
}

// Writes the department and settings files before asking about the period, so both are written
// even if the user then cancels closing. A failed write is reported but does not keep the window
// open.
void timecard::reject() {
  if (!roziveDamaged_) {
    core::DepartmentTable& depts = m_;
    if (core::SaveDepartments(core::GlobalFile(m_, "rozive.dat"), depts) != core::FileResult::Ok)
      TellWriteFailed("rozive.dat");
  }
  core::TimecardSettings& tc = m_;
  if (core::SaveTimecardSettings(core::GlobalFile(m_, "tcdt.dat"), tc) != core::FileResult::Ok)
    TellWriteFailed("tcdt.dat");
  if (StoreAndAsk(true)) QDialog::reject();
}

// --- the person shown ---

const core::StaffRecord* timecard::Person() const {
  // CurRow is checked on each call, and nullptr means that no person is shown. Callers have to
  // test for it before reading the record.
  const int32_t row = m_.CurRow;
  if (row < 0 || row >= m_.StaffCount()) return nullptr;
  return &m_.Staff[static_cast<size_t>(row)];
}

// Gives -1 when the current row has no entry in PeriodToRow; with three entries, rows 0 to 2 are
// looked up and row 3 gives -1. Code that indexes PeriodData must rule out a negative result
// first.
int32_t timecard::PeriodRow() const {
  const int32_t row = m_.CurRow;
  if (row < 0 || row >= static_cast<int32_t>(PeriodToRow.size())) return -1;
  return PeriodToRow[static_cast<size_t>(row)];
}

// Typing needs a period row, pay that is not shown as confirmed, and a grid with day rows below
// its two header rows.
bool timecard::Editable() const {
  return PeriodRow() >= 0 && showingConfirmed_ == 0 && Grid1->Rows() > 2;
}

void timecard::StoreGrid() {
  if (Person() == nullptr) return;
  // A grid that is not editable hands over an empty list, so what it displays is not taken as the
  // person's times.
  const std::vector<pay::Punches> days = Editable() ? GridDays(*Grid1) : std::vector<pay::Punches>{};
  if (StoreTimecardGrid(m_, PeriodRow(), days, !staffDamaged_) != core::FileResult::Ok)
    TellWriteFailed("meibo.dat");
}

// Stores the grid while CurRow still names the previous person; after the assignment the times
// would go to the wrong one. SelectedStaff follows, so a month step comes back to the same person.
void timecard::PersonChange(int index, bool fillingList) {
  if (index < 0) return;
  if (!fillingList) StoreGrid();
  m_.CurRow = index;
  m_.SelectedStaff = index;
  preHyouji();
}

void timecard::preHyouji() {
  // Rebuilds history_ for the new person, which Command12_Click later copies from.
  TRHyouji();
  PayTimecard::preHyouji();
}

// --- editing ---

void timecard::CellTyped(int row, int col) {
  if (Filling == 1) return;
  gridEdited_ = 1;
  editedSinceCalc_ = true;
  // Day p stands in grid row p + 1 and the clock values begin at column 2, so a value typed in row
  // 2, column 2 marks HandEdited[1][0]. PeriodRow() is used unchecked, so this may run only while
  // Editable() holds.
  m_.PeriodData[static_cast<size_t>(PeriodRow())].HandEdited[row - 1][col - 2] = true;
  Grid1->SetCellBackColorAt(row, col, kTypedColour);
}

// Searches at every keystroke. An empty box or a number without a match leaves the current person
// shown.
void timecard::Text2_Change(const QString& typed) {
  const std::string text = Typed(typed);
  if (text.empty()) return;
  const int32_t found = SearchPersonList(Combo1, m_, text);
  if (found >= 0) PersonChange(found, false);
}

void timecard::AmountBox_Change(int group, int index) {
  core::StaffRecord* p = m_.CurRow >= 0 && m_.CurRow < m_.StaffCount()
                             ? &m_.Staff[static_cast<size_t>(m_.CurRow)]
                             : nullptr;
  if (p == nullptr) return;
  // The lambda brings the sums up to date before TotalPay works out the total. It uses p, which
  // the check above has shown to be set.
  TakeBoxEdit(pay_, shown_, group, index, p, [&] {
    RecomputeBoxSums(shown_, p->PayType());
    TotalPay();
  });
}

void timecard::Check2_Click() {
  if (Filling == 1 || m_.CurRow < 0 || m_.CurRow >= m_.StaffCount()) return;
  // Kept in the staff record itself, not just in the panel, so it stays with the person when
  // another one is shown.
  m_.Staff[static_cast<size_t>(m_.CurRow)].KouDeclared = pay_.Check2->isChecked() ? 1 : 0;
  TotalPay();
}

void timecard::Text7_Change() {
  // Read before the guard, so the box is evaluated even while it is being filled; only the storing
  // and the new total are skipped then.
  const double dependants = TakeDependants(pay_);
  if (Filling == 1 || m_.CurRow < 0 || m_.CurRow >= m_.StaffCount()) return;
  m_.Staff[static_cast<size_t>(m_.CurRow)].Dependants = dependants;
  TotalPay();
}

// Item names belong to the department, so a change made beside one person holds for everyone in
// it. The name changes in memory at once, and reject() writes the department file.
void timecard::txTeate_Change(int index) {
  if (m_.CurDept < 0 || m_.CurDept >= m_.DeptCount()) return;
  bool refused = false;
  const std::string text = platform::WithoutUnstorable(Typed(pay_.txTeate[index]->text()), refused);
  if (refused) {
    platform::MsgBox(Shown("使用できない文字が含まれています。その文字は入力できません。"));
    pay_.txTeate[index]->setText(Shown(text));
  }
  m_.Departments[static_cast<size_t>(m_.CurDept)].ItemNames[static_cast<size_t>(index)] = text;
  core::DepartmentTable& depts = m_;
  core::CopyDepartmentLists(depts);
}

// The mode is stored even while Filling is 1; only the edit mark is skipped. Command11_Click reads
// it from m_, so a second-method print follows a new choice without a recalculation.
void timecard::Option1_Click(int index) {
  if (Filling != 1) gridEdited_ = 1;
  m_.RoundingMode = static_cast<int16_t>(index);
}

// --- punch history ---

void timecard::TRHyouji() {
  const core::StaffRecord* p = Person();
  // With no person shown, -1 is passed as the staff id.
  history_ = BuildPunchHistory(logs_, p != nullptr ? p->StaffId : -1);
  Grid2->SetRedraw(false);
  // Cutting the grid to one row drops the previous person's history and leaves the heading row.
  Grid2->SetRows(1);
  Grid2->SetCols(5);
  Grid2->SetFixedRows(1);
  Grid2->SetFixedCols(1);
  static const char* kHeads[] = {"名前", "勤務", "日", "時", "分"};
  for (int c = 0; c < 5; ++c) Grid2->SetTextMatrix(0, c, Shown(kHeads[c]));
  for (const HistoryRow& h : history_.Rows) {
    const int r = Grid2->Rows();
    Grid2->SetRows(r + 1);
    // A negative Action marks a month heading, which shows only year and month. Other rows are
    // single punches.
    if (h.Action < 0) {
      Grid2->SetTextMatrix(r, 2, Shown(std::to_string(h.Year) + "年"));
      Grid2->SetTextMatrix(r, 3, Shown(std::to_string(h.Month) + "月"));
      continue;
    }
    Grid2->SetTextMatrix(r, 0, Shown(p->StaffName));
    Grid2->SetTextMatrix(r, 1, Shown(ActionName(h.Action)));
    Grid2->SetTextMatrix(r, 2, QString::number(h.Day));
    Grid2->SetTextMatrix(r, 3, QString::number(h.Hour));
    Grid2->SetTextMatrix(r, 4, QString::number(h.Minute));
  }
  Grid2->SetRedraw(true);
}

// Replaces the days in the grid with the booked punches of the history, limited to the period
// shown. Only the grid changes here; the model receives the times at the next StoreGrid.
void timecard::Command12_Click() {
  if (!Editable()) return;
  if (platform::MsgBox(
          Shown("この処理を行うと、現在タイムカードに記載されているデータは全て消去され、履歴にある"
            "データがタイムカードのデータに移行されます。\rまた、タイムカードに表示されている"
            "期間だけが移行されます。\r本当に移行しますか？"),
          platform::Buttons::OkCancel, platform::Icon::Question,
          Shown("移行確認")) != platform::Answer::Ok)
    return;
  // A day of a month without room for the person's row keeps what it held.
  std::string refused;
  Grid1->SetRedraw(false);
  // Stops at the end of the period or of the grid, whichever comes first. Day 1 needs grid row 2
  // to exist, hence p + 1.
  for (int p = 1; p <= m_.PeriodDays && p + 1 < Grid1->Rows(); ++p) {
    const pay::Punches& booked = history_.Booked[static_cast<size_t>(m_.PeriodDayMonth[p])]
                                                [static_cast<size_t>(m_.PeriodDayNum[p])];
    // Room is required only for a day that has punches. A day without any is written as empty,
    // which clears the times it held.
    if (booked != pay::Punches{})
      if (const period::DayRoom room = period::RoomForDay(m_, PeriodRow(), p); !room.Ok) {
        // Each refusal replaces the previous text, so a single message appears after the loop,
        // with the last reason.
        refused = room.Text;
        continue;
      }
    SetDayClocks(*Grid1, p, booked);
  }
  Grid1->SetRedraw(true);
  if (Filling != 1) {
    gridEdited_ = 1;
    editedSinceCalc_ = true;
  }
  if (!refused.empty())
    platform::MsgBox(Shown(refused), platform::Buttons::Ok, platform::Icon::Exclamation);
}

// --- outputs ---

void timecard::Command2_Click() {
  StoreGrid();
  const core::StaffRecord* p = Person();
  // A listed person may have no row in the period data, and then there are no times to print.
  if (p == nullptr || PeriodRow() < 0) {
    platform::MsgBox(Shown("その人の勤務データはありません"));
    return;
  }
  TimecardPrintInput in;
  in.EmployeeNumber = p->StaffTexts[core::staff_text::kEmployeeNumber];
  in.Name = Typed(Combo1->currentText());
  in.PayBasisText = shown_.PayBasisText;
  in.Days = GridDays(*Grid1);
  PrintPortraitTimecard(m_, in, prevMonthYear_, prevMonthNum_);
}

// Takes the figures as the panel shows them, amounts typed by hand included, and does not
// calculate anew.
SlipScreen timecard::ShownSlip(const core::StaffRecord& person) const {
  SlipScreen s = PanelSlip(pay_, shown_);
  s.EmployeeNumber = person.StaffTexts[core::staff_text::kEmployeeNumber];
  s.Name = Typed(Combo1->currentText());
  return s;
}

void timecard::PrintSlip(bool combined) {
  const core::StaffRecord* p = Person();
  if (p == nullptr) return;
  StoreGrid();
  // This is only a notice; printing goes on after it.
  if (!combined && showingConfirmed_ == 1)
    platform::MsgBox(Shown("以前にデータが確定されています。正しく印刷されない場合は、"
                           "給料一覧で印刷するか、再計算して下さい。"));
  CombinedPage page;
  page.Slip = ShownSlip(*p);
  if (combined) page.Days = GridDays(*Grid1);
  // The tests run in order: the offer to keep the pay comes only after a successful print, and
  // ConfirmPay is reached only if that offer is accepted.
  if (!PrintSlipPage(m_, page, combined, combined ? CompactSlipLayout() : PortraitSlipLayout(),
                     prevMonthYear_, prevMonthNum_) ||
      !AskToKeepPay())
    return;
  // What was printed is confirmed as it stands; a failure here is told by
  // the confirmation itself, never as a printer fault.
  ConfirmPay(m_.ConfirmedPay, confirmedFile_, shown_, *p, GridDays(*Grid1));
}

void timecard::Command3_Click() {
  PrintSlip(false);
}

void timecard::Command4_Click() {
  PrintSlip(true);
}

void timecard::Command11_Click() {
  StoreGrid();
  const core::StaffRecord* p = Person();
  if (p == nullptr) return;
  TimecardPrintInput in;
  in.EmployeeNumber = p->StaffTexts[core::staff_text::kEmployeeNumber];
  in.Name = p->StaffName;
  in.PayBasisText = shown_.PayBasisText;
  in.Days = GridDays(*Grid1);
  // The rules are built from the current settings at each print, so the day split does not depend
  // on when the pay was last calculated.
  const pay::PayRules rules = pay::RulesFromSettings(m_, m_.RoundingMode);
  platform::PrintFrame frame;
  frame.docName = platform::ForDisplay(
      PersonJobName(m_, kSecondMethodJob, in.EmployeeNumber, in.Name));
  // The lambda holds in and rules by reference, so both must live until RunPrint has returned.
  platform::RunPrint(frame, [&](platform::PrintJob& job) {
    DrawTimecardSecondMethod(job, m_, in, rules);
  });
}

void timecard::Command9_Click() {
  StoreGrid();
  const core::StaffRecord* p = Person();
  if (p == nullptr) return;
  // The days come from the grid and the pay from the panel, so the export matches what is on
  // screen.
  ExportTimecardCsv(m_, *p, Typed(Combo1->currentText()), GridDays(*Grid1), pay_, shown_);
}

}  // namespace timecard
