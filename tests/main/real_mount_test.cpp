// A real disk mounted inside a staging folder, an old set or a leftover: a
// memory file system (another device) and a folder of the same disk mounted
// again (a bind mount, the same device number). The operation that removes
// the folder leaves each with all it holds. Skipped where the machine
// refuses mounting.
#include <gtest/gtest.h>

#include "main/MountedLeftovers.h"
#include "platform/FolderRemoval.h"
#include "support/PrivateMounts.h"

namespace {

namespace fs = std::filesystem;

class RealMountTest : public test::MountedLeftoverTest {};

TEST_F(RealMountTest, TheOperationThatRemovesTheLeftoverLeavesTheMountedDisk) {
  for (const bool bind : {false, true}) {
    for (const test::MountedLeftover& l : test::MountedLeftovers()) {
      SCOPED_TRACE(std::string(bind ? "bind mount: " : "tmpfs: ") + l.what);
      const fs::path leftover = l.leftover(m, Place());
      {
        test::PrivateMounts mounts;
        if (!mounts.Refused().empty()) GTEST_SKIP() << mounts.Refused();
        const fs::path disk = leftover / "disk";
        fs::create_directories(disk);
        dir.WriteBytes(fs::relative(leftover / "rozive.dat", dir.Drive()), "staged");
        // The disk's own files: on the bound folder, or on the fresh tmpfs.
        const fs::path files = bind ? dir.Drive() / "elsewhere" : disk;
        if (bind) {
          dir.WriteBytes("elsewhere/photos/1.jpg", "a photo");
          if (!mounts.Bind(files, disk)) GTEST_SKIP() << mounts.Refused();
        } else {
          if (!mounts.Tmpfs(disk)) GTEST_SKIP() << mounts.Refused();
          dir.WriteBytes(fs::relative(disk / "photos/1.jpg", dir.Drive()), "a photo");
        }
        const auto before = test::Tree(files);
        ASSERT_EQ(before.size(), 1u);
        l.run(m, Place());
        EXPECT_EQ(test::Tree(files), before);
        EXPECT_EQ(test::Tree(disk), before);
      }
      // Unmounted: what is left of the leftover goes.
      ASSERT_TRUE(platform::RemoveFolderTree(leftover));
    }
  }
}

}  // namespace
