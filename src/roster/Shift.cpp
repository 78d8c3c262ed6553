/*
 * Runs the roster dialog: it shows one department's pay period as a grid of people by days and
 * takes edits, totals, undo and saving from there. Choosing a department or month first asks about
 * unsaved changes, then builds the previous period, the shown period, the grid and the totals, in
 * that order. A cell edit changes the record in the model and recounts only its person and day.
 * Clicks leave their place in CurGridRow and CurDayIndex, which the double-click, the recount and
 * the erase button read later. UnsavedChanges in the model decides whether the save question
 * appears, and SaveCancelled carries its outcome back to the caller.
 */
#include "roster/Shift.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/DepartmentData.h"
#include "core/Helpers.h"
#include "core/IdCounterFile.h"
#include "core/ListRules.h"
#include "core/Paths.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "period/PayPeriod.h"
#include "period/PeriodRoom.h"
#include "platform/Display.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/Pointer.h"
#include "roster/DayChart.h"
#include "roster/Palette.h"
#include "roster/RosterEdit.h"
#include "roster/frmAbt.h"
#include "settings/DaySettingForm.h"
#include "settings/FirstStartGuide.h"
#include "screenkit/FormKit.h"
#include "settings/frmJiSet2.h"
#include "settings/frmKinmu.h"
#include "settings/frmtenpo.h"
#include "staff/frmpers.h"

namespace roster {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Layout numbers are in twips, 15 to a pixel. The division drops the rest, so 1212 becomes 80
// pixels.
int Px(int twips) {
  return twips / 15;
}
using platform::Q;
QColor Colour(Rgb c) {
  return QColor(c.r, c.g, c.b);
}
QColor Palette(int n) {
  return Colour(PaletteColour(n));
}

const QString kButtonStyle = platform::ButtonColourStyle(QStringLiteral("#00C0C0"));

QPushButton* Button(QWidget* p, const char* name, const char* caption, int x, int y, int w, int h,
                    const char* tip = "") {
  QPushButton* b = platform::MakeButton(p, name, QString::fromUtf8(caption), Px(x), Px(y), Px(w),
                                        Px(h), QString::fromUtf8(tip));
  b->setStyleSheet(kButtonStyle);
  // Push buttons in a QDialog are auto-default otherwise, and Enter in the search field would
  // press one of them.
  b->setAutoDefault(false);
  return b;
}

QLabel* Label(QWidget* p, const char* name, const char* caption, int x, int y, int w, int h) {
  return platform::MakeLabel(p, name, QString::fromUtf8(caption), Px(x), Px(y), Px(w), Px(h));
}

// The width comes from the first row, so every row needs at least that many cells. An empty table
// leaves a one-cell grid, and a lone row or column is not fixed.
void FillGrid(platform::Grid* g, const TextTable& t, int fixedCols) {
  const int rows = static_cast<int>(t.size());
  const int cols = rows > 0 ? static_cast<int>(t[0].size()) : 1;
  g->SetRows(std::max(1, rows));
  g->SetCols(std::max(1, cols));
  g->SetFixedRows(rows > 1 ? 1 : 0);
  g->SetFixedCols(cols > 1 ? fixedCols : 0);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      g->SetTextMatrix(r, c, Q(t[static_cast<size_t>(r)][static_cast<size_t>(c)]));
}

// Writes the staff file and the ID counters as the roster leaves them. A
// save refused (a full disk, more than the file holds) keeps the file as it
// was and is told.
void SaveStaffOf(core::DataModel& m) {
  const std::string& dept = m.DeptNames[static_cast<size_t>(m.CurDept)];
  core::FileResult r = core::SaveStaff(core::DeptFile(m, dept, "meibo.dat"), m.Staff);
  // The counters are written only after the staff file went through, so a refused staff save
  // leaves them alone and the first failure is the one told.
  if (r == core::FileResult::Ok) r = core::SaveIdCountersOf(m);
  if (r != core::FileResult::Ok) platform::Tell(core::SaveFailureText(r));
}

}  // namespace

// Only the controls are made here. No data is read until the first show or Form_Load.
Shift::Shift(core::DataModel& model, QWidget* parent) : QDialog(parent), m_(model) {
  BuildControls();
}

