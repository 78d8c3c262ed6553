// The program entry on a fixed clock: the first start on an empty drive,
// the login, the limited mode, the global files and the child-machine start
// on an exchange folder.
#include "app/Startup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/Paths.h"
#include "core/SeqFile.h"
#include "core/files/ClockLogFiles.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "core/login/LoginFiles.h"
#include "platform/BankDatabase.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/FolderHold.h"
#include "platform/FolderRemoval.h"
#include "platform/FolderSwap.h"
#include "platform/Volumes.h"
#include "support/ClaimedPlaces.h"
#include "support/FirstStartScript.h"
#include "support/FolderFiles.h"
#include "support/LeftOutText.h"
#include "support/ModalScript.h"
#include "support/PipeWatchdog.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using platform::Answer;

const QString kParentQuestion = QString::fromUtf8(
    "このソフトを親機としてインストールしますか?"
    "子機としてインストールした場合、親機には戻せませんので"
    "注意してください。「はい」をクリックすると親機としてインストールされます。");
const QString kFirstPassword =
    QString::fromUtf8("一般ログインユーザーのパスワードを設定する場合はご記入ください。");
const QString kWrongPassword =
    QString::fromUtf8("ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !");
const QString kIdFile = QString::fromUtf8(
    "IDファイルが壊れている可能性があります。新規の個人情報の登録を避けてシステム管理者までご連絡く"
    "だ"
    "さい。");
const QString kBackupQuestion = QString::fromUtf8(
    "自動バックアップに上書きしますか？\nエラーが出た場合は上書きしないでここでは「いいえ」を選択し"
    "、"
    "あとで自動バックアップを復元してください。\nバックアップに上書き保存する場合は「はい」を押して"
    "ください。");
const QString kNoData = QString::fromUtf8("そのディスクにはデータがありません。");

// Types `password` into the login dialog and presses OK.
void TypeAndOk(QDialog& d, const char* password) {
  QLineEdit* box = test::Find<QLineEdit>(d, "txtPassword");
  box->setText(QString::fromUtf8(password));
  test::Click(d, "cmdOK");
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetNow(QDateTime(QDate(2007, 4, 10), QTime(8, 0))); }
  void TearDown() override {
    platform::FailNthWriteForTests(0);
    form.reset();
    platform::SetNow(QDateTime());
  }

  fs::path Data() const { return dir.Drive() / "qxvemo"; }
  // The journal a swap or an export writes of what `staged` holds.
  static void WriteJournalOf(const fs::path& staged, const std::string& note,
                             const fs::path& journal) {
    platform::StagedSet set{note, {}};
    ASSERT_TRUE(platform::ListStagedSet(staged, set));
    ASSERT_TRUE(platform::WriteJournal(journal, set));
  }
  // The same in the journal of the places `p` a swap claimed, naming them.
  static void WriteJournalOf(const fs::path& staged, const std::string& note,
                             const platform::SwapPlaces& p) {
    platform::StagedSet set{note, {}};
    set.Staging = p.Staging.filename().string();
    set.Old = p.Old.filename().string();
    ASSERT_TRUE(platform::ListStagedSet(staged, set));
    ASSERT_TRUE(platform::WriteJournal(p.Journal, set));
  }
  // Places a swap into `fixed.Target` claims, its claim written.
  static platform::SwapPlaces Claimed(const platform::SwapPlaces& fixed) {
    const std::optional<platform::SwapPlaces> p = platform::ClaimSwap(fixed, "/media/usb/qxvemo");
    EXPECT_TRUE(p.has_value());
    return p.value_or(fixed);
  }
  void Write(const fs::path& file, std::string_view bytes) {
    dir.WriteBytes(file.lexically_relative(dir.Drive()), bytes);
  }

  // A parent installation with one department and two employees.
  void WriteInstallation(const fs::path& drive, int16_t child = 0) {
    core::DataModel d;
    d.DataDrive = drive.string();
    fs::create_directories(core::DataRoot(d) / "本店");
    d.ChildMachine = child;
    d.InstallDate = 39000;
    ASSERT_EQ(core::SaveInstallInfo(core::GlobalFile(d, "abc.dat"), d), core::FileResult::Ok);
    ASSERT_EQ(core::SaveFirstStartFlag(core::GlobalFile(d, "login.dat"), 0), core::FileResult::Ok);
    d.LastStaffId = 2;
    ASSERT_EQ(core::SaveIdCounters(core::GlobalFile(d, "ttid.dat"), d), core::FileResult::Ok);
    d.OptValue1 = 5;
    ASSERT_EQ(core::SaveOptions(core::GlobalFile(d, "opt.dat"), d), core::FileResult::Ok);
    core::DepartmentRecord r;
    r.DeptName = "本店";
    r.DeptId = 1;
    d.Departments.push_back(r);
    core::CopyDepartmentLists(d);
    ASSERT_EQ(core::SaveDepartments(core::GlobalFile(d, "rozive.dat"), d), core::FileResult::Ok);
    std::vector<core::StaffRecord> staff(2);
    staff[0].StaffId = 1;
    staff[0].StaffName = "山田太郎";
    staff[1].StaffId = 2;
    staff[1].StaffName = "佐藤花子";
    ASSERT_EQ(core::SaveStaff(core::DeptFile(d, "本店", "meibo.dat"), staff), core::FileResult::Ok);
  }

  void WritePassword(const fs::path& drive, const std::string& record) {
    core::SeqWriter w;
    w.Write(record);
    ASSERT_EQ(w.Save(drive / "qxvemo" / "passw.dat"), core::FileResult::Ok);
  }

  std::string PasswordRecord(const fs::path& drive) {
    std::string record;
    EXPECT_EQ(core::LoadPassword(drive / "qxvemo" / "passw.dat", record), core::FileResult::Ok);
    return record;
  }

  QPushButton* Button(const char* name) { return form->findChild<QPushButton*>(name); }

  // Starts the program, logging in with `password`.
  void StartAndLogIn(const char* password) { StartAndLogIn(password, m); }
  // The same with a model of its own: a later start of the same drive.
  void StartAndLogIn(const char* password, core::DataModel& model) {
    model.DataDrive = dir.Drive().string();
    modal.Once("frmLogin", [password](QDialog& d) {
      TypeAndOk(d, password);
      return d.result();
    });
    form = app::Main(model, dir.Drive());
  }

  core::DataModel m;
  test::TempDataDir dir{m, false};
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  std::unique_ptr<mainwin::frmMain> form;
};

// Long enough that the stored hash cannot hold it by chance, as it could a
// two-letter password.
constexpr const char* kTypedPassword = "shop-manager-2007";

