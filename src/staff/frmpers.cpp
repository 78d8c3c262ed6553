/*
 * Edits one employee record in place. The constructor builds the widgets, loads the choice lists
 * and picks the person; Show copies that record into the boxes, and the boxes' change handlers
 * write each edit straight back through rec(), which follows StaffEditIndex. Because setting a box
 * from code runs the same handlers, Show raises Populating around its work and the handlers test
 * Filling() before they store. Handlers that have to correct a box set its text and return,
 * leaving the storing to the run this triggers. Edits raise StaffDirty; closing writes the learned
 * lists, while the employee records stay in the model.
 */
#include "staff/frmpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/GlobalListFiles.h"
#include "core/Helpers.h"
#include "core/Paths.h"
#include "core/PayFigures.h"
#include "core/Runtime.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/LearnedListFiles.h"
#include "platform/BankDatabase.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PrintFrame.h"
#include "platform/ui/BankCombos.h"
#include "platform/ui/BoxEntry.h"
#include "screenkit/FormKit.h"
#include "platform/ui/NumberBox.h"
#include "core/ListRules.h"
#include "staff/AmountBox.h"
#include "staff/EmployeeSheet.h"
#include "staff/StaffProcs.h"
#include "staff/StaffUi.h"
#include "staff/frmkekka.h"

namespace staff {
namespace {

using platform::MakeButton;
using platform::MakeCheck;
using platform::MakeCombo;
using platform::MakeEdit;
using platform::MakeFrame;
using platform::MakeLabel;
using platform::MakeOption;
using platform::Shown;
using platform::Typed;

// Builds the object name of one member of a numbered row of widgets: Indexed("Text1", 55) gives
// "Text1_55".
QString Indexed(const char* name, int i) {
  return QStringLiteral("%1_%2").arg(name).arg(i);
}

// A plain number as the boxes show it ("1500", "12.5", "0").
QString Plain(double v) {
  // Fifteen significant digits are what a double holds reliably, so 0.1 reads "0.1" without a
  // binary tail. From 1E15 upward this format would switch to an exponent.
  return QString::number(v, 'g', 15);
}

// A Single as its box shows it: its own 7 significant digits, never the
// digits of its binary value ("1234.56", not "1234.56005859375"), whole yen
// as plain digits ("12000000", not "1.2e+07").
QString PlainSingle(float v) {
  // The widening to double is exact, so the whole-number test sees the float's own value. A float
  // with a fraction lies below 8388608 (2 to the 23rd), so its 7 digits fit without a positive
  // exponent.
  const double d = v;
  return std::nearbyint(d) == d ? QString::number(d, 'f', 0) : QString::number(d, 'g', 7);
}

Ymd Today() {
  const QDate d = platform::Now().date();
  return {d.year(), d.month(), d.day()};
}

// Text of a box with every comma removed and without the characters the
// employee file cannot hold (refused here, they would only fail the save much
// later); false when the box had to be rewritten (its change then runs once
// more).
// `amount`: the box stores an amount as typed, which keeps no blank either,
// so the stored text is the number every reader takes it for.
bool StrippedText(QLineEdit* box, std::string& text, bool amount = false) {
  const std::string typed = Typed(box->text());
  bool refused = false;
  text = core::StripCommas(platform::WithoutUnstorable(typed, refused));
  if (amount) text = core::WithoutBlanks(text);
  if (refused) platform::MsgBox(Shown(core::kUnstorableCharacter));
  if (text == typed) return true;
  // Setting the text runs the box's textChanged handler again before this returns. Typing "1,500"
  // gives text "1500", which differs, so the box is rewritten; the nested run finds "1500" equal
  // to itself, gets true and stores it. The outer caller must therefore just return on false.
  box->setText(Shown(text));
  return false;
}

bool IsEnter(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  // Key_Return is the main key and Key_Enter the one on the number pad; both move on.
  const int key = static_cast<QKeyEvent*>(e)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The position in this table is what ZodiacIndex stores, 0 to 11, so reordering the entries would
// change the sign of persons already saved.
constexpr const char* kZodiac[] = {"ねずみ", "うし",   "とら", "うさぎ", "たつ", "へび",
                                   "うま",   "ひつじ", "さる", "とり",   "いぬ", "いのしし"};
// The position is the weekday number shared by Combo3, Command8 and WeeklyPattern, with 0 for
// Sunday.
constexpr const char* kWeekdays[] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                     "木曜日", "金曜日", "土曜日"};
// A record keeps the account kind as text, not as a position. Show finds it again with findText,
// so a changed spelling here would leave existing records with nothing selected.
constexpr const char* kAccountKinds[] = {"普通", "当座", "貯蓄", "その他"};

}  // namespace

frmpers::frmpers(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {
  platform::SetupFixedDialog(this, "frmpers", {}, 800, 640, false);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(PGothic(9));
  BuildTop();
  // Needs the boxes BuildTop has made: the order is a map from widget to widget, and it also walks
  // text1_ for the default links.
  BuildEnterOrder();
  platform::NoEnterButton(this);
  // Boxes read as numbers (amounts, wages, dependants, hours and minutes,
  // dates, the bank and branch codes, the employee number the name list
  // sorts by) or written into the bank's digit fields (the account number;
  // the employee number is the customer code there) take full-width digits
  // as half-width, so the stored text is the one every output shows.
  for (int n : {core::staff_text::kDailyWage, core::staff_text::kCommuteHours,
                core::staff_text::kCommuteMinutes, core::staff_text::kMonthlySalary,
                core::staff_text::kBranchCode, core::staff_text::kBankCode,
                core::staff_text::kAccountNumber, core::staff_text::kEmployeeNumber})
    platform::NarrowNumbersAsTyped(text1_.at(n));
  for (auto& [g, dates] : dates_)
    for (QLineEdit* box : dates.box) platform::NarrowNumbersAsTyped(box);
  for (QLineEdit* box : {Text5, Text6}) platform::NarrowNumbersAsTyped(box);
  for (const auto* boxes : {&Text9, &Text7, &Text10})
    for (QLineEdit* box : *boxes) platform::NarrowNumbersAsTyped(box);
  for (const auto* boxes : {&Text4, &Text8, &Text11, &Text12})
    for (QLineEdit* box : *boxes) platform::NarrowNumbersAsTyped(box);
  // A figure an amount box refuses puts back what the box and the record
  // held when the box was entered.
  for (int i = 0; i < 4; ++i) {
    // The person is looked up at each call instead of being held as a pointer, because
    // StaffEditIndex moves with navigation and with a newly added person.
    const auto person = [this] { return &rec(); };
    KeepAmountAtEntry(Text9[i], person, AmountItem::Allowance, i);
    KeepAmountAtEntry(Text7[i], person, AmountItem::Insurance, i);
    KeepAmountAtEntry(Text10[i], person, AmountItem::Deduction, i);
  }

  // Load.
  m_.Populating = 0;
  // A department number outside the table gives a title without a name instead of reading past
  // DeptNames.
  const bool deptValid = m_.CurDept >= 0 && m_.CurDept < static_cast<int32_t>(m_.DeptNames.size());
  setWindowTitle(Shown((deptValid ? m_.DeptNames[m_.CurDept] : std::string()) + "のデータです"));
  core::LoadDepartmentTable(m_);
  core::LoadKanriList(core::GlobalFile(m_, "kanri.dat"), m_);
  // A damaged Sitem.dat is named once; closing leaves it alone.
  if (const core::FileResult r = core::LoadAddressLists(core::GlobalFile(m_, "Sitem.dat"), m_);
      core::IsDamaged(r))
    platform::TellDamaged("Sitem.dat", r);
  core::LoadPostalCodesOnce(core::ProgramFolder() / "KenAll.csv", m_);
  // Maps a ShiftKindId to its position in ShiftKinds. Show adds 1 to that position to get the row
  // in Combo3, whose first row is not a shift kind.
  KindIdToIndex = core::ShiftKindIndexById(m_.ShiftKinds);

  // Filling the lists selects entries on its own; that is no edit.
  m_.Populating = 1;
  for (const char* k : kAccountKinds) cmbGK_2->addItem(Shown(k));
  home_->FillPrefList();
  emergency_->FillPrefList();
  for (const char* z : kZodiac) combo1_[0]->addItem(Shown(z));
  for (const char* c : {"車", "電車・バス等", "送迎", "その他"}) combo1_[2]->addItem(Shown(c));
  for (const char* e : {"昭和", "平成"}) combo1_[3]->addItem(Shown(e));
  for (QComboBox* c : Combo3) {
    // This extra entry takes row 0, so shift kind k sits at row k + 1. OnPattern takes the 1 off
    // again, and both have to change together.
    c->addItem(Shown("出勤不可"));
    for (const auto& k : m_.ShiftKinds) c->addItem(Shown(k.ShiftKindName));
  }
  // The rows must stay in the order of EmploymentTypes: OnCombo1 turns the chosen row back into an
  // EmpTypeId by position.
  for (const auto& t : m_.EmploymentTypes)
    combo1_[4]->addItem(Shown(t.EmpTypeName + " (" + t.EmpTypeMark + ")"));
  platform::FillBankCombo(DataCombo1);
  platform::TellRefusedBankDatabase();
  // Adding the first entry to an empty combo selects it. Going back to -1 keeps the lists from
  // looking as if something had been chosen before a person is shown.
  for (QComboBox* c : {combo1_[0], combo1_[2], combo1_[3], combo1_[4], cmbGK_2, DataCombo1})
    c->setCurrentIndex(-1);
  for (QComboBox* c : Combo3) c->setCurrentIndex(-1);
  m_.Populating = 0;

  // Coming from the roster, CurRow carries a StaffId or the marker for a new person, not a list
  // position, so it is searched for in Staff. StaffEditIndex starts one past the end: if no
  // StaffId matches, rec() falls back to scratch_. If several match, the last one is taken.
  if (m_.OpenedFromRoster == 1) {
    m_.StaffEditIndex = m_.StaffCount();
    if (m_.CurRow == core::StaffScreenState::OpenAsNewId) {
      m_.StaffIsNew = 1;
    } else {
      m_.StaffIsNew = 0;
      for (int32_t p = 0; p < m_.StaffCount(); ++p)
        if (m_.Staff[p].StaffId == m_.CurRow) m_.StaffEditIndex = p;
    }
  }
  // A new person is appended first and then shown as fresh; an existing one is just shown.
  if (m_.StaffIsNew == 1)
    sinki();
  else
    Hyouji();
}

void frmpers::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  PointerNormal();
}

core::StaffRecord& frmpers::rec() {
  // An index outside the list yields scratch_, so the handlers need no check of their own, but
  // what is written there does not reach Staff. The result is whoever is current at the moment of
  // the call; fetch it again after navigating or adding a person.
  if (m_.StaffEditIndex >= 0 && m_.StaffEditIndex < m_.StaffCount())
    return m_.Staff[m_.StaffEditIndex];
  return scratch_;
}

void frmpers::MarkDirty() {
  // Does nothing while a person is being shown, which is why a handler such as OnCombo1 may call
  // it before its own Filling() test.
  if (!Filling()) m_.StaffDirty = 1;
}

// The number n is the key for everything about the box: its place in text1_, its object name and,
// up to 54, its entry in StaffTexts; 55 is the name. textChanged also reports text set from code,
// so OnText1 has to tell the two apart.
QLineEdit* frmpers::Text1(QWidget* parent, int n, int x, int y, int w) {
  QLineEdit* e = MakeEdit(parent, Indexed("Text1", n), x, y, w, 22);
  text1_[n] = e;
  connect(e, &QLineEdit::textChanged, this, [this, n] { OnText1(n); });
  return e;
}

frmpers::DateGroup* frmpers::MakeDateGroup(QWidget* parent, int g, int x, int y) {
  // The group number g is also the index into the record's StaffDateYear, StaffDateMonth and
  // StaffDateDay: 0 is the joining date, 1 the birth date and 4 the start of a wage.
  DateGroup& dg = dates_[g];
  dg.g = g;
  static const char* const kBox[3] = {"txy", "txm", "txd"};
  static const char* const kSpin[3] = {"VSy", "VSm", "VSd"};
  // Month and day reach one step past their last value, and 0 is allowed below the first. Stepping
  // up from month 12 makes the spinner read 13, which OnSpin can then hand to StepDate; a limit of
  // 12 would swallow the step.
  static const int kMax[3] = {20000, 13, 32};
  static const int kWidth[3] = {48, 30, 30};
  static const char* const kUnit[3] = {"年", "月", "日"};
  int cx = x;
  for (int part = 0; part < 3; ++part) {
    dg.box[part] = MakeEdit(parent, Indexed(kBox[part], g), cx, y, kWidth[part], 22);
    QScrollBar* sb =
        platform::MakeSpinner(parent, Indexed(kSpin[part], g), cx + kWidth[part], y, 14, 22);
    sb->setRange(0, kMax[part]);
    dg.spin[part] = sb;
    connect(dg.box[part], &QLineEdit::textChanged, this,
            [this, g, part] { OnDateBox(dates_[g], part); });
    connect(sb, &QScrollBar::valueChanged, this, [this, g, part] { OnSpin(dates_[g], part); });
    // The wage-entry date reads "… 日から": the day's unit is its own label there.
    if (g != 4 || part < 2)
      MakeLabel(parent, QStringLiteral("Label%1_%2").arg(kBox[part]).arg(g), kUnit[part],
                cx + kWidth[part] + 16, y + 2, 16, 20);
    // The 34 covers the spinner (14), the unit label (16) and two gaps of 2. With x = 8 the year
    // box starts at 8, the month box at 90 and the day box at 154.
    cx += kWidth[part] + 34;
  }
  return &dg;
}

void frmpers::BuildTop() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("MenuBar");
  QMenu* pri = bar->addMenu(Shown("印刷"));
  pri->setObjectName("mnupri");
  const char* const priItems[2] = {"表示ページだけ", "全て"};
  for (int i = 0; i < 2; ++i) {
    mnupriitem_[i] = pri->addAction(Shown(priItems[i]));
    mnupriitem_[i]->setObjectName(Indexed("mnupriitem", i));
    connect(mnupriitem_[i], &QAction::triggered, this, [this, i] { mnupriitem_Click(i); });
  }
  QMenu* ken = bar->addMenu(Shown("検索"));
  ken->setObjectName("mnuken");
  const char* const kenItems[2] = {"名前", "社員番号"};
  for (int i = 0; i < 2; ++i) {
    mnukenitem_[i] = ken->addAction(Shown(kenItems[i]));
    mnukenitem_[i]->setObjectName(Indexed("mnukenitem", i));
    connect(mnukenitem_[i], &QAction::triggered, this, [this, i] { Search(i); });
  }
  QAction* mnuNew = bar->addAction(Shown("新規追加"));
  mnuNew->setObjectName("mnuNew");
  connect(mnuNew, &QAction::triggered, this, [this] {
    sinki();
    text1_[55]->setFocus();
  });
  QAction* mnuBack = bar->addAction(Shown("戻る"));
  mnuBack->setObjectName("mnuBack");
  connect(mnuBack, &QAction::triggered, this, [this] { Unload(); });
  PlaceMenuBar(bar, width());

