// The main window's backup, recovery, export and import, driven through
// their buttons and dialogs: the parent's department travels to a child
// started on the disk and back, refused places, the password re-entry, and
// an injected write failure in each of the four operations.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "app/Screens.h"
#include "app/Startup.h"
#include "core/Leftovers.h"
#include "main/CaptionsFit.h"
#include "main/ExchangeFixture.h"
#include "main/MainWindowFixture.h"
#include "main/bSentaku.h"
#include "main/frmBuckUp.h"
#include "main/frmRecov.h"
#include "period/PayPeriod.h"
#include "platform/BankDatabase.h"
#include "platform/FolderSwap.h"
#include "platform/Volumes.h"
#include "support/DiskKinds.h"
#include "support/ClaimedPlaces.h"
#include "support/FatImage.h"
#include "support/FigureText.h"
#include "support/ExfatImage.h"
#include "support/LeftOutText.h"
#include "support/OrdinaryUser.h"
#include "support/PrivateMounts.h"
#include "support/RoomText.h"
#include "support/StickImage.h"

namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::Buttons;
using test::At;

QString U(const std::string& s) {
  return QString::fromStdString(s);
}

const QString kBackupDone = U("バックアップが正常に終了しました");
const QString kSamePlaceTo = U("同じドライブには処理できません。");
const QString kSamePlaceFrom = U("同じドライブから処理できません。");
const QString kNoMatch = U("パスワードが一致しないのでこの処理は出来ません。");
const QString kWrongPassword = U("ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !");
const QString kWarning = U(
    "データのリカバリーは本体の勤務データを全て破棄する行為ですので、本体のデータが壊れたためにリカ"
    "バリーするとき以外は使用しないで下さい。リカバリーしますか？");
const std::string kRestart =
    "リカバリーしたデータを利用するためにソフトを終了しますので、もう一度起動してください。";
const QString kRecovered = U("リカバリーが正常に終了しました。" + kRestart);
const QString kExitBackup = U(
    "自動バックアップに上書きしますか？\nエラーが出た場合は上書きしないでここでは「いいえ」を選択し"
    "、あとで自動バックアップを復元してください。\nバックアップに上書き保存する場合は「はい」を押し"
    "てください。");
const QString kWriteFailed = U(
    "書き込みに失敗しました。フロッピーディスクならば書込み保護か、またはデータが入りきらない可能性"
    "があります。その場合は別のデバイス(MOなど)をご用意ください。");
const QString kExists = U("そのフォルダは存在します。上書きしますか？");
const QString kExported = U("書き出しデータが作成されました。");
const QString kDiskFull = U(
    "リムーバブルディスクが書込み保護になっているかいっぱいです。別のディスクに代えてから「OK」をク"
    "リックして下さい");
const QString kImportQuestion = U("本店の部署データをメインのデータに上書きします。よろしいですか？");
const QString kImported = U("データを吸い上げました。");
QString Damaged(const std::string& entry) {
  return U("ファイル（" + entry +
           "）が壊れている可能性があるため読み込めませんでした。このファイルには書き込みません。システ"
           "ム管理者までご連絡ください。");
}

using test::LeftOutText;
// The end of a recovery that left files out, then the restart.
QString LeftOut(const std::vector<std::string>& named) {
  return U(LeftOutText("リカバリー", named) + "\n" + kRestart);
}
// What is told of a folder beside the target that could not be removed
// whole: after the copy (`op`) put its new set in place, and when it keeps
// the next one from starting.
QString OldSetStays(const std::string& op, const fs::path& old) {
  return U(op + "は終了しましたが、前のデータを置いていた「" + old.string() +
           "」を削除できませんでした。中を確認して削除してください。");
}
QString Blocked(const std::string& op, const fs::path& left) {
  return U("前回の処理で残った「" + left.string() + "」を削除できないため、" + op +
           "できませんでした。中を確認して削除してから、もう一度実行してください。");
}
// What is told of folders that could not be removed by an operation that
// went on without them (the start, the import).
QString NotRemoved(const std::vector<fs::path>& left) {
  std::string text =
      "前回までの処理で残った次のフォルダやファイルを削除できませんでした。残っている間は、バック"
      "アップやリカバリー、書き出し、同じ名前のファイルの保存ができないことがあります。中を確認して"
      "削除してください。";
  for (const fs::path& p : left) text += "\n" + p.string();
  return U(text);
}
// A sparse file of `size` bytes: none of it is read by a copy that leaves
// it out.
void Sparse(const fs::path& file, uint64_t size) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::app).close();
  fs::resize_file(file, size);
}
constexpr uint64_t kMiB = 1024 * 1024;

// The main window on a data folder of two departments with months of files,
// and the steps of each operation as a user takes them.
class ExchangeScreens : public test::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    WriteDepartments({"本店", "支店"});
    // August 2025 to March 2026: every month an exchange below touches, and
    // one outside them at either end.
    for (int32_t y = 2025, mo = 8; y * 12 + mo <= 2026 * 12 + 3; period::StepMonth(y, mo, 1))
      test::WriteMonthFiles(DeptFolder(), y, mo, y * 100 + mo);
    const core::ClockLogEntry stamp{101, 0, 3, 9, 0, 0};
    ASSERT_EQ(core::SaveClockLog(DeptFolder() / "kiroku202512.dat", {stamp}), core::FileResult::Ok);
    dir.WriteBytes("qxvemo/本店/202512kt.dat", "transfer\r\n");
    test::WriteGlobalFiles(dir.DataRoot(), 103);
    // A password an earlier version stored as typed: checked without the
    // cost of hashing in every test.
    dir.WriteBytes("qxvemo/passw.dat", "\"pw\"\r\n");
    fs::create_directories(Usb());
    platform::SetVolumesForTests(std::vector<std::string>{Usb().string()});
  }
  void TearDown() override {
    platform::FailNthWriteForTests(0);
    platform::FixClaimsForTests("");
    platform::SetVolumesForTests(std::nullopt);
    MainWindowFixture::TearDown();
  }

  void OpenParent(const QDateTime& now) {
    app::RegisterScreens(m);
    Open(now);
  }

  fs::path DeptFolder() const { return dir.DataRoot() / kDept; }
  // The data folder's files, but for fcset.dat, which the folder dialog writes.
  std::map<std::string, std::string> DataFiles() const {
    auto files = test::Tree(dir.DataRoot());
    files.erase("fcset.dat");
    return files;
  }
  fs::path Usb() const { return dir.Drive() / "usb"; }
  fs::path Disk() const { return Usb() / "qxvemo"; }

  void Press(const char* button) { QTest::mouseClick(Button(button), Qt::LeftButton); }

  // The login dialog of the re-entry: each password typed in turn, then OK;
  // an empty list presses ｷｬﾝｾﾙ.
  void ReEnter(std::vector<const char*> passwords) {
    modal.Once("frmLogin", [passwords](QDialog& d) {
      if (passwords.empty()) {
        test::Click(d, "cmdCancel");
        return d.result();
      }
      for (const char* pw : passwords) {
        test::Find<QLineEdit>(d, "txtPassword")->setText(U(pw));
        test::Click(d, "cmdOK");
      }
      return d.result();
    });
  }
  void WrongThenRightPassword() {
    dialogs.ExpectMessage(kWrongPassword);
    ReEnter({"PW", "pw"});
  }

  // frmDS: picks `folder` (and types `sub` in export mode), then OK.
  void ChooseExchange(const fs::path& folder, const char* sub = "", bool check = false) {
    dialogs.ExpectPickFolder(U(folder.string()));
    modal.Once("frmDS", [sub, check](QDialog& d) {
      test::Click(d, "Command3");
      if (*sub) test::Find<QLineEdit>(d, "Text1")->setText(U(sub));
      if (check) test::Click(d, "Check1");
      test::Click(d, "Command1");
      return d.result();
    });
  }

  // The drive dialog: moves Drive1 down `steps` entries as a user with the
  // keyboard, then runs `then`.
  void OnDriveDialog(const char* form, int steps, std::function<void(QDialog&)> then) {
    modal.Once(form, [steps, then](QDialog& d) {
      auto* drive = test::Find<QComboBox>(d, "Drive1");
      for (int i = 0; i < steps; ++i) QTest::keyClick(drive, Qt::Key_Down);
      then(d);
      return d.result();
    });
  }

  // The manual backup into the usb folder, then the exit's automatic
  // backup, each ending with `told`.
  void BackUpThenExit(const QString& told) {
    OnDriveDialog("frmBuckUp", 1, [](QDialog& d) { test::Click(d, "Command1"); });
    dialogs.ExpectMessage(told);
    Press("Command6");
    dialogs.ExpectMessage(kExitBackup, Answer::Yes).ExpectMessage(told);
    Press("Command3");
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_FALSE(form->isVisible());
  }

  // The backup into the usb folder and the recovery from it, each refused
  // with `told` as its drive dialog's OK is pressed; the dialog then
  // cancelled. Neither copies anything.
  void BackupAndRecoveryRefused(const QString& told) {
    auto refused = [](QDialog& d) {
      test::Click(d, "Command1");
      EXPECT_TRUE(d.isVisible());
      test::Click(d, "Command2");
    };
    OnDriveDialog("frmBuckUp", 1, refused);
    dialogs.ExpectMessage(told);
    Press("Command6");
    ReEnter({"pw"});
    dialogs.ExpectMessage(kWarning, Answer::Yes).ExpectMessage(told);
    OnDriveDialog("frmRecov", 1, refused);
    Press("Command5");
    EXPECT_EQ(m.DialogOk, 0);
  }

  // Exports at `now` into the usb folder, choosing the department in
  // bSentaku when the disk has none; `told` is the message it ends with.
  void Export(const QDateTime& now, bool diskHasDept, const QString& told = kExported) {
    platform::SetNow(now);
    ChooseExchange(Usb());
    dialogs.ExpectMessage(kExists, Answer::Yes, Buttons::YesNo, platform::Icon::Question,
                          U("上書確認"));
    if (diskHasDept) {
      dialogs.ExpectMessage(U("本店のデータを上書きします。"), Answer::Ok, Buttons::OkCancel,
                            std::nullopt, U("データ書き出し確認"));
    } else {
      modal.Once("bSentaku", [](QDialog& d) {
        test::Find<QListWidget>(d, "List1")->setCurrentRow(0);
        test::Click(d, "Command1");
        return d.result();
      });
    }
    dialogs.ExpectMessage(told);
    Press("Command7");
  }

  // What the disk must hold after an export of the months `months`.
  std::map<std::string, std::string> ExpectedDisk(const std::vector<mainwin::YearMonth>& months) {
    std::map<std::string, std::string> files;
    for (const std::string& f : mainwin::ExportDeptFiles(months))
      if (fs::exists(DeptFolder() / f)) files["本店/" + f] = test::Bytes(DeptFolder() / f);
    for (const std::string& f : mainwin::ExportGlobalFiles())
      files[f] = test::Bytes(dir.DataRoot() / f);
    files["kore.dat"] = "0\r\n";
    return files;
  }
};

// Every operation runs on both kinds of disk.
class BackupExchangeTest : public ExchangeScreens,
                           public ::testing::WithParamInterface<test::DiskKind> {
 protected:
  test::DiskKindSeam seam{GetParam()};

  // データ書き出し over the disk's export while the department's staff file
  // is refused: it is named (again as the main window reads the department
  // anew), and the disk keeps what it held.
  void ExportRefusedForADamagedStaffFile() {
    const auto before = test::Tree(Disk());
    ChooseExchange(Usb());
    dialogs.ExpectMessage(kExists, Answer::Yes)
        .ExpectMessage(U("本店のデータを上書きします。"), Answer::Ok)
        .ExpectMessage(Damaged("meibo.dat"))
        .ExpectMessage(Damaged("meibo.dat"));
    Press("Command7");
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(test::Tree(Disk()), before);
  }
};

// ------------------------------------------------------------ the exchange

