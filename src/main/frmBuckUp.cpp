/*
 * Gives the shared drive dialog its backup texts and colour, and supplies the step that copies the
 * data folder to the chosen drive.
 */
#include "main/frmBuckUp.h"

#include <QApplication>

#include "main/Exchange.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Dialogs.h"

namespace mainwin {

frmBuckUp::frmBuckUp(core::DataModel& m, QWidget* parent)
    : DriveDialog(m,
                  {"frmBuckUp", "データのバックアップ",
                   "バックアップ先のドライブを指定してください。", QColor(128, 128, 255)},
                  parent) {}

void frmBuckUp::Command1_Click() {
  if (!PlaceAllowed("同じドライブには処理できません。")) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const platform::TreeCopyResult copied = BackUpDataFolder(m_, m_.SelectedDrive);
  // Restored first, or the message box would open under the wait cursor.
  QApplication::restoreOverrideCursor();
  // What was left out or left behind is named, never told as success.
  const std::string told = CopyOutcomeText("バックアップ", copied);
  // A report text replaces either stock message. Success closes the dialog, with or without a
  // report; failure leaves it open for another try.
  if (copied) {
    platform::MsgBox(told.empty() ? QStringLiteral("バックアップが正常に終了しました")
                                  : platform::Q(told));
    accept();
  } else {
    platform::MsgBox(told.empty() ? QStringLiteral(
        "書き込みに失敗しました。フロッピーディスクならば書込み保護か、またはデータが入りきらない"
        "可能性があります。その場合は別のデバイス(MOなど)をご用意ください。")
                                  : platform::Q(told));
  }
}

}  // namespace mainwin
