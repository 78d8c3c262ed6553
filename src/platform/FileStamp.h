#pragma once
// What tells one state of a file from another without reading it: a file
// replaced atomically is a new inode, one written in place a new time, size
// or change time. The change time is the disk's own: no tool can set it back
// as it can the modification time.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

namespace platform {

struct FileStamp {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  int64_t Size = -1;  // -1: no regular file
  int64_t ModifiedNs = 0;
  int64_t ChangedNs = 0;
  // When the disk made the file; 0 where it does not tell. A hard link to
  // the file or a new time given to it leaves it as it was.
  int64_t BornNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of what fstat or lstat gave (no birth time: they tell none).
FileStamp StampOf(const struct stat& st);
// The stamp of the regular file at `path`, with its birth time where the
// disk tells one; a link at `path` itself is followed only with
// `followLink`. Size -1 when no regular file is there.
FileStamp StampAt(const std::filesystem::path& path, bool followLink);

}  // namespace platform