  MakeLabel(this, "LabelFurigana", "フリガナ", 10, 30, 60, 20);
  Text1(this, 0, 70, 28, 150);
  MakeLabel(this, "LabelName", "氏名", 10, 56, 60, 20);
  Text1(this, 55, 70, 54, 150)->setFont(PGothic(11.25));
  // A hidden twin of the name box. OnText1 copies a typed name into it, and its handler writes the
  // same text to StaffName.
  Text3 = MakeEdit(this, "Text3", 0, 0, 10, 10);
  Text3->hide();
  connect(Text3, &QLineEdit::textChanged, this, [this] {
    if (!Filling()) rec().StaffName = Typed(Text3->text());
  });
  MakeLabel(this, "LabelNumber", "社員番号", 230, 30, 60, 20);
  Text1(this, 1, 290, 28, 90);
  MakeLabel(this, "LabelEmpType", "従業形態", 230, 56, 60, 20);
  combo1_[4] = MakeCombo(this, "Combo1_4", 290, 54, 150, 22);
  Check1 = MakeCheck(this, "Check1", "退社済み", 390, 28, 80, 22);
  Command6 = MakeButton(this, "Command6", "新規追加", 450, 50, 80, 28);
  const QString tip = Shown("表示する人を切り替えます");
  Command4 = MakeButton(this, "Command4", "▲▲", 540, 50, 36, 28, tip);
  Command2 = MakeButton(this, "Command2", "▲", 578, 50, 30, 28, tip);
  Label9_0 = MakeLabel(this, "Label9_0", "", 610, 56, 60, 20);
  Label9_0->setAlignment(Qt::AlignCenter);
  Command3 = MakeButton(this, "Command3", "▼", 672, 50, 30, 28, tip);
  Command5 = MakeButton(this, "Command5", "▼▼", 704, 50, 36, 28, tip);
  Command9 = MakeButton(this, "Command9", "戻る", 744, 50, 50, 28);

  connect(Check1, &QCheckBox::toggled, this, [this] { OnCheck(Check1); });
  connect(Command6, &QPushButton::clicked, this, [this] {
    sinki();
    text1_[55]->setFocus();
  });
  connect(Command4, &QPushButton::clicked, this, [this] { Navigate(0); });
  connect(Command2, &QPushButton::clicked, this, [this] {
    if (m_.StaffEditIndex > 0) Navigate(m_.StaffEditIndex - 1);
  });
  connect(Command3, &QPushButton::clicked, this, [this] {
    if (m_.StaffEditIndex < m_.StaffCount() - 1) Navigate(m_.StaffEditIndex + 1);
  });
  // With an empty list this asks for -1, which Navigate refuses, so the button needs no test.
  connect(Command5, &QPushButton::clicked, this, [this] { Navigate(m_.StaffCount() - 1); });
  connect(Command9, &QPushButton::clicked, this, [this] { Unload(); });

  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");
  SSTab1->setGeometry(6, 86, 788, 440);
  auto* pay = new QWidget;
  auto* work = new QWidget;
  auto* personal = new QWidget;
  SSTab1->addTab(pay, Shown("給料関係"));
  SSTab1->addTab(work, Shown("勤務設定"));
  SSTab1->addTab(personal, Shown("個人情報"));
  BuildPayTab(pay);
  BuildWorkTab(work);
  BuildPersonalTab(personal);

