#pragma once
// 個人年間給料: the year of one employee, one row per pay month (confirmed
// or calculated) and a 合計 row.
#include "paylist/YearScreen.h"

class QComboBox;

namespace paylist {

class frmItiran3 : public YearScreen {
  Q_OBJECT

 public:
  explicit frmItiran3(core::DataModel& m, QWidget* parent = nullptr);

  QComboBox* Combo2() const { return Combo2_; }
  // The person's year for CurYear (Combo2's choice runs it).
  void Combo2_Click(int index);
  // A year step: the same person chosen again, which builds the new year.
  void phyouji() override;
  int ChosenPerson() const { return chosen_; }

 protected:
  void Combo1_Click(int index) override;

 private:
  void WriteHeadings();

  int chosen_ = 0;
  QComboBox* Combo2_ = nullptr;
};

}  // namespace paylist
