// The procedures under backup, recovery and the exchange: the months and
// files that travel, the disk's department, the refused places, the export's
// swap of the disk's department folder, the import's checks and the counter
// merge.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "core/Leftovers.h"
#include "main/ExchangeFixture.h"
#include "main/ExportSwap.h"
#include "main/MainProcs.h"
#include "platform/FolderSwap.h"
#include "support/ClaimedPlaces.h"
#include "support/DiskKinds.h"
#include "support/KillPoints.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using core::FileResult;
using mainwin::YearMonth;

TEST(ExchangeMonthsTest, CountBackFromTheFirstMonthAcrossTheYear) {
  struct Case {
    int year, month;
    bool import;
    std::vector<YearMonth> months;
  };
  const Case cases[] = {
      {2026, 1, false, {{2026, 2}, {2026, 1}, {2025, 12}, {2025, 11}}},
      {2025, 12, false, {{2026, 1}, {2025, 12}, {2025, 11}, {2025, 10}}},
      {2025, 11, true, {{2026, 2}, {2026, 1}, {2025, 12}, {2025, 11}, {2025, 10}, {2025, 9}}},
      {2026, 2, true, {{2026, 5}, {2026, 4}, {2026, 3}, {2026, 2}, {2026, 1}, {2025, 12}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.import ? mainwin::ImportMonths(c.year, c.month)
                       : mainwin::ExportMonths(c.year, c.month),
              c.months)
        << c.year << "/" << c.month;
  }
}

TEST(ExchangeMonthsTest, CopyListsKeepTheirOrder) {
  const std::vector<std::string> exportList = mainwin::ExportDeptFiles({{2026, 2}, {2026, 1}});
  const std::vector<std::string> expected = {
      "vem20262.dat", "mt20262.dat", "kkd20262.dat", "vem20261.dat", "mt20261.dat",
      "kkd20261.dat", "jpt.dat",     "kinmu.dat",    "kyday.dat",    "meibo.dat",
      "simebi.dat",   "jikan.dat"};
  EXPECT_EQ(exportList, expected);
  const std::vector<std::string> importList = mainwin::ImportDeptFiles({{2026, 2}});
  EXPECT_EQ(importList.back(), "meibo.dat");
  EXPECT_EQ(importList.size(), 9u);
}

// Every procedure runs on both kinds of disk.
class ExchangeProcTest : public ::testing::TestWithParam<test::DiskKind> {
 protected:
  void SetUp() override {
    test::WriteDepartmentTable(dir.DataRoot(), {"本店", "支店"});
    ASSERT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", m), FileResult::Ok);
  }
  void TearDown() override { platform::FailNthWriteForTests(0); }
  fs::path P(const std::string& relative) const { return dir.Drive() / relative; }

  test::DiskKindSeam seam{GetParam()};
  core::DataModel m;
  test::TempDataDir dir{m};
};

TEST_P(ExchangeProcTest, TheDiskServesTheFirstDepartmentOfTheTableWithAFolder) {
  const fs::path disk = P("usb/qxvemo");
  EXPECT_EQ(mainwin::FindDiskDepartment(m, disk), -1);
  fs::create_directories(disk / "支店");
  fs::create_directories(disk / "他社");
  EXPECT_EQ(mainwin::FindDiskDepartment(m, disk), 1);
  fs::create_directories(disk / "本店");
  EXPECT_EQ(mainwin::FindDiskDepartment(m, disk), 0);
  // A name read from the file that would leave the disk's folder is passed over.
  m.DeptNames[0] = "../qxvemo/支店";
  EXPECT_EQ(mainwin::FindDiskDepartment(m, disk), 1);
}

TEST_P(ExchangeProcTest, ADepartmentEntryThatIsALinkIsNoFolderOfTheDisk) {
  const fs::path disk = P("usb/qxvemo");
  fs::create_directories(disk / "支店");
  fs::create_directories(P("elsewhere"));
  fs::create_directory_symlink(P("elsewhere"), disk / "本店");
  EXPECT_EQ(mainwin::FindDiskDepartment(m, disk), 1);
  fs::remove(disk / "支店");
  EXPECT_EQ(mainwin::FindDiskDepartment(m, disk), -1);
}

TEST_P(ExchangeProcTest, APlaceOrItsDataFolderThatIsALinkIsRefused) {
  fs::create_directories(P("elsewhere/qxvemo"));
  fs::create_directories(P("usb"));
  fs::create_directory_symlink(P("elsewhere"), P("usb/linked-place"));
  fs::create_directories(P("disk"));
  fs::create_directory_symlink(P("elsewhere/qxvemo"), P("disk/qxvemo"));
  for (const fs::path& place : {P("usb/linked-place"), P("usb/linked-place/"), P("disk")}) {
    EXPECT_TRUE(mainwin::IsSamePlace(m, place)) << place;
    EXPECT_FALSE(mainwin::BackUpDataFolder(m, place)) << place;
  }
  EXPECT_TRUE(fs::is_empty(P("elsewhere/qxvemo")));
  EXPECT_FALSE(mainwin::IsSamePlace(m, P("elsewhere")));
}

TEST_P(ExchangeProcTest, APlaceThatIsHoldsOrLiesInTheDataFolderIsTheSamePlace) {
  fs::create_directories(P("usb"));
  fs::create_symlink(dir.Drive(), P("usb/link-to-drive"));
  fs::create_symlink(dir.DataRoot(), P("usb/link-to-data"));
  struct Case {
    fs::path place;
    bool same;
  };
  const Case cases[] = {
      {dir.Drive(), true},                    // its qxvemo is the data folder
      {dir.Drive() / ".", true},              // written another way
      {dir.DataRoot(), true},                 // qxvemo/qxvemo lies inside it
      {dir.DataRoot() / "本店", true},        // deeper inside
      {P("usb/link-to-drive"), true},         // a link to the drive
      {P("usb/link-to-data/本店"), true},     // inside, through a link
      {dir.Drive().parent_path(), false},     // its qxvemo is another folder
      {P("usb"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(mainwin::IsSamePlace(m, c.place), c.same) << c.place;
  // A data folder inside the chosen place's qxvemo: the backup would hold itself.
  core::DataModel inner;
  inner.DataDrive = (P("usb/qxvemo/home")).string();
  EXPECT_TRUE(mainwin::IsSamePlace(inner, P("usb")));
  EXPECT_FALSE(mainwin::BackUpDataFolder(m, dir.Drive()));
  EXPECT_FALSE(mainwin::RecoverDataFolder(m, dir.DataRoot()));
}

class CounterMergeTest : public ExchangeProcTest {
 protected:
  void WriteCounters(const fs::path& file, std::vector<int32_t> values) {
    std::string text;
    for (int32_t v : values) text += std::to_string(v) + "\r\n";
    dir.WriteBytes(file.lexically_relative(dir.Drive()), text);
  }
  fs::path Own() const { return dir.DataRoot() / "ttid.dat"; }
  fs::path Disk() const { return P("usb/qxvemo/ttid.dat"); }
};

TEST_P(CounterMergeTest, EachCounterTakesTheLargerValue) {
  WriteCounters(Own(), {10, 0, 0, 50, 0, 0, 0, 0, 3});
  WriteCounters(Disk(), {12, 0, 0, 40, 0, 0, 0, 0, 3});
  ASSERT_EQ(mainwin::MergeIdCounters(m, Disk()), FileResult::Ok);
  EXPECT_EQ(m.LastStaffId, 12);
  EXPECT_EQ(m.LastKindId, 50);
  core::IdCounters saved;
  ASSERT_EQ(core::LoadIdCounters(Own(), saved), FileResult::Ok);
  EXPECT_EQ(saved, static_cast<const core::IdCounters&>(m));
}

TEST_P(CounterMergeTest, AShortDiskFileLeavesTheRestAtTheParentsValues) {
  WriteCounters(Own(), {10, 0, 0, 50, 0, 0, 0, 0, 3});
  WriteCounters(Disk(), {11});
  ASSERT_EQ(mainwin::MergeIdCounters(m, Disk()), FileResult::Ok);
  EXPECT_EQ(m.LastStaffId, 11);
  EXPECT_EQ(m.LastKindId, 50);
  EXPECT_EQ(m.LastDeptId, 3);
}

// A damaged line stops the reading, not the merge: every value before it is
// merged, the damaged one and those after it keep the parent's.
TEST_P(CounterMergeTest, ADamagedTailMergesTheValuesReadBeforeIt) {
  struct Case {
    const char* own;
    const char* disk;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {"10\r\n0\r\n0\r\n50\r\n0\r\n0\r\n0\r\n0\r\n3\r\n",
       "12\r\n0\r\n0\r\n\"x\"\r\n0\r\n", {12, 0, 0, 50, 0, 0, 0, 0, 3}},
      {"10\r\n0\r\n0\r\n50\r\n0\r\n0\r\n0\r\n0\r\n3\r\n",
       "12\r\n0\r\n0\r\n60\r\n0\r\n0\r\n0\r\n0\r\n\"x\"\r\n", {12, 0, 0, 60, 0, 0, 0, 0, 3}},
      // The parent's own file damaged after its first value: what it holds
      // in memory stands for the rest.
      {"10\r\n\"x\"\r\n", "12\r\n0\r\n0\r\n40\r\n0\r\n0\r\n0\r\n0\r\n3\r\n",
       {12, 0, 0, 50, 0, 0, 0, 0, 4}},
  };
  for (const Case& c : cases) {
    static_cast<core::IdCounters&>(m) = core::IdCounters{};
    m.LastKindId = 50;
    m.LastDeptId = 4;
    dir.WriteBytes("qxvemo/ttid.dat", c.own);
    dir.WriteBytes("usb/qxvemo/ttid.dat", c.disk);
    EXPECT_EQ(mainwin::MergeIdCounters(m, Disk()), FileResult::TailDamaged) << c.disk;
    core::IdCounters saved;
    ASSERT_EQ(core::LoadIdCounters(Own(), saved), FileResult::Ok) << c.disk;
    EXPECT_EQ(saved, static_cast<const core::IdCounters&>(m)) << c.disk;
    const std::vector<int32_t> got{m.LastStaffId,     m.SpareIdCounter2, m.SpareIdCounter3,
                                   m.LastKindId,      m.SpareIdCounter5, m.SpareIdCounter6,
                                   m.SpareIdCounter7, m.SpareIdCounter8, m.LastDeptId};
    EXPECT_EQ(got, c.expected) << c.disk;
  }
}

TEST_P(CounterMergeTest, ALinkedDiskFileIsDamagedAndReadNowhere) {
  WriteCounters(Own(), {10, 0, 0, 50, 0, 0, 0, 0, 3});
  WriteCounters(P("elsewhere/ids.dat"), {999999, 0, 0, 999999, 0, 0, 0, 0, 999});
  fs::create_directories(Disk().parent_path());
  fs::create_symlink(P("elsewhere/ids.dat"), Disk());
  const std::string before = test::Bytes(Own());
  m.LastStaffId = 10;
  EXPECT_EQ(mainwin::MergeIdCounters(m, Disk()), FileResult::Damaged);
  EXPECT_EQ(m.LastStaffId, 10);
  EXPECT_EQ(test::Bytes(Own()), before);
}

TEST_P(CounterMergeTest, AnUnreadableFileChangesNothing) {
  WriteCounters(Own(), {10, 0, 0, 50, 0, 0, 0, 0, 3});
  const std::string before = test::Bytes(Own());
  m.LastStaffId = 9;
  EXPECT_EQ(mainwin::MergeIdCounters(m, Disk()), FileResult::Missing);
  dir.WriteBytes("usb/qxvemo/ttid.dat", "\"not a number\"\r\n");
  EXPECT_EQ(mainwin::MergeIdCounters(m, Disk()), FileResult::Damaged);
  EXPECT_EQ(m.LastStaffId, 9);
  EXPECT_EQ(test::Bytes(Own()), before);
}

class ExportWriteTest : public ExchangeProcTest {
 protected:
  void SetUp() override {
    ExchangeProcTest::SetUp();
    for (const YearMonth& ym : months) test::WriteMonthFiles(dir.DataRoot() / "本店", ym.Year, ym.Month, ym.Month);
    test::WriteDeptFiles(dir.DataRoot() / "本店", 1);
    test::WriteGlobalFiles(dir.DataRoot(), 20);
    WriteOldDisk();
  }
  // What an earlier export and a child's work left on the disk.
  void WriteOldDisk() {
    fs::remove_all(P("usb"));
    dir.WriteBytes("usb/qxvemo/本店/vem20259.dat", "an old month");
    dir.WriteBytes("usb/qxvemo/本店/.hidden", "hidden");
    dir.WriteBytes("usb/qxvemo/本店/sub/keep.dat", "a folder of its own");
    dir.WriteBytes("usb/qxvemo/passw.dat", "the child's password");
  }
  // The disk after the export.
  std::map<std::string, std::string> Exported() const {
    std::map<std::string, std::string> expected;
    for (const std::string& f : mainwin::ExportDeptFiles(months))
      if (fs::exists(dir.DataRoot() / "本店" / f))
        expected["本店/" + f] = test::Bytes(dir.DataRoot() / "本店" / f);
    for (const std::string& f : mainwin::ExportGlobalFiles())
      expected[f] = test::Bytes(dir.DataRoot() / f);
    expected["本店/sub/keep.dat"] = "a folder of its own";
    expected["passw.dat"] = "the child's password";
    expected["kore.dat"] = "0\r\n";
    return expected;
  }
  // Names of the exchange data folder that no department has: work left over.
  std::vector<std::string> WorkLeft() const {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(Disk()))
      if (e.path().filename().string().find("..") != std::string::npos)
        left.push_back(e.path().filename());
    return left;
  }
  fs::path Disk() const { return P("usb/qxvemo"); }

  const std::vector<YearMonth> months = mainwin::ExportMonths(2026, 1);
};

TEST_P(ExportWriteTest, TheDepartmentFolderHoldsOnlyTheExportAfterwards) {
  ASSERT_TRUE(mainwin::WriteExport(m, Disk(), 0, months, [] { return false; }));
  EXPECT_EQ(test::Tree(Disk()), Exported());
  EXPECT_TRUE(WorkLeft().empty());
}

// Another machine or system leaves a disk's files named in capitals: each is
// replaced under the name it has, never deleted as a file the export did not
// copy (on FAT the two names are one file), and a month of no export goes
// whatever its case.
TEST_P(ExportWriteTest, FilesNamedInCapitalsOnTheDiskAreReplacedNotDeleted) {
  dir.WriteBytes("usb/qxvemo/本店/MEIBO.DAT", "the staff in capitals");
  dir.WriteBytes("usb/qxvemo/本店/KINMU.DAT", "the kinds in capitals");
  dir.WriteBytes("usb/qxvemo/本店/VEM20258.DAT", "an old month in capitals");
  dir.WriteBytes("usb/qxvemo/OPT.DAT", "the options in capitals");
  ASSERT_TRUE(mainwin::WriteExport(m, Disk(), 0, months, [] { return false; }));
  const auto tree = test::Tree(Disk());
  EXPECT_EQ(test::CaseBlind(tree), test::CaseBlind(Exported()));
  EXPECT_TRUE(tree.contains("本店/MEIBO.DAT"));
  EXPECT_TRUE(tree.contains("OPT.DAT"));
  EXPECT_TRUE(WorkLeft().empty());
}

// Killed at every step, then finished as the next operation on the disk
// does first: the disk holds the old set or the new one, the department's
// own folder is never lost, and no work folder stays.
TEST_P(ExportWriteTest, AnExportKilledAtAnyStepIsTheOldOrTheNewDiskAfterwards) {
  // One month is enough to show every kind of step.
  for (size_t k = 1; k < months.size(); ++k) {
    const YearMonth ym = months[k];
    for (const std::string& f :
         {core::MonthFile(ym.Year, ym.Month), core::DayFlagFile(ym.Year, ym.Month),
          core::ConfirmedPayFile(ym.Year, ym.Month)})
      fs::remove(dir.DataRoot() / "本店" / f);
  }
  const auto before = test::Tree(Disk());
  const auto after = Exported();
  int olds = 0, news = 0;
  // Every other step: each kind of step is met (a kill costs a whole export).
  const int rounds = test::KillAtSteps(
      2, [&] { WriteOldDisk(); },
      [&] { mainwin::WriteExport(m, Disk(), 0, months, [] { return false; }); },
      [&](int n) {
        const mainwin::ExportLeftover left = mainwin::FinishExport(Disk());
        ASSERT_FALSE(left.Unfinished) << "killed at step " << n;
        EXPECT_TRUE(left.NotRemoved.empty()) << "killed at step " << n;
        const auto tree = test::Tree(Disk());
        EXPECT_TRUE(tree == before || tree == after) << "killed at step " << n;
        (tree == before ? olds : news) += 1;
        EXPECT_TRUE(WorkLeft().empty()) << "killed at step " << n;
      });
  EXPECT_GT(rounds, 8);
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 8);
}

// An earlier version built the new folder beside the old one and moved the
// old one's folders into it before the swap; a kill there left them in the
// work folder, and the next export removed it with them.
TEST_P(ExportWriteTest, WorkFoldersOfAnEarlierVersionGiveBackTheFoldersTheyHold) {
  struct Case {
    const char* what;
    bool deptFolder;  // the department's own folder was still there
    bool oldFolder;   // it had been set aside as "本店..old"
  };
  const Case cases[] = {
      {"killed while folders moved", true, false},
      {"killed after setting the old folder aside", false, true},
      {"killed before removing the old folder", true, true},
  };
  for (const Case& c : cases) {
    WriteOldDisk();
    fs::create_directories(Disk() / "本店..new");
    fs::rename(Disk() / "本店" / "sub", Disk() / "本店..new" / "sub");
    dir.WriteBytes("usb/qxvemo/本店..new/meibo.dat", "a copy");
    if (c.oldFolder) fs::rename(Disk() / "本店", Disk() / "本店..old");
    if (c.oldFolder && c.deptFolder) fs::create_directories(Disk() / "本店");
    ASSERT_TRUE(mainwin::WriteExport(m, Disk(), 0, months, [] { return false; })) << c.what;
    EXPECT_EQ(test::Tree(Disk()), Exported()) << c.what;
    EXPECT_TRUE(WorkLeft().empty()) << c.what;
  }
}

TEST_P(ExportWriteTest, AFailureThatIsNotRetriedLeavesTheDisksDepartmentAsItWas) {
  const auto before = test::Tree(Disk());
  // Writes 1..18 build the new department folder; none of them may show.
  for (int n : {1, 7, 18}) {
    platform::FailNthWriteForTests(n);
    int asked = 0;
    EXPECT_FALSE(mainwin::WriteExport(m, Disk(), 0, months, [&] {
      ++asked;
      return false;
    }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(test::Tree(Disk()), before) << "failing write " << n;
    EXPECT_EQ(std::distance(fs::directory_iterator(Disk()), fs::directory_iterator()), 2)
        << "a work folder was left";
  }
}

TEST_P(ExportWriteTest, RetryingTheFailedStepFinishesTheExport) {
  platform::FailNthWriteForTests(5);
  int asked = 0;
  ASSERT_TRUE(mainwin::WriteExport(m, Disk(), 0, months, [&] { return ++asked == 1; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(test::Bytes(Disk() / "本店" / "meibo.dat"),
            test::Bytes(dir.DataRoot() / "本店" / "meibo.dat"));
  EXPECT_FALSE(fs::exists(Disk() / "本店" / "vem20259.dat"));
}

// A recovery or an automatic backup killed at any step, followed by the
// next start's sweep.
class KilledCopyTest : public ExchangeProcTest {
 protected:
  // Each file as its reader takes it: every copy checks what it takes.
  void WriteDataFolder() {
    fs::remove_all(dir.DataRoot());
    test::WriteDepartmentTable(dir.DataRoot(), {"本店", "支店"});
    std::vector<core::StaffRecord> staff(1);
    staff[0].StaffId = 1;
    staff[0].StaffName = "本体";
    fs::create_directories(dir.DataRoot() / "本店");
    ASSERT_EQ(core::SaveStaff(dir.DataRoot() / "本店/meibo.dat", staff), FileResult::Ok);
    core::MonthState january;
    core::AppendRosterRow(january, 1);
    ASSERT_EQ(core::SaveMonthData(dir.DataRoot() / "本店/vem20261.dat", january), FileResult::Ok);
  }
  // A backup on the medium, each file written by its own writer.
  void WriteBackup() {
    std::vector<core::StaffRecord> staff(1);
    staff[0].StaffId = 5;
    staff[0].StaffName = "バックアップ";
    fs::create_directories(P("usb/qxvemo/本店"));
    ASSERT_EQ(core::SaveStaff(P("usb/qxvemo/本店/meibo.dat"), staff), FileResult::Ok);
    fs::create_directories(P("usb/qxvemo/支店"));
    test::WriteMonthFiles(P("usb/qxvemo/支店"), 2025, 1, 9);
  }
  // What a swap leaves beside the data folder and the automatic backup, a
  // claimed place's random part shown as "-*".
  std::vector<std::string> LeftBeside() const {
    std::vector<std::string> left;
    for (const std::string& name : test::NamesIn(dir.Drive()))
      if (name.starts_with(".qxvemo") || name.starts_with("qxvemobu.")) left.push_back(name);
    return left;
  }
};

TEST_P(KilledCopyTest, ARecoveryKilledAtAnyStepLeavesTheOldOrTheRecoveredDataFolder) {
  WriteBackup();
  WriteDataFolder();
  const auto before = test::Tree(dir.DataRoot());
  auto after = before;
  for (const auto& [file, bytes] : test::Tree(P("usb/qxvemo"))) after[file] = bytes;
  int olds = 0, news = 0;
  const int steps = test::KillAtSteps(
      1, [&] { WriteDataFolder(); }, [&] { mainwin::RecoverDataFolder(m, P("usb")); },
      [&](int n) {
        const core::LeftoverSweep swept = core::SweepLeftovers(m);
        EXPECT_EQ(swept.UnfinishedRecovery, "") << "killed at step " << n;
        const auto tree = test::Tree(dir.DataRoot());
        EXPECT_TRUE(tree == before || tree == after) << "killed at step " << n;
        (tree == before ? olds : news) += 1;
        EXPECT_TRUE(LeftBeside().empty()) << "killed at step " << n;
      });
  EXPECT_GT(steps, 6);
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

TEST_P(KilledCopyTest, AnAutomaticBackupKilledAtAnyStepIsTheOldOrTheNewBackup) {
  WriteDataFolder();
  const auto data = test::Tree(dir.DataRoot());
  const std::map<std::string, std::string> last = {{"本店/meibo.dat", "last backup"}};
  int olds = 0, news = 0;
  test::KillAtSteps(
      1,
      [&] {
        fs::remove_all(core::BackupRoot(m));
        dir.WriteBytes("qxvemobu/本店/meibo.dat", "last backup");
      },
      [&] { mainwin::RefreshAutoBackup(m); },
      [&](int n) {
        core::SweepLeftovers(m);
        const auto tree = test::Tree(core::BackupRoot(m));
        EXPECT_TRUE(tree == last || tree == data) << "killed at step " << n;
        (tree == last ? olds : news) += 1;
        EXPECT_TRUE(LeftBeside().empty()) << "killed at step " << n;
      });
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

// A recovery into a data folder kept elsewhere through a link, killed at
// any step: the next start finishes or drops it beside the folder the link
// leads to. The data folder is the old one or the recovered one, the link
// stays, and nothing is left beside the folder.
TEST_P(KilledCopyTest, ARecoveryThroughALinkKilledAtAnyStepLeavesTheOldOrTheRecoveredDataFolder) {
  WriteBackup();
  const fs::path real = P("elsewhere/qxvemo");
  auto setUp = [&] {
    fs::remove_all(P("elsewhere"));
    WriteDataFolder();
    fs::create_directories(P("elsewhere"));
    fs::rename(dir.DataRoot(), real);
    fs::create_directory_symlink(real, dir.DataRoot());
  };
  setUp();
  const auto before = test::Tree(real);
  auto after = before;
  for (const auto& [file, bytes] : test::Tree(P("usb/qxvemo"))) after[file] = bytes;
  int olds = 0, news = 0;
  const int steps = test::KillAtSteps(
      1, setUp, [&] { mainwin::RecoverDataFolder(m, P("usb")); },
      [&](int n) {
        const core::LeftoverSweep swept = core::SweepLeftovers(m);
        EXPECT_EQ(swept.UnfinishedRecovery, "") << "killed at step " << n;
        EXPECT_TRUE(swept.NotRemoved.empty()) << "killed at step " << n;
        const auto tree = test::Tree(real);
        EXPECT_TRUE(tree == before || tree == after) << "killed at step " << n;
        (tree == before ? olds : news) += 1;
        EXPECT_EQ(fs::read_symlink(dir.DataRoot()), real) << "killed at step " << n;
        EXPECT_EQ(test::NamesIn(P("elsewhere")), std::vector<std::string>{"qxvemo"})
            << "killed at step " << n;
      });
  EXPECT_GT(steps, 6);
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

// A recovery whose new data folder is gone cannot be finished: the old one
// comes back and the start names the backup to recover from again.
TEST_P(KilledCopyTest, ARecoveryThatCannotBeFinishedNamesItsBackup) {
  WriteDataFolder();
  const auto before = test::Tree(dir.DataRoot());
  const platform::SwapPlaces p = platform::MergePlaces(dir.DataRoot());
  fs::rename(dir.DataRoot(), p.Old);
  const platform::StagedSet set{(P("usb") / "qxvemo").string(), {{"rozive.dat", false, 10}}};
  ASSERT_TRUE(platform::WriteJournal(p.Journal, set));
  const core::LeftoverSweep swept = core::SweepLeftovers(m);
  EXPECT_EQ(swept.UnfinishedRecovery, (P("usb") / "qxvemo").string());
  EXPECT_FALSE(swept.MustStop);
  EXPECT_EQ(test::Tree(dir.DataRoot()), before);
  EXPECT_TRUE(LeftBeside().empty());
}

TEST_P(ExportWriteTest, ADepartmentFolderThatIsALinkIsNeitherEmptiedNorWrittenThrough) {
  fs::rename(Disk() / "本店", P("elsewhere"));
  fs::create_directory_symlink(P("elsewhere"), Disk() / "本店");
  const auto outside = test::Tree(P("elsewhere"));
  EXPECT_FALSE(mainwin::WriteExport(m, Disk(), 0, months, [] { return false; }));
  EXPECT_EQ(test::Tree(P("elsewhere")), outside);
  EXPECT_TRUE(fs::is_symlink(Disk() / "本店"));
}

// The disk may have changed since the screen looked at it: the export
// itself refuses a data folder or place that is a link, and the own data
// folder, before it finishes, stages or writes anything.
TEST_P(ExportWriteTest, ALinkedOrOwnDataFolderIsRefusedByTheExportItself) {
  fs::rename(P("usb"), P("elsewhere"));
  fs::create_directories(P("usb"));
  fs::create_directory_symlink(P("elsewhere/qxvemo"), Disk());
  fs::create_directory_symlink(P("elsewhere"), P("linked-usb"));
  const auto outside = test::Tree(P("elsewhere"));
  const auto own = test::Tree(dir.DataRoot());
  for (const fs::path& disk : {Disk(), P("linked-usb/qxvemo"), dir.DataRoot()}) {
    EXPECT_FALSE(mainwin::WriteExport(m, disk, 0, months, [] { return false; })) << disk;
    EXPECT_EQ(test::Tree(P("elsewhere")), outside) << disk;
    EXPECT_EQ(test::Tree(dir.DataRoot()), own) << disk;
  }
  EXPECT_TRUE(fs::is_symlink(Disk()));
}

class ImportCopyTest : public ExchangeProcTest {
 protected:
  void SetUp() override {
    ExchangeProcTest::SetUp();
    test::WriteDeptFiles(Own(), 1);
    test::WriteDeptFiles(Disk(), 2);
    for (const YearMonth& ym : months) {
      test::WriteMonthFiles(Own(), ym.Year, ym.Month, 100 + ym.Month);
      test::WriteMonthFiles(Disk(), ym.Year, ym.Month, 200 + ym.Month);
    }
  }
  fs::path Own() const { return dir.DataRoot() / "本店"; }
  fs::path Disk() const { return P("usb/qxvemo/本店"); }

  const std::vector<YearMonth> months = {{2025, 12}, {2025, 11}};
};

TEST_P(ImportCopyTest, AFileItsReaderRefusesReplacesNothingAndIsNamed) {
  dir.WriteBytes("usb/qxvemo/本店/vem202512.dat", "3\r\n");
  fs::remove(Disk() / "mt202511.dat");  // a missing month file is skipped
  const std::string ownMonth = test::Bytes(Own() / "vem202512.dat");
  const std::string ownFlags = test::Bytes(Own() / "mt202511.dat");
  const auto problems = mainwin::ImportDeptFolder(Disk(), Own(), months);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].DiskFile, Disk() / "vem202512.dat");
  EXPECT_EQ(problems[0].Status, FileResult::Damaged);
  EXPECT_EQ(test::Bytes(Own() / "vem202512.dat"), ownMonth);
  EXPECT_EQ(test::Bytes(Own() / "mt202511.dat"), ownFlags);
  EXPECT_EQ(test::Bytes(Own() / "meibo.dat"), test::Bytes(Disk() / "meibo.dat"));
}

TEST_P(ImportCopyTest, AMissingStaffFileAndAFailedCopyAreNamedAndTheRestGoesOn) {
  fs::remove(Disk() / "meibo.dat");
  const std::string ownStaff = test::Bytes(Own() / "meibo.dat");
  const std::string ownMonth = test::Bytes(Own() / "vem202512.dat");
  platform::FailNthWriteForTests(1);
  const auto problems = mainwin::ImportDeptFolder(Disk(), Own(), months);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].DiskFile, Disk() / "vem202512.dat");
  EXPECT_EQ(problems[0].Status, FileResult::WriteFailed);
  EXPECT_EQ(problems[1].DiskFile, Disk() / "meibo.dat");
  EXPECT_EQ(problems[1].Status, FileResult::Missing);
  EXPECT_EQ(test::Bytes(Own() / "vem202512.dat"), ownMonth);  // whole, the old one
  EXPECT_EQ(test::Bytes(Own() / "meibo.dat"), ownStaff);
  EXPECT_EQ(test::Bytes(Own() / "kinmu.dat"), test::Bytes(Disk() / "kinmu.dat"));
}

TEST_P(ImportCopyTest, LinksPipesAndOversizedFilesAreDamagedAndReplaceNothing) {
  dir.WriteBytes("elsewhere/kinmu.dat", test::Bytes(Disk() / "kinmu.dat"));
  test::WriteMonthFiles(P("elsewhere"), 2025, 12, 999);
  struct Case {
    const char* file;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"vem202512.dat",
       [&](const fs::path& p) { fs::create_symlink(P("elsewhere/vem202512.dat"), p); }},
      {"kinmu.dat", [&](const fs::path& p) { fs::create_symlink(P("elsewhere/kinmu.dat"), p); }},
      {"mt202512.dat", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      // Sparse: no room on the disk, and refused by its size alone.
      {"kkd202512.dat",
       [](const fs::path& p) {
         ASSERT_TRUE(platform::WriteFileAtomically(p, ""));
         fs::resize_file(p, 2ull << 30);
       }},
  };
  std::map<std::string, std::string> own;
  for (const Case& c : cases) {
    own[c.file] = test::Bytes(Own() / c.file);
    fs::remove(Disk() / c.file);
    c.make(Disk() / c.file);
  }
  const auto problems = mainwin::ImportDeptFolder(Disk(), Own(), months);
  std::vector<fs::path> named;
  for (const auto& p : problems) {
    EXPECT_EQ(p.Status, FileResult::Damaged) << p.DiskFile;
    named.push_back(p.DiskFile);
  }
  EXPECT_EQ(named, (std::vector<fs::path>{Disk() / "vem202512.dat", Disk() / "mt202512.dat",
                                         Disk() / "kkd202512.dat", Disk() / "kinmu.dat"}));
  for (const Case& c : cases) EXPECT_EQ(test::Bytes(Own() / c.file), own[c.file]) << c.file;
  EXPECT_EQ(test::Bytes(Own() / "vem202511.dat"), test::Bytes(Disk() / "vem202511.dat"));
}

// Writes the journal a swap or an export would write of the set `folder`
// holds now, as a medium made to look like one.
void ClaimSet(const fs::path& folder, const std::string& note, const fs::path& journal) {
  platform::StagedSet set{note, {}};
  ASSERT_TRUE(platform::ListStagedSet(folder, set));
  ASSERT_TRUE(platform::WriteJournal(journal, set));
}
// The same in the journal of the places `p` a swap claimed, naming them.
void ClaimSet(const fs::path& folder, const std::string& note, const platform::SwapPlaces& p) {
  platform::StagedSet set{note, {}};
  set.Staging = p.Staging.filename().string();
  set.Old = p.Old.filename().string();
  ASSERT_TRUE(platform::ListStagedSet(folder, set));
  ASSERT_TRUE(platform::WriteJournal(p.Journal, set));
}
// Places claimed for a swap into `target` (places as MergePlaces or
// RefreshPlaces give them), the claim written.
platform::SwapPlaces Claim(const platform::SwapPlaces& target) {
  const std::optional<platform::SwapPlaces> p = platform::ClaimSwap(target, "x");
  EXPECT_TRUE(p.has_value());
  return p.value_or(target);
}

// The medium's journal and staging come from the medium: the backup and the
// recovery finish none they cannot prove whole and their own, drop what the
// journal proves their own without following anything, leave the rest as
// it is, and go on with the medium's real backup. A staging an earlier
// version's journal names but does not prove is named and keeps the backup
// from starting; the recovery, which writes nothing there, reads the
// backup beside it.
TEST_P(KilledCopyTest, ABackupOrRecoveryFinishesNoStagingOfTheMediumItCannotProve) {
  struct Layout {
    const char* what;
    std::function<void(const platform::SwapPlaces&)> make;
    std::vector<std::string> left;  // beside the medium's qxvemo afterwards
    bool blocked = false;
  };
  auto otherSet = [&] {
    dir.WriteBytes("elsewhere/rozive.dat", "another data set");
    dir.WriteBytes("elsewhere/本店/meibo.dat", "other staff");
  };
  const std::vector<std::string> alone = {"qxvemo"};
  const Layout layouts[] = {
      {"a journal listing a data set elsewhere, the staging a link to it",
       [&](const platform::SwapPlaces& p) {
         otherSet();
         fs::create_directory_symlink(P("elsewhere"), p.Staging);
         ClaimSet(P("elsewhere"), "/media/x", p);
       },
       alone},
      {"the staging a plain file",
       [&](const platform::SwapPlaces& p) {
         std::ofstream(p.Staging) << "a file";
         ClaimSet(P("usb/qxvemo"), "/media/x", p);
       },
       alone},
      {"a partial set: one 本店/meibo.dat of junk",
       [&](const platform::SwapPlaces& p) {
         ClaimSet(P("usb/qxvemo"), "/media/x", p);
         dir.WriteBytes(p.Staging.lexically_relative(dir.Drive()) / "本店/meibo.dat", "junk");
       },
       alone},
      // No journal of the program: what it names or not is left as it is.
      {"any bytes in the journal, the staging a link to a data set elsewhere",
       [&](const platform::SwapPlaces& p) {
         otherSet();
         fs::create_directory_symlink(P("elsewhere"), p.Staging);
         std::ofstream(p.Journal) << "any bytes";
       },
       {".qxvemo.merge-*", "qxvemo"}},
      {"the journal a pipe",
       [&](const platform::SwapPlaces& p) {
         dir.WriteBytes(p.Staging.lexically_relative(dir.Drive()) / "本店/meibo.dat", "junk");
         fs::remove(p.Journal);
         ASSERT_EQ(::mkfifo(p.Journal.c_str(), 0644), 0);
       },
       {".qxvemo.merge-*", "qxvemo"}},
      {"an earlier version's journal listing a data set elsewhere, its staging a link to it",
       [&](const platform::SwapPlaces&) {
         otherSet();
         const platform::SwapPlaces fixed = platform::MergePlaces(P("usb/qxvemo"));
         fs::create_directory_symlink(P("elsewhere"), fixed.Staging);
         ClaimSet(P("elsewhere"), "/media/x", fixed.Journal);
       },
       {".qxvemo.merge", ".qxvemo.swap", "qxvemo"}, true},
  };
  for (const Layout& l : layouts) {
    for (const bool recovery : {true, false}) {
      SCOPED_TRACE(std::string(l.what) + (recovery ? ": recovery" : ": backup"));
      fs::remove_all(P("usb"));
      fs::remove_all(P("elsewhere"));
      WriteDataFolder();
      WriteBackup();
      l.make(Claim(platform::MergePlaces(P("usb/qxvemo"))));
      const auto elsewhere = test::Tree(P("elsewhere"));
      const auto data = test::Tree(dir.DataRoot());
      const auto backup = test::Tree(P("usb/qxvemo"));
      auto merged = recovery ? data : backup;
      for (const auto& [file, bytes] : recovery ? backup : data) merged[file] = bytes;
      const bool blocked = l.blocked && !recovery;
      if (blocked) merged = backup;
      const platform::TreeCopyResult copied = recovery ? mainwin::RecoverDataFolder(m, P("usb"))
                                                       : mainwin::BackUpDataFolder(m, P("usb"));
      EXPECT_EQ(copied.Copied, !blocked);
      EXPECT_EQ(test::Tree(recovery ? dir.DataRoot() : P("usb/qxvemo")), merged);
      EXPECT_EQ(test::Tree(recovery ? P("usb/qxvemo") : dir.DataRoot()), recovery ? backup : data);
      EXPECT_TRUE(copied.LeftOut.empty());
      EXPECT_EQ(copied.NotRemoved,
                blocked ? platform::MergePlaces(P("usb/qxvemo")).Staging : fs::path());
      EXPECT_FALSE(fs::is_symlink(P("usb/qxvemo")));
      EXPECT_EQ(test::Tree(P("elsewhere")), elsewhere);
      EXPECT_EQ(test::NamesIn(P("usb")), l.left);
    }
  }
}

// The same beside the data folder and the automatic backup at start: the
// start never puts an unproven staging in their place, drops what the
// journal proves its own, leaves the rest, and names what an earlier
// version's journal names but does not prove.
TEST_P(KilledCopyTest, TheStartPutsNoUnprovenStagingInPlaceOfTheDataFolderOrItsBackup) {
  struct Layout {
    const char* what;
    // Given the fixed places and those claimed, with the claim written.
    std::function<void(const platform::SwapPlaces& fixed, const platform::SwapPlaces& p)> make;
    bool stagingStays = false;  // nothing proves it the program's
    bool named = false;         // and the start says so
  };
  const Layout layouts[] = {
      {"an empty staging and its claim, which lists nothing",
       [&](const platform::SwapPlaces&, const platform::SwapPlaces& p) {
         fs::create_directories(p.Staging);
       }},
      {"the staging a link to a set elsewhere that the journal lists",
       [&](const platform::SwapPlaces&, const platform::SwapPlaces& p) {
         dir.WriteBytes("elsewhere/rozive.dat", "another data set");
         fs::create_directory_symlink(P("elsewhere"), p.Staging);
         ClaimSet(P("elsewhere"), "x", p);
       }},
      {"an empty staging and any bytes in the journal",
       [&](const platform::SwapPlaces&, const platform::SwapPlaces& p) {
         fs::create_directories(p.Staging);
         std::ofstream(p.Journal) << "any bytes";
       },
       true},
      {"the journal a pipe",
       [&](const platform::SwapPlaces&, const platform::SwapPlaces& p) {
         dir.WriteBytes(p.Staging.lexically_relative(dir.Drive()) / "rozive.dat", "junk");
         fs::remove(p.Journal);
         ASSERT_EQ(::mkfifo(p.Journal.c_str(), 0644), 0);
       },
       true},
      {"an earlier version's journal listing a set elsewhere, its staging a link to it",
       [&](const platform::SwapPlaces& fixed, const platform::SwapPlaces&) {
         dir.WriteBytes("elsewhere/rozive.dat", "another data set");
         fs::create_directory_symlink(P("elsewhere"), fixed.Staging);
         ClaimSet(P("elsewhere"), "x", fixed.Journal);
       },
       true, true},
  };
  for (const Layout& l : layouts) {
    for (const bool ofDataFolder : {true, false}) {
      SCOPED_TRACE(std::string(l.what) + (ofDataFolder ? ": data folder" : ": automatic backup"));
      std::vector<fs::path> swaps;
      for (const auto& e : fs::directory_iterator(dir.Drive())) {
        const std::string name = e.path().filename();
        if (name.starts_with(".qxvemo") || name.starts_with("qxvemobu.")) swaps.push_back(e.path());
      }
      for (const fs::path& left : swaps) fs::remove_all(left);
      fs::remove_all(P("elsewhere"));
      fs::remove_all(core::BackupRoot(m));
      WriteDataFolder();
      dir.WriteBytes("qxvemobu/本店/meibo.dat", "last backup");
      const fs::path target = ofDataFolder ? dir.DataRoot() : core::BackupRoot(m);
      const platform::SwapPlaces fixed = ofDataFolder ? platform::MergePlaces(target)
                                                      : platform::RefreshPlaces(target);
      l.make(fixed, Claim(fixed));
      const auto before = test::Tree(target);
      const auto elsewhere = test::Tree(P("elsewhere"));
      const core::LeftoverSweep swept = core::SweepLeftovers(m);
      EXPECT_EQ(swept.UnfinishedRecovery, "");
      EXPECT_FALSE(swept.MustStop);
      EXPECT_EQ(test::Tree(target), before);
      EXPECT_FALSE(fs::is_symlink(target));
      EXPECT_EQ(test::Tree(P("elsewhere")), elsewhere);
      // A journal an earlier version left stays with what it names.
      EXPECT_EQ(LeftBeside().size(), l.stagingStays ? 1u + l.named : 0u);
      EXPECT_EQ(swept.NotRemoved, l.named ? std::vector<std::string>{fixed.Staging.string()}
                                          : std::vector<std::string>{});
    }
  }
}

// A backup file that its reader finds damaged is left out and named; the
// data folder keeps its own file of that name, and every other file of the
// backup is recovered.
TEST_P(KilledCopyTest, ADamagedFileOfTheBackupReplacesNothingAndIsNamed) {
  WriteBackup();
  test::WriteMonthFiles(dir.DataRoot() / "本店", 2026, 12, 7);
  const std::string own = test::Bytes(dir.DataRoot() / "本店/vem202612.dat");
  dir.WriteBytes("usb/qxvemo/本店/vem202612.dat", "garbage\r\n");
  dir.WriteBytes("usb/qxvemo/支店/vem202611.dat", "garbage only in the backup\r\n");
  const platform::TreeCopyResult copied = mainwin::RecoverDataFolder(m, P("usb"));
  ASSERT_TRUE(copied);
  std::vector<std::string> named;
  for (const platform::LeftOutEntry& d : copied.LeftOut) {
    EXPECT_EQ(d.Reason, platform::LeftOutReason::Damaged) << d.Path;
    named.push_back(d.Path.string());
  }
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"支店/vem202611.dat", "本店/vem202612.dat"}));
  EXPECT_EQ(test::Bytes(dir.DataRoot() / "本店/vem202612.dat"), own);
  EXPECT_FALSE(fs::exists(dir.DataRoot() / "支店/vem202611.dat"));
  EXPECT_EQ(test::Bytes(dir.DataRoot() / "本店/meibo.dat"),
            test::Bytes(P("usb/qxvemo/本店/meibo.dat")));
  EXPECT_EQ(test::Bytes(dir.DataRoot() / "支店/vem20251.dat"),
            test::Bytes(P("usb/qxvemo/支店/vem20251.dat")));
}

// A medium's file may be written elsewhere by a tool that keeps its time:
// one damaged so, of the size and time of the data folder's copy an
// earlier recovery made of it, is judged by its reader all the same.
TEST_P(KilledCopyTest, ARecoveryJudgesAFileOfTheDisksOfTheTimeOfTheDataFoldersCopy) {
  WriteBackup();
  const fs::path onDisk = P("usb/qxvemo/本店/meibo.dat");
  const std::string good = test::Bytes(onDisk);
  const auto then = fs::last_write_time(onDisk) - std::chrono::hours(24);
  fs::last_write_time(onDisk, then);
  ASSERT_TRUE(mainwin::RecoverDataFolder(m, P("usb")));
  ASSERT_EQ(test::Bytes(dir.DataRoot() / "本店/meibo.dat"), good);
  std::string damaged(good.size(), '\x01');
  dir.WriteBytes("usb/qxvemo/本店/meibo.dat", damaged);
  fs::last_write_time(onDisk, then);
  const platform::TreeCopyResult copied = mainwin::RecoverDataFolder(m, P("usb"));
  ASSERT_TRUE(copied);
  ASSERT_EQ(copied.LeftOut.size(), 1u);
  EXPECT_EQ(copied.LeftOut[0].Path, fs::path("本店/meibo.dat"));
  EXPECT_EQ(copied.LeftOut[0].Reason, platform::LeftOutReason::Damaged);
  EXPECT_EQ(test::Bytes(dir.DataRoot() / "本店/meibo.dat"), good);
}

// A damaged file the user had replaced is kept beside it under a name that
// says so: the manual and the automatic backup carry that copy like any
// other file, and a recovery brings it back without naming it damaged.
TEST_P(KilledCopyTest, KeptDamagedCopiesGoWithEveryBackupAndComeBackWithARecovery) {
  WriteDataFolder();
  const std::map<std::string, std::string> kept = {
      {"rozive.dat.damaged", "2\r\n\"A\"\r\n"},
      {"本店/kinmu.dat.damaged", "3\r\n101\r\n"},
      {"本店/mt20268.dat.damaged", "1\r\n0\r\n"},
      {"本店/KYDAY.DAT.damaged2", "x\r\n"}};
  for (const auto& [file, bytes] : kept) dir.WriteBytes("qxvemo/" + file, bytes);
  const platform::TreeCopyResult backedUp = mainwin::BackUpDataFolder(m, P("usb"));
  ASSERT_TRUE(backedUp);
  EXPECT_TRUE(backedUp.LeftOut.empty());
  ASSERT_TRUE(mainwin::RefreshAutoBackup(m));
  for (const auto& [file, bytes] : kept) {
    EXPECT_EQ(test::Bytes(P("usb/qxvemo") / file), bytes) << file;
    EXPECT_EQ(test::Bytes(core::BackupRoot(m) / file), bytes) << file;
    fs::remove(dir.DataRoot() / file);
  }
  const platform::TreeCopyResult recovered = mainwin::RecoverDataFolder(m, P("usb"));
  ASSERT_TRUE(recovered);
  EXPECT_TRUE(recovered.LeftOut.empty());
  for (const auto& [file, bytes] : kept) EXPECT_EQ(test::Bytes(dir.DataRoot() / file), bytes) << file;
}

// An export's journal and staging on the exchange disk come from the disk:
// the next operation on it (export, import, child start: each calls
// FinishExport first) moves and deletes nothing for one it cannot prove.
TEST_P(ExportWriteTest, AnExportJournalThatProvesNoStagingMovesAndDeletesNothing) {
  const fs::path journal = Disk() / "..export.swap";
  const fs::path staging = mainwin::ExportStaging(Disk());
  // A staging as an export builds it, elsewhere.
  auto model = [&](const fs::path& at) {
    dir.WriteBytes((at / "本店/kinmu.dat").lexically_relative(dir.Drive()), "staged kinds");
    dir.WriteBytes((at / "kore.dat").lexically_relative(dir.Drive()), "0\r\n");
  };
  struct Layout {
    const char* what;
    std::function<void()> make;
  };
  const Layout layouts[] = {
      {"a journal of an earlier form, the staging a link to a folder elsewhere",
       [&] {
         model(P("elsewhere"));
         fs::create_directory_symlink(P("elsewhere"), staging);
         dir.WriteBytes("usb/qxvemo/..export.swap", "本店\nkinmu.dat");
       }},
      {"a journal listing that folder, the staging a link to it",
       [&] {
         model(P("elsewhere"));
         fs::create_directory_symlink(P("elsewhere"), staging);
         ClaimSet(P("elsewhere"), "本店", journal);
       }},
      {"the staging a link to the own data folder",
       [&] {
         fs::create_directory_symlink(dir.DataRoot(), staging);
         dir.WriteBytes("usb/qxvemo/..export.swap", "本店\nttid.dat\nrozive.dat\npassw.dat");
       }},
      {"the staging's department folder a link",
       [&] {
         model(P("elsewhere"));
         model(staging);
         ClaimSet(staging, "本店", journal);
         fs::remove_all(staging / "本店");
         fs::create_directory_symlink(P("elsewhere/本店"), staging / "本店");
       }},
      {"a journal naming 本店 with no staging",
       [&] {
         model(P("model"));
         ClaimSet(P("model"), "本店", journal);
         fs::remove_all(P("model"));
       }},
      {"a journal of an earlier form naming 本店 with no staging",
       [&] { dir.WriteBytes("usb/qxvemo/..export.swap", "本店"); }},
      {"a partial staging",
       [&] {
         model(staging);
         dir.WriteBytes("usb/qxvemo/..export/本店/meibo.dat", "staged staff");
         ClaimSet(staging, "本店", journal);
         fs::remove(staging / "本店/meibo.dat");
       }},
      {"a staging whose listed department is another's",
       [&] {
         model(staging);
         ClaimSet(staging, "支店", journal);
       }},
      {"the journal a pipe",
       [&] {
         model(staging);
         ASSERT_EQ(::mkfifo(journal.c_str(), 0644), 0);
       }},
  };
  for (const Layout& l : layouts) {
    WriteOldDisk();
    fs::remove_all(P("elsewhere"));
    l.make();
    const auto dept = test::Tree(Disk() / "本店");
    const auto elsewhere = test::Tree(P("elsewhere"));
    const auto data = test::Tree(dir.DataRoot());
    const mainwin::ExportLeftover left = mainwin::FinishExport(Disk());
    ASSERT_FALSE(left.Unfinished) << l.what;
    EXPECT_TRUE(left.NotRemoved.empty()) << l.what;
    EXPECT_EQ(test::Tree(Disk() / "本店"), dept) << l.what;
    EXPECT_EQ(test::Tree(P("elsewhere")), elsewhere) << l.what;
    EXPECT_EQ(test::Tree(dir.DataRoot()), data) << l.what;
    EXPECT_TRUE(WorkLeft().empty()) << l.what;
    // The disk takes the next export as ever.
    ASSERT_TRUE(mainwin::WriteExport(m, Disk(), 0, months, [] { return false; })) << l.what;
    EXPECT_EQ(test::Tree(Disk()), Exported()) << l.what;
  }
}

// A proven staging whose files cannot all go in place: one that never can
// (a folder where a file goes) is dropped before anything is deleted; one
// that fails on the way is told (false), has deleted nothing, and is
// finished once the way is clear.
TEST_P(ExportWriteTest, AFinishThatCannotPutEveryFileInPlaceDeletesNothing) {
  const fs::path journal = Disk() / "..export.swap";
  const fs::path staging = mainwin::ExportStaging(Disk());
  auto stage = [&] {
    dir.WriteBytes("usb/qxvemo/..export/本店/kinmu.dat", "staged kinds");
    dir.WriteBytes("usb/qxvemo/..export/kore.dat", "0\r\n");
    ClaimSet(staging, "本店", journal);
  };

  WriteOldDisk();
  dir.WriteBytes("usb/qxvemo/本店/kinmu.dat/inner.dat", "a folder where the file goes");
  stage();
  auto dept = test::Tree(Disk() / "本店");
  EXPECT_FALSE(mainwin::FinishExport(Disk()).Unfinished);
  EXPECT_EQ(test::Tree(Disk() / "本店"), dept);
  EXPECT_TRUE(WorkLeft().empty());

  WriteOldDisk();
  dir.WriteBytes("usb/qxvemo/本店/.kinmu.dat.tmp/inner.dat", "in the way of the copy");
  stage();
  dept = test::Tree(Disk() / "本店");
  EXPECT_TRUE(mainwin::FinishExport(Disk()).Unfinished);
  EXPECT_EQ(test::Tree(Disk() / "本店"), dept);
  EXPECT_TRUE(fs::exists(journal));
  fs::remove_all(Disk() / "本店/.kinmu.dat.tmp");
  EXPECT_FALSE(mainwin::FinishExport(Disk()).Unfinished);
  EXPECT_EQ(test::Tree(Disk() / "本店"),
            (std::map<std::string, std::string>{{"kinmu.dat", "staged kinds"},
                                                {"sub/keep.dat", "a folder of its own"}}));
  EXPECT_TRUE(WorkLeft().empty());
}

// An empty folder at the journal's name or at its temporary name is no
// journal and holds nothing: it goes, and the export runs as ever.
TEST_P(ExportWriteTest, EmptyFoldersAtTheJournalsNamesGoAndTheExportRuns) {
  for (const char* name : {"..export.swap", "...export.swap.tmp"}) {
    WriteOldDisk();
    fs::create_directories(Disk() / name);
    ASSERT_TRUE(mainwin::WriteExport(m, Disk(), 0, months, [] { return false; })) << name;
    EXPECT_EQ(test::Tree(Disk()), Exported()) << name;
    EXPECT_TRUE(WorkLeft().empty()) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDisk, ExchangeProcTest, test::kEveryDiskKind, test::DiskKindName);
INSTANTIATE_TEST_SUITE_P(EveryDisk, CounterMergeTest, test::kEveryDiskKind, test::DiskKindName);
INSTANTIATE_TEST_SUITE_P(EveryDisk, ExportWriteTest, test::kEveryDiskKind, test::DiskKindName);
INSTANTIATE_TEST_SUITE_P(EveryDisk, KilledCopyTest, test::kEveryDiskKind, test::DiskKindName);
INSTANTIATE_TEST_SUITE_P(EveryDisk, ImportCopyTest, test::kEveryDiskKind, test::DiskKindName);

}  // namespace
