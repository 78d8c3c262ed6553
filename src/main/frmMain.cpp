#include "main/frmMain.h"

#include <QFontMetrics>
#include <QImage>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <set>
#include <utility>

#include "core/FileTexts.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/files/LearnedListFiles.h"
#include "main/Exchange.h"
#include "main/FitLabel.h"
#include "main/TimeClock.h"
#include "main/frmBuckUp.h"
#include "main/frmKakunin.h"
#include "paylist/frmItiran.h"
#include "paylist/frmItiran2.h"
#include "paylist/frmItiran3.h"
#include "paylist/frmItiran7.h"
#include "platform/BankDatabase.h"
#include "platform/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "platform/ui/Modal.h"
#include "platform/ui/NumberBox.h"
#include "platform/SettingsStore.h"
#include "roster/Shift.h"
#include "roster/frmWeekSchedule.h"
#include "settings/DaySettingForm.h"
#include "settings/FirstStartGuide.h"
#include "settings/frmJK.h"
#include "settings/frmJiSet2.h"
#include "settings/frmKinmu.h"
#include "settings/frmKyukei.h"
#include "settings/frmcalender.h"
#include "settings/frmtenpo.h"
#include "staff/frmbusyo.h"
#include "timecard/timecard.h"
#include "timecard/timecard3.h"
#include "timecard/timecard4.h"
#include "transfer/frmGinko.h"
#include "transfer/frmGinko2.h"
#include "transfer/frmTesuu.h"
#include "screenkit/FormKit.h"

namespace mainwin {

using core::FileResult;

namespace {

// Twips to pixels: 15 twips a pixel.
constexpr int Px(int twips) {
  return twips / 15;
}
QRect Twips(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}

QFont Gothic(double points, bool bold, bool mono = false) {
  return platform::ScreenFont(mono ? platform::Face::Gothic : platform::Face::PGothic, points,
                              bold);
}

using platform::Q;

// Noto Sans is wider than the fonts the form was drawn for: a caption that
// would be cut off widens its control to the right, and where the free
// space between `left` and `right` ends there, to the left as well.
void FitWidth(QWidget* w, int left = 0, int right = Px(11775)) {
  const int needed = std::min(w->sizeHint().width(), right - left);
  if (needed <= w->width()) return;
  const int x = std::max(left, std::min(w->x(), right - needed));
  w->setGeometry(x, w->y(), needed, w->height());
}

void SetBackground(QWidget* w, const QColor& c) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, c);
  w->setPalette(p);
}

QString ProblemText(const FileProblem& p) {
  if (core::IsDamaged(p.Status)) return Q(core::DamagedFileText(p.File, p.Status));
  if (p.Status == FileResult::TooLarge) return Q(core::TooLargeFileText(p.File));
  return Q("ファイル（" + p.File + "）に書き込めませんでした。" + core::WriteBlockerText());
}

// Shows screen T modally over the main window.
template <typename T>
std::function<void()> Screen(core::DataModel& m, QWidget* parent) {
  return [&m, parent] {
    T form(m, parent);
    platform::ShowModal(form);
  };
}

// Shows screen T after its opening (Form_Load).
template <typename T>
std::function<void()> LoadedScreen(core::DataModel& m, QWidget* parent) {
  return [&m, parent] {
    T form(m, parent);
    form.Form_Load();
    platform::ShowModal(form);
  };
}

// The roster keeps what its own opening loaded when it first becomes active.
std::function<void()> RosterScreen(core::DataModel& m, QWidget* parent) {
  return [&m, parent] {
    m.SkipReloadOnActivate = 1;
    roster::Shift form(m, parent);
    form.Form_Load();
    platform::ShowModal(form);
  };
}

// The weekly schedule is not shown when it finds no department to show.
std::function<void()> WeekScheduleScreen(core::DataModel& m, QWidget* parent) {
  return [&m, parent] {
    roster::frmWeekSchedule form(m, parent);
    if (form.Form_Load()) platform::ShowModal(form);
  };
}