TEST_P(BackupExchangeTest, ADepartmentTravelsToAChildAndBack) {
  OpenParent(At(2026, 1, 15, 10, 0));
  Export(At(2026, 1, 15, 10, 0), false);
  EXPECT_EQ(test::Tree(Disk()), ExpectedDisk({{2026, 2}, {2026, 1}, {2025, 12}, {2025, 11}}));

  Export(At(2025, 12, 3, 10, 0), true);
  EXPECT_EQ(test::Tree(Disk()), ExpectedDisk({{2026, 1}, {2025, 12}, {2025, 11}, {2025, 10}}));
  form.reset();

  // A child machine started on the disk clocks a person in.
  {
    core::DataModel child;
    test::TempDataDir childDir{child};
    core::InstallRecord install;
    install.ChildMachine = 1;
    ASSERT_EQ(core::SaveInstallInfo(childDir.DataRoot() / "abc.dat", install),
              core::FileResult::Ok);
    platform::SetNow(At(2025, 12, 10, 9, 0));
    ChooseExchange(Usb());
    modal.Once("frmLogin2", [](QDialog& d) {
      test::Find<QLineEdit>(d, "txtPassword")->setText("child");
      test::Click(d, "cmdOK");
      return d.result();
    });
    std::unique_ptr<mainwin::frmMain> childForm = app::Main(child, childDir.Drive());
    ASSERT_TRUE(childForm);
    auto* list = childForm->findChild<QListWidget*>("List1");
    ASSERT_EQ(list->item(0)->text(), U("山田太郎"));
    list->setCurrentRow(0);
    modal.Once("frmKakunin", [](QDialog& d) {
      test::Click(d, "Command23");
      return d.result();
    });
    dialogs.ExpectMessage(test::kDone);
    QTest::mouseClick(childForm->findChild<QPushButton*>("Command20_0"), Qt::LeftButton);
    childForm.reset();
  }

  // The parent reads the department back in November.
  OpenParent(At(2025, 11, 20, 18, 0));
  const std::string outside = test::Bytes(DeptFolder() / "vem20258.dat");
  const std::string ahead = test::Bytes(DeptFolder() / "vem20263.dat");
  const std::string notOnDisk = test::Bytes(DeptFolder() / "kkd20262.dat");
  const std::string september = test::Bytes(DeptFolder() / "vem20259.dat");
  const std::string clockLog = test::Bytes(DeptFolder() / "kiroku202512.dat");
  ChooseExchange(Usb(), "", true);
  WrongThenRightPassword();
  dialogs.ExpectMessage(kImportQuestion, Answer::Yes, Buttons::YesNo)
      .ExpectMessage(kImported, Answer::Ok, Buttons::Ok, std::nullopt, U("データ吸い上げ"));
  Press("Command8");
  EXPECT_EQ(RowOf(2025, 12, 101).CardInHour[10], 9);
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem20258.dat"), outside);
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem20263.dat"), ahead);
  EXPECT_EQ(test::Bytes(DeptFolder() / "kkd20262.dat"), notOnDisk);
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem20259.dat"), september);
  EXPECT_EQ(test::Bytes(DeptFolder() / "kkd202510.dat"), test::Bytes(Disk() / "本店/kkd202510.dat"));
  EXPECT_EQ(test::Bytes(DeptFolder() / "kiroku202512.dat"), clockLog);
  EXPECT_EQ(form->State().ChildWindowOpen, 0);
  EXPECT_EQ(form->TimerInterval(), 1000);
}

TEST_P(BackupExchangeTest, ASubFolderIsCreatedAndTestedFirst) {
  OpenParent(At(2026, 1, 15, 10, 0));
  ChooseExchange(Usb(), "転送");
  modal.Once("bSentaku", [](QDialog& d) {
    test::Click(d, "Command1");  // nothing chosen yet
    test::Find<QListWidget>(d, "List1")->setCurrentRow(1);
    test::Click(d, "Command1");
    return d.result();
  });
  dialogs.ExpectMessage(U("部署が選択されていません")).ExpectMessage(kExported);
  Press("Command7");
  EXPECT_EQ(m.SelectedDrive, (Usb() / "転送").string());
  EXPECT_EQ(test::Bytes(Usb() / "転送/qxvemo/kore.dat"), "1\r\n");
  EXPECT_TRUE(fs::is_directory(Usb() / "転送/qxvemo/支店"));
}

TEST_P(BackupExchangeTest, CancelledDepartmentChoiceWritesNoDepartment) {
  OpenParent(At(2026, 1, 15, 10, 0));
  ChooseExchange(Usb());
  dialogs.ExpectMessage(kExists, Answer::Yes);
  modal.Once("bSentaku", [](QDialog& d) {
    test::Click(d, "Command2");
    return d.result();
  });
  Press("Command7");
  EXPECT_EQ(m.PrintDlgCancelled, 1);
  EXPECT_TRUE(fs::is_directory(Disk()));
  EXPECT_TRUE(test::Tree(Disk()).empty());
}

TEST_P(BackupExchangeTest, AFailedExportLeavesTheDisksDepartmentAsItWas) {
  OpenParent(At(2026, 1, 15, 10, 0));
  Export(At(2026, 1, 15, 10, 0), false);
  const auto before = test::Tree(Disk());
  platform::SetNow(At(2025, 12, 3, 10, 0));
  ChooseExchange(Usb());
  dialogs.ExpectMessage(kExists, Answer::Yes)
      .ExpectMessage(U("本店のデータを上書きします。"), Answer::Ok)
      .ExpectMessage(kDiskFull, Answer::Cancel, Buttons::OkCancel);
  platform::FailNthWriteForTests(4);
  Press("Command7");
  EXPECT_EQ(test::Tree(Disk()), before);
}

// An own file that grows past the bound of its kind while the export reads
// it (here the staff file is /proc/self/pagemap, which says 0 bytes and gives
// gigabytes) is named as damaged, never asked to be retried as a full disk,
// and nothing of the disk changes.
TEST_P(BackupExchangeTest, AnOwnFileGrowingWhileExportedIsNamedAndTheDiskKeptAsItWas) {
  if (::access("/proc/self/pagemap", R_OK) != 0) GTEST_SKIP() << "no /proc/self/pagemap here";
  OpenParent(At(2026, 1, 15, 10, 0));
  Export(At(2026, 1, 15, 10, 0), false);
  fs::remove(DeptFolder() / "meibo.dat");
  fs::create_symlink("/proc/self/pagemap", DeptFolder() / "meibo.dat");
  ExportRefusedForADamagedStaffFile();
}

TEST_P(BackupExchangeTest, ExchangeWithTheDataFolderItselfIsRefusedBeforeAnyQuestion) {
  OpenParent(At(2026, 1, 15, 10, 0));
  const auto before = DataFiles();
  ChooseExchange(dir.Drive());
  dialogs.ExpectMessage(kSamePlaceTo);
  Press("Command7");
  ChooseExchange(dir.DataRoot() / kDept);
  dialogs.ExpectMessage(kSamePlaceFrom);
  Press("Command8");
  EXPECT_EQ(DataFiles(), before);
}

TEST_P(BackupExchangeTest, AFolderOfNoDepartmentHasNoDataWhateverKoreDatSays) {
  dir.WriteBytes("usb/qxvemo/他店/meibo.dat", "x");
  ASSERT_EQ(core::SaveExchangeDept(Disk() / "kore.dat", 0), core::FileResult::Ok);
  OpenParent(At(2025, 11, 20, 18, 0));
  ChooseExchange(Usb());
  ReEnter({"pw"});
  dialogs.ExpectMessage(U("そのフォルダにはデータがありません"));
  Press("Command8");
  ChooseExchange(dir.Drive() / "nothing-here");
  ReEnter({"pw"});
  dialogs.ExpectMessage(U("フロッピーディスクが入っていません。入れなおしてから「OK」をクリックして下さい"),
                        Answer::Cancel, Buttons::OkCancel);
  Press("Command8");
}

TEST_P(BackupExchangeTest, AFailedImportCopyIsNamedAndTheImportGoesOn) {
  test::WriteDeptFiles(Disk() / kDept, 7);
  test::WriteMonthFiles(Disk() / kDept, 2025, 12, 77);
  test::WriteGlobalFiles(Disk(), 500);
  OpenParent(At(2025, 11, 20, 18, 0));
  const std::string before = test::Bytes(DeptFolder() / "vem202512.dat");
  ChooseExchange(Usb());
  ReEnter({"pw"});
  dialogs.ExpectMessage(kImportQuestion, Answer::Yes)
      .ExpectMessage(U((Disk() / kDept / "vem202512.dat").string()))
      .ExpectMessage(kImported);
  // Writes 1 and 2 are fcset.dat (the folder dialog) and ttid.dat; write 3
  // is the first month file the disk holds.
  platform::FailNthWriteForTests(3);
  Press("Command8");
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem202512.dat"), before);
  EXPECT_EQ(test::Bytes(DeptFolder() / "kinmu.dat"), test::Bytes(Disk() / kDept / "kinmu.dat"));
  EXPECT_EQ(m.LastStaffId, 500);
}

TEST_P(BackupExchangeTest, ADiskCounterFileWithADamagedTailStillGivesItsReadableCounters) {
  core::IdCounters parent;
  parent.LastStaffId = 10;
  parent.LastKindId = 7;
  ASSERT_EQ(core::SaveIdCounters(dir.DataRoot() / "ttid.dat", parent), core::FileResult::Ok);
  static_cast<core::IdCounters&>(m) = parent;  // as the start read them
  test::WriteDeptFiles(Disk() / kDept, 7);
  dir.WriteBytes("usb/qxvemo/ttid.dat", "12\r\n0\r\n0\r\n\"x\"\r\n0\r\n");
  OpenParent(At(2025, 11, 20, 18, 0));
  ChooseExchange(Usb());
  ReEnter({"pw"});
  dialogs.ExpectMessage(kImportQuestion, Answer::Yes)
      .ExpectMessage(U("IDファイルが異常です。システム管理者にご連絡ください。"))
      .ExpectMessage(kImported);
  Press("Command8");
  // The child's person 11 and 12 are never numbered again by the parent.
  EXPECT_EQ(m.LastStaffId, 12);
  EXPECT_EQ(m.LastKindId, 7);
  core::IdCounters saved;
  ASSERT_EQ(core::LoadIdCounters(dir.DataRoot() / "ttid.dat", saved), core::FileResult::Ok);
  EXPECT_EQ(saved.LastStaffId, 12);
  EXPECT_EQ(saved.LastKindId, 7);
}

TEST_P(BackupExchangeTest, AnImportWithoutTheRightPasswordCopiesNothing) {
  test::WriteDeptFiles(Disk() / kDept, 7);
  OpenParent(At(2025, 11, 20, 18, 0));
  const auto before = DataFiles();
  ChooseExchange(Usb());
  dialogs.ExpectMessage(kNoMatch);
  ReEnter({});
  Press("Command8");
  EXPECT_EQ(DataFiles(), before);
  EXPECT_EQ(m.LimitedUser, 1);
}

TEST_P(BackupExchangeTest, AnExportNeitherEmptiesNorWritesThroughALinkedDepartmentFolder) {
  dir.WriteBytes("elsewhere/sub/mine.dat", "not the disk's");
  fs::create_directories(Disk());
  fs::create_directory_symlink(dir.Drive() / "elsewhere", Disk() / kDept);
  OpenParent(At(2026, 1, 15, 10, 0));
  ChooseExchange(Usb());
  dialogs.ExpectMessage(kExists, Answer::Yes);
  // The link is no department folder of the disk: the department is chosen.
  modal.Once("bSentaku", [](QDialog& d) {
    test::Find<QListWidget>(d, "List1")->setCurrentRow(0);
    test::Click(d, "Command1");
    return d.result();
  });
  dialogs.ExpectMessage(Damaged(kDept));
  Press("Command7");
  EXPECT_EQ(test::Tree(dir.Drive() / "elsewhere"),
            (std::map<std::string, std::string>{{"sub/mine.dat", "not the disk's"}}));
  EXPECT_TRUE(fs::is_symlink(Disk() / kDept));
  EXPECT_FALSE(fs::exists(Disk() / "kore.dat"));
}

TEST_P(BackupExchangeTest, AnImportTakesNoLinkAndRefusesAHugeFileUnread) {
  test::WriteDeptFiles(Disk() / kDept, 7);
  test::WriteMonthFiles(Disk() / kDept, 2025, 12, 77);
  test::WriteGlobalFiles(Disk(), 500);
  // A month file linked to one elsewhere, a pay file of 2 GiB (sparse), and
  // counters linked to a file that would raise them.
  dir.WriteBytes("elsewhere/ttid.dat", "999999\r\n");
  test::WriteMonthFiles(dir.Drive() / "elsewhere", 2025, 12, 999);
  fs::remove(Disk() / kDept / "vem202512.dat");
  fs::create_symlink(dir.Drive() / "elsewhere/vem202512.dat", Disk() / kDept / "vem202512.dat");
  fs::resize_file(Disk() / kDept / "kkd202512.dat", 2ull << 30);
  fs::remove(Disk() / "ttid.dat");
  fs::create_symlink(dir.Drive() / "elsewhere/ttid.dat", Disk() / "ttid.dat");
  OpenParent(At(2025, 11, 20, 18, 0));
  const std::string month = test::Bytes(DeptFolder() / "vem202512.dat");
  const std::string pay = test::Bytes(DeptFolder() / "kkd202512.dat");
  const int32_t staffId = m.LastStaffId;
  ChooseExchange(Usb());
  ReEnter({"pw"});
  dialogs.ExpectMessage(kImportQuestion, Answer::Yes)
      .ExpectMessage(U((Disk() / kDept / "vem202512.dat").string()))
      .ExpectMessage(U((Disk() / kDept / "kkd202512.dat").string()))
      .ExpectMessage(U("IDファイルが異常です。システム管理者にご連絡ください。"))
      .ExpectMessage(kImported);
  Press("Command8");
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem202512.dat"), month);
  EXPECT_EQ(test::Bytes(DeptFolder() / "kkd202512.dat"), pay);
  EXPECT_EQ(test::Bytes(DeptFolder() / "mt202512.dat"), test::Bytes(Disk() / kDept / "mt202512.dat"));
  EXPECT_EQ(m.LastStaffId, staffId);
}