  MakeLabel(this, "LabelRemarks", "備考", 10, 534, 40, 20);
  Text2_0 = new QPlainTextEdit(this);
  Text2_0->setObjectName("Text2_0");
  Text2_0->setGeometry(50, 532, 740, 100);
  Text2_0->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  connect(Text2_0, &QPlainTextEdit::textChanged, this, [this] { OnRemarks(); });

  // Push buttons in a dialog are auto-default, so Enter in a box would press one of them. Enter is
  // needed here for moving from box to box.
  for (QPushButton* b : findChildren<QPushButton*>()) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  // The filters go in after all the tabs are built, because findChildren sees just what exists by
  // now. Qt calls the filter installed last first, so this screen sees a key before filters set
  // during the building. Installing it twice on one box moves it instead of doubling it. Text2_0
  // gets none, so Enter still makes a new line in the remarks.
  for (auto& [s, e] : text1_) e->installEventFilter(this);
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);
  for (QComboBox* c : findChildren<QComboBox*>()) c->installEventFilter(this);
}

void frmpers::BuildPayTab(QWidget* page) {
  QGroupBox* payFrame = MakeFrame(page, "FramePay", "給料設定", 6, 6, 380, 250);
  const char* const payTypes[3] = {"時給", "月給", "日給"};
  for (int i = 0; i < 3; ++i) {
    Option2[i] = MakeOption(payFrame, Indexed("Option2", i), payTypes[i], 10 + i * 70, 20, 60, 22);
    connect(Option2[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // Switching from one option to another sends toggled twice, once for the option going off;
      // just the one going on counts.
      if (!on) return;
      // Runs before the Filling() test, because Show relies on this handler to bring up the
      // controls of the person's pay type.
      ShowPayControls(i);
      if (Filling()) return;
      MarkDirty();
      rec().PayType() = i;
    });
  }
  // The monthly box (14) and the daily box (10) lie on the same spot. ShowPayControls keeps at
  // most one of them visible.
  Text1(payFrame, 14, 220, 20, 100);
  monthlyYen_ = MakeLabel(payFrame, "LabelMonthlyYen", "円", 324, 22, 20, 20);
  Text1(payFrame, 10, 220, 20, 100);
  dailyYen_ = MakeLabel(payFrame, "LabelDailyYen", "円", 324, 22, 20, 20);
  hourlyFrame_ = MakeFrame(payFrame, "FrameHourly", "", 6, 46, 368, 200);
  DateGroup* wageDate = MakeDateGroup(hourlyFrame_, 4, 8, 14);
  // The sum retraces MakeDateGroup: start 8, year 48 + 34, month 30 + 34, day 30, then 16 past the
  // spinner, which gives 200.
  MakeLabel(hourlyFrame_, "LabelWageDay", "日から", 8 + 48 + 34 + 30 + 34 + 30 + 16, 16, 50, 20);
  (void)wageDate;
  MakeLabel(hourlyFrame_, "LabelWage", "時給￥", 8, 44, 50, 20);
  Text5 = MakeEdit(hourlyFrame_, "Text5", 58, 42, 80, 22);
  Command11 = MakeButton(hourlyFrame_, "Command11", "追加", 146, 40, 60, 26);
  List1 = platform::MakeList(hourlyFrame_, "List1", 8, 70, 200, 120);
  Command10 = MakeButton(hourlyFrame_, "Command10", "選択した時給の削除", 214, 70, 148, 26);
  Check5 = MakeCheck(hourlyFrame_, "Check5", "時間帯にかかわらず固定", 214, 110, 150, 22);
  Check7 = MakeCheck(hourlyFrame_, "Check7", "曜日にかかわらず固定", 214, 140, 150, 22);
  // Only cleans the text; a wage becomes part of the record when AddWage reads this box.
  connect(Text5, &QLineEdit::textChanged, this, [this] {
    std::string t;
    StrippedText(Text5, t);
  });
  connect(Command11, &QPushButton::clicked, this, [this] { AddWage(); });
  connect(Command10, &QPushButton::clicked, this, [this] { DeleteWage(); });
  connect(List1, &QListWidget::itemClicked, this, [this] { Command10->setEnabled(true); });
  // A row chosen with the arrow keys acts as a click.
  connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
    // Refilling the list clears the selection, which may send this signal too. Without the test
    // that would enable the delete button with no row chosen.
    if (!List1->selectedItems().isEmpty()) Command10->setEnabled(true);
  });
  connect(Check5, &QCheckBox::toggled, this, [this] { OnCheck(Check5); });
  connect(Check7, &QCheckBox::toggled, this, [this] { OnCheck(Check7); });

  QGroupBox* allow = MakeFrame(page, "FrameAllowance", "手当て", 392, 6, 190, 160);
  const char* const allowNames[4] = {"交通費", "手当て1", "手当て2", "手当て3"};
  for (int i = 0; i < 4; ++i) {
    MakeLabel(allow, Indexed("LabelAllowance", i), allowNames[i], 8, 20 + i * 26, 60, 20);
    Text9[i] = MakeEdit(allow, Indexed("Text9", i), 70, 18 + i * 26, 100, 22);
    connect(Text9[i], &QLineEdit::textChanged, this, [this, i] { OnMoney(false, i); });
  }
  MakeLabel(allow, "LabelAllowanceNote",
            "交通費だけは日給・時給の設定の人だけ出勤日数と掛け算します", 8, 122, 176, 34)
      ->setFont(PGothic(7.5, false));

  QGroupBox* tax = MakeFrame(page, "FrameTax", "所得税設定", 392, 170, 190, 80);
  Check2 = MakeCheck(tax, "Check2", "甲申告", 8, 20, 80, 22);
  MakeLabel(tax, "LabelDependants", "扶養家族", 8, 48, 60, 20);
  Text6 = MakeEdit(tax, "Text6", 70, 46, 40, 22);
  MakeLabel(tax, "LabelPersons", "人", 114, 48, 20, 20);
  Check3 = MakeCheck(tax, "Check3", "ホステス式課税", 100, 20, 86, 22);
  Check3->hide();
  connect(Check2, &QCheckBox::toggled, this, [this] { OnCheck(Check2); });
  connect(Check3, &QCheckBox::toggled, this, [this] { OnCheck(Check3); });
  connect(Text6, &QLineEdit::textChanged, this, [this] { OnDependants(); });

  QGroupBox* ins = MakeFrame(page, "FrameInsurance", "社会保険税額等", 588, 6, 190, 130);
  const char* const insNames[4] = {"健康保険", "年金", "年金基金", "労働保険"};
  for (int i = 0; i < 4; ++i) {
    MakeLabel(ins, Indexed("LabelInsurance", i), insNames[i], 8, 20 + i * 26, 60, 20);
    Text7[i] = MakeEdit(ins, Indexed("Text7", i), 70, 18 + i * 26, 100, 22);
    connect(Text7[i], &QLineEdit::textChanged, this, [this, i] { OnInsurance(i); });
  }
  QGroupBox* ded = MakeFrame(page, "FrameDeduction", "控除", 588, 140, 190, 130);
  for (int i = 0; i < 4; ++i) {
    MakeLabel(ded, Indexed("LabelDeduction", i), Shown("控除") + QString::number(i + 1), 8,
              20 + i * 26, 60, 20);
    Text10[i] = MakeEdit(ded, Indexed("Text10", i), 70, 18 + i * 26, 100, 22);
    connect(Text10[i], &QLineEdit::textChanged, this, [this, i] { OnMoney(true, i); });
  }

  QGroupBox* payment = MakeFrame(page, "FramePayment", "支払方法", 6, 262, 772, 146);
  const char* const methods[2] = {"振込み", "手渡し"};
  for (int i = 0; i < 2; ++i) {
    Option3[i] = MakeOption(payment, Indexed("Option3", i), methods[i], 10, 20 + i * 26, 70, 22);
    connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      // As with the pay type, the frame follows the option even while a person is being shown;
      // just the storing is skipped. bankFrame_ is created after this connection, which works
      // because no option is switched before the tab is complete.
      bankFrame_->setVisible(i == 0);
      if (Filling()) return;
      MarkDirty();
      rec().PaymentMethod = static_cast<int16_t>(i);
    });
  }
  bankFrame_ = MakeFrame(payment, "FrameBank", "", 84, 10, 680, 130);
  MakeLabel(bankFrame_, "LabelBank", "銀行名", 8, 12, 50, 20);
  DataCombo1 = MakeCombo(bankFrame_, "DataCombo1", 60, 10, 170, 22, true);
  MakeLabel(bankFrame_, "LabelBankCode", "金融機関コード:", 236, 12, 90, 20);
  Text1(bankFrame_, 20, 326, 10, 60);
  MakeLabel(bankFrame_, "LabelBranch", "支店名", 8, 40, 50, 20);
  DataCombo5 = MakeCombo(bankFrame_, "DataCombo5", 60, 38, 170, 22, true);
  MakeLabel(bankFrame_, "LabelBranchCode", "支店コード:", 236, 40, 90, 20);
  Text1(bankFrame_, 19, 326, 38, 60);
  MakeLabel(bankFrame_, "LabelAccountKind", "口座", 8, 68, 50, 20);
  cmbGK_2 = MakeCombo(bankFrame_, "cmbGK_2", 60, 66, 80, 22);
  MakeLabel(bankFrame_, "LabelAccountNumber", "口座番号", 150, 68, 60, 20);
  // The limit also cuts text set from code. A longer stored number is shown as its first 7
  // characters, yet the record keeps it whole until the box is edited, since showing stores
  // nothing.
  Text1(bankFrame_, 22, 210, 66, 80)->setMaxLength(7);
  MakeLabel(bankFrame_, "LabelAccountHolder", "口座名義(半角カタカナ)", 8, 96, 140, 20);
  Text1(bankFrame_, 21, 150, 94, 240)->setMaxLength(30);
  Check4 = MakeCheck(bankFrame_, "Check4", "新規振込み者", 400, 10, 120, 22);
  Check6 = MakeCheck(bankFrame_, "Check6", "指定口座変更", 400, 36, 120, 22);
  MakeLabel(bankFrame_, "LabelAccountNote",
            "指定口座を変更した場合は銀行へのデータ作成のためこのチェックにチェックを入れておいてく"
            "ださい。",
            400, 62, 270, 60)
      ->setFont(PGothic(7.5, false));
  // activated is sent when the user picks an entry, not when code changes the index. That is why
  // the three pick handlers can do without a Filling() test although Show resets these combos.
  connect(DataCombo1, &QComboBox::activated, this, [this](int i) { OnBankPick(i); });
  connect(DataCombo5, &QComboBox::activated, this, [this](int i) { OnBranchPick(i); });
  connect(cmbGK_2, &QComboBox::activated, this, [this](int i) { OnAccountKindPick(i); });
  connect(Check4, &QCheckBox::toggled, this, [this] { OnCheck(Check4); });
  // From the grayed state a click leaves a plain tick box behind.
  connect(Check6, &QCheckBox::stateChanged, this, [this] {
    if (!Filling()) Check6->setTristate(false);
    OnCheck(Check6);
  });
}