// Shows timecard window T with TimecardMode 1.
template <typename T>
std::function<void()> TimecardScreen(core::DataModel& m, QWidget* parent) {
  return [&m, parent] {
    m.TimecardMode = 1;
    {
      T form(m, parent);
      form.Form_Load();
      platform::ShowModal(form);
    }
    m.TimecardMode = 0;
  };
}

}  // namespace

frmMain::frmMain(core::DataModel& m, QWidget* parent) : QWidget(parent), m_(m) {
  setObjectName("frmMain");
  Build();
}

frmMain::~frmMain() = default;

void frmMain::PaintUnseen() {
  QImage image(size(), QImage::Format_ARGB32_Premultiplied);
  render(&image);
  // The texts the opening fills in (date, time, names) need the faces of
  // their scripts, which an empty window does not load: each font of the
  // window lays out a sample of them once.
  std::set<QString> fonts;
  for (const QWidget* w : findChildren<QWidget*>())
    if (fonts.insert(w->font().key()).second)
      QFontMetrics(w->font()).tightBoundingRect(Q("0123456789: 年月日 山田花子 ｶﾞｲﾄﾞ ゆうこ"));
}

int frmMain::TimerInterval() const {
  return Timer1->isActive() ? Timer1->interval() : 0;
}

void frmMain::SetTimerInterval(int ms) {
  if (ms <= 0) {
    Timer1->stop();
  } else {
    Timer1->setInterval(ms);
    if (!Timer1->isActive()) Timer1->start();
  }
}

QPushButton* frmMain::AddButton(QWidget* parent, const char* name, const char* caption, QRect r,
                                const char* tooltip, bool child, bool limited,
                                std::function<void()> open, const char* colour) {
  auto* b = new QPushButton(Q(caption), parent);
  b->setObjectName(name);
  b->setGeometry(r);
  b->setFont(Gothic(9, true));
  b->setStyleSheet(platform::ButtonColourStyle(colour));
  if (tooltip && *tooltip) b->setToolTip(Q(tooltip));
  ButtonInfo info;
  info.button = b;
  info.childDisabled = child;
  info.limitedDisabled = limited;
  info.open = std::move(open);
  if (info.open)
    connect(b, &QPushButton::clicked, this, [this, n = QString(name)] { buttons_[n].open(); });
  buttons_[name] = std::move(info);
  return b;
}

