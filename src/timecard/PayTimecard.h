#pragma once
// What the two timecards that calculate pay (the timecard screen and the
// roster's timecard) do alike: show a person (the caption, then the month's
// confirmed record or the clock values and their pay), recalculate, total,
// and confirm or delete the month's pay. Each screen says how its own
// differs through PayTimecardOptions and the row it shows.
#include <QDialog>
#include <cstdint>
#include <set>

#include "core/DataModel.h"
#include "core/WithholdingTax.h"
#include "pay/PayRules.h"
#include "timecard/ConfirmPay.h"
#include "timecard/PayPanel.h"
#include "timecard/PersonFigures.h"

class QComboBox;
class QLineEdit;

namespace platform {
class Grid;
}

namespace timecard {

class ClockCellEditor;

struct PayTimecardOptions {
  // The caption names ViewYear and ViewMonth rather than CurYear and CurMonth.
  bool CaptionOfViewMonth = false;
  // The calculation's options; their NoTaxBelowKouMinimum holds for the total too.
  pay::PayOptions Pay;
  // Overtime and the pay basis are shown and confirmed.
  bool OvertimeAndBasis = true;
  // Clock values typed by hand keep their colour on the grid.
  bool HandEdits = true;
  // A row without a person is still priced (wage 0, no tax) instead of left as it is.
  bool PricesRowWithoutPerson = false;
};

class PayTimecard : public QDialog {
 public:
  const PersonFigures& Figures() const { return shown_; }
  int16_t ShowingConfirmed() const { return showingConfirmed_; }

  // 給料の確定: recalculates an edited grid, then confirms what is shown.
  void Command5_Click();
  // 確定データの削除: a confirmed record shown goes, and the row is shown from
  // its clock values again.
  void Command10_Click();

 protected:
  PayTimecard(core::DataModel& model, const PayTimecardOptions& options, QWidget* parent);

  // The person shown (nullptr: none) and their row of PeriodData (-1: none).
  virtual const core::StaffRecord* Person() const = 0;
  virtual int32_t PeriodRow() const = 0;

  // Shows the person CurRow: the caption, then the confirmed record of the
  // month when there is one (told first), else the person's amount boxes,
  // the clock values and the calculation.
  virtual void preHyouji();
  void Hyouji();
  void ShowConfirmedPay();
  void Recalculate();
  void TotalPay();
  // After the pay panel is built: a figure an amount box refuses puts back
  // what the box and the person's record held when the box was entered.
  void KeepAmountsAtEntry();

  core::DataModel& m_;
  const PayTimecardOptions options_;
  int16_t Filling = 0;
  int16_t showingConfirmed_ = 0;
  int32_t ConfirmedIndex = -1;
  int32_t prevMonthYear_ = 0;
  int32_t prevMonthNum_ = 0;
  // The grid changed since the figures were last calculated.
  bool editedSinceCalc_ = false;
  PersonFigures shown_;
  ConfirmedFile confirmedFile_;
  core::TaxTable taxTable_;
  bool taxTold_ = false;
  bool taxTooLargeTold_ = false;
  bool payRefusedTold_ = false;
  // People whose staff amounts the program cannot use have been told of.
  std::set<int32_t> unusableTold_;

  QComboBox* Combo1 = nullptr;
  platform::Grid* Grid1 = nullptr;
  QLineEdit* Text1 = nullptr;
  ClockCellEditor* editor_ = nullptr;
  PayPanel pay_;

 private:
  // The PeriodData row whose hand-typed marks colour the grid; nullptr when none.
  const core::RosterRecord* HandEditedRow() const;
};

}  // namespace timecard
