// Bytes of db2.sqlite (its third page) and of a month file changed where no
// time of either file moves, on a real ext4 disk (an image on a loop device,
// mounted in the test's own mount namespace): on the device itself, as a
// failing disk or a repair tool leaves them; after a backup made while the
// clock ran a day ahead (its copies born "tomorrow"); and in a home moved to
// another place with `cp -a`, whose backups' copies are made after the data
// files. バックアップ and the exit's automatic backup each read the bytes:
// both files are named as damaged and their good copies stay; the rest is
// backed up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/DataModel.h"
#include "core/Paths.h"
#include "main/Exchange.h"
#include "main/ExchangeFixture.h"
#include "main/MainProcs.h"
#include "platform/BankDatabase.h"
#include "support/Ext4Image.h"
#include "support/FolderFiles.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kDept = "本店";

class BelowFileSystemTest : public ::testing::Test {
 public:
  test::TempDataDir dir;
  fs::path disk = dir.Drive() / "disk";
  fs::path home, month, bank;
  core::DataModel m;

  // A data folder in `at` on the disk: the bank database of several pages,
  // a department's month files and staff file, all last written yesterday.
  void WriteHome(const fs::path& at) {
    UseHome(at);
    const fs::path data = core::DataRoot(m);
    test::WriteDeptFiles(data / kDept, 7);
    test::WriteMonthFiles(data / kDept, 2026, 12, 7);
    {
      platform::BankDatabase db;
      ASSERT_TRUE(db.Open(bank.string()));
      for (int32_t code = 1; code <= 60; ++code)
        ASSERT_TRUE(db.InsertBank(code, "ﾐｽﾞﾎ" + std::to_string(code), "みずほ"));
    }
    ASSERT_GE(fs::file_size(bank), 3 * test::Ext4Image::kBlock);
    for (const auto& [name, bytes] : test::Tree(data)) {
      const fs::path file = data / name;
      fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24));
    }
  }
  void UseHome(const fs::path& at) {
    home = at;
    m.DataDrive = home.string();
    month = core::DataRoot(m) / kDept / core::DayFlagFile(2026, 12);
    bank = core::DataRoot(m) / "db2.sqlite";
  }
  fs::path Stick() const { return home / "usb"; }

  // バックアップ onto the stick and the exit's automatic backup; what each
  // left out.
  std::vector<std::vector<platform::LeftOutEntry>> BackUpBoth() {
    const platform::TreeCopyResult manual = mainwin::BackUpDataFolder(m, Stick());
    const platform::TreeCopyResult exit = mainwin::RefreshAutoBackup(m);
    EXPECT_TRUE(manual.Copied);
    EXPECT_TRUE(exit.Copied);
    std::vector<std::vector<platform::LeftOutEntry>> leftOut = {manual.LeftOut, exit.LeftOut};
    for (auto& each : leftOut)
      std::sort(each.begin(), each.end(),
                [](const auto& a, const auto& b) { return a.Path < b.Path; });
    return leftOut;
  }
  std::vector<fs::path> Backups() const { return {Stick() / "qxvemo", core::BackupRoot(m)}; }

  // Overwrites the damaged parts of both files through the file system,
  // the modification time put back.
  void DamageInPlace() {
    for (const auto& [file, at, length] : Damages()) {
      const auto time = fs::last_write_time(file);
      {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(at));
        f << std::string(length, '\x01');
      }
      fs::last_write_time(file, time);
    }
  }
  struct Damage {
    fs::path file;
    uint64_t at;
    size_t length;
  };
  std::vector<Damage> Damages() const {
    return {{bank, 2 * test::Ext4Image::kBlock, test::Ext4Image::kBlock}, {month, 0, 8}};
  }
};

uint64_t InodeOf(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st.st_ino;
}

