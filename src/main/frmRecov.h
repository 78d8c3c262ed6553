#pragma once
// "データのリカバリー": a backup in the chosen place merged back into the data
// folder. DialogOk 1 when it succeeded, so the caller ends the program.
#include "main/DriveDialog.h"

namespace mainwin {

class frmRecov : public DriveDialog {
  Q_OBJECT
 public:
  explicit frmRecov(core::DataModel& m, QWidget* parent = nullptr);

  void reject() override;  // キャンセル, Esc and the close box: DialogOk 0

 protected:
  void Command1_Click() override;
};

}  // namespace mainwin