void frmpers::BuildWorkTab(QWidget* page) {
  QGroupBox* pattern = MakeFrame(page, "FramePattern", "基本出勤パターン", 6, 6, 772, 110);
  for (int d = 0; d < 7; ++d) {
    const int x = 8 + d * 108;
    MakeLabel(pattern, Indexed("LabelWeekday", d), kWeekdays[d], x, 20, 100, 20);
    Combo3[d] = MakeCombo(pattern, Indexed("Combo3", d), x, 42, 104, 22);
    Command8[d] = MakeButton(pattern, Indexed("Command8", d), "取り消し", x, 70, 104, 26);
    connect(Combo3[d], &QComboBox::currentIndexChanged, this,
            [this, d](int pos) { OnPattern(d, pos); });
    // Clearing the row sends currentIndexChanged with -1, and OnPattern then stores 0, so the
    // button needs no storing of its own.
    connect(Command8[d], &QPushButton::clicked, this,
            [this, d] { Combo3[d]->setCurrentIndex(-1); });
  }
  QGroupBox* breaks = MakeFrame(page, "FrameBreak", "自動設定休憩時間", 6, 124, 500, 150);
  const char* const names[2] = {"第1設定", "第2設定"};
  for (int s = 0; s < 2; ++s) {
    const int y = 22 + s * 30;
    MakeLabel(breaks, Indexed("LabelBreak", s), names[s], 8, y + 2, 60, 20);
    Text4[s] = MakeEdit(breaks, Indexed("Text4", s), 70, y, 36, 22);
    MakeLabel(breaks, Indexed("LabelBreakFromHour", s), "時", 108, y + 2, 16, 20);
    Text8[s] = MakeEdit(breaks, Indexed("Text8", s), 126, y, 36, 22);
    MakeLabel(breaks, Indexed("LabelBreakFromMinute", s), "分～", 164, y + 2, 30, 20);
    Text11[s] = MakeEdit(breaks, Indexed("Text11", s), 196, y, 36, 22);
    MakeLabel(breaks, Indexed("LabelBreakUntilHour", s), "時", 234, y + 2, 16, 20);
    Text12[s] = MakeEdit(breaks, Indexed("Text12", s), 252, y, 36, 22);
    MakeLabel(breaks, Indexed("LabelBreakUntilMinute", s), "分まで", 290, y + 2, 50, 20);
    // 時 and 分～ write the break's start, 時 and 分まで its end: each pair
    // leaves the other field alone, with whatever day part it holds.
    for (QLineEdit* e : {Text4[s], Text8[s]})
      connect(e, &QLineEdit::textChanged, this, [this, s] { OnBreak(s, true); });
    for (QLineEdit* e : {Text11[s], Text12[s]})
      connect(e, &QLineEdit::textChanged, this, [this, s] { OnBreak(s, false); });
  }
  MakeLabel(breaks, "LabelBreakNote1",
            "ここに休憩時間を設定すると、退勤時に自動的に外出・再入が記録されます。", 8, 84, 480,
            20);
  MakeLabel(breaks, "LabelBreakNote2", "第1設定に該当した日は第2設定は計算しません。", 8, 108, 480,
            20);
}

void frmpers::BuildPersonalTab(QWidget* page) {
  QGroupBox* f = MakeFrame(page, "FramePersonal", "個人データ", 6, 6, 600, 402);
  MakeLabel(f, "LabelPostal", "郵便番号", 8, 22, 60, 20);
  MakeLabel(f, "LabelPostalMark", "〒", 70, 22, 14, 20);
  Text1(f, 15, 86, 20, 90);
  Command7 = MakeButton(f, "Command7", "〒", 180, 18, 30, 26);
  MakeLabel(f, "LabelAddressReading", "フリガナ", 8, 48, 60, 20);
  Text1(f, 3, 70, 46, 520);
  MakeLabel(f, "LabelHome", "現住所", 8, 74, 60, 20);
  for (int l = 0; l < 3; ++l)
    Combo2[l] = MakeCombo(f, Indexed("Combo2", l), 70 + l * 110, 72, 106, 22);
  Text1(f, 6, 400, 72, 190);
  MakeLabel(f, "LabelTel", "TEL", 8, 100, 60, 20);
  Text1(f, 5, 70, 98, 140);
  MakeLabel(f, "LabelMobile", "携帯電話", 220, 100, 60, 20);
  Text1(f, 8, 284, 98, 140);
  MakeLabel(f, "LabelJoined", "入社年月日(西暦)", 8, 126, 110, 20);
  MakeDateGroup(f, 0, 120, 124);
  MakeLabel(f, "LabelEmergency", "緊急連絡先住所", 8, 152, 100, 20);
  for (int l = 0; l < 3; ++l)
    Combo22[l] = MakeCombo(f, Indexed("Combo22", l), 110 + l * 100, 150, 96, 22);
  Text1(f, 7, 410, 150, 180);
  MakeLabel(f, "LabelEmergencyTel", "緊急連絡電話番号", 8, 178, 110, 20);
  Text1(f, 9, 120, 176, 140);
  MakeLabel(f, "LabelCommute", "通勤形態", 8, 204, 60, 20);
  combo1_[2] = MakeCombo(f, "Combo1_2", 70, 202, 110, 22);
  Text1(f, 11, 190, 202, 36);
  MakeLabel(f, "LabelCommuteHours", "時間", 228, 204, 30, 20);
  Text1(f, 12, 260, 202, 36);
  MakeLabel(f, "LabelCommuteMinutes", "分", 298, 204, 20, 20);
  MakeLabel(f, "LabelEmergencyNote", "緊急連絡先メモ", 8, 230, 100, 20);
  Text1(f, 13, 110, 228, 480);
  MakeLabel(f, "LabelStation", "最寄駅", 8, 256, 60, 20);
  Text1(f, 2, 70, 254, 160);
  MakeLabel(f, "LabelRoute", "通勤経路", 240, 256, 60, 20);
  Text1(f, 4, 300, 254, 290);
  MakeLabel(f, "LabelBirth", "生年月日", 8, 282, 60, 20);
  combo1_[3] = MakeCombo(f, "Combo1_3", 70, 280, 60, 22);
  MakeDateGroup(f, 1, 136, 280);
  Option1[0] = MakeOption(f, "Option1_0", "男", 8, 310, 50, 22);
  Option1[1] = MakeOption(f, "Option1_1", "女", 60, 310, 50, 22);
  MakeLabel(f, "LabelZodiac", "干支", 130, 312, 40, 20);
  combo1_[0] = MakeCombo(f, "Combo1_0", 170, 310, 90, 22);
  // These entries have a box that the user does not see. Show still fills them, and EnterFrom
  // refuses to move to a hidden box.
  for (int n : {17, 18, 31, 32, 33, 34, 37, 38, 39, 40, 50}) Text1(f, n, 0, 0, 10)->hide();
  for (int i = 0; i < 2; ++i) {
    connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on || Filling()) return;
      MarkDirty();
      rec().Gender() = i;
    });
  }
  // There is no combo 1. Combo 4 sits above the tabs and was made by BuildTop before this page;
  // the other three were made above.
  for (int i : {0, 2, 3, 4}) {
    connect(combo1_[i], &QComboBox::currentIndexChanged, this,
            [this, i](int pos) { OnCombo1(i, pos); });
  }
  Image1 = new QLabel(page);
  Image1->setObjectName("Image1");
  Image1->setGeometry(614, 12, 160, 200);
  Image1->setFrameShape(QFrame::Box);
  Image1->setScaledContents(true);
  Command1 = MakeButton(page, "Command1", "写真ファイル指定", 614, 218, 160, 28);
  connect(Command1, &QPushButton::clicked, this, [this] { OnPhoto(); });
  connect(Command7, &QPushButton::clicked, this,
          [this] { home_->PostalLookup(text1_[15]->text()); });

  const auto hooks = [this](bool homeGroup) {
    platform::AddressHooks h;
    h.markChanged = [this] { MarkDirty(); };
    // The table of fields is built at each call, since rec() may by then be another person. level
    // runs from 0 for the prefecture over the city to 2 for the town.
    h.writeField = [this, homeGroup](int level, const std::string& text) {
      if (Filling()) return;
      core::StaffRecord& r = rec();
      std::string* fields[2][3] = {{&r.HomePrefecture, &r.HomeCity, &r.HomeTown},
                                   {&r.EmergencyPrefecture, &r.EmergencyCity, &r.EmergencyTown}};
      *fields[homeGroup ? 0 : 1][level] = text;
    };
    h.writeOnChange = true;
    h.enterMoves = true;
    // Where Enter leads after the town: the rest of the address, box 6 for home and 7 for the
    // emergency contact. Both boxes must exist by now, so the groups are made last.
    h.enterNext = text1_[homeGroup ? 6 : 7];
    return h;
  };
  home_ = new platform::AddressGroup(m_, {Combo2[0], Combo2[1], Combo2[2]}, &positions_,
                                     hooks(true), this);
  emergency_ = new platform::AddressGroup(m_, {Combo22[0], Combo22[1], Combo22[2]}, &positions_,
                                          hooks(false), this);
}

