// The main window: its look, the department switch and employee list, the
// search box, the one-second tick with the month roll-over, the enable rules,
// the opening's file work and the exit with the automatic backup.
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <set>

#include "app/Screens.h"
#include "core/FileBounds.h"
#include "core/FileTexts.h"
#include "core/files/DayFlagFile.h"
#include "core/files/GlobalFiles.h"
#include "main/CaptionsFit.h"
#include "main/ExchangeFixture.h"
#include "main/MainProcs.h"
#include "main/MainWindowFixture.h"
#include "platform/BankDatabase.h"
#include "platform/FileSystem.h"
#include "platform/FolderSwap.h"
#include "platform/SettingsStore.h"
#include "support/ClaimedPlaces.h"
#include "support/DamagedBankDatabase.h"
#include "support/LeftOutText.h"
#include "support/PrivateMounts.h"
#include "support/RoomText.h"
#include "support/Typing.h"

namespace {

namespace fs = std::filesystem;
using platform::Answer;
using test::At;

class MainWindowTest : public test::MainWindowFixture {
 protected:
  QComboBox* Combo() { return form->findChild<QComboBox*>("Combo1"); }
  QLineEdit* Search() { return form->findChild<QLineEdit*>("Text1"); }
  QLabel* Label(const char* name) { return form->findChild<QLabel*>(name); }
  // The exit's automatic backup answered はい, its second file not written
  // (a full disk), and the failure told.
  void ExpectFailingExitBackup();
  QStringList Names() {
    QStringList names;
    for (int i = 0; i < List()->count(); ++i) names << List()->item(i)->text();
    return names;
  }
};

TEST_F(MainWindowTest, LayoutFollowsTheForm) {
  Open(At(2007, 5, 7, 9, 0, 5));
  EXPECT_EQ(form->size(), QSize(785, 561));
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("勤務給与pro"));
  EXPECT_EQ(Combo()->geometry(), QRect(32, 48, 165, 20));
  EXPECT_EQ(List()->geometry(), QRect(30, 80, 167, 160));
  const char* captions[4] = {"出勤", "外出", "再入", "退出"};
  const int lefts[4] = {22, 92, 160, 228};
  for (int i = 0; i < 4; ++i) {
    QPushButton* b = Button(QString("Command20_%1").arg(i));
    EXPECT_EQ(b->text(), QString::fromUtf8(captions[i]));
    EXPECT_EQ(b->geometry(), QRect(lefts[i], 450, 55, 51));
  }
  EXPECT_EQ(Button("Command3")->text(), QString::fromUtf8("終了"));
  EXPECT_EQ(Button("Command4")->toolTip(), QString::fromUtf8("従業員の登録・変更・削除ができます"));
  EXPECT_FALSE(Button("Command27")->isVisible());
  EXPECT_FALSE(Button("Command22")->isVisible());
  EXPECT_FALSE(Button("Command10")->isVisible());
  // The date and the running time.
  EXPECT_EQ(Label("Label1")->text(), QString::fromUtf8(" 5月 7日"));
  EXPECT_EQ(Label("Label5")->text(), QString("9:00:05"));
  EXPECT_EQ(form->TimerInterval(), 1000);
}

// Runs again under ja_JP.UTF-8.
TEST_F(MainWindowTest, EveryCaptionCanBeReadWhole) {
  Open(At(2007, 12, 27, 23, 59, 59));
  test::ExpectCaptionsFit(*form);
}

TEST_F(MainWindowTest, ScreenshotShowsColoursAndJapaneseText) {
  Open(At(2007, 5, 7, 9, 0));
  QTemporaryDir out;
  ASSERT_TRUE(out.isValid());
  const QString file = out.filePath("frmMain.png");
  ASSERT_TRUE(form->grab().save(file));
  const QImage shot(file);
  ASSERT_EQ(shot.size(), QSize(785, 561));
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(0x80, 0x80, 0xFF));
  const QRect in = Button("Command20_0")->geometry();
  EXPECT_EQ(shot.pixelColor(in.left() + 4, in.top() + 4), QColor(0xFF, 0x80, 0x80));
  // The yellow product caption is drawn: some of its pixels are yellow.
  const QRect caption = Label("Label3")->geometry();
  int yellow = 0;
  for (int y = caption.top(); y <= caption.bottom(); ++y)
    for (int x = caption.left(); x <= caption.right(); ++x)
      if (shot.pixelColor(x, y) == QColor(0xFF, 0xFF, 0x00)) ++yellow;
  EXPECT_GT(yellow, 50);
  // The clock label holds dark glyphs of the time.
  const QRect clock = Label("Label5")->geometry().adjusted(4, 4, -4, -4);
  int dark = 0;
  for (int y = clock.top(); y <= clock.bottom(); ++y)
    for (int x = clock.left(); x <= clock.right(); ++x)
      if (shot.pixelColor(x, y).lightness() < 60) ++dark;
  EXPECT_GT(dark, 200);
}

TEST_F(MainWindowTest, DepartmentSwitchListsActiveEmployeesAndWritesTheRoster) {
  staff[1].Retired = 1;
  Open(At(2007, 5, 7, 9, 0));
  EXPECT_EQ(Names(), QStringList({QString::fromUtf8("山田太郎"), QString::fromUtf8("鈴木一郎")}));
  EXPECT_EQ(form->State().SelectedListRow, -1);
  // The new month's roster holds every active employee, in register order.
  core::MonthState may = Month(2007, 5);
  EXPECT_EQ(may.RosterIds, (std::vector<int32_t>{101, 103}));
  // Its day flags exist as well.
  EXPECT_TRUE(std::filesystem::exists(DeptPath("mt20075.dat")));
  EXPECT_TRUE(Button("Command20_0")->isEnabled());
}

TEST_F(MainWindowTest, ADepartmentWhoseNameIsNoSafeFolderReadsAndWritesNothing) {
  // A hand-edited department table may name a folder outside the data folder.
  m.Departments.clear();
  core::DepartmentRecord r;
  r.DeptName = "../外";
  r.DeptId = 9;
  m.Departments.push_back(r);
  core::CopyDepartmentLists(m);
  m.CurYear = 2007;
  m.CurMonth = 5;
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.DataRoot());
  mainwin::MainWindowState w;
  const mainwin::SwitchOutcome out = mainwin::SwitchDepartment(m, w, 0);
  std::filesystem::current_path(cwd);
  EXPECT_TRUE(out.Names.empty());
  EXPECT_TRUE(m.Staff.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.DataRoot() / "vem20075.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir.DataRoot().parent_path() / "外"));
}

