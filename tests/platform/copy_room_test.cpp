// A whole-folder copy that does not fit its target's disk: refused before
// anything is staged where the disk tells its free space, or stopped when a
// write meets the full disk; either way it says so, the target stays as it
// was and nothing of the copy is left beside it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/TreeCopy.h"
#include "support/ClaimedPlaces.h"
#include "support/DiskKinds.h"
#include "support/FolderFiles.h"
#include "support/PrivateMounts.h"
#include "support/RoomText.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using test::Tree;

constexpr uint64_t kMiB = 1 << 20;

uint64_t AnySize(std::string_view) {
  return UINT64_MAX;
}

class CopyRoomTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::FailNthWriteForTests(0); }
  fs::path P(const char* relative) const { return dir_.Drive() / relative; }
  // The copies of the data folder into a target of its own: the automatic
  // backup's refresh, and a merge as the manual backup makes.
  platform::TreeCopyResult Copy(bool merge, const fs::path& from, const fs::path& to) {
    return merge ? platform::MergeCopyTree(from, to, {AnySize, {}})
                 : platform::RefreshCopyTree(from, to, {AnySize, {}});
  }
  test::TempDataDir dir_;
};

// Before anything is written: what the new set takes against what the disk
// has free, a file of the user's however large counted whole, the largest
// files named, largest first and by name where sizes tie.
TEST_F(CopyRoomTest, ACopyThatDoesNotFitIsRefusedBeforeAnythingIsWritten) {
  test::PrivateMounts mounts;
  fs::create_directories(P("small"));
  if (!mounts.Refused().empty() || !mounts.Tmpfs(P("small"), "8m")) GTEST_SKIP() << mounts.Refused();
  for (const bool merge : {false, true}) {
    SCOPED_TRACE(merge ? "a merge" : "a refresh");
    fs::remove_all(P("qxvemo"));
    dir_.WriteBytes("small/qxvemobu/rozive.dat", "the last backup");
    for (const char* name : {"b.dat", "a.dat", "c.dat"})
      dir_.WriteBytes(fs::path("qxvemo/本店") / name, std::string(100, 'x'));
    test::WriteFilled(P("qxvemo/video.mp4"), 9 * kMiB);
    const test::DiskSpace disk = test::SpaceOf(P("small"));
    const platform::TreeCopyResult copied = Copy(merge, P("qxvemo"), P("small/qxvemobu"));
    EXPECT_FALSE(copied);
    ASSERT_TRUE(copied.NoRoom);
    EXPECT_EQ(copied.NoRoom->Needed, 9 * kMiB + 4 * disk.Block);
    EXPECT_EQ(copied.NoRoom->Free, disk.Free);
    EXPECT_EQ(copied.NoRoom->Largest,
              (std::vector<std::pair<fs::path, uint64_t>>{{"video.mp4", 9 * kMiB},
                                                          {"本店/a.dat", 100},
                                                          {"本店/b.dat", 100},
                                                          {"本店/c.dat", 100}}));
    EXPECT_EQ(Tree(P("small/qxvemobu")),
              (std::map<std::string, std::string>{{"rozive.dat", "the last backup"}}));
    EXPECT_EQ(test::NamesIn(P("small")), std::vector<std::string>{"qxvemobu"});
    EXPECT_EQ(test::SpaceOf(P("small")).Free, disk.Free);
  }
}

// On a disk without hard links (a stick) a merge carries the target's own
// files into the new set as copies, beside the old set: they count too. On
// one with hard links they take no room.
TEST_F(CopyRoomTest, AMergeCountsTheTargetsOwnFilesWhereTheDiskTakesNoHardLink) {
  test::PrivateMounts mounts;
  fs::create_directories(P("small"));
  if (!mounts.Refused().empty() || !mounts.Tmpfs(P("small"), "8m")) GTEST_SKIP() << mounts.Refused();
  test::WriteFilled(P("small/qxvemo/old-video.mp4"), 3 * kMiB);
  dir_.WriteBytes("small/qxvemo/rozive.dat", "the old table");
  dir_.WriteBytes("qxvemo/rozive.dat", "the table");
  test::WriteFilled(P("qxvemo/video.mp4"), 3 * kMiB);
  const auto before = Tree(P("small/qxvemo"));
  const test::DiskSpace disk = test::SpaceOf(P("small"));
  for (const test::DiskKind kind : {test::DiskKind::Fat, test::DiskKind::Posix}) {
    const test::DiskKindSeam seam(kind);
    const platform::TreeCopyResult copied = Copy(true, P("qxvemo"), P("small/qxvemo"));
    if (kind == test::DiskKind::Fat) {
      ASSERT_TRUE(copied.NoRoom);
      EXPECT_EQ(copied.NoRoom->Needed, 6 * kMiB + disk.Block);
      EXPECT_EQ(copied.NoRoom->Largest.front(),
                (std::pair<fs::path, uint64_t>{"old-video.mp4", 3 * kMiB}));
      EXPECT_EQ(Tree(P("small/qxvemo")), before);
    } else {
      EXPECT_TRUE(copied);
      EXPECT_EQ(test::Bytes(P("small/qxvemo/rozive.dat")), "the table");
      EXPECT_EQ(fs::file_size(P("small/qxvemo/old-video.mp4")), 3 * kMiB);
    }
    EXPECT_EQ(test::NamesIn(P("small")), std::vector<std::string>{"qxvemo"});
  }
}