// The first start on an empty drive, as far as messages go: the parent
// question answered はい, kTypedPassword as the first password, and the
// main window's guidance.
void ExpectFirstStart(test::ScriptedDialogs& dialogs) {
  dialogs.ExpectMessage(kParentQuestion, Answer::Yes, platform::Buttons::YesNo)
      .ExpectInput(QString::fromUtf8(kTypedPassword), kFirstPassword)
      .ExpectMessage(QString::fromUtf8("まず部署を登録してください。"))
      .ExpectMessage(QString::fromUtf8("続いて勤務の設定をしてください。"))
      .ExpectMessage(QString::fromUtf8(
          "深夜などの時間帯によって給料を割増する場合は次の時間帯設定を行ってください。しない場合は"
          "割増し設定をせずに「OK」をクリックして下さい。"))
      .ExpectMessage(QString::fromUtf8(
          "従業員を登録すればシフト表、タイムカードなどがご利用いただけます。これまでの設定もあとで"
          "の変更も可能です。"));
}

TEST_F(StartupTest, FirstStartOnAnEmptyDrive) {
  ExpectFirstStart(dialogs);
  modal.Once("frmLogin", [](QDialog& d) {
    EXPECT_EQ(test::Find<QLineEdit>(d, "txtPassword")->echoMode(), QLineEdit::Password);
    TypeAndOk(d, "typed");
    return d.result();
  });
  modal.Once("frmtenpo", [this](QDialog& d) {
    // The start-up has read its files: the guidance of the main window runs.
    for (const char* file : {"abc.dat", "passw.dat", "login.dat", "opt.dat"})
      EXPECT_TRUE(fs::exists(Data() / file)) << file;
    for (const char* file : {"ttid.dat", "tcdt.dat"})
      EXPECT_FALSE(fs::exists(Data() / file)) << file;
    core::DepartmentRecord r;
    r.DeptName = "本店";
    r.DeptId = 1;
    m.Departments.push_back(r);
    core::CopyDepartmentLists(m);
    fs::create_directories(Data() / "本店");
    d.reject();
    return d.result();
  });
  modal.Answer("frmKinmu");
  modal.Answer("frmJiSet2");

  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  for (const char* folder :
       {"qxvemo", "qxvemobu", "qxvemo/data", "qxvemo/vemo", "qxvemo/vemo/csv", "qxvemo/siire"})
    EXPECT_TRUE(fs::is_directory(dir.Drive() / folder)) << folder;
  EXPECT_EQ(m.ChildMachine, 0);
  EXPECT_EQ(m.InstallDate, 39182);  // 2007-04-10, no time of day
  EXPECT_EQ(m.LimitedUser, 0);
  EXPECT_EQ(m.FirstStartFlag, 1);
  EXPECT_EQ(m.OptValue1, 5);
  EXPECT_EQ(m.SkipReloadOnActivate, 1);
  // The answer of the first input box is the password; it is stored hashed.
  const std::string record = PasswordRecord(dir.Drive());
  EXPECT_TRUE(core::IsHashedPasswordRecord(record));
  EXPECT_EQ(dir.ReadBytes("qxvemo/passw.dat").find(kTypedPassword), std::string::npos);
  EXPECT_TRUE(core::PasswordMatches(kTypedPassword, record));
  EXPECT_FALSE(core::PasswordMatches("typed", record));
}

TEST_F(StartupTest, WrongThenRightPassword) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  dialogs
      .ExpectMessage(kWrongPassword, Answer::Ok, platform::Buttons::Ok, std::nullopt,
                     QString::fromUtf8("ﾛｸﾞｲﾝ"))
      .ExpectMessage(kWrongPassword);
  modal.Once("frmLogin", [](QDialog& d) {
    TypeAndOk(d, "wrong");
    EXPECT_TRUE(d.isVisible());
    QLineEdit* box = test::Find<QLineEdit>(d, "txtPassword");
    EXPECT_EQ(box->selectedText(), QString("wrong"));
    TypeAndOk(d, "Secret");  // letter case counts
    TypeAndOk(d, "secret");
    return d.result();
  });
  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  EXPECT_EQ(m.LimitedUser, 0);
  EXPECT_EQ(m.LastStaffId, 2);
  EXPECT_TRUE(Button("Command4")->isEnabled());
  EXPECT_EQ(form->findChild<QComboBox*>("Combo1")->currentText(), QString::fromUtf8("本店"));
  EXPECT_TRUE(core::PasswordMatches("secret", PasswordRecord(dir.Drive())));
}

TEST_F(StartupTest, CancelledLoginOpensLimitedMode) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  modal.Once("frmLogin", [](QDialog& d) {
    QTest::keyClick(test::Find<QLineEdit>(d, "txtPassword"), Qt::Key_Escape);
    return d.result();
  });
  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  EXPECT_EQ(m.LimitedUser, 1);
  EXPECT_FALSE(Button("Command4")->isEnabled());
  EXPECT_TRUE(Button("Command20_0")->isEnabled());
  EXPECT_TRUE(core::PasswordMatches("secret", PasswordRecord(dir.Drive())));
}

TEST_F(StartupTest, OldPlainPasswordIsAcceptedAndReplaced) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), "secret");
  modal.Once("frmLogin", [](QDialog& d) {
    TypeAndOk(d, "secret");
    return d.result();
  });
  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  EXPECT_EQ(m.LimitedUser, 0);
  const std::string record = PasswordRecord(dir.Drive());
  EXPECT_TRUE(core::IsHashedPasswordRecord(record));
  EXPECT_TRUE(core::PasswordMatches("secret", record));
  EXPECT_EQ(dir.ReadBytes("qxvemo/passw.dat").find("secret"), std::string::npos);
}

TEST_F(StartupTest, EmptyPasswordIsAPassword) {
  WriteInstallation(dir.Drive());
  dialogs.ExpectInput(std::nullopt, kFirstPassword);  // cancelled: the empty password
  modal.Once("frmLogin", [](QDialog& d) {
    TypeAndOk(d, "");
    return d.result();
  });
  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  form.reset();

  core::DataModel again;
  StartAndLogIn("", again);
  ASSERT_TRUE(form);
  EXPECT_EQ(again.LimitedUser, 0);
}

// Every file below `root` with what tells one state of it from another: a
// file written again is a new inode (written atomically) or a new time.
using Identities = std::map<std::string, platform::FileIdentity>;
Identities IdentitiesBelow(const fs::path& root) {
  Identities out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file())
      out[fs::relative(e.path(), root).string()] = platform::IdentityOf(e.path());
  return out;
}
// The files written, made or removed between two states, by name.
std::vector<std::string> Changed(const Identities& before, const Identities& after) {
  std::vector<std::string> out;
  for (const auto& [name, id] : after)
    if (auto it = before.find(name); it == before.end() || !(it->second == id)) out.push_back(name);
  for (const auto& [name, id] : before)
    if (!after.count(name)) out.push_back(name);
  return out;
}

// An installation started before starts again without writing a file: on a
// full disk (every write failing) the main window still opens, and no file of
// the drive is replaced or touched.
TEST_F(StartupTest, AnUnchangedInstallationStartsWithoutWritingAFile) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  form.reset();
  platform::ResetDEMain();
  const Identities before = IdentitiesBelow(dir.Drive());
  ASSERT_TRUE(before.count("qxvemo/passw.dat"));

  platform::FailNthWriteForTests(1);
  core::DataModel again;
  StartAndLogIn("secret", again);
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(again.LimitedUser, 0);
  platform::ResetDEMain();
  EXPECT_EQ(Changed(before, IdentitiesBelow(dir.Drive())), std::vector<std::string>{});
  platform::FailNthWriteForTests(0);
}