void Shift::BuildControls() {
  setObjectName("Shift");
  setFont(platform::FormFont(9));
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
  setPalette(pal);
  // Full screen width, the screen's height less 400 twips.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // 400 twips are 26 pixels, so a screen with 1040 usable pixels gives a height of 1014. The
  // height never falls below 600 pixels, even on a smaller screen.
  setFixedSize(screen.width(), std::max(Px(9000), screen.height() - Px(400)));

  Combo1 = platform::MakeCombo(this, "Combo1", 0, Px(30), Px(2475), Px(300));
  // activated fires for the user's choice and not for setCurrentIndex, which is why Opening calls
  // Combo1_Click itself.
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  Button(this, "Command5", "前の月", 2475, 15, 1215, 315);
  Button(this, "Command6", "次の月", 3690, 15, 1215, 315);
  Button(this, "Command8", "保存", 6120, 15, 1215, 315);
  Button(this, "Command7", "印刷", 7335, 15, 1215, 315);
  Button(this, "Command12", "csvﾌｧｲﾙ作成", 9765, 15, 1215, 315);
  QPushButton* back = Button(this, "Command3", "戻る", 13770, 30, 645, 315);
  back->setStyleSheet(platform::ButtonColourStyle(QStringLiteral("#C0C000")));
  Check1 = platform::MakeCheck(this, "Check1",
                               QString::fromUtf8("予定表の入力をタイムカードに反映させる"),
                               Px(11760), Px(390), Px(3900), Px(495));
  // clicked is not emitted by setChecked, so the box set while a period loads does not come
  // through here.
  connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
  Button(this, "Command28", "シフト表やりなおし", 30, 0, 1725, 285,
         "これまでの変更を全てクリアして個人データからシフトを作り直します。")
      ->setStyleSheet(platform::ButtonColourStyle(QStringLiteral("#FFFF00")));
  QPushButton* undo = Button(this, "Command1", "処理をひとつ戻す", 4275, 360, 2055, 315);
  // There is nothing to go back to until an edit has taken a snapshot; the edits enable the
  // button.
  undo->setEnabled(false);
  Label(this, "Label11", "社員番号検索", 360, 795, 1200, 270);
  // The employee number as the number box stores it: typed full-width, narrowed.
  Text1 = platform::NarrowNumbersAsTyped(
      platform::MakeEdit(this, "Text1", Px(1560), Px(780), Px(2085), Px(285)));
  connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) { Text1_Change(t); });

  Button(this, "Command11", "勤務設定", 4320, 690, 1605, 315);
  Button(this, "Command13", "時間帯設定", 8550, 15, 1212, 315);
  Button(this, "Command14", "部署の追加", 360, 390, 1395, 315);
  Button(this, "Command18", "締め日", 12555, 15, 1170, 315);
  Button(this, "Command10", "新規名簿登録者の追加", 6330, 360, 2295, 315);
  QPushButton* tc = Button(this, "Command9", "タイムカード", 8610, 360, 1716, 315,
                           "タイムカードの記録、労働時間、給料の計算ができます");
  // The button stays hidden, but Command9_Click is still called directly in timecard mode.
  tc->setVisible(false);
  Button(this, "Command19", "時間出勤表", 6120, 690, 1395, 315);
  Button(this, "Command16", "先月最終", 7590, 690, 1095, 315,
         "先月の最終出勤状態ウィンドウを表示します");
  Button(this, "Command21", "日別集計表示", 8760, 690, 1395, 315);
  Button(this, "Command22", "人別集計表示", 10230, 690, 1395, 315);
  // Right of the plan-to-timecard box, where the captions have room.
  Button(this, "Command36", "予定表からの給料一覧", 15660, 360, 2295, 315);
  Button(this, "Command38", "備考表示", 18030, 360, 1095, 315);
  Button(this, "Command29", "時間別人数表の表示", 30, 0, 1725, 285);
  Label(this, "Label7_1", "曜日クリックで祭日(赤色)表示切替", 15660, 825, 3600, 270);

  Grid1 = new platform::Grid(this);
  Grid1->setObjectName("Grid1");
  Grid1->SetFixedCols(1);
  connect(Grid1, &platform::Grid::Click, this, [this] { Grid1_Click(); });
  connect(Grid1, &platform::Grid::DblClick, this, [this] { Grid1_DblClick(); });

  Label(this, "Label5", "表内のセルをダブルクリックしてもシフトを切り替えることができます。", 30, 0,
        6000, 270);
  Label(this, "Label3",
        "シフト表の集計項目をダブルクリックすると集計項目を切り替えることができます。", 1800, 0,
        7000, 270);
  Label(this, "Label4", "人の名前をダブルクリックすると個人データの変更ができます。", 7000, 0, 6000,
        270);

  Frame1 = platform::MakeFrame(this, "Frame1", QString::fromUtf8("出勤種別"), Px(1800), 0,
                               Px(25 * 405 + 5220), Px(930));
  for (int i = 0; i < 50; ++i) {
    // Two rows of 25: button 27 stands at x = 120 + 2 * 405 = 930 and y = 240 + 285 = 525.
    const int x = 120 + (i % 25) * 405, y = 240 + (i / 25) * 285;
    QPushButton* b = Button(Frame1, "", "", x, y, 405, 285);
    b->setObjectName(QStringLiteral("Command2_%1").arg(i));
    // Pressing a kind only selects it. It is written by the next click on a day cell, through
    // WriteCell.
    connect(b, &QPushButton::clicked, this, [this, i] { SelectedKind = i; });
    Command2[static_cast<size_t>(i)] = b;
  }
  Button(Frame1, "Command4", "消去", 120 + 25 * 405 + 60, 240, 800, 285,
         "シフト表内の選択したデータを削除します");
  Combo2 =
      platform::MakeCombo(Frame1, "Combo2", Px(120 + 25 * 405 + 60), Px(525), Px(3000), Px(300));
  // Entry 0 of the list is kind 50, matching Hyouji2, which puts only kinds above 49 into it.
  connect(Combo2, &QComboBox::activated, this, [this](int i) { SelectedKind = i + 50; });
  Label(Frame1, "Label16", "51個目からは下のドロップダウンに表示されます", 120 + 25 * 405 + 900,
        240, 4200, 285);

  // The per-hour window under the grid.
  Picture5 = new QWidget(this);
  Picture5->setObjectName("Picture5");
  Picture5->setAutoFillBackground(true);
  Label(Picture5, "Label13", "時間別集計表", 60, 15, 3000, 270);
  Grid7 = new platform::Grid(Picture5);
  Grid7->setObjectName("Grid7");
  Grid7->SetFixedCols(1);
  Grid7->move(0, Px(300));
  Button(Picture5, "Command32", "×", 0, 0, 315, 255);
  Button(Picture5, "Command31", "印刷", 0, 0, 705, 255);
  Button(Picture5, "Command30", "CSV", 0, 0, 705, 255);
  Picture5->hide();

  // The five floating windows.
  auto box = [this](const char* name, QRect r, bool front, const char* title, const char* hint,
                    const char* closeName, const char* closeCaption) {
    // r is in pixels while Label and Button take twips, so its width is multiplied back by 15. For
    // a box 4575 twips wide the close button starts at 3675.
    auto* b = new FloatingBox(this, name, r, Drag, front);
    QLabel* t = Label(b, "", title, 60, 45, r.width() * 15 - 1500, 270);
    t->setStyleSheet(QStringLiteral("color: white;"));
    if (hint[0] != '\0') {
      QLabel* h = Label(b, "", hint, 60, 330, r.width() * 15 - 200, 270);
      h->setStyleSheet(QStringLiteral("color: white;"));
      if (front) b->BringForwardOnClick(h);
    }
    if (front) b->BringForwardOnClick(t);
    Button(b, closeName, closeCaption, r.width() * 15 - 900, 30, 840, 255);
    return b;
  };
  const char* kHint = "上の青い部分をドラッグすると移動します";
  Picture1 = box("Picture1", QRect(Px(7170), Px(2400), Px(4575), Px(5232)), true,
                 "先月の最終出勤状態", kHint, "Command15", "非表示");
  Grid2 = new platform::Grid(Picture1);
  Grid2->setObjectName("Grid2");
  Grid2->setGeometry(Px(60), Px(660), Px(4455), Px(4500));
  Picture1->BringForwardOnClick(Grid2);
  Picture2 = box("Picture2", QRect(Px(600), Px(2400), Px(12000), Px(4000)), true, "　日別集計表",
                 kHint, "Command20", "×");
  Grid3 = new platform::Grid(Picture2);
  Grid3->setObjectName("Grid3");
  Grid3->setGeometry(Px(60), Px(660), Px(11880), Px(3280));
  Picture2->BringForwardOnClick(Grid3);
  Button(Picture2, "Command26", "印刷", 8000, 30, 705, 255);
  Button(Picture2, "Command27", "CSV", 8760, 30, 705, 255);
  Picture3 = box("Picture3", QRect(Px(900), Px(2600), Px(9000), Px(5000)), true, "従業員別集計表",
                 kHint, "Command23", "×");
  Grid4 = new platform::Grid(Picture3);
  Grid4->setObjectName("Grid4");
  Grid4->setGeometry(Px(60), Px(660), Px(8880), Px(4280));
  Picture3->BringForwardOnClick(Grid4);
  Button(Picture3, "Command24", "印刷", 5000, 30, 705, 255);
  Button(Picture3, "Command25", "CSV", 5760, 30, 705, 255);
  Picture6 = box("Picture6", QRect(Px(1200), Px(2000), Px(10500), Px(5600)), true,
                 "総出勤時間と単純給料", "", "Command35", "×");
  // Relies on the title being the first label in the box. The label has no name until the next
  // line, and Command36 later changes its text.
  Label12 = Picture6->findChildren<QLabel*>().front();
  Label12->setObjectName("Label12");
  Label(Picture6, "Label14",
        "時給は表示されている勤務表の1番始めの日の時給で設定されます。月の途中で時給が変わる場合は"
        "タイムカードで計算してください。",
        60, 330, 10380, 540)
      ->setStyleSheet(QStringLiteral("color: white;"));
  Picture6->findChild<QLabel*>("Label14")->setWordWrap(true);
  Grid6 = new platform::Grid(Picture6);
  Grid6->setObjectName("Grid6");
  Grid6->setGeometry(Px(60), Px(870), Px(10380), Px(4670));
  Picture6->BringForwardOnClick(Grid6);
  Button(Picture6, "Command34", "印刷", 7000, 30, 705, 255);
  Button(Picture6, "Command33", "CSV", 7760, 30, 705, 255);
  Picture7 = box("Picture7", QRect(Px(3600), Px(1200), Px(5000), Px(2400)), false, "", "",
                 "Command37", "×");
  Label15 = Label(Picture7, "Label15", "", 60, 330, 4880, 2000);
  Label15->setFrameShape(QFrame::Box);
  Label15->setAutoFillBackground(true);
  Label15->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto on = [this](const char* name, std::function<void()> f) {
    // Buttons are found by name anywhere below the dialog, floating windows included. The wiring
    // therefore has to follow their creation, and the names must be unique.
    connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, std::move(f));
  };
  on("Command5", [this] { StepMonth(-1); });
  on("Command6", [this] { StepMonth(1); });
  on("Command8", [this] {
    // A failed save leaves the flag up, so the save question still comes before the changes can be
    // lost.
    if (Hozon()) m_.UnsavedChanges = 0;
  });
  on("Command3", [this] { reject(); });
  on("Command28", [this] { Command28_Click(); });
  on("Command7", [this] { Command7_Click(); });
  on("Command24", [this] { Command24_Click(); });
  on("Command1", [this] { Command1_Click(); });
  on("Command4", [this] { Command4_Click(); });
  on("Command9", [this] { Command9_Click(); });
  on("Command10", [this] { Command10_Click(); });
  on("Command11", [this] {
    // The form lives inside the callback and is destroyed before OpenSettings reloads the roster.
    OpenSettings(
        [this] {
          frmKinmu f(m_, this);
          platform::ShowModal(f);
        },
        false);
  });
  on("Command13", [this] {
    OpenSettings(
        [this] {
          frmJiSet2 f(m_, this);
          platform::ShowModal(f);
        },
        false);
  });
  on("Command14", [this] {
    OpenSettings(
        [this] {
          frmtenpo f(m_, this);
          platform::ShowModal(f);
        },
        true);
  });
  on("Command18", [this] {
    OpenSettings(
        [this] {
          frmSime f(m_, this);
          platform::ShowModal(f);
        },
        false);
  });
  on("Command19", [this] {
    // 0 means that no day has been clicked yet, so the chart opens on the first one.
    if (DayChartDay == 0) DayChartDay = 1;
    Arbt();
  });
  on("Command16", [this] { Picture1->show(); });
  on("Command38", [this] { Picture7->show(); });
  on("Command21", [this] {
    Picture2->show();
    Picture2->raise();
  });
  on("Command22", [this] {
    Picture3->show();
    Picture3->raise();
  });
  on("Command36", [this] {
    Label12->setText(QString::fromUtf8("予定表からの給料一覧"));
    Picture6->show();
    Picture6->raise();
  });
  on("Command15", [this] { Picture1->hide(); });
  on("Command20", [this] { Picture2->hide(); });
  on("Command23", [this] { Picture3->hide(); });
  on("Command35", [this] { Picture6->hide(); });
  on("Command37", [this] { Picture7->hide(); });
  on("Command26", [this] { Command26_Click(); });
  on("Command31", [this] { Command31_Click(); });
  on("Command34", [this] { Command34_Click(); });
  on("Command12", [this] { ExportGridCsv(Grid1, false); });
  on("Command25", [this] { ExportGridCsv(Grid4, false); });
  on("Command27", [this] { ExportGridCsv(Grid3, false); });
  on("Command30", [this] { ExportGridCsv(Grid7, true); });
  on("Command33", [this] { ExportGridCsv(Grid6, false); });
  on("Command29", [this] {
    const int h = height() * 15;
    // The grid gives up 4000 twips to the hour panel. With h = 15000 the grid is 8300 high and the
    // panel runs from 9380 to 13380.
    Grid1->resize(Grid1->width(), Px(h - 2700 - 4000));
    Picture5->setGeometry(0, Px(h - 1620 - 4000), width(), Px(4000));
    Grid7->resize(width(), Px(3700));
    Picture5->show();
  });
  on("Command32", [this] {
    Picture5->hide();
    // Back to the height that Placement gives the grid.
    Grid1->resize(Grid1->width(), Px(height() * 15 - 2700));
  });
}

