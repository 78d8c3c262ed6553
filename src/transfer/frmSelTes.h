#pragma once
// 振り込み手数料: the fee pattern of one transfer run. Its answers are
// FeePattern and TransferDlgCancelled.
#include <QDialog>
#include <array>

#include "core/DataModel.h"

class QPushButton;

namespace transfer {

class frmSelTes : public QDialog {
  Q_OBJECT

 public:
  explicit frmSelTes(core::DataModel& m, QWidget* parent = nullptr);

 private:
  core::DataModel& m_;
  std::array<QPushButton*, 7> Command2{};
  QPushButton* Command1 = nullptr;
};

}  // namespace transfer