TEST_F(MainWindowTest, InactiveEmployeeKeepsRosterRow) {
  Open(At(2007, 5, 7, 9, 0));
  form.reset();
  staff[0].Retired = 1;
  Open(At(2007, 5, 7, 9, 0));
  EXPECT_EQ(Names().size(), 2);
  EXPECT_EQ(Month(2007, 5).RosterIds, (std::vector<int32_t>{101, 102, 103}));
  EXPECT_EQ(form->State().StaffToRosterRow, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(MainWindowTest, DepartmentSwitchWritesTheRosterOnlyWhenItsBytesWouldChange) {
  const std::filesystem::path path = DeptPath(core::MonthFile(2007, 5));
  Open(At(2007, 5, 7, 9, 0));
  form.reset();
  std::string canonical;
  ASSERT_TRUE(
      platform::ReadWholeFile(path, canonical, core::LargestFileSize(path.filename().string())));
  const platform::FileIdentity first = platform::IdentityOf(path);
  // An unchanged folder: the roster holds everyone already, nothing is written.
  Open(At(2007, 5, 7, 9, 0));
  form.reset();
  EXPECT_EQ(platform::IdentityOf(path), first);

  // The same rows in other bytes (a blank line at the end) are written in
  // the program's own form.
  ASSERT_TRUE(platform::WriteFileAtomically(path, canonical + "\r\n"));
  Open(At(2007, 5, 7, 9, 0));
  form.reset();
  std::string bytes;
  ASSERT_TRUE(
      platform::ReadWholeFile(path, bytes, core::LargestFileSize(path.filename().string())));
  EXPECT_EQ(bytes, canonical);

  // A new employee gets a row: written.
  const platform::FileIdentity before = platform::IdentityOf(path);
  AddStaff(104, "田中次郎", "A04");
  Open(At(2007, 5, 7, 9, 0));
  EXPECT_NE(platform::IdentityOf(path), before);
  EXPECT_EQ(Month(2007, 5).RosterIds, (std::vector<int32_t>{101, 102, 103, 104}));
}

// A department of 1,001 people, the most the staff file holds; one deleted,
// one added. The month file holds at most 1,001 rows: it stays readable with
// every row it had, and the user is told who could not be added, also when
// that person stamps.
TEST_F(MainWindowTest, AFullMonthRosterKeepsEveryRowAndNamesWhoCouldNotBeAdded) {
  for (int32_t i = 0; i < 998; ++i) AddStaff(1000 + i, "社員" + std::to_string(i), "");
  Open(At(2007, 5, 7, 9, 0));
  form.reset();
  const std::filesystem::path path = DeptPath(core::MonthFile(2007, 5));
  core::MonthState may = Month(2007, 5);
  ASSERT_EQ(may.RosterCount, 1001);
  may.MonthData[static_cast<size_t>(core::FindRosterRow(may, 102))].CardInHour[3] = 9;
  ASSERT_EQ(core::SaveMonthData(path, may), core::FileResult::Ok);

  staff.erase(staff.begin() + 1);  // 佐藤花子 (名簿削除)
  AddStaff(2001, "新人太郎", "B01");
  const QString notAdded = QString::fromUtf8(
      "この月のシフト表に登録できる人数の上限（1001人）に達しているため、次の人を追加できませんでし"
      "た。\n新人太郎");
  dialogs.ExpectMessage(notAdded, Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
  Open(At(2007, 5, 7, 9, 0));
  EXPECT_EQ(dialogs.Remaining(), 0u);

  const core::MonthState after = Month(2007, 5);
  EXPECT_EQ(after.RosterCount, 1001);
  EXPECT_EQ(after.RosterIds, may.RosterIds);
  EXPECT_EQ(RowOf(2007, 5, 102).CardInHour[3], 9);
  EXPECT_EQ(core::FindRosterRow(after, 2001), -1);

  // The new person is on the list; a stamp finds no row and is told so.
  ASSERT_EQ(List()->item(1000)->text(), QString::fromUtf8("新人太郎"));
  dialogs.ExpectMessage(notAdded + QString::fromUtf8("\nこの打刻は記録されていません。"));
  Stamp(1000, 0, At(2007, 5, 7, 9, 30));
  EXPECT_TRUE(Month(2007, 5).RosterIds == may.RosterIds);
}

TEST_F(MainWindowTest, DepartmentWithoutEmployeeFile) {
  WriteDepartments({kDept, "支店"});
  Open(At(2007, 5, 7, 9, 0));
  Combo()->setCurrentIndex(1);
  emit Combo()->activated(1);
  EXPECT_EQ(m.CurDept, 1);
  EXPECT_EQ(List()->count(), 0);
  EXPECT_FALSE(Button("Command1")->isEnabled());
  EXPECT_FALSE(Button("Command2")->isEnabled());
  EXPECT_FALSE(Button("Command31")->isEnabled());
  EXPECT_TRUE(Button("Command20_3")->isEnabled());
  EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "支店" / "vem20075.dat"));
}

TEST_F(MainWindowTest, ClickingANameSelectsThePerson) {
  Open(At(2007, 5, 7, 9, 0));
  const QRect r = List()->visualItemRect(List()->item(2));
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(form->State().SelectedListRow, 2);
  EXPECT_EQ(m.SelectedStaff, 2);
}

TEST_F(MainWindowTest, EmployeeNumberSearch) {
  staff[2].StaffTexts[core::staff_text::kEmployeeNumber] = "A01";  // same as the first
  Open(At(2007, 5, 7, 9, 0));
  QTest::keyClicks(Search(), "A0");  // a prefix selects nobody
  EXPECT_EQ(form->State().SelectedListRow, -1);
  QTest::keyClicks(Search(), "1");  // the later of the two stays selected
  EXPECT_EQ(form->State().SelectedListRow, 2);
  EXPECT_EQ(m.SelectedStaff, 2);
  Search()->clear();  // emptying the box keeps the selection
  EXPECT_EQ(form->State().SelectedListRow, 2);
  QTest::keyClicks(Search(), "A02");
  EXPECT_EQ(form->State().SelectedListRow, 1);
}

// A Japanese user types the number with the input method on: full-width
// digits find what the half-width ones find (the box narrows them as typed),
// and so does a number stored full-width before the employee screen
// narrowed what it stores.
TEST_F(MainWindowTest, AnEmployeeNumberTypedFullWidthFindsThePerson) {
  staff[1].StaffTexts[core::staff_text::kEmployeeNumber] = "12";
  staff[2].StaffTexts[core::staff_text::kEmployeeNumber] = "１３";  // stored full-width
  Open(At(2007, 5, 7, 9, 0));
  const struct {
    const char* typed;
    bool commit;  // through the input method's commit, else key by key
    const char* shown;
    int row;
  } cases[] = {
      {"１２", false, "12", 1}, {"１２", true, "12", 1}, {"12", false, "12", 1},
      {"１３", false, "13", 2}, {"１３", true, "13", 2}, {"13", false, "13", 2},
      {"Ａ０１", true, "Ａ01", -1},  // a full-width letter is no digit: no match
  };
  for (const auto& c : cases) {
    Search()->clear();
    const QString typed = QString::fromUtf8(c.typed);
    if (c.commit)
      test::CommitText(Search(), typed);
    else
      test::TypeText(Search(), typed);
    EXPECT_EQ(Search()->text(), QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(form->State().SelectedListRow, c.row) << c.typed;
  }
}

TEST_F(MainWindowTest, TickRollsOverToTheNewMonth) {
  Open(At(2007, 5, 31, 23, 59, 59));
  form.reset();
  AddStaff(104, "高橋次郎", "A04");
  Open(At(2007, 5, 31, 23, 59, 59));
  Select(0);
  // Inside a month only the labels change.
  platform::SetNow(At(2007, 5, 31, 23, 59, 59));
  form->Timer1_Timer();
  EXPECT_EQ(form->State().SelectedListRow, 0);
  // Midnight into June: the June roster is loaded with every active employee
  // but nothing is written yet.
  platform::SetNow(At(2007, 6, 1, 0, 0, 0));
  form->Timer1_Timer();
  EXPECT_EQ(m.CurYear, 2007);
  EXPECT_EQ(m.CurMonth, 6);
  EXPECT_EQ(m.TodayDay, 1);
  EXPECT_EQ(m.RosterCount, 4);
  EXPECT_EQ(form->State().SelectedListRow, -1);
  EXPECT_EQ(form->State().PrevMonth, 5);
  EXPECT_EQ(form->State().PrevMonthDays, 31);
  EXPECT_FALSE(std::filesystem::exists(DeptPath("vem20076.dat")));
  EXPECT_EQ(Label("Label1")->text(), QString::fromUtf8(" 6月 1日"));
}

TEST_F(MainWindowTest, TickBringsBackTodaysMonthAfterAScreenChangedIt) {
  Open(At(2008, 1, 15, 9, 0));
  m.CurYear = 2007;  // the same month of another year
  form->Timer1_Timer();
  EXPECT_EQ(m.CurYear, 2008);
  EXPECT_EQ(m.CurMonth, 1);
  EXPECT_EQ(form->State().PrevYear, 2007);
  EXPECT_EQ(form->State().PrevMonth, 12);
}

TEST_F(MainWindowTest, LimitedUserKeepsOnlyTheClockAndHarmlessButtons) {
  m.LimitedUser = 1;
  Open(At(2007, 5, 7, 9, 0));
  for (const char* name : {"Command1", "Command2", "Command4", "Command11", "Command14",
                           "Command26", "Command30", "Command6", "Command8"})
    EXPECT_FALSE(Button(name)->isEnabled()) << name;
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Button(QString("Command20_%1").arg(i))->isEnabled());
  EXPECT_TRUE(Button("Command3")->isEnabled());
  EXPECT_TRUE(Combo()->isEnabled());
}

TEST_F(MainWindowTest, ChildMachineFixesTheDepartment) {
  m.ChildMachine = 1;
  Open(At(2007, 5, 7, 9, 0));
  EXPECT_FALSE(Combo()->isEnabled());
  for (const char* name : {"Command14", "Command30", "Command29", "Command10", "Command6",
                           "Command5", "Command8", "Command31", "Command12"})
    EXPECT_FALSE(Button(name)->isEnabled()) << name;
  for (const char* name :
       {"Command11", "Command26", "Command9", "Command16", "Command18", "Command4"})
    EXPECT_TRUE(Button(name)->isEnabled()) << name;
}

// ｷｬﾝｾﾙ at the password of リカバリー or データ読み取り makes the user a
// limited one for the rest of the run, which takes nothing away by itself:
// the department switch only disables the roster, timecard and weekly
// schedule of a department without employees, and gives them back to a
// full user alone.
class CancelledPasswordTest : public MainWindowTest,
                              public ::testing::WithParamInterface<const char*> {
 protected:
  std::set<std::string> Disabled() {
    std::set<std::string> names;
    for (QPushButton* b : form->findChildren<QPushButton*>())
      if (!b->isEnabled()) names.insert(b->objectName().toStdString());
    return names;
  }
};

TEST_P(CancelledPasswordTest, LeavesTheButtonsAsTheDepartmentSwitchLeavesThem) {
  WriteDepartments({kDept, "支店", "空き"});
  SaveStaff();
  std::filesystem::create_directories(dir.DataRoot() / "支店");
  std::filesystem::copy_file(DeptPath("meibo.dat"), dir.DataRoot() / "支店" / "meibo.dat");
  dir.WriteBytes("qxvemo/passw.dat", "\"pw\"\r\n");
  app::RegisterScreens(m);
  Open(At(2007, 5, 7, 9, 0));
  const std::set<std::string> full = Disabled();
  for (const char* name : {"Command1", "Command2", "Command31"}) ASSERT_FALSE(full.count(name));

  const QString button = GetParam();
  if (button == "Command8") {
    dialogs.ExpectPickFolder(QString::fromStdString((dir.Drive() / "usb").string()));
    modal.Once("frmDS", [](QDialog& d) {
      test::Click(d, "Command3");
      test::Click(d, "Command1");
      return d.result();
    });
  }
  modal.Once("frmLogin", [](QDialog& d) {
    test::Click(d, "cmdCancel");
    return d.result();
  });
  dialogs.ExpectMessage(QString::fromUtf8("パスワードが一致しないのでこの処理は出来ません。"));
  QTest::mouseClick(Button(button), Qt::LeftButton);
  EXPECT_EQ(m.LimitedUser, 1);
  EXPECT_EQ(modal.Opened("frmRecov"), 0);
  EXPECT_EQ(form->TimerInterval(), 1000);
  EXPECT_EQ(Disabled(), full);

  // Another department with employees: nothing changes.
  QTest::keyClick(Combo(), Qt::Key_Down);
  ASSERT_EQ(m.CurDept, 1);
  EXPECT_EQ(Disabled(), full);

  // One without: its roster, timecard and weekly schedule are disabled, and
  // a limited user does not get them back with the next department.
  std::set<std::string> without = full;
  without.insert({"Command1", "Command2", "Command31"});
  QTest::keyClick(Combo(), Qt::Key_Down);
  ASSERT_EQ(m.CurDept, 2);
  EXPECT_EQ(List()->count(), 0);
  EXPECT_EQ(Disabled(), without);
  QTest::keyClick(Combo(), Qt::Key_Up);
  ASSERT_EQ(m.CurDept, 1);
  EXPECT_EQ(List()->count(), 3);
  EXPECT_EQ(Disabled(), without);
}

INSTANTIATE_TEST_SUITE_P(RecoveryAndImport, CancelledPasswordTest,
                         ::testing::Values("Command5", "Command8"));

TEST_F(MainWindowTest, FullUserOnAParentGetsTheSettingsScreens) {
  Open(At(2007, 5, 7, 9, 0));
  for (const char* name : {"Command14", "Command11", "Command26", "Command9", "Command16",
                           "Command18", "Command30", "Command29", "Command4"})
    EXPECT_TRUE(Button(name)->isEnabled()) << name;
}

TEST_F(MainWindowTest, ClosedScreenBringsTheWindowBack) {
  Open(At(2007, 5, 7, 9, 0));
  QTest::keyClicks(Search(), "A02");
  // The employee register changes meibo.dat while it is open.
  modal.Once("frmbusyo", [this](QDialog& d) {
    EXPECT_EQ(form->TimerInterval(), 0);
    EXPECT_EQ(form->State().ChildWindowOpen, 1);
    AddStaff(104, "高橋次郎", "A04");
    SaveStaff();
    d.reject();
    return d.result();
  });
  QTest::mouseClick(Button("Command4"), Qt::LeftButton);
  EXPECT_EQ(modal.Opened("frmbusyo"), 1);
  EXPECT_EQ(List()->count(), 4);
  EXPECT_TRUE(Search()->text().isEmpty());
  EXPECT_EQ(form->State().ChildWindowOpen, 0);
  EXPECT_EQ(form->TimerInterval(), 1000);
}

// A screen that showed another year and month leaves CurYear and CurMonth
// there; the activation after it lists, and writes back, today's month.
TEST_F(MainWindowTest, ActivationAfterAScreenWorksOnTodaysMonth) {
  Open(At(2007, 5, 7, 9, 0));
  modal.Once("frmbusyo", [this](QDialog& d) {
    m.CurYear = 2009;
    m.CurMonth = 11;
    return d.result();
  });
  QTest::mouseClick(Button("Command4"), Qt::LeftButton);
  EXPECT_EQ(m.CurYear, 2007);
  EXPECT_EQ(m.CurMonth, 5);
  EXPECT_EQ(m.MonthDays, 31);
  EXPECT_FALSE(std::filesystem::exists(DeptPath(core::MonthFile(2009, 11))));
  EXPECT_EQ(List()->count(), 3);
}

TEST_F(MainWindowTest, EmptyDepartmentTableStartsNoGuidance) {
  {
    core::DepartmentTable empty;
    ASSERT_EQ(core::SaveDepartments(dir.DataRoot() / "rozive.dat", empty), core::FileResult::Ok);
  }
  Open(At(2007, 5, 7, 9, 0));
  EXPECT_EQ(Combo()->count(), 0);
  EXPECT_EQ(List()->count(), 0);
}

TEST_F(MainWindowTest, FirstStartGuidanceLeadsThroughTheSettings) {
  std::filesystem::remove(dir.DataRoot() / "rozive.dat");
  dialogs.ExpectMessage(QString::fromUtf8("まず部署を登録してください。"))
      .ExpectMessage(QString::fromUtf8("部署を登録してください"))
      .ExpectMessage(QString::fromUtf8("続いて勤務の設定をしてください。"))
      .ExpectMessage(QString::fromUtf8(
          "深夜などの時間帯によって給料を割増する場合は次の時間帯設定を行ってください。しない場合は"
          "割増し設定をせずに「OK」をクリックして下さい。"))
      .ExpectMessage(QString::fromUtf8(
          "従業員を登録すればシフト表、タイムカードなどがご利用いただけます。これまでの設定もあとで"
          "の変更も可能です。"));
  // Closed once without a department, then a department is registered.
  modal.Once("frmtenpo", [this](QDialog& d) {
    EXPECT_EQ(m.FirstRunSetup, 1);
    d.reject();
    return d.result();
  });
  modal.Once("frmtenpo", [this](QDialog& d) {
    core::DepartmentRecord r;
    r.DeptName = kDept;
    r.DeptId = 1;
    m.Departments.push_back(r);
    core::CopyDepartmentLists(m);
    d.reject();
    return d.result();
  });
  modal.Answer("frmKinmu");
  modal.Answer("frmJiSet2");
  Open(At(2007, 5, 7, 9, 0));
  EXPECT_EQ(modal.Openings(),
            (std::vector<QString>{"frmtenpo", "frmtenpo", "frmKinmu", "frmJiSet2"}));
  EXPECT_EQ(m.FirstRunSetup, 0);
  EXPECT_EQ(Combo()->count(), 1);
  EXPECT_EQ(List()->count(), 3);
}

TEST_F(MainWindowTest, TimeBandFileOfTheDataFolderMovesIntoEveryDepartment) {
  WriteDepartments({kDept, "支店"});
  dir.WriteBytes("qxvemo/jikan.dat", "3\r\n");
  Open(At(2007, 5, 7, 9, 0));
  EXPECT_FALSE(std::filesystem::exists(dir.DataRoot() / "jikan.dat"));
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/jikan.dat"), "3\r\n");
  EXPECT_EQ(dir.ReadBytes("qxvemo/支店/jikan.dat"), "3\r\n");
}

// The exit.
const QString kBackupQuestion = QString::fromUtf8(
    "自動バックアップに上書きしますか？\nエラーが出た場合は上書きしないでここでは「いいえ」を選択し"
    "、"
    "あとで自動バックアップを復元してください。\nバックアップに上書き保存する場合は「はい」を押して"
    "く"
    "ださい。");

// The end of an automatic backup that left out damaged files.
QString LeftOut(const std::vector<std::string>& damaged) {
  std::vector<std::string> named;
  for (const std::string& file : damaged) named.push_back(test::DamagedLeftOut(file));
  return QString::fromStdString(test::LeftOutText("バックアップ", named));
}

// The end of an automatic backup that left out a file too large for its kind.
QString TooLargeLeftOut(const std::string& file) {
  return QString::fromStdString(
      test::LeftOutText("バックアップ", {file + "（ファイルが大きすぎるため）"}));
}

void MainWindowTest::ExpectFailingExitBackup() {
  dialogs.OnMessage([](const QString& text) {
    if (text == kBackupQuestion) platform::FailNthWriteForTests(2);
  });
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes)
      .ExpectMessage(QString::fromUtf8(
          "書き込みに失敗しました。フロッピーディスクならば書込み保護か、またはデータが入りきらない"
          "可能性があります。その場合は別のデバイス(MOなど)をご用意ください。"));
}

