#pragma once
// The exchange-folder dialog "ドライブ選択": the folder through which a
// parent and a child machine exchange one department's data. Results in
// DialogOk, SelectedDrive and ExchangeSubFolder.
#include <QDialog>

#include "core/DataModel.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace mainwin {

class frmDS : public QDialog {
  Q_OBJECT
 public:
  explicit frmDS(core::DataModel& m, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Command3_Click();
  void Command1_Click();

  core::DataModel& m_;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Text1 = nullptr;
  QCheckBox* Check1 = nullptr;
};

}  // namespace mainwin
