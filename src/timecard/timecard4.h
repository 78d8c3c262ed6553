#pragma once
// The roster-row timecard viewer: a department's roster rows of the closing
// month by number, a row's clock times or confirmed clock values, its
// timecard print, and the person ID a row carries, which closing writes into
// the closing month's month file.
#include <QDialog>
#include <vector>

#include "core/DataModel.h"

class QComboBox;
class QLineEdit;

namespace platform {
class Grid;
}

namespace timecard {

class timecard4 : public QDialog {
  Q_OBJECT

 public:
  explicit timecard4(core::DataModel& model, QWidget* parent = nullptr);
  // Form_Load: today's month, the department master (the first-start
  // guidance when it is missing), the break table, the department CurDept.
  void Form_Load();
  // Form_QueryUnload (also the close box and Esc): writes the closing month's
  // month file of the loaded department.
  void reject() override;

  int32_t PrevMonthYear() const { return prevMonthYear_; }
  int32_t PrevMonthNum() const { return prevMonthNum_; }
  // Roster row to Staff index (-1: no employee has the row's ID).
  const std::vector<int32_t>& RowPersons() const { return PeriodToRow; }
  // タイムカード印刷 of the row shown.
  void Command2_Click();

 private:
  void saisyo();
  void Combo2_Click();
  void Combo1_Click(int index);
  void preHyouji();
  void Hyouji();
  void ShowRowId();
  void Text1_Change(const QString& text);
  void Text2_Change(const QString& text);
  void StepMonth(int delta);

  core::DataModel& m_;
  std::vector<int32_t> PeriodToRow;
  int16_t DeptListRefilling = 0;
  int32_t prevMonthYear_ = 0;
  int32_t prevMonthNum_ = 0;
  // The row whose ID the ID box shows and changes; -1 before a row is shown.
  int32_t idRow_ = -1;
  QString idAccepted_;
  // A department with a usable folder is loaded, and its closing month's file
  // was not found damaged: only then may closing write it.
  bool deptLoaded_ = false;
  bool monthFileDamaged_ = false;

  QComboBox* Combo2;
  QComboBox* Combo1;
  QLineEdit* Text1;
  QLineEdit* Text2;
  platform::Grid* Grid1;
};

}  // namespace timecard
