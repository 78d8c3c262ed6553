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
#include <memory>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/ForeignFolder.h"

namespace platform {
namespace {

bool& FullDiskMet() {
  static bool met = false;
  return met;
}

fs::path& WriteBlocker() {
  static fs::path blocker;
  return blocker;
}

struct WriteFailureSeam {
  int WritesLeft = 0;
  int Error = EIO;
};
WriteFailureSeam& WritesUntilFailure() {
  static WriteFailureSeam seam;
  return seam;
}

// False when the test seam fails this write, with the error it fails with.
bool WriteAllowed() {
  WriteFailureSeam& seam = WritesUntilFailure();
  if (seam.WritesLeft <= 0 || --seam.WritesLeft != 0) return true;
  errno = seam.Error;
  NoteWriteError(seam.Error);
  return false;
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
    if (n < 0) NoteWriteError(errno);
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
  if (!ok) NoteWriteError(errno);
  return ok;
}

}  // namespace

int CreateFileAfresh(const fs::path& asked) {
  const fs::path file = DiskName(asked);
  // An empty folder there goes with nothing in it; one holding anything
  // stays, and the create below fails on it.
  if (::unlink(file.c_str()) != 0 && errno == EISDIR) ::rmdir(file.c_str());
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) NoteWriteError(errno);
  return fd;
}

void NoteWriteError(int error) {
  if (error == ENOSPC || error == EDQUOT) FullDiskMet() = true;
}

bool MetFullDisk() {
  return FullDiskMet();
}

void ForgetFullDisk() {
  FullDiskMet() = false;
}

fs::path LastWriteBlocker() {
  return WriteBlocker();
}

void FailNthWriteForTests(int n, int error) {
  WritesUntilFailure() = {n, error};
}


bool LinkFile(const fs::path& from, const fs::path& to) {
  if (ActingAsFatDisk()) {
    errno = EPERM;
    return false;
  }
  return ::link(from.c_str(), to.c_str()) == 0;
}

fs::path FolderBehindLink(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_symlink(folder, ec)) return folder;
  fs::path real = folder;
  // A link to a link is followed on, as far as the system itself would.
  for (int hops = 0; hops < 40 && fs::is_symlink(real, ec); ++hops) {
    const fs::path to = fs::read_symlink(real, ec);
    if (ec) return folder;
    real = to.is_absolute() ? to : real.parent_path() / to;
  }
  // The folders on the way there are resolved as well, so that what goes
  // beside it goes beside the folder itself.
  const fs::path resolved = fs::weakly_canonical(real, ec);
  return ec ? real : resolved;
}

bool RemoveFile(const fs::path& path) {
  return ::unlink(DiskName(path).c_str()) == 0 || errno == ENOENT;
}

bool RenameEntry(const fs::path& from, const fs::path& to) {
  return std::rename(DiskName(from).c_str(), DiskName(to).c_str()) == 0;
}

bool FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(ResolveCaseInsensitive(path), ec);
}

bool FolderExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(DiskName(path), ec);
}

FileIdentity IdentityOf(const fs::path& path) {
  return StampAt(ResolveCaseInsensitive(path), true);
}

fs::path TempFileOf(const fs::path& path) {
  return path.parent_path() / ("." + path.filename().string() + ".tmp");
}

