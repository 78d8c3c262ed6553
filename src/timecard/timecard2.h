#pragma once
// The roster's timecard: one roster row of the pay period that the roster
// has loaded, shown and corrected in memory, with its pay (no automatic
// break, no overtime, no pay basis), the month's confirmed pay and the CSV
// export. The roster opens it by form name and saves what it changed.
#include <vector>

#include "timecard/PayTimecard.h"
#include "timecard/TimecardPrint.h"

namespace timecard {

class timecard2 : public PayTimecard {
  Q_OBJECT

 public:
  explicit timecard2(core::DataModel& model, QWidget* parent = nullptr);

  // Form_Load: the band captions, the rounding option, the month's confirmed
  // pay, the person list and the row CurRow.
  void Form_Load();
  // Form_QueryUnload (also the close box and Esc): the timecard settings,
  // the grid of the row shown, and UnsavedChanges when an edit was stored.
  void reject() override;

  // Roster row to Staff index (-1: "削除者").
  const std::vector<int32_t>& RowPersons() const { return PeriodToRow; }

  // The CSV of the hidden print frame.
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
  void StoreGrid();
  bool Editable() const;
  const core::StaffRecord* Person() const override;
  // The roster row CurRow.
  int32_t PeriodRow() const override;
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

  std::vector<int32_t> PeriodToRow;
  // Typing since the grid was last stored; an edit that was stored; the
  // rounding option changed. Either of the last two raises UnsavedChanges.
  bool gridEdited_ = false;
  bool editStored_ = false;
  bool roundingChanged_ = false;

  QLineEdit* Text2;
};

}  // namespace timecard