// Every time of `file` the disk keeps, birth included, as nanoseconds.
std::vector<int64_t> TimesOf(const fs::path& file) {
  struct statx sx {};
  EXPECT_EQ(::statx(AT_FDCWD, file.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx), 0);
  auto ns = [](const statx_timestamp& t) { return t.tv_sec * 1'000'000'000 + t.tv_nsec; };
  return {ns(sx.stx_mtime), ns(sx.stx_ctime), ns(sx.stx_btime)};
}

TEST_F(BelowFileSystemTest, BytesChangedWhereNoTimeMovesAreNamedByBothBackupsAndTheGoodCopiesStay) {
  struct Row {
    const char* what;
    // Changes the bytes of both files between the backups that held the
    // good copies and the next ones.
    std::function<void(BelowFileSystemTest&, test::Ext4Image&)> change;
  };
  const Row rows[] = {
      {"bytes changed on the device, no time of either file moved",
       [](BelowFileSystemTest& t, test::Ext4Image& image) {
         std::vector<std::pair<uint64_t, std::vector<int64_t>>> before;
         for (const Damage& d : t.Damages()) before.push_back({InodeOf(d.file), TimesOf(d.file)});
         ASSERT_TRUE(image.Unmount()) << image.Why();
         for (size_t i = 0; i < before.size(); ++i) {
           const Damage d = t.Damages()[i];
           EXPECT_TRUE(image.WriteOnDevice(before[i].first, d.at, std::string(d.length, '\x01')));
         }
         ASSERT_TRUE(image.Mount()) << image.Why();
         for (size_t i = 0; i < before.size(); ++i)
           EXPECT_EQ(TimesOf(t.Damages()[i].file), before[i].second);
       }},
      {"the backups made while the clock ran a day ahead, the files written in place since",
       [](BelowFileSystemTest& t, test::Ext4Image& image) {
         std::vector<uint64_t> copies;
         for (const fs::path& backup : t.Backups())
           for (const auto& [name, bytes] : test::Tree(backup))
             copies.push_back(InodeOf(backup / name));
         ASSERT_TRUE(image.Unmount()) << image.Why();
         const int64_t tomorrow = static_cast<int64_t>(std::time(nullptr)) + 86400;
         for (const uint64_t inode : copies)
           ASSERT_TRUE(image.SetBirthAndChangeTime(inode, tomorrow));
         ASSERT_TRUE(image.Mount()) << image.Why();
         t.DamageInPlace();
       }},
      {"the files damaged in place and named once, then the home moved with cp -a",
       [](BelowFileSystemTest& t, test::Ext4Image&) {
         t.DamageInPlace();
         for (const auto& leftOut : t.BackUpBoth()) EXPECT_EQ(leftOut.size(), 2u);
         // The data folder first, its backups after it, as `cp -a` of the
         // home may take them.
         const fs::path moved = t.disk / "moved";
         fs::create_directories(moved);
         for (const char* folder : {"qxvemo", "qxvemobu", "usb"})
           ASSERT_EQ(
               std::system(("cp -a '" + (t.home / folder).string() + "' '" + moved.string() + "/'")
                               .c_str()),
               0);
         t.UseHome(moved);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    test::Ext4Image image(dir.Drive() / "ext4.img", disk);
    if (!image.Skip().empty()) GTEST_SKIP() << image.Skip();
    ASSERT_TRUE(image.Mounted()) << image.Why();
    WriteHome(disk / "home");
    for (const auto& leftOut : BackUpBoth()) EXPECT_TRUE(leftOut.empty());
    const std::string goodMonth = test::Bytes(month), goodBank = test::Bytes(bank);
    // Later than the copies were made, by more than any disk's tick.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    row.change(*this, image);
    ASSERT_NE(test::Bytes(month), goodMonth);
    ASSERT_NE(test::Bytes(bank), goodBank);
    ASSERT_EQ(test::Bytes(month).size(), goodMonth.size());

    const std::vector<platform::LeftOutEntry> named = {
        {"db2.sqlite", platform::LeftOutReason::Damaged},
        {fs::path(kDept) / core::DayFlagFile(2026, 12), platform::LeftOutReason::Damaged}};
    for (const auto& leftOut : BackUpBoth()) EXPECT_EQ(leftOut, named);
    for (const fs::path& backup : Backups()) {
      SCOPED_TRACE(backup);
      // Compared whole, not shown: a database's bytes say nothing on screen.
      EXPECT_TRUE(test::Bytes(backup / "db2.sqlite") == goodBank) << "db2.sqlite replaced";
      EXPECT_TRUE(test::Bytes(backup / kDept / core::DayFlagFile(2026, 12)) == goodMonth)
          << "the month file replaced";
      EXPECT_EQ(test::Bytes(backup / kDept / "meibo.dat"),
                test::Bytes(core::DataRoot(m) / kDept / "meibo.dat"));
    }
    ASSERT_TRUE(image.Unmount()) << image.Why();
  }
}

}  // namespace