void frmMain::Build() {
  setWindowTitle(Q("勤務給与pro"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(Px(11775), Px(8415));
  move(Px(885), Px(1245));
  setFont(Gothic(9, true));
  SetBackground(this, QColor(0x80, 0x80, 0xFF));

  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  Combo1->setGeometry(Twips(480, 720, 2475, 300));
  Combo1->setEditable(false);
  connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });

  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  List1->setGeometry(Twips(450, 1200, 2505, 2400));
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every line is one name in one font: its height is taken from the first,
  // not measured for a thousand names before the list first shows.
  List1->setUniformItemSizes(true);
  connect(List1, &QListWidget::currentRowChanged, this, [this](int) {
    if (!populating_) List1_Click();
  });

  platform::MakeAutoSizeLabel(this, "Label2", Q("社員番号検索"), Px(390), Px(3750));

  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setGeometry(Twips(840, 3990, 2085, 285));
  // The employee number as the number box of the employee screen stores it:
  // typed full-width by an input method, it is narrowed as typed.
  platform::NarrowNumbersAsTyped(Text1);
  connect(Text1, &QLineEdit::textChanged, this, [this](const QString&) {
    if (!populating_) Text1_Change();
  });

  Label1 = new FitLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(Twips(570, 4350, 3285, 765));
  Label1->setFont(Gothic(27.75, true, true));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFrameStyle(QFrame::Box | QFrame::Plain);

  Label5 = new FitLabel(this);
  Label5->setObjectName("Label5");
  Label5->setGeometry(Twips(60, 5340, 4515, 1065));
  Label5->setFont(Gothic(48, true, true));
  Label5->setAlignment(Qt::AlignCenter);
  Label5->setFrameStyle(QFrame::Box | QFrame::Plain);

  static const char* const clockColours[4] = {"#FF8080", "#80FF80", "#FFFF80", "#80FFFF"};
  static const int clockLeft[4] = {330, 1380, 2400, 3420};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(Q(ClockCaption(i)), this);
    b->setObjectName(QString("Command20_%1").arg(i));
    b->setGeometry(Twips(clockLeft[i], 6750, 825, 765));
    b->setFont(Gothic(9, true));
    b->setStyleSheet(platform::ButtonColourStyle(clockColours[i]));
    connect(b, &QPushButton::clicked, this, [this, i] { Command20_Click(i); });
    Command20[i] = b;
  }

  auto* Label14 = new QLabel(Q("出勤を打刻忘れた場合、日付をまたいだ｢外出」「再入」「退出」は次の日"
                               "に表示されてしまいます。"
                               "後で訂正してください。"),
                             this);
  Label14->setObjectName("Label14_2");
  // Wider than drawn so that the whole note fits above the window's bottom
  // edge in this font; nothing lies to its right down there.
  Label14->setGeometry(Twips(870, 7650, 4395, 795));
  Label14->setFont(Gothic(8.25, true));
  Label14->setWordWrap(true);
  Label14->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* Label3 = new QLabel(Q("勤務給与pro"), this);
  Label3->setObjectName("Label3");
  Label3->setGeometry(Twips(4380, 510, 2985, 525));
  Label3->setFont(Gothic(27.75, true));
  QPalette yellow = Label3->palette();
  yellow.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));
  Label3->setPalette(yellow);
  FitWidth(Label3);

  // Buttons of screens that do not exist yet stay disabled (no opener).
  // Between the employee list and the frame 全部署共通設定, which is drawn above them.
  const int freeLeft = Px(450 + 2505) + 2;
  const int freeRight = Px(4650) - 2;
  FitWidth(AddButton(this, "Command21", "タイムカード表示", Twips(3120, 2700, 1290, 525),
                     "タイムカードを表示できます", false, false,
                     Opener(TimecardScreen<timecard::timecard3>(m_, this), true)),
           freeLeft, freeRight);
  // The roster-row viewer; its button is never shown.
  auto rosterRows = [this, show = TimecardScreen<timecard::timecard4>(m_, this)] {
    show();
    m_.RosterTimecardOpen = 0;
  };
  QPushButton* Command27 = AddButton(this, "Command27", "タイムカード表示",
                                     Twips(3120, 1980, 1290, 525), "", false, false,
                                     Opener(rosterRows, true));
  FitWidth(Command27, freeLeft, freeRight);
  Command27->setVisible(false);
  AddButton(
      this, "Command3", "終了", Twips(10320, 7800, 1215, 315), "", false, false,
      [this] { close(); }, "#C0C000");

  auto frame = [this, &yellow](const char* name, const char* caption, QRect r) {
    auto* g = new QGroupBox(Q(caption), this);
    g->setObjectName(name);
    g->setGeometry(r);
    g->setFont(Gothic(9, true));
    QPalette p = yellow;
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
    g->setPalette(p);
    return g;
  };
  const QSize menuButton(Px(1500), Px(315));
  auto stack = [&](QGroupBox* g, int index, int count) {
    const int step =
        count > 1 ? std::min(32, (g->height() - 30 - menuButton.height()) / (count - 1)) : 0;
    return QRect(QPoint((g->width() - menuButton.width()) / 2, 24 + index * step), menuButton);
  };

  QGroupBox* common = frame("Frame1", "全部署共通設定", Twips(4650, 2310, 2205, 2445));
  AddButton(common, "Command14", "部署の設定", stack(common, 0, 4),
            "部署を追加したり、全銀フォーマットデータのヘッダーデータを設定できます。", true, true,
            Opener(Screen<frmtenpo>(m_, this), false));
  AddButton(common, "Command23", "銀行マスター", stack(common, 1, 4),
            "全銀フォーマットデータ用の銀行データを修正することができます。", true, true,
            Opener(Screen<transfer::frmGinko>(m_, this), false));
  AddButton(common, "Command24", "支店マスター", stack(common, 2, 4),
            "全銀フォーマットデータ用の支店データを修正することができます。", true, true,
            Opener(Screen<transfer::frmGinko2>(m_, this), false));
  AddButton(common, "Command25", "振り込み手数料", stack(common, 3, 4),
            "全銀フォーマットデータ用の振り込み手数料を設定することができます。", true, true,
            Opener(Screen<transfer::frmTesuu>(m_, this), false));
  // Two buttons the frame hides: one without any action, one for the break table.
  AddButton(common, "Command22", "日付変更時間", stack(common, 3, 4), "", false, false, [] {
  })->setVisible(false);
  AddButton(common, "Command10", "休憩時間設定", stack(common, 3, 4), "", true, true,
            Opener(Screen<frmKyukei>(m_, this), false))
      ->setVisible(false);

  QGroupBox* dept = frame("Frame2", "各部署個別設定", Twips(7005, 2310, 2205, 3465));
  AddButton(dept, "Command11", "勤務設定", stack(dept, 0, 8),
            "早番や遅番など、勤務表で使う勤務を登録・設定できます", false, true,
            Opener(Screen<frmKinmu>(m_, this), true));
  AddButton(dept, "Command26", "時間帯設定", stack(dept, 1, 8),
            "夜勤や早朝などの時給割増時間帯設定ができます", false, true,
            Opener(Screen<frmJiSet2>(m_, this), true));
  AddButton(dept, "Command9", "従業形態設定", stack(dept, 2, 8),
            "社員やアルバイトなど契約形態の設定ができます。", false, true,
            Opener(Screen<frmJK>(m_, this), true));
  AddButton(dept, "Command16", "給料日", stack(dept, 3, 8), "給料日を設定できます。", false, true,
            Opener(Screen<frmKyDay>(m_, this), true));
  AddButton(dept, "Command18", "締め日", stack(dept, 4, 8), "勤務の締め日を設定できます。", false,
            true, Opener(Screen<frmSime>(m_, this), true));
  AddButton(dept, "Command30", "休日設定", stack(dept, 5, 8), "", true, true,
            Opener(Screen<frmcalender>(m_, this), false));
  AddButton(dept, "Command29", "給料計算設定", stack(dept, 6, 8), "", true, true,
            Opener(Screen<frmKS>(m_, this), false));
  AddButton(dept, "Command4", "従業員管理", stack(dept, 7, 8), "従業員の登録・変更・削除ができます",
            false, true, Opener(Screen<staff::frmbusyo>(m_, this), true));

  QGroupBox* tools = frame("Frame3", "ツール", Twips(9390, 2310, 2205, 3615));
  AddButton(tools, "Command1", "勤務表", stack(tools, 0, 7), "勤務表を作成・変更することができます",
            false, true, Opener(RosterScreen(m_, this), true));
  AddButton(tools, "Command31", "週間勤務表", stack(tools, 1, 7),
            "勤務表を作成・変更することができます", true, true,
            [this] { OpenKeepingClock(WeekScheduleScreen(m_, this)); });
  AddButton(tools, "Command2", "タイムカード", stack(tools, 2, 7),
            "タイムカード計算による給料計算ができます", false, true,
            Opener(TimecardScreen<timecard::timecard>(m_, this), true));
  AddButton(tools, "Command12", "給料一覧", stack(tools, 3, 7), "1ヶ月の給料の一覧を表示します。",
            true, true, Opener(LoadedScreen<paylist::frmItiran>(m_, this), true));
  AddButton(tools, "Command28", "給料一覧(当日)", stack(tools, 4, 7), "", true, true,
            Opener(Screen<paylist::frmItiran7>(m_, this), true));
  AddButton(tools, "Command15", "年間給料", stack(tools, 5, 7), "年間の給料の一覧を表示します",
            true, true, Opener(Screen<paylist::frmItiran2>(m_, this), true));
  AddButton(tools, "Command19", "個人年間給料", stack(tools, 6, 7),
            "年間の給料の一覧を個人別に表示します。", true, true,
            Opener(Screen<paylist::frmItiran3>(m_, this), true));

  QGroupBox* files = frame("Frame4", "ファイル処理", Twips(9480, 6060, 2055, 1515));
  AddButton(files, "Command6", "バックアップ", stack(files, 0, 2),
            "勤務のデータを一括でバックアップします", true, true,
            Opener(Screen<frmBuckUp>(m_, this), false));
  AddButton(files, "Command5", "リカバリー", stack(files, 1, 2),
            "勤務のデータを一括でリカバリーします", true, true, [this] { Command5_Click(); });

  QGroupBox* exchange = frame("Frame5", "データ受け渡し処理", Twips(5280, 5880, 3045, 1545));
  const QSize wide(Px(2730), Px(345));
  const int wideLeft = (exchange->width() - wide.width()) / 2;
  AddButton(exchange, "Command7", "書き出しデータ作成", QRect(QPoint(wideLeft, 30), wide),
            "子機用のフロッピーデータを作成します。", false, false, [this] { Command7_Click(); });
  AddButton(exchange, "Command8", "データ読み取り", QRect(QPoint(wideLeft, 66), wide),
            "フロッピーから子機のデータを吸い上げます。", true, true, [this] { Command8_Click(); });

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

