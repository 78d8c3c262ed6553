/*
 * Asks for one of seven fee patterns and answers through the model: a pattern button stores its
 * index and clears the cancel flag, while closing any other way leaves the flag at the 1 set by
 * the constructor.
 */
#include "transfer/frmSelTes.h"

#include "screenkit/FormKit.h"

namespace transfer {

frmSelTes::frmSelTes(core::DataModel& m, QWidget* parent) : QDialog(parent), m_(m) {
  platform::SetupFixedDialog(this, "frmSelTes", QStringLiteral("振り込み手数料"), 590, 80, false);
  // The caption counts from 1 but the stored index from 0: パターン3 stores 2.
  for (int i = 0; i < 7; ++i) {
    Command2[i] = platform::MakeButton(this, QString("Command2_%1").arg(i),
                                       QString("パターン%1").arg(i + 1), 8 + i * 82, 10, 76, 28);
    connect(Command2[i], &QPushButton::clicked, this, [this, i] {
      m_.TransferDlgCancelled = 0;
      m_.FeePattern = static_cast<int16_t>(i);
      accept();
    });
  }
  Command1 = platform::MakeButton(this, "Command1", QStringLiteral("キャンセル"), 500, 46, 82, 26);
  connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
  platform::NoEnterButton(this);
  // Esc is the cancel button's key: the dialog's reject leaves the flag at 1.
  m_.TransferDlgCancelled = 1;
}

}  // namespace transfer