// ------------------------------------------------------------ life cycle

int Shift::Ask(const std::function<int()>& box) {
  // While this is 1 Form_Activate returns at once, so no reload can start under an open message.
  // It is set to 0 afterwards and not restored, so calls to Ask must not be nested.
  MessageShowing = 1;
  const int r = box();
  MessageShowing = 0;
  return r;
}

void Shift::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Show events can come again, for example after the window was minimised; only the first one may
  // load.
  if (activatedOnce_) return;
  activatedOnce_ = true;
  Form_Activate();
}

void Shift::Form_Load() {
  Opening(true);
}

// A full opening goes to today's month, rereads the departments and breaks, and loads the
// department through Combo1_Click. Otherwise the roster in the model stays as it is, and only the
// selection and the layout are set again.
void Shift::Opening(bool full) {
  if (full) {
    m_.UnsavedChanges = 0;
    if (m_.ChildMachine == 1) Combo1->setEnabled(false);
    m_.CurRow = 0;
    m_.CurYear = m_.TodayYear;
    m_.CurMonth = m_.TodayMonth;
    m_.MonthDays = static_cast<int16_t>(core::DaysInMonth(m_.CurYear, m_.CurMonth));
    // January is taken apart because the month before it would be 0; December has 31 days.
    PrevMonthDays = static_cast<int16_t>(
        m_.CurMonth == 1 ? 31 : core::DaysInMonth(m_.CurYear, m_.CurMonth - 1));
    core::DepartmentTable& depts = m_;
    const core::FileResult r = core::LoadDepartments(core::GlobalFile(m_, "rozive.dat"), depts);
    // A missing department file is taken as the first start, while other load results go on
    // without the guide.
    if (r == core::FileResult::Missing) RunFirstStartGuide();
    core::BreakTable& breaks = m_;
    core::LoadBreakTable(core::GlobalFile(m_, "kkjikan.dat"), breaks);
    Combo1->clear();
    for (const std::string& n : m_.DeptNames) Combo1->addItem(Q(n));
  }
  PlanToTimecardBox = 1;
  if (!full) {
    DeptChangeSuppressed = 1;
    KeepDataOnLoad = 0;
  }
  Combo1->setCurrentIndex(-1);
  // With no valid department nothing is selected and no roster is loaded.
  if (m_.CurDept >= 0 && m_.CurDept < Combo1->count()) {
    Combo1->setCurrentIndex(m_.CurDept);
    if (full) Combo1_Click();
  }
  DeptChangeSuppressed = 0;
  PlanToTimecardBox = 0;
  Placement();
  // Opens the hour panel. It must follow Placement, which sets the grid to its full height; the
  // other way round the grid would cover the panel.
  findChild<QPushButton*>("Command29")->click();
  platform::PointerNormal();
}

void Shift::RunFirstStartGuide() {
  settings::FirstStartGuideOptions o;
  // MessageShowing is held while the guide has windows up, so activation cannot reload a half-made
  // setup. The last line of this method clears it whichever callback set it last.
  o.aroundScreen = [this](bool opening) { MessageShowing = opening ? 1 : 0; };
  o.beforeMessage = [this] { MessageShowing = 1; };
  settings::RunFirstStartGuide(m_, this, o);
  MessageShowing = 0;
}

// Moves everything that depends on the window's size, working in twips. The day columns come last
// because their width follows from the window's width.
void Shift::Placement() {
  const int w = width() * 15, h = height() * 15;
  Grid1->setGeometry(0, Px(1110), width(), Px(h - 2700));
  Picture5->resize(width(), Picture5->height());
  Grid7->resize(width(), Grid7->height());
  Picture5->findChild<QPushButton*>("Command32")->move(Px(w - 345), 0);
  Picture5->findChild<QPushButton*>("Command31")->move(Px(w - 1815), 0);
  Picture5->findChild<QPushButton*>("Command30")->move(Px(w - 1080), 0);
  findChild<QPushButton*>("Command28")->move(Px(30), Px(h - 1560));
  findChild<QPushButton*>("Command29")->move(Px(30), Px(h - 960));
  // The notes at the bottom stand a little higher than the old 200 twips:
  // a line of the screen font is 270 twips high.
  findChild<QLabel*>("Label5")->move(Px(30), Px(h - 270));
  findChild<QLabel*>("Label3")->move(Px(1800), Px(h - 1500));
  findChild<QLabel*>("Label4")->move(Px(7000), Px(h - 270));
  Frame1->move(Px(1800), Px(h - 1200));
  hyouji4();
}

// Runs at the first show and, through AfterModal, after each child window. The tests go from the
// narrowest reason to leave the roster alone down to the reload, and each flag is cleared as it is
// used.
void Shift::Form_Activate() {
  if (MessageShowing == 1) return;
  // Clearing the search must not run Text1_Change, which could scroll the grid.
  Text1->blockSignals(true);
  Text1->clear();
  Text1->blockSignals(false);
  if (m_.BackFromPrintDialog == 1) {
    m_.BackFromPrintDialog = 0;
    return;
  }
  // Good for one activation: Arbt sets the flag so that the edits made in the chart are not
  // replaced by a fresh load.
  KeepDataOnLoad = m_.SkipReloadOnActivate == 1 ? 1 : 0;
  m_.SkipReloadOnActivate = 0;
  // Set by Command9_Click. Standing before the TimecardMode test, it keeps that method's
  // AfterModal from entering TimecardModeActivate again from inside its own loop.
  if (m_.RosterTimecardOpen == 1) {
    m_.RosterTimecardOpen = 0;
    return;
  }
  if (m_.TimecardMode == 1) {
    TimecardModeActivate();
    return;
  }
  Opening(KeepDataOnLoad != 1);
}

void Shift::TimecardModeActivate() {
  // The timecard screen asked for the roster's timecard: show it, then leave
  // once the save question is not cancelled.
  do {
    Command9_Click();
    // SaveCancelled is also 1 after a failed save, so the timecard opens again then too.
    HozonKakunin();
  } while (SaveCancelled == 1);
  // done() bypasses this class's reject, which would go to the save question a second time.
  done(QDialog::Rejected);
}

void Shift::AfterModal() {
  Form_Activate();
}

// The Back button, Escape and the window's close button all arrive here, since QDialog sends the
// last two through reject.
void Shift::reject() {
  HozonKakunin();
  if (SaveCancelled == 1) return;
  QDialog::reject();
}

void Shift::LoadDeptFiles(int dept) {
  const core::DepartmentLoad load = core::LoadDepartmentData(m_, dept);
  // Holds until the next department load. Hozon, namaehyouji and Command9_Click check it so that a
  // partly read department does not overwrite its files.
  DeptDamaged = !load.Ok();
  for (const std::string& f : load.Damaged)
    Ask([&] {
      return static_cast<int>(
          platform::MsgBox(Q("ファイル（" + f +
                             "）が壊れている可能性があるため読み込めませんでした。"
                             "この部署のシフト表と名簿は保存しません。"),
                           Buttons::Ok, Icon::Exclamation));
    });
}