void frmpers::BuildEnterOrder() {
  // Each widget has at most one follower, and a later link from the same widget replaces the
  // earlier one.
  const auto link = [this](QWidget* from, QWidget* to) { next_[from] = to; };
  DateGroup& j = dates_[0];
  DateGroup& b = dates_[1];
  DateGroup& w = dates_[4];
  link(text1_[55], text1_[0]);
  link(text1_[0], text1_[1]);
  link(text1_[1], j.box[0]);
  // Inside a date, Enter goes year, month, day. Where it goes from the day box differs by group
  // and is linked separately.
  for (DateGroup* g : {&j, &b, &w}) {
    link(g->box[0], g->box[1]);
    link(g->box[1], g->box[2]);
  }
  link(j.box[2], combo1_[3]);
  link(combo1_[3], b.box[0]);
  link(b.box[2], combo1_[0]);
  link(combo1_[0], text1_[15]);
  link(text1_[15], Combo2[0]);
  // Nothing in this map leads from the home combos to box 6; their address group does that through
  // enterNext, and the chain resumes here. Box 7 after Combo22 works the same way.
  link(text1_[6], text1_[3]);
  link(text1_[3], text1_[5]);
  link(text1_[5], text1_[8]);
  link(text1_[8], text1_[9]);
  link(text1_[9], text1_[10]);
  link(text1_[10], Combo22[0]);
  link(text1_[7], text1_[13]);
  link(text1_[13], combo1_[2]);
  link(combo1_[2], text1_[11]);
  link(text1_[11], text1_[12]);
  link(text1_[12], text1_[2]);
  link(text1_[2], text1_[4]);
  link(text1_[4], Text2_0);
  link(text1_[14], text1_[15]);
  link(w.box[2], Text5);
  // The amounts form one run of twelve: the allowances, then the deductions, then the insurance
  // boxes, and from the last one back to the name.
  for (int i = 0; i < 3; ++i) {
    link(Text9[i], Text9[i + 1]);
    link(Text10[i], Text10[i + 1]);
    link(Text7[i], Text7[i + 1]);
  }
  link(Text9[3], Text10[0]);
  link(Text10[3], Text7[0]);
  link(Text7[3], text1_[55]);
  link(Text6, Combo3[0]);
  for (int d = 0; d < 6; ++d) link(Combo3[d], Combo3[d + 1]);
  link(DataCombo1, DataCombo5);
  link(DataCombo5, cmbGK_2);
  // Every other box goes on to the box with the next number, where there is one.
  for (auto& [n, box] : text1_) {
    // The links set above win. Of the rest, box 20 goes on to 21 and 21 to 22, for example.
    if (next_.contains(box)) continue;
    auto it = text1_.find(n + 1);
    if (it != text1_.end()) link(box, it->second);
  }
  // The account number box has no follower: eventFilter swallows Enter there and the focus stays.
  next_.remove(text1_[22]);
}

bool frmpers::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (w && IsEnter(event)) {
    // An editable combo's line edit stands for its combo.
    QWidget* from = w;
    // The key arrives at the line edit inside the combo, but next_ and the address groups know the
    // combo itself.
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w)
      from = combo;
    // The address combos move on by their group's own rule (to the next
    // level, after the town to the rest of the address): the event goes on
    // to the group's filter.
    if (home_->Holds(from) || emergency_->Holds(from)) return QDialog::eventFilter(watched, event);
    // Enter in the wage box adds the wage and keeps the focus, so several can be entered in a row.
    if (from == Text5) {
      AddWage();
      return true;
    }
    if (from == text1_[15]) {
      home_->PostalLookup(text1_[15]->text());
      EnterFrom(from);
      return true;
    }
    if (next_.contains(from)) {
      EnterFrom(from);
      return true;
    }
    // A box without a follower still swallows Enter, so that the key does not travel on to the
    // dialog.
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(from)) return true;
  }
  if (event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Switching to another window or opening a popup such as a combo's list also takes the focus
    // away, but the user has not left the box. Without this test, changing windows with a blank
    // name would bring up the message.
    const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    if (leaving && watched == text1_[55] && IsBlankName(Typed(text1_[55]->text())))
      platform::MsgBox(Shown("氏名欄が空白のままではデータは保存されません"));
    if (leaving && watched == cmbGK_2) LearnAccountKind();
  }
  if (event->type() == QEvent::FocusIn) {
    // The selection is delayed until the current event is done, because the mouse press that gives
    // the focus goes on to place the cursor and would undo it.
    for (int s = 0; s < 2; ++s)
      for (QLineEdit* e : {Text4[s], Text8[s], Text11[s], Text12[s]})
        if (watched == e) QTimer::singleShot(0, e, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(watched, event);
}

void frmpers::EnterFrom(QWidget* w) {
  // With no follower, or a disabled one, the focus stays where it is. eventFilter has used up the
  // key in either case.
  QWidget* to = next_.value(w);
  if (!to || !to->isEnabled()) return;
  // A box on another tab is reached by turning to its tab; a hidden box
  // (or one in a hidden frame) is not reached.
  for (int t = 0; t < SSTab1->count(); ++t) {
    QWidget* page = SSTab1->widget(t);
    if (!page->isAncestorOf(to)) continue;
    // Asks whether the box would show if its page were in front. Plain isVisible() is false for a
    // box on an unselected tab, so those could not be reached. The test comes before the page is
    // turned, so a refused move leaves the tab alone.
    if (!to->isVisibleTo(page)) return;
    SSTab1->setCurrentIndex(t);
    break;
  }
  if (!to->isVisibleTo(this)) return;
  // This reason counts as leaving in eventFilter, so the blank-name message and LearnAccountKind
  // also work when Enter moves the focus.
  to->setFocus(Qt::OtherFocusReason);
}

// ---- showing a person ----

void frmpers::Hyouji() {
  Show(false);
}

void frmpers::ShowDate(DateGroup& dg, int y, int m, int d) {
  // Each setText runs OnDateBox, which during Show sets the matching spinner and stores nothing.
  dg.box[0]->setText(QString::number(y));
  dg.box[1]->setText(QString::number(m));
  dg.box[2]->setText(QString::number(d));
}

void frmpers::ClearOptions(QRadioButton* const* options, int n) {
  for (int i = 0; i < n; ++i) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the moment. The result is a group with nothing chosen, which a click cannot produce.
    options[i]->setAutoExclusive(false);
    options[i]->setChecked(false);
    options[i]->setAutoExclusive(true);
  }
}

