#include "main/frmBuckUp.h"

#include <QApplication>

#include "main/Exchange.h"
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
  std::vector<std::filesystem::path> damaged;
  const bool ok = BackUpDataFolder(m_, m_.SelectedDrive, &damaged);
  QApplication::restoreOverrideCursor();
  TellDamaged(damaged);
  if (ok) {
    platform::MsgBox(QStringLiteral("バックアップが正常に終了しました"));
    accept();
  } else {
    platform::MsgBox(QStringLiteral(
        "書き込みに失敗しました。フロッピーディスクならば書込み保護か、またはデータが入りきらない"
        "可能性があります。その場合は別のデバイス(MOなど)をご用意ください。"));
  }
}

}  // namespace mainwin