TEST_P(BackupExchangeTest, APlaceWhoseDataFolderIsALinkIsRefusedByEveryOperation) {
  dir.WriteBytes("elsewhere/qxvemo/本店/meibo.dat", "elsewhere");
  fs::create_directory_symlink(dir.Drive() / "elsewhere/qxvemo", Disk());
  const auto outside = test::Tree(dir.Drive() / "elsewhere");
  OpenParent(At(2026, 1, 15, 10, 0));
  const auto before = DataFiles();
  OnDriveDialog("frmBuckUp", 1, [](QDialog& d) {
    test::Click(d, "Command1");
    test::Click(d, "Command2");
  });
  dialogs.ExpectMessage(kSamePlaceTo);
  Press("Command6");
  ChooseExchange(Usb());
  dialogs.ExpectMessage(kSamePlaceTo);
  Press("Command7");
  ChooseExchange(Usb());
  dialogs.ExpectMessage(kSamePlaceFrom);
  Press("Command8");
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes).ExpectMessage(kSamePlaceFrom);
  OnDriveDialog("frmRecov", 1, [](QDialog& d) {
    test::Click(d, "Command1");
    test::Click(d, "Command2");
  });
  Press("Command5");
  EXPECT_EQ(test::Tree(dir.Drive() / "elsewhere"), outside);
  EXPECT_EQ(DataFiles(), before);
}

// ------------------------------------------------------------ the backup

// Runs again under ja_JP.UTF-8.
TEST_P(BackupExchangeTest, EveryCaptionCanBeReadWhole) {
  for (const char* name : {"frmBuckUp", "frmRecov", "bSentaku"}) {
    modal.Once(name, [](QDialog& d) {
      test::ExpectCaptionsFit(d);
      return QDialog::Rejected;
    });
  }
  mainwin::frmBuckUp backup(m);
  platform::ShowModal(backup);
  mainwin::frmRecov recov(m);
  platform::ShowModal(recov);
  mainwin::bSentaku choose(m);
  platform::ShowModal(choose);
}

TEST_P(BackupExchangeTest, BackupOverAnOlderBackupReplacesNamesakesAndKeepsTheRest) {
  dir.WriteBytes("usb/qxvemo/rozive.dat", "old table");
  dir.WriteBytes("usb/qxvemo/本店/vem20241.dat", "only in the backup");
  OpenParent(At(2026, 1, 15, 10, 0));
  OnDriveDialog("frmBuckUp", 1, [this](QDialog& d) {
    EXPECT_EQ(m.SelectedDrive, Usb().string());
    test::Click(d, "Command1");
  });
  dialogs.ExpectMessage(kBackupDone);
  Press("Command6");
  auto expected = test::Tree(dir.DataRoot());
  expected["本店/vem20241.dat"] = "only in the backup";
  EXPECT_EQ(test::Tree(Disk()), expected);
}

TEST_P(BackupExchangeTest, DriveListRefusesTheDataFolderAndPlacesItCannotRead) {
  platform::SetVolumesForTests(std::vector<std::string>{(dir.Drive() / "gone").string()});
  fs::create_directories(dir.Drive() / "picked");
  OpenParent(At(2026, 1, 15, 10, 0));
  OnDriveDialog("frmBuckUp", 0, [this](QDialog& d) {
    auto* drive = test::Find<QComboBox>(d, "Drive1");
    EXPECT_EQ(drive->currentText(), U(dir.Drive().string()));
    test::Click(d, "Command1");  // the home folder holds the data folder
    QTest::keyClick(drive, Qt::Key_Down);
    EXPECT_EQ(drive->currentIndex(), 0);
    EXPECT_EQ(m.SelectedDrive, dir.Drive().string());
    QTest::keyClick(drive, Qt::Key_End);  // the entry that picks a folder
    EXPECT_EQ(drive->currentText(), U((dir.Drive() / "picked").string()));
    EXPECT_EQ(m.SelectedDrive, (dir.Drive() / "picked").string());
    test::Click(d, "Command1");
  });
  dialogs.ExpectMessage(kSamePlaceTo)
      .ExpectMessage(U("デバイスが準備されていません"))
      .ExpectPickFolder(U((dir.Drive() / "picked").string()))
      .ExpectMessage(kBackupDone);
  Press("Command6");
  EXPECT_TRUE(fs::exists(dir.Drive() / "picked/qxvemo/rozive.dat"));
}

TEST_P(BackupExchangeTest, AFailedBackupStaysOpenAndLeavesTheOldBackupWhole) {
  dir.WriteBytes("usb/qxvemo/rozive.dat", "old table");
  OpenParent(At(2026, 1, 15, 10, 0));
  OnDriveDialog("frmBuckUp", 1, [](QDialog& d) {
    platform::FailNthWriteForTests(3);
    test::Click(d, "Command1");
    EXPECT_TRUE(d.isVisible());
    test::Click(d, "Command2");
  });
  dialogs.ExpectMessage(kWriteFailed);
  Press("Command6");
  EXPECT_EQ(test::Tree(Disk()), (std::map<std::string, std::string>{{"rozive.dat", "old table"}}));
}