void frmpers::ShowPayControls(int payType) {
  // Pay type 0 is hourly, 1 monthly and 2 daily. Any other number, such as the -1 Show passes,
  // hides the controls of all three.
  hourlyFrame_->setVisible(payType == 0);
  text1_[14]->setVisible(payType == 1);
  monthlyYen_->setVisible(payType == 1);
  text1_[10]->setVisible(payType == 2);
  dailyYen_->setVisible(payType == 2);
}

void frmpers::Show(bool fresh) {
  // From here to the reset near the end, the handlers take changes as filling. fresh leaves
  // gender, pay type, break times and dependants blank on screen, so that the user chooses them;
  // the record holds its starting values meanwhile.
  m_.Populating = 1;
  // A value the program cannot use (1E20, INF, NAN from an imported file)
  // is shown empty, never in exponent form or as "inf", and the record
  // holds what is shown; the file keeps it until the user saves. Showing
  // changes nothing else of the record.
  const std::vector<std::string> unusable = ClearUnusableAmounts(rec());
  const core::StaffRecord r = rec();  // what is shown
  Check1->setChecked(r.Retired != 0);
  // 2, set by a transfer export, shows as the grayed (partly checked) box.
  Check6->setTristate(r.AccountChangedState == 2);
  Check6->setCheckState(r.AccountChangedState == 2   ? Qt::PartiallyChecked
                        : r.AccountChangedState != 0 ? Qt::Checked
                                                     : Qt::Unchecked);
  // The sense is reversed: 0 means the first transfer is still to come and shows ticked. OnCheck
  // turns it round the same way, ticked to 0 and unticked to 1.
  Check4->setChecked(r.FirstTransferState == 0);
  // Box 55 is left out because the name is not in StaffTexts; it is set from StaffName below.
  for (auto& [n, box] : text1_)
    if (n <= 54) box->setText(Shown(r.StaffTexts[n]));
  for (int i = 0; i < 4; ++i) {
    Text9[i]->setText(Shown(r.AllowanceTexts[i]));
    Text10[i]->setText(Shown(r.DeductionTexts[i]));
  }
  // A stored number outside the list shows as nothing chosen, and the record keeps it until the
  // user picks a sign or changes the birth year or era.
  combo1_[0]->setCurrentIndex(r.ZodiacIndex() >= 0 && r.ZodiacIndex() < 12 ? r.ZodiacIndex() : -1);
  combo1_[4]->setCurrentIndex(core::FindEmpType(m_.EmploymentTypes, r.EmpTypeId()));
  for (int s = 0; s < 2; ++s) {
    const auto [fh, fm] = core::HourMinuteOf(r.PersonalBreakFrom[s]);
    const auto [uh, um] = core::HourMinuteOf(r.PersonalBreakUntil[s]);
    Text4[s]->setText(fresh ? QString() : QString::number(fh));
    Text8[s]->setText(fresh ? QString() : QString::number(fm));
    Text11[s]->setText(fresh ? QString() : QString::number(uh));
    Text12[s]->setText(fresh ? QString() : QString::number(um));
  }
  // The index goes first: changing it to -1 empties the edit text, so the other order could wipe
  // the name just set.
  DataCombo1->setCurrentIndex(-1);
  DataCombo1->setEditText(Shown(r.PayeeBankName));
  // Must come after the text boxes: setting the bank code there made busyohyouji refill this combo
  // for the person's bank, and the branch name has to be put in after that.
  DataCombo5->setCurrentIndex(-1);
  DataCombo5->setEditText(Shown(r.PayeeBranchName));
  // A kind that is not in the list gives -1 and shows blank; the record still holds its text.
  cmbGK_2->setCurrentIndex(cmbGK_2->findText(Shown(r.PayeeAccountKind)));
  Combo2[0]->setEditText(Shown(r.HomePrefecture));
  Combo2[1]->setEditText(Shown(r.HomeCity));
  Combo2[2]->setEditText(Shown(r.HomeTown));
  Combo22[0]->setEditText(Shown(r.EmergencyPrefecture));
  Combo22[1]->setEditText(Shown(r.EmergencyCity));
  Combo22[2]->setEditText(Shown(r.EmergencyTown));
  // A new person's 0 is 車 as for everyone else: the screen shows what the
  // record holds and what the data sheet prints.
  combo1_[2]->setCurrentIndex(r.CommuteKind() >= 0 && r.CommuteKind() < 4 ? r.CommuteKind() : -1);
  combo1_[3]->setCurrentIndex(r.BirthEra() >= 0 && r.BirthEra() < 2 ? r.BirthEra() : -1);
  text1_[55]->setText(Shown(r.StaffName));
  Text3->setText(Shown(r.StaffName));
  // Also makes the later setChecked(true) count as a change. If the last person was paid hourly
  // too, an option left checked would send no toggled, and the controls hidden below would not
  // come back.
  ClearOptions(Option1, 2);
  ClearOptions(Option2, 3);
  ClearOptions(Option3, 2);
  ShowPayControls(-1);
  if (!fresh) {
    if (r.Gender() >= 0 && r.Gender() < 2) Option1[r.Gender()]->setChecked(true);
    if (r.PayType() >= 0 && r.PayType() < 3) Option2[r.PayType()]->setChecked(true);
  }
  // Hidden first for the same reason: a payment method outside 0 and 1 selects no option and
  // leaves the bank frame hidden.
  bankFrame_->setVisible(false);
  if (r.PaymentMethod >= 0 && r.PaymentMethod < 2) Option3[r.PaymentMethod]->setChecked(true);
  PointerBusy();
  const auto picture =
      r.PhotoPath.empty() ? std::nullopt : platform::LoadPicture(Shown(r.PhotoPath));
  if (picture)
    Image1->setPixmap(QPixmap::fromImage(*picture));
  else
    Image1->clear();
  // A photo that cannot be loaded shows no picture; the path stays.
  PointerNormal();
  // The index counts from 0 and the label from 1: index 2 of 12 persons reads "3/12".
  Label9_0->setText(QStringLiteral("%1/%2").arg(m_.StaffEditIndex + 1).arg(m_.StaffCount()));
  QString remark = Shown(core::RemarkFromStored(r.Remarks[0]));
  // The pairs must go first. Replacing single carriage returns before them would turn each pair
  // into two line breaks.
  remark.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  remark.replace(QChar('\r'), QChar('\n'));
  Text2_0->setPlainText(remark);
  // Showing never changes the record: a date of 0/0/0 stays 0/0/0, and the
  // wage-entry date shows today without storing it.
  for (int g : {0, 1})
    ShowDate(dates_[g], r.StaffDateYear[g], r.StaffDateMonth[g], r.StaffDateDay[g]);
  const Ymd today = Today();
  ShowDate(dates_[4], today.y, today.m, today.d);
  settingPattern_ = true;
  for (int d = 0; d < 7; ++d) {
    // Three cases: a known shift kind at position 2 selects row 3, the unavailable mark selects
    // row 0, and the rest, including 0 and the ID of a kind no longer listed, show blank without
    // touching the record.
    const int16_t v = r.WeeklyPattern[d];
    const auto it = KindIdToIndex.find(v);
    if (v != 0 && it != KindIdToIndex.end())
      Combo3[d]->setCurrentIndex(it->second + 1);
    else if (v == PatternUnavailable)
      Combo3[d]->setCurrentIndex(0);
    else
      Combo3[d]->setCurrentIndex(-1);
  }
  settingPattern_ = false;
  Ls1Ire();
  Check2->setChecked(r.KouDeclared != 0);
  // ClearUnusableAmounts names the fields it emptied, and the dependants are found by that name,
  // so the two spellings must agree. The box then stays blank instead of showing a 0 that nobody
  // entered.
  const bool noDependants =
      std::find(unusable.begin(), unusable.end(), "扶養家族") != unusable.end();
  Text6->setText(fresh || noDependants ? QString() : Plain(r.Dependants));
  Check3->setChecked(r.HostessTaxation != 0);
  Check5->setChecked(r.FixedAcrossBands != 0);
  Check7->setChecked(r.FixedAcrossWeekdays != 0);
  // Zero and negative premiums show as an empty box, with the stored value left as it is.
  for (int i = 0; i < 4; ++i)
    Text7[i]->setText(r.InsurancePremiums[i] > 0 ? PlainSingle(r.InsurancePremiums[i]) : QString());
  // Has to follow the filling of the twelve boxes: a figure refused later goes back to this
  // person's value, not to the previous person's.
  for (int i = 0; i < 4; ++i)
    for (QLineEdit* box : {Text9[i], Text7[i], Text10[i]}) platform::RememberEntry(box);
  m_.Populating = 0;
  // Told once: cleared, the values are not met again.
  if (!unusable.empty()) platform::MsgBox(Shown(UnusableAmountsText(r.StaffName, unusable)));
}

void frmpers::Navigate(int to) {
  if (to < 0 || to >= m_.StaffCount()) return;
  // Nothing has to be saved before moving on, because the handlers have already put each edit into
  // the record.
  m_.StaffEditIndex = to;
  Hyouji();
}