// The department is read while the password is checked; a refused password
// shows nothing of it and writes nothing, and what changed in the files
// before the right password is what the main window shows.
TEST_F(StartupTest, ARefusedPasswordShowsAndWritesNothingOfTheDepartment) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  const Identities before = IdentitiesBelow(dir.Drive());
  dialogs.ExpectMessage(kWrongPassword);
  modal.Once("frmLogin", [&](QDialog& d) {
    TypeAndOk(d, "wrong");
    EXPECT_TRUE(d.isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(w->isVisible() && w->inherits("mainwin::frmMain"));
    // Only the hold of the data folder is made before the login, beside it.
    EXPECT_EQ(Changed(before, IdentitiesBelow(dir.Drive())),
              std::vector<std::string>{".qxvemo.lock"});
    // A third employee is registered before the right password is typed.
    std::vector<core::StaffRecord> staff;
    EXPECT_EQ(core::LoadStaff(Data() / "本店" / "meibo.dat", staff), core::FileResult::Ok);
    staff.emplace_back().StaffId = 3;
    staff.back().StaffName = "鈴木一郎";
    EXPECT_EQ(core::SaveStaff(Data() / "本店" / "meibo.dat", staff), core::FileResult::Ok);
    TypeAndOk(d, "secret");
    return d.result();
  });
  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->findChild<QListWidget*>("List1")->count(), 3);
  core::MonthState april;
  ASSERT_EQ(core::LoadMonthData(Data() / "本店" / core::MonthFile(2007, 4), april),
            core::FileResult::Ok);
  EXPECT_EQ(april.RosterIds, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(StartupTest, MissingIdFileOnALaterStartIsReported) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  fs::remove(Data() / "ttid.dat");
  fs::remove(Data() / "opt.dat");
  dialogs.ExpectMessage(kIdFile);
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  EXPECT_FALSE(fs::exists(Data() / "ttid.dat"));
  EXPECT_TRUE(fs::exists(Data() / "opt.dat"));
}

// What a killed run left is put right before the start reads anything: the
// writers' temporary files, a recovery killed while it staged, and an
// automatic backup cut between its two renames.
TEST_F(StartupTest, LeftoversOfAKilledRunAreSweptAtStart) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  dir.WriteBytes("qxvemo/本店/.meibo.dat.tmp", "half a staff file");
  dir.WriteBytes("qxvemo/.rozive.dat.tmp", "half a table");
  const platform::SwapPlaces recovery = Claimed(platform::MergePlaces(Data()));
  Write(recovery.Staging / "rozive.dat", "a staged copy");
  const platform::SwapPlaces refresh = Claimed(platform::RefreshPlaces(dir.Drive() / "qxvemobu"));
  Write(refresh.Staging / "本店/meibo.dat", "the new one");
  WriteJournalOf(refresh.Staging, Data().string(), refresh);
  dir.WriteBytes("qxvemobu.set-aside/本店/meibo.dat", "the last backup");
  fs::rename(dir.Drive() / "qxvemobu.set-aside", refresh.Old);
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  for (const fs::path& gone :
       {Data() / "本店/.meibo.dat.tmp", Data() / ".rozive.dat.tmp", recovery.Staging,
        recovery.Journal, refresh.Staging, refresh.Old, refresh.Journal})
    EXPECT_FALSE(fs::exists(gone)) << gone;
  EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/meibo.dat"), "the new one");
  EXPECT_EQ(form->findChild<QListWidget*>("List1")->count(), 2);
}

// The start takes for a write's leftover only the temporary name of a file
// the program writes, in the folder it writes it in (the data folder, the
// bank database's included, and the folder of a department its table
// lists): this version's and an earlier one's (a number after it), a kept
// damaged copy's included. Files of the user's of the same look, in a
// folder of the user's, deeper, or beside no file of the program's, stay
// as they are.
TEST_F(StartupTest, OnlyTheProgramsOwnLeftoversAreSweptAtStart) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  const char* swept[] = {".rozive.dat.tmp",          ".KKJIKAN.DAT.tmp3",
                         "本店/.meibo.dat.tmp481516", "本店/.vem20076.dat.tmp",
                         "本店/.kinmu.dat.damaged.tmp", ".qxvemo-probe.tmp",
                         ".qxvemo-case.tmp",         ".db2.sqlite.tmp"};
  const char* kept[] = {"data/.draft.tmp",          "vemo/csv/.給与集計.tmp1",
                        ".draft.tmp",               "本店/.メモ.tmp",
                        "vemo/csv/.meibo.dat.tmp",  "本店/写真/.vem20076.dat.tmp",
                        "本店/.meibo.dat.bak.tmp2", "data/.opt.dat.tmp",
                        "data/.vem202612.dat.tmp",  "siire/.jikan.dat.tmp",
                        "mine/.meibo.dat.tmp",      "mine/.abc.dat.tmp1",
                        "本店/.db2.sqlite.tmp"};
  for (const char* name : swept) dir.WriteBytes(fs::path("qxvemo") / name, "half a file");
  for (const char* name : kept) dir.WriteBytes(fs::path("qxvemo") / name, "the user's own");
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  EXPECT_EQ(dialogs.Remaining(), 0u);
  for (const char* name : swept) EXPECT_FALSE(fs::exists(Data() / name)) << name;
  for (const char* name : kept)
    EXPECT_EQ(dir.ReadBytes(fs::path("qxvemo") / name), "the user's own") << name;
}

// Folders of the user's at the names earlier versions gave a swap's places
// (a copy of an old automatic backup kept as qxvemobu.old, or the backup
// itself moved there with mv) are no work of this program: the start and
// the exit's automatic backup leave them as they are, and say nothing.
TEST_F(StartupTest, TheUsersFoldersAtTheOldPlacesAreLeftAsTheyAre) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "the backup moved to qxvemobu.old" : "a copy kept as qxvemobu.old");
    fs::remove_all(dir.Drive() / "qxvemobu");
    fs::remove_all(dir.Drive() / "qxvemobu.old");
    dir.WriteBytes("qxvemobu.old/本店/meibo.dat", "the user's old backup");
    dir.WriteBytes("qxvemobu.new/memo.txt", "the user's notes");
    dir.WriteBytes(".qxvemo.old/memo.txt", "the user's notes");
    if (!moved) dir.WriteBytes("qxvemobu/本店/meibo.dat", "the last backup");
    const auto users = [&] {
      return std::vector{test::Tree(dir.Drive() / "qxvemobu.old"),
                         test::Tree(dir.Drive() / "qxvemobu.new"),
                         test::Tree(dir.Drive() / ".qxvemo.old")};
    };
    const auto before = users();
    StartAndLogIn("secret");
    ASSERT_TRUE(form);
    EXPECT_EQ(users(), before);
    EXPECT_EQ(fs::exists(dir.Drive() / "qxvemobu"), !moved);
    dialogs.ExpectMessage(kBackupQuestion, Answer::Yes, platform::Buttons::YesNo)
        .ExpectMessage(QString::fromUtf8("バックアップが正常に終了しました"));
    QTest::mouseClick(form->findChild<QPushButton*>("Command3"), Qt::LeftButton);
    EXPECT_EQ(users(), before);
    EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/meibo.dat"), dir.ReadBytes("qxvemo/本店/meibo.dat"));
    EXPECT_EQ(test::NamesIn(dir.Drive()),
              (std::vector<std::string>{".qxvemo.lock", ".qxvemo.old", "program", "qxvemo",
                                        "qxvemobu", "qxvemobu.new", "qxvemobu.old", "settings"}));
    form.reset();
  }
}