TEST_P(BackupExchangeTest, ABackupPutsNothingInsideALinkedFolderOfTheTarget) {
  fs::create_directories(dir.Drive() / "elsewhere");
  fs::create_directories(Disk());
  fs::create_directory_symlink(dir.Drive() / "elsewhere", Disk() / kDept);
  OpenParent(At(2026, 1, 15, 10, 0));
  OnDriveDialog("frmBuckUp", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(kBackupDone);
  Press("Command6");
  // The backup's own department folder takes the link's place; nothing
  // went through it.
  EXPECT_TRUE(fs::is_empty(dir.Drive() / "elsewhere"));
  EXPECT_FALSE(fs::is_symlink(Disk() / kDept));
  EXPECT_EQ(test::Bytes(Disk() / kDept / "meibo.dat"), test::Bytes(DeptFolder() / "meibo.dat"));
  EXPECT_EQ(test::Bytes(Disk() / "rozive.dat"), test::Bytes(dir.DataRoot() / "rozive.dat"));
}

// A file of the program's own larger than its kind can be (a damaged disk
// leaves such files) is left out and named with why; the medium keeps its
// copy, and the end is not told as normal. A large file of the user's own
// is no damage: it is copied whole.
TEST_P(BackupExchangeTest, ABackupKeepsTheMediumsCopyOfAFileItLeavesOutAndTakesTheUsersLargeFile) {
  dir.WriteBytes("usb/qxvemo/本店/vem20258.dat", "the medium's good copy");
  Sparse(DeptFolder() / "vem20258.dat", 70 * kMiB);
  Sparse(dir.DataRoot() / "video.mp4", 130 * kMiB);
  OpenParent(At(2026, 1, 15, 10, 0));
  OnDriveDialog("frmBuckUp", 1, [](QDialog& d) {
    test::Click(d, "Command1");
    EXPECT_FALSE(d.isVisible());
  });
  dialogs.ExpectMessage(
      U(LeftOutText("バックアップ", {std::string(kDept) + "/vem20258.dat（ファイルが大きすぎるため）"})));
  Press("Command6");
  EXPECT_EQ(test::Bytes(Disk() / kDept / "vem20258.dat"), "the medium's good copy");
  EXPECT_EQ(fs::file_size(Disk() / "video.mp4"), 130 * kMiB);
  EXPECT_EQ(test::Bytes(Disk() / kDept / "meibo.dat"), test::Bytes(DeptFolder() / "meibo.dat"));
}

// A pipe or a link the user keeps in the data folder is no damage: the
// manual backup names it, and so does the exit's automatic backup, which
// still runs and takes everything else.
TEST_P(BackupExchangeTest, APipeOrALinkInTheDataFolderIsNamedAndTheExitsBackupStillRuns) {
  dir.WriteBytes("elsewhere/notes.txt", "the user's notes");
  const std::pair<const char*, std::function<void(const fs::path&)>> entries[] = {
      {"pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }},
      {"notes.txt",
       [this](const fs::path& at) { fs::create_symlink(dir.Drive() / "elsewhere/notes.txt", at); }},
  };
  for (const auto& [name, make] : entries) {
    SCOPED_TRACE(name);
    make(dir.DataRoot() / name);
    const QString named =
        U(LeftOutText("バックアップ", {std::string(name) + "（通常のファイルではないため）"}));
    OpenParent(At(2026, 1, 15, 10, 0));
    BackUpThenExit(named);
    EXPECT_EQ(test::Bytes(core::BackupRoot(m) / kDept / "meibo.dat"),
              test::Bytes(DeptFolder() / "meibo.dat"));
    EXPECT_EQ(test::Bytes(core::BackupRoot(m) / "rozive.dat"),
              test::Bytes(dir.DataRoot() / "rozive.dat"));
    fs::remove(dir.DataRoot() / name);
  }
}

// A folder of the data folder that the program's user cannot list (its
// rights taken away by another program) is left out and named; the manual
// and the exit's automatic backup each keep their own copy of it and take
// everything else.
TEST_P(BackupExchangeTest, AFolderTheUserCannotListIsNamedAndEveryBackupKeepsItsCopy) {
  dir.WriteBytes("qxvemo/写真/a.jpg", "today's photo");
  dir.WriteBytes("usb/qxvemo/写真/a.jpg", "the medium's photo");
  dir.WriteBytes("qxvemobu/写真/a.jpg", "the last backup's photo");
  dir.WriteBytes("qxvemo/本店/メモ.txt", "not on the medium");
  OpenParent(At(2026, 1, 15, 10, 0));
  const QString named =
      U(LeftOutText("バックアップ", {"写真（フォルダの中を読み込めなかったため）"}));
  test::AsOrdinaryUser({dir.Drive()}, [&] {
    fs::permissions(dir.DataRoot() / "写真", fs::perms::none);
    BackUpThenExit(named);
    for (const fs::path& copy : {Disk(), core::BackupRoot(m)}) {
      SCOPED_TRACE(copy.string());
      EXPECT_EQ(test::Bytes(copy / kDept / "meibo.dat"), test::Bytes(DeptFolder() / "meibo.dat"));
      EXPECT_EQ(test::Bytes(copy / kDept / "メモ.txt"), "not on the medium");
    }
    EXPECT_EQ(test::Bytes(core::BackupRoot(m) / "rozive.dat"),
              test::Bytes(dir.DataRoot() / "rozive.dat"));
    EXPECT_EQ(test::Bytes(Disk() / "写真/a.jpg"), "the medium's photo");
    EXPECT_EQ(test::Bytes(core::BackupRoot(m) / "写真/a.jpg"), "the last backup's photo");
  });
}

// A folder of the medium's backup the user cannot list, or the backup
// folder itself, would be lost with the old backup: バックアップ names it
// (a folder inside by its path there, the backup folder by its place),
// replaces nothing and stays open.
TEST_P(BackupExchangeTest, AFolderOfTheMediumTheUserCannotListIsNamedAndNothingIsReplaced) {
  dir.WriteBytes("usb/qxvemo/写真/a.jpg", "the medium's photo");
  dir.WriteBytes("usb/qxvemo/rozive.dat", "old table");
  OpenParent(At(2026, 1, 15, 10, 0));
  struct Case {
    fs::path unlisted;
    std::string named;
  };
  const Case cases[] = {{Disk() / "写真", "写真"}, {Disk(), Disk().string()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    test::AsOrdinaryUser({dir.Drive()}, [&] {
      fs::permissions(c.unlisted, fs::perms::owner_write | fs::perms::owner_exec);
      OnDriveDialog("frmBuckUp", 1, [](QDialog& d) {
        test::Click(d, "Command1");
        EXPECT_TRUE(d.isVisible());
        test::Click(d, "Command2");
      });
      dialogs.ExpectMessage(U("バックアップ先の次のフォルダはバックアップ後のデータに残せないため、"
                              "バックアップできませんでした。バックアップ先のデータは元のまま残して"
                              "います。\n" + c.named +
                              "（フォルダの中を読み込めなかったため）\nフォルダの中を読み込めるよう"
                              "にしてから、もう一度実行してください。"));
      Press("Command6");
      EXPECT_EQ(dialogs.Remaining(), 0u);
      fs::permissions(c.unlisted, fs::perms::owner_all);
      EXPECT_EQ(test::Tree(Disk()), (std::map<std::string, std::string>{
                                        {"rozive.dat", "old table"},
                                        {"写真/a.jpg", "the medium's photo"}}));
      EXPECT_EQ(test::NamesIn(Usb()), std::vector<std::string>{"qxvemo"});
    });
  }
}

// The automatic backup's place kept on another disk through a link is
// refreshed where it lies: the folder there holds the new backup, and the
// link stays as the user made it.
TEST_P(BackupExchangeTest, TheExitsBackupKeptElsewhereThroughALinkIsRefreshedWhereItLies) {
  const fs::path other = dir.Drive() / "other-disk/bu";
  dir.WriteBytes("other-disk/bu/本店/vem20201.dat", "gone from the data folder");
  dir.WriteBytes("other-disk/bu/rozive.dat", "the last backup's table");
  fs::create_directory_symlink(other, core::BackupRoot(m));
  OpenParent(At(2026, 1, 15, 10, 0));
  dialogs.ExpectMessage(kExitBackup, Answer::Yes).ExpectMessage(kBackupDone);
  Press("Command3");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  ASSERT_TRUE(fs::is_symlink(core::BackupRoot(m)));
  EXPECT_EQ(fs::read_symlink(core::BackupRoot(m)), other);
  EXPECT_EQ(test::Bytes(other / "rozive.dat"), test::Bytes(dir.DataRoot() / "rozive.dat"));
  EXPECT_EQ(test::Bytes(other / kDept / "meibo.dat"), test::Bytes(DeptFolder() / "meibo.dat"));
  EXPECT_FALSE(fs::exists(other / kDept / "vem20201.dat"));
  // Nothing of the swap stays beside either.
  std::vector<std::string> beside;
  for (const fs::path& folder : {dir.Drive(), other.parent_path()})
    for (const auto& e : fs::directory_iterator(folder))
      beside.push_back(e.path().filename().string());
  std::sort(beside.begin(), beside.end());
  EXPECT_EQ(beside, (std::vector<std::string>{"bu", "other-disk", "program", "qxvemo", "qxvemobu",
                                              "settings", "usb"}));
}

// A link at the automatic backup's place that leads to no folder (nothing
// there, or a file) is the user's: the backup says so and replaces nothing.
TEST_P(BackupExchangeTest, TheExitsBackupThroughALinkToNoFolderSaysSoAndReplacesNothing) {
  dir.WriteBytes("other-disk/notes.txt", "the user's notes");
  const std::pair<const char*, fs::path> links[] = {
      {"to nowhere", dir.Drive() / "unplugged/bu"},
      {"to a file", dir.Drive() / "other-disk/notes.txt"},
      {"into the data folder", dir.DataRoot() / kDept},
  };
  // Everything but the data folder, whose global files the exit writes.
  auto outside = [this] {
    auto files = test::Tree(dir.Drive());
    std::erase_if(files, [](const auto& f) {
      return f.first.starts_with("qxvemo/") || f.first.starts_with("settings/");
    });
    return files;
  };
  for (const auto& [what, to] : links) {
    SCOPED_TRACE(what);
    fs::create_symlink(to, core::BackupRoot(m));
    OpenParent(At(2026, 1, 15, 10, 0));
    const auto before = outside();
    const auto ownDept = test::Tree(DeptFolder());
    dialogs.ExpectMessage(kExitBackup, Answer::Yes)
        .ExpectMessage(U("バックアップ先「" + core::BackupRoot(m).string() +
                         "」はフォルダではないか、リンク先にフォルダがないか、データフォルダと重な"
                         "っているため、バックアップできませんでした。何も置き換えていません。バッ"
                         "クアップ先を確認してから、もう一度実行してください。"));
    Press("Command3");
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(fs::read_symlink(core::BackupRoot(m)), to);
    EXPECT_EQ(outside(), before);
    EXPECT_EQ(test::Tree(DeptFolder()), ownDept);
    EXPECT_EQ(test::Bytes(dir.Drive() / "other-disk/notes.txt"), "the user's notes");
    EXPECT_FALSE(fs::exists(dir.Drive() / "unplugged"));
    fs::remove(core::BackupRoot(m));
  }
}

// Files of the user's that look like a write's leftover are the user's:
// the manual and the exit's automatic backup take them like any other, in
// folders of the user's (no department the table lists) as well, and leave
// out only what the program's own writes left beside its files, in the
// data folder (the bank database's included) and in the departments'
// folders. The medium's own files of that look stay on it.
TEST_P(BackupExchangeTest, BackupsTakeTheUsersFilesOfATemporaryLookAndSkipOnlyOwnLeftovers) {
  const char* users[] = {"data/.draft.tmp",       "vemo/csv/.給与集計.tmp1", "本店/.メモ.tmp",
                         "data/.opt.dat.tmp",     "data/.vem202612.dat.tmp", "siire/.jikan.dat.tmp",
                         "mine/.meibo.dat.tmp",   "mine/.abc.dat.tmp1"};
  const char* own[] = {"本店/.meibo.dat.tmp", ".rozive.dat.tmp481516", ".db2.sqlite.tmp",
                       "支店/.vem20261.dat.tmp"};
  for (const char* name : users) dir.WriteBytes(fs::path("qxvemo") / name, "the user's own");
  for (const char* name : own) dir.WriteBytes(fs::path("qxvemo") / name, "half a file");
  dir.WriteBytes("usb/qxvemo/stickonly/.jikan.dat.tmp", "the medium's own");
  OpenParent(At(2026, 1, 15, 10, 0));
  BackUpThenExit(kBackupDone);
  for (const fs::path& copy : {Disk(), core::BackupRoot(m)}) {
    SCOPED_TRACE(copy.string());
    for (const char* name : users) EXPECT_EQ(test::Bytes(copy / name), "the user's own") << name;
    for (const char* name : own) EXPECT_FALSE(fs::exists(copy / name)) << name;
    EXPECT_EQ(test::Bytes(copy / kDept / "meibo.dat"), test::Bytes(DeptFolder() / "meibo.dat"));
  }
  EXPECT_EQ(test::Bytes(Disk() / "stickonly/.jikan.dat.tmp"), "the medium's own");
}

// A user's 50 MiB file rewritten in place by another program (the same size,
// other bytes) while a backup copies it, between the copy's reads: what was
// read is no state the file ever had. The manual and the exit's automatic
// backup each name it and keep their own copy.
TEST_P(BackupExchangeTest, AUsersFileRewrittenWhileItIsBackedUpIsNamedAndTheBackupKeepsItsCopy) {
  const fs::path big = dir.DataRoot() / "data/big.bin";
  fs::create_directories(big.parent_path());
  // Last changed yesterday: a write now is seen by its time, never by chance.
  auto writeBig = [&](char c) {
    const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    const std::string piece(kMiB, c);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(::write(fd, piece.data(), piece.size()), ssize_t(kMiB));
    ::close(fd);
  };
  writeBig('a');
  dir.WriteBytes("usb/qxvemo/data/big.bin", "the medium's copy");
  dir.WriteBytes("qxvemobu/data/big.bin", "the automatic backup's copy");
  char next = 'b';
  platform::BetweenReadsForTests([&](const fs::path& file) {
    if (file == big) writeBig(next++);
  });
  const QString named =
      U(LeftOutText("バックアップ", {"data/big.bin（コピー中に変更されたため）"}));
  OpenParent(At(2026, 1, 15, 10, 0));
  fs::last_write_time(big, fs::last_write_time(big) - std::chrono::hours(24));
  OnDriveDialog("frmBuckUp", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(named);
  Press("Command6");
  EXPECT_EQ(test::Bytes(Disk() / "data/big.bin"), "the medium's copy");
  EXPECT_EQ(test::Bytes(Disk() / kDept / "meibo.dat"), test::Bytes(DeptFolder() / "meibo.dat"));

  fs::last_write_time(big, fs::last_write_time(big) - std::chrono::hours(24));
  dialogs.ExpectMessage(kExitBackup, Answer::Yes).ExpectMessage(named);
  Press("Command3");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(test::Bytes(core::BackupRoot(m) / "data/big.bin"), "the automatic backup's copy");
  EXPECT_EQ(test::Bytes(core::BackupRoot(m) / kDept / "meibo.dat"),
            test::Bytes(DeptFolder() / "meibo.dat"));
  platform::BetweenReadsForTests({});
}

// db2.sqlite (its third page) and a month file overwritten in place between
// two runs, their times put back as a restore or sync tool leaves them (a
// disk's own fault keeps them too): of the size and time of the backups'
// copies, but changed since those were made. The next run's manual backup
// and the exit's automatic backup each name both and keep their good copies.
TEST_P(BackupExchangeTest, FilesDamagedInPlaceWithTheirTimesPutBackAreNamedByEveryBackup) {
  const fs::path month = DeptFolder() / "vem20258.dat", bank = dir.DataRoot() / "db2.sqlite";
  {
    platform::BankDatabase db;
    ASSERT_TRUE(db.Open(bank.string()));
    for (int32_t code = 1; code <= 60; ++code)
      ASSERT_TRUE(db.InsertBank(code, "ﾐｽﾞﾎ" + std::to_string(code), "みずほ"));
  }
  ASSERT_GE(fs::file_size(bank), 3 * 4096u);
  // Last written yesterday, as files a run leaves untouched are.
  for (const fs::path& file : {month, bank})
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24));
  OpenParent(At(2026, 1, 15, 10, 0));
  OnDriveDialog("frmBuckUp", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(kBackupDone);
  Press("Command6");
  dialogs.ExpectMessage(kExitBackup, Answer::Yes).ExpectMessage(kBackupDone);
  Press("Command3");
  const std::string goodMonth = test::Bytes(month), goodBank = test::Bytes(bank);
  ASSERT_EQ(test::Bytes(core::BackupRoot(m) / "db2.sqlite"), goodBank);
  ASSERT_EQ(test::Bytes(Disk() / kDept / "vem20258.dat"), goodMonth);

  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::pair<fs::path, std::streamoff> damages[] = {{bank, 2 * 4096}, {month, 0}};
  for (const auto& [file, at] : damages) {
    const auto time = fs::last_write_time(file);
    {
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(at);
      f << std::string(file == bank ? 4096 : 8, '\x01');
    }
    fs::last_write_time(file, time);
  }
  ASSERT_NE(test::Bytes(month), goodMonth);
  ASSERT_EQ(test::Bytes(month).size(), goodMonth.size());
  const QString named = U(LeftOutText(
      "バックアップ", {"db2.sqlite（壊れている可能性があるため）",
                       std::string(kDept) + "/vem20258.dat（壊れている可能性があるため）"}));
  OpenParent(At(2026, 1, 16, 10, 0));
  BackUpThenExit(named);
  for (const fs::path& backup : {Disk(), core::BackupRoot(m)}) {
    SCOPED_TRACE(backup);
    EXPECT_EQ(test::Bytes(backup / "db2.sqlite"), goodBank);
    EXPECT_EQ(test::Bytes(backup / kDept / "vem20258.dat"), goodMonth);
    EXPECT_EQ(test::Bytes(backup / kDept / "meibo.dat"), test::Bytes(DeptFolder() / "meibo.dat"));
  }
}

// A department's staff file damaged, then データ書き出し onto a disk that
// holds a good export of it: the damaged file is named, and the disk keeps
// the export it held, good staff file and all.
TEST_P(BackupExchangeTest, AnExportNamesADamagedOwnFileAndTheDiskKeepsItsGoodExport) {
  OpenParent(At(2026, 1, 15, 10, 0));
  Export(At(2026, 1, 15, 10, 0), false);
  ASSERT_EQ(test::Bytes(Disk() / kDept / "meibo.dat"), test::Bytes(DeptFolder() / "meibo.dat"));
  dir.WriteBytes("qxvemo/" + std::string(kDept) + "/meibo.dat", "\x01\x01\r\n");
  ExportRefusedForADamagedStaffFile();
}

// A confirmed-pay file whose hours read INF and a jikan.dat whose overtime
// threshold reads 1E+30: figures no writer of the program gives. The manual
// backup and the exit's automatic backup each name both and keep the good
// copies they hold.
TEST_P(BackupExchangeTest, FilesHoldingFiguresNoWriterGivesAreNamedByEveryBackup) {
  const fs::path kkd = DeptFolder() / "kkd20261.dat", bands = DeptFolder() / "jikan.dat";
  std::vector<core::ConfirmedPayRecord> confirmed(1);
  confirmed[0].CategoryHours[2] = 1.25f;
  ASSERT_EQ(core::SaveConfirmedPay(kkd, confirmed), core::FileResult::Ok);
  core::TimeBandSettings t;
  t.OvertimeThreshold = 0.375;
  ASSERT_EQ(core::SaveTimeBands(bands, t), core::FileResult::Ok);
  OpenParent(At(2026, 1, 15, 10, 0));
  BackUpThenExit(kBackupDone);
  const std::string goodKkd = test::Bytes(kkd), goodBands = test::Bytes(bands);
  test::PutFigure(kkd, "1.25", "INF");
  test::PutFigure(bands, ".375", "1E+30");
  const QString named = U(LeftOutText(
      "バックアップ", {std::string(kDept) + "/jikan.dat（壊れている可能性があるため）",
                       std::string(kDept) + "/kkd20261.dat（壊れている可能性があるため）"}));
  OpenParent(At(2026, 1, 16, 10, 0));
  BackUpThenExit(named);
  for (const fs::path& backup : {Disk(), core::BackupRoot(m)}) {
    SCOPED_TRACE(backup);
    EXPECT_EQ(test::Bytes(backup / kDept / "kkd20261.dat"), goodKkd);
    EXPECT_EQ(test::Bytes(backup / kDept / "jikan.dat"), goodBands);
  }
}

// The medium's old backup that cannot be removed whole (a disk mounted
// inside it, stood for by the removal's seam): the new backup is in place,
// the old set is named and the end is not told as normal; the next backup
// names it as what keeps it from starting, and once it can go, removes it.
TEST_P(BackupExchangeTest, AnOldBackupThatCannotBeRemovedIsNamedUntilItCanBe) {
  dir.WriteBytes("usb/qxvemo/disk/photo.jpg", "a photo");
  platform::TreatAsOtherDeviceForTests(Disk() / "disk");
  platform::FixClaimsForTests("00000000000000bb");
  const fs::path old = platform::MergePlaces(Disk()).Old += "-00000000000000bb";
  OpenParent(At(2026, 1, 15, 10, 0));
  OnDriveDialog("frmBuckUp", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(OldSetStays("バックアップ", old));
  Press("Command6");
  EXPECT_EQ(test::Bytes(Disk() / "rozive.dat"), test::Bytes(dir.DataRoot() / "rozive.dat"));
  EXPECT_EQ(test::Bytes(old / "disk/photo.jpg"), "a photo");

  const auto backup = test::Tree(Disk());
  OnDriveDialog("frmBuckUp", 1, [](QDialog& d) {
    test::Click(d, "Command1");
    EXPECT_TRUE(d.isVisible());
    test::Click(d, "Command2");
  });
  dialogs.ExpectMessage(Blocked("バックアップ", old));
  Press("Command6");
  EXPECT_EQ(test::Tree(Disk()), backup);

  platform::TreatAsOtherDeviceForTests({});  // the disk is taken out
  OnDriveDialog("frmBuckUp", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(kBackupDone);
  Press("Command6");
  EXPECT_FALSE(fs::exists(old));
}

// The staging an export made cannot be removed once its files are in place
// (the removal's seam takes the exchange data folder for another device than
// the folders in it): the export says so and names it instead of the normal
// end; each later export names it as what keeps it from starting and writes
// nothing, until it can be removed.
TEST_P(BackupExchangeTest, AnExportsStagingThatCannotBeRemovedIsNamedUntilItCanBe) {
  const fs::path staging = Disk() / "..export";
  // The disk's files but for what the staging holds.
  auto placed = [&] {
    auto tree = test::Tree(Disk());
    std::erase_if(tree, [](const auto& f) { return f.first.starts_with("..export/"); });
    return tree;
  };
  OpenParent(At(2026, 1, 15, 10, 0));
  fs::create_directories(Disk());
  platform::TreatAsOtherDeviceForTests(Disk());
  Export(At(2026, 1, 15, 10, 0), false,
         U("書き出しは終了しましたが、作業に使った「" + staging.string() +
           "」を削除できませんでした。中を確認して削除してください。"));
  EXPECT_EQ(placed(), ExpectedDisk({{2026, 2}, {2026, 1}, {2025, 12}, {2025, 11}}));
  EXPECT_EQ(test::Bytes(staging / "kore.dat"), "0\r\n");

  const auto disk = test::Tree(Disk());
  Export(At(2025, 12, 3, 10, 0), true, Blocked("書き出し", staging));
  EXPECT_EQ(test::Tree(Disk()), disk);

  platform::TreatAsOtherDeviceForTests({});
  Export(At(2025, 12, 3, 10, 0), true);
  EXPECT_EQ(test::Tree(Disk()), ExpectedDisk({{2026, 1}, {2025, 12}, {2025, 11}, {2025, 10}}));
  EXPECT_FALSE(fs::exists(staging));
}

// What an earlier export left on the disk that no removal takes: its staging
// with a disk mounted inside (the removal's seam), a folder holding something
// at its journal's name or at the journal's temporary name. The export names
// it as what keeps it from starting and writes nothing, where it asked to
// change the disk or took the leftover for a normal end; the import, which
// reads the department whole without it, names it and goes on; once it can
// be removed the export goes as ever.
TEST_P(BackupExchangeTest, WhatAnEarlierExportLeftThatCannotBeRemovedIsNamedByTheExportAndTheImport) {
  struct Leftover {
    const char* what;
    fs::path place;
    std::function<void()> make, clear;
  };
  const fs::path staging = Disk() / "..export";
  const fs::path journal = Disk() / "..export.swap";
  const fs::path journalTemp = Disk() / "...export.swap.tmp";
  const Leftover leftovers[] = {
      {"a disk mounted inside the staging", staging,
       [&] {
         dir.WriteBytes("usb/qxvemo/..export/disk/photo.jpg", "a photo");
         platform::TreatAsOtherDeviceForTests(staging / "disk");
       },
       [] { platform::TreatAsOtherDeviceForTests({}); }},
      {"a folder at the journal's name", journal,
       [&] { dir.WriteBytes("usb/qxvemo/..export.swap/notes.txt", "notes"); },
       [&] { fs::remove_all(journal); }},
      {"a folder at the journal's temporary name", journalTemp,
       [&] { dir.WriteBytes("usb/qxvemo/...export.swap.tmp/notes.txt", "notes"); },
       [&] { fs::remove_all(journalTemp); }},
  };
  const std::vector<mainwin::YearMonth> december = {{2026, 1}, {2025, 12}, {2025, 11}, {2025, 10}};
  OpenParent(At(2026, 1, 15, 10, 0));
  for (const Leftover& l : leftovers) {
    SCOPED_TRACE(l.what);
    fs::remove_all(Disk());
    Export(At(2026, 1, 15, 10, 0), false);
    // December as the child left it.
    test::WriteMonthFiles(Disk() / kDept, 2025, 12, 999);
    l.make();
    const auto disk = test::Tree(Disk());
    Export(At(2025, 12, 3, 10, 0), true, Blocked("書き出し", l.place));
    EXPECT_EQ(test::Tree(Disk()), disk);

    ChooseExchange(Usb(), "", true);
    ReEnter({"pw"});
    dialogs.ExpectMessage(NotRemoved({l.place}))
        .ExpectMessage(kImportQuestion, Answer::Yes, Buttons::YesNo)
        .ExpectMessage(kImported);
    Press("Command8");
    EXPECT_EQ(test::Tree(Disk()), disk);
    EXPECT_EQ(test::Bytes(DeptFolder() / "vem202512.dat"),
              test::Bytes(Disk() / kDept / "vem202512.dat"));

    l.clear();
    Export(At(2025, 12, 3, 10, 0), true);
    EXPECT_EQ(test::Tree(Disk()), ExpectedDisk(december));
  }
}

// An export cut short on the disk that cannot be finished stops the import
// before anything is read; nothing of the disk or the data folder changes.
TEST_P(BackupExchangeTest, AnImportStopsWhenTheDisksExportCannotBeFinished) {
  dir.WriteBytes("usb/qxvemo/本店/kinmu.dat", "disk kinds");
  dir.WriteBytes("usb/qxvemo/本店/vem202512.dat", "disk month");
  dir.WriteBytes("usb/qxvemo/..export/本店/kinmu.dat", "staged kinds");
  dir.WriteBytes("usb/qxvemo/..export/kore.dat", "0\r\n");
  platform::StagedSet set{kDept, {}};
  ASSERT_TRUE(platform::ListStagedSet(Disk() / "..export", set));
  ASSERT_TRUE(platform::WriteJournal(Disk() / "..export.swap", set));
  // In the way of the staged file's copy.
  dir.WriteBytes("usb/qxvemo/本店/.kinmu.dat.tmp/inner.dat", "a folder");
  OpenParent(At(2025, 12, 20, 18, 0));
  const auto data = DataFiles();
  const auto disk = test::Tree(Disk());
  ChooseExchange(Usb(), "", true);
  ReEnter({"pw"});
  dialogs.ExpectMessage(U("前回の書き出しが途中で中断されたまま完了できませんでした。ディスクを確認して"
                          "からもう一度実行してください。"));
  Press("Command8");
  EXPECT_EQ(DataFiles(), data);
  EXPECT_EQ(test::Tree(Disk()), disk);
  EXPECT_TRUE(form->isVisible());
}

// ------------------------------------------------------------ the recovery

class RecoveryTest : public BackupExchangeTest {
 protected:
  void SetUp() override {
    BackupExchangeTest::SetUp();
    std::vector<core::StaffRecord> staff(1);
    staff[0].StaffId = 77;
    staff[0].StaffName = "バックアップ";
    fs::create_directories(Disk() / kDept);
    ASSERT_EQ(core::SaveStaff(Disk() / kDept / "meibo.dat", staff), core::FileResult::Ok);
    test::WriteMonthFiles(Disk() / kDept, 2020, 1, 5);
    dir.WriteBytes("usb/qxvemo/本店/.vem20201.dat.tmp7", "a writer's leftover");
    OpenParent(At(2026, 1, 15, 10, 0));
  }
  // The recovery by its buttons up to the drive dialog's OK: the password,
  // the warning answered はい, the usb folder chosen. Run by Command5.
  void RecoverFromUsb() {
    ReEnter({"pw"});
    dialogs.ExpectMessage(kWarning, Answer::Yes);
    OnDriveDialog("frmRecov", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  }
};

TEST_P(RecoveryTest, RecoveryMergesTheBackupAndEndsTheProgram) {
  const std::string ownMonth = test::Bytes(DeptFolder() / "vem20261.dat");
  WrongThenRightPassword();
  dialogs.ExpectMessage(kWarning, Answer::Yes, Buttons::YesNo, std::nullopt, U("警告！！"));
  OnDriveDialog("frmRecov", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(kRecovered).ExpectMessage(kExitBackup, Answer::No);
  Press("Command5");
  EXPECT_EQ(m.DialogOk, 1);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(test::Bytes(DeptFolder() / "meibo.dat"), test::Bytes(Disk() / kDept / "meibo.dat"));
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem20201.dat"),
            test::Bytes(Disk() / kDept / "vem20201.dat"));
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem20261.dat"), ownMonth);
  EXPECT_FALSE(fs::exists(DeptFolder() / ".vem20201.dat.tmp7"));
}

TEST_P(RecoveryTest, CancelledPasswordOrNoToTheWarningChangesNothing) {
  const auto before = test::Tree(dir.DataRoot());
  dialogs.ExpectMessage(kWrongPassword).ExpectMessage(kNoMatch);
  modal.Once("frmLogin", [](QDialog& d) {
    test::Find<QLineEdit>(d, "txtPassword")->setText("wrong");
    test::Click(d, "cmdOK");
    EXPECT_TRUE(d.isVisible());  // asked again inside the dialog
    test::Click(d, "cmdCancel");
    return d.result();
  });
  Press("Command5");
  EXPECT_EQ(m.LimitedUser, 1);

  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::No);
  Press("Command5");
  EXPECT_EQ(modal.Opened("frmRecov"), 0);
  EXPECT_EQ(test::Tree(dir.DataRoot()), before);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->TimerInterval(), 1000);
}

TEST_P(RecoveryTest, AFailedRecoveryStaysOpenAndLeavesEveryFileWhole) {
  const auto before = test::Tree(dir.DataRoot());
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes)
      .ExpectMessage(kSamePlaceFrom)
      .ExpectMessage(U("そのドライブにバックアップデータはありません"))
      .ExpectMessage(U("リカバリー失敗しました。"));
  fs::create_directories(dir.Drive() / "empty");
  platform::SetVolumesForTests(std::vector<std::string>{(dir.Drive() / "empty").string(),
                                                        Usb().string()});
  OnDriveDialog("frmRecov", 0, [](QDialog& d) {
    auto* drive = test::Find<QComboBox>(d, "Drive1");
    test::Click(d, "Command1");  // the data folder itself
    QTest::keyClick(drive, Qt::Key_Down);
    test::Click(d, "Command1");  // no backup there
    QTest::keyClick(drive, Qt::Key_Down);
    platform::FailNthWriteForTests(2);
    test::Click(d, "Command1");
    EXPECT_TRUE(d.isVisible());
    test::Click(d, "Command2");
  });
  Press("Command5");
  EXPECT_EQ(m.DialogOk, 0);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(test::Tree(dir.DataRoot()), before);
}

TEST_P(RecoveryTest, ALinkInTheBackupIsNamedAndReplacesNothing) {
  dir.WriteBytes("elsewhere/passwd", "a system file");
  fs::remove(Disk() / kDept / "meibo.dat");
  fs::create_symlink(dir.Drive() / "elsewhere/passwd", Disk() / kDept / "meibo.dat");
  const std::string ownStaff = test::Bytes(DeptFolder() / "meibo.dat");
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes);
  OnDriveDialog("frmRecov", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(LeftOut({std::string(kDept) + "/meibo.dat（通常のファイルではないため）"}))
      .ExpectMessage(kExitBackup, Answer::No);
  Press("Command5");
  EXPECT_EQ(test::Bytes(DeptFolder() / "meibo.dat"), ownStaff);
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem20201.dat"),
            test::Bytes(Disk() / kDept / "vem20201.dat"));
}

// A folder of the backup the user cannot list is left out and named; the
// data folder keeps its own, and the rest is recovered.
TEST_P(RecoveryTest, AFolderOfTheBackupTheUserCannotListIsNamedAndKeepsTheOwnFolder) {
  dir.WriteBytes("qxvemo/写真/a.jpg", "today's photo");
  dir.WriteBytes("usb/qxvemo/写真/a.jpg", "the medium's photo");
  test::AsOrdinaryUser({dir.Drive()}, [&] {
    fs::permissions(Disk() / "写真", fs::perms::none);
    RecoverFromUsb();
    dialogs.ExpectMessage(LeftOut({"写真（フォルダの中を読み込めなかったため）"}))
        .ExpectMessage(kExitBackup, Answer::No);
    Press("Command5");
    EXPECT_EQ(m.DialogOk, 1);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(test::Bytes(dir.DataRoot() / "写真/a.jpg"), "today's photo");
    EXPECT_EQ(test::Bytes(DeptFolder() / "meibo.dat"), test::Bytes(Disk() / kDept / "meibo.dat"));
    EXPECT_EQ(test::Bytes(DeptFolder() / "vem20201.dat"),
              test::Bytes(Disk() / kDept / "vem20201.dat"));
  });
}

// A folder of the data folder the user cannot list, or the data folder
// itself, would be lost with the old set: the recovery names it with its
// reason (a folder inside by its path there, the data folder by its place),
// replaces nothing and stays open; nothing of its work stays beside the
// data folder.
TEST_P(RecoveryTest, AFolderOfTheDataFolderTheUserCannotListIsNamedAndNothingIsReplaced) {
  dir.WriteBytes("qxvemo/写真/a.jpg", "today's photo");
  const auto ownDept = test::Tree(DeptFolder());
  const std::string ownTable = test::Bytes(dir.DataRoot() / "rozive.dat");
  const auto beside = test::NamesIn(dir.Drive());
  struct Case {
    fs::path unlisted;
    std::string named;
  };
  // The data folder's files can still be opened by name, its entries not
  // listed.
  const Case cases[] = {{dir.DataRoot() / "写真", "写真"},
                        {dir.DataRoot(), dir.DataRoot().string()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    test::AsOrdinaryUser({dir.Drive()}, [&] {
      fs::permissions(c.unlisted, fs::perms::owner_write | fs::perms::owner_exec);
      ReEnter({"pw"});
      dialogs.ExpectMessage(kWarning, Answer::Yes)
          .ExpectMessage(U("リカバリー先の次のフォルダはリカバリー後のデータに残せないため、リカバ"
                           "リーできませんでした。リカバリー先のデータは元のまま残しています。\n" +
                           c.named +
                           "（フォルダの中を読み込めなかったため）\nフォルダの中を読み込めるよう"
                           "にしてから、もう一度実行してください。"));
      OnDriveDialog("frmRecov", 1, [](QDialog& d) {
        test::Click(d, "Command1");
        EXPECT_TRUE(d.isVisible());
        test::Click(d, "Command2");
      });
      Press("Command5");
      EXPECT_EQ(dialogs.Remaining(), 0u);
      EXPECT_EQ(m.DialogOk, 0);
      EXPECT_TRUE(form->isVisible());
      fs::permissions(c.unlisted, fs::perms::owner_all);
      EXPECT_EQ(test::Tree(DeptFolder()), ownDept);
      EXPECT_EQ(test::Bytes(dir.DataRoot() / "rozive.dat"), ownTable);
      EXPECT_EQ(test::NamesIn(dir.Drive()), beside);
      EXPECT_EQ(test::Bytes(dir.DataRoot() / "写真/a.jpg"), "today's photo");
    });
  }
}

// A backup file its reader finds damaged never replaces the own file and is
// never told as success: it is named, and so is it in the end message.
TEST_P(RecoveryTest, ADamagedFileOfTheBackupIsNamedAndKeepsTheOwnFile) {
  const std::string ownMonth = test::Bytes(DeptFolder() / "vem202512.dat");
  dir.WriteBytes("usb/qxvemo/本店/vem202512.dat", "garbage\r\n");
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes);
  OnDriveDialog("frmRecov", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(
             LeftOut({std::string(kDept) + "/vem202512.dat（壊れている可能性があるため）"}))
      .ExpectMessage(kExitBackup, Answer::No);
  Press("Command5");
  EXPECT_EQ(m.DialogOk, 1);
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem202512.dat"), ownMonth);
  EXPECT_EQ(test::Bytes(DeptFolder() / "meibo.dat"), test::Bytes(Disk() / kDept / "meibo.dat"));
}

// A backup stopped after the medium's qxvemo was set aside and whose new set
// is gone: the old backup is put back and the stop is told; the next try
// recovers from it.
TEST_P(RecoveryTest, ABackupThatCannotBeFinishedIsUndoneAndTold) {
  const platform::SwapPlaces p = platform::MergePlaces(Disk());
  platform::StagedSet set{dir.DataRoot().string(), {}};
  ASSERT_TRUE(platform::ListStagedSet(Disk(), set));
  ASSERT_TRUE(platform::WriteJournal(p.Journal, set));
  fs::rename(Disk(), p.Old);
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes)
      .ExpectMessage(U("そのドライブのバックアップは途中で中断されたまま完了できませんでした。"))
      .ExpectMessage(kRecovered)
      .ExpectMessage(kExitBackup, Answer::No);
  OnDriveDialog("frmRecov", 1, [](QDialog& d) {
    test::Click(d, "Command1");
    EXPECT_TRUE(d.isVisible());
    test::Click(d, "Command1");
  });
  Press("Command5");
  EXPECT_EQ(m.DialogOk, 1);
  EXPECT_EQ(test::Bytes(DeptFolder() / "meibo.dat"), test::Bytes(Disk() / kDept / "meibo.dat"));
}

// A backup stopped after the medium's qxvemo was set aside: the recovery
// finishes it first and then finds the backup.
TEST_P(RecoveryTest, ABackupCutShortOnTheMediumIsFinishedBeforeTheBackupIsLookedFor) {
  const platform::SwapPlaces p = *platform::ClaimSwap(platform::MergePlaces(Disk()), "");
  fs::copy(Disk(), p.Staging, fs::copy_options::recursive);
  test::WriteMonthFiles(p.Staging / kDept, 2020, 2, 6);
  platform::StagedSet set{dir.DataRoot().string(), {}};
  set.Staging = p.Staging.filename().string();
  set.Old = p.Old.filename().string();
  ASSERT_TRUE(platform::ListStagedSet(p.Staging, set));
  ASSERT_TRUE(platform::WriteJournal(p.Journal, set));
  fs::rename(Disk(), p.Old);
  const std::string staged = test::Bytes(p.Staging / kDept / "vem20202.dat");
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes);
  OnDriveDialog("frmRecov", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(kRecovered).ExpectMessage(kExitBackup, Answer::No);
  Press("Command5");
  EXPECT_EQ(m.DialogOk, 1);
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem20202.dat"), staged);
  std::vector<std::string> onMedium;
  for (const auto& e : fs::directory_iterator(Usb())) onMedium.push_back(e.path().filename());
  EXPECT_EQ(onMedium, std::vector<std::string>{"qxvemo"});
}

// A file of the backup too large to be one of its kind is left out with why
// ("too large" is not "damaged"): the data folder keeps its own.
TEST_P(RecoveryTest, AFileOfTheBackupTooLargeForItsKindKeepsTheOwnFileAndIsNamed) {
  const std::string ownMonth = test::Bytes(DeptFolder() / "vem202512.dat");
  Sparse(Disk() / kDept / "vem202512.dat", 70 * kMiB);
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes);
  OnDriveDialog("frmRecov", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(LeftOut({std::string(kDept) + "/vem202512.dat（ファイルが大きすぎるため）"}))
      .ExpectMessage(kExitBackup, Answer::No);
  Press("Command5");
  EXPECT_EQ(m.DialogOk, 1);
  EXPECT_EQ(test::Bytes(DeptFolder() / "vem202512.dat"), ownMonth);
  EXPECT_EQ(test::Bytes(DeptFolder() / "meibo.dat"), test::Bytes(Disk() / kDept / "meibo.dat"));
}

// A recovery whose old data folder cannot be removed whole (a disk mounted
// inside the data folder, stood for by the removal's seam) has put the
// backup in place: it says the old set stays and names it, then ends the
// program as every recovery does; the next recovery names it as what keeps
// it from starting.
TEST_P(RecoveryTest, AnOldDataFolderThatCannotBeRemovedIsNamedAndBlocksTheNextRecoveryByName) {
  dir.WriteBytes("qxvemo/disk/photo.jpg", "a photo");
  platform::TreatAsOtherDeviceForTests(dir.DataRoot() / "disk");
  platform::FixClaimsForTests("00000000000000cc");
  const fs::path old = platform::MergePlaces(dir.DataRoot()).Old += "-00000000000000cc";
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes);
  OnDriveDialog("frmRecov", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  dialogs.ExpectMessage(U(OldSetStays("リカバリー", old).toStdString() + "\n" + kRestart))
      .ExpectMessage(kExitBackup, Answer::No);
  Press("Command5");
  EXPECT_EQ(m.DialogOk, 1);
  EXPECT_EQ(test::Bytes(DeptFolder() / "meibo.dat"), test::Bytes(Disk() / kDept / "meibo.dat"));
  EXPECT_EQ(test::Bytes(old / "disk/photo.jpg"), "a photo");

  OpenParent(At(2026, 1, 15, 10, 0));
  const auto data = test::Tree(dir.DataRoot());
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes);
  OnDriveDialog("frmRecov", 1, [](QDialog& d) {
    test::Click(d, "Command1");
    EXPECT_TRUE(d.isVisible());
    test::Click(d, "Command2");
  });
  dialogs.ExpectMessage(Blocked("リカバリー", old));
  Press("Command5");
  EXPECT_EQ(m.DialogOk, 0);
  EXPECT_EQ(test::Tree(dir.DataRoot()), data);
}

// A recovery puts the backup's set in the data folder's place: what of the
// data folder that set cannot keep (its own pipe, socket and links, never
// followed) goes with the old set, and the end says so in a sentence of its
// own. None of them is damage: the exit offers the automatic backup as ever.
TEST_P(RecoveryTest, WhatOfTheDataFolderItCannotKeepIsNamedAsRemoved) {
  dir.WriteBytes("elsewhere/notes.txt", "the user's notes");
  fs::create_directory_symlink(dir.Drive() / "elsewhere", dir.DataRoot() / "notes");
  fs::create_symlink(dir.Drive() / "elsewhere/notes.txt", DeptFolder() / "memo.txt");
  ASSERT_EQ(::mkfifo((dir.DataRoot() / "pipe").c_str(), 0644), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir.DataRoot() / "socket").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(sock);
  RecoverFromUsb();
  const char* why = "（通常のファイルやフォルダではないため）";
  dialogs
      .ExpectMessage(U("リカバリーが終了しましたが、リカバリー先にあった次のものはリカバリー後の"
                       "データに残せないため、削除しました。\nnotes" + std::string(why) +
                       "\npipe" + why + "\nsocket" + why + "\n" + kDept + "/memo.txt" + why +
                       "\n" + kRestart))
      .ExpectMessage(kExitBackup, Answer::No);
  Press("Command5");
  EXPECT_EQ(m.DialogOk, 1);
  for (const fs::path& gone : {dir.DataRoot() / "notes", dir.DataRoot() / "pipe",
                               dir.DataRoot() / "socket", DeptFolder() / "memo.txt"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(gone))) << gone;
  EXPECT_EQ(test::Bytes(dir.Drive() / "elsewhere/notes.txt"), "the user's notes");
  EXPECT_EQ(test::Bytes(DeptFolder() / "meibo.dat"), test::Bytes(Disk() / kDept / "meibo.dat"));
}

// A data folder kept elsewhere through a link (as the start and both
// backups allow), on the same disk or on another one: the recovery swaps
// beside the folder the link leads to, and the link stays as it is.
TEST_P(RecoveryTest, ADataFolderKeptElsewhereThroughALinkIsRecoveredWhereItLies) {
  for (const bool otherDisk : {false, true}) {
    SCOPED_TRACE(otherDisk ? "on another disk" : "on the same disk");
    const fs::path elsewhere = dir.Drive() / (otherDisk ? "mounted" : "elsewhere");
    fs::create_directories(elsewhere);
    test::PrivateMounts mounts;
    if (otherDisk && (!mounts.Refused().empty() || !mounts.Tmpfs(elsewhere, "64m")))
      GTEST_SKIP() << mounts.Refused();
    const fs::path real = elsewhere / "qxvemo";
    fs::copy(dir.DataRoot(), real, fs::copy_options::recursive);
    fs::remove_all(dir.DataRoot());
    fs::create_directory_symlink(real, dir.DataRoot());
    // The department's folder: the exit writes some global files anew.
    auto expected = test::Tree(real / kDept);
    const platform::LeftoverTest isLeftover = core::LeftoversIn(Disk(), real);
    for (const auto& [file, bytes] : test::Tree(Disk() / kDept))
      if (!isLeftover(fs::path(kDept) / file)) expected[file] = bytes;
    RecoverFromUsb();
    dialogs.ExpectMessage(kRecovered).ExpectMessage(kExitBackup, Answer::No);
    Press("Command5");
    EXPECT_EQ(m.DialogOk, 1);
    EXPECT_EQ(fs::read_symlink(dir.DataRoot()), real);
    EXPECT_EQ(test::Tree(real / kDept), expected);
    EXPECT_EQ(test::NamesIn(elsewhere), std::vector<std::string>{"qxvemo"});
    fs::remove(dir.DataRoot());
    fs::copy(real, dir.DataRoot(), fs::copy_options::recursive);
    OpenParent(At(2026, 1, 15, 10, 0));
  }
}

// ------------------------------------------------ names apart by case only

const QString kCaseTwins = U(
    "部署「SHOP」と「Shop」は大文字・小文字だけが違う名前のため、このディスクでは同じフォルダになって"
    "しまいます。どちらかの部署名を変更してから、もう一度実行してください。");

// The data folder holds the departments "SHOP" and "Shop", apart on the home
// disk, one folder on a FAT stick. The stick holds Shop's exchange folder as
// its child machine left it: the staff and shift kinds in capitals, the
// September stamps of no export month.
class CaseTwinsTest : public BackupExchangeTest {
 protected:
  void SetUp() override {
    BackupExchangeTest::SetUp();
    MountStick();
    if (IsSkipped() || HasFatalFailure()) return;
    WriteDepartments({"本店", "SHOP", "Shop"});
    for (const auto& [name, tag] : {std::pair{"SHOP", 21}, std::pair{"Shop", 22}}) {
      test::WriteDeptFiles(dir.DataRoot() / name, tag);
      for (const mainwin::YearMonth& ym : mainwin::ImportMonths(2026, 1))
        test::WriteMonthFiles(dir.DataRoot() / name, ym.Year, ym.Month, tag * 100 + ym.Month);
    }
    // Written beside, then copied on in capitals: a rename of a name to
    // itself in capitals is more than fusefat survives.
    const fs::path child = dir.Drive() / "child";
    test::WriteDeptFiles(child, 32);
    test::WriteMonthFiles(child, 2025, 9, 3209);
    for (const auto& e : fs::directory_iterator(child)) {
      std::string name = e.path().filename();
      if (name == "meibo.dat" || name == "kinmu.dat" || name == "vem20259.dat")
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      dir.WriteBytes(fs::path("usb/qxvemo/Shop") / name, test::Bytes(e.path()));
    }
    core::IdCounters ids;
    ids.LastStaffId = 500;
    ASSERT_EQ(core::SaveIdCounters(Disk() / "ttid.dat", ids), core::FileResult::Ok);
  }
  // The stick is the usb folder itself; a real one is mounted there.
  virtual void MountStick() {}
  bool Fat() const { return GetParam() == test::DiskKind::Fat; }
  std::map<std::string, std::string> Folder(const char* dept) const {
    return test::Tree(dir.DataRoot() / dept);
  }
};

// "SHOP" exported onto a stick that holds Shop's folder, or onto one that
// holds no department: on FAT nothing of either is written; on a disk that
// tells them apart the folder found is Shop's, as always.
TEST_P(CaseTwinsTest, AnExportWritesNeitherOnAStickThatCannotTellThemApart) {
  OpenParent(At(2026, 1, 15, 10, 0));
  const auto disk = test::Tree(Disk());
  ChooseExchange(Usb());
  dialogs.ExpectMessage(kExists, Answer::Yes, Buttons::YesNo, platform::Icon::Question,
                        U("上書確認"));
  if (Fat()) {
    dialogs.ExpectMessage(kCaseTwins);
  } else {
    dialogs.ExpectMessage(U("Shopのデータを上書きします。"), Answer::Ok, Buttons::OkCancel)
        .ExpectMessage(kExported);
  }
  Press("Command7");
  if (Fat()) {
    EXPECT_EQ(test::Tree(Disk()), disk);
  } else {
    std::map<std::string, std::string> shop;
    for (const std::string& f : mainwin::ExportDeptFiles(mainwin::ExportMonths(2026, 1)))
      if (fs::exists(dir.DataRoot() / "Shop" / f)) shop[f] = test::Bytes(dir.DataRoot() / "Shop" / f);
    EXPECT_EQ(test::CaseBlind(test::Tree(Disk() / "Shop")), shop);
    EXPECT_FALSE(fs::exists(Disk() / "SHOP"));
  }

  // A new folder on the stick: SHOP is chosen, and on FAT refused still (its
  // child's data could only be read back as Shop's).
  ChooseExchange(Usb(), "new");
  modal.Once("bSentaku", [](QDialog& d) {
    test::Find<QListWidget>(d, "List1")->setCurrentRow(1);
    test::Click(d, "Command1");
    return d.result();
  });
  dialogs.ExpectMessage(Fat() ? kCaseTwins : kExported);
  Press("Command7");
  EXPECT_EQ(fs::exists(Usb() / "new/qxvemo/SHOP/meibo.dat"), !Fat());
  EXPECT_EQ(fs::exists(Usb() / "new/qxvemo/kore.dat"), !Fat());
}

TEST_P(CaseTwinsTest, ABackupOntoAStickThatCannotTellThemApartWritesNothing) {
  fs::remove_all(Disk());
  OpenParent(At(2026, 1, 15, 10, 0));
  OnDriveDialog("frmBuckUp", 1, [this](QDialog& d) {
    test::Click(d, "Command1");
    if (Fat()) {
      EXPECT_TRUE(d.isVisible());  // another place can be chosen
      test::Click(d, "Command2");
    }
  });
  dialogs.ExpectMessage(Fat() ? kCaseTwins : kBackupDone);
  Press("Command6");
  if (Fat()) {
    EXPECT_TRUE(fs::is_empty(Usb()));
  } else {
    EXPECT_EQ(test::Tree(Disk() / "SHOP"), Folder("SHOP"));
    EXPECT_EQ(test::Tree(Disk() / "Shop"), Folder("Shop"));
  }
}

// The stick holds a backup of Shop alone, as a FAT disk gives its names. On
// FAT the data folder is left as it is; where the disk tells them apart the
// backup's Shop goes into Shop and SHOP keeps its own folder whole.
TEST_P(CaseTwinsTest, ARecoveryFromAStickThatCannotTellThemApartChangesNothing) {
  OpenParent(At(2026, 1, 15, 10, 0));
  const auto data = DataFiles();
  const auto shop = Folder("Shop"), upper = Folder("SHOP");
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes);
  OnDriveDialog("frmRecov", 1, [this](QDialog& d) {
    test::Click(d, "Command1");
    if (Fat()) test::Click(d, "Command2");
  });
  if (Fat())
    dialogs.ExpectMessage(kCaseTwins);
  else
    dialogs.ExpectMessage(kRecovered).ExpectMessage(kExitBackup, Answer::No);
  Press("Command5");
  if (Fat()) {
    EXPECT_EQ(m.DialogOk, 0);
    EXPECT_EQ(DataFiles(), data);
    return;
  }
  EXPECT_EQ(m.DialogOk, 1);
  EXPECT_EQ(Folder("SHOP"), upper);
  auto merged = test::CaseBlind(shop);
  for (const auto& [name, bytes] : test::CaseBlind(test::Tree(Disk() / "Shop"))) merged[name] = bytes;
  EXPECT_EQ(test::CaseBlind(Folder("Shop")), merged);
}