TEST_F(MainWindowTest, ExitWithBackupMirrorsTheDataFolder) {
  Open(At(2007, 5, 7, 9, 0));
  dir.WriteBytes("qxvemobu/stale.dat", "old");
  dialogs
      .ExpectMessage(kBackupQuestion, Answer::Yes, platform::Buttons::YesNo,
                     platform::Icon::Question, QString::fromUtf8("バックアップの確認"))
      .ExpectMessage(QString::fromUtf8("バックアップが正常に終了しました"));
  form->close();
  EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "ttid.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "abc.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir.Drive() / "qxvemobu" / "stale.dat"));
  EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/meibo.dat"), dir.ReadBytes("qxvemo/本店/meibo.dat"));
  EXPECT_EQ(dir.ReadBytes("qxvemobu/rozive.dat"), dir.ReadBytes("qxvemo/rozive.dat"));
  EXPECT_EQ(platform::GetSetting("MainWidth"), QString::number(785 * 15));
}

TEST_F(MainWindowTest, ExitWithoutBackupCopiesNothing) {
  Open(At(2007, 5, 7, 9, 0));
  dialogs.ExpectMessage(kBackupQuestion, Answer::No);
  form->close();
  EXPECT_FALSE(std::filesystem::exists(dir.Drive() / "qxvemobu" / "rozive.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "abc.dat"));
}

TEST_F(MainWindowTest, FailedBackupLeavesThePreviousOneWhole) {
  Open(At(2007, 5, 7, 9, 0));
  dir.WriteBytes("qxvemobu/rozive.dat", "previous");
  ExpectFailingExitBackup();
  form->close();
  EXPECT_EQ(dir.ReadBytes("qxvemobu/rozive.dat"), "previous");
  EXPECT_FALSE(std::filesystem::exists(dir.Drive() / "qxvemobu.new"));
  platform::FailNthWriteForTests(0);
}

// The print options are kept in the install record, which the exit writes
// only once the automatic backup is in place: a backup that fails (the
// backup's disk refusing a write) ends the exit with the record as the run
// found it, and the options of the run are not kept.
TEST_F(MainWindowTest, AFailedAutomaticBackupKeepsThePrintOptionsOfTheRunOut) {
  ASSERT_EQ(core::SaveInstallInfo(core::GlobalFile(m, "abc.dat"), m), core::FileResult::Ok);
  const std::string record = dir.ReadBytes("qxvemo/abc.dat");
  app::RegisterScreens(m);
  Open(At(2007, 5, 7, 9, 0));
  // 印刷 on the roster, シフト表には時間で記入する ticked, the dialog cancelled.
  modal.Once("Shift", [this](QDialog& roster) {
    modal.Once("PSentaku", [](QDialog& d) {
      QTest::mouseClick(test::Find<QCheckBox>(d, "Check1"), Qt::LeftButton);
      test::Click(d, "Command2");
      return d.result();
    });
    QTest::mouseClick(test::Find<QPushButton>(roster, "Command7"), Qt::LeftButton);
    return QDialog::Rejected;
  });
  QTest::mouseClick(Button("Command1"), Qt::LeftButton);
  ASSERT_EQ(modal.Opened("PSentaku"), 1);
  ASSERT_TRUE(m.PrintTimesInRoster);
  ASSERT_TRUE(m.PrintHalfMonth);

  ExpectFailingExitBackup();
  QTest::mouseClick(Button("Command3"), Qt::LeftButton);
  platform::FailNthWriteForTests(0);
  dialogs.OnMessage({});
  EXPECT_EQ(dir.ReadBytes("qxvemo/abc.dat"), record);
  core::DataModel next;
  ASSERT_EQ(core::LoadInstallInfo(core::GlobalFile(m, "abc.dat"), next), core::FileResult::Ok);
  EXPECT_FALSE(next.PrintTimesInRoster);
  EXPECT_FALSE(next.PrintHalfMonth);
}

const QString kBackupDone = QString::fromUtf8("バックアップが正常に終了しました");

// A file the automatic backup cannot take (a month file grown past what one
// can hold, as a damaged disk leaves it) keeps the backup's good copy and is
// named with why, and the end is not told as normal; a large file of the
// user's own is no damage: it is copied whole.
TEST_F(MainWindowTest, ExitBackupKeepsTheCopyOfAFileItLeavesOutAndTakesTheUsersLargeFile) {
  constexpr uint64_t kMiB = 1024 * 1024;
  dir.WriteBytes("qxvemobu/本店/vem20074.dat", "the good copy");
  Open(At(2007, 5, 7, 9, 0));
  for (const auto& [file, size] : {std::pair{"qxvemo/本店/vem20074.dat", 70 * kMiB},
                                   std::pair{"qxvemo/video.mp4", 130 * kMiB}}) {
    dir.WriteBytes(file, "");
    std::filesystem::resize_file(dir.Drive() / file, size);  // sparse
  }
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes)
      .ExpectMessage(TooLargeLeftOut("本店/vem20074.dat"));
  form->close();
  EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/vem20074.dat"), "the good copy");
  EXPECT_EQ(std::filesystem::file_size(dir.Drive() / "qxvemobu/video.mp4"), 130 * kMiB);
  EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/meibo.dat"), dir.ReadBytes("qxvemo/本店/meibo.dat"));
}

// A file of the user's whose name only begins as a month file's does is no
// month file: it is copied as it is, while a month file's name in capitals
// is still judged by its reader.
TEST_F(MainWindowTest, TheUsersFilesNamedLikeMonthFilesAreCopiedAsTheyAre) {
  const char* users[] = {"mtg_memo.txt", "vem_notes.csv", "Kiroku_memo.txt", "kkd.xlsx", "mt.csv",
                         "vem2007.dat.bak"};
  for (const char* name : users) dir.WriteBytes(std::string("qxvemo/本店/") + name, "\x01 not a record");
  dir.WriteBytes("qxvemobu/本店/MT200705.DAT", "the good copy");
  dir.WriteBytes("qxvemo/本店/MT200705.DAT", "\x01 not a record");
  Open(At(2007, 5, 7, 9, 0));
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes)
      .ExpectMessage(LeftOut({"本店/MT200705.DAT"}));
  form->close();
  for (const char* name : users)
    EXPECT_EQ(dir.ReadBytes(std::string("qxvemobu/本店/") + name), "\x01 not a record") << name;
  EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/MT200705.DAT"), "the good copy");
}