// What the start's sweep cannot remove is named once, in one message: an
// old set and a staging folder with a disk mounted inside (stood for by the
// removal's seam), and a folder holding something at a writer's temporary
// name, which every save of that file meets. An empty folder there goes.
TEST_F(StartupTest, WhatTheSweepCannotRemoveIsNamedOnceAtStart) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  const platform::SwapPlaces recovery = Claimed(platform::MergePlaces(Data()));
  Write(recovery.Old / "rozive.dat", "an old set");
  Write(recovery.Old / "disk/photo.jpg", "a photo");
  const platform::SwapPlaces refresh = Claimed(platform::RefreshPlaces(dir.Drive() / "qxvemobu"));
  Write(refresh.Staging / "disk/notes.txt", "notes");
  dir.WriteBytes("qxvemo/本店/.meibo.dat.tmp/memo.txt", "the user's memo");
  fs::create_directories(Data() / "本店/.kinmu.dat.tmp");
  platform::TreatAsOtherDeviceForTests(recovery.Old / "disk");
  platform::TreatAsOtherDeviceForTests(refresh.Staging / "disk");
  dialogs.ExpectMessage(QString::fromStdString(
      "前回までの処理で残った次のフォルダやファイルを削除できませんでした。残っている間は、バック"
      "アップやリカバリー、書き出し、同じ名前のファイルの保存ができないことがあります。中を確認して"
      "削除してください。\n" +
      recovery.Old.string() + "\n" + refresh.Staging.string() + "\n" +
      (Data() / "本店/.meibo.dat.tmp").string()));
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  EXPECT_EQ(test::Tree(recovery.Old),
            (std::map<std::string, std::string>{{"disk/photo.jpg", "a photo"}}));
  EXPECT_EQ(test::Bytes(refresh.Staging / "disk/notes.txt"), "notes");
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/.meibo.dat.tmp/memo.txt"), "the user's memo");
  EXPECT_FALSE(fs::exists(Data() / "本店/.kinmu.dat.tmp"));
  // Their journals stay: they are what proves them the program's own.
  EXPECT_TRUE(fs::exists(recovery.Journal));
  EXPECT_TRUE(fs::exists(refresh.Journal));
  platform::TreatAsOtherDeviceForTests({});
}

// A recovery killed between its renames is finished at the next start; one
// that cannot be finished gets the data folder back as it was and is named,
// with the backup to recover from again.
TEST_F(StartupTest, ARecoveryCutShortIsFinishedOrNamedAtStart) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  const platform::SwapPlaces p = Claimed(platform::MergePlaces(Data()));
  fs::copy(Data(), p.Staging, fs::copy_options::recursive);
  Write(p.Staging / "本店/memo.txt", "from the backup");
  fs::rename(Data(), p.Old);
  WriteJournalOf(p.Staging, "/media/usb/qxvemo", p);
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/memo.txt"), "from the backup");
  EXPECT_FALSE(fs::exists(p.Old));
  EXPECT_FALSE(fs::exists(p.Journal));
  form.reset();

  const platform::SwapPlaces q = Claimed(platform::MergePlaces(Data()));
  WriteJournalOf(Data(), "/media/usb/qxvemo", q);
  fs::rename(Data(), q.Old);
  dialogs.ExpectMessage(QString::fromUtf8(
      "前回のリカバリーは途中で中断されたため完了できませんでした。/media/usb/qxvemo "
      "のバックアップデータからもう一度リカバリーしてください。"));
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/memo.txt"), "from the backup");
  EXPECT_FALSE(fs::exists(q.Old));
  EXPECT_FALSE(fs::exists(q.Journal));
}

// A pipe in the place of the data folder's journal never holds the start up;
// a staging that journal cannot prove never takes the data folder's place,
// nor is it removed: nothing proves it the program's.
TEST_F(StartupTest, AJournalThatProvesNothingNeitherBlocksNorReplacesTheDataFolder) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  for (const bool pipe : {true, false}) {
    fs::create_directories(dir.Drive() / ".qxvemo.merge");
    if (pipe)
      ASSERT_EQ(::mkfifo((dir.Drive() / ".qxvemo.swap").c_str(), 0644), 0);
    else
      dir.WriteBytes(".qxvemo.swap", "any bytes");
    StartAndLogIn("secret");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->findChild<QListWidget*>("List1")->count(), 2);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Drive() / ".qxvemo.swap")));
    EXPECT_TRUE(fs::is_directory(dir.Drive() / ".qxvemo.merge"));
    form.reset();
  }
}

// A counter file whose head cannot be read is reported and keeps its bytes
// through the exit, so the IDs it held are never handed out again; the
// exit's backup leaves it out.
TEST_F(StartupTest, DamagedIdFileIsReportedAndLeftAloneAtExit) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  dir.WriteBytes("qxvemo/ttid.dat", "\"x\"\r\n");
  dialogs.ExpectMessage(kIdFile);
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes)
      .ExpectMessage(QString::fromStdString(
          test::LeftOutText("バックアップ", {test::DamagedLeftOut("ttid.dat")})));
  form->close();
  EXPECT_EQ(dir.ReadBytes("qxvemo/ttid.dat"), "\"x\"\r\n");
  EXPECT_TRUE(fs::exists(Data() / "rozive.dat"));
  EXPECT_FALSE(fs::exists(dir.Drive() / "qxvemobu/ttid.dat"));
  EXPECT_TRUE(fs::exists(dir.Drive() / "qxvemobu/rozive.dat"));
}

// Global files read only up to a damaged tail are named at the start and
// keep their bytes through the exit; a file of an earlier version that ends
// after a value is read as before and written whole.
TEST_F(StartupTest, GlobalFilesDamagedInTheirTailAreNamedAndKept) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  dir.WriteBytes("qxvemo/abc.dat", "39000\r\n7\r\n\"x\"\r\n");
  dir.WriteBytes("qxvemo/opt.dat", "\"y\"\r\n");
  dir.WriteBytes("qxvemo/ttid.dat", "2\r\n0\r\n0\r\n\"z\"\r\n");
  auto told = [](const char* file) {
    return QString::fromUtf8("ファイル（") + file +
           QString::fromUtf8("）の後半が壊れている可能性があるため、途中までしか読み込めませんで"
                             "した。このファイルには書き込みません。システム管理者までご連絡くだ"
                             "さい。");
  };
  dialogs.ExpectMessage(told("abc.dat")).ExpectMessage(kIdFile).ExpectMessage(told("opt.dat"));
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  EXPECT_EQ(m.InstallSpare, 7);
  dialogs.ExpectMessage(kBackupQuestion, Answer::No).ExpectMessage(told("abc.dat"));
  form->close();
  EXPECT_EQ(dir.ReadBytes("qxvemo/abc.dat"), "39000\r\n7\r\n\"x\"\r\n");
  EXPECT_EQ(dir.ReadBytes("qxvemo/opt.dat"), "\"y\"\r\n");
  EXPECT_EQ(dir.ReadBytes("qxvemo/ttid.dat"), "2\r\n0\r\n0\r\n\"z\"\r\n");
}