TEST_P(CaseTwinsTest, AnImportFromAStickThatCannotTellThemApartReadsNeither) {
  OpenParent(At(2025, 11, 20, 18, 0));
  const auto data = DataFiles();
  const auto upper = Folder("SHOP");
  const int32_t staffId = m.LastStaffId;
  ChooseExchange(Usb(), "", true);
  ReEnter({"pw"});
  if (Fat()) {
    dialogs.ExpectMessage(kCaseTwins);
  } else {
    dialogs.ExpectMessage(U("Shopの部署データをメインのデータに上書きします。よろしいですか？"),
                          Answer::Yes, Buttons::YesNo)
        .ExpectMessage(kImported);
  }
  Press("Command8");
  if (Fat()) {
    EXPECT_EQ(DataFiles(), data);
    EXPECT_EQ(m.LastStaffId, staffId);
    return;
  }
  EXPECT_EQ(Folder("SHOP"), upper);
  EXPECT_EQ(test::Bytes(dir.DataRoot() / "Shop/meibo.dat"), test::Bytes(Disk() / "Shop/MEIBO.DAT"));
  EXPECT_EQ(test::Bytes(dir.DataRoot() / "Shop/kinmu.dat"), test::Bytes(Disk() / "Shop/KINMU.DAT"));
  EXPECT_EQ(m.LastStaffId, 500);
}