// The save question comes before the load, while the model still holds the old department. After
// it come the files, the id maps built from them, the two periods, the grid and the totals; each
// step reads what the one before it left.
void Shift::Combo1_Click() {
  m_.CurRow = 0;
  CurGridRow = 0;
  const int index = Combo1->currentIndex();
  if (DeptChangeSuppressed == 1 || index < 0) return;
  HozonKakunin();
  if (SaveCancelled == 1) {
    SaveCancelled = 0;
    // The list already shows the refused choice, so it is put back on the department still loaded.
    // The flag keeps this from being taken for a new choice.
    DeptChangeSuppressed = 1;
    Combo1->setCurrentIndex(m_.CurDept);
    DeptChangeSuppressed = 0;
    return;
  }
  LoadDeptFiles(index);
  // The chosen items are indexes into the kind table, and the new department has its own.
  Items = SummaryItems{};
  Maps = BuildIdMaps(m_);
  HighlightRow = HighlightCol = 0;
  hyouji3();
  Hyouji2();
  AppendAroundSpacer();
  goukei();
}

// Changes the period within the loaded department, so its files, maps and chosen total items stay.
// The question is asked before the year and month move, so that a save still sees the month the
// roster belongs to.
void Shift::StepMonth(int delta) {
  HozonKakunin();
  if (SaveCancelled == 1) {
    SaveCancelled = 0;
    return;
  }
  int32_t y = m_.CurYear, mo = m_.CurMonth;
  period::StepMonth(y, mo, delta);
  m_.CurYear = y;
  m_.CurMonth = mo;
  m_.MonthDays = static_cast<int16_t>(core::DaysInMonth(y, mo));
  PrevMonthDays = static_cast<int16_t>(mo == 1 ? 31 : core::DaysInMonth(y, mo - 1));
  hyouji3();
  Hyouji2();
  AppendAroundSpacer();
  goukei();
}

void Shift::hyouji3() {
  HighlightRow = HighlightCol = 0;
  kesi();
  // The two periods share a month: it is read once.
  core::MonthReads reads;
  period::PeriodOptions previous = period::PreviousPeriodOptions();
  previous.Reads = &reads;
  // The previous period is built first in the same model, because FillLastMonth has to copy its
  // days into Grid2 before yobidasi replaces them with the shown period. Its joined months are
  // kept so that yobidasi can report both builds together.
  joinedBefore_ = period::BuildPayPeriod(m_, previous).Joined;
  int32_t py = m_.CurYear, pm = m_.CurMonth;
  period::StepMonth(py, pm, -1);
  PrevPeriodMonth = static_cast<int16_t>(pm);
  PrevPeriodYear = static_cast<int16_t>(pm == 12 ? py : 0);
  FillLastMonth();
  yobidasi(&reads);
  mise();
}

void Shift::yobidasi(core::MonthReads* reads) {
  period::PeriodOptions options =
      period::RosterOptions(OffPeriodData, RosterUndo, NoDayFlagsMonth1, NoDayFlagsMonth2,
                            [this](bool on) {
                              // The tick box and the model's flag take the loaded setting
                              // together. The guard marks this as no change by the user.
                              PlanToTimecardBox = 1;
                              Check1->setChecked(on);
                              m_.PlanToTimecard = on ? 1 : 0;
                              PlanToTimecardBox = 0;
                            });
  options.Reads = reads;
  options.KeepClosingMonth = false;
  const period::PeriodResult shown = period::BuildPayPeriod(m_, options);
  // A month both periods read (and could not write back) is told once.
  std::vector<period::JoinedMonth> months = std::move(joinedBefore_);
  // A moved-from vector has no promised content. Clearing it keeps a later call without a
  // previous-period build from telling the same months again.
  joinedBefore_.clear();
  period::AddJoined(months, shown.Joined);
  const std::string joined = period::JoinedRowsText(m_.Staff, months);
  for (const std::string& text :
       {joined, period::DamagedLoadText(shown), period::NotAddedText(shown.Completion)})
    if (!text.empty())
      Ask([&] {
        return static_cast<int>(platform::MsgBox(Q(text), Buttons::Ok, Icon::Exclamation));
      });
}

// Must run while m_.PeriodData holds the previous period, since w.Columns are day positions in
// those rows. Column 0 takes the name and columns 1 to 10 the days.
void Shift::FillLastMonth() {
  const LastMonthColumns w = LastTenDays(m_.CurYear, m_.CurMonth, m_.ClosingDay);
  Grid2->SetRedraw(false);
  Grid2->SetCols(11);
  Grid2->SetRows(1);
  Grid2->SetFixedRows(0);
  for (int c = 1; c <= 10; ++c) Grid2->SetColWidth(c, 320);
  for (size_t p = 0; p < w.DayNums.size(); ++p)
    Grid2->SetTextMatrix(0, static_cast<int>(p) + 1, QString::number(w.DayNums[p]));
  const int rows = std::min<int>(m_.RosterCount, static_cast<int>(m_.PeriodData.size()));
  Grid2->SetRows(rows + 1);
  // The heading is fixed only when a person's row follows it.
  Grid2->SetFixedRows(rows > 0 ? 1 : 0);
  for (int r = 0; r < rows; ++r) {
    // An id without a staff entry gives a negative index; the row then stays, with an empty name.
    const int32_t i = Maps.Staff(m_.RosterIds[static_cast<size_t>(r)]);
    Grid2->SetTextMatrix(r + 1, 0,
                         i >= 0 ? Q(m_.Staff[static_cast<size_t>(i)].StaffName) : QString());
    for (size_t p = 0; p < w.Columns.size(); ++p) {
      const CellView v =
          DayCell(m_.PeriodData[static_cast<size_t>(r)], w.Columns[p], m_, Maps, false);
      const int col = static_cast<int>(p) + 1;
      Grid2->SetTextMatrix(r + 1, col, Q(v.Text));
      Grid2->SetCellForeColorAt(r + 1, col, Palette(v.Colour));
      if (v.Help) Grid2->SetCellFontSizeAt(r + 1, col, 7);
    }
  }
  Grid2->SetRedraw(true);
}

// Leaves SaveCancelled at 0 when the caller may go on and at 1 when it must stop. Yes goes on only
// if the save succeeds, and No only after a second confirmation; everything else counts as a
// cancel.
void Shift::HozonKakunin() {
  SaveCancelled = 0;
  if (m_.UnsavedChanges != 1) return;
  // Lowered in advance and raised again on each path that ends as a cancel, so only saved or
  // knowingly dropped changes leave it down.
  m_.UnsavedChanges = 0;
  const std::string dept = m_.CurDept >= 0 && m_.CurDept < static_cast<int32_t>(m_.DeptNames.size())
                               ? m_.DeptNames[static_cast<size_t>(m_.CurDept)]
                               : "";
  const Answer a = static_cast<Answer>(Ask([&] {
    return static_cast<int>(
        platform::MsgBox(Q(dept + "のシフトの内容に変更があります。保存しますか？"),
                         Buttons::YesNoCancel, Icon::Question, QString::fromUtf8("保存確認")));
  }));
  if (a == Answer::Yes) {
    // A failed save keeps the roster and its changes, as a cancel does.
    if (!Hozon()) {
      SaveCancelled = 1;
      m_.UnsavedChanges = 1;
    }
    return;
  }
  if (a == Answer::No) {
    const Answer again = static_cast<Answer>(Ask([&] {
      return static_cast<int>(platform::MsgBox(
          QString::fromUtf8("本当に保存しませんか？保存しない場合は「はい」を押してください"),
          Buttons::YesNo, Icon::Question, QString::fromUtf8("保存再確認")));
    }));
    // The flag stays down here: the changes are given up and no later step asks about them again.
    if (again == Answer::Yes) return;
  }
  SaveCancelled = 1;
  m_.UnsavedChanges = 1;
}

// Returns whether the period was written and leaves UnsavedChanges to the caller. A department
// with a damaged file is refused before anything is written.
bool Shift::Hozon() {
  if (DeptDamaged) {
    Ask([&] {
      return static_cast<int>(platform::MsgBox(
          QString::fromUtf8("この部署のファイルが壊れているため、シフト表を保存できません。"),
          Buttons::Ok, Icon::Exclamation));
    });
    return false;
  }
  const period::PeriodResult r = period::SavePayPeriod(m_, &OffPeriodData);
  // A text can come without a write failure and then gets the milder icon. The return value
  // follows r.Ok() alone.
  if (const std::string text = period::SaveProblemText(r); !text.empty())
    Ask([&] {
      return static_cast<int>(platform::MsgBox(
          Q(text), Buttons::Ok, period::IsWriteFailure(r) ? Icon::Critical : Icon::Exclamation));
    });
  return r.Ok();
}

