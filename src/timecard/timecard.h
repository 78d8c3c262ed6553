#pragma once
// タイムカード: one employee's clock times of one pay period, day by day,
// with the pay they give, confirming and deleting the month's pay, the punch
// history, the CSV export and the two timecard prints.
#include <vector>

#include "core/records/RosterRecord.h"
#include "timecard/PayTimecard.h"
#include "timecard/PunchHistory.h"
#include "timecard/SlipPage.h"
#include "timecard/TimecardData.h"

class QFrame;
class QPushButton;

namespace timecard {

class timecard : public PayTimecard {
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
  void Command12_Click();

 private:
  void BuildControls();
  void saisyo();
  void Combo2_Click(bool byUser);
  void PersonChange(int index, bool fillingList);
  // The punch history of the person comes first, whether shown or not.
  void preHyouji() override;
  void TRHyouji();
  void StoreGrid();
  SlipScreen ShownSlip(const core::StaffRecord& person) const;
  void PrintSlip(bool combined);
  void AskSaveChanges();
  // Stores the grid (when asked), turns grid edits into unsaved changes and
  // asks; false when the question was cancelled.
  bool StoreAndAsk(bool store);
  void StepMonth(int delta);
  bool Editable() const;
  int32_t PeriodRow() const override;
  const core::StaffRecord* Person() const override;
  void CellTyped(int row, int col);
  void Text2_Change(const QString& text);
  void AmountBox_Change(int group, int index);
  void Check2_Click();
  void Text7_Change();
  void txTeate_Change(int index);
  void Option1_Click(int index);

  // Form-level state.
  int16_t ChooseMonthOnLoad = 0;
  int16_t RebuildingDeptList = 0;
  int16_t StartOnSelected = 0;
  int16_t gridEdited_ = 0;
  int16_t SaveCancelled = 0;
  std::vector<int32_t> PeriodToRow;
  std::vector<core::RosterRecord> offPeriod_;
  std::vector<MonthLog> logs_;
  PunchHistory history_;
  bool roziveDamaged_ = false;
  bool periodDamaged_ = false;
  bool staffDamaged_ = false;  // meibo.dat damaged at the load: never written

  QComboBox* Combo2;
  QPushButton* Command7;
  QPushButton* Command8;
  QPushButton* Command6;
  QLineEdit* Text2;
  QFrame* Picture1;
  platform::Grid* Grid2;
};

}  // namespace timecard