// A sparse file of the user's takes what its disk gave it where the target
// keeps holes, and its whole size where it keeps none (a FAT or exFAT
// stick, stood for by the seam): there the copy is refused before anything
// is written, telling the room it needs on that disk.
TEST_F(CopyRoomTest, ASparseFileTakesItsWholeSizeOnADiskWithoutHoles) {
  test::PrivateMounts mounts;
  fs::create_directories(P("small"));
  if (!mounts.Refused().empty() || !mounts.Tmpfs(P("small"), "8m")) GTEST_SKIP() << mounts.Refused();
  dir_.WriteBytes("qxvemo/rozive.dat", "the table");
  std::ofstream(P("qxvemo/sparse.img")).close();
  fs::resize_file(P("qxvemo/sparse.img"), 100 * kMiB);
  const test::DiskSpace disk = test::SpaceOf(P("small"));
  for (const test::DiskKind kind : {test::DiskKind::Posix, test::DiskKind::Fat}) {
    const test::DiskKindSeam seam(kind);
    for (const bool merge : {false, true}) {
      SCOPED_TRACE(std::string(merge ? "a merge" : "a refresh") +
                   (kind == test::DiskKind::Fat ? ", no holes" : ", holes kept"));
      fs::remove_all(P("small/qxvemobu"));
      const platform::TreeCopyResult copied = Copy(merge, P("qxvemo"), P("small/qxvemobu"));
      if (kind == test::DiskKind::Posix) {
        EXPECT_TRUE(copied);
        EXPECT_EQ(fs::file_size(P("small/qxvemobu/sparse.img")), 100 * kMiB);
        continue;
      }
      EXPECT_FALSE(copied);
      ASSERT_TRUE(copied.NoRoom);
      EXPECT_EQ(copied.NoRoom->Needed, 100 * kMiB + disk.Block);
      EXPECT_EQ(copied.NoRoom->Free, disk.Free);
      EXPECT_EQ(test::NamesIn(P("small")), std::vector<std::string>{});
    }
  }
}

// A write that meets a full disk midway (the disk's own bookkeeping or
// another writer took what was counted free; here it runs out of the files
// it can hold, and stood for by the write seam at each step) stops the
// copy: it says so, the target stays as it was, the staging goes. Any other
// failed write is no full disk.
TEST_F(CopyRoomTest, AWriteThatMeetsAFullDiskMidwayStopsTheCopyAndSaysSo) {
  test::PrivateMounts mounts;
  fs::create_directories(P("small"));
  if (!mounts.Refused().empty() || !mounts.Tmpfs(P("small"), "8m,nr_inodes=12"))
    GTEST_SKIP() << mounts.Refused();
  dir_.WriteBytes("small/qxvemobu/rozive.dat", "the last backup");
  for (int i = 0; i < 12; ++i)
    dir_.WriteBytes("qxvemo/本店/vem2026" + std::to_string(i) + ".dat", "month");
  for (const bool merge : {false, true}) {
    SCOPED_TRACE(merge ? "a merge" : "a refresh");
    const platform::TreeCopyResult copied = Copy(merge, P("qxvemo"), P("small/qxvemobu"));
    EXPECT_FALSE(copied);
    ASSERT_TRUE(copied.NoRoom);
    EXPECT_GT(copied.NoRoom->Needed, copied.NoRoom->Free.value_or(0));
    EXPECT_EQ(Tree(P("small/qxvemobu")),
              (std::map<std::string, std::string>{{"rozive.dat", "the last backup"}}));
    EXPECT_EQ(test::NamesIn(P("small")), std::vector<std::string>{"qxvemobu"});
  }
  fs::remove_all(P("qxvemo/本店"));
  dir_.WriteBytes("qxvemo/本店/meibo.dat", "staff");
  dir_.WriteBytes("qxvemo/rozive.dat", "table");
  for (const int error : {ENOSPC, EDQUOT, EIO}) {
    for (int n = 1; n <= 4; ++n) {
      SCOPED_TRACE("error " + std::to_string(error) + " at write " + std::to_string(n));
      platform::FailNthWriteForTests(n, error);
      const platform::TreeCopyResult copied = Copy(true, P("qxvemo"), P("small/qxvemobu"));
      platform::FailNthWriteForTests(0);
      EXPECT_FALSE(copied);
      EXPECT_EQ(copied.NoRoom.has_value(), error != EIO);
      EXPECT_EQ(Tree(P("small/qxvemobu")),
                (std::map<std::string, std::string>{{"rozive.dat", "the last backup"}}));
      EXPECT_EQ(test::NamesIn(P("small")), std::vector<std::string>{"qxvemobu"});
    }
  }
}

}  // namespace
