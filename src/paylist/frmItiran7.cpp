/*
 * Lists who worked on one day. A change of day or department ends in Hyouji2, which reads the
 * month into month_ only if LoadedYear and LoadedMonth differ from the current ones, builds list_
 * for CurDay from it and fills the grid; the print and the CSV take the same list_. Combo1_Click
 * sets both loaded values to 0, which matches no real month and so forces a reading for the newly
 * loaded staff.
 */
#include "paylist/frmItiran7.h"

#include <QDate>
#include <QLabel>

#include "core/Helpers.h"
#include "core/Paths.h"
#include "paylist/ListPrints.h"
#include "paylist/ListScreens.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Pointer.h"
#include "transfer/TransferFee.h"
#include "transfer/TransferSheets.h"
#include "transfer/TransferStates.h"
#include "transfer/ZenginExport.h"

namespace paylist {
namespace {

int Px(int twips) {
  return twips / 15;
}

constexpr int kWidth = 13350;
constexpr int kHeight = 8280;

}  // namespace

frmItiran7::frmItiran7(core::DataModel& m, QWidget* parent)
    : ListScreen(m, parent, {"frmItiran7", kWidth, kHeight}), tax_(core::LoadProgramTaxTable()) {
  Label1 = MakeNote(Body(), "Label1", kTimecardNote, Px(2640), Px(90));
  Label2 = MakeNote(Body(), "Label2", "給料には月給の人は表示されず、集計にも含まれません。", 0,
                    Px(kHeight - 330));
  QMenu* print = AddMenu("pripri", "印刷");
  AddCommand(print, "zest", "一覧表の印刷",
             [this] { PrintDayList(m_, m_.CurYear, m_.CurMonth, m_.CurDay, list_); });
  QMenu* csv = AddMenu("mnuc", "CSVファイル");
  AddCsvCommand(csv, "zestcsv", "給料一覧", [this] {
    return std::optional<std::string>(DayCsvText(m_, m_.CurYear, m_.CurMonth, m_.CurDay, list_));
  });
  AddCommand(nullptr, "mae", "前の日", [this] { mae_Click(); });
  AddCommand(nullptr, "tugi", "次の日", [this] { tugi_Click(); });

  LoadedYear = 0;
  LoadedMonth = 0;
  m_.CurYear = m_.TodayYear;
  m_.CurMonth = m_.TodayMonth;
  m_.CurDay = m_.TodayDay;
  // Yes starts the screen on the day before today; the default button is No, which keeps today.
  const platform::Answer changed = platform::MsgBox(
      platform::Shown("日付は変わっていますか？"), platform::Buttons::YesNo, platform::Icon::Question,
      platform::Shown("日付確認"), platform::DefaultButton::Second);
  if (changed == platform::Answer::Yes) {
    // Counting from the 1st lets the date run back over a month or year end: on 1 March 2007 the
    // offset is 1 - 2 = -1, which gives 28 February.
    const QDate before = QDate(m_.CurYear, m_.CurMonth, 1).addDays(m_.CurDay - 2);
    m_.CurYear = before.year();
    m_.CurMonth = before.month();
    m_.CurDay = before.day();
  }
  // Taken after the question, because the answer may have moved the date into another month.
  m_.MonthDays = static_cast<int16_t>(core::DaysInMonth(m_.CurYear, m_.CurMonth));
  OpenDepartments();
}

void frmItiran7::Combo1_Click(int index) {
  LoadedYear = 0;
  LoadedMonth = 0;
  staffFileDamaged_ = core::IsDamaged(LoadDepartment(index).StaffFile);
  m_.PeriodDays = m_.MonthDays;
  Hyouji2();
}

void frmItiran7::Hyouji2() {
  kesi();
  platform::PointerBusy();
  // Notices about reading the month are collected only when it is read, so a step within the month
  // does not repeat them; those of list_ belong to the day and are told at each rebuild.
  BuildNotices notices;
  if (LoadedYear != m_.CurYear || LoadedMonth != m_.CurMonth) {
    month_ = LoadDayListMonth(m_, m_.CurYear, m_.CurMonth, notices);
    LoadedYear = m_.CurYear;
    LoadedMonth = m_.CurMonth;
  }
  NetPayByEmp.assign(m_.Staff.size(), 0.0f);
  list_ = BuildDayList(m_, month_, m_.CurDay, tax_);
  std::vector<int> widths(kDayGridColumns, 0);
  widths[0] = 1800;
  for (int c = 1; c <= 5; ++c) widths[c] = 1200;
  lists::ListTable table = GridTable(DayGridHeadings(m_), widths, DayGridCells(list_), 0);
  // Person rows are mixed with other kinds, so a leading count of name rows cannot mark them; 0 is
  // passed above and the small name size is set row by row here.
  for (int r = 0; r < list_.Rows(); ++r)
    if (list_.Kinds[r] == DayList::RowKind::Person) table.rows[r].namePoints = 8;
  setWindowTitle(platform::Shown(DayCaption(m_, m_.CurYear, m_.CurMonth, m_.CurDay)));
  ShowTable(table);
  platform::PointerNormal();
  TellNotices(notices);
  TellNotices(list_.Notices);
}

void frmItiran7::StepDay(int days) {
  // The same count from the 1st: 31 December 2007 with days = 1 gives an offset of 31, which is 1
  // January 2008. Hyouji2 then sees another month and reads it.
  const QDate d = QDate(m_.CurYear, m_.CurMonth, 1).addDays(m_.CurDay - 1 + days);
  m_.CurYear = d.year();
  m_.CurMonth = d.month();
  m_.CurDay = d.day();
  m_.MonthDays = static_cast<int16_t>(core::DaysInMonth(m_.CurYear, m_.CurMonth));
  m_.PeriodDays = m_.MonthDays;
  Hyouji2();
}

void frmItiran7::mae_Click() {
  StepDay(-1);
}

void frmItiran7::tugi_Click() {
  StepDay(1);
}

void frmItiran7::kakuteiDT() {
  transfer::TellWriteResult(transfer::kakuteiDT(m_, m_.CurDept, staffFileDamaged_), "meibo.dat");
}

void frmItiran7::KakuData() {
  transfer::TellWriteResult(transfer::KakuData(m_, m_.CurDept),
                            core::ConfirmedTransferFileName(m_.CurYear, m_.CurMonth).c_str());
}

// An employee or department index out of range gives a fee of 0. An employee without an entry in
// NetPayByEmp is still calculated, with a net pay of 0.
float frmItiran7::TesuuKeisan(int e) const {
  if (e < 0 || e >= static_cast<int>(m_.Staff.size()) || m_.CurDept < 0 ||
      m_.CurDept >= m_.DeptCount())
    return 0;
  const double net = e < static_cast<int>(NetPayByEmp.size()) ? NetPayByEmp[e] : 0.0;
  return transfer::TesuuKeisan(m_, TransferFeePattern, net, m_.Departments[m_.CurDept],
                               m_.Staff[e]);
}

void frmItiran7::PrintTransferSheet() const {
  transfer::PrintTransferSheet({&TransferLines, TransferLineCount, TransferTotals, m_.CurYear,
                                m_.CurMonth, m_.TransferMonth, m_.TransferDay});
}

void frmItiran7::PrintDiskCoverSheet() const {
  transfer::PrintDiskCoverSheet(m_, TransferTotals, {.debitDateLedByYear = true});
}

// The grid starts at 44 pixels and leaves 26 below it for Label2: a height of 370 gives a grid of
// 300 and puts the note at 348. At 70 or less nothing is moved.
void frmItiran7::Form_Resize(int width, int height) {
  const int h = height - Px(660) - Px(400);
  if (h <= 0) return;
  Grid1()->setGeometry(0, Px(660), width, h);
  Label2->move(0, Px(660) + h + 4);
}

}  // namespace paylist
