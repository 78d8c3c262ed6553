#pragma once
// "データのバックアップ": the whole data folder merged into qxvemo inside the
// chosen place.
#include "main/DriveDialog.h"

namespace mainwin {

class frmBuckUp : public DriveDialog {
  Q_OBJECT
 public:
  explicit frmBuckUp(core::DataModel& m, QWidget* parent = nullptr);

 protected:
  void Command1_Click() override;
};

}  // namespace mainwin
