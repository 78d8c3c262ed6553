#include "platform/FileSystem.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/FolderSwap.h"
#include "platform/ForeignFolder.h"

namespace platform {
namespace {

bool& ActsAsFatDisk() {
  static bool on = false;
  return on;
}

fs::path& WriteBlocker() {
  static fs::path blocker;
  return blocker;
}

int& WritesUntilFailure() {
  static int n = 0;
  return n;
}

// False when the test seam fails this write.
bool WriteAllowed() {
  int& n = WritesUntilFailure();
  if (n <= 0) return true;
  return --n != 0;
}

// Writes the pieces one after the other, as few calls as the system takes;
// a call may write less than asked, and the rest follows.
bool WritePieces(int fd, std::span<const std::string_view> pieces) {
  std::vector<iovec> left;
  left.reserve(pieces.size());
  for (std::string_view piece : pieces)
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
  size_t from = 0;
  while (from < left.size()) {
    const auto count = static_cast<int>(std::min<size_t>(left.size() - from, IOV_MAX));
    const ssize_t n = ::writev(fd, left.data() + from, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    for (auto done = static_cast<size_t>(n); done > 0;) {
      iovec& v = left[from];
      const size_t step = std::min(done, v.iov_len);
      v.iov_base = static_cast<char*>(v.iov_base) + step;
      v.iov_len -= step;
      done -= step;
      if (v.iov_len == 0) ++from;
    }
  }
  return true;
}

// Creates `file` afresh, writes the pieces and flushes them to disk.
bool WriteAndSync(const fs::path& file, std::span<const std::string_view> pieces) {
  if (!WriteAllowed()) return false;
  int fd = CreateFileAfresh(file);
  if (fd < 0) return false;
  bool ok = WritePieces(fd, pieces);
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return ok;
}

}  // namespace

fs::path DiskName(const fs::path& path) {
  return ActsAsFatDisk() ? ResolveCaseInsensitive(path) : path;
}

int CreateFileAfresh(const fs::path& asked) {
  const fs::path file = DiskName(asked);
  // An empty folder there goes with nothing in it; one holding anything
  // stays, and the create below fails on it.
  if (::unlink(file.c_str()) != 0 && errno == EISDIR) ::rmdir(file.c_str());
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

fs::path LastWriteBlocker() {
  return WriteBlocker();
}

void FailNthWriteForTests(int n) {
  WritesUntilFailure() = n;
}

void ActAsFatDiskForTests(bool on) {
  ActsAsFatDisk() = on;
}

bool LinkFile(const fs::path& from, const fs::path& to) {
  if (ActsAsFatDisk()) {
    errno = EPERM;
    return false;
  }
  return ::link(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const fs::path& path) {
  return ::unlink(DiskName(path).c_str()) == 0 || errno == ENOENT;
}

bool RenameEntry(const fs::path& from, const fs::path& to) {
  return std::rename(DiskName(from).c_str(), DiskName(to).c_str()) == 0;
}

fs::path ResolveCaseInsensitive(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  fs::path parent = path.parent_path();
  // On a disk that does not tell case apart the folders on the way are
  // found so as well, and a name not there yet goes into the folder found.
  fs::path asked = path;
  if (ActsAsFatDisk() && !parent.empty() && parent != path) {
    parent = ResolveCaseInsensitive(parent);
    asked = parent / path.filename();
  }
  const fs::path dir = parent.empty() ? fs::path(".") : parent;
  const std::string wanted = path.filename().string();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameNameIgnoringCase(it->path().filename().string(), wanted)) return it->path();
  }
  return asked;
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(ResolveCaseInsensitive(path), ec);
}

bool FolderExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(DiskName(path), ec);
}

namespace {

// `n` + 1, or `n` itself where that would wrap (kAnySize).
uint64_t OneMore(uint64_t n) {
  return n == UINT64_MAX ? n : n + 1;
}

// Reads the open regular file `fd` to its end, never past `largest`, into
// the memory `room(capacity, keep)` gives: at least `capacity` bytes, the
// first `keep` of them kept. Room for one byte more than the size lets a
// file grown meanwhile be seen and read on to its end. The number of bytes
// read, or nothing.
template <class Room>
std::optional<size_t> ReadToEnd(int fd, uint64_t largest, Room room) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > largest)
    return std::nullopt;
  // Room for one byte past the bound shows a file grown beyond it.
  const uint64_t most = std::min<uint64_t>(OneMore(largest), SIZE_MAX);
  size_t capacity = static_cast<size_t>(OneMore(static_cast<uint64_t>(st.st_size)));
  char* data = room(capacity, 0);
  size_t used = 0;
  for (;;) {
    if (used == capacity) {
      if (used > largest || capacity == most) return std::nullopt;
      const uint64_t doubled = capacity > most / 2 ? most : uint64_t{capacity} * 2;
      capacity = static_cast<size_t>(std::min(doubled, most));
      data = room(capacity, used);
    }
    const ssize_t n = ::read(fd, data + used, capacity - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) return used;
    used += static_cast<size_t>(n);
  }
}

