#pragma once
// 銀行マスター (branches): the branches of one bank at a time, on the shared
// branch recordset opened for the code in the bank code box.
#include "transfer/MasterForm.h"

class QComboBox;
class QLineEdit;

namespace transfer {

class frmGinko2 : public MasterForm {
  Q_OBJECT

 public:
  explicit frmGinko2(core::DataModel& m, QWidget* parent = nullptr);

  // Loads the branches of the bank in the code box (every change of it).
  void busyohyouji();

 protected:
  platform::Recordset* Records() override;
  void TellNoList() override;
  void FillNew(platform::Recordset& rs) override;

 private:
  QLineEdit* Text1 = nullptr;
  QComboBox* DataCombo1 = nullptr;
  bool loaded_ = false;
};

}  // namespace transfer
