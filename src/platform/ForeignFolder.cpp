/*
 * Turns what lstat and fstatat report into FolderEntry values and builds listings, walks and
 * checked reads on them. Listing by path opens a descriptor and hands it to ListOpenFolder, and
 * the walk lists each level that way. The device and inode in an entry later tie an opened file to
 * the one that was listed. No state is kept between calls, so an entry is only as fresh as the
 * look that made it.
 */
#include "platform/ForeignFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/DiskProbe.h"
#include "platform/WholeFileRead.h"

namespace platform {
namespace {

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Folder;
  return EntryKind::Other;
}

FolderEntry EntryOf(std::string name, const struct stat& st) {
  return {std::move(name), KindOf(st.st_mode), static_cast<uint64_t>(st.st_dev),
          static_cast<uint64_t>(st.st_ino), static_cast<uint64_t>(st.st_size),
          static_cast<uint64_t>(st.st_blocks) * 512};
}

bool WalkBelow(const fs::path& root, const fs::path& rel,
               const std::function<bool(const fs::path&, const FolderEntry&)>& visit,
               const std::function<bool(const fs::path&)>& unlisted) {
  std::vector<FolderEntry> entries;
  // A root that cannot be listed has an empty `rel` and fails the walk without asking `unlisted`.
  // Below it the answer of `unlisted` decides, and without one the walk fails too.
  if (!ListFolder(root / rel, entries)) return !rel.empty() && unlisted && unlisted(rel);
  for (const FolderEntry& e : entries) {
    const fs::path path = rel / e.Name;
    if (!visit(path, e)) return false;
    if (e.Kind == EntryKind::Folder && !WalkBelow(root, path, visit, unlisted)) return false;
  }
  return true;
}

}  // namespace

FolderEntry EntryAt(const fs::path& path) {
  // "backup/" has no filename, so its parent path "backup" is taken; with the separator left on,
  // lstat would follow a link to a folder.
  const fs::path own = path.has_filename() ? path : path.parent_path();
  struct stat st {};
  // Every failure of lstat ends here, not just a missing entry: the result keeps the name, with
  // Kind None and zeros.
  if (::lstat(DiskName(own).c_str(), &st) != 0) return {own.filename().string()};
  return EntryOf(own.filename().string(), st);
}

bool IsRealFolderOrNone(const fs::path& path) {
  const EntryKind k = EntryAt(path).Kind;
  return k == EntryKind::None || k == EntryKind::Folder;
}

namespace {

bool ListOpened(const fs::path& folder, int followFlag, std::vector<FolderEntry>& entries) {
  entries.clear();
  // O_DIRECTORY makes the open fail on a file or pipe.
  const int fd = ::open(DiskName(folder).c_str(), O_RDONLY | O_DIRECTORY | followFlag | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ListOpenFolder(fd, entries);
  ::close(fd);
  return ok;
}

}  // namespace

bool ListFolder(const fs::path& folder, std::vector<FolderEntry>& entries) {
  return ListOpened(folder, O_NOFOLLOW, entries);
}

bool ListOwnFolder(const fs::path& folder, std::vector<FolderEntry>& entries) {
  return ListOpened(folder, 0, entries);
}

bool ListOpenFolder(int folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  // closedir closes the descriptor fdopendir was given, so a duplicate is used up and the caller's
  // stays open.
  const int fd = ::dup(folder);
  if (fd < 0) return false;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return false;
  }
  bool ok = true;
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared each round because the fstatat below may have set it.
    errno = 0;
    const dirent* d = ::readdir(dir);
    if (d == nullptr) {
      ok = errno == 0;
      break;
    }
    const std::string_view name = d->d_name;
    if (name == "." || name == "..") continue;
    // Looked at from the folder already open, so a link swapped in for the
    // folder since cannot redirect the look.
    struct stat st {};
    if (::fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
    entries.push_back(EntryOf(std::string(name), st));
  }
  ::closedir(dir);
  return ok;
}

const FolderEntry* FindEntry(const std::vector<FolderEntry>& entries, std::string_view name) {
  // Exact names get a pass of their own: with "Data" and "data" listed, a search for "data" must
  // not stop at "Data". The pointer returned lies in `entries` and lasts only while that vector is
  // unchanged.
  for (const FolderEntry& e : entries)
    if (e.Name == name) return &e;
  for (const FolderEntry& e : entries)
    if (SameNameIgnoringCase(e.Name, name)) return &e;
  return nullptr;
}

bool WalkRealEntries(const fs::path& root,
                     const std::function<bool(const fs::path&, const FolderEntry&)>& visit,
                     const std::function<bool(const fs::path& rel)>& unlisted) {
  return WalkBelow(root, fs::path(), visit, unlisted);
}

ListedRead ReadListedFile(const fs::path& folder, const FolderEntry& entry, uint64_t largest,
                          std::string& bytes) {
  bytes.clear();
  if (entry.Kind != EntryKind::File || entry.Size > largest) return ListedRead::Damaged;
  // O_NONBLOCK keeps the open from waiting on a pipe put there since the listing.
  const int fd = ::open((DiskName(folder) / entry.Name).c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // A link at the name (ELOOP) or no entry (ENOENT) means the folder changed since it was listed;
  // other errors, such as a missing right, count as a failed read.
  if (fd < 0) return errno == ELOOP || errno == ENOENT ? ListedRead::Damaged : ListedRead::Failed;
  // The file opened must be the one listed: a folder on the way or the file
  // itself replaced since by a link leads to another file.
  struct stat st {};
  ListedRead result = ListedRead::Damaged;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<uint64_t>(st.st_dev) == entry.Device &&
      static_cast<uint64_t>(st.st_ino) == entry.Inode &&
      static_cast<uint64_t>(st.st_size) <= largest)
    result = ReadOpenFile(fd, largest, bytes) ? ListedRead::Ok : ListedRead::Failed;
  ::close(fd);
  if (result != ListedRead::Ok) bytes.clear();
  return result;
}

ListedRead ReadFoundFile(const fs::path& path, uint64_t largest, std::string& bytes) {
  const FolderEntry entry = EntryAt(path);
  // Handled here because ReadListedFile would report Kind None as Damaged.
  if (entry.Kind == EntryKind::None) {
    bytes.clear();
    return ListedRead::Failed;
  }
  const fs::path own = path.has_filename() ? path : path.parent_path();
  return ReadListedFile(own.parent_path(), entry, largest, bytes);
}

}  // namespace platform
