#pragma once
// タイムカード: one employee's clock times of one pay period, day by day,
// with the pay they give, confirming and deleting the month's pay, the punch
// history, the CSV export and the two timecard prints.
#include <QDialog>
#include <array>
#include <vector>

#include "core/DataModel.h"
#include "core/WithholdingTax.h"
#include "core/records/RosterRecord.h"
#include "pay/PayRules.h"
#include "timecard/PayPanel.h"
#include "timecard/SlipPage.h"
#include "timecard/PersonFigures.h"
#include "timecard/PunchHistory.h"
#include "timecard/TimecardData.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace platform {
class Grid;
}

namespace timecard {

class ClockCellEditor;

class timecard : public QDialog {
  Q_OBJECT

 public:
  explicit timecard(core::DataModel& model, QWidget* parent = nullptr);

  // Form_Load: the first-run chain when no department master exists, the
  // break table, the department and the person last selected.
  void Form_Load();
  // Form_QueryUnload (also the close box and Esc): saves the department
  // master and the timecard settings, stores the grid, asks; the window
  // stays open when the question is cancelled.
  void reject() override;

  // What the screen shows of the person (tests read it as the labels do).
  const PersonFigures& Figures() const { return shown_; }
  int16_t ShowingConfirmed() const { return showingConfirmed_; }
  int16_t GridEdited() const { return gridEdited_; }
  int32_t PrevMonthYear() const { return prevMonthYear_; }
  int32_t PrevMonthNum() const { return prevMonthNum_; }

  // 明細表印刷 and the never shown 両方印刷: store the grid, print the slip
  // (with the timecard on one page), offer to confirm what was printed.
  void Command3_Click();
  void Command4_Click();
  void Command2_Click();
  void Command11_Click();
  void Command9_Click();
  void Command5_Click();
  void Command10_Click();
  void Command12_Click();

 private:
  void BuildControls();
  void saisyo();
  void Combo2_Click(bool byUser);
  void PersonChange(int index, bool fillingList);
  void preHyouji();
  void Hyouji();
  void ShowConfirmedPay();
  void TRHyouji();
  void StoreGrid();
  SlipScreen ShownSlip(const core::StaffRecord& person) const;
  void PrintSlip(bool combined);
  void AskSaveChanges();
  // Stores the grid (when asked), turns grid edits into unsaved changes and
  // asks; false when the question was cancelled.
  bool StoreAndAsk(bool store);
  void StepMonth(int delta);
  void Recalculate();
  void TotalPay();
  bool Editable() const;
  int32_t PeriodRow() const;
  const core::StaffRecord* Person() const;
  void CellTyped(int row, int col);
  void Text2_Change(const QString& text);
  void AmountBox_Change(int group, int index);
  void Check2_Click();
  void Text7_Change();
  void txTeate_Change(int index);
  void Option1_Click(int index);

  core::DataModel& m_;
  // Form-level state.
  int16_t ChooseMonthOnLoad = 0;
  int16_t RebuildingDeptList = 0;
  int16_t StartOnSelected = 0;
  int16_t Filling = 0;
  int16_t gridEdited_ = 0;
  int16_t SaveCancelled = 0;
  int16_t showingConfirmed_ = 0;
  int32_t ConfirmedIndex = -1;
  std::vector<int32_t> PeriodToRow;
  int32_t prevMonthYear_ = 0;
  int32_t prevMonthNum_ = 0;
  // The grid changed since the figures were last calculated.
  bool editedSinceCalc_ = false;
  PersonFigures shown_;
  std::vector<core::RosterRecord> offPeriod_;
  ConfirmedFile confirmedFile_;
  std::vector<MonthLog> logs_;
  PunchHistory history_;
  core::TaxTable taxTable_;
  bool taxTold_ = false;
  bool taxTooLargeTold_ = false;
  bool payRefusedTold_ = false;
  bool roziveDamaged_ = false;
  bool periodDamaged_ = false;
  bool staffDamaged_ = false;  // meibo.dat damaged at the load: never written

  QComboBox* Combo2;
  QComboBox* Combo1;
  QPushButton* Command7;
  QPushButton* Command8;
  QPushButton* Command6;
  QLineEdit* Text2;
  platform::Grid* Grid1;
  QLineEdit* Text1;
  ClockCellEditor* editor_ = nullptr;
  PayPanel pay_;
  QFrame* Picture1;
  platform::Grid* Grid2;
};

}  // namespace timecard