// ------------------------------------------------ a real FAT stick

// The same on a real FAT32 stick, mounted through FUSE: the disk is asked
// whether it tells case apart, and the copies meet its names in capitals.
// (No whole-folder swap is judged on it: fusefat empties a folder it
// renames. A backup refused renames nothing.)
class FatStickTest : public CaseTwinsTest {
 protected:
  void MountStick() override {
    stick_ = std::make_unique<test::FatImage>(dir.Drive() / "fat.img", Usb());
    if (stick_->FuseMissing()) GTEST_SKIP() << stick_->Why();
    ASSERT_TRUE(stick_->Mounted()) << stick_->Why();
  }
  std::unique_ptr<test::FatImage> stick_;
};

TEST_P(FatStickTest, TwoDepartmentsApartByCaseOnlyTravelNoWay) {
  OpenParent(At(2026, 1, 15, 10, 0));
  const auto data = DataFiles();
  const auto disk = test::Tree(Usb());
  ChooseExchange(Usb());
  dialogs.ExpectMessage(kExists, Answer::Yes).ExpectMessage(kCaseTwins);
  Press("Command7");
  ChooseExchange(Usb(), "", true);
  ReEnter({"pw"});
  dialogs.ExpectMessage(kCaseTwins);
  Press("Command8");
  BackupAndRecoveryRefused(kCaseTwins);
  EXPECT_EQ(test::Tree(Usb()), disk);
  EXPECT_EQ(DataFiles(), data);
}

