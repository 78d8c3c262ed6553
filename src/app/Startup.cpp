#include "app/Startup.h"

#include <algorithm>
#include <cmath>

#include "app/Screens.h"
#include "app/frmSplash.h"
#include "core/DeptRename.h"
#include "core/FileTexts.h"
#include "core/Leftovers.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/login/LoginFiles.h"
#include "app/frmLogin.h"
#include "app/frmLogin2.h"
#include "main/Exchange.h"
#include "main/ExportSwap.h"
#include "main/frmDS.h"
#include "platform/BankDatabase.h"
#include "platform/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "platform/FolderHold.h"
#include "platform/ui/Modal.h"
#include "screenkit/FormKit.h"

namespace app {

namespace fs = std::filesystem;
using core::FileResult;

namespace {

using platform::Q;

const char* const kFirstStartQuestion =
    "このソフトを親機としてインストールしますか?子機としてインストールした場合、親機には戻せ"
    "ませんので注意してください。「はい」をクリックすると親機としてインストールされます。";

// The start-up cannot go on without a writable data folder.
void TellCannotWrite(const fs::path& what) {
  platform::MsgBox(Q("データフォルダに書き込めませんでした（" + what.filename().string() +
                     "）。書き込みできるか確認してください。プログラムを終了します。" +
                     core::WriteBlockerText()));
}

// opt.dat: a missing file is written with the defaults; a damaged one is
// named and kept. False when the defaults could not be written.
bool LoadOrWriteOptions(core::DataModel& m, bool parent) {
  const fs::path path = core::GlobalFile(m, "opt.dat");
  const FileResult r = core::LoadOptions(path, m);
  if (core::IsDamaged(r)) {
    platform::MsgBox(Q(core::DamagedFileText("opt.dat", r)));
    return true;
  }
  if (r == FileResult::Ok) return true;
  m.OptValue1 = core::kDefaultOptValue1;
  if (parent) m.OptValue2 = core::kDefaultOptValue2;
  if (core::SaveOptions(path, m) == FileResult::Ok) return true;
  TellCannotWrite("opt.dat");
  return false;
}

// The bank database the program writes lies in the data folder, copied from
// the installed one when first used.
void UseBankDatabaseCopy(const core::DataModel& m) {
  platform::UseBankDatabaseCopy((core::ProgramFolder() / core::kBankDatabaseFile).string(),
                                (core::DataRoot(m) / core::kBankDatabaseFile).string());
}

// Tells what the start's sweep (`left`) could not put right. False when the
// start cannot go on. `alsoLeft`: what else the start could not remove (an
// earlier export's work on a child's disk), named with the sweep's, each once.
bool TellLeftovers(core::LeftoverSweep left, const std::vector<fs::path>& alsoLeft = {}) {
  for (const fs::path& p : alsoLeft)
    if (std::find(left.NotRemoved.begin(), left.NotRemoved.end(), p.string()) ==
        left.NotRemoved.end())
      left.NotRemoved.push_back(p.string());
  // What it could not remove is named once, in one message.
  if (!left.NotRemoved.empty()) platform::MsgBox(Q(core::NotRemovedText(left.NotRemoved)));
  if (left.UnfinishedRecovery.empty()) return true;
  platform::MsgBox(Q(core::UnfinishedRecoveryText(left.UnfinishedRecovery)));
  return !left.MustStop;
}

// One program at a time on a data folder: a start on a folder that a
// running program holds says so and ends before it writes anything. The
// hold lasts as long as the program runs.
// An exchange disk is outside input (`followLink` false): no link on it is
// followed.
bool HoldDataFolder(const fs::path& folder, std::vector<platform::FolderHold>& holds,
                    bool followLink = true) {
  // A child machine whose exchange folder is the data folder this run holds
  // already is no second program on it.
  const fs::path real = followLink ? platform::RealFolder(folder) : folder;
  for (const platform::FolderHold& held : holds)
    if (held.Folder() == real) return true;
  platform::FolderHold hold;
  if (platform::HoldFolder(folder, hold, followLink) == platform::HoldOutcome::HeldElsewhere) {
    platform::MsgBox(Q("データフォルダ「" + folder.string() +
                       "」は、ほかに起動している勤務給与proが使用しています。同じデータフォルダで"
                       "同時に起動することはできません。プログラムを終了します。"));
    return false;
  }
  if (hold.Held()) holds.push_back(std::move(hold));
  return true;
}

bool EnsureFolder(const fs::path& folder) {
  if (platform::CreateFolder(folder)) return true;
  TellCannotWrite(folder);
  return false;
}

// The main window, made when first needed: it is not needed before the
// login is over, so the login shows without waiting for it.
mainwin::frmMain& MainWindow(core::DataModel& m, std::unique_ptr<mainwin::frmMain>& form) {
  if (!form) form = std::make_unique<mainwin::frmMain>(m);
  return *form;
}

// Loads the main window, closes the splash window and shows the main window.
std::unique_ptr<mainwin::frmMain> OpenMainWindow(core::DataModel& m,
                                                 std::unique_ptr<mainwin::frmMain> form,
                                                 frmSplash& splash,
                                                 std::vector<platform::FolderHold>& holds) {
  MainWindow(m, form);
  form->KeepHolds(std::move(holds));
  form->Form_Load();
  splash.close();
  form->show();
  form->Form_Activate();
  return form;
}

// A message with retry: OK repeats the step, キャンセル ends the program.
bool Retry(const char* text) {
  return platform::MsgBox(Q(text), platform::Buttons::OkCancel, platform::Icon::None,
                          Q("フロッピー確認")) == platform::Answer::Ok;
}

// The exchange folder's department table and the department it carries.
bool ReadExchangeData(core::DataModel& m) {
  if (!platform::FolderExists(core::DataRoot(m))) return false;
  core::FinishDeptRename(m);
  // A damaged tail still names the departments; the main window tells it.
  if (!core::HasData(core::LoadDepartments(core::GlobalFile(m, "rozive.dat"), m))) return false;
  int32_t index = -1;
  if (core::LoadExchangeDept(core::GlobalFile(m, "kore.dat"), index) != FileResult::Ok)
    return false;
  // An index outside the department list counts as a folder without data.
  if (index < 0 || index >= m.DeptCount()) return false;
  m.CurDept = index;
  return true;
}

std::unique_ptr<mainwin::frmMain> StartChildMachine(core::DataModel& m,
                                                    std::unique_ptr<mainwin::frmMain> form,
                                                    frmSplash& splash,
                                                    std::vector<platform::FolderHold>& holds) {
  m.DialogOk = 0;
  m.ExchangeReading = 0;
  {
    mainwin::frmDS ds(m);
    platform::ShowModal(ds);
  }
  if (m.DialogOk == 0) return nullptr;

  // The picked folder stands for the exchange disk's root; its data folder
  // qxvemo lies inside it, where the export writes it.
  while (!platform::FolderExists(m.SelectedDrive)) {
    if (!Retry("勤務給与のデータの入ったディスクを入れてください")) return nullptr;
  }
  // A disk whose data folder (or the folder picked) is a link could lead
  // anywhere, the own data folder included: nothing there is finished, read
  // or written.
  if (mainwin::IsLinkedDataFolder(mainwin::DataFolderIn(m, m.SelectedDrive))) {
    platform::MsgBox(Q("同じドライブから処理できません。"));
    return nullptr;
  }
  m.DataDrive = m.SelectedDrive;
  if (!HoldDataFolder(core::DataRoot(m), holds, false)) return nullptr;
  // What a killed run or an export left on the disk is put right before
  // anything reads it; an export that cannot be finished stops the start.
  const core::LeftoverSweep left = core::SweepLeftovers(m);
  const mainwin::ExportLeftover exported = mainwin::FinishExport(core::DataRoot(m));
  if (!TellLeftovers(left, exported.NotRemoved)) return nullptr;
  if (exported.Unfinished) {
    platform::MsgBox(Q(mainwin::UnfinishedExportText()));
    return nullptr;
  }
  UseBankDatabaseCopy(m);

  while (!ReadExchangeData(m)) {
    if (!Retry("そのディスクにはデータがありません。")) return nullptr;
  }

  m.IdFileDamaged =
      core::IsDamaged(core::LoadIdCounters(core::GlobalFile(m, "ttid.dat"), m)) ? 1 : 0;
  if (!LoadOrWriteOptions(m, false)) return nullptr;

  m.NoPasswordFile = 0;
  if (core::LoadPassword(core::GlobalFile(m, "passw.dat"), m.LoginPassword) != FileResult::Ok)
    m.NoPasswordFile = 1;

  m.LimitedUser = 0;
  {
    core::frmLogin2 login(m);
    platform::ShowModal(login);
    // Closed by its window button: the program ends.
    if (login.OK != 1 && m.LimitedUser == 0) return nullptr;
  }
  if (core::SavePassword(core::GlobalFile(m, "passw.dat"), m.LoginPassword) != FileResult::Ok) {
    TellCannotWrite("passw.dat");
    return nullptr;
  }
  return OpenMainWindow(m, std::move(form), splash, holds);
}

}  // namespace

std::unique_ptr<mainwin::frmMain> Main(core::DataModel& m, const fs::path& home) {
  m.SkipReloadOnActivate = 1;
  RegisterScreens(m);
  frmSplash splash;
  splash.ShowNow();
  std::unique_ptr<mainwin::frmMain> form;

  const QDateTime now = platform::Now();
  m.TodayYear = now.date().year();
  m.TodayMonth = now.date().month();
  m.TodayDay = now.date().day();

  m.DataDrive = home.string();
  m.DataFolder = "qxvemo";
  const fs::path root = core::DataRoot(m);
  std::vector<platform::FolderHold> holds;
  if (!HoldDataFolder(root, holds)) return nullptr;
  // What a killed run left in or beside the data folder is put right
  // before anything reads it.
  if (!TellLeftovers(core::SweepLeftovers(m))) return nullptr;

  const bool firstStart = !platform::FolderExists(root);
  if (firstStart) {
    if (!EnsureFolder(root) || !EnsureFolder(core::BackupRoot(m)) || !EnsureFolder(root / "data"))
      return nullptr;
  }
  if (!platform::FolderExists(root / "vemo")) {
    if (!EnsureFolder(root / "vemo") || !EnsureFolder(root / "vemo" / "csv")) return nullptr;
  }
  if (!platform::FolderExists(root / "siire") && !EnsureFolder(root / "siire")) return nullptr;
  core::FinishDeptRename(m);
  UseBankDatabaseCopy(m);

  const FileResult install = core::LoadInstallInfo(core::GlobalFile(m, "abc.dat"), m);
  // A damaged tail keeps what was read; the exit then leaves the file alone.
  m.InstallFileDamaged = install == FileResult::TailDamaged ? 1 : 0;
  if (m.InstallFileDamaged == 1) platform::MsgBox(Q(core::DamagedFileText("abc.dat", install)));
  if (!core::HasData(install)) {
    const platform::Answer a = platform::MsgBox(Q(kFirstStartQuestion), platform::Buttons::YesNo);
    m.ChildMachine = a == platform::Answer::Yes ? 0 : 1;
    m.InstallDate = std::floor(platform::ToDayNumber(now));
    if (core::SaveInstallInfo(core::GlobalFile(m, "abc.dat"), m) != FileResult::Ok) {
      TellCannotWrite("abc.dat");
      return nullptr;
    }
  }

  if (m.ChildMachine == 1) return StartChildMachine(m, std::move(form), splash, holds);

  m.NoPasswordFile = 0;
  if (core::LoadPassword(core::GlobalFile(m, "passw.dat"), m.LoginPassword) != FileResult::Ok)
    m.NoPasswordFile = 1;
  m.LimitedUser = 0;

  const bool firstLogin = m.NoPasswordFile == 1;
  std::string firstPassword;
  if (firstLogin) {
    const std::optional<QString> answer = platform::dialogs().InputMasked(
        Q("一般ログインユーザーのパスワードを設定する場合はご記入ください。"));
    if (answer) firstPassword = platform::FromDisplay(*answer);
  }
  // While the password is checked, the department the main window opens on
  // is read; what is read is used only once the login is over.
  std::optional<mainwin::ReadAhead> ahead;
  {
    core::frmLogin login(m);
    login.SetWhileChecking([&] {
      MainWindow(m, form).PaintUnseen();
      ahead = mainwin::ReadDepartmentAhead(m);
    });
    platform::ShowModal(login);
    if (login.OK == 0) m.LimitedUser = 1;
  }
  if (firstLogin) m.LoginPassword = core::MakePasswordRecord(firstPassword);
  if (core::SavePassword(core::GlobalFile(m, "passw.dat"), m.LoginPassword) != FileResult::Ok) {
    TellCannotWrite("passw.dat");
    return nullptr;
  }

  m.FirstStartFlag = 0;
  if (core::LoadFirstStartFlag(core::GlobalFile(m, "login.dat"), m.FirstStartFlag) !=
      FileResult::Ok) {
    if (core::SaveFirstStartFlag(core::GlobalFile(m, "login.dat"), 0) != FileResult::Ok) {
      TellCannotWrite("login.dat");
      return nullptr;
    }
    m.FirstStartFlag = 1;
  }

  const FileResult ids = core::LoadIdCounters(core::GlobalFile(m, "ttid.dat"), m);
  m.IdFileDamaged = core::IsDamaged(ids) ? 1 : 0;
  if (ids != FileResult::Ok && !firstStart) {
    platform::MsgBox(
        Q("IDファイルが壊れている可能性があります。新規の個人情報の登録を避けてシステム"
          "管理者までご連絡ください。"));
  }
  core::LoadTimecardSettings(core::GlobalFile(m, "tcdt.dat"), m);

  if (!LoadOrWriteOptions(m, true)) return nullptr;

  if (ahead) MainWindow(m, form).UseReadAhead(std::move(*ahead));
  return OpenMainWindow(m, std::move(form), splash, holds);
}

}  // namespace app