void Shift::Command28_Click() {
  const Answer a = static_cast<Answer>(Ask([&] {
    return static_cast<int>(platform::MsgBox(
        QString::fromUtf8(
            "表示されている期間のシフト表とタイムカードの、これまでの変更を全てクリアして個人データ"
            "からシフトを作り直します。よろしければ「OK」をクリックして下さい。"),
        Buttons::OkCancel, Icon::Question, QString::fromUtf8("シフトのやりなおし")));
  }));
  if (a != Answer::Ok) return;
  findChild<QPushButton*>("Command1")->setEnabled(false);
  // Only the shown period's days are cleared: the days outside it and the
  // day kinds are other periods' data and go back into the files unchanged.
  for (core::RosterRecord& row : m_.PeriodData)
    for (int d = 1; d <= m_.PeriodDays; ++d) {
      core::RosterRecord empty;
      core::CopyDayItems(empty, d, row, d, true);
    }
  // The snapshot belongs to the roster before the clearing, so it goes together with the undo
  // button.
  RosterUndo.clear();
  m_.PlanToTimecardSaved = 0;
  m_.UnsavedChanges = 1;
  Hyouji2();
  goukei();
}

void Shift::Check1_Click() {
  m_.PlanToTimecard = Check1->isChecked() ? 1 : 0;
  m_.PlanToTimecardSaved = Check1->isChecked() ? 1 : 0;
  // Only a change by the user counts as unsaved; the guard is 1 while loading sets the box.
  if (PlanToTimecardBox != 1) m_.UnsavedChanges = 1;
}

int Shift::RosterRows() const {
  // The same limit as in CountInputOf, so the rows drawn and the rows counted agree.
  return std::min<int>(m_.RosterCount, static_cast<int>(m_.PeriodData.size()));
}

// ------------------------------------------------------------ grid build

void Shift::kesi() {
  // Switches redrawing off, and mise switches it on. The pair is not counted, so one mise ends
  // several kesi, and a method that goes on filling after an inner mise has to call this again.
  for (platform::Grid* g : {Grid1, Grid2, Grid3, Grid4, Grid7}) g->SetRedraw(false);
}

void Shift::mise() {
  for (platform::Grid* g : {Grid1, Grid2, Grid3, Grid4, Grid7}) g->SetRedraw(true);
}

void Shift::hyouji4() {
  kesi();
  const int n = m_.PeriodDays;
  // Before a period is loaded there are no days to divide by.
  if (n > 0) {
    // The 3000 leaves room for the other columns, which take 1200 + 300 + 30 + 3 * 350 = 2580. A
    // window of 1920 pixels with 31 days gives 25769 / 31, rounded to 831 twips a day.
    const int w =
        static_cast<int>(std::nearbyint(static_cast<double>(width() * 15 - 3000 - n) / n));
    for (int i = 1; i <= n; ++i) {
      // The day columns start at 2 in Grid1 and at 1 in Grid7. The checks matter because the grids
      // may not have their columns yet.
      if (Grid1->Cols() > i + 1) Grid1->SetColWidth(i + 1, w);
      if (Grid7->Cols() > i) Grid7->SetColWidth(i, w);
    }
  }
  mise();
}

// Draws one day from the model; day 5 goes to column 6. Size and weight are set every time,
// because the cell may have held the other style before.
void Shift::ShowCell(int gridRow, int day, bool markHelp) {
  const int r = gridRow - kFirstPersonRow;
  const CellView v = DayCell(m_.PeriodData[static_cast<size_t>(r)], day, m_, Maps, markHelp);
  const int col = day + 1;
  Grid1->SetTextMatrix(gridRow, col, Q(v.Text));
  Grid1->SetCellForeColorAt(gridRow, col, Palette(v.Colour));
  Grid1->SetCellFontSizeAt(gridRow, col, v.Help ? 7 : 9);
  Grid1->SetCellFontBoldAt(gridRow, col, !v.Help);
}

// Draws kind k without reading the record, so k must be a valid index and the record must already
// have been written. It also undoes the small, light style that ShowCell may have left.
void Shift::ShowKindCell(int gridRow, int col, int k) {
  Grid1->SetCellForeColorAt(gridRow, col, Palette(KindColour(k)));
  Grid1->SetCellFontSizeAt(gridRow, col, 9);
  Grid1->SetCellFontBoldAt(gridRow, col, true);
  Grid1->SetTextMatrix(gridRow, col, Q(m_.ShiftKinds[static_cast<size_t>(k)].ShiftKindMark));
}

// Rebuilds grids, captions and kind buttons from the model without reading files. The totals are
// not counted here, so callers follow it with goukei.
void Shift::Hyouji2() {
  kesi();
  platform::PointerBusy();
  SetPeriodColumns(m_);
  PrevPeriodYear = 0;
  // With a closing day other than 31 and 0, January 2024 gives month 12 and year 2023, while May
  // gives month 4 and leaves the year at 0.
  if (m_.ClosingDay != 31 && m_.ClosingDay != 0) {
    PrevPeriodMonth = static_cast<int16_t>(m_.CurMonth == 1 ? 12 : m_.CurMonth - 1);
    if (m_.CurMonth == 1) PrevPeriodYear = static_cast<int16_t>(m_.CurYear - 1);
  }
  const int n = m_.PeriodDays;
  Grid7->SetRows(25);
  Grid7->SetFixedRows(1);
  // Hour labels in column 0, the days in 1 to n, a thin spacer in n + 1 and the sum in n + 2,
  // which HHTT reaches as the last column.
  Grid7->SetCols(n + 3);
  Grid7->SetColWidth(0, 1500);
  Grid7->SetColWidth(n + 1, 30);
  Grid7->SetColWidth(n + 2, 500);
  // Row 0 holds day numbers, row 1 weekdays, rows 2 to 5 the chosen kinds, row 6 their sum and row
  // 7 a thin spacer, with people below. With 31 days the day columns are 2 to 32, the spacer is 33
  // and the totals are 34 to 36. The click handlers test against these same numbers.
  Grid1->SetRows(8);
  Grid1->SetCols(n + 6);
  Grid1->SetFixedRows(1);
  Grid1->SetColWidth(0, 1200);
  Grid1->SetColWidth(1, 300);
  Grid1->SetRowHeight(7, 30);
  for (int i = 1; i <= n; ++i) {
    const auto c = static_cast<size_t>(i);
    const QString day = QString::number(m_.PeriodDayNum[c]);
    Grid1->SetTextMatrix(0, i + 1, day);
    Grid7->SetTextMatrix(0, i, day);
    Grid1->SetTextMatrix(
        1, i + 1, Q(WeekdayText(m_.PeriodDayYear[c], m_.PeriodDayMonth[c], m_.PeriodDayNum[c])));
    const bool holiday = ColumnIsHoliday(m_, i, NoDayFlagsMonth1, NoDayFlagsMonth2);
    // The colour is more than display: ToggleHoliday reads it back to tell which way to switch.
    Grid1->SetCellForeColorAt(1, i + 1, Palette(holiday ? kHolidayColour : 0));
  }
  Grid1->SetColWidth(n + 2, 30);
  for (int c = n + 3; c <= n + 5; ++c) Grid1->SetColWidth(c, 350);
  Grid7->SetTextMatrix(0, n + 2, QString::fromUtf8("合計"));
  hyouji4();
  // hyouji4 ended with mise, so redrawing is on again and has to be stopped for the long fill
  // below.
  kesi();

  Combo2->clear();
  for (int k = 0; k < m_.ShiftKindCount(); ++k) {
    const core::ShiftKind& kind = m_.ShiftKinds[static_cast<size_t>(k)];
    if (k > 49) {
      Combo2->addItem(Q(kind.ShiftKindMark + ";" + kind.ShiftKindName));
    } else {
      Command2[static_cast<size_t>(k)]->setText(Q(kind.ShiftKindMark));
      Command2[static_cast<size_t>(k)]->setToolTip(Q(KindTooltip(kind)));
      Command2[static_cast<size_t>(k)]->setEnabled(true);
    }
  }
  // Buttons beyond the department's kinds carry no kind.
  for (int k = m_.ShiftKindCount(); k < 50; ++k) {
    Command2[static_cast<size_t>(k)]->setText(QString());
    Command2[static_cast<size_t>(k)]->setToolTip(QString());
    Command2[static_cast<size_t>(k)]->setEnabled(false);
  }

  const int rows = RosterRows();
  Grid1->SetRows(8 + rows);
  for (int r = 0; r < rows; ++r) {
    const int g = r + kFirstPersonRow;
    Grid1->SetTextMatrix(g, 0, Q(PersonLabel(m_, Maps, m_.RosterIds[static_cast<size_t>(r)])));
    Grid1->SetCellFontSizeAt(g, 0, 8);
    Grid1->SetTextMatrix(g, 1, QString::fromUtf8("読"));
    Grid1->SetCellBackColorAt(g, 1, Palette(kGreyColour));
    for (int j = 1; j <= n; ++j) {
      Grid1->SetCellBackColorAt(g, j + 1, g % 2 == 0 ? Colour(kStripeColour) : Colour(kWhite));
      ShowCell(g, j, true);
    }
  }
  if (m_.RosterCount == 0) period::AppendMissingStaff(m_);
  // A thin closing row. The click handlers ignore the last row, and the highlights stop at Rows()
  // - 2 because of it.
  Grid1->SetRows(Grid1->Rows() + 1);
  Grid1->SetRowHeight(Grid1->Rows() - 1, 30);
  Grid1->SetFixedRows(1);
  setWindowTitle(Q(RosterCaption(m_)));
  for (int h = 0; h < 24; ++h) Grid7->SetTextMatrix(h + 1, 0, Q(HourLabel(h)));
  mise();
}

