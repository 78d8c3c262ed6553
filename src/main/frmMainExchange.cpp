// The main window's backup, recovery, export and import buttons.
#include <QApplication>

#include "core/FileTexts.h"
#include "core/IdCounterFile.h"
#include "core/Leftovers.h"
#include "core/Paths.h"
#include "core/login/LoginFiles.h"
#include "main/Exchange.h"
#include "main/ExportSwap.h"
#include "main/bSentaku.h"
#include "main/frmDS.h"
#include "main/frmMain.h"
#include "main/frmRecov.h"
#include "platform/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/ForeignFolder.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Modal.h"

namespace mainwin {

using platform::Q;

namespace fs = std::filesystem;
using core::FileResult;
using platform::Answer;
using platform::Buttons;

namespace {

void Hourglass(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
}

// Today's year and month, from which the exchanged months count.
YearMonth Today() {
  const QDate d = platform::Now().date();
  return {d.year(), d.month()};
}

}  // namespace

void frmMain::ShowStep(QDialog& dialog) {
  SetTimerInterval(0);
  w_.ChildWindowOpen = 1;
  platform::ShowModal(dialog);
  w_.ChildWindowOpen = 0;
}

bool frmMain::ReEnterPassword() {
  // An unreadable passw.dat lets the dialog take the typed password as the
  // new one, as the start-up's login did.
  m_.NoPasswordFile = 0;
  m_.DataPath = core::GlobalFile(m_, "passw.dat").string();
  if (core::LoadPassword(m_.DataPath, m_.LoginPassword) != FileResult::Ok) m_.NoPasswordFile = 1;
  SetTimerInterval(0);
  w_.ChildWindowOpen = 1;
  const bool ok = platform::OpenScreen("frmLogin", this) == QDialog::Accepted;
  w_.ChildWindowOpen = 0;
  if (ok) return true;
  platform::MsgBox(Q("パスワードが一致しないのでこの処理は出来ません。"));
  return false;
}

void frmMain::Command5_Click() {
  SetTimerInterval(0);
  if (ReEnterPassword()) {
    const Answer a = platform::MsgBox(
        Q("データのリカバリーは本体の勤務データを全て破棄する行為ですので、本体のデータが壊れたため"
          "にリカバリーするとき以外は使用しないで下さい。リカバリーしますか？"),
        Buttons::YesNo, platform::Icon::None, Q("警告！！"));
    if (a == Answer::Yes) {
      m_.DialogOk = 0;
      {
        frmRecov recov(m_, this);
        ShowStep(recov);
      }
      // The restored files are used from the next start on: the program ends
      // through the window's exit processing.
      if (m_.DialogOk == 1) {
        recovered_ = true;
        close();
        return;
      }
    }
  }
  Form_Activate();
}

void frmMain::Command7_Click() {
  m_.DialogOk = 0;
  m_.ExchangeReading = 0;
  {
    frmDS ds(m_, this);
    ShowStep(ds);
  }
  if (m_.DialogOk == 1) {
    fs::path target = m_.SelectedDrive;
    if (!m_.ExchangeSubFolder.empty()) {
      target /= m_.ExchangeSubFolder;
      m_.SelectedDrive = target.string();
    }
    ExportTo(target);
  }
  Hourglass(false);
  Form_Activate();
}

void frmMain::ExportTo(const fs::path& target) {
  // The disk's department folder would be emptied: never the data folder's own.
  if (IsSamePlace(m_, target)) {
    platform::MsgBox(Q("同じドライブには処理できません。"));
    return;
  }
  bool created = false;
  if (platform::FolderExists(target)) {
    if (platform::MsgBox(Q("そのフォルダは存在します。上書きしますか？"), Buttons::YesNo,
                         platform::Icon::Question, Q("上書確認")) != Answer::Yes)
      return;
  } else {
    if (!platform::CreateFolder(target)) {
      platform::MsgBox(Q("フォルダの作成に失敗しました" + target.string()));
      return;
    }
    created = true;
  }
  const std::vector<YearMonth> months = ExportMonths(Today().Year, Today().Month);

  if (created) {
    const bool ready = Retrying([&] { return FolderTakesAFile(target); },
                                [] {
                                  Hourglass(false);
                                  return platform::MsgBox(
                                             Q("リムーバブルディスクが入っていません。入れなおして"
                                               "から「OK」をクリックして下さい"),
                                             Buttons::OkCancel) == Answer::Ok;
                                });
    if (!ready) return;
  }
  auto retry = [] {
    Hourglass(false);
    const bool again =
        platform::MsgBox(Q("リムーバブルディスクが書込み保護になっているかいっぱいです。別のディスク"
                           "に代えてから「OK」をクリックして下さい"),
                         Buttons::OkCancel) == Answer::Ok;
    if (again) Hourglass(true);
    return again;
  };
  const fs::path root = DataFolderIn(m_, target);
  if (!Retrying([&] { return platform::CreateFolder(root); }, retry)) return;

  // Another department whose folder on this disk would be this one's: the
  // disk cannot carry either.
  auto twinned = [&](int32_t d) {
    const std::optional<CaseTwins> twins = DepartmentTwinsOn(m_, d, root);
    if (twins) platform::MsgBox(Q(CaseTwinsText(*twins)));
    return twins.has_value();
  };
  int32_t dept = FindDiskDepartment(m_, root);
  if (dept >= 0) {
    if (twinned(dept)) return;
    if (platform::MsgBox(Q(m_.DeptNames[static_cast<size_t>(dept)] + "のデータを上書きします。"),
                         Buttons::OkCancel, platform::Icon::None,
                         Q("データ書き出し確認")) != Answer::Ok)
      return;
  } else {
    bSentaku choose(m_, this);
    ShowStep(choose);
    if (m_.PrintDlgCancelled == 1) return;
    dept = choose.ChosenDept;
    if (dept < 0 || dept >= m_.DeptCount() ||
        !core::IsSafeName(m_.DeptNames[static_cast<size_t>(dept)]) || twinned(dept))
      return;
  }

  // A department entry on the disk that is a link or a file is damaged:
  // nothing is written through it or over it.
  const std::string& name = m_.DeptNames[static_cast<size_t>(dept)];
  if (!platform::IsRealFolderOrNone(root / name)) {
    platform::MsgBox(Q(core::DamagedFileText(name, FileResult::Damaged)));
    return;
  }
  Hourglass(true);
  std::string refused;
  const platform::TreeCopyResult written = WriteExport(m_, root, dept, months, retry, &refused);
  Hourglass(false);
  // What the export left behind, or what an earlier one left that keeps it
  // from starting, is named, never told as success.
  const std::string told = CopyOutcomeText("書き出し", written, "作業に使った");
  if (!told.empty())
    platform::MsgBox(Q(told));
  else if (written)
    platform::MsgBox(Q("書き出しデータが作成されました。"));
  else if (!refused.empty())
    platform::MsgBox(Q(core::DamagedFileText(refused, FileResult::Damaged)));
}

void frmMain::Command8_Click() {
  m_.DialogOk = 0;
  m_.ExchangeReading = -1;
  {
    frmDS ds(m_, this);
    ShowStep(ds);
  }
  m_.ExchangeReading = 0;
  if (m_.DialogOk == 1) ImportFrom(m_.SelectedDrive);
  Hourglass(false);
  Form_Activate();
}

void frmMain::ImportFrom(const fs::path& place) {
  if (IsSamePlace(m_, place)) {
    platform::MsgBox(Q("同じドライブから処理できません。"));
    return;
  }
  if (!ReEnterPassword()) return;
  const std::vector<YearMonth> months = ImportMonths(Today().Year, Today().Month);

  while (!platform::FolderExists(place)) {
    if (platform::MsgBox(Q("フロッピーディスクが入っていません。入れなおしてから「OK」をクリック"
                           "して下さい"),
                         Buttons::OkCancel) != Answer::Ok)
      return;
  }
  const fs::path root = DataFolderIn(m_, place);
  if (!platform::FolderExists(root)) {
    platform::MsgBox(Q("そのフロッピーにはデータがありません"));
    return;
  }
  // An export cut short is finished first, so the department read is whole;
  // one that cannot be finished stops the import before anything is read.
  // What an earlier export left and could not be removed keeps no import
  // from reading the whole department: it is named, as the start names
  // what it could not remove.
  const ExportLeftover left = FinishExport(root);
  if (left.Unfinished) {
    platform::MsgBox(Q(UnfinishedExportText()));
    return;
  }
  if (!left.NotRemoved.empty()) {
    std::vector<std::string> paths;
    for (const fs::path& p : left.NotRemoved) paths.push_back(p.string());
    platform::MsgBox(Q(core::NotRemovedText(paths)));
  }
  const int32_t dept = FindDiskDepartment(m_, root);
  if (dept < 0) {
    platform::MsgBox(Q("そのフォルダにはデータがありません"));
    return;
  }
  // The folder found may be another department's whose name differs in
  // letter case only: which one it is cannot be told on this disk.
  if (const std::optional<CaseTwins> twins = DepartmentTwinsOn(m_, dept, root)) {
    platform::MsgBox(Q(CaseTwinsText(*twins)));
    return;
  }
  const std::string& name = m_.DeptNames[static_cast<size_t>(dept)];
  if (platform::MsgBox(Q(name + "の部署データをメインのデータに上書きします。よろしいですか？"),
                       Buttons::YesNo) != Answer::Yes)
    return;

  const FileResult ids = core::SaveIdCountersOf(m_);
  if (ids != FileResult::Ok) TellProblems({{ids, "ttid.dat"}});

  Hourglass(true);
  platform::CreateFolder(core::DeptFolder(m_, name));
  const std::vector<ImportProblem> problems =
      ImportDeptFolder(root / name, core::DeptFolder(m_, name), months);
  Hourglass(false);
  // Each file that was not taken is named by its full path on the disk.
  for (const ImportProblem& p : problems) platform::MsgBox(QString::fromStdString(p.DiskFile));

  const FileResult merged = MergeIdCounters(m_, root / "ttid.dat");
  if (merged == FileResult::WriteFailed) {
    TellProblems({{merged, "ttid.dat"}});
  } else if (merged != FileResult::Ok) {
    platform::MsgBox(Q("IDファイルが異常です。システム管理者にご連絡ください。"));
  }
  platform::MsgBox(Q("データを吸い上げました。"), Buttons::Ok, platform::Icon::None,
                   Q("データ吸い上げ"));
  // The imported data shows at once.
  FillDepartments();
  SelectCurrentDepartment();
}

}  // namespace mainwin