// A department renamed to its own case variant (Shop to SHOP): a month file
// the next automatic backup leaves out keeps the backup's copy, which lies
// in the backup's folder of the old name, so what is told of it is true.
TEST_F(MainWindowTest, ARenameToACaseVariantKeepsTheBackupsCopyOfWhatTheExitLeavesOut) {
  dir.WriteBytes("qxvemobu/Shop/vem20074.dat", "the good copy");
  dir.WriteBytes("qxvemobu/Shop/memo.txt", "the staff before");
  dir.WriteBytes("qxvemo/SHOP/memo.txt", "the staff");
  dir.WriteBytes("qxvemo/SHOP/vem20074.dat", "");
  fs::resize_file(dir.DataRoot() / "SHOP/vem20074.dat", 70 << 20);  // sparse
  Open(At(2007, 5, 7, 9, 0));
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes)
      .ExpectMessage(TooLargeLeftOut("SHOP/vem20074.dat"));
  QTest::mouseClick(Button("Command3"), Qt::LeftButton);
  EXPECT_EQ(dir.ReadBytes("qxvemobu/SHOP/vem20074.dat"), "the good copy");
  EXPECT_EQ(dir.ReadBytes("qxvemobu/SHOP/memo.txt"), "the staff");
  EXPECT_FALSE(fs::exists(dir.Drive() / "qxvemobu/Shop"));
}

