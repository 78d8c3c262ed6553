#pragma once
// A real FAT32 disk, as the usual USB stick is: an image made by mkfs.vfat
// (dosfstools) and mounted through FUSE by fusefat, which needs neither root
// nor the kernel's vfat. Names are compared there without letter case and
// take no hard link. fusefat holds ASCII names only, and it empties a folder
// it renames: a whole-folder swap onto it cannot be judged there.
//
//   test::FatImage stick(dir.Drive() / "fat.img", usb);
//   if (stick.FuseMissing()) GTEST_SKIP() << stick.Why();
//   ASSERT_TRUE(stick.Mounted()) << stick.Why();
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

class FatImage {
 public:
  FatImage(const std::filesystem::path& image, const std::filesystem::path& mountPoint)
      : mountPoint_(mountPoint) {
    if (!std::filesystem::exists("/dev/fuse")) {
      why_ = "FUSE is missing here: there is no /dev/fuse";
      fuseMissing_ = true;
      return;
    }
    const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
      why_ = "FUSE is missing here: /dev/fuse cannot be opened";
      fuseMissing_ = true;
      return;
    }
    ::close(fd);
    for (const char* tool : {"mkfs.vfat", "fusefat"}) {
      if (Run("command -v " + std::string(tool))) continue;
      why_ = std::string(tool) + " is not installed (scripts/setup installs it)";
      return;
    }
    std::filesystem::create_directories(mountPoint);
    const std::string make = "truncate -s 40M " + Quoted(image) + " && mkfs.vfat -F 32 " +
                             Quoted(image);
    const std::string mount = "fusefat -s -o rw+ " + Quoted(image) + " " + Quoted(mountPoint);
    if (!Run(make)) {
      why_ = "this failed: " + make;
    } else if (!Run(mount)) {
      why_ = "this failed: " + mount;
    } else {
      mounted_ = true;
    }
  }
  ~FatImage() {
    if (mounted_ && !Run("fusermount -u " + Quoted(mountPoint_)))
      Run("umount " + Quoted(mountPoint_));
  }
  FatImage(const FatImage&) = delete;
  FatImage& operator=(const FatImage&) = delete;

  bool Mounted() const { return mounted_; }
  // The one reason a test on the image is skipped rather than failed.
  bool FuseMissing() const { return fuseMissing_; }
  // Why the image is not mounted; empty when it is.
  const std::string& Why() const { return why_; }

 private:
  static std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
  static bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
  }

  std::filesystem::path mountPoint_;
  std::string why_;
  bool mounted_ = false;
  bool fuseMissing_ = false;
};

}  // namespace test