void frmpers::sinki() {
  if (m_.StaffCount() >= kMaxStaff) {
    platform::MsgBox(Shown(core::kListFull));
    return;
  }
  // The record is appended before Show, which then works on the new person through rec(). The
  // limit is tested beforehand, so a full list leaves the current person on screen.
  AppendNewStaff(m_, Today());
  Show(true);
  // Adding a person counts as a change even if no box is touched afterwards.
  m_.StaffDirty = 1;
}

// ---- editors ----

void frmpers::OnText1(int n) {
  QLineEdit* box = text1_[n];
  std::string text;
  const bool amount = n == core::staff_text::kDailyWage || n == core::staff_text::kMonthlySalary;
  // On false the nested run has already stored the cleaned text, so there is nothing left to do.
  // The two wage boxes also lose their blanks.
  if (!StrippedText(box, text, amount)) return;
  // The branch list follows the bank code, also while a person is shown.
  if (n == core::staff_text::kBankCode) busyohyouji(core::ToLong(core::Val(text)));
  if (Filling()) return;
  MarkDirty();
  // The name lives in StaffName and its hidden twin; the other boxes go to StaffTexts under their
  // own number.
  if (n == 55) {
    rec().StaffName = text;
    Text3->setText(Shown(text));
  } else {
    rec().StaffTexts[n] = text;
  }
}

void frmpers::OnCombo1(int i, int pos) {
  MarkDirty();
  // A cleared combo (-1) leaves the stored value as it was.
  if (Filling() || pos < 0) return;
  core::StaffRecord& r = rec();
  switch (i) {
    case 0:
      r.ZodiacIndex() = pos;
      break;
    case 2:
      r.CommuteKind() = pos;
      break;
    case 3:
      r.BirthEra() = pos;
      // The birth year is read within its era, so a new era also gives a new zodiac sign.
      EtoToCombo();
      break;
    case 4:
      // Stores the type's ID, not its row, so that the record does not depend on the order of the
      // list.
      if (pos < m_.EmpTypeCount()) r.EmpTypeId() = m_.EmploymentTypes[pos].EmpTypeId;
      break;
  }
}

void frmpers::EtoToCombo() {
  const int z = Eto(combo1_[3]->currentIndex(), core::Val(Typed(dates_[1].box[0]->text())));
  combo1_[0]->setCurrentIndex(z);
  // Written here as well, because OnCombo1 ignores a negative position and is not called at all
  // when the row stays the same.
  if (!Filling()) rec().ZodiacIndex() = z;
}

void frmpers::OnMoney(bool deduction, int i) {
  QLineEdit* box = deduction ? Text10[i] : Text9[i];
  std::string text;
  if (!StrippedText(box, text) || Filling()) return;
  // The number is tested before it is stored; a refused one leaves the record alone. An accepted
  // one is stored in plain form: "0500" is kept as "500", while the box still shows what was
  // typed.
  if (RefuseAmount(box, core::Val(text), deduction ? AmountItem::Deduction : AmountItem::Allowance))
    return;
  MarkDirty();
  (deduction ? rec().DeductionTexts : rec().AllowanceTexts)[i] = Typed(Plain(core::Val(text)));
}

void frmpers::OnInsurance(int i) {
  std::string text;
  if (!StrippedText(Text7[i], text) || Filling()) return;
  if (RefuseAmount(Text7[i], core::Val(text), AmountItem::Insurance)) return;
  MarkDirty();
  // Held as a float, which is exact for whole yen up to 16777216. PlainSingle shows it again with
  // 7 digits when it has a fraction.
  rec().InsurancePremiums[i] = static_cast<float>(core::Val(text));
}

void frmpers::OnDependants() {
  std::string text;
  if (!StrippedText(Text6, text) || Filling()) return;
  const double v = core::Val(text);
  // When the field cannot hold the number as typed, the box is rewritten and the nested run stores
  // it. This ends because that run finds a value HeldDependants leaves alone; a change to that
  // function must keep this so.
  if (const double held = core::HeldDependants(v); held != v) {
    Text6->setText(Plain(held));  // runs the box's handler again with what it holds
    return;
  }
  MarkDirty();
  rec().Dependants = v;
}

void frmpers::OnBreak(int s, bool from) {
  if (Filling()) return;
  MarkDirty();
  // Both boxes of the pair are read whichever one changed, since the record keeps one time value:
  // 12 and 30 become TimeValue(12, 30).
  const auto whole = [](QLineEdit* e) { return core::ToInteger(core::Val(Typed(e->text()))); };
  if (from)
    rec().PersonalBreakFrom[s] = core::TimeValue(whole(Text4[s]), whole(Text8[s]));
  else
    rec().PersonalBreakUntil[s] = core::TimeValue(whole(Text11[s]), whole(Text12[s]));
}

void frmpers::OnRemarks() {
  if (Filling()) return;
  MarkDirty();
  bool refused = false;
  const std::string kept = platform::WithoutUnstorable(Typed(Text2_0->toPlainText()), refused);
  if (refused) {
    platform::MsgBox(Shown(core::kUnstorableCharacter));
    Text2_0->setPlainText(Shown(kept));  // runs this handler again with the kept text
    return;
  }
  QString typed = Shown(kept);
  // The text box works with single line feeds and the record with carriage return and line feed.
  // Show makes the opposite change.
  typed.replace(QChar('\n'), QStringLiteral("\r\n"));
  rec().Remarks[0] = core::RemarkToStored(Typed(typed));
}

void frmpers::OnPattern(int d, int pos) {
  if (Filling() || settingPattern_) return;
  // An emptied combo (-1) passes both tests below and stores 0, no pattern for that day. Row 3
  // stands for ShiftKinds[2].
  int32_t value = 0;
  if (pos == 0) {
    value = PatternUnavailable;
  } else if (pos > 0 && pos - 1 < m_.ShiftKindCount()) {
    value = m_.ShiftKinds[pos - 1].ShiftKindId;
  }
  // An ID of 40000, for example, is above 32767 and would turn into another number in the cast
  // below. The combo is put back to the stored pattern, with settingPattern_ raised so that this
  // does not come in as a new choice.
  if (value > INT16_MAX || value < INT16_MIN) {
    // The pattern holds 16-bit IDs: such a kind cannot be stored.
    platform::MsgBox(Shown("この勤務は基本出勤パターンに設定できません"));
    settingPattern_ = true;
    const auto it = KindIdToIndex.find(rec().WeeklyPattern[d]);
    Combo3[d]->setCurrentIndex(rec().WeeklyPattern[d] == PatternUnavailable ? 0
                               : it != KindIdToIndex.end() && rec().WeeklyPattern[d] != 0
                                   ? it->second + 1
                                   : -1);
    settingPattern_ = false;
    return;
  }
  MarkDirty();
  rec().WeeklyPattern[d] = static_cast<int16_t>(value);
}

void frmpers::OnDateBox(DateGroup& dg, int part) {
  // Set while OnSpin writes the boxes; without it each box would drive the spinner again.
  if (settingDates_) return;
  std::string text;
  if (!StrippedText(dg.box[part], text)) return;
  const int32_t v = core::ToLong(core::Val(text));
  if (Filling()) {
    // The spinners follow what is shown; nothing is stored.
    settingDates_ = true;
    dg.spin[part]->setValue(v);
    settingDates_ = false;
    return;
  }
  if (part == 2) {
    if (v < 0 || v > 31) {
      // A day of 45 becomes 31 in the box, and the nested run handles that. Day 0 is let through.
      dg.box[2]->setText(v < 0 ? QStringLiteral("0") : QStringLiteral("31"));
      return;
    }
  } else if ((part == 1 && (v < 1 || v > 12)) || (part == 0 && (v < 0 || v > 10000))) {
    // Half-typed months and years are left in the box and not stored. Typing "05" passes through
    // "0", which is ignored here, and then gives 5.
    return;
  }
  // Tells OnSpin that the user is typing in this part, so that it does not rewrite the text under
  // the cursor: "05" stays "05" instead of turning into "5".
  dg.typing[part] = true;
  // Moving the spinner is what stores the date, through OnSpin. If the spinner already has this
  // value, no signal is sent and the date in the record stays.
  dg.spin[part]->setValue(v);
  dg.typing[part] = false;
  MarkDirty();
  if (part == 0 && dg.g == 1) EtoToCombo();
}

void frmpers::OnSpin(DateGroup& dg, int part) {
  if (settingDates_ || Filling()) return;
  MarkDirty();
  core::StaffRecord& r = rec();
  // Read before the record is overwritten, since the test at the end needs the year from before
  // the step.
  const int32_t shownYear = r.StaffDateYear[dg.g];
  Ymd w{dg.spin[0]->value(), dg.spin[1]->value(), dg.spin[2]->value()};
  // Adjusting one part can alter the others, so all three are stored and written back, not just
  // the one that moved.
  w = StepDate(w, static_cast<DatePart>(part));
  r.StaffDateYear[dg.g] = w.y;
  r.StaffDateMonth[dg.g] = w.m;
  r.StaffDateDay[dg.g] = w.d;
  // Keeps the writes below from running OnSpin and OnDateBox again with a date that is only partly
  // set.
  settingDates_ = true;
  const int32_t values[3] = {w.y, w.m, w.d};
  for (int p : {2, 1, 0}) {
    dg.spin[p]->setValue(values[p]);
    if (!dg.typing[p]) dg.box[p]->setText(Shown(core::NumText(values[p])));
  }
  settingDates_ = false;
  // The zodiac follows a new year in the year box, as a typed year; a step
  // within the year keeps the sign the user chose.
  if (dg.g == 1 && w.y != shownYear) EtoToCombo();
}