// The bank database the program writes is a copy in the data folder, made
// from the installed one on first use; the installed file is never written.
TEST_F(StartupTest, TheBankDatabaseWrittenIsACopyInTheDataFolder) {
  const fs::path installed = core::ProgramFolder() / "db2.sqlite";
  {
    platform::BankDatabase db;
    ASSERT_TRUE(db.Open(installed.string()));
    ASSERT_TRUE(db.InsertBank(9, "ﾐﾂｲ", "三井住友"));
  }
  const std::string before = dir.ReadBytes(fs::relative(installed, dir.Drive()));
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  EXPECT_EQ(platform::BankDatabasePath(), (Data() / "db2.sqlite").string());
  platform::DEMain().SetKariBank(9);
  platform::DEMain().rsBKCMD().MoveFirst();
  EXPECT_EQ(platform::DEMain().rsBKCMD().Value("漢字金融機関名"), "三井住友");
  platform::ResetDEMain();
  EXPECT_EQ(dir.ReadBytes(fs::relative(installed, dir.Drive())), before);
  platform::BankDatabase copy;
  ASSERT_TRUE(copy.Open((Data() / "db2.sqlite").string()));
  EXPECT_EQ(copy.KariBank(), 9);
  dialogs.ExpectMessage(kBackupQuestion, Answer::No);
  form->close();
}

TEST_F(StartupTest, StaffClockInAndOutAfterTheStart) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  modal.Once("frmLogin", [](QDialog& d) {
    TypeAndOk(d, "secret");
    return d.result();
  });
  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  auto stamp = [this](int action, int hour) {
    platform::SetNow(QDateTime(QDate(2007, 4, 10), QTime(hour, 0)));
    form->findChild<QListWidget*>("List1")->setCurrentRow(1);
    modal.Once("frmKakunin", [](QDialog& d) {
      test::Click(d, "Command23");
      return d.result();
    });
    dialogs.ExpectMessage(QString::fromUtf8("処理を実行しました。"));
    QTest::mouseClick(Button(QString("Command20_%1").arg(action).toLatin1()), Qt::LeftButton);
  };
  stamp(0, 9);
  stamp(3, 17);
  core::MonthState april;
  ASSERT_EQ(core::LoadMonthData(Data() / "本店" / "vem20074.dat", april), core::FileResult::Ok);
  const core::RosterRecord& row = april.MonthData[core::FindRosterRow(april, 2)];
  EXPECT_EQ(row.CardInHour[10], 9);
  EXPECT_EQ(row.CardLeaveHour[10], 17);
  std::vector<core::ClockLogEntry> log;
  ASSERT_EQ(core::LoadClockLog(Data() / "本店" / "kiroku20074.dat", log), core::FileResult::Ok);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].ClockLogEmpId, 2);
  EXPECT_EQ(log[1].ClockLogAction, 3);
}

QString HeldText(const fs::path& data) {
  return QString::fromStdString("データフォルダ「" + data.string() +
                                "」は、ほかに起動している勤務給与proが使用しています。同じデータフォ"
                                "ルダで同時に起動することはできません。プログラムを終了します。");
}

// A new PC: the first start registers a department, then リカバリー from the
// parent's backup ends the program. What the recovery brought stays the
// backup's through that exit (the department's Zengin header in rozive.dat,
// the ID counters in ttid.dat, the install record and every other file),
// and the next start works on it.
TEST_F(StartupTest, ARecoveryOnANewPcEndsWithTheBackupsFilesInPlace) {
  const fs::path usb = dir.Drive() / "usb";
  WriteInstallation(usb);
  core::DataModel parent;
  parent.DataDrive = usb.string();
  const fs::path parentDepts = core::GlobalFile(parent, "rozive.dat");
  ASSERT_EQ(core::LoadDepartments(parentDepts, parent), core::FileResult::Ok);
  parent.Departments[0].TransferKind = 1;
  parent.Departments[0].CompanyCode = "1234567890";
  ASSERT_EQ(core::SaveDepartments(parentDepts, parent), core::FileResult::Ok);
  ASSERT_EQ(core::LoadIdCounters(core::GlobalFile(parent, "ttid.dat"), parent),
            core::FileResult::Ok);
  parent.LastStaffId = 57;
  parent.LastDeptId = 4;
  ASSERT_EQ(core::SaveIdCounters(core::GlobalFile(parent, "ttid.dat"), parent),
            core::FileResult::Ok);
  // A password an earlier version stored as typed.
  dir.WriteBytes("usb/qxvemo/passw.dat", "\"pw\"\r\n");
  platform::SetVolumesForTests(std::vector<std::string>{usb.string()});

  ExpectFirstStart(dialogs);
  modal.Once("frmLogin", [](QDialog& d) {
    TypeAndOk(d, kTypedPassword);
    return d.result();
  });
  test::ScriptGuideScreens(modal, QString::fromUtf8("本店"));
  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  ASSERT_EQ(m.DeptNames, std::vector<std::string>{"本店"});

  modal.Once("frmLogin", [](QDialog& d) {
    TypeAndOk(d, kTypedPassword);
    return d.result();
  });
  // The recovery puts a new data folder in place of the one the program
  // started on; until the program has ended, no second one starts on it.
  struct stat started {};
  ASSERT_EQ(::stat(Data().c_str(), &started), 0);
  modal.Once("frmRecov", [&](QDialog& d) {
    QTest::keyClick(test::Find<QComboBox>(d, "Drive1"), Qt::Key_Down);
    test::Click(d, "Command1");
    struct stat recovered {};
    EXPECT_EQ(::stat(Data().c_str(), &recovered), 0);
    EXPECT_NE(recovered.st_ino, started.st_ino);
    core::DataModel second;
    EXPECT_FALSE(app::Main(second, dir.Drive()));
    return d.result();
  });
  dialogs
      .ExpectMessage(QString::fromUtf8(
          "データのリカバリーは本体の勤務データを全て破棄する行為ですので、本体のデータが壊れたため"
          "にリカバリーするとき以外は使用しないで下さい。リカバリーしますか？"),
                     Answer::Yes)
      .ExpectMessage(QString::fromUtf8(
          "リカバリーが正常に終了しました。リカバリーしたデータを利用するためにソフトを終了します"
          "ので、もう一度起動してください。"))
      .ExpectMessage(HeldText(Data()))
      .ExpectMessage(kBackupQuestion, Answer::Yes)
      .ExpectMessage(QString::fromUtf8("バックアップが正常に終了しました"));
  QTest::mouseClick(Button("Command5"), Qt::LeftButton);
  ASSERT_FALSE(form->isVisible());
  form.reset();
  platform::ResetDEMain();
  platform::SetVolumesForTests(std::nullopt);

  const std::map<std::string, std::string> own = test::Tree(Data());
  const std::map<std::string, std::string> saved = test::Tree(dir.Drive() / "qxvemobu");
  for (const auto& [file, bytes] : test::Tree(usb / "qxvemo")) {
    EXPECT_EQ(own.count(file) ? own.at(file) : "(missing)", bytes) << file;
    EXPECT_EQ(saved.count(file) ? saved.at(file) : "(missing)", bytes) << file;
  }

  core::DataModel next;
  next.DataDrive = dir.Drive().string();
  modal.Once("frmLogin", [](QDialog& d) {
    TypeAndOk(d, "pw");
    return d.result();
  });
  form = app::Main(next, dir.Drive());
  ASSERT_TRUE(form);
  ASSERT_EQ(next.Departments.size(), 1u);
  EXPECT_EQ(next.Departments[0].TransferKind, 1);
  EXPECT_EQ(next.Departments[0].CompanyCode, "1234567890");
  EXPECT_EQ(next.LastStaffId, 57);
  EXPECT_EQ(next.LastDeptId, 4);
  EXPECT_EQ(next.InstallDate, 39000);
  dialogs.ExpectMessage(kBackupQuestion, Answer::No);
  form->close();
}

