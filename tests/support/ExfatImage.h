#pragma once
// A real exFAT disk, the format of SD cards and of USB sticks over 32 GB: an
// image made by mkfs.exfat (exfatprogs), attached to a loop device with
// losetup (directly as root, else through `sudo -n`) and mounted through FUSE
// by mount.exfat-fuse (exfat-fuse), which mounts a block device only. Names
// are compared there by exFAT's up-case table, Japanese and Greek names
// included, and a renamed folder keeps what it holds: a whole-folder swap
// onto it can be judged. Unmounted and detached when the object goes, a
// failed test included.
//
//   test::ExfatImage stick(dir.Drive() / "exfat.img", usb);
//   if (stick.Unavailable()) GTEST_SKIP() << stick.Why();
//   ASSERT_TRUE(stick.Mounted()) << stick.Why();
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/ShellTools.h"

namespace test {

class ExfatImage {
 public:
  // An image of `mebibytes` (the size of the FAT32 image unless told).
  ExfatImage(const std::filesystem::path& image, const std::filesystem::path& mountPoint,
             int mebibytes = 40)
      : mountPoint_(mountPoint) {
    const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
      why_ = std::filesystem::exists("/dev/fuse")
                 ? "FUSE is missing here: /dev/fuse cannot be opened"
                 : "FUSE is missing here: there is no /dev/fuse";
      unavailable_ = true;
      return;
    }
    ::close(fd);
    for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse", "losetup"}) {
      if (RunQuietly("test -x /usr/sbin/" + std::string(tool) + " || command -v " + tool)) continue;
      why_ = std::string(tool) + " is not installed (scripts/setup installs it)";
      return;
    }
    std::filesystem::create_directories(mountPoint);
    const std::string make = "truncate -s " + std::to_string(mebibytes) + "M " +
                             ShellQuoted(image) + " && " + SystemTool("mkfs.exfat") + " " +
                             ShellQuoted(image);
    if (!RunQuietly(make)) {
      why_ = "this failed: " + make;
      return;
    }
    const std::string attach =
        Privileged() + SystemTool("losetup") + " -f --show " + ShellQuoted(image);
    loop_ = FirstLineOf(attach);
    if (loop_.empty()) {
      why_ = "no loop device can be set up here: " + attach + " failed";
      unavailable_ = true;
      return;
    }
    const std::string owner = ::geteuid() == 0 ? ""
                                               : " -o uid=" + std::to_string(::getuid()) +
                                                     ",gid=" + std::to_string(::getgid());
    const std::string mount = Privileged() + SystemTool("mount.exfat-fuse") + owner + " " + loop_ +
                              " " + ShellQuoted(mountPoint);
    if (!RunQuietly(mount)) {
      why_ = "this failed: " + mount;
      Detach();
      return;
    }
    mounted_ = true;
  }
  ~ExfatImage() {
    if (mounted_ && !RunQuietly(Privileged() + "fusermount -u " + ShellQuoted(mountPoint_)))
      RunQuietly(Privileged() + "umount " + ShellQuoted(mountPoint_));
    Detach();
  }
  ExfatImage(const ExfatImage&) = delete;
  ExfatImage& operator=(const ExfatImage&) = delete;

  bool Mounted() const { return mounted_; }
  // The reasons a test on the image is skipped rather than failed: FUSE is
  // missing, or no loop device can be set up.
  bool Unavailable() const { return unavailable_; }
  // Why the image is not mounted; empty when it is.
  const std::string& Why() const { return why_; }

 private:
  static std::string Privileged() { return ::geteuid() == 0 ? "" : "sudo -n "; }
  // A device still held by the FUSE process as it ends is detached by the
  // kernel once that process lets go.
  void Detach() {
    if (!loop_.empty()) RunQuietly(Privileged() + SystemTool("losetup") + " -d " + loop_);
    loop_.clear();
  }

  std::filesystem::path mountPoint_;
  std::string loop_;
  std::string why_;
  bool mounted_ = false;
  bool unavailable_ = false;
};

}  // namespace test
