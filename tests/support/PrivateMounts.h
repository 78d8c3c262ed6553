#pragma once
// Real mounts for a test, made in a mount namespace of the test's own thread
// so no other process sees them, and undone when the object goes. Where the
// machine refuses mounting (no privilege, a container without it) Refused()
// says why, and the test skips.
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

class PrivateMounts {
 public:
  PrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0) {
      refused_ = std::string("no mount namespace: ") + std::strerror(errno);
      return;
    }
    // What is mounted from here on stays in this namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      refused_ = std::string("mounts cannot be made private: ") + std::strerror(errno);
  }
  ~PrivateMounts() {
    for (auto it = mounted_.rbegin(); it != mounted_.rend(); ++it)
      ::umount2(it->c_str(), MNT_DETACH);
  }
  PrivateMounts(const PrivateMounts&) = delete;
  PrivateMounts& operator=(const PrivateMounts&) = delete;

  // Empty when mounts can be made here.
  const std::string& Refused() const { return refused_; }

  // A fresh memory file system at the folder `at`, of `size` (as mount
  // takes it: "1m", "16m").
  bool Tmpfs(const std::filesystem::path& at, const std::string& size = "1m") {
    return Done(at, ::mount("none", at.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0);
  }
  // The folder `from` mounted again at the folder `at` (a bind mount: the
  // same disk, the same device number).
  bool Bind(const std::filesystem::path& from, const std::filesystem::path& at) {
    return Done(at, ::mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0);
  }

 private:
  bool Done(const std::filesystem::path& at, bool ok) {
    if (ok)
      mounted_.push_back(at);
    else if (refused_.empty())
      refused_ = "mount at " + at.string() + " refused: " + std::strerror(errno);
    return ok;
  }

  std::string refused_;
  std::vector<std::filesystem::path> mounted_;
};

}  // namespace test
