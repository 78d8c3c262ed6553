#pragma once
// "子機用データ作成部署の選択": the department an export writes when the disk
// carries none yet. PrintDlgCancelled 0 and ChosenDept when one was chosen.
#include <QDialog>

#include "core/DataModel.h"

class QListWidget;

namespace mainwin {

class bSentaku : public QDialog {
  Q_OBJECT
 public:
  explicit bSentaku(core::DataModel& m, QWidget* parent = nullptr);

  // The chosen line, which is the department's index in the table.
  int32_t ChosenDept = -1;

  void reject() override;  // cancel, Esc and the close box: cancelled

 private:
  void Command1_Click();

  core::DataModel& m_;
  QListWidget* List1 = nullptr;
};

}  // namespace mainwin
