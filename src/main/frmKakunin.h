#pragma once
// The clock's confirmation: the name and the action in large letters, はい
// or いいえ. The answer goes back in ConfirmDlgCancelled (1 = declined).
#include <QDialog>

#include "core/DataModel.h"

class QLabel;
class QPushButton;

namespace mainwin {

class frmKakunin : public QDialog {
  Q_OBJECT
 public:
  explicit frmKakunin(core::DataModel& m, QWidget* parent = nullptr);

 private:
  core::DataModel& m_;
  QLabel* Label2 = nullptr;
  QLabel* Label6 = nullptr;
};

}  // namespace mainwin
