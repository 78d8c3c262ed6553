#pragma once
// 年間給料: the annual pay list of one department, one row per employee with
// the twelve pay months of a year added up, and a 合計 row.
#include "paylist/YearScreen.h"

namespace paylist {

class frmItiran2 : public YearScreen {
  Q_OBJECT

 public:
  explicit frmItiran2(core::DataModel& m, QWidget* parent = nullptr);
  void phyouji() override;

 protected:
  void Combo1_Click(int index) override;
};

}  // namespace paylist
