// A disk mounted inside a staging folder, an old set or a leftover is left
// with all it holds by the operation that removes the folder. The disk is
// stood for here by the removal's test seam, so this runs everywhere;
// real_mount_test mounts real ones where the machine allows it.
#include <gtest/gtest.h>

#include "main/MountedLeftovers.h"
#include "platform/FolderRemoval.h"

namespace {

namespace fs = std::filesystem;

class MountedLeftoverSeamTest : public test::MountedLeftoverTest {
 protected:
  void TearDown() override { platform::TreatAsOtherDeviceForTests({}); }
};

TEST_F(MountedLeftoverSeamTest, TheOperationThatRemovesTheLeftoverLeavesTheDiskInIt) {
  for (const test::MountedLeftover& l : test::MountedLeftovers()) {
    SCOPED_TRACE(l.what);
    const fs::path leftover = l.leftover(m, Place());
    const fs::path disk = leftover / "disk";
    dir.WriteBytes(fs::relative(disk / "photos/1.jpg", dir.Drive()), "a photo");
    dir.WriteBytes(fs::relative(leftover / "rozive.dat", dir.Drive()), "staged");
    const auto before = test::Tree(disk);
    platform::TreatAsOtherDeviceForTests(disk);
    l.run(m, Place());
    EXPECT_EQ(test::Tree(disk), before);
    platform::TreatAsOtherDeviceForTests({});
    ASSERT_TRUE(platform::RemoveFolderTree(leftover));
  }
}

}  // namespace
