/*
 * Fills a stamp from stat or statx results only for a regular file; anything else, a failed statx
 * included, gives the default stamp, so all such results compare equal.
 */
#include "platform/FileStamp.h"

#include <fcntl.h>
#include <sys/sysmacros.h>

namespace platform {
namespace {

int64_t Nanoseconds(int64_t seconds, int64_t nanoseconds) {
  // 2 s and 5 ns give 2000000005.
  return seconds * 1000000000 + nanoseconds;
}

}  // namespace

FileStamp StampOf(const struct stat& st) {
  FileStamp s;
  if (!S_ISREG(st.st_mode)) return s;
  s.Device = static_cast<uint64_t>(st.st_dev);
  s.Inode = static_cast<uint64_t>(st.st_ino);
  s.Size = static_cast<int64_t>(st.st_size);
  s.ModifiedNs = Nanoseconds(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  s.ChangedNs = Nanoseconds(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  return s;
}

FileStamp StampAt(const std::filesystem::path& path, bool followLink) {
  FileStamp s;
  struct statx sx {};
  if (::statx(AT_FDCWD, path.c_str(), followLink ? 0 : AT_SYMLINK_NOFOLLOW,
              STATX_BASIC_STATS | STATX_BTIME, &sx) != 0 ||
      !S_ISREG(sx.stx_mode))
    return s;
  // statx splits the device number; makedev joins it into the form of st_dev, so Device matches
  // StampOf's.
  s.Device = static_cast<uint64_t>(makedev(sx.stx_dev_major, sx.stx_dev_minor));
  s.Inode = sx.stx_ino;
  s.Size = static_cast<int64_t>(sx.stx_size);
  s.ModifiedNs = Nanoseconds(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
  s.ChangedNs = Nanoseconds(sx.stx_ctime.tv_sec, sx.stx_ctime.tv_nsec);
  // A nonzero BornNs makes this stamp unequal to StampOf's for the same file, since equality
  // compares it too.
  if (sx.stx_mask & STATX_BTIME) s.BornNs = Nanoseconds(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
  return s;
}

}  // namespace platform
