#pragma once
// Whole folder trees copied between the data folder and a folder from
// elsewhere (a backup place, an exchange disk): built beside the target,
// checked file by file, and swapped in whole (FolderSwap.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/CopyRoom.h"
#include "platform/FileSystem.h"

namespace platform {

namespace fs = std::filesystem;

// What a copy between the data folder and a folder from elsewhere allows.
struct TreeCopyLimits {
  // The largest size of a file by its name. Required: a copy without it
  // copies nothing.
  std::function<uint64_t(std::string_view fileName)> Largest;
  // True when the copy of a file, just written, is damaged for its reader:
  // it is then left out like a file too large. Asked of every file whose
  // copy does not hold the very bytes of the target's file of its name.
  std::function<bool(const fs::path& copy)> IsDamagedCopy;
  // What in the source a write of the program left cut short: not copied,
  // not counted. Every other entry is the user's and goes like any other.
  LeftoverTest IsLeftover;
  // The same of the target's own entries: not carried into the new set. Each
  // tree is judged by what it holds (the folders its own files name), so a
  // file the user keeps on the target stays. Empty, IsLeftover judges them.
  LeftoverTest IsTargetLeftover;
  // IsDamagedCopy may be asked on threads of its own, several at once,
  // while the copy goes on with the next files.
  bool ChecksAside = false;
};

// What a whole-folder copy did.
struct TreeCopyResult {
  // The new set is in place.
  bool Copied = false;
  // Entries of `from` left out, each with why: the new set holds the
  // target's own entry of that name instead, where it had one. Entries of
  // the target not carried into a merged set (a link) are named as well.
  std::vector<LeftOutEntry> LeftOut;
  // A folder (or journal) beside the target that could not be removed whole
  // (a disk mounted inside it stays): with Copied, the old set that stays
  // beside the new one; without, what an earlier copy left there, which
  // kept this one from starting.
  fs::path NotRemoved;
  // Without Copied: the target's disk has no room for the new set, found
  // before anything was staged or when a write met the full disk. The
  // target is as it was.
  std::optional<RoomShortfall> NoRoom;
  // Without Copied: the target's place, which leads to no folder the copy
  // may replace (a link to nothing, to a file, or into the source): nothing
  // was touched.
  fs::path NoFolder;
  // Without Copied: a folder of the target (relative to it; the target
  // itself by its place) whose entries cannot be read (no right to): a
  // merge cannot keep what it holds in the new set, so it replaced nothing.
  fs::path Unlisted;
  explicit operator bool() const { return Copied; }
};

// Merges the tree `from` into `to`: files of `from` replace same-named files
// of `to` (letter case ignored), files only in `to` stay, a missing `to` is
// created, the writers' leftovers (limits.IsLeftover) are skipped. Only regular files and
// real folders below `from` are taken (`from` itself may be a link: the data
// folder may be kept elsewhere); an entry left out replaces nothing. The
// merged set is built beside `to` and swapped in whole through a journal
// (FolderSwap.h), so `to` is the old set or the new one whatever fails; a
// merge into `to` cut short before is finished or dropped first. Where
// either disk does not tell letter case apart, entries that would be one
// there, and names the target's disk cannot hold, are left out
// (CaseBlindNames.h); a name the disk refuses is left out, not a failed copy.
TreeCopyResult MergeCopyTree(const fs::path& from, const fs::path& to,
                             const TreeCopyLimits& limits);
// The same copy of `from` replacing `to` whole, through the automatic
// backup's journal ("to.new", "to.old", "to.swap"): nothing of `to` stays
// but its own entries of the names left out of `from`.
TreeCopyResult RefreshCopyTree(const fs::path& from, const fs::path& to,
                               const TreeCopyLimits& limits);

}  // namespace platform