bool frmMain::Allowed(const ButtonInfo& info) const {
  const bool off = (m_.LimitedUser == 1 && info.limitedDisabled) ||
                   (m_.ChildMachine == 1 && info.childDisabled);
  return info.open != nullptr && !off;
}

void frmMain::ApplyEnableRules() {
  for (auto& [name, info] : buttons_) info.button->setEnabled(Allowed(info));
}

std::function<void()> frmMain::Opener(std::function<void()> show, bool hourglass) {
  return [this, show = std::move(show), hourglass] { OpenScreen(show, hourglass); };
}

void frmMain::OpenScreen(const std::function<void()>& show, bool hourglass) {
  if (hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
  SetTimerInterval(0);
  w_.ChildWindowOpen = 1;
  show();
  w_.ChildWindowOpen = 0;
  Form_Activate();
}

void frmMain::OpenKeepingClock(const std::function<void()>& show) {
  show();
  Form_Activate();
}

void frmMain::Form_Load() {
  if (m_.ChildMachine == 1) Combo1->setEnabled(false);
  ApplyEnableRules();
  SetTimerInterval(1000);
  m_.CurYear = m_.TodayYear;
  m_.CurMonth = m_.TodayMonth;
  SetMonthVariables(m_, w_);

  const FileResult depts = core::LoadDepartments(core::GlobalFile(m_, "rozive.dat"), m_);
  if (depts == FileResult::Missing) {
    RunFirstStartGuide();
  } else if (core::IsDamaged(depts)) {
    // The guidance would save a new table over the damaged one.
    departmentsDamaged_ = true;
    TellProblems({{depts, "rozive.dat"}});
  }

  // A damaged GKitem.dat is named here; the employee screen leaves it alone.
  if (const FileResult r = core::LoadGkItems(core::GlobalFile(m_, "GKitem.dat"), m_);
      core::IsDamaged(r))
    TellProblems({{r, "GKitem.dat"}});
  // The fee screen writes nothing over a table it could not read whole.
  const FileResult fees = core::LoadTransferFees(core::GlobalFile(m_, "fkts.dat"), m_);
  m_.TransferFeesDamaged = core::IsDamaged(fees) ? 1 : 0;
  if (m_.TransferFeesDamaged) TellProblems({{fees, "fkts.dat"}});

  // Only a department table read whole names every folder the file belongs in.
  const std::vector<std::string> failed =
      departmentsDamaged_ ? std::vector<std::string>{} : MoveDataFolderTimeBands(m_);
  for (const std::string& name : failed)
    platform::MsgBox(Q("時間帯設定のファイル（jikan.dat）を部署「" + name +
                       "」のフォルダにコピーできませんでした。"));

  FillDepartments();
  SelectCurrentDepartment();

  core::LoadExchangeSettings(core::GlobalFile(m_, "fcset.dat"), m_);
  UpdateClockLabels();
  justLoaded_ = true;
}

void frmMain::RunFirstStartGuide() {
  settings::FirstStartGuideOptions o;
  o.firstRunSetup = true;
  o.timeBandMessage = settings::kMainTimeBandMessage;
  o.aroundScreen = [this](bool opening) {
    if (opening) SetTimerInterval(0);
    w_.ChildWindowOpen = opening ? 1 : 0;
  };
  settings::RunFirstStartGuide(m_, this, o);
}

void frmMain::FillDepartments() {
  populating_ = true;
  Combo1->clear();
  for (const std::string& name : m_.DeptNames) Combo1->addItem(Q(name));
  Combo1->setCurrentIndex(-1);
  populating_ = false;
}

void frmMain::SelectCurrentDepartment() {
  if (m_.CurDept < 0 || m_.CurDept >= Combo1->count()) return;
  populating_ = true;
  Combo1->setCurrentIndex(m_.CurDept);
  populating_ = false;
  Combo1_Click();
}

void frmMain::Form_Activate() {
  if (w_.ChildWindowOpen == 1) return;
  if (!std::exchange(justLoaded_, false)) {
    // A screen that showed another month (a timecard, a list of another
    // year or day) leaves CurYear and CurMonth there; the main window lists,
    // stamps and writes back today's month, never the one the screen showed.
    m_.CurYear = m_.TodayYear;
    m_.CurMonth = m_.TodayMonth;
    SetMonthVariables(m_, w_);
    FillDepartments();
    SelectCurrentDepartment();
  }
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  populating_ = true;
  Text1->clear();
  populating_ = false;
  SetTimerInterval(1000);
}

void frmMain::ShowList(const std::vector<std::string>& names) {
  populating_ = true;
  List1->clear();
  for (const std::string& n : names) List1->addItem(Q(n));
  List1->clearSelection();
  List1->setCurrentRow(-1);
  populating_ = false;
  w_.SelectedListRow = -1;
}

void frmMain::TellProblems(const std::vector<FileProblem>& problems) {
  for (const FileProblem& p : problems) {
    // The window reloads its department each time it comes back to the front:
    // a damaged file is named once a run, not after every screen.
    if (core::IsDamaged(p.Status)) {
      const bool hasDept = m_.CurDept >= 0 && m_.CurDept < static_cast<int32_t>(m_.DeptNames.size());
      const std::string key = (hasDept ? m_.DeptNames[m_.CurDept] : std::string()) + '/' + p.File;
      if (!toldDamaged_.insert(key).second) continue;
    }
    platform::MsgBox(ProblemText(p));
  }
}

void frmMain::TellNotAdded(const period::RosterCompletion& completion) {
  TellOnce(period::NotAddedText(completion));
}

void frmMain::TellOnce(const std::string& text) {
  if (text.empty()) return;
  // Told once a run for a department's month, like a damaged file: the
  // window completes the roster again each time it comes back to the front.
  const bool hasDept = m_.CurDept >= 0 && m_.CurDept < static_cast<int32_t>(m_.DeptNames.size());
  const std::string key = (hasDept ? m_.DeptNames[m_.CurDept] : std::string()) + '/' +
                          core::MonthFile(m_.CurYear, m_.CurMonth) + '/' + text;
  if (!toldNotAdded_.insert(key).second) return;
  platform::MsgBox(Q(text), platform::Buttons::Ok, platform::Icon::Exclamation);
}

void frmMain::SetClockButtonsEnabled(bool enabled) {
  for (QPushButton* b : Command20) b->setEnabled(enabled);
}

void frmMain::Combo1_Click() {
  const int index = Combo1->currentIndex();
  if (index < 0) return;
  SetTimerInterval(0);
  SetClockButtonsEnabled(false);
  SwitchOutcome out = SwitchDepartment(m_, w_, index, readAhead_ ? &*readAhead_ : nullptr);
  readAhead_.reset();
  ShowList(out.Names);
  if (out.UnusableFolder) platform::MsgBox(Q(core::UnusableDeptText(m_.DeptNames[index])));
  TellProblems(out.Problems);
  TellOnce(out.JoinedText);
  TellNotAdded(out.Completion);
  // A department without employees has no roster, timecard or weekly
  // schedule; one with employees gives them back to a full user only. A
  // limited user keeps what he has: one who cancelled a password on this
  // window loses nothing by it.
  for (const char* name : {"Command1", "Command2", "Command31"}) {
    ButtonInfo& info = buttons_[name];
    if (m_.StaffCount() == 0)
      info.button->setEnabled(false);
    else if (m_.LimitedUser == 0)
      info.button->setEnabled(Allowed(info));
  }
  SetClockButtonsEnabled(true);
  SetTimerInterval(1000);
}

void frmMain::List1_Click() {
  w_.SelectedListRow = List1->currentRow();
  if (w_.SelectedListRow >= 0 &&
      w_.SelectedListRow < static_cast<int32_t>(w_.ListRowToStaff.size()))
    m_.SelectedStaff = w_.ListRowToStaff[w_.SelectedListRow];
}

void frmMain::Text1_Change() {
  const std::string text = platform::FromDisplay(Text1->text());
  if (text.empty()) return;
  const int32_t row = FindByEmployeeNumber(m_, w_, text);
  populating_ = true;
  List1->clearSelection();
  List1->setCurrentRow(row);
  if (row >= 0) List1->item(row)->setSelected(true);
  populating_ = false;
  List1_Click();
}

void frmMain::UpdateClockLabels() {
  const QDateTime now = platform::Now();
  Label5->setText(now.time().toString(QStringLiteral("H:mm:ss")));
  Label1->setText(
      Q(core::NumText(now.date().month()) + "月" + core::NumText(now.date().day()) + "日"));
}

void frmMain::Timer1_Timer() {
  if (w_.ChildWindowOpen == 1) return;
  const QDate today = platform::Now().date();
  if (NeedsRollOver(m_, today.year(), today.month())) {
    SetClockButtonsEnabled(false);
    if (m_.CurDept >= 0 && m_.CurDept < static_cast<int32_t>(m_.DeptNames.size())) {
      SwitchOutcome out = RollOverMonth(m_, w_, today.year(), today.month(), today.day());
      ShowList(out.Names);
      TellProblems(out.Problems);
      TellOnce(out.JoinedText);
      TellNotAdded(out.Completion);
    } else {
      m_.TodayYear = today.year();
      m_.TodayMonth = today.month();
      m_.TodayDay = today.day();
      m_.CurYear = today.year();
      m_.CurMonth = today.month();
      SetMonthVariables(m_, w_);
    }
    SetClockButtonsEnabled(true);
  }
  UpdateClockLabels();
}

void frmMain::Command20_Click(int index) {
  if (w_.SelectedListRow == -1) {
    platform::MsgBox(Q("人が選択されていません"));
    return;
  }
  m_.ClockName = platform::FromDisplay(List1->item(w_.SelectedListRow)->text());
  m_.ClockAction = ClockCaption(index);
  w_.ChildWindowOpen = 1;
  SetTimerInterval(0);
  {
    frmKakunin dlg(m_, this);
    platform::ShowModal(dlg);
  }
  w_.ChildWindowOpen = 0;
  if (m_.ConfirmDlgCancelled == 1) {
    // The window becomes active again behind the closed dialog.
    Form_Activate();
    return;
  }
  w_.ChildWindowOpen = 1;

  const QDateTime now = platform::Now();
  ClockMoment moment;
  moment.Year = now.date().year();
  moment.Month = now.date().month();
  moment.Day = now.date().day();
  moment.Hour = now.time().hour();
  moment.Minute = now.time().minute();
  moment.Stamp = platform::ToDayNumber(
      QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
  ClockPrompts ui;
  ui.Ask = [](const std::string& text, const std::string& title) {
    return platform::MsgBox(Q(text), platform::Buttons::YesNo, platform::Icon::Question,
                            Q(title)) == platform::Answer::Yes;
  };
  ui.Tell = [](const std::string& text) { platform::MsgBox(Q(text)); };
  StampClock(m_, w_, index, moment, ui);

  SetTimerInterval(1000);
  w_.ChildWindowOpen = 0;
}

void frmMain::closeEvent(QCloseEvent* e) {
  if (!closing_) {
    closing_ = true;
    saigo();
  }
  e->accept();
  if (quitOnClose_) QTimer::singleShot(0, qApp, &QApplication::quit);
}

void frmMain::saigo() {
  SetTimerInterval(0);
  // A department table that could not be read is never replaced by what
  // little was read; after a recovery the files are the backup's, which the
  // next start is to read, and the tables in memory are of before it.
  if (!recovered_) TellProblems(SaveCountersAndDepartments(m_, !departmentsDamaged_));

  const QWidgetList windows = QApplication::topLevelWidgets();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (*it != this && (*it)->isVisible()) (*it)->close();
  }

  if (!isMinimized()) {
    platform::SaveSetting("MainLeft", QString::number(x() * 15));
    platform::SaveSetting("MainTop", QString::number(y() * 15));
    platform::SaveSetting("MainWidth", QString::number(width() * 15));
    platform::SaveSetting("MainHeight", QString::number(height() * 15));
  }
  if (m_.ChildMachine == 1) return;

  platform::ResetDEMain();

  // A file its reader refuses never takes the place of the backup's copy,
  // which may be the only whole one: the backup checks what it copies.
  const bool backedUp = AskAndRefreshAutoBackup();
  // The install record carries this run's print options: they are kept only
  // when the run ends with its backup in place, and a recovery's own record
  // stays as the backup brought it.
  if (!backedUp || recovered_) return;
  const FileProblem install = SaveInstall(m_);
  if (install.Status != FileResult::Ok) TellProblems({install});
}

bool frmMain::AskAndRefreshAutoBackup() {
  const platform::Answer a = platform::MsgBox(
      Q("自動バックアップに上書きしますか？\n"
        "エラーが出た場合は上書きしないでここでは「いいえ」を選択し、あとで自動バックアップを復元し"
        "てください。\n"
        "バックアップに上書き保存する場合は「はい」を押してください。"),
      platform::Buttons::YesNo, platform::Icon::Question, Q("バックアップの確認"));
  if (a != platform::Answer::Yes) return true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const platform::TreeCopyResult copied = RefreshAutoBackup(m_);
  QApplication::restoreOverrideCursor();
  // What was left out or left behind is named, never told as success.
  const std::string told = CopyOutcomeText("バックアップ", copied);
  if (!told.empty()) {
    platform::MsgBox(Q(told));
  } else if (!copied) {
    platform::MsgBox(
        Q("書き込みに失敗しました。フロッピーディスクならば書込み保護か、またはデータが入りきら"
          "ない可能性があります。その場合は別のデバイス(MOなど)をご用意ください。"));
  } else {
    platform::MsgBox(Q("バックアップが正常に終了しました"));
  }
  return copied.Copied;
}

}  // namespace mainwin
