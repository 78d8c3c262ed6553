/*
 * Builds one department's pay list for one pay period into s_, from which the grid, the prints and
 * the CSV files are all made. Loading a department or stepping the month resets the period bars
 * and the calculated day range to the whole period, then rebuilds; Command9_Click takes a shorter
 * range from the bars and rebuilds. The second grid belongs to the bank transfer export: a build
 * leaves it with headings only, and zengin_Click fills it with the rows the export left out.
 * Form_Load opens the bank recordset and done closes it.
 */
#include "paylist/frmItiran.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include "core/Helpers.h"
#include "paylist/BulkSlips.h"
#include "paylist/PayListBuild.h"
#include "paylist/PayListCsv.h"
#include "paylist/PayListPeriod.h"
#include "paylist/PayListPrints.h"
#include "paylist/PayListTexts.h"
#include "paylist/TimecardList.h"
#include "period/PayPeriod.h"
#include "period/PeriodTitle.h"
#include "platform/BankDatabase.h"
#include "platform/ui/CsvExport.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/PrintFrame.h"
#include "timecard/JobNames.h"
#include "transfer/ZenginExport.h"

namespace paylist {
namespace {

using platform::Q;

// Positions are given in twips, 15 to a pixel, and a remainder is dropped: 255 twips become 17
// pixels.
constexpr int Px(int twips) {
  return twips / 15;
}

QLabel* RedLabel(QWidget* p, const char* name, const char* caption, int x, int y) {
  QLabel* l = platform::MakeAutoSizeLabel(p, name, Q(caption), Px(x), Px(y));
  l->setStyleSheet("color: #FF0000;");
  return l;
}

// A label that shows a bar's value: white, single border, right-aligned.
QLabel* ValueLabel(QWidget* p, const QString& name, int x, int y, int w) {
  QLabel* l = platform::MakeLabel(p, name, "", Px(x), Px(y), Px(w), Px(300));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setAutoFillBackground(true);
  l->setStyleSheet("background: white; border: 1px solid black;");
  return l;
}

// A period bar: the later value at the top, so the upper arrow moves toward
// it; the large step (100) goes to the end of the range.
QScrollBar* PeriodBar(QWidget* p, const QString& name, int x, int y) {
  QScrollBar* b = platform::MakeSpinner(p, name, Px(x), Px(y), Px(255), Px(375));
  b->setSingleStep(1);
  b->setPageStep(100);
  return b;
}

}  // namespace

// Only the controls are made here. Form_Load has to run afterwards, since it sets the dates and
// opens the departments.
frmItiran::frmItiran(core::DataModel& model, QWidget* parent)
    : ListScreen(model, parent, {"frmItiran", 15240, 9735, false}) {
  BuildControls();
}

// The commands look at s_ when they are clicked, not when they are made, so the menus can exist
// before a list is built.
void frmItiran::BuildControls() {
  QMenu* pripri = AddMenu("pripri", "印刷");
  AddCommand(pripri, "mnuPriAll", "給料明細の一括印刷", [this] { mnuPriAll_Click(); });
  AddCommand(pripri, "mnuPri", "給料一覧表の印刷", [this] { mnuPri_Click(); });
  AddCommand(pripri, "zest", "給料一覧第2方式", [this] { zest_Click(); });
  AddCommand(pripri, "tcp", "タイムカード一覧印刷", [this] { tcp_Click(); });
  AddCommand(nullptr, "zengin", "全銀データ作成", [this] { zengin_Click(); });
  QMenu* mnuc = AddMenu("mnuc", "CSVファイル");
  AddCommand(mnuc, "csvti", "タイムカード一覧", [this] { csvti_Click(); });
  // AddCsvCommand is handed a function that makes the text on demand; the CSV items added with
  // AddCommand run click methods that do their own export.
  AddCsvCommand(mnuc, "mnucsv", "給料一覧", [this] { return PayListCsvText(m_, s_); });
  AddCommand(mnuc, "mnucsvzen", "振込み一覧", [this] { mnucsvzen_Click(); });
  AddCsvCommand(mnuc, "zestcsv", "給料一覧第2方式", [this] { return ZestCsvText(m_, s_); });
  AddCommand(nullptr, "mae", "前の月", [this] { mae_Click(); });
  AddCommand(nullptr, "tugi", "次の月", [this] { tugi_Click(); });

  QWidget* area = Body();
  platform::MakeAutoSizeLabel(area, "Label1",
                              Q("タイムカードに登録してあるデータから計算しています。"), Px(2550),
                              Px(60));
  RedLabel(area, "Label4",
           "所得税を計算するかしないかは、各部署個別設定の給料計算設定で行ってください。", 60,
           420);
  Grid1()->setGeometry(Px(30), Px(720), Px(15135), Px(6225));
  platform::MakeAutoSizeLabel(
      area, "Label2_1",
      Q("口座に不備があるか、金額が少なくて手数料を差し引くとマイナスになってしまう人が表示されます。"),
      Px(930), Px(6990));
  Grid2 = new platform::Grid(area);
  Grid2->setObjectName("Grid2");
  Grid2->setGeometry(Px(30), Px(7260), Px(11295), Px(2355));
  Grid2->SetFitWideTexts(true);  // as Grid1 (lists::ListScreen): an amount shown whole

  Frame4 = platform::MakeFrame(area, "Frame4_0", Q("期間計算"), Px(11490), Px(7020), Px(3555),
                               Px(2385));
  // A child widget shows its parent's background unless it fills its own, so without this the
  // palette colour set below would not appear.
  Frame4->setAutoFillBackground(true);
  QPalette pal = Frame4->palette();
  pal.setColor(QPalette::Window, QColor(0xFF, 0xE0, 0xC0));
  Frame4->setPalette(pal);
  Command9 = platform::MakeButton(Frame4, "Command9", Q("期間給与計算"), Px(180), Px(1140),
                                  Px(2025), Px(375));
  connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  // Row 0 holds the first date of the chosen range and row 1 the last; Command9_Click passes them
  // to CalcRange in that order.
  for (int i = 0; i < 2; ++i) {
    const int y = i == 0 ? 240 : 690;
    lby[i] = ValueLabel(Frame4, QString("lby_%1").arg(i), 120, y + 30, 600);
    VSy2[i] = PeriodBar(Frame4, QString("VSy2_%1").arg(i), 720, y);
    lbm[i] = ValueLabel(Frame4, QString("lbm_%1").arg(i), 1200, y + 30, 360);
    VSm2[i] = PeriodBar(Frame4, QString("VSm2_%1").arg(i), 1560, y);
    lbd[i] = ValueLabel(Frame4, QString("lbd_%1").arg(i), 2070, y + 30, 360);
    VSd2[i] = PeriodBar(Frame4, QString("VSd2_%1").arg(i), 2430, y);
    platform::MakeAutoSizeLabel(Frame4, QString("Label9_%1").arg(i), Q("年"), Px(990),
                                Px(y + 60));
    // Label2_1 is already the note above Grid2, so the two month labels take the names Label2_2
    // and Label2_3.
    platform::MakeAutoSizeLabel(Frame4, QString("Label2_%1").arg(i + 2), Q("月"), Px(1830),
                                Px(y + 60));
    platform::MakeAutoSizeLabel(Frame4, QString("Label3_%1").arg(i), Q(i == 0 ? "日～" : "日"),
                                Px(2700), Px(y + 60));
    const std::array<std::pair<QScrollBar*, QLabel*>, 3> pairs = {
        {{VSy2[i], lby[i]}, {VSm2[i], lbm[i]}, {VSd2[i], lbd[i]}}};
    // The label is the connection's context object, so the connection ends when the label is
    // destroyed. Its text follows changes of the bar's value only, and a bar set to the value it
    // already has leaves the text alone.
    for (const auto& [b, l] : pairs)
      connect(b, &QScrollBar::valueChanged, l,
              [label = l](int v) { label->setText(QString::number(v)); });
  }
  // Two lines inside the frame: on one line it runs past the frame's edge.
  QLabel* l17 = platform::MakeLabel(Frame4, "Label17", Q("確定の給料がある場合は期間計算はできません"),
                                    Px(180), Px(1800), Px(3555 - 180 - 120), Px(2385 - 1800 - 30));
  l17->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l17->setStyleSheet("color: #FF0000;");
}

void frmItiran::Form_Load() {
  platform::BankDatabase& db = platform::DEMain();
  // Closing before opening gives the screen a fresh recordset even if an earlier one was still
  // open.
  db.CloseBKCMD();
  db.rsBKCMD();
  m_.CurRow = 0;
  m_.CurYear = m_.TodayYear;
  m_.CurMonth = m_.TodayMonth;
  m_.MonthDays = static_cast<int16_t>(core::DaysInMonth(m_.CurYear, m_.CurMonth));
  // The month before January is December with 31 days in any year, so the year need not be stepped
  // back here. StepMonth gets the same number through StartMonthYear and StartMonthNum.
  PrevMonthDays_ = m_.CurMonth <= 1 ? 31 : core::DaysInMonth(m_.CurYear, m_.CurMonth - 1);

  // The year, month and day counts must be set by this point, because Combo1_Click builds the list
  // from them.
  OpenDepartments();
}

// The load comes first, as the bars and the build both read the department's data from the shared
// model. The damage flag is kept for zengin_Click, which hands it to the export.
void frmItiran::Combo1_Click(int index) {
  const core::DepartmentLoad load = LoadDepartment(index);
  staffFileDamaged_ = core::IsDamaged(load.StaffFile);
  SetStartMonth();
  SetUpBars();
  Build();
}

// Sets the month before the current one: January 2007 gives month 12 of 2006, March 2007 gives
// month 2 of 2007.
void frmItiran::SetStartMonth() {
  StartMonthYear = m_.CurYear;
  StartMonthNum = m_.CurMonth - 1;
  if (StartMonthNum == 0) {
    StartMonthNum = 12;
    StartMonthYear = m_.CurYear - 1;
  }
}

// Moves the shared month and drops the roster and the clock data of the old one before the
// rebuild. SetStartMonth must come before PrevMonthDays_ is worked out, which reads its result: a
// step to March 2008 sets February 2008 and so 29 days. The bars are reset before Build, so a
// range chosen in the old month is not carried over.
void frmItiran::StepMonth(int delta) {
  int32_t y = m_.CurYear, mo = m_.CurMonth;
  period::StepMonth(y, mo, delta);
  m_.CurYear = y;
  m_.CurMonth = mo;
  m_.RosterCount = 0;
  m_.RosterIds.clear();
  m_.MonthData.clear();
  SetStartMonth();
  m_.MonthDays = static_cast<int16_t>(core::DaysInMonth(m_.CurYear, m_.CurMonth));
  PrevMonthDays_ = core::DaysInMonth(StartMonthYear, StartMonthNum);
  SetUpBars();
  Build();
}

void frmItiran::mae_Click() {
  StepMonth(-1);
}

void frmItiran::tugi_Click() {
  StepMonth(1);
}

// A scroll bar forces its value into its range, so the year and month bars are opened wide before
// SetUpBars gives them new values. A month bar still limited to 11 to 12, for example, would turn
// a new 1 into 11.
void frmItiran::MaxWari() {
  for (int i = 0; i < 2; ++i) {
    VSy2[i]->setRange(1, 3000);
    VSm2[i]->setRange(1, 12);
    VSd2[i]->setMaximum(31);
  }
}

void frmItiran::SetUpBars() {
  const period::PayPeriod p = period::MakePayPeriod(m_.CurYear, m_.CurMonth, m_.ClosingDay);
  const PeriodBars b = BarsFor(p);
  MaxWari();
  for (int i = 0; i < 2; ++i) {
    const std::array<std::pair<QScrollBar*, Bar>, 3> bars = {
        {{VSy2[i], b.Year[i]}, {VSm2[i], b.Month[i]}, {VSd2[i], b.Day[i]}}};
    for (const auto& [bar, v] : bars) {
      // For the same reason the value goes in while the wide limits stand, and the period's own
      // limits follow.
      bar->setValue(v.Value);
      bar->setRange(v.Min, v.Max);
    }
  }
  // Both ends are inclusive and count the period's columns from 1, so the calculation covers the
  // whole period until Command9_Click shortens it.
  s_.CalcFirstDay = 1;
  s_.CalcLastDay = p.Columns();
}

// Checks the two dates on the bars against the period in s_ and takes over the day range CalcRange
// returns. If the dates are reversed or outside the period, a message is shown and both the old
// range and the list on the screen stay as they were.
void frmItiran::Command9_Click() {
  const ChosenRange r =
      CalcRange(s_.Period, {VSy2[0]->value(), VSm2[0]->value(), VSd2[0]->value()},
                {VSy2[1]->value(), VSm2[1]->value(), VSd2[1]->value()});
  if (r.Check == RangeCheck::Reversed) {
    platform::MsgBox(Q(kReversedRangeText));
    return;
  }
  if (r.Check == RangeCheck::OutOfRange) {
    platform::MsgBox(Q(kOutOfRangeText));
    return;
  }
  s_.CalcFirstDay = r.CalcFirstDay;
  s_.CalcLastDay = r.CalcLastDay;
  Build();
}

// Copies only the first ListRowCount() rows of the state. Employee and Removed rows get the small
// name size; rows of other kinds keep the default of ListRow.
lists::ListTable GridTable(const PayListState& s) {
  lists::ListTable t;
  t.headings.assign(s.Headings.begin(), s.Headings.end());
  t.widths.assign(s.ColWidths.begin(), s.ColWidths.end());
  for (int r = 0; r < s.ListRowCount(); ++r) {
    lists::ListRow& row = t.rows.emplace_back();
    row.cells.assign(s.Cells[r].begin(), s.Cells[r].end());
    const RowKind kind = s.RowKinds[r];
    if (kind == RowKind::Employee || kind == RowKind::Removed) row.namePoints = 8;
  }
  return t;
}

// Hyouji2 has to come before everything that reads s_: the table, the caption and the problem
// texts. The problems are told last, when the new list is already shown and the pointer is normal
// again, so the messages do not appear under a busy pointer.
void frmItiran::Build() {
  platform::PointerBusy();
  kesi();
  Hyouji2(m_, s_);
  ShowTable(GridTable(s_));

  // Rows from an earlier export go here, since they belong to the list that has just been
  // replaced.
  ResetGrid2("従業員名(口座不備)");
  setWindowTitle(Q(s_.Caption));
  platform::PointerNormal();
  for (const std::string& text : s_.Problems) platform::Tell(text);
}

// The build heads the last column "従業員名(口座不備)", the export "会員名(口座不備)".
void frmItiran::ResetGrid2(const char* nameHeading) {
  const std::array<std::pair<const char*, int>, 5> heads = {{{"銀行名", 1500},
                                                             {"支店名", 1800},
                                                             {"口座番号・口座名義", 4400},
                                                             {"振り込み額", 1600},
                                                             {nameHeading, 1500}}};
  // One row is the heading row alone, so this also removes all data rows. The column count follows
  // the heads table, and a heading added there needs no change here.
  Grid2->SetRows(1);
  Grid2->SetCols(static_cast<int>(heads.size()));
  Grid2->SetFixedCols(0);
  for (int c = 0; c < static_cast<int>(heads.size()); ++c) {
    Grid2->SetTextMatrix(0, c, Q(heads[c].first));
    Grid2->SetColWidth(c, heads[c].second);
  }
}

// The export gets a pointer to NetPayByEmp, not a copy, so s_ must stay unchanged while it runs;
// the amounts are those of the last Build. Grid2 is reached only through the two callbacks, which
// run on this screen's members.
void frmItiran::zengin_Click() {
  transfer::ZenginCommand c;
  c.NetPayByEmp = &s_.NetPayByEmp;
  c.StaffFileDamaged = staffFileDamaged_;
  c.ClearLeftOut = [this] { ResetGrid2("会員名(口座不備)"); };
  c.ShowLeftOut = [this](const std::vector<transfer::LeftOutRow>& rows) {
    // One row more than the data leaves row 0 to the headings: three left-out rows make four grid
    // rows, and rows[0] goes to grid row 1.
    Grid2->SetRows(static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t col = 0; col < rows[r].size(); ++col)
        Grid2->SetTextMatrix(static_cast<int>(r) + 1, static_cast<int>(col), Q(rows[r][col]));
  };
  c.Parent = this;
  transfer::zengin(m_, c);
}

// CurDept may lie outside DeptNames, for instance at -1; the title is then made with an empty
// department name instead of reading past the list. The cast keeps the comparison signed.
void frmItiran::mnucsvzen_Click() {
  const std::string dept =
      m_.CurDept >= 0 && m_.CurDept < static_cast<int32_t>(m_.DeptNames.size())
          ? m_.DeptNames[m_.CurDept]
          : std::string();
  transfer::ExportTransferList(
      m_, s_.NetPayByEmp,
      period::PeriodCaption(dept, m_.CurYear, m_.CurMonth, s_.Period.TwoMonths) +
          kTransferTitleSuffix);
}

void frmItiran::csvti_Click() {
  // This export and the slips' open the save dialog where it last was.
  platform::ExportCsv(platform::CsvExport{}, TimecardListCsvText(m_, s_));
}

void frmItiran::mnuPri_Click() {
  PrintPayList(m_, s_);
}

void frmItiran::zest_Click() {
  PrintZestList(m_, s_);
}

void frmItiran::tcp_Click() {
  TCPri();
}

void frmItiran::TCPri() {
  PrintTimecardList(m_, s_);
}

void frmItiran::ExportPaySlipsCsv() {
  platform::ExportCsv(platform::CsvExport{}, PaySlipsCsvText(m_, s_));
}

// QDialog's accept and reject both end in done, so one override covers either way of leaving the
// dialog.
void frmItiran::done(int r) {
  // QueryUnload: the bank recordset closes with the screen.
  platform::DEMain().CloseBKCMD();
  QDialog::done(r);
}

void frmItiran::mnuPriAll_Click() {
  platform::PrintFrame frame;
  // The count handed to the job name and the pages printed below both come from s_, so they
  // describe the same build.
  frame.docName = platform::Shown(timecard::BatchJobName(m_, "給料明細", BulkSlipCount(s_)));
  platform::RunPrint(frame, [this](platform::PrintJob& job) { PrintBulkSlips(job, m_, s_); });
}

}  // namespace paylist