// Opens `path` (letter case ignored) for a whole-file read. A pipe or device
// named there never makes the open wait: the read refuses it by its kind.
int OpenForReading(const fs::path& path) {
  return ::open(ResolveCaseInsensitive(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

bool ReadWholeFile(const fs::path& path, std::string& bytes, uint64_t largest) {
  const int fd = OpenForReading(path);
  if (fd < 0) return false;
  const bool ok = ReadOpenFile(fd, largest, bytes);
  ::close(fd);
  return ok;
}

bool ReadOpenFile(int fd, uint64_t largest, std::string& bytes) {
  bytes.clear();
  const std::optional<size_t> used = ReadToEnd(fd, largest, [&bytes](size_t capacity, size_t) {
    bytes.resize(capacity);
    return bytes.data();
  });
  bytes.resize(used.value_or(0));
  return used.has_value();
}

namespace {

// A buffer of megabytes is backed by huge pages where the system gives them
// on request: the first read of a process (a month file of a large
// department) then faults in a few pages instead of a thousand.
void AskForHugePages(char* data, size_t size) {
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  const uintptr_t from = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t to = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHuge - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

bool ReadWholeFile(const fs::path& path, ReadBuffer& buffer, uint64_t largest) {
  const int fd = OpenForReading(path);
  if (fd < 0) return false;
  // The kept memory is reused as it is, never cleared.
  const std::optional<size_t> used =
      ReadToEnd(fd, largest, [&buffer](size_t capacity, size_t keep) {
        if (buffer.capacity_ < capacity) {
          const size_t grown = std::max(capacity, buffer.capacity_ + buffer.capacity_ / 2);
          std::unique_ptr<char[]> bigger(new char[grown]);
          AskForHugePages(bigger.get(), grown);
          if (keep > 0) std::memcpy(bigger.get(), buffer.bytes_.get(), keep);
          buffer.bytes_ = std::move(bigger);
          buffer.capacity_ = grown;
        }
        return buffer.bytes_.get();
      });
  ::close(fd);
  buffer.size_ = used.value_or(0);
  return used.has_value();
}

FileIdentity IdentityOf(const fs::path& path) {
  FileIdentity id;
  struct stat st {};
  if (::stat(ResolveCaseInsensitive(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return id;
  id.Device = static_cast<uint64_t>(st.st_dev);
  id.Inode = static_cast<uint64_t>(st.st_ino);
  id.Size = static_cast<int64_t>(st.st_size);
  id.ModifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return id;
}

fs::path TempFileOf(const fs::path& path) {
  return path.parent_path() / ("." + path.filename().string() + ".tmp");
}

bool IsLeftoverTempName(std::string_view name) {
  if (name.size() < 6 || name.front() != '.') return false;
  const size_t at = name.rfind(".tmp");
  if (at == std::string_view::npos || at < 2) return false;
  for (const char c : name.substr(at + 4))
    if (c < '0' || c > '9') return false;
  return true;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  return WriteFileAtomically(path, std::span<const std::string_view>(&bytes, 1));
}

namespace {

CheckedWrite WriteChecked(const fs::path& requested, std::span<const std::string_view> pieces,
                          const std::function<bool(const fs::path&)>& accept,
                          bool asNamed = false) {
  // No name, or no folder: nothing to write, and never the working folder.
  if (!requested.has_filename() || !requested.has_parent_path()) return CheckedWrite::Failed;
  const fs::path path = asNamed ? DiskName(requested) : ResolveCaseInsensitive(requested);
  const fs::path tmp = TempFileOf(path);
  WriteBlocker().clear();
  if (!WriteAndSync(tmp, pieces)) {
    ::unlink(tmp.c_str());
    // A folder left standing at the temporary name is what the failure's
    // message names: every write of this file meets it.
    if (EntryAt(tmp).Kind == EntryKind::Folder) WriteBlocker() = tmp;
    return CheckedWrite::Failed;
  }
  if (accept && !accept(tmp)) {
    ::unlink(tmp.c_str());
    return CheckedWrite::Refused;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return CheckedWrite::Failed;
  }
  SyncFolder(path.parent_path());
  return CheckedWrite::Written;
}

}  // namespace

bool WriteFileAtomically(const fs::path& requested, std::span<const std::string_view> pieces) {
  return WriteChecked(requested, pieces, {}) == CheckedWrite::Written;
}

bool WriteFileAtomicallyAsNamed(const fs::path& path, std::string_view bytes) {
  return WriteChecked(path, std::span<const std::string_view>(&bytes, 1), {}, true) ==
         CheckedWrite::Written;
}

CheckedWrite WriteFileIfAccepted(const fs::path& path, std::string_view bytes,
                                 const std::function<bool(const fs::path& written)>& accept) {
  return WriteChecked(path, std::span<const std::string_view>(&bytes, 1), accept);
}

bool CopyFileAtomically(const fs::path& from, const fs::path& to, uint64_t largest) {
  std::string bytes;
  return ReadWholeFile(from, bytes, largest) && WriteFileAtomically(to, bytes);
}

bool WriteStagedFile(const fs::path& path, std::string_view bytes) {
  if (!WriteAllowed()) return false;
  // Created afresh as every file is: nothing planted at the name is opened.
  const int fd = CreateFileAfresh(path);
  if (fd < 0) return false;
  bool ok = WritePieces(fd, std::span<const std::string_view>(&bytes, 1));
  if (::close(fd) != 0) ok = false;
  return ok;
}

StagedCopy StageListedFile(const fs::path& folder, const FolderEntry& entry, uint64_t largest,
                           const fs::path& copy, LeftOutReason& why) {
  auto leftOut = [&why](LeftOutReason reason) {
    why = reason;
    return StagedCopy::LeftOut;
  };
  if (entry.Kind != EntryKind::File) return leftOut(LeftOutReason::NotAFile);
  if (entry.Size > largest) return leftOut(LeftOutReason::TooLarge);
  const int in =
      ::open((folder / entry.Name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (in < 0)
    return leftOut(errno == ELOOP || errno == ENOENT ? LeftOutReason::NotAFile
                                                     : LeftOutReason::Unreadable);
  // The file opened must be the one listed: a folder on the way or the file
  // itself replaced since by a link leads to another file.
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_dev) != entry.Device ||
      static_cast<uint64_t>(st.st_ino) != entry.Inode) {
    ::close(in);
    return leftOut(LeftOutReason::NotAFile);
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size > largest) {
    ::close(in);
    return leftOut(LeftOutReason::TooLarge);
  }
  const int out = WriteAllowed() ? CreateFileAfresh(DiskName(copy)) : -1;
  if (out < 0) {
    ::close(in);
    return StagedCopy::WriteFailed;
  }
  // Pieces of at most a megabyte; room for one byte more than the size
  // shows a file grown meanwhile.
  const size_t room = static_cast<size_t>(std::min<uint64_t>(size + 1, 1u << 20));
  const std::unique_ptr<char[]> buffer(new char[room]);
  StagedCopy result = StagedCopy::Copied;
  uint64_t done = 0;
  for (;;) {
    const ssize_t n = ::read(in, buffer.get(), room);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = leftOut(LeftOutReason::Unreadable);
      break;
    }
    if (n == 0) break;
    done += static_cast<uint64_t>(n);
    if (done > size) {
      result = leftOut(done > largest ? LeftOutReason::TooLarge : LeftOutReason::Unreadable);
      break;
    }
    const std::string_view piece(buffer.get(), static_cast<size_t>(n));
    if (!WritePieces(out, std::span<const std::string_view>(&piece, 1))) {
      result = StagedCopy::WriteFailed;
      break;
    }
  }
  // Cut short while read: what was copied is no state the file ever had.
  if (result == StagedCopy::Copied && done != size) result = leftOut(LeftOutReason::Unreadable);
  ::close(in);
  if (::close(out) != 0 && result == StagedCopy::Copied) result = StagedCopy::WriteFailed;
  if (result != StagedCopy::Copied) ::unlink(DiskName(copy).c_str());
  return result;
}

namespace {

// fsync of the file or folder at `path`, never through a link.
bool SyncEntry(const fs::path& path, bool folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC |
                                          (folder ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool FlushStaging(const fs::path& staging) {
#ifdef __linux__
  const int fd = ::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const int flushed = ::syncfs(fd);
  const int error = errno;
  ::close(fd);
  if (flushed == 0) return true;
  if (error != ENOSYS) return false;
#endif
  // Without syncfs: every file and folder written, in one pass at the end.
  const bool ok = WalkRealEntries(staging, [&staging](const fs::path& rel, const FolderEntry& e) {
    return e.Kind != EntryKind::File && e.Kind != EntryKind::Folder
               ? true
               : SyncEntry(staging / rel, e.Kind == EntryKind::Folder);
  });
  return ok && SyncEntry(staging, true) && SyncEntry(staging.parent_path(), true);
}

namespace {

// Copies the tree `requested` into the staging folder of `places` and swaps
// it in; with `keepRest` what only the target holds is carried into it,
// without it only the target's own entries of the names left out.
TreeCopyResult CopyTreeThroughSwap(const fs::path& requested, const SwapPlaces& places,
                                   const TreeCopyLimits& limits, bool keepRest) {
  TreeCopyResult result;
  // The data folder itself may be a link to where the user keeps it; a
  // chosen place that is one is refused before a copy starts.
  std::error_code ec;
  const fs::path from = fs::is_symlink(requested, ec) ? fs::canonical(requested, ec) : requested;
  if (ec || !limits.Largest || EntryAt(from).Kind != EntryKind::Folder) return result;
  // A copy cut short before is finished or dropped first, and what an
  // earlier copy could not remove is removed now. What still stands (a
  // disk mounted inside it) is no place to build in: it is named.
  if (FinishSwap(places) == SwapOutcome::Stuck) {
    if (EntryAt(places.Journal).Kind != EntryKind::None) result.NotRemoved = places.Journal;
    return result;
  }
  for (const fs::path& left : {places.Staging, places.Old}) {
    if (EntryAt(left).Kind != EntryKind::None) {
      result.NotRemoved = left;
      return result;
    }
  }
  const fs::path& staging = places.Staging;
  if (!CreateFolder(staging)) return result;
  std::vector<LeftOutEntry>& leftOut = result.LeftOut;
  auto leaveOut = [&leftOut](const fs::path& rel, LeftOutReason why) {
    leftOut.push_back({rel, why});
    return true;
  };

  // The new set: the source's files, then what only the target has. A
  // file of the source left out replaces nothing.
  bool ok = WalkRealEntries(from, [&](const fs::path& rel, const FolderEntry& e) {
    if (e.Kind == EntryKind::Folder) return CreateFolder(staging / rel);
    if (IsLeftoverTempName(e.Name)) return true;
    const fs::path copy = staging / rel;
    LeftOutReason why = LeftOutReason::NotAFile;
    switch (StageListedFile(from / rel.parent_path(), e, limits.Largest(e.Name), copy, why)) {
      case StagedCopy::Copied:
        break;
      case StagedCopy::LeftOut:
        return leaveOut(rel, why);
      case StagedCopy::WriteFailed:
        return false;
    }
    // The copy is checked, so the bytes checked are the bytes that go.
    if (limits.IsDamagedCopy && limits.IsDamagedCopy(copy))
      return ::unlink(copy.c_str()) == 0 && leaveOut(rel, LeftOutReason::Damaged);
    CrashPoint();
    return true;
  });
  if (ok && keepRest) {
    ok = StageRestOfTarget(places, &leftOut);
  } else if (ok) {
    std::vector<fs::path> paths;
    for (const LeftOutEntry& e : leftOut) paths.push_back(e.Path);
    ok = StageTargetEntries(places, paths);
  }
  ok = ok && SwapIn(places, from.string());
  if (!ok) {
    RemoveFolderTree(staging);
    return result;
  }
  result.Copied = true;
  if (EntryAt(places.Old).Kind != EntryKind::None) result.NotRemoved = places.Old;
  return result;
}

}  // namespace

TreeCopyResult MergeCopyTree(const fs::path& from, const fs::path& to,
                             const TreeCopyLimits& limits) {
  return CopyTreeThroughSwap(from, MergePlaces(to), limits, true);
}

TreeCopyResult RefreshCopyTree(const fs::path& from, const fs::path& to,
                               const TreeCopyLimits& limits) {
  return CopyTreeThroughSwap(from, RefreshPlaces(to), limits, false);
}

bool CreateFolder(const fs::path& asked) {
  const fs::path path = DiskName(asked);
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool RenameFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(to, ec)) return false;
  fs::rename(from, to, ec);
  return !ec;
}

}  // namespace platform