// Without the pair, Shop travels through the stick whose files are in
// capitals: the import reads them, the export replaces them under the
// stick's names and deletes only what it did not copy, and a recovery takes
// them into the data folder's names.
TEST_P(FatStickTest, ADepartmentWithoutATwinTravelsThroughTheStickInCapitals) {
  WriteDepartments({"本店", "Shop"});
  fs::remove_all(dir.DataRoot() / "SHOP");
  OpenParent(At(2026, 1, 15, 10, 0));
  ChooseExchange(Usb(), "", true);
  ReEnter({"pw"});
  dialogs.ExpectMessage(U("Shopの部署データをメインのデータに上書きします。よろしいですか？"),
                        Answer::Yes)
      .ExpectMessage(kImported);
  Press("Command8");
  EXPECT_EQ(test::Bytes(dir.DataRoot() / "Shop/meibo.dat"), test::Bytes(Disk() / "Shop/MEIBO.DAT"));
  EXPECT_EQ(test::Bytes(dir.DataRoot() / "Shop/kinmu.dat"), test::Bytes(Disk() / "Shop/KINMU.DAT"));
  EXPECT_EQ(m.LastStaffId, 500);

  ChooseExchange(Usb());
  dialogs.ExpectMessage(kExists, Answer::Yes)
      .ExpectMessage(U("Shopのデータを上書きします。"), Answer::Ok)
      .ExpectMessage(kExported);
  Press("Command7");
  std::map<std::string, std::string> exported;
  for (const std::string& f : mainwin::ExportDeptFiles(mainwin::ExportMonths(2026, 1)))
    if (fs::exists(dir.DataRoot() / "Shop" / f)) exported[f] = test::Bytes(dir.DataRoot() / "Shop" / f);
  const auto onStick = test::Tree(Disk() / "Shop");
  EXPECT_EQ(test::CaseBlind(onStick), exported);
  EXPECT_TRUE(onStick.contains("MEIBO.DAT"));

  // A staff file put on the stick in capitals comes back by the data
  // folder's own name, once.
  std::vector<core::StaffRecord> staff(1);
  staff[0].StaffId = 77;
  staff[0].StaffName = "バックアップ";
  ASSERT_EQ(core::SaveStaff(Disk() / "Shop/MEIBO.DAT", staff), core::FileResult::Ok);
  // The fixture's break table is no file its reader takes: the recovery
  // would name it.
  fs::remove(Disk() / "kkjikan.dat");
  ReEnter({"pw"});
  dialogs.ExpectMessage(kWarning, Answer::Yes)
      .ExpectMessage(kRecovered)
      .ExpectMessage(kExitBackup, Answer::No);
  OnDriveDialog("frmRecov", 1, [](QDialog& d) { test::Click(d, "Command1"); });
  Press("Command5");
  EXPECT_EQ(m.DialogOk, 1);
  const auto shop = Folder("Shop");
  EXPECT_EQ(shop.at("meibo.dat"), test::Bytes(Disk() / "Shop/MEIBO.DAT"));
  EXPECT_FALSE(shop.contains("MEIBO.DAT"));
}

// ------------------------------------------------ a small stick

class SmallStickTest : public BackupExchangeTest {
 protected:
  void SetUp() override {
    BackupExchangeTest::SetUp();
    stick_ = std::make_unique<test::ExfatImage>(dir.Drive() / "stick.img", Usb(), 24);
    if (stick_->Unavailable()) GTEST_SKIP() << stick_->Why();
    ASSERT_TRUE(stick_->Mounted()) << stick_->Why();
  }
  void TearDown() override {
    stick_.reset();
    BackupExchangeTest::TearDown();
  }
  // The backup onto the stick, refused as one needing `room` of what the
  // stick had free: the dialog stays, the stick as it was.
  void BackupRefusedForRoom(const test::Room& room, uint64_t free) {
    const auto before = test::Tree(Disk());
    OnDriveDialog("frmBuckUp", 1, [](QDialog& d) {
      test::Click(d, "Command1");
      EXPECT_TRUE(d.isVisible());
      test::Click(d, "Command2");
    });
    dialogs.ExpectMessage(U(test::NoRoomText("バックアップ", room, free)));
    Press("Command6");
    EXPECT_EQ(test::Tree(Disk()), before);
    EXPECT_EQ(test::NamesIn(Usb()), std::vector<std::string>{"qxvemo"});
  }
  std::unique_ptr<test::ExfatImage> stick_;
};

