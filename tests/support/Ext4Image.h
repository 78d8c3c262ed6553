#pragma once
// A real ext4 disk whose bytes a test changes below the file system, as a
// failing disk or a repair tool does: an image made by mkfs.ext4, attached
// to a loop device and mounted in a mount namespace of the test's own
// (PrivateMounts), so no other process sees it. While it is unmounted, the
// test writes bytes of a file on the device itself, or sets a file's birth
// and change time there (debugfs), and no time the file system keeps moves
// for it. Needs root (a block device is mounted); skipped, saying why,
// where that or a tool is missing. Unmounted and detached when it goes.
//
//   test::Ext4Image disk(dir.Drive() / "ext4.img", dir.Drive() / "disk");
//   if (!disk.Skip().empty()) GTEST_SKIP() << disk.Skip();
//   ASSERT_TRUE(disk.Mounted()) << disk.Why();
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "support/PrivateMounts.h"
#include "support/ShellTools.h"

namespace test {

class Ext4Image {
 public:
  static constexpr uint64_t kBlock = 4096;

  Ext4Image(const std::filesystem::path& image, const std::filesystem::path& mountPoint,
            int mebibytes = 64)
      : mountPoint_(mountPoint) {
    if (::geteuid() != 0) {
      skip_ = "mounting a block device needs root";
      return;
    }
    for (const char* tool : {"mkfs.ext4", "debugfs", "losetup"}) {
      if (RunQuietly(std::string("test -x /usr/sbin/") + tool + " || command -v " + tool)) continue;
      skip_ = std::string(tool) + " is not installed (e2fsprogs, mount)";
      return;
    }
    mounts_ = std::make_unique<PrivateMounts>();
    if (!mounts_->Refused().empty()) {
      skip_ = mounts_->Refused();
      return;
    }
    std::filesystem::create_directories(mountPoint);
    const std::string make = "truncate -s " + std::to_string(mebibytes) + "M " +
                             ShellQuoted(image) + " && " + SystemTool("mkfs.ext4") + " -q -F -b " +
                             std::to_string(kBlock) + " " + ShellQuoted(image);
    if (!RunQuietly(make)) {
      why_ = "this failed: " + make;
      return;
    }
    device_ = FirstLineOf(SystemTool("losetup") + " -f --show " + ShellQuoted(image));
    if (device_.empty()) {
      skip_ = "no loop device can be set up here";
      return;
    }
    Mount();
  }
  ~Ext4Image() {
    if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
    if (!device_.empty()) RunQuietly(SystemTool("losetup") + " -d " + device_);
  }
  Ext4Image(const Ext4Image&) = delete;
  Ext4Image& operator=(const Ext4Image&) = delete;

  // Why the test is skipped; empty when it runs.
  const std::string& Skip() const { return skip_; }
  bool Mounted() const { return mounted_; }
  // Why the disk is not mounted; empty when it is.
  const std::string& Why() const { return why_; }

  // Unmounts the disk, so that what is written on the device is what the
  // next mount reads; true when done.
  bool Unmount() {
    if (mounted_ && ::umount2(mountPoint_.c_str(), 0) != 0) {
      why_ = std::string("umount failed: ") + std::strerror(errno);
      return false;
    }
    mounted_ = false;
    return true;
  }
  bool Mount() {
    if (::mount(device_.c_str(), mountPoint_.c_str(), "ext4", 0, nullptr) != 0) {
      why_ = std::string("mount failed: ") + std::strerror(errno);
      return false;
    }
    mounted_ = true;
    why_.clear();
    return true;
  }

  // Writes `bytes` over the file of inode `inode` at `at`, on the device of
  // the unmounted disk: the file system knows nothing of it. Within one
  // block of the file.
  bool WriteOnDevice(uint64_t inode, uint64_t at, const std::string& bytes) {
    if (mounted_ || at % kBlock + bytes.size() > kBlock) return false;
    const std::string block =
        FirstLineOf(SystemTool("debugfs") + " -R 'bmap <" + std::to_string(inode) + "> " +
                    std::to_string(at / kBlock) + "' " + device_);
    if (block.empty() || std::strtoull(block.c_str(), nullptr, 10) == 0) return false;
    const int fd = ::open(device_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const auto where =
        static_cast<off_t>(std::strtoull(block.c_str(), nullptr, 10) * kBlock + at % kBlock);
    bool ok = ::pwrite(fd, bytes.data(), bytes.size(), where) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    return ok;
  }

  // Sets the birth and change time of the file of inode `inode` to
  // `seconds` since 1970, on the device of the unmounted disk.
  bool SetBirthAndChangeTime(uint64_t inode, int64_t seconds) {
    if (mounted_) return false;
    for (const char* field : {"crtime", "ctime"}) {
      if (!RunQuietly(SystemTool("debugfs") + " -w -R 'set_inode_field <" + std::to_string(inode) +
                      "> " + field + " @" + std::to_string(seconds) + "' " + device_))
        return false;
    }
    return true;
  }

 private:
  std::filesystem::path mountPoint_;
  std::unique_ptr<PrivateMounts> mounts_;
  std::string device_;
  std::string skip_, why_;
  bool mounted_ = false;
};

}  // namespace test
