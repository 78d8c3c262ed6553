#pragma once
// 給料一覧: the pay of every employee of one department for one pay period,
// confirmed or calculated, grouped by employment type, with the month steps,
// the chosen-period calculation and the CSV files of the list.
#include <array>

#include "lists/ListScreen.h"
#include "paylist/PayListState.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace paylist {

// The list's rows as the grid shows them (names at 8 points).
lists::ListTable GridTable(const PayListState& s);

class frmItiran : public lists::ListScreen {
  Q_OBJECT

 public:
  explicit frmItiran(core::DataModel& model, QWidget* parent = nullptr);

  void Form_Load();
  void mae_Click();
  void tugi_Click();
  void Command9_Click();
  void csvti_Click();
  void zengin_Click();
  void mnucsvzen_Click();
  // Every pay slip of the list, one a page, in one print job.
  void mnuPriAll_Click();
  void mnuPri_Click();
  void zest_Click();
  void tcp_Click();
  // The timecard of every employee of the period, one page each.
  void TCPri();
  // No menu command starts it; it writes every pay slip of the list.
  void ExportPaySlipsCsv();

  const PayListState& State() const { return s_; }
  int PrevMonthDays() const { return PrevMonthDays_; }

  void done(int r) override;

 protected:
  void Combo1_Click(int index) override;

 private:
  void BuildControls();
  void ResetGrid2(const char* nameHeading);
  void SetUpBars();
  void MaxWari();
  void Build();
  void StepMonth(int delta);
  void SetStartMonth();

  PayListState s_;
  int PrevMonthDays_ = 0;
  // meibo.dat could not be read whole at the department's load.
  bool staffFileDamaged_ = false;
  int StartMonthYear = 0;
  int StartMonthNum = 0;

  platform::Grid* Grid2;
  QGroupBox* Frame4;
  QPushButton* Command9;
  std::array<QScrollBar*, 2> VSy2{}, VSm2{}, VSd2{};
  std::array<QLabel*, 2> lby{}, lbm{}, lbd{};
};

}  // namespace paylist