// One program at a time on a data folder: while one runs, a second start on
// it, by its own path or through a link to it, is told so, naming the
// folder, and ends at once: nothing is read, asked or written. Once the
// first has ended, the start goes ahead.
TEST_F(StartupTest, ASecondStartOnAHeldDataFolderIsRefusedAndWritesNothing) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  StartAndLogIn("secret");
  ASSERT_TRUE(form);
  const fs::path linked = dir.Drive() / "elsewhere";
  fs::create_directories(linked);
  fs::create_directory_symlink(Data(), linked / "qxvemo");
  const Identities before = IdentitiesBelow(dir.Drive());

  for (const fs::path& home : {dir.Drive(), linked}) {
    core::DataModel second;
    dialogs.ExpectMessage(HeldText(home / "qxvemo"));
    EXPECT_FALSE(app::Main(second, home)) << home;
    EXPECT_EQ(modal.Opened("frmLogin"), 1);
    EXPECT_EQ(Changed(before, IdentitiesBelow(dir.Drive())), std::vector<std::string>{});
  }

  dialogs.ExpectMessage(kBackupQuestion, Answer::No);
  form->close();
  form.reset();
  core::DataModel after;
  StartAndLogIn("secret", after);
  EXPECT_TRUE(form);
}

// The hold ends with the program however it ends: after the process that
// holds the data folder (through the link the user keeps it behind) is
// killed, a start goes ahead without being told of it.
TEST_F(StartupTest, AKilledProgramLeavesNoHoldBehind) {
  WriteInstallation(dir.Drive());
  WritePassword(dir.Drive(), core::MakePasswordRecord("secret"));
  const fs::path linked = dir.Drive() / "elsewhere";
  fs::create_directories(linked);
  fs::create_directory_symlink(Data(), linked / "qxvemo");
  int started[2];
  ASSERT_EQ(::pipe(started), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    // What the start takes first, as a program that went no further.
    platform::FolderHold hold;
    const char held = platform::HoldFolder(linked / "qxvemo", hold) == platform::HoldOutcome::Held;
    if (::write(started[1], &held, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(started[1]);
  char held = 0;
  ASSERT_EQ(::read(started[0], &held, 1), 1);
  ::close(started[0]);
  ASSERT_EQ(held, 1);

  core::DataModel second;
  dialogs.ExpectMessage(HeldText(Data()));
  EXPECT_FALSE(app::Main(second, dir.Drive()));

  ::kill(holder, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  ASSERT_TRUE(WIFSIGNALED(status));
  core::DataModel after;
  StartAndLogIn("secret", after);
  EXPECT_TRUE(form);
}

// The child machine.
class ChildStartTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    fs::create_directories(Data());
    core::DataModel own;
    own.DataDrive = dir.Drive().string();
    own.ChildMachine = 1;
    ASSERT_EQ(core::SaveInstallInfo(core::GlobalFile(own, "abc.dat"), own), core::FileResult::Ok);
    exchange = dir.Drive() / "usb";
    WriteInstallation(exchange, 1);
  }

  void PickExchange() {
    dialogs.ExpectPickFolder(QString::fromStdString(exchange.string()));
    modal.Once("frmDS", [](QDialog& d) {
      EXPECT_FALSE(test::Find<QWidget>(d, "Check1")->isVisible());
      EXPECT_TRUE(test::Find<QWidget>(d, "Text1")->isVisible());
      test::Click(d, "Command3");
      test::Click(d, "Command1");
      return d.result();
    });
  }

  // The child's start on the disk, any password taken.
  void StartOnTheDisk() {
    PickExchange();
    modal.Once("frmLogin2", [](QDialog& d) {
      TypeAndOk(d, "any");
      return d.result();
    });
    form = app::Main(m, dir.Drive());
  }

  fs::path exchange;
};

TEST_F(ChildStartTest, RunsOnTheExchangeFolder) {
  ASSERT_EQ(core::SaveExchangeDept(exchange / "qxvemo" / "kore.dat", 0), core::FileResult::Ok);
  PickExchange();
  modal.Once("frmLogin2", [](QDialog& d) {
    TypeAndOk(d, "any");  // no passw.dat on the disk: the typed password is stored
    return d.result();
  });
  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  EXPECT_EQ(m.DataDrive, exchange.string());
  EXPECT_EQ(m.CurDept, 0);
  EXPECT_FALSE(form->findChild<QComboBox*>("Combo1")->isEnabled());
  EXPECT_TRUE(core::PasswordMatches("any", PasswordRecord(exchange)));
  // The dialog remembered the folder on the program's own drive.
  core::ExchangeSettings e;
  ASSERT_EQ(core::LoadExchangeSettings(Data() / "fcset.dat", e), core::FileResult::Ok);
  EXPECT_EQ(e.LastExchangeFolder, exchange.string());
  EXPECT_TRUE(fs::exists(exchange / "qxvemo" / "本店" / "vem20074.dat"));
}

// An export killed after its journal was written is finished before the
// child reads the disk: here kore.dat was still staged.
// Two child machines on one exchange disk: while the first runs on it, the
// second is told so, naming the disk's data folder, and writes nothing there.
TEST_F(ChildStartTest, ASecondChildOnAHeldDiskIsRefused) {
  ASSERT_EQ(core::SaveExchangeDept(exchange / "qxvemo" / "kore.dat", 0), core::FileResult::Ok);
  StartOnTheDisk();
  ASSERT_TRUE(form);
  const Identities disk = IdentitiesBelow(exchange);

  const fs::path other = dir.Drive() / "pc2";
  core::DataModel own;
  own.DataDrive = other.string();
  own.ChildMachine = 1;
  fs::create_directories(core::DataRoot(own));
  ASSERT_EQ(core::SaveInstallInfo(core::GlobalFile(own, "abc.dat"), own), core::FileResult::Ok);
  core::DataModel second;
  PickExchange();
  dialogs.ExpectMessage(HeldText(exchange / "qxvemo"));
  EXPECT_FALSE(app::Main(second, other));
  EXPECT_EQ(Changed(disk, IdentitiesBelow(exchange)), std::vector<std::string>{});
}

// A child whose exchange folder is its own data folder holds that folder
// once: the start does not take its own hold for another program's.
TEST_F(ChildStartTest, AnExchangeFolderThatIsTheChildsOwnDataFolderIsNoSecondProgram) {
  exchange = dir.Drive();
  WriteInstallation(exchange, 1);
  ASSERT_EQ(core::SaveExchangeDept(exchange / "qxvemo" / "kore.dat", 0), core::FileResult::Ok);
  StartOnTheDisk();
  ASSERT_TRUE(form);
  EXPECT_EQ(m.DataDrive, exchange.string());
}

// The exchange disk is outside input: a link at its data folder's place is
// never followed to make the hold's file where it leads.
TEST_F(ChildStartTest, TheHoldFollowsNoLinkOnTheDisk) {
  const fs::path elsewhere = dir.Drive() / "elsewhere";
  fs::rename(exchange / "qxvemo", elsewhere);
  fs::create_directory_symlink(elsewhere, exchange / "qxvemo");
  platform::FolderHold hold;
  platform::HoldFolder(exchange / "qxvemo", hold, false);
  EXPECT_FALSE(fs::exists(dir.Drive() / ".elsewhere.lock"));
  EXPECT_TRUE(fs::exists(exchange / ".qxvemo.lock"));
}

TEST_F(ChildStartTest, AnExportCutShortOnTheDiskIsFinishedFirst) {
  const fs::path disk = exchange / "qxvemo";
  fs::create_directories(disk / "..export" / "本店");
  ASSERT_EQ(core::SaveExchangeDept(disk / "..export" / "kore.dat", 0), core::FileResult::Ok);
  fs::copy_file(disk / "本店" / "meibo.dat", disk / "..export" / "本店" / "meibo.dat");
  WriteJournalOf(disk / "..export", "本店", disk / "..export.swap");
  dir.WriteBytes("usb/qxvemo/本店/.meibo.dat.tmp", "half a staff file");
  StartOnTheDisk();
  ASSERT_TRUE(form);
  EXPECT_EQ(m.CurDept, 0);
  EXPECT_EQ(form->findChild<QListWidget*>("List1")->count(), 2);
  for (const char* gone : {"..export", "..export.swap", "本店/.meibo.dat.tmp"})
    EXPECT_FALSE(fs::exists(disk / gone)) << gone;
}

// What an earlier export left on the disk that no removal takes (its
// staging with a disk mounted inside, stood for by the removal's seam, and a
// folder holding something at its journal's temporary name, which the sweep
// meets as well) keeps no child from working on the department, which is
// whole without it: the start names each once, in the sweep's one message,
// and runs on the disk.
TEST_F(ChildStartTest, WhatAnEarlierExportLeftThatCannotBeRemovedIsNamedOnceAndTheStartGoesOn) {
  const fs::path disk = exchange / "qxvemo";
  ASSERT_EQ(core::SaveExchangeDept(disk / "kore.dat", 0), core::FileResult::Ok);
  dir.WriteBytes("usb/qxvemo/..export/disk/photo.jpg", "a photo");
  dir.WriteBytes("usb/qxvemo/..export/kore.dat", "0\r\n");
  dir.WriteBytes("usb/qxvemo/...export.swap.tmp/notes.txt", "notes");
  platform::TreatAsOtherDeviceForTests(disk / "..export/disk");
  PickExchange();
  dialogs.ExpectMessage(QString::fromStdString(
      "前回までの処理で残った次のフォルダやファイルを削除できませんでした。残っている間は、バック"
      "アップやリカバリー、書き出し、同じ名前のファイルの保存ができないことがあります。中を確認して"
      "削除してください。\n" +
      (disk / "...export.swap.tmp").string() + "\n" + (disk / "..export").string()));
  modal.Once("frmLogin2", [](QDialog& d) {
    TypeAndOk(d, "any");
    return d.result();
  });
  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  EXPECT_EQ(m.DataDrive, exchange.string());
  EXPECT_EQ(form->findChild<QListWidget*>("List1")->count(), 2);
  EXPECT_EQ(test::Tree(disk / "..export"),
            (std::map<std::string, std::string>{{"disk/photo.jpg", "a photo"}}));
  EXPECT_EQ(dir.ReadBytes("usb/qxvemo/...export.swap.tmp/notes.txt"), "notes");
}

// Pipes at the temporary names of the files the start saves on the disk
// (passw.dat at every start, opt.dat where it is missing) never hold the
// start up: each is removed unopened and its file written.
TEST_F(ChildStartTest, PipesAtTheTemporaryNamesOfTheDiskHoldTheStartNotUp) {
  const fs::path disk = exchange / "qxvemo";
  ASSERT_EQ(core::SaveExchangeDept(disk / "kore.dat", 0), core::FileResult::Ok);
  fs::remove(disk / "opt.dat");
  const std::vector<fs::path> pipes = {disk / ".passw.dat.tmp", disk / ".opt.dat.tmp"};
  for (const fs::path& p : pipes) ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
  test::PipeWatchdog watchdog(pipes);
  StartOnTheDisk();
  EXPECT_FALSE(watchdog.Disarm()) << "the start waited on a pipe";
  ASSERT_TRUE(form);
  EXPECT_TRUE(core::PasswordMatches("any", PasswordRecord(exchange)));
  core::OptionValues opt;
  ASSERT_EQ(core::LoadOptions(disk / "opt.dat", opt), core::FileResult::Ok);
  EXPECT_EQ(opt.OptValue1, 5);
  for (const fs::path& p : pipes) EXPECT_FALSE(fs::exists(fs::symlink_status(p))) << p;
}

// Journals on the exchange disk come from the disk: a pipe in a journal's
// place never holds the start up, and an export staging that is a link (here
// to the parent's own data folder) moves nothing out of where it leads.
TEST_F(ChildStartTest, JournalsOfTheDiskThatProveNothingAreDroppedWithoutBeingFollowed) {
  dir.WriteBytes("qxvemo/ttid.dat", "own counters");
  dir.WriteBytes("qxvemo/本店/kinmu.dat", "own kinds");
  const fs::path disk = exchange / "qxvemo";
  ASSERT_EQ(core::SaveExchangeDept(disk / "kore.dat", 0), core::FileResult::Ok);
  ASSERT_EQ(::mkfifo((exchange / ".qxvemo.swap").c_str(), 0644), 0);
  fs::create_directory_symlink(Data(), disk / "..export");
  dir.WriteBytes("usb/qxvemo/..export.swap", "本店\nttid.dat\nrozive.dat\npassw.dat");
  std::map<std::string, std::string> own;
  for (const auto& e : fs::recursive_directory_iterator(Data()))
    if (e.is_regular_file() && e.path().filename() != "fcset.dat")
      own[e.path().string()] = dir.ReadBytes(e.path().lexically_relative(dir.Drive()));
  StartOnTheDisk();
  ASSERT_TRUE(form);
  for (const auto& [file, bytes] : own)
    EXPECT_EQ(dir.ReadBytes(fs::path(file).lexically_relative(dir.Drive())), bytes) << file;
  for (const char* gone : {"..export", "..export.swap"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(disk / gone))) << gone;
  EXPECT_FALSE(fs::exists(fs::symlink_status(exchange / ".qxvemo.swap")));
}

// An exchange disk whose data folder, or the folder picked, is a link could
// lead anywhere (here to a data set elsewhere): the child start refuses it
// before anything there is finished, read or written.
TEST_F(ChildStartTest, ADiskWhoseDataFolderOrPlaceIsALinkIsRefused) {
  ASSERT_EQ(core::SaveExchangeDept(exchange / "qxvemo" / "kore.dat", 0), core::FileResult::Ok);
  const fs::path elsewhere = dir.Drive() / "elsewhere";
  fs::rename(exchange, elsewhere);
  struct Layout {
    const char* what;
    fs::path link;
    fs::path target;
  };
  const Layout layouts[] = {
      {"data folder", exchange / "qxvemo", elsewhere / "qxvemo"},
      {"place", exchange, elsewhere},
  };
  for (const Layout& l : layouts) {
    fs::remove_all(exchange);
    fs::create_directories(l.link.parent_path());
    fs::create_directory_symlink(l.target, l.link);
    const std::map<std::string, std::string> before = test::Tree(elsewhere);
    core::DataModel child;
    PickExchange();
    dialogs.ExpectMessage(QString::fromUtf8("同じドライブから処理できません。"));
    EXPECT_FALSE(app::Main(child, dir.Drive())) << l.what;
    EXPECT_EQ(test::Tree(elsewhere), before) << l.what;
    EXPECT_FALSE(fs::exists(elsewhere / "qxvemo" / "passw.dat")) << l.what;
  }
}

TEST_F(ChildStartTest, CancelledLoginOpensLimitedModeAndClosingEnds) {
  ASSERT_EQ(core::SaveExchangeDept(exchange / "qxvemo" / "kore.dat", 0), core::FileResult::Ok);
  PickExchange();
  modal.Once("frmLogin2", [](QDialog& d) {
    test::Click(d, "cmdCancel");
    return d.result();
  });
  form = app::Main(m, dir.Drive());
  ASSERT_TRUE(form);
  EXPECT_EQ(m.LimitedUser, 1);
  form.reset();

  core::DataModel again;
  PickExchange();
  modal.Once("frmLogin2", [](QDialog& d) {
    d.reject();  // the window's close button
    return d.result();
  });
  EXPECT_FALSE(app::Main(again, dir.Drive()));
}

TEST_F(ChildStartTest, FolderWithoutIndexHasNoData) {
  PickExchange();
  dialogs.ExpectMessage(kNoData, Answer::Cancel, platform::Buttons::OkCancel, std::nullopt,
                        QString::fromUtf8("フロッピー確認"));
  EXPECT_FALSE(app::Main(m, dir.Drive()));
}

TEST_F(ChildStartTest, IndexOutsideTheDepartmentsHasNoData) {
  ASSERT_EQ(core::SaveExchangeDept(exchange / "qxvemo" / "kore.dat", 1), core::FileResult::Ok);
  PickExchange();
  dialogs.ExpectMessage(kNoData, Answer::Cancel);
  EXPECT_FALSE(app::Main(m, dir.Drive()));
}

TEST_F(ChildStartTest, CancelledFolderDialogEnds) {
  modal.Once("frmDS", [](QDialog& d) {
    test::Click(d, "Command2");
    return d.result();
  });
  EXPECT_FALSE(app::Main(m, dir.Drive()));
}

TEST_F(StartupTest, AnsweringNoMakesAChildMachine) {
  modal.Once("frmDS", [](QDialog& d) {
    test::Click(d, "Command2");
    return d.result();
  });
  dialogs.ExpectMessage(kParentQuestion, Answer::No);
  EXPECT_FALSE(app::Main(m, dir.Drive()));
  core::InstallRecord r;
  ASSERT_EQ(core::LoadInstallInfo(Data() / "abc.dat", r), core::FileResult::Ok);
  EXPECT_EQ(r.ChildMachine, 1);
}

// The first-start question in the program's own message box; every other
// dialog from the script.
class RealFirstStartQuestion : public platform::Dialogs {
 public:
  RealFirstStartQuestion(platform::Dialogs& real, platform::Dialogs& scripted)
      : real_(real), scripted_(scripted) {}
  Answer Message(const QString& text, platform::Buttons buttons, platform::Icon icon,
                 const QString& title, platform::DefaultButton defaultButton) override {
    return (text == kParentQuestion ? real_ : scripted_)
        .Message(text, buttons, icon, title, defaultButton);
  }
  std::optional<QString> Input(const QString& p, const QString& t, const QString& i) override {
    return scripted_.Input(p, t, i);
  }
  std::optional<QString> OpenFile(const QString& c, const platform::FileFilter& f) override {
    return scripted_.OpenFile(c, f);
  }
  std::optional<QString> SaveFile(const QString& c, const platform::FileFilter& f) override {
    return scripted_.SaveFile(c, f);
  }
  std::optional<QString> PickFolder(const QString& c, const QString& i) override {
    return scripted_.PickFolder(c, i);
  }
  std::optional<platform::PrintTarget> Printer(int orientation) override {
    return scripted_.Printer(orientation);
  }

 private:
  platform::Dialogs& real_;
  platform::Dialogs& scripted_;
};

TEST_F(StartupTest, EscAndTheCloseBoxLeaveTheFirstStartQuestionOpen) {
  platform::Dialogs* scripted = platform::SetDialogs(nullptr);
  RealFirstStartQuestion mixed(platform::dialogs(), *scripted);
  platform::SetDialogs(&mixed);
  modal.Once("frmDS", [](QDialog& d) {
    test::Click(d, "Command2");
    return d.result();
  });
  int step = 0;
  QTimer user;
  user.setInterval(10);
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
    switch (step++) {
      case 0:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
      case 1:
        EXPECT_TRUE(box->isVisible()) << "Esc answered the question";
        EXPECT_FALSE(fs::exists(Data() / "abc.dat"));
        box->close();
        break;
      case 2:
        EXPECT_TRUE(box->isVisible()) << "the close box answered the question";
        EXPECT_FALSE(fs::exists(Data() / "abc.dat"));
        box->button(QMessageBox::No)->click();
        user.stop();
        break;
    }
  });
  user.start();
  EXPECT_FALSE(app::Main(m, dir.Drive()));  // いいえ: a child machine, its folder cancelled
  platform::SetDialogs(scripted);
  EXPECT_EQ(step, 3);
  core::InstallRecord r;
  ASSERT_EQ(core::LoadInstallInfo(Data() / "abc.dat", r), core::FileResult::Ok);
  EXPECT_EQ(r.ChildMachine, 1);
}

}  // namespace