std::optional<std::string_view> WrittenFileOfTemp(std::string_view name) {
  if (name.size() < 6 || name.front() != '.') return std::nullopt;
  const size_t at = name.rfind(".tmp");
  if (at == std::string_view::npos || at < 2) return std::nullopt;
  for (const char c : name.substr(at + 4))
    if (c < '0' || c > '9') return std::nullopt;
  return name.substr(1, at - 1);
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

bool NameRefused(const fs::path& place, int error) {
  if (error == EINVAL || error == ENAMETOOLONG || error == EILSEQ) return true;
  if (error != ENOENT && error != EPERM) return false;
  if (EntryAt(place.parent_path()).Kind != EntryKind::Folder) return false;
  return error == ENOENT || ProbeDisk(place.parent_path()).TakesFiles;
}

StagedCopy StageFolderEntry(const fs::path& asked, LeftOutReason& why) {
  const fs::path folder = DiskName(asked);
  if (::mkdir(folder.c_str(), 0755) == 0) return StagedCopy::Copied;
  if (errno == EEXIST) return EntryAt(folder).Kind == EntryKind::Folder ? StagedCopy::Copied
                                                                        : StagedCopy::WriteFailed;
  if (!NameRefused(folder, errno)) return StagedCopy::WriteFailed;
  why = LeftOutReason::NameNotHeld;
  return StagedCopy::LeftOut;
}

namespace {

std::function<void(const fs::path&)>& BetweenReads() {
  static std::function<void(const fs::path&)> between;
  return between;
}

// Writes `n` bytes at `at` of `out`; a call may write less than asked.
bool WriteAt(int out, const char* data, size_t n, uint64_t at) {
  while (n > 0) {
    const ssize_t w = ::pwrite(out, data, n, static_cast<off_t>(at));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) NoteWriteError(errno);
    if (w <= 0) return false;
    data += w;
    n -= static_cast<size_t>(w);
    at += static_cast<uint64_t>(w);
  }
  return true;
}

// Makes the copy `out`, written up to `from`, reach `to` with zeros: a hole
// where the disk keeps holes (the copy's size set past what it holds), else
// zeros written in pieces of the buffer's size (FAT through FUSE takes
// neither a size nor a write past a file's end).
bool FillTo(int out, uint64_t from, uint64_t to, char* buffer, size_t room) {
  if (from >= to || ::ftruncate(out, static_cast<off_t>(to)) == 0) return true;
  std::memset(buffer, 0, room);
  for (uint64_t at = from; at < to;) {
    const auto n = static_cast<size_t>(std::min<uint64_t>(room, to - at));
    if (!WriteAt(out, buffer, n, at)) return false;
    at += n;
  }
  return true;
}

enum class PieceCopy { Copied, Unreadable, Changed, WriteFailed, NotCreated };

constexpr uint64_t kPiece = 1u << 20;

// The two buffers of a megabyte a copy reads into, kept for the thread's
// life: a copy of thousands of files that took and gave back its buffers
// for each would pay the system's page faults and heap shrinking each time.
char* PieceBuffer(int which) {
  thread_local std::unique_ptr<char[]> buffers[2];
  if (!buffers[which]) buffers[which] = std::make_unique_for_overwrite<char[]>(kPiece);
  return buffers[which].get();
}

// Reads up to `n` bytes at `at` of `fd`, as many as one call gives.
ssize_t ReadAt(int fd, char* into, size_t n, uint64_t at) {
  for (;;) {
    const ssize_t got = ::pread(fd, into, n, static_cast<off_t>(at));
    if (got >= 0 || errno != EINTR) return got;
  }
}

// Where the pieces of a copy go. The copy `Place` is created at its first
// byte to write. With `Against` (a file of the same size), each piece read
// is compared with that file's bytes at its place while they are the same;
// with `Deferring` as well, no piece is written while they are, so that the
// copy can be that file itself, linked.
struct PieceSink {
  fs::path Place;
  int Out = -1;
  int OpenError = 0;
  int Against = -1;
  bool Same = false;
  bool Deferring = false;
};

// Creates the copy once; `asked` when the write-failure seam was asked for
// this write already.
bool OpenSink(PieceSink& sink, bool asked = false) {
  if (sink.Out >= 0) return true;
  sink.Out = asked || WriteAllowed() ? CreateFileAfresh(sink.Place) : -1;
  if (sink.Out < 0) sink.OpenError = errno;
  return sink.Out >= 0;
}

// Keeps the sink's `Same` while the `n` bytes of `piece`, read at `at`, are
// the bytes of its `Against` there.
void CompareAgainst(PieceSink& sink, const char* piece, size_t n, uint64_t at) {
  if (!sink.Same) return;
  char* theirs = PieceBuffer(1);
  sink.Same = ReadAt(sink.Against, theirs, n, at) == static_cast<ssize_t>(n) &&
              std::memcmp(piece, theirs, n) == 0;
}

// Reads the bytes [from, to) of `in` again and writes them to the sink,
// comparing them with its `Against` on the way when `compare`: what a
// deferring copy left unwritten.
PieceCopy CatchUp(int in, PieceSink& sink, uint64_t from, uint64_t to, bool compare,
                  bool asked = false) {
  if (!OpenSink(sink, asked)) return PieceCopy::NotCreated;
  char* buffer = PieceBuffer(0);
  for (uint64_t pos = from; pos < to;) {
    const ssize_t n = ReadAt(in, buffer, static_cast<size_t>(std::min(kPiece, to - pos)), pos);
    if (n < 0) return PieceCopy::Unreadable;
    if (n == 0) return PieceCopy::Changed;
    if (compare) CompareAgainst(sink, buffer, static_cast<size_t>(n), pos);
    if (!WriteAt(sink.Out, buffer, static_cast<size_t>(n), pos)) return PieceCopy::WriteFailed;
    pos += static_cast<uint64_t>(n);
  }
  return PieceCopy::Copied;
}

// Copies the `size` bytes of `in` to the sink in pieces of at most a
// megabyte, only where `in` holds data when it `mayHaveHoles`: a hole is
// left a hole where the copy's disk keeps holes (FillTo). A disk that has no
// holes reports its files as data throughout. Bytes past the size, or fewer
// than it, show a file that changed while it was read (or, like the
// kernel's own files, tells no size). A deferring sink whose bytes all
// proved the same is left unwritten, and uncreated.
PieceCopy CopyPieces(int in, PieceSink& sink, uint64_t size, bool mayHaveHoles,
                     const fs::path& source) {
  const size_t room = static_cast<size_t>(std::clamp<uint64_t>(size, 1, kPiece));
  char* buffer = PieceBuffer(0);
  if (!sink.Deferring && !OpenSink(sink)) return PieceCopy::NotCreated;
  bool first = true;
  uint64_t copied = 0;  // the end of the last piece written
  for (uint64_t at = 0; at < size;) {
    off_t data = static_cast<off_t>(at);
    off_t hole = -1;  // none told: data up to the end
    if (mayHaveHoles) {
      data = ::lseek(in, static_cast<off_t>(at), SEEK_DATA);
      if (data < 0 && errno == ENXIO) break;  // holes only, up to the end
      if (data < 0) data = static_cast<off_t>(at);
      hole = ::lseek(in, data, SEEK_HOLE);
    }
    const uint64_t end = hole < 0 ? size : std::min<uint64_t>(static_cast<uint64_t>(hole), size);
    if (static_cast<uint64_t>(data) < end &&
        !FillTo(sink.Out, copied, static_cast<uint64_t>(data), buffer, room))
      return PieceCopy::WriteFailed;
    for (uint64_t pos = static_cast<uint64_t>(data); pos < end;) {
      const auto want = static_cast<size_t>(std::min<uint64_t>(room, end - pos));
      const ssize_t n = ReadAt(in, buffer, want, pos);
      if (n < 0) return PieceCopy::Unreadable;
      if (n == 0) return PieceCopy::Changed;
      if (first && BetweenReads()) BetweenReads()(source);
      first = false;
      CompareAgainst(sink, buffer, static_cast<size_t>(n), pos);
      if (sink.Deferring && !sink.Same) {
        // The first byte that differs: what was left unwritten goes first.
        sink.Deferring = false;
        if (pos > 0) {
          if (const PieceCopy c = CatchUp(in, sink, 0, pos, false); c != PieceCopy::Copied)
            return c;
          // The catch-up read into the same buffer: this piece is read again.
          continue;
        }
        if (!OpenSink(sink)) return PieceCopy::NotCreated;
      }
      if (!sink.Deferring && !WriteAt(sink.Out, buffer, static_cast<size_t>(n), pos))
        return PieceCopy::WriteFailed;
      pos += static_cast<uint64_t>(n);
      copied = pos;
    }
    at = std::max(end, at + 1);
  }
  if (!sink.Deferring && !FillTo(sink.Out, copied, size, buffer, room))
    return PieceCopy::WriteFailed;
  const ssize_t past = ReadAt(in, buffer, 1, size);
  if (past < 0) return PieceCopy::Unreadable;
  return past > 0 ? PieceCopy::Changed : PieceCopy::Copied;
}

// The file did not change between `before` and `after`: the test of GNU
// tar, which a write in place of the same size does not pass either.
bool SameState(const struct stat& before, const struct stat& after) {
  return StampOf(before) == StampOf(after);
}

// The regular file `path` (never through a link) opened to be compared with
// a copy of `size` bytes: -1 when it is none, or of another size.
int OpenOfSize(const fs::path& path, uint64_t size, struct stat& st) {
  if (path.empty()) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == size)
    return fd;
  ::close(fd);
  return -1;
}

