#pragma once
// Folders that come from elsewhere (an exchange disk, a backup folder, the
// place a backup goes) are outside input: a link in them could send a read,
// a write or a move anywhere. Their walks take only regular files and real
// folders, as lstat finds them; a link, device, pipe or socket is a damaged
// entry. A listed file is opened without following a link, checked to be the
// file that was listed, and refused by its size before anything is read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/NameFolding.h"

namespace platform {

namespace fs = std::filesystem;

enum class EntryKind { None, File, Folder, Other };

// One entry of a folder as lstat sees it: a link is Other, whatever it points to.
struct FolderEntry {
  std::string Name;
  EntryKind Kind = EntryKind::None;
  uint64_t Device = 0;
  uint64_t Inode = 0;
  uint64_t Size = 0;
  // What the disk gave it (st_blocks): less than Size for a file with holes.
  uint64_t Allocated = 0;
};

// The entry `path` names itself (a trailing separator ignored); Kind None
// when there is none.
FolderEntry EntryAt(const fs::path& path);
// True when `path` names nothing or a real folder.
bool IsRealFolderOrNone(const fs::path& path);

// The entries of `folder`, which must be a real folder; false when it is not
// or cannot be read.
bool ListFolder(const fs::path& folder, std::vector<FolderEntry>& entries);
// The same for the program's own folder `folder`, which may be reached
// through a link (the data folder may be kept elsewhere): only the folder
// itself is followed, its entries are seen as lstat sees them.
bool ListOwnFolder(const fs::path& folder, std::vector<FolderEntry>& entries);
// The same for the folder open as `folder`, which stays open.
bool ListOpenFolder(int folder, std::vector<FolderEntry>& entries);
// The entry named `name` apart from letter case (SameNameIgnoringCase; the
// exact name first); nullptr when there is none.
const FolderEntry* FindEntry(const std::vector<FolderEntry>& entries, std::string_view name);
// Visits every entry below the real folder `root`, parents first, by its path
// relative to `root`, and goes into real folders only. `visit` returns false
// to stop; false when it did or a folder could not be listed. A folder below
// `root` that cannot be listed (no right to read it) is given to `unlisted`,
// when there is one: true goes on without what it holds.
bool WalkRealEntries(const fs::path& root,
                     const std::function<bool(const fs::path& rel, const FolderEntry& e)>& visit,
                     const std::function<bool(const fs::path& rel)>& unlisted = {});

enum class ListedRead { Ok, Damaged, Failed };
// Reads the file `entry` listed in `folder`: Damaged when it is no longer
// the regular file that was listed (a link put in its place) or is larger
// than `largest` bytes, which it is refused by before it is read; Failed
// when it cannot be read.
ListedRead ReadListedFile(const fs::path& folder, const FolderEntry& entry, uint64_t largest,
                          std::string& bytes);
// Reads the file at `path` the same way, as lstat finds it now: a journal
// or any single file found in an outside place. Damaged for a link, pipe,
// device or folder there, or a file larger than `largest`; Failed when
// nothing is there or it cannot be read.
ListedRead ReadFoundFile(const fs::path& path, uint64_t largest, std::string& bytes);

}  // namespace platform