// An automatic backup that does not fit the home's disk (a small memory
// file system here) is refused before anything is written: the room it
// needs, what the disk has free and its largest files are named, never the
// write-protected floppy's text, and the last backup stays whole.
TEST_F(MainWindowTest, AnAutomaticBackupThatDoesNotFitTheDiskSaysSoAndKeepsTheLastOne) {
  test::PrivateMounts mounts;
  const fs::path home = dir.Drive() / "small";
  fs::create_directories(home);
  if (!mounts.Refused().empty() || !mounts.Tmpfs(home, "16m")) GTEST_SKIP() << mounts.Refused();
  SaveStaff();
  fs::copy(dir.DataRoot(), home / "qxvemo", fs::copy_options::recursive);
  test::WriteFilled(home / "qxvemo/video.mp4", 9 << 20);
  fs::create_directories(home / "qxvemobu");
  ASSERT_TRUE(platform::WriteFileAtomically(home / "qxvemobu/rozive.dat", "the last backup"));
  m.DataDrive = home.string();
  Open(At(2007, 5, 7, 9, 0));
  // What the exit copies is known once it has saved its own files.
  dialogs.OnMessage([&](const QString& text) {
    if (text != kBackupQuestion) return;
    const test::DiskSpace disk = test::SpaceOf(home);
    test::Room room(disk.Block);
    room.Tree(home / "qxvemo");
    dialogs.ExpectMessage(QString::fromStdString(test::NoRoomText("バックアップ", room, disk.Free)));
  });
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes);
  QTest::mouseClick(Button("Command3"), Qt::LeftButton);
  dialogs.OnMessage({});
  EXPECT_EQ(test::Tree(home / "qxvemobu"),
            (std::map<std::string, std::string>{{"rozive.dat", "the last backup"}}));
  EXPECT_EQ(test::NamesIn(home), (std::vector<std::string>{"qxvemo", "qxvemobu"}));
}

