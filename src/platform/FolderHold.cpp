#include "platform/FolderHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/FileSystem.h"

namespace platform {

namespace fs = std::filesystem;

FolderHold::FolderHold(FolderHold&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), folder_(std::move(other.folder_)) {}

FolderHold& FolderHold::operator=(FolderHold&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    folder_ = std::move(other.folder_);
  }
  return *this;
}

FolderHold::~FolderHold() {
  if (fd_ >= 0) ::close(fd_);
}

fs::path RealFolder(const fs::path& folder) {
  const fs::path behind = FolderBehindLink(folder);
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(behind, ec);
  return ec ? behind : real;
}

namespace {

// The lock file opened without following a link or blocking on a pipe, and
// only when it is a regular file: -1 otherwise.
int OpenHoldFile(const fs::path& file) {
  const int fd =
      ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

fs::path HoldFileOf(const fs::path& folder, bool followLink) {
  const fs::path place = followLink ? RealFolder(folder) : folder;
  return place.parent_path() / ("." + place.filename().string() + ".lock");
}

HoldOutcome HoldFolder(const fs::path& folder, FolderHold& hold, bool followLink) {
  const fs::path place = followLink ? RealFolder(folder) : folder;
  int fd = OpenHoldFile(HoldFileOf(place, false));
  if (fd < 0)
    fd = ::open(place.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return HoldOutcome::NotHeld;
  // A lock of the open file description: a second open, in this process or
  // another, contends with it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? HoldOutcome::HeldElsewhere : HoldOutcome::NotHeld;
  }
  hold = FolderHold();
  hold.fd_ = fd;
  hold.folder_ = place;
  return HoldOutcome::Held;
}

}  // namespace platform