void Shift::AppendAroundSpacer() {
  // The period loader has appended everybody already; persons found here
  // appear at the next grid build.
  period::AppendMissingStaff(m_);
}

// ------------------------------------------------------------ totals

void Shift::ShowPersonTotals(int r) {
  const int n = m_.PeriodDays;
  const auto& p = Totals.PersonTotals[static_cast<size_t>(r)];
  // Counts 1 to 3 go into columns n + 3 to n + 5, past the spacer; with 30 days the first is
  // column 33.
  for (int i = 1; i <= 3; ++i)
    Grid1->SetTextMatrix(r + kFirstPersonRow, n + 2 + i,
                         QString::number(p[static_cast<size_t>(i)]));
}

void Shift::ShowDayTotals(int d) {
  // Counts 1 to 5 go into rows 2 to 6, and day d into column d + 1.
  for (int i = 1; i <= 5; ++i)
    Grid1->SetTextMatrix(
        i + 1, d + 1,
        QString::number(Totals.DayTotals[static_cast<size_t>(d)][static_cast<size_t>(i)]));
}

void Shift::ShowHourColumn(int d) {
  for (int h = 0; h < 24; ++h)
    Grid7->SetTextMatrix(
        h + 1, d,
        QString::number(Totals.HourCounts[static_cast<size_t>(h)][static_cast<size_t>(d)]));
}

void Shift::HHTT() {
  // Sums the counts already in Totals, so it must come after the recount.
  const std::array<int32_t, 24> t = HourTotals(Totals, m_.PeriodDays);
  for (int h = 0; h < 24; ++h)
    Grid7->SetTextMatrix(h + 1, Grid7->Cols() - 1, QString::number(t[static_cast<size_t>(h)]));
}

void Shift::goukei() {
  kesi();
  platform::PointerBusy();
  const int n = m_.PeriodDays;
  // The chosen items start at fixed indexes, so a department with few kinds can have items past
  // its table. Those get an empty heading.
  auto markOf = [&](int k) {
    return k >= 0 && k < m_.ShiftKindCount() ? m_.ShiftKinds[static_cast<size_t>(k)].ShiftKindMark
                                             : std::string();
  };
  auto nameOf = [&](int k) {
    return k >= 0 && k < m_.ShiftKindCount() ? m_.ShiftKinds[static_cast<size_t>(k)].ShiftKindName
                                             : std::string();
  };
  Grid1->SetTextMatrix(0, n + 3, Q(markOf(Items.TotalColKinds[0])));
  Grid1->SetTextMatrix(0, n + 4, Q(markOf(Items.TotalColKinds[1])));
  Grid1->SetTextMatrix(0, n + 5, QString::fromUtf8("計"));
  for (int i = 0; i < 4; ++i)
    Grid1->SetTextMatrix(i + 2, 0, Q(nameOf(Items.TotalRowKinds[static_cast<size_t>(i)])));
  Grid1->SetTextMatrix(6, 0, QString::fromUtf8("合計人数"));
  // The whole count comes before any cell is filled, since the Show methods only copy from Totals.
  CountAll(Totals, CountInputOf(m_, Maps, Items));
  for (int r = 0; r < RosterRows(); ++r) ShowPersonTotals(r);
  for (int d = 1; d <= n; ++d) {
    ShowDayTotals(d);
    ShowHourColumn(d);
  }
  HHTT();
  GoukeiPP();
  platform::PointerNormal();
  mise();
}

// Recounts the cell in CurGridRow and CurDayIndex, so an edit must be on the cell last clicked. An
// edit reaching more cells needs goukei instead.
void Shift::goukei2() {
  kesi();
  const int r = CurGridRow - kFirstPersonRow, d = CurDayIndex;
  CountCell(Totals, CountInputOf(m_, Maps, Items), r, d);
  // Checked again here because CountCell returns silently for a cell outside the roster.
  if (r >= 0 && r < RosterRows()) ShowPersonTotals(r);
  if (d >= 1 && d <= m_.PeriodDays) {
    ShowDayTotals(d);
    ShowHourColumn(d);
  }
  // One changed day moves the sum of any hour it touches, so all 24 sums are redone.
  HHTT();
  GoukeiPP();
  mise();
}

// Rebuilds the three summary windows in full from the model, also after a single edit and while
// they are hidden, so they are current when shown.
void Shift::GoukeiPP() {
  FillGrid(Grid3, PerDayTable(m_, Maps), 1);
  Grid3->SetColWidth(0, 1500);
  // The day columns are sized on the current month's days, not the period's.
  const int monthDays = std::max<int>(1, m_.MonthDays);
  // At a width of 11880 twips a 30-day month gives 9850 / 30, rounded to 328 a day.
  const int dayWidth = static_cast<int>(
      std::nearbyint(static_cast<double>(Grid3->width() * 15 - 2000 - monthDays) / monthDays));
  for (int c = 1; c < Grid3->Cols(); ++c) Grid3->SetColWidth(c, dayWidth);
  FillGrid(Grid4, PerPersonTable(m_, Maps), 1);
  Grid4->SetColWidth(0, 1500);
  for (int c = 1; c < Grid4->Cols(); ++c) Grid4->SetColWidth(c, 300);
  FillGrid(Grid6, HoursPayTable(m_, Maps), 1);
  Grid6->SetColWidth(0, 1700);
  for (int c = 1; c < 9 && c < Grid6->Cols(); ++c) Grid6->SetColWidth(c, 1000);
}

void Shift::henkou() {
  // With 31 days, a double-click on column 34 leaves CurDayIndex at 33 and gives 1; column 35
  // gives 2. Grid1_DblClick lets only these two columns through.
  const int c = CurDayIndex - m_.PeriodDays - 1;  // 1 or 2
  // A reference, so Items already holds the new kind when CountTotalColumn reads it below.
  int& item = Items.TotalColKinds[static_cast<size_t>(c - 1)];
  item = NextSummaryItem(m_.ShiftKinds, item);
  kesi();
  const int col = CurDayIndex + 1;
  Grid1->SetTextMatrix(0, col,
                       item < m_.ShiftKindCount()
                           ? Q(m_.ShiftKinds[static_cast<size_t>(item)].ShiftKindMark)
                           : QString());
  CountTotalColumn(Totals, CountInputOf(m_, Maps, Items), c);
  for (int r = 0; r < RosterRows(); ++r)
    Grid1->SetTextMatrix(
        r + kFirstPersonRow, col,
        QString::number(Totals.PersonTotals[static_cast<size_t>(r)][static_cast<size_t>(c)]));
  mise();
}

void Shift::henkouyoko() {
  // Row 3 gives count 2 and item index 1. Grid1_DblClick calls this for rows 2 to 5 only, which
  // keeps both in range.
  const int i = CurGridRow - 1;  // 1..4
  int& item = Items.TotalRowKinds[static_cast<size_t>(CurGridRow - 2)];
  item = NextSummaryItem(m_.ShiftKinds, item);
  kesi();
  Grid1->SetTextMatrix(CurGridRow, 0,
                       item < m_.ShiftKindCount()
                           ? Q(m_.ShiftKinds[static_cast<size_t>(item)].ShiftKindName)
                           : QString());
  CountTotalRow(Totals, CountInputOf(m_, Maps, Items), i);
  for (int d = 1; d <= m_.PeriodDays; ++d)
    Grid1->SetTextMatrix(
        CurGridRow, d + 1,
        QString::number(Totals.DayTotals[static_cast<size_t>(d)][static_cast<size_t>(i)]));
  mise();
}

