// The removal of a whole folder tree (a staging folder, an old set, a
// leftover): it follows no link and stays on the folder's own device. A disk
// mounted inside is stood for here by a folder the removal takes for one on
// another device; real_mount_test does the same with real mounts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/FolderRemoval.h"
#include "support/FolderFiles.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

class FolderRemovalTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::TreatAsOtherDeviceForTests({}); }
  fs::path P(const char* relative) const { return dir_.Drive() / relative; }

  // A staging folder with files, folders, links to what lies outside and a
  // pipe, and in it the folder "disk" holding a disk's files.
  void WriteStaging() {
    dir_.WriteBytes("outside/secret.dat", "outside");
    dir_.WriteBytes("staging/rozive.dat", "staged");
    dir_.WriteBytes("staging/本店/sub/vem20261.dat", "staged month");
    dir_.WriteBytes("staging/disk/photos/1.jpg", "a photo");
    dir_.WriteBytes("staging/disk/notes.txt", "notes");
    fs::create_directory_symlink(P("outside"), P("staging/linked-folder"));
    fs::create_symlink(P("outside/secret.dat"), P("staging/本店/linked-file"));
    ASSERT_EQ(::mkfifo(P("staging/pipe").c_str(), 0644), 0);
  }

  test::TempDataDir dir_;
};

TEST_F(FolderRemovalTest, ATreeGoesWholeAndNoLinkInItIsFollowed) {
  WriteStaging();
  EXPECT_TRUE(platform::RemoveFolderTree(P("staging")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(P("staging"))));
  EXPECT_EQ(test::Tree(P("outside")),
            (std::map<std::string, std::string>{{"secret.dat", "outside"}}));
  EXPECT_TRUE(platform::RemoveFolderTree(P("staging")));  // already gone is fine
  // A link in the place of the tree goes itself; where it leads stays.
  fs::create_directory_symlink(P("outside"), P("linked"));
  EXPECT_TRUE(platform::RemoveFolderTree(P("linked")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(P("linked"))));
  EXPECT_EQ(test::Bytes(P("outside/secret.dat")), "outside");
}

// A folder on another device than its parent's is a disk mounted there: the
// removal does not go into it, leaves it with all it holds, and keeps the
// folders on the way to it; everything else goes. A tree that is itself
// mounted is left whole.
TEST_F(FolderRemovalTest, WhatStandsOnAnotherDeviceStaysWithTheWayToIt) {
  WriteStaging();
  platform::TreatAsOtherDeviceForTests(P("staging/disk"));
  EXPECT_FALSE(platform::RemoveFolderTree(P("staging")));
  const std::map<std::string, std::string> disk = {{"notes.txt", "notes"},
                                                   {"photos/1.jpg", "a photo"}};
  EXPECT_EQ(test::Tree(P("staging/disk")), disk);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(P("staging"))) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"disk"});
  EXPECT_EQ(test::Bytes(P("outside/secret.dat")), "outside");

  platform::TreatAsOtherDeviceForTests(P("staging"));
  EXPECT_FALSE(platform::RemoveFolderTree(P("staging")));
  EXPECT_EQ(test::Tree(P("staging/disk")), disk);
}

}  // namespace