void frmpers::OnCheck(QCheckBox* box) {
  if (Filling()) return;
  MarkDirty();
  core::StaffRecord& r = rec();
  const int16_t on = box->isChecked() ? 1 : 0;
  if (box == Check1) r.Retired = on;
  if (box == Check2) r.KouDeclared = on;
  if (box == Check3) r.HostessTaxation = on;
  if (box == Check4) r.FirstTransferState = on ? 0 : 1;
  if (box == Check6) r.AccountChangedState = on;
  // Ticking the partner runs OnCheck for it, which stores its own field and then sets this box to
  // the value it already has. That sends no signal, so the exchange stops after one round.
  if (box == Check5 || box == Check7) {
    (box == Check5 ? r.FixedAcrossBands : r.FixedAcrossWeekdays) = on;
    // With band premiums of their own on holidays and Saturdays, fixed
    // across bands and fixed across weekdays go together.
    if (m_.PremiumSwitches[1] == 1) (box == Check5 ? Check7 : Check5)->setChecked(on != 0);
  }
}

void frmpers::OnBankPick(int index) {
  if (index < 0) return;
  rec().PayeeBankName = Typed(DataCombo1->itemText(index));
  // The code goes in through its box, so OnText1 stores it, marks the change and loads the
  // branches of the new bank. The number is written without leading zeros.
  text1_[core::staff_text::kBankCode]->setText(
      QString::number(DataCombo1->itemData(index).toInt()));
}

void frmpers::OnBranchPick(int index) {
  if (index < 0) return;
  rec().PayeeBranchName = Typed(DataCombo5->itemText(index));
  // As with the bank, the box's own handler puts the branch code into the record.
  text1_[core::staff_text::kBranchCode]->setText(
      QString::number(DataCombo5->itemData(index).toInt()));
}

void frmpers::busyohyouji(int32_t bankCode) {
  platform::FillBranchCombo(DataCombo5, bankCode);
}

void frmpers::OnAccountKindPick(int index) {
  if (index < 0) return;
  MarkDirty();
  rec().PayeeAccountKind = Typed(cmbGK_2->itemText(index));
  accountKindPos_ = index;
}

void frmpers::LearnAccountKind() {
  const std::string text = Typed(cmbGK_2->currentText());
  // Runs when the focus leaves the combo. Blank text is not learned, a known kind just updates the
  // position, and a full list takes no more.
  if (text.empty()) return;
  auto& names = m_.AccountTypeNames;
  const auto it = std::find(names.begin(), names.end(), text);
  if (it != names.end()) {
    accountKindPos_ = static_cast<int>(it - names.begin());
    return;
  }
  if (static_cast<int>(names.size()) >= core::kMaxAccountTypeNames) return;
  const int shown = cmbGK_2->currentIndex();
  // Adding an entry must not look like a choice by the user, so signals are held back and the
  // selected row is put back afterwards.
  cmbGK_2->blockSignals(true);
  cmbGK_2->addItem(Shown(text));
  cmbGK_2->setCurrentIndex(shown);
  cmbGK_2->blockSignals(false);
  names.push_back(text);
  accountKindPos_ = static_cast<int>(names.size()) - 1;
}

void frmpers::OnPhoto() {
  platform::FileFilter filter;
  filter.filter = Shown("画像ファイル (*.bmp *.jpg *.jpeg *.gif *.png);;すべてのファイル (*)");
  filter.initialDir = platform::PicturesFolder();
  const auto name = platform::dialogs().OpenFile(Shown("写真ファイル指定"), filter);
  if (!name || name->isEmpty()) return;
  const auto picture = platform::LoadPicture(*name);
  // A file that cannot be loaded as a picture leaves both the photo shown and the stored path
  // unchanged.
  if (!picture) return;
  Image1->setPixmap(QPixmap::fromImage(*picture));
  MarkDirty();
  // The record keeps the path, not the image, so a file moved later shows no picture the next time
  // Show loads it.
  if (!Filling()) rec().PhotoPath = Typed(*name);
}

// ---- wage history ----

void frmpers::Ls1Ire() {
  List1->clear();
  const auto& history = rec().WageHistory;
  // The history is listed from its end: with three entries, row 0 shows WageHistory[2]. DeleteWage
  // passes the row as listed, so this order and RemoveWageRow belong together.
  for (auto it = history.rbegin(); it != history.rend(); ++it) List1->addItem(Shown(WageLine(*it)));
}

void frmpers::AddWage() {
  const double wage = core::Val(Typed(Text5->text()));
  if (wage == 0) {
    platform::MsgBox(Shown("時給が入力されていません"));
    return;
  }
  if (wage < 0) {
    platform::MsgBox(Shown("時給は0円より大きい金額を入力してください"));
    return;
  }
  // The wage is stored as a float, so the double is tested against that type before the cast.
  if (const char* problem = AmountProblem(wage, AmountKind::Single)) {
    platform::MsgBox(Shown(problem));
    return;
  }
  const DateGroup& w = dates_[4];
  // Taken from the spinners, because a box may hold a half-typed number that OnDateBox did not
  // accept.
  const Ymd start{w.spin[0]->value(), w.spin[1]->value(), w.spin[2]->value()};
  // The qualifier is needed: inside the class the plain name means this method. False means the
  // person's wage list is full and nothing was added.
  if (!staff::AddWage(rec(), start, static_cast<float>(wage))) {
    platform::MsgBox(Shown(core::kListFull));
    return;
  }
  MarkDirty();
  Ls1Ire();
}

void frmpers::DeleteWage() {
  MarkDirty();
  Command10->setEnabled(false);
  const int row = List1->currentRow();
  // The list can have a current row without a selected one, so both are tested before a wage is
  // removed.
  if (row < 0 || List1->selectedItems().isEmpty()) return;
  RemoveWageRow(rec(), row);
  Ls1Ire();
}

// ---- print ----

void frmpers::mnupriitem_Click(int index) {
  platform::PrintFrame frame;
  frame.orientationMessage = Shown("A4用紙で縦向きに印刷するとうまく印刷されます");
  // The first menu entry prints the person shown, the second prints all.
  const SheetChoice choice = index == 0 ? SheetChoice::Shown : SheetChoice::All;
  const Ymd today{m_.TodayYear, m_.TodayMonth, m_.TodayDay};
  platform::RunPrint(frame, [&](platform::PrintJob& job) {
    PrintSheetDocument(job, m_, choice, today);
  });
}

// ---- search and closing ----

void frmpers::Search(int by) {
  const auto answer = platform::dialogs().Input(
      Shown(by == 0 ? "名前を入力してください。" : "社員番号を入力してください。"),
      Shown("名簿検索"), {});
  // Nothing comes back when the input is cancelled; that and an empty answer end the search
  // quietly.
  if (!answer || answer->isEmpty()) return;
  PointerBusy();
  // Despite the name, the hits are positions in Staff, used as such for the rows below and by
  // Navigate. They hold as long as the list does not change, which the modal result screen sees
  // to.
  m_.SearchHitIds = SearchStaff(m_.Staff, Typed(*answer), by == 1);
  PointerNormal();
  if (m_.SearchHitIds.empty()) {
    QApplication::beep();
    platform::MsgBox(Shown("データが見つかりません"));
    return;
  }
  std::vector<std::string> rows;
  // One row for each hit in the same order, because frmkekka finds the chosen person by row
  // number.
  for (int32_t p : m_.SearchHitIds) rows.push_back(SearchRow(m_.Staff[p]));
  frmkekka result(m_, rows, this);
  // Closed without a click, the screen stays on the person it showed.
  if (platform::ShowModal(result) != QDialog::Accepted) return;
  Navigate(m_.SearchHit);
}

void frmpers::Unload() {
  PointerBusy();
  // A learned list found damaged was named when it was read and is left as it is.
  auto written = [](core::FileResult r) { return core::IsDamaged(r) ? core::FileResult::Ok : r; };
  const core::FileResult lists = written(core::SaveAddressListsOf(m_));
  const core::FileResult banks = written(core::SaveGkItemsOf(m_));
  // Both saves have run by now, so a failure of the first does not stop the second. If both fail,
  // the first one is reported.
  const core::FileResult r = lists != core::FileResult::Ok ? lists : banks;
  PointerNormal();
  if (r != core::FileResult::Ok) platform::Tell(core::SaveFailureText(r));
  // The screen closes even if a list could not be written. The employee records are not written
  // here: they remain in the model, with StaffDirty telling that they changed.
  accept();
}

}  // namespace staff
