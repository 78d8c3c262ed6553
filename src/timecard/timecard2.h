#pragma once
// The roster's timecard: one roster row of the pay period that the roster
// has loaded, shown and corrected in memory, with its pay (no automatic
// break, no overtime, no pay basis), the month's confirmed pay and the CSV
// export. The roster opens it by form name and saves what it changed.
#include <QDialog>
#include <array>
#include <vector>

#include "core/DataModel.h"
#include "core/WithholdingTax.h"
#include "timecard/ConfirmPay.h"
#include "timecard/PayPanel.h"
#include "timecard/PersonFigures.h"
#include "timecard/TimecardPrint.h"

class QComboBox;
class QLineEdit;

namespace platform {
class Grid;
}

namespace timecard {

class ClockCellEditor;

class timecard2 : public QDialog {
  Q_OBJECT

 public:
  explicit timecard2(core::DataModel& model, QWidget* parent = nullptr);

  // Form_Load: the band captions, the rounding option, the month's confirmed
  // pay, the person list and the row CurRow.
  void Form_Load();
  // Form_QueryUnload (also the close box and Esc): the timecard settings,
  // the grid of the row shown, and UnsavedChanges when an edit was stored.
  void reject() override;

  const PersonFigures& Figures() const { return shown_; }
  int16_t ShowingConfirmed() const { return showingConfirmed_; }
  // Roster row to Staff index (-1: "削除者").
  const std::vector<int32_t>& RowPersons() const { return PeriodToRow; }

  // 給料の確定, 確定データの削除, and the CSV of the hidden print frame.
  void Command5_Click();
  void Command10_Click();
  void Command9_Click();
  // The prints of the hidden frame: the timecard and the second method
  // (TCPri). A "削除者" row prints nothing; otherwise the grid is stored first.
  void Command2_Click();
  void Command11_Click();
  // 明細表印刷 and 両方印刷: the slip as the screen shows it, then the
  // question whether to keep it as confirmed pay.
  void Command3_Click();
  void Command4_Click();

 private:
  void BuildControls();
  void PersonChange(int index, bool fillingList);
  void preHyouji();
  void Hyouji();
  void ShowConfirmedPay();
  void Recalculate();
  void TotalPay();
  void StoreGrid();
  bool Editable() const;
  const core::StaffRecord* Person() const;
  // The person printed: the one at Combo1's position, else the shown row's.
  const core::StaffRecord* ListedPerson() const;
  TimecardPrintInput PrintInput() const;
  void PrintSlip(bool combined);
  core::StaffRecord* Person();
  void CellTyped();
  void Text2_Change(const QString& text);
  void AmountBox_Change(int group, int index);
  void Check2_Click();
  void Text7_Change();
  void Option1_Click(int index);

  core::DataModel& m_;
  std::vector<int32_t> PeriodToRow;
  int16_t Filling = 0;
  int16_t showingConfirmed_ = 0;
  int32_t ConfirmedIndex = -1;
  int32_t prevMonthYear_ = 0;
  int32_t prevMonthNum_ = 0;
  // Typing since the grid was last stored; an edit that was stored; the
  // rounding option changed. Either of the last two raises UnsavedChanges.
  bool gridEdited_ = false;
  bool editStored_ = false;
  bool roundingChanged_ = false;
  // The grid changed since the figures were last calculated.
  bool editedSinceCalc_ = false;
  PersonFigures shown_;
  ConfirmedFile confirmedFile_;
  core::TaxTable taxTable_;
  bool taxTold_ = false;
  bool taxTooLargeTold_ = false;
  bool payRefusedTold_ = false;

  QComboBox* Combo1;
  QLineEdit* Text2;
  platform::Grid* Grid1;
  QLineEdit* Text1;
  ClockCellEditor* editor_ = nullptr;
  PayPanel pay_;
};

}  // namespace timecard