// A backup that does not fit the stick (a large file of the user's in the
// data folder, and the stick's own large file, which the new set carries
// beside the old one) is refused before anything is written: the room it
// needs, what the stick has free and its largest files are named, never
// the write-protected floppy's text, and the old backup stays whole.
TEST_P(SmallStickTest, ABackupThatDoesNotFitTheStickSaysSoAndKeepsTheOldBackup) {
  test::WriteFilled(Disk() / "old-video.mp4", 10 * kMiB);
  dir.WriteBytes("usb/qxvemo/rozive.dat", "the old table");
  test::WriteFilled(dir.DataRoot() / "video.mp4", 9 * kMiB);
  OpenParent(At(2026, 1, 15, 10, 0));
  const test::DiskSpace stick = test::SpaceOf(Usb());
  test::Room room(stick.Block);
  room.Tree(dir.DataRoot());
  room.File("old-video.mp4", 10 * kMiB);  // only on the stick: carried as a copy
  ASSERT_GT(room.Needed, stick.Free);
  BackupRefusedForRoom(room, stick.Free);
  EXPECT_EQ(test::SpaceOf(Usb()).Free, stick.Free);
}

// A sparse file of the user's (100 MiB, hardly any of it on the home's
// disk) takes its whole size on an exFAT stick, which keeps no holes: the
// backup is refused before anything is written, telling the room it needs
// there, never the room free as the room needed.
TEST_P(SmallStickTest, ASparseFileIsCountedWholeOnAStickWithoutHoles) {
  dir.WriteBytes("usb/qxvemo/rozive.dat", "the old table");
  Sparse(dir.DataRoot() / "data/sparse.img", 100 * kMiB);
  OpenParent(At(2026, 1, 15, 10, 0));
  const test::DiskSpace stick = test::SpaceOf(Usb());
  test::Room room(stick.Block);
  room.Tree(dir.DataRoot());
  ASSERT_GT(room.Needed, 100 * kMiB);
  BackupRefusedForRoom(room, stick.Free);
}

// ------------------------------------------------ names on a real stick

// A real stick of each kind (exFAT, FAT32), mounted where the usb folder is
// before anything is put there. Neither tells letter case apart, in any
// script. fusefat holds ASCII names only: on the FAT32 stick the data
// folder's 本店 and 支店 are names the stick refuses as well, and it empties
// a folder it renames, so what a backup put there is judged on exFAT only.
class StickTest : public ExchangeScreens, public ::testing::WithParamInterface<test::StickKind> {
 protected:
  void SetUp() override {
    stick_ = std::make_unique<test::StickImage>(GetParam(), dir.Drive(), Usb());
    if (!stick_->Skip().empty()) GTEST_SKIP() << stick_->Skip();
    ASSERT_TRUE(stick_->Mounted()) << stick_->Why();
    ExchangeScreens::SetUp();
  }
  bool Exfat() const { return GetParam() == test::StickKind::Exfat; }

  // Each entry `named` with why, by path as the end of a copy lists them;
  // a backup onto the FAT32 stick adds the two department folders.
  using Named = std::vector<std::pair<std::string, const char*>>;
  static constexpr const char* kTwin = "大文字・小文字だけが違う名前のファイルがほかにあるため";
  static constexpr const char* kNotHeld = "コピー先のディスクでは使えない名前のため";
  static std::vector<std::string> Lines(Named named) {
    std::sort(named.begin(), named.end(),
              [](const auto& a, const auto& b) { return fs::path(a.first) < fs::path(b.first); });
    std::vector<std::string> lines;
    for (const auto& [path, why] : named) lines.push_back(path + "（" + why + "）");
    return lines;
  }
  QString BackedUpBut(Named named) const {
    if (!Exfat())
      for (const char* dept : {"本店", "支店"}) named.push_back({dept, kNotHeld});
    return U(LeftOutText("バックアップ", Lines(named)));
  }
  void BackUp() {
    OnDriveDialog("frmBuckUp", 1, [](QDialog& d) { test::Click(d, "Command1"); });
    Press("Command6");
  }
  // The stick's backup, written as a stick gives its names; the recovery
  // from it then ends the program, which offers the automatic backup as at
  // any exit (a name left out is no damage).
  void Recover(const QString& told) {
    ReEnter({"pw"});
    dialogs.ExpectMessage(kWarning, Answer::Yes)
        .ExpectMessage(told)
        .ExpectMessage(kExitBackup, Answer::No);
    OnDriveDialog("frmRecov", 1, [](QDialog& d) { test::Click(d, "Command1"); });
    Press("Command5");
    EXPECT_EQ(m.DialogOk, 1);
  }

  std::unique_ptr<test::StickImage> stick_;
};

// Greek capital and small alpha: two departments the old comparison let in,
// one folder on either stick. The export of either, the backup and the
// recovery are refused, naming both, and nothing is written or changed; on
// exFAT the stick holds the child's exchange folder of one of them.
TEST_P(StickTest, TwoDepartmentsOneApartFromCaseInAnyScriptTravelNoWay) {
  WriteDepartments({"本店", "Αチーム", "αチーム"});
  test::WriteDeptFiles(dir.DataRoot() / "Αチーム", 41);
  test::WriteDeptFiles(dir.DataRoot() / "αチーム", 42);
  if (Exfat()) {
    fs::create_directories(Disk() / "αチーム");
    test::WriteMonthFiles(Disk() / "αチーム", 2025, 9, 4209);
  }
  OpenParent(At(2026, 1, 15, 10, 0));
  const auto data = DataFiles();
  const auto disk = test::Tree(Usb());
  const QString twins = U(
      "部署「Αチーム」と「αチーム」は大文字・小文字だけが違う名前のため、このディスクでは同じフォルダ"
      "になってしまいます。どちらかの部署名を変更してから、もう一度実行してください。");

  ChooseExchange(Usb());
  dialogs.ExpectMessage(kExists, Answer::Yes);
  if (!Exfat()) {
    modal.Once("bSentaku", [](QDialog& d) {
      test::Find<QListWidget>(d, "List1")->setCurrentRow(1);
      test::Click(d, "Command1");
      return d.result();
    });
  }
  dialogs.ExpectMessage(twins);
  Press("Command7");
  BackupAndRecoveryRefused(twins);
  EXPECT_EQ(test::Tree(Usb()), disk);
  EXPECT_EQ(DataFiles(), data);
}

// The user's own files and folders that differ in case only, at any depth:
// both of each pair are left out and named, the stick keeps its own copy of
// that name, and everything else is backed up.
TEST_P(StickTest, TheUsersEntriesOneApartFromCaseAreNamedAndTheSticksCopyKept) {
  test::WriteUsersCaseTwins(dir, "qxvemo", "usb/qxvemo");
  OpenParent(At(2026, 1, 15, 10, 0));
  dialogs.ExpectMessage(BackedUpBut({{"data/Report.txt", kTwin},
                                     {"data/report.txt", kTwin},
                                     {"vemo/CSV", kTwin},
                                     {"vemo/csv", kTwin}}));
  BackUp();
  if (!stick_->KeepsRenamedFolders()) return;
  auto expected = DataFiles();
  for (const char* gone : {"data/Report.txt", "vemo/csv/a.csv", "vemo/CSV/b.csv"}) expected.erase(gone);
  expected["data/report.txt"] = "the stick's report";
  expected["vemo/csv/old.csv"] = "the stick's list";
  auto onStick = test::Tree(Disk());
  onStick.erase("fcset.dat");
  EXPECT_EQ(onStick, expected);
}

// Back from a stick, the data folder's pairs keep their own files, named:
// the stick's one copy of that name could be either's.
TEST_P(StickTest, ARecoveryKeepsTheDataFoldersEntriesOneApartFromCaseAndNamesThem) {
  test::WriteUsersCaseTwins(dir, "qxvemo", "");
  dir.WriteBytes("usb/qxvemo/data/REPORT.TXT", "the stick's report");
  dir.WriteBytes("usb/qxvemo/vemo/csv/c.csv", "c");
  dir.WriteBytes("usb/qxvemo/notes.txt", "the stick's notes");
  OpenParent(At(2026, 1, 15, 10, 0));
  const auto before = DataFiles();
  Recover(U(LeftOutText("リカバリー", Lines({{"data/Report.txt", kTwin},
                                             {"data/report.txt", kTwin},
                                             {"vemo/CSV", kTwin},
                                             {"vemo/csv", kTwin}})) +
            "\n" + kRestart));
  const auto after = DataFiles();
  for (const char* kept : {"data/Report.txt", "data/report.txt", "vemo/csv/a.csv", "vemo/CSV/b.csv"})
    EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
  EXPECT_EQ(after.at("notes.txt"), "the stick's notes");
  EXPECT_FALSE(after.contains("vemo/csv/c.csv") || after.contains("vemo/CSV/c.csv"));
}

// Names a stick cannot hold (':' in a file's or a folder's name, a dot at
// the end) are left out and named; the rest is backed up.
TEST_P(StickTest, ANameTheStickCannotHoldIsNamedAndTheRestBackedUp) {
  dir.WriteBytes("qxvemo/memo:1.txt", "a colon");
  dir.WriteBytes("qxvemo/a:b/x.txt", "in a folder of a colon");
  dir.WriteBytes("qxvemo/tr.", "a dot at the end");
  OpenParent(At(2026, 1, 15, 10, 0));
  dialogs.ExpectMessage(
      BackedUpBut({{"a:b", kNotHeld}, {"memo:1.txt", kNotHeld}, {"tr.", kNotHeld}}));
  BackUp();
  if (!stick_->KeepsRenamedFolders()) return;
  auto expected = DataFiles();
  for (const char* gone : {"memo:1.txt", "a:b/x.txt", "tr."}) expected.erase(gone);
  auto onStick = test::Tree(Disk());
  onStick.erase("fcset.dat");
  EXPECT_EQ(onStick, expected);
}

// A deleted department's folder beside a department named as it apart from
// case (taken before the department screen looked at folders): the pair is
// left out and named by the backup and the recovery, nothing refused in the
// name of a department that no longer exists.
TEST_P(StickTest, ADeletedDepartmentsFolderAndItsCaseVariantAreNamedNotRefused) {
  WriteDepartments({"本店", "SHOP"});
  test::WriteDeptFiles(dir.DataRoot() / "SHOP", 51);
  test::WriteDeptFiles(dir.DataRoot() / "Shop", 52);
  OpenParent(At(2026, 1, 15, 10, 0));
  const auto shop = test::Tree(dir.DataRoot() / "Shop"), upper = test::Tree(dir.DataRoot() / "SHOP");
  dialogs.ExpectMessage(BackedUpBut({{"SHOP", kTwin}, {"Shop", kTwin}}));
  BackUp();
  if (stick_->KeepsRenamedFolders()) {
    EXPECT_FALSE(fs::exists(Disk() / "Shop"));
    EXPECT_EQ(test::Bytes(Disk() / "rozive.dat"), test::Bytes(dir.DataRoot() / "rozive.dat"));
  }

  fs::remove_all(Disk());
  dir.WriteBytes("usb/qxvemo/Shop/meibo.dat", "the stick's staff");
  dir.WriteBytes("usb/qxvemo/notes.txt", "the stick's notes");
  Recover(U(LeftOutText("リカバリー", Lines({{"SHOP", kTwin}, {"Shop", kTwin}})) + "\n" + kRestart));
  EXPECT_EQ(test::Tree(dir.DataRoot() / "Shop"), shop);
  EXPECT_EQ(test::Tree(dir.DataRoot() / "SHOP"), upper);
  EXPECT_EQ(test::Bytes(dir.DataRoot() / "notes.txt"), "the stick's notes");
}

INSTANTIATE_TEST_SUITE_P(EveryDisk, BackupExchangeTest, test::kEveryDiskKind, test::DiskKindName);
INSTANTIATE_TEST_SUITE_P(EveryDisk, RecoveryTest, test::kEveryDiskKind, test::DiskKindName);
INSTANTIATE_TEST_SUITE_P(EveryDisk, CaseTwinsTest, test::kEveryDiskKind, test::DiskKindName);
// The seam left off: the disk is the real one.
INSTANTIATE_TEST_SUITE_P(RealDisk, FatStickTest, ::testing::Values(test::DiskKind::Posix),
                         test::DiskKindName);
INSTANTIATE_TEST_SUITE_P(RealDisk, SmallStickTest, ::testing::Values(test::DiskKind::Posix),
                         test::DiskKindName);
INSTANTIATE_TEST_SUITE_P(RealStick, StickTest, test::kEveryStickKind, test::StickKindName);

}  // namespace
