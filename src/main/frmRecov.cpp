#include "main/frmRecov.h"

#include <QApplication>

#include "main/Exchange.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"
#include "platform/FileSystem.h"

namespace mainwin {

using platform::Q;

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
  // A backup into this place cut short is finished (or undone) first: only
  // then does the place show whether it holds a backup.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const platform::SwapOutcome finished = FinishBackupIn(m_, m_.SelectedDrive);
  QApplication::restoreOverrideCursor();
  if (finished == platform::SwapOutcome::Stuck) {
    platform::MsgBox(QStringLiteral(
        "そのドライブのバックアップは途中で中断されたまま完了できませんでした。"));
    return;
  }
  if (!platform::FolderExists(DataFolderIn(m_, m_.SelectedDrive))) {
    platform::MsgBox(QStringLiteral("そのドライブにバックアップデータはありません"));
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const platform::TreeCopyResult copied = RecoverDataFolder(m_, m_.SelectedDrive);
  QApplication::restoreOverrideCursor();
  // What was left out or left behind is named, never told as success.
  const std::string told = CopyOutcomeText("リカバリー", copied);
  if (!copied) {
    platform::MsgBox(told.empty() ? QStringLiteral("リカバリー失敗しました。") : Q(told));
    return;
  }
  const std::string restart =
      "リカバリーしたデータを利用するためにソフトを終了しますので、もう一度起動してください。";
  platform::MsgBox(Q(told.empty() ? "リカバリーが正常に終了しました。" + restart
                                  : told + "\n" + restart));
  m_.DialogOk = 1;
  accept();
}

}  // namespace mainwin
