#pragma once
// 勤務表: the monthly shift roster of one department. One row per person,
// one column per day of the pay period, each day cell a shift kind; the
// totals, the summary windows, the edits, and the windows opened from here.
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "core/DataModel.h"
#include "period/MonthJoin.h"
#include "platform/ui/PrintFrame.h"
#include "roster/FloatingBox.h"
#include "roster/RosterGrid.h"
#include "roster/RosterTables.h"
#include "roster/RosterTotals.h"
#include "roster/TablePrints.h"

namespace core {
class MonthReads;
}

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Grid;
}

namespace roster {

class Shift : public QDialog {
  Q_OBJECT

 public:
  explicit Shift(core::DataModel& model, QWidget* parent = nullptr);

  // Opening in its full form (KeepDataOnLoad 0) or its light form.
  void Form_Load();
  // The activation rule: after the first show and after every window the
  // roster opened has closed.
  void Form_Activate();
  // Leaving (戻る or the close box) passes the save prompt.
  void reject() override;

  // The hidden timecard button and the timecard-mode branch of the activation.
  void Command9_Click();
  void TimecardModeActivate();

  // The summary tables' prints, and the CSV file of a grid as it is shown
  // (the per-hour table's with its title line and day headings).
  void Command26_Click();
  void Command31_Click();
  void Command34_Click();
  void ExportGridCsv(platform::Grid* grid, bool perHour);

  // 印刷: the print-method dialog, then the print chosen there.
  void Command7_Click();
  // The roster alone, with the options of the print-method dialog.
  void priMain();
  // The roster followed by the per-hour table.
  void priMain2();
  // 印刷 of the per-person window.
  void Command24_Click();

  // Form state that tests and the later roster prints read.
  int16_t MessageShowing = 0;
  int16_t SaveCancelled = 0;
  int16_t KeepDataOnLoad = 0;
  int16_t DeptChangeSuppressed = 0;
  int16_t PlanToTimecardBox = 0;
  int16_t PrevMonthDays = 0;
  int16_t NoDayFlagsMonth1 = 0;
  int16_t NoDayFlagsMonth2 = 0;
  int16_t PrevPeriodYear = 0;
  int16_t PrevPeriodMonth = 0;
  int16_t DayChartDay = 0;
  int CurGridRow = 0;
  int CurDayIndex = 0;
  int SelectedKind = 0;
  int32_t CellKindBefore = 0;
  int PatternRow = 0;
  int RemarksRow = 0;
  int HighlightRow = 0;
  int HighlightCol = 0;
  SummaryItems Items;
  RosterTotals Totals;
  IdMaps Maps;
  DragState Drag;
  std::vector<core::RosterRecord> RosterUndo;
  std::vector<core::RosterRecord> OffPeriodData;
  // A department file exists but could not be read: nothing of the
  // department is saved until it is loaded again.
  bool DeptDamaged = false;

 private:
  void BuildControls();
  void Opening(bool full);
  void RunFirstStartGuide();
  void Placement();
  void Combo1_Click();
  void StepMonth(int delta);
  void hyouji3();
  // The shown period loaded with the roster's options (the loader sets Check1);
  // `reads`: the month files this opening has read already.
  void yobidasi(core::MonthReads* reads = nullptr);
  // What the previous period's load joined, told with the shown period's.
  std::vector<period::JoinedMonth> joinedBefore_;
  void LoadDeptFiles(int dept);
  void HozonKakunin();
  bool Hozon();
  void Command28_Click();
  void Check1_Click();
  void Hyouji2();
  void hyouji4();
  void FillLastMonth();
  void ShowCell(int gridRow, int day, bool markHelp);
  // Writes kind k (its mark, colour and the bold 9-point face of a kind) into
  // a day cell, which may have shown a small "Help" before.
  void ShowKindCell(int gridRow, int col, int k);
  void AppendAroundSpacer();
  void goukei();
  void goukei2();
  void ShowPersonTotals(int r);
  void ShowDayTotals(int d);
  void ShowHourColumn(int d);
  void HHTT();
  void GoukeiPP();
  void henkou();
  void henkouyoko();
  void kesi();
  void mise();
  void Grid1_Click();
  void Grid1_DblClick();
  void WriteCell(int r, int d);
  // Whether period row r may hold something on period day d: not when that
  // day's month has no row for the person and no room for one, which is told
  // unless `quiet`.
  bool RoomFor(int r, int d, bool quiet = false);
  void Command4_Click();
  void Command1_Click();
  void ToggleHoliday(int d);
  void GyouHuto();
  void GyouHuto2();
  void GyouHuto3();
  void RestoreRowColours(int row, int keepCol);
  void RestoreColColours(int col, int keepRow);
  void BKHyouji();
  void Text1_Change(const QString& text);
  void OpenSettings(const std::function<void()>& show, bool rename);
  void namaehyouji(bool isNew);
  void Command10_Click();
  void Arbt();
  // The print frame of the roster's landscape prints, MessageShowing set
  // around its message boxes.
  platform::PrintFrame LandscapeFrame(const char* message);
  // Message boxes with MessageShowing set around them.
  int Ask(const std::function<int()>& box);
  void AfterModal();
  int RosterRows() const;
  void PrintGridTable(platform::Grid* grid, const TablePrintOptions& options,
                      TablePrintInput (*input)(const core::DataModel&, const TextTable&));

  void showEvent(QShowEvent* e) override;

  core::DataModel& m_;
  bool activatedOnce_ = false;
  // The click of the last press was refused for want of room: the
  // double-click it starts is refused without a second word.
  bool clickRefused_ = false;

 public:
  // The controls under their designer names.
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  QCheckBox* Check1 = nullptr;
  QLineEdit* Text1 = nullptr;
  platform::Grid* Grid1 = nullptr;
  platform::Grid* Grid2 = nullptr;
  platform::Grid* Grid3 = nullptr;
  platform::Grid* Grid4 = nullptr;
  platform::Grid* Grid6 = nullptr;
  platform::Grid* Grid7 = nullptr;
  std::array<QPushButton*, 50> Command2{};
  QGroupBox* Frame1 = nullptr;
  QWidget* Picture5 = nullptr;
  FloatingBox* Picture1 = nullptr;
  FloatingBox* Picture2 = nullptr;
  FloatingBox* Picture3 = nullptr;
  FloatingBox* Picture6 = nullptr;
  FloatingBox* Picture7 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label15 = nullptr;
};

}  // namespace roster
