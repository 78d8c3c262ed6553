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

namespace test {

class ExfatImage {
 public:
  // An image of `mebibytes` (the size of the FAT32 image unless told).
  ExfatImage(const std::filesystem::path& image, const std::filesystem::path& mountPoint,
             int mebibytes = 40)
      : mountPoint_(mountPoint) {
    const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
      why_ = std::filesystem::exists("/dev/fuse") ? "FUSE is missing here: /dev/fuse cannot be opened"
                                                  : "FUSE is missing here: there is no /dev/fuse";
      unavailable_ = true;
      return;
    }
    ::close(fd);
    for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse", "losetup"}) {
      if (Run("test -x /usr/sbin/" + std::string(tool) + " || command -v " + tool)) continue;
      why_ = std::string(tool) + " is not installed (scripts/setup installs it)";
      return;
    }
    std::filesystem::create_directories(mountPoint);
    const std::string make = "truncate -s " + std::to_string(mebibytes) + "M " + Quoted(image) +
                             " && " + Tool("mkfs.exfat") + " " + Quoted(image);
    if (!Run(make)) {
      why_ = "this failed: " + make;
      return;
    }
    const std::string attach = Privileged() + Tool("losetup") + " -f --show " + Quoted(image);
    loop_ = Output(attach);
    if (loop_.empty()) {
      why_ = "no loop device can be set up here: " + attach + " failed";
      unavailable_ = true;
      return;
    }
    const std::string owner =
        ::geteuid() == 0 ? ""
                         : " -o uid=" + std::to_string(::getuid()) + ",gid=" + std::to_string(::getgid());
    const std::string mount =
        Privileged() + Tool("mount.exfat-fuse") + owner + " " + loop_ + " " + Quoted(mountPoint);
    if (!Run(mount)) {
      why_ = "this failed: " + mount;
      Detach();
      return;
    }
    mounted_ = true;
  }
  ~ExfatImage() {
    if (mounted_ && !Run(Privileged() + "fusermount -u " + Quoted(mountPoint_)))
      Run(Privileged() + "umount " + Quoted(mountPoint_));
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
  static std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
  // The tools live in /usr/sbin, which a user's PATH may lack.
  static std::string Tool(const char* name) {
    const std::string sbin = std::string("/usr/sbin/") + name;
    return ::access(sbin.c_str(), X_OK) == 0 ? sbin : name;
  }
  static std::string Privileged() { return ::geteuid() == 0 ? "" : "sudo -n "; }
  static bool Run(const std::string& command) {
    return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
  }
  // The first line the command prints; empty when it fails.
  static std::string Output(const std::string& command) {
    FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (p == nullptr) return {};
    char line[256] = {};
    std::string out = std::fgets(line, sizeof line, p) ? line : "";
    if (::pclose(p) != 0) return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
  }
  // A device still held by the FUSE process as it ends is detached by the
  // kernel once that process lets go.
  void Detach() {
    if (!loop_.empty()) Run(Privileged() + Tool("losetup") + " -d " + loop_);
    loop_.clear();
  }

  std::filesystem::path mountPoint_;
  std::string loop_;
  std::string why_;
  bool mounted_ = false;
  bool unavailable_ = false;
};

}  // namespace test