// An old automatic backup that cannot be removed whole (a disk mounted
// inside it, stood for by the removal's seam): the new backup is in place,
// the old set is named and the end is not told as normal; the next exit
// names it as what keeps the backup from starting, and once it can go,
// removes it.
TEST_F(MainWindowTest, AnOldAutomaticBackupThatCannotBeRemovedIsNamedUntilItCanBe) {
  dir.WriteBytes("qxvemobu/disk/photo.jpg", "a photo");
  platform::TreatAsOtherDeviceForTests(dir.Drive() / "qxvemobu/disk");
  platform::FixClaimsForTests("00000000000000aa");
  const std::string old = (dir.Drive() / "qxvemobu.old-00000000000000aa").string();
  Open(At(2007, 5, 7, 9, 0));
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes)
      .ExpectMessage(QString::fromStdString("バックアップは終了しましたが、前のデータを置いていた「" +
                                            old + "」を削除できませんでした。中を確認して削除してく"
                                                  "ださい。"));
  form->close();
  EXPECT_EQ(dir.ReadBytes("qxvemobu/rozive.dat"), dir.ReadBytes("qxvemo/rozive.dat"));
  EXPECT_EQ(test::Bytes(fs::path(old) / "disk/photo.jpg"), "a photo");

  Open(At(2007, 5, 7, 9, 0));
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes)
      .ExpectMessage(QString::fromStdString(
          "前回の処理で残った「" + old +
          "」を削除できないため、バックアップできませんでした。中を確認して削除してから、もう一度"
          "実行してください。"));
  form->close();
  EXPECT_EQ(test::Bytes(fs::path(old) / "disk/photo.jpg"), "a photo");

  platform::TreatAsOtherDeviceForTests({});  // the disk is taken out
  Open(At(2007, 5, 7, 9, 0));
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes).ExpectMessage(kBackupDone);
  form->close();
  EXPECT_FALSE(std::filesystem::exists(old));
  platform::FixClaimsForTests("");
}

TEST_F(MainWindowTest, ExitOnAChildMachineAsksNothing) {
  m.ChildMachine = 1;
  Open(At(2007, 5, 7, 9, 0));
  form->close();
  EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "ttid.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "rozive.dat"));
  EXPECT_FALSE(std::filesystem::exists(dir.DataRoot() / "abc.dat"));
  EXPECT_EQ(platform::GetSetting("MainLeft"), QString::number(59 * 15));
}