// Makes `place` a second name of the file `path`, open as `fd` and told of
// by `st` when it was opened: false, with nothing made, where the disk
// takes no link, `path` is no longer that file, or the file changed since
// (written in place while it was compared).
bool LinkSameFile(const fs::path& path, int fd, const struct stat& st, const fs::path& place) {
  // Asked before the link, which itself gives the file a new change time.
  struct stat now {};
  if (::fstat(fd, &now) != 0 || !SameState(st, now) || !LinkFile(path, place)) return false;
  struct stat linked {};
  if (::lstat(place.c_str(), &linked) == 0 && linked.st_dev == st.st_dev &&
      linked.st_ino == st.st_ino)
    return true;
  ::unlink(place.c_str());
  return false;
}

}  // namespace

void BetweenReadsForTests(std::function<void(const fs::path& file)> between) {
  BetweenReads() = std::move(between);
}

StagedCopy StageListedFile(const fs::path& folder, const FolderEntry& entry, uint64_t largest,
                           const fs::path& copy, LeftOutReason& why, StageAgainst* against) {
  auto leftOut = [&why](LeftOutReason reason) {
    why = reason;
    return StagedCopy::LeftOut;
  };
  if (against != nullptr) against->Same = false;
  if (entry.Kind != EntryKind::File) return leftOut(LeftOutReason::NotAFile);
  if (entry.Size > largest) return leftOut(LeftOutReason::TooLarge);
  const fs::path source = folder / entry.Name;
  const int in = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // Gone since it was listed: removed, or being saved under its name.
  if (in < 0)
    return leftOut(errno == ELOOP    ? LeftOutReason::NotAFile
                   : errno == ENOENT ? LeftOutReason::Changed
                                     : LeftOutReason::Unreadable);
  // The file opened must be the one listed: a folder on the way or the file
  // itself replaced since by a link leads to another file; another file of
  // its name is the listed one saved anew (a writer renames a new file over
  // the old).
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_dev) != entry.Device ||
      static_cast<uint64_t>(st.st_ino) != entry.Inode) {
    const bool savedAnew = S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_dev) == entry.Device;
    ::close(in);
    return leftOut(savedAnew ? LeftOutReason::Changed : LeftOutReason::NotAFile);
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size > largest) {
    ::close(in);
    return leftOut(LeftOutReason::TooLarge);
  }
  // A file given all the blocks its size takes has no hole to look for.
  const bool mayHaveHoles = static_cast<uint64_t>(st.st_blocks) * 512 < size;
  PieceSink sink;
  sink.Place = DiskName(copy);
  struct stat theirs {};
  // A file with holes is copied as it is, holes kept, and never compared.
  if (against != nullptr && !mayHaveHoles) sink.Against = OpenOfSize(against->File, size, theirs);
  sink.Same = sink.Against >= 0;
  sink.Deferring = sink.Same && against->Link;
  PieceCopy pieces = CopyPieces(in, sink, size, mayHaveHoles, source);
  bool linked = false;
  if (pieces == PieceCopy::Copied && sink.Deferring) {
    // Every byte is the target's: the copy is the target's file itself,
    // or, where it cannot be linked, written and compared once more.
    if (!WriteAllowed()) {
      sink.OpenError = errno;
      pieces = PieceCopy::NotCreated;
    } else {
      linked = LinkSameFile(against->File, sink.Against, theirs, sink.Place);
      if (!linked) pieces = CatchUp(in, sink, 0, size, true, true);
    }
  }
  if (sink.Against >= 0) ::close(sink.Against);
  // Changed meanwhile: what was copied is no state the file ever had.
  struct stat after {};
  if (pieces == PieceCopy::Copied && (::fstat(in, &after) != 0 || !SameState(st, after)))
    pieces = PieceCopy::Changed;
  ::close(in);
  StagedCopy result = StagedCopy::Copied;
  if (pieces == PieceCopy::Unreadable) result = leftOut(LeftOutReason::Unreadable);
  if (pieces == PieceCopy::Changed) result = leftOut(LeftOutReason::Changed);
  if (pieces == PieceCopy::WriteFailed) result = StagedCopy::WriteFailed;
  if (pieces == PieceCopy::NotCreated)
    result = NameRefused(sink.Place, sink.OpenError) ? leftOut(LeftOutReason::NameNotHeld)
                                                     : StagedCopy::WriteFailed;
  if (result == StagedCopy::Copied && sink.Out >= 0) {
    // A copy keeps the file's time, as `cp -a` does, for the user who looks
    // at it; a disk that cannot keep it gives the copy its own. Nothing the
    // program decides depends on it. A linked copy keeps the time of the
    // target's file, which holds the same bytes.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(sink.Out, times);
  }
  if (sink.Out >= 0 && ::close(sink.Out) != 0 && result == StagedCopy::Copied) {
    NoteWriteError(errno);
    result = StagedCopy::WriteFailed;
  }
  if (result != StagedCopy::Copied && (sink.Out >= 0 || linked)) ::unlink(sink.Place.c_str());
  if (result == StagedCopy::Copied && against != nullptr) against->Same = sink.Same;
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

bool CreateFolder(const fs::path& asked) {
  const fs::path path = DiskName(asked);
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) NoteWriteError(ec.value());
  return fs::is_directory(path, ec);
}

bool RenameFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(to, ec)) return false;
  fs::rename(from, to, ec);
  return !ec;
}

}  // namespace platform
