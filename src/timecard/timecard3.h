#pragma once
// タイムカード表示: the read-only timecard viewer with its print.
#include <QDialog>

#include "core/DataModel.h"

class QComboBox;
class QLineEdit;

namespace platform {
class Grid;
}

namespace timecard {

class timecard3 : public QDialog {
  Q_OBJECT

 public:
  explicit timecard3(core::DataModel& model, QWidget* parent = nullptr);
  // Form_Load: the first-run chain when no department master exists, the
  // break table, the department and the person last selected.
  void Form_Load();
  int32_t PrevMonthYear() const { return prevMonthYear_; }
  int32_t PrevMonthNum() const { return prevMonthNum_; }
  void Command2_Click();

 private:
  void saisyo();
  void Combo2_Click();
  void PersonChange(int index);
  void preHyouji();
  void Hyouji();
  void StepMonth(int delta);
  void Text2_Change(const QString& text);
  int32_t PeriodRowOfPerson() const;

  core::DataModel& m_;
  int16_t ChooseMonthOnLoad = 0;
  int16_t StartOnSelected = 0;
  int32_t prevMonthYear_ = 0;
  int32_t prevMonthNum_ = 0;

  QComboBox* Combo2;
  QComboBox* Combo1;
  QLineEdit* Text2;
  platform::Grid* Grid1;
};

}  // namespace timecard
