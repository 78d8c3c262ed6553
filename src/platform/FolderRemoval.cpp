#include "platform/FolderRemoval.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ForeignFolder.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Where a folder stands: its device and, where the system tells it, its
// mount (a bind mount of a folder of the same disk keeps the device).
struct Standing {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  bool HasMount = false;
  uint64_t Mount = 0;
};

struct Pretended {
  uint64_t Device = 0;
  uint64_t Inode = 0;
};

std::vector<Pretended>& OtherDeviceSeam() {
  static std::vector<Pretended> folders;
  return folders;
}

uint64_t DeviceNumber(uint32_t major, uint32_t minor) {
  return (uint64_t{major} << 32) | minor;
}

// The standing of the folder open as `fd`.
bool StandingOf(int fd, Standing& s) {
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_MNT_ID, &sx) != 0) return false;
  s.Device = DeviceNumber(sx.stx_dev_major, sx.stx_dev_minor);
  s.Inode = sx.stx_ino;
  s.HasMount = (sx.stx_mask & STATX_MNT_ID) != 0;
  s.Mount = sx.stx_mnt_id;
  for (const Pretended& p : OtherDeviceSeam())
    if (p.Device == s.Device && p.Inode == s.Inode) s.Device = ~s.Device;
  return true;
}

bool IsMountPoint(const Standing& parent, const Standing& folder) {
  return folder.Device != parent.Device ||
         (parent.HasMount && folder.HasMount && folder.Mount != parent.Mount);
}

bool RemoveBelow(int fd, const Standing& here);

// Removes the entry `name`, of kind `kind`, of the folder open as
// `parentFd`, which stands at `parent`.
bool RemoveEntry(int parentFd, const Standing& parent, const std::string& name, EntryKind kind) {
  if (kind == EntryKind::None) return true;
  if (kind != EntryKind::Folder)
    return ::unlinkat(parentFd, name.c_str(), 0) == 0 || errno == ENOENT;
  // Opened without following: a folder swapped for a link since is not entered.
  const int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  Standing here;
  bool ok = StandingOf(fd, here) && !IsMountPoint(parent, here) && RemoveBelow(fd, here);
  ::close(fd);
  ok = ok && ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0;
  return ok;
}

// Removes everything in the folder open as `fd`; what stands on another
// device stays, and so does the way to it.
bool RemoveBelow(int fd, const Standing& here) {
  std::vector<FolderEntry> entries;
  if (!ListOpenFolder(fd, entries)) return false;
  bool all = true;
  for (const FolderEntry& e : entries)
    if (!RemoveEntry(fd, here, e.Name, e.Kind)) all = false;
  return all;
}

}  // namespace

bool RemoveFolderTree(const fs::path& path) {
  const fs::path own = path.has_filename() ? path : path.parent_path();
  if (own.empty()) return false;
  const fs::path parent = own.has_parent_path() ? own.parent_path() : fs::path(".");
  const int parentFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFd < 0) return errno == ENOENT;
  Standing standing;
  const bool ok = StandingOf(parentFd, standing) &&
                  RemoveEntry(parentFd, standing, own.filename().string(), EntryAt(own).Kind);
  ::close(parentFd);
  return ok;
}

void TreatAsOtherDeviceForTests(const fs::path& folder) {
  std::vector<Pretended>& folders = OtherDeviceSeam();
  struct statx sx {};
  if (folder.empty()) {
    folders.clear();
    return;
  }
  if (::statx(AT_FDCWD, folder.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO, &sx) != 0) return;
  folders.push_back({DeviceNumber(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino});
}

}  // namespace platform