TEST_F(MainWindowTest, DamagedDepartmentTableIsNotReplacedAtExit) {
  dir.WriteBytes("qxvemo/rozive.dat", "\"x\"\r\n");
  dialogs.ExpectMessage(QString::fromUtf8(
      "ファイル（rozive.dat）が壊れている可能性があるため読み込めませんでした。このファイルには書き"
      "込みません。システム管理者までご連絡ください。"));
  Open(At(2007, 5, 7, 9, 0));
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes).ExpectMessage(LeftOut({"rozive.dat"}));
  form->close();
  EXPECT_EQ(dir.ReadBytes("qxvemo/rozive.dat"), "\"x\"\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Drive() / "qxvemobu/rozive.dat"));
}

// A month file cut short by a crash: the automatic backup holds its only whole
// copy, and the exit's backup, which checks what it copies, keeps it.
TEST_F(MainWindowTest, DamagedMonthFileKeepsTheAutomaticBackup) {
  const std::string whole = "whole copy";
  dir.WriteBytes("qxvemobu/本店/vem20075.dat", whole);
  Open(At(2007, 5, 7, 9, 0));
  dialogs.ExpectMessage(test::kDone);
  Stamp(0, 0, At(2007, 5, 7, 9, 0));
  const std::string good = dir.ReadBytes("qxvemo/本店/vem20075.dat");
  ASSERT_GT(good.size(), 40u);
  form.reset();
  dir.WriteBytes("qxvemo/本店/vem20075.dat", good.substr(0, good.size() / 2));
  dialogs.ExpectMessage(QString::fromUtf8(
      "ファイル（vem20075.dat）の後半が壊れている可能性があるため、途中までしか読み込めませんでし"
      "た。このファイルには書き込みません。システム管理者までご連絡ください。"));
  Open(At(2007, 5, 7, 9, 0));
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes).ExpectMessage(LeftOut({"本店/vem20075.dat"}));
  QTest::mouseClick(Button("Command3"), Qt::LeftButton);
  EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/vem20075.dat"), whole);
  EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/meibo.dat"), dir.ReadBytes("qxvemo/本店/meibo.dat"));
}

// A program file damaged between two runs, in a department the run never
// opened or in the bank database that only the exit's backup reads: the run
// uses the time clock only, and at 終了 → はい the backup leaves the damaged
// file out, names it and keeps its good copy; the rest is backed up.
TEST_F(MainWindowTest, AFileDamagedBetweenTwoRunsIsLeftOutOfTheExitsBackupAndItsGoodCopyKept) {
  struct Damage {
    const char* what;
    std::string file;  // below the data folder
    std::function<void(const std::string& path)> damage;
  };
  const Damage damages[] = {
      {"the bank database, a row missing from an index", "db2.sqlite",
       [](const std::string& path) {
         test::DamageBankDatabase(path, test::BankDamage::IndexLacksRow);
       }},
      {"the bank database, a page overwritten", "db2.sqlite",
       [](const std::string& path) {
         std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096);  // the second page
         f << std::string(4096, 'x');
       }},
      {"a month file of a department never opened", "支店/vem20075.dat",
       [](const std::string& path) {
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
       }},
  };
  int day = 8;  // each run stamps on a day of its own
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::filesystem::remove_all(dir.Drive() / "qxvemobu");
    WriteDepartments({kDept, "支店"});
    test::WriteMonthFiles(dir.DataRoot() / "支店", 2007, 5, 55);
    std::filesystem::remove(dir.DataRoot() / "db2.sqlite");
    {
      platform::BankDatabase db;
      ASSERT_TRUE(db.Open((dir.DataRoot() / "db2.sqlite").string()));
      ASSERT_TRUE(db.InsertBank(1, "ﾐｽﾞﾎ", "みずほ"));
      ASSERT_TRUE(db.InsertBank(9, "ﾐﾂｲｽﾐﾄﾓ", "三井住友"));
    }
    Open(At(2007, 5, 7, 9, 0));
    dialogs.ExpectMessage(kBackupQuestion, Answer::Yes).ExpectMessage(kBackupDone);
    QTest::mouseClick(Button("Command3"), Qt::LeftButton);
    const std::string good = dir.ReadBytes("qxvemo/" + d.file);
    ASSERT_EQ(dir.ReadBytes("qxvemobu/" + d.file), good);

    d.damage((dir.DataRoot() / d.file).string());
    ASSERT_NE(dir.ReadBytes("qxvemo/" + d.file), good);
    Open(At(2007, 5, day, 9, 0));
    dialogs.ExpectMessage(test::kDone);
    Stamp(0, 0, At(2007, 5, day++, 9, 0));
    dialogs.ExpectMessage(kBackupQuestion, Answer::Yes).ExpectMessage(LeftOut({d.file}));
    QTest::mouseClick(Button("Command3"), Qt::LeftButton);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(dir.ReadBytes("qxvemobu/" + d.file), good);
    EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/vem20075.dat"),
              dir.ReadBytes("qxvemo/本店/vem20075.dat"));
  }
}

