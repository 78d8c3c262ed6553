#include "main/frmRecov.h"

#include <QApplication>

#include "main/Exchange.h"
#include "platform/ui/Dialogs.h"
#include "platform/FileSystem.h"

namespace mainwin {

frmRecov::frmRecov(core::DataModel& m, QWidget* parent)
    : DriveDialog(m,
                  {"frmRecov", "データのリカバリー",
                   "バックアップの保存してあるドライブを指定してください。",
                   QColor(255, 192, 255)},
                  parent) {}

void frmRecov::reject() {
  m_.DialogOk = 0;
  DriveDialog::reject();
}

void frmRecov::Command1_Click() {
  if (!PlaceAllowed("同じドライブから処理できません。")) return;
  if (!platform::FolderExists(DataFolderIn(m_, m_.SelectedDrive))) {
    platform::MsgBox(QStringLiteral("そのドライブにバックアップデータはありません"));
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<std::filesystem::path> damaged;
  const bool ok = RecoverDataFolder(m_, m_.SelectedDrive, &damaged);
  QApplication::restoreOverrideCursor();
  TellDamaged(damaged);
  if (!ok) {
    platform::MsgBox(QStringLiteral("リカバリー失敗しました。"));
    return;
  }
  platform::MsgBox(QStringLiteral(
      "リカバリーが正常に終了しました。リカバリーしたデータを利用するためにソフトを終了しますので、"
      "もう一度起動してください。"));
  m_.DialogOk = 1;
  accept();
}

}  // namespace mainwin
