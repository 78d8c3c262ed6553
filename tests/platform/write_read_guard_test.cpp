// No write waits on what stands at its temporary name, and no whole-file
// read or copy takes more than its bound, however the file grows meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/FileSystem.h"
#include "support/FolderFiles.h"
#include "support/PipeWatchdog.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

class WriteReadGuardTest : public ::testing::Test {
 protected:
  fs::path P(const char* relative) const { return dir_.Drive() / relative; }
  test::TempDataDir dir_;
};

// Whatever a disk holds at a file's temporary name (a pipe no one reads, a
// link to a file or folder elsewhere, a file an earlier write left) is
// removed unopened and the temporary file made anew: the save neither waits
// nor writes through the link. A folder there is not removed: that save
// fails.
TEST_F(WriteReadGuardTest, ASaveMakesItsTemporaryFileAfreshWhateverStandsThere) {
  const fs::path file = P("usb/qxvemo/passw.dat");
  const fs::path temp = platform::TempFileOf(file);
  const struct {
    const char* what;
    std::function<void()> make;
    bool written;
  } cases[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0); }, true},
      {"a link to a file elsewhere", [&] { fs::create_symlink(P("elsewhere/secret.dat"), temp); },
       true},
      {"a link to a folder elsewhere", [&] { fs::create_directory_symlink(P("elsewhere"), temp); },
       true},
      {"a link to nothing", [&] { fs::create_symlink(P("elsewhere/none.dat"), temp); }, true},
      {"a file left by a killed write",
       [&] { dir_.WriteBytes("usb/qxvemo/.passw.dat.tmp", "half"); }, true},
      {"a folder", [&] { dir_.WriteBytes("usb/qxvemo/.passw.dat.tmp/inside.dat", "kept"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(P("usb"));
    fs::remove_all(P("elsewhere"));
    dir_.WriteBytes("usb/qxvemo/passw.dat", "old");
    dir_.WriteBytes("elsewhere/secret.dat", "outside");
    c.make();
    test::PipeWatchdog watchdog({temp});
    EXPECT_EQ(platform::WriteFileAtomically(file, "new"), c.written);
    EXPECT_FALSE(watchdog.Disarm()) << "the save waited on the pipe";
    EXPECT_EQ(test::Bytes(file), c.written ? "new" : "old");
    EXPECT_EQ(test::Tree(P("elsewhere")),
              (std::map<std::string, std::string>{{"secret.dat", "outside"}}));
    if (c.written)
      EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    else
      EXPECT_EQ(test::Bytes(temp / "inside.dat"), "kept");
  }
}

// A file that gives more than its size said, as one still being written does
// (here /proc/self/pagemap, which says 0 bytes and gives gigabytes), is
// refused once it passes the bound: nothing is taken in, and a copy of it
// writes nothing.
TEST_F(WriteReadGuardTest, AFileGrowingPastItsBoundIsRefusedAndCopiesNothing) {
  const fs::path growing = "/proc/self/pagemap";
  const int fd = ::open(growing.c_str(), O_RDONLY);
  if (fd < 0) GTEST_SKIP() << growing << " cannot be read here";
  ::close(fd);
  constexpr uint64_t kBound = 1 << 20;
  std::string bytes = "kept?";
  EXPECT_FALSE(platform::ReadWholeFile(growing, bytes, kBound));
  EXPECT_TRUE(bytes.empty());
  platform::ReadBuffer buffer;
  EXPECT_FALSE(platform::ReadWholeFile(growing, buffer, kBound));
  EXPECT_LE(buffer.Capacity(), 2 * kBound + 2);
  dir_.WriteBytes("to/meibo.dat", "old staff");
  EXPECT_FALSE(platform::CopyFileAtomically(growing, P("to/meibo.dat"), kBound));
  EXPECT_EQ(test::Tree(P("to")), (std::map<std::string, std::string>{{"meibo.dat", "old staff"}}));
}

}  // namespace