// A settings file damaged, then replaced on its screen (はい: the damaged file
// kept aside as ".damaged"): the exit's backup takes the new file and the
// kept copy alike, and ends normally.
TEST_F(MainWindowTest, ADamagedSettingsFileTheUserReplacedIsBackedUpAtTheExit) {
  dir.WriteBytes("qxvemobu/本店/kyday.dat", "the backup's copy");
  dir.WriteBytes("qxvemo/本店/kyday.dat", "abc\r\n1\r\n");
  Open(At(2007, 5, 7, 9, 0));
  dialogs
      .ExpectMessage(QString::fromUtf8(
          "設定ファイル（kyday.dat）が壊れている可能性があるため読み込めませんでした。上書きしないよう"
          "、保存するときに壊れたファイルを別の名前で残すかどうかを確認します。"))
      .ExpectMessage(QString::fromUtf8(
                         "設定ファイル（kyday.dat）が壊れている可能性があるため、このままでは保存でき"
                         "ません。\r壊れたファイルを「kyday.dat.damaged」という名前で同じフォルダに残"
                         "し、画面の内容で置き換えて保存しますか？\r「いいえ」を押すと、このファイル"
                         "には保存しません。"),
                     Answer::Yes);
  modal.Once("frmKyDay", [](QDialog& d) {
    auto* day = test::Find<QLineEdit>(d, "Text4_0");
    QTest::mouseClick(day, Qt::LeftButton);
    QTest::keyClick(day, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(day, "10");
    test::Click(d, "Command6");
    return d.result();
  });
  QTest::mouseClick(Button("Command16"), Qt::LeftButton);
  ASSERT_EQ(dir.ReadBytes("qxvemo/本店/kyday.dat.damaged"), "abc\r\n1\r\n");
  dialogs.ExpectMessage(kBackupQuestion, Answer::Yes).ExpectMessage(kBackupDone);
  QTest::mouseClick(Button("Command3"), Qt::LeftButton);
  EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/kyday.dat"), dir.ReadBytes("qxvemo/本店/kyday.dat"));
  EXPECT_EQ(dir.ReadBytes("qxvemobu/本店/kyday.dat.damaged"), "abc\r\n1\r\n");
}

TEST_F(MainWindowTest, ADamagedDepartmentTableKeepsTheDataFoldersTimeBandFile) {
  dir.WriteBytes("qxvemo/rozive.dat", "\"x\"\r\n");
  dir.WriteBytes("qxvemo/jikan.dat", "3\r\n");
  dialogs.ExpectMessage(QString::fromUtf8(
      "ファイル（rozive.dat）が壊れている可能性があるため読み込めませんでした。このファイルには書き"
      "込みません。システム管理者までご連絡ください。"));
  Open(At(2007, 5, 7, 9, 0));
  EXPECT_EQ(dir.ReadBytes("qxvemo/jikan.dat"), "3\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.DataRoot() / kDept / "jikan.dat"));
}

TEST_F(MainWindowTest, ADamagedBankListIsNamedOnceAndTheEmployeeScreenLeavesIt) {
  SaveStaff();
  const std::string cut = "1\r\n1\r\n\"";  // ends inside the first bank's name
  dir.WriteBytes("qxvemo/GKitem.dat", cut);
  dialogs.ExpectMessage(QString::fromUtf8(
      "ファイル（GKitem.dat）が壊れている可能性があるため読み込めませんでした。このファイルには書き"
      "込みません。システム管理者までご連絡ください。"));
  Open(At(2007, 5, 7, 9, 0));
  modal.Once("frmbusyo", [](QDialog& d) {
    test::Click(d, "cmdname_2");  // 変更・表示: the first person
    test::Click(d, "Command6");
    return d.result();
  });
  modal.Once("frmpers", [](QDialog& d) {
    test::Click(d, "Command9");  // 戻る writes the learned lists
    return d.result();
  });
  test::Click(*form, "Command4");
  EXPECT_EQ(modal.Opened("frmpers"), 1);
  EXPECT_EQ(dir.ReadBytes("qxvemo/GKitem.dat"), cut);
}

TEST_F(MainWindowTest, ADamagedFeeTableIsNamedOnceAndTheFeeScreenKeepsIt) {
  SaveStaff();
  const std::string cut = "1\r\n2\r\n";  // ends after two of the table's values
  dir.WriteBytes("qxvemo/fkts.dat", cut);
  const QString damaged = QString::fromUtf8(
      "ファイル（fkts.dat）が壊れている可能性があるため読み込めませんでした。このファイルには書き"
      "込みません。システム管理者までご連絡ください。");
  dialogs.ExpectMessage(damaged);
  Open(At(2007, 5, 7, 9, 0));
  // Saving on the fee screen names the file again and writes nothing over it.
  dialogs.ExpectMessage(damaged);
  modal.Once("frmTesuu", [](QDialog& d) {
    test::Find<QLineEdit>(d, "Text1_0")->setText("500");
    test::Click(d, "Command1");
    return d.result();
  });
  test::Click(*form, "Command25");
  EXPECT_EQ(modal.Opened("frmTesuu"), 1);
  EXPECT_EQ(dir.ReadBytes("qxvemo/fkts.dat"), cut);
}

}  // namespace

namespace {

// The two timecard windows open with TimecardMode 1; afterwards the window is
// on today's month again, whatever month they showed last.
TEST_F(MainWindowTest, TimecardWindowsOpenInTimecardModeAndLeaveTodaysMonth) {
  Open(At(2007, 5, 7, 9, 0));
  for (const char* button : {"Command2", "Command21"}) {
    const QString form = QString(button) == "Command2" ? "timecard" : "timecard3";
    int16_t modeInside = 0;
    int32_t monthInside = 0;
    modal.Once(form, [&](QDialog& d) {
      modeInside = m.TimecardMode;
      test::Click(d, "Command8");
      monthInside = m.CurMonth;
      return QDialog::Rejected;
    });
    ASSERT_TRUE(Button(button)->isEnabled()) << button;
    QTest::mouseClick(Button(button), Qt::LeftButton);
    EXPECT_EQ(modeInside, 1) << button;
    EXPECT_EQ(monthInside, 6) << button;
    EXPECT_EQ(m.TimecardMode, 0);
    EXPECT_EQ(m.CurMonth, 5);
  }
}

// 給料一覧 opens the pay list, which may step the month; afterwards the
// window is on today's month again.
TEST_F(MainWindowTest, PayListOpensAndLeavesTodaysMonth) {
  Open(At(2007, 5, 7, 9, 0));
  int32_t monthInside = 0;
  modal.Once("frmItiran", [&](QDialog& d) {
    d.findChild<QAction*>("mae")->trigger();
    monthInside = m.CurMonth;
    return QDialog::Rejected;
  });
  ASSERT_TRUE(Button("Command12")->isEnabled());
  QTest::mouseClick(Button("Command12"), Qt::LeftButton);
  EXPECT_EQ(modal.Opened("frmItiran"), 1);
  EXPECT_EQ(monthInside, 4);
  EXPECT_EQ(m.CurMonth, 5);
}

// The hidden roster-row viewer opens in timecard mode; afterwards the roster's
// timecard flag is cleared.
TEST_F(MainWindowTest, TheHiddenButtonOpensTheRosterRowViewer) {
  Open(At(2007, 5, 7, 9, 0));
  int16_t modeInside = 0;
  modal.Once("timecard4", [&](QDialog&) {
    modeInside = m.TimecardMode;
    m.RosterTimecardOpen = 1;
    return QDialog::Rejected;
  });
  QPushButton* hidden = Button("Command27");
  EXPECT_FALSE(hidden->isVisible());
  hidden->click();
  EXPECT_EQ(modal.Opened("timecard4"), 1);
  EXPECT_EQ(modeInside, 1);
  EXPECT_EQ(m.TimecardMode, 0);
  EXPECT_EQ(m.RosterTimecardOpen, 0);
}

}  // namespace
