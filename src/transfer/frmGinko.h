#pragma once
// 銀行マスター: the banks of the bank database, on the shared bank recordset.
#include "transfer/MasterForm.h"

namespace transfer {

class frmGinko : public MasterForm {
  Q_OBJECT

 public:
  explicit frmGinko(core::DataModel& m, QWidget* parent = nullptr);

 protected:
  platform::Recordset* Records() override;
};

}  // namespace transfer