// ------------------------------------------------------------ editing

void Shift::Grid1_Click() {
  const int row = Grid1->MouseRow(), col = Grid1->MouseCol();
  if (row < 0 || col < 0) return;
  // Forgets the last click's refusal; WriteCell sets it again if this cell has no room, and the
  // double-click then stays quiet.
  clickRefused_ = false;
  const int p = m_.PeriodDays;
  // Set before the last row is turned away, so a click on any row of a day's column chooses the
  // day for the chart.
  if (col >= 2 && col <= p + 1) DayChartDay = static_cast<int16_t>(col - 1);
  if (row == Grid1->Rows() - 1) return;
  CurGridRow = row;
  // The name column gives -1 and the pattern column 0, so only 1 to p stand for a day.
  CurDayIndex = col - 1;
  if (col >= 2 && col <= p + 1) {
    // The rows above the spacer mark the column alone, people mark row and column, a name marks
    // its row, and the spacer row marks nothing.
    if (row < 7)
      GyouHuto3();
    else if (row > 7)
      GyouHuto();
  } else if (col == 0 && row > 7) {
    GyouHuto2();
  }
  // The spacer and total columns end here; only a double-click does something there.
  if (col - 1 > p) return;
  if (row == 1 && col >= 2) {
    ToggleHoliday(col - 1);
    return;
  }
  if (row < 8) return;
  RemarksRow = row - kFirstPersonRow;
  BKHyouji();
  PatternRow = row - kFirstPersonRow;
  if (col == 1) {
    m_.UnsavedChanges = 1;
    // The snapshot must be taken before the row is refilled, or undo would bring back the new
    // pattern.
    TakeUndo(m_.PeriodData, RosterRows(), p, RosterUndo);
    // A copy of the whole row, since the pattern is written first and the days without room are
    // put back from it afterwards.
    const core::RosterRecord before = m_.PeriodData[static_cast<size_t>(PatternRow)];
    RowFromPattern(m_, Maps, PatternRow, m_.PlanToTimecard == 1);
    // Days the row has no room to keep stay as they were.
    const std::string refused = period::PutBackDaysWithoutRoom(m_, {PatternRow}, {before});
    Hyouji2();
    goukei();
    findChild<QPushButton*>("Command1")->setEnabled(true);
    if (!refused.empty())
      Ask([&] {
        return static_cast<int>(platform::MsgBox(Q(refused), Buttons::Ok, Icon::Exclamation));
      });
    return;
  }
  if (col == 0) return;
  WriteCell(row - kFirstPersonRow, col - 1);
}

// quiet suppresses only the message; the answer is the same.
bool Shift::RoomFor(int r, int d, bool quiet) {
  const period::DayRoom room = period::RoomForDay(m_, r, d);
  if (!room.Ok && !quiet)
    Ask([&] {
      return static_cast<int>(platform::MsgBox(Q(room.Text), Buttons::Ok, Icon::Exclamation));
    });
  return room.Ok;
}

// Both refusals, no room and an unavailable weekday, come before anything is touched. After them
// the order is fixed: old kind and snapshot, then the write, then the recount.
void Shift::WriteCell(int r, int d) {
  const auto i = static_cast<size_t>(d);
  // A button without a kind erases, as the erase mode does.
  const bool erase = SelectedKind < 0 || SelectedKind >= m_.ShiftKindCount();
  if (!erase && !RoomFor(r, d)) {
    clickRefused_ = true;
    return;
  }
  // This is asked for an erase as well.
  if (UnavailableOn(m_, m_.RosterIds[static_cast<size_t>(r)], m_.PeriodDayYear[i],
                    m_.PeriodDayMonth[i], m_.PeriodDayNum[i])) {
    const Answer a = static_cast<Answer>(Ask([&] {
      return static_cast<int>(
          platform::MsgBox(QString::fromUtf8("出勤不可曜日になっていますが、よろしいですか？"),
                           Buttons::OkCancel, Icon::None, QString::fromUtf8("出勤不可")));
    }));
    if (a == Answer::Cancel) return;
  }
  Grid1->SetRedraw(false);
  m_.UnsavedChanges = 1;
  core::RosterRecord& row = m_.PeriodData[static_cast<size_t>(r)];
  // Kept for a double-click, which has to cycle from the kind the cell had before its first click
  // wrote over it.
  CellKindBefore = row.DayKind[i];
  TakeUndo(m_.PeriodData, RosterRows(), m_.PeriodDays, RosterUndo);
  const int g = r + kFirstPersonRow;
  if (erase) {
    EraseDay(row, d, m_.PlanToTimecard == 1);
    Grid1->SetTextMatrix(g, d + 1, QString());
  } else {
    const core::ShiftKind& kind = m_.ShiftKinds[static_cast<size_t>(SelectedKind)];
    WriteKind(row, d, kind, m_.PlanToTimecard == 1);
    ShowKindCell(g, d + 1, SelectedKind);
  }
  goukei2();
  findChild<QPushButton*>("Command1")->setEnabled(true);
  Grid1->SetRow(g);
  Grid1->SetCol(d + 1);
  Grid1->SetRedraw(true);
}

void Shift::Command4_Click() {
  // Switches to erase mode as well as clearing the current cell, so the following clicks on day
  // cells erase too. With no day cell chosen only the mode changes.
  SelectedKind = -1;
  const int d = CurDayIndex;
  const int r = CurGridRow - kFirstPersonRow;
  if (CurGridRow < kFirstPersonRow || r >= RosterRows() || d < 1 || d > m_.PeriodDays) return;
  m_.UnsavedChanges = 1;
  TakeUndo(m_.PeriodData, RosterRows(), m_.PeriodDays, RosterUndo);
  EraseDay(m_.PeriodData[static_cast<size_t>(r)], d, false);
  Grid1->SetTextMatrix(CurGridRow, d + 1, QString());
  goukei2();
}

void Shift::Command1_Click() {
  // One step only: the button stays off until another edit has taken a new snapshot.
  findChild<QPushButton*>("Command1")->setEnabled(false);
  // The state before the undo, from which refused days are put back. All rows are passed below
  // because the snapshot covers the whole roster.
  const std::vector<core::RosterRecord> before = m_.PeriodData;
  RestoreUndo(m_.PeriodData, RosterRows(), m_.PeriodDays, RosterUndo);
  // A day put back where someone else has taken the room since stays as it was.
  std::vector<int32_t> rows(static_cast<size_t>(RosterRows()));
  std::iota(rows.begin(), rows.end(), 0);
  const std::string refused = period::PutBackDaysWithoutRoom(m_, rows, before);
  Hyouji2();
  goukei();
  if (!refused.empty())
    Ask([&] {
      return static_cast<int>(platform::MsgBox(Q(refused), Buttons::Ok, Icon::Exclamation));
    });
}

void Shift::ToggleHoliday(int d) {
  // The cell's colour is the current state: Palette(0) means an ordinary day, which turns into a
  // holiday with day kind 1, and any other colour turns back to 0.
  const bool black = Grid1->CellForeColorAt(1, d + 1) == Palette(0);
  Grid1->SetCellForeColorAt(1, d + 1, Palette(black ? kHolidayColour : 0));
  m_.PeriodDayKind[static_cast<size_t>(d)] = black ? 1 : 0;
  m_.UnsavedChanges = 1;
}

void Shift::Grid1_DblClick() {
  const int row = Grid1->MouseRow(), col = Grid1->MouseCol();
  if (row < 0 || col < 0) return;
  const int p = m_.PeriodDays;
  if (row == Grid1->Rows() - 1) return;
  // Rows 0 to 7 of a day's column, spacer included, open the day chart.
  if (col >= 2 && col <= p + 1 && row < 8) {
    DayChartDay = static_cast<int16_t>(col - 1);
    Arbt();
    return;
  }
  Grid1->SetRow(CurGridRow);
  Grid1->SetCol(CurDayIndex + 1);
  // From here on the cell is the one Grid1_Click stored, not the one under the pointer.
  const int r0 = CurGridRow, c0 = CurDayIndex + 1;
  if (r0 > 7 && c0 == 0) {
    namaehyouji(false);
    return;
  }
  if ((c0 == p + 3 || c0 == p + 4) && r0 < 7) {
    henkou();
    return;
  }
  if (c0 == 0 && r0 >= 2 && r0 <= 5) {
    henkouyoko();
    return;
  }
  if (r0 == 0 || c0 == 0 || c0 > p + 1 || r0 < 8 || c0 == 1) return;
  const int r = r0 - kFirstPersonRow, d = c0 - 1;
  // If the click has already told that there is no room, this check refuses without a second
  // message.
  if (m_.ShiftKindCount() > 0 && !RoomFor(r, d, clickRefused_)) return;
  Grid1->SetRedraw(false);
  m_.UnsavedChanges = 1;
  TakeUndo(m_.PeriodData, RosterRows(), p, RosterUndo);
  core::RosterRecord& rec = m_.PeriodData[static_cast<size_t>(r)];
  // Takes back the kind written by the click. In a department without kinds this is the whole
  // change.
  rec.DayKind[static_cast<size_t>(d)] = CellKindBefore;
  if (m_.ShiftKindCount() > 0) {
    // Steps from the kind before the click, so the selected kind that the click wrote does not
    // count as a step.
    const int k = CycleKind(m_.ShiftKinds, Maps, CellKindBefore);
    const core::ShiftKind& kind = m_.ShiftKinds[static_cast<size_t>(k)];
    WriteKind(rec, d, kind, m_.PlanToTimecard == 1);
    ShowKindCell(r0, c0, k);
  }
  goukei2();
  Grid1->SetRow(r0);
  Grid1->SetCol(c0);
  Grid1->SetRedraw(true);
}

// ------------------------------------------------------------ highlights

void Shift::RestoreRowColours(int row, int keepCol) {
  // Day columns only. keepCol spares a column that is still highlighted; -1 spares none.
  for (int c = 2; c <= m_.PeriodDays + 1; ++c) {
    if (c == keepCol) continue;
    Grid1->SetCellBackColorAt(row, c, row % 2 == 0 ? Colour(kStripeColour) : Colour(kWhite));
  }
}

void Shift::RestoreColColours(int col, int keepRow) {
  // Leaves out the date row and the closing row. Stripes go on even rows from 8 down, as Hyouji2
  // paints them; the rows above are white.
  for (int r = 1; r <= Grid1->Rows() - 2; ++r) {
    if (r == keepRow) continue;
    Grid1->SetCellBackColorAt(r, col,
                              r >= 8 && r % 2 == 0 ? Colour(kStripeColour) : Colour(kWhite));
  }
}

void Shift::GyouHuto() {
  Grid1->SetRedraw(false);
  // The old row is restored in full, even where it crosses the old column, because that column is
  // dealt with next.
  if (HighlightRow > 0 && HighlightRow != CurGridRow) RestoreRowColours(HighlightRow, -1);
  for (int c = 2; c <= m_.PeriodDays + 1; ++c)
    Grid1->SetCellBackColorAt(CurGridRow, c, Colour(kHighlightColour));
  // Skips the current row, which was highlighted just above and would otherwise lose its colour in
  // this column.
  if (HighlightCol > 0 && HighlightCol != CurDayIndex + 1)
    RestoreColColours(HighlightCol, CurGridRow);
  for (int r = 1; r <= Grid1->Rows() - 2; ++r)
    Grid1->SetCellBackColorAt(r, CurDayIndex + 1, Colour(kHighlightColour));
  HighlightRow = CurGridRow;
  HighlightCol = CurDayIndex + 1;
  Grid1->SetRedraw(true);
}

void Shift::GyouHuto2() {
  Grid1->SetRedraw(false);
  // Only the row moves: the highlighted column stays, so its crossing with the old row keeps its
  // colour.
  if (HighlightRow > 0 && HighlightRow != CurGridRow) RestoreRowColours(HighlightRow, HighlightCol);
  for (int c = 2; c <= m_.PeriodDays + 1; ++c)
    Grid1->SetCellBackColorAt(CurGridRow, c, Colour(kHighlightColour));
  HighlightRow = CurGridRow;
  Grid1->SetRedraw(true);
}

void Shift::GyouHuto3() {
  Grid1->SetRedraw(false);
  // The counterpart of GyouHuto2: the column moves and the highlighted row keeps its crossing
  // cell.
  if (HighlightCol > 0 && HighlightCol != CurDayIndex + 1)
    RestoreColColours(HighlightCol, HighlightRow);
  for (int r = 1; r <= Grid1->Rows() - 2; ++r)
    Grid1->SetCellBackColorAt(r, CurDayIndex + 1, Colour(kHighlightColour));
  HighlightCol = CurDayIndex + 1;
  Grid1->SetRedraw(true);
}

void Shift::BKHyouji() {
  Label15->setText(Q(RemarksOf(m_, RemarksRow)));
}

void Shift::Text1_Change(const QString& text) {
  const int row = SearchRow(m_, text.toStdString());
  // A negative row means no match, and the grid stays where it was while the number is still being
  // typed.
  if (row >= 0) Grid1->SetTopRow(row);
}

// ------------------------------------------------------------ other windows

void Shift::OpenSettings(const std::function<void()>& show, bool rename) {
  // The question comes first because AfterModal normally reloads everything, which would drop
  // edits still in memory.
  HozonKakunin();
  if (SaveCancelled == 1) {
    SaveCancelled = 0;
    return;
  }
  if (rename) m_.RenameMode = 0;
  show();
  AfterModal();
}

void Shift::namaehyouji(bool isNew) {
  HozonKakunin();
  if (SaveCancelled == 1) {
    SaveCancelled = 0;
    return;
  }
  m_.OpenedFromRoster = 1;
  // CurRow carries a staff id here, or the mark for a new entry, whereas Command9_Click puts a row
  // number into it. The reload at the end sets it back to 0.
  m_.CurRow = isNew ? core::StaffScreenState::OpenAsNewId
                    : m_.RosterIds[static_cast<size_t>(CurGridRow - kFirstPersonRow)];
  m_.StaffDirty = 0;
  {
    staff::frmpers pers(m_, this);
    platform::ShowModal(pers);
  }
  m_.OpenedFromRoster = 0;
  if (m_.StaffDirty == 1) {
    const Answer a = static_cast<Answer>(Ask([&] {
      return static_cast<int>(
          platform::MsgBox(QString::fromUtf8("名簿のデータの変更を保存しますか"), Buttons::YesNo,
                           Icon::Question, QString::fromUtf8("確認")));
    }));
    const std::string dept = m_.DeptNames[static_cast<size_t>(m_.CurDept)];
    if (a == Answer::Yes) {
      if (!DeptDamaged) SaveStaffOf(m_);
    } else {
      // Declined changes are already in memory, so the staff list is read again from the file to
      // drop them.
      core::LoadStaff(core::DeptFile(m_, dept, "meibo.dat"), m_.Staff);
    }
    m_.StaffDirty = 0;
  }
  // The staff list may have grown or been reread, so the maps must be renewed before the period
  // and grid look up ids.
  Maps = BuildIdMaps(m_);
  yobidasi();
  Hyouji2();
  goukei();
  AfterModal();
}

void Shift::Command10_Click() {
  namaehyouji(true);
  AppendAroundSpacer();
}

void Shift::Arbt() {
  // Makes the AfterModal below take the short opening; a full one would load the files over what
  // the chart changed.
  m_.SkipReloadOnActivate = 1;
  // A day from a longer period is pulled in, so 31 becomes 28 in a 28-day period. The inner max
  // keeps the upper limit from falling below 1, which std::clamp does not allow.
  const int day = std::clamp<int>(DayChartDay, 1, std::max<int32_t>(1, m_.PeriodDays));
  DayChartDay = static_cast<int16_t>(day);
  {
    frmAbt chart(m_, DayChartDay, this);
    platform::ShowModal(chart);
  }
  m_.UnsavedChanges = 1;
  Hyouji2();
  goukei();
  AfterModal();
}

void Shift::Command9_Click() {
  // CurRow is lent to the timecard screen as the row to show and put back afterwards. Without a
  // person selected it goes over unchanged.
  const int32_t before = m_.CurRow;
  if (CurGridRow > 7) m_.CurRow = CurGridRow - kFirstPersonRow;
  m_.ViewYear = m_.CurYear;
  m_.ViewMonth = m_.CurMonth;
  // Form_Activate takes this flag as the return from the timecard, clears it and leaves the roster
  // without reloading.
  m_.RosterTimecardOpen = 1;
  platform::OpenScreen(QStringLiteral("timecard2"), this);
  if (!DeptDamaged && m_.CurDept >= 0 && m_.CurDept < static_cast<int32_t>(m_.DeptNames.size()))
    SaveStaffOf(m_);
  m_.CurRow = before;
  m_.StaffDirty = 0;
  AfterModal();
}

}  // namespace roster
