#pragma once
// A whole-folder copy where one end is a disk that does not tell letter case
// apart (a FAT or exFAT stick): what of the other end cannot go as it is.
// Entries of one folder whose names are one name there (SameNameIgnoringCase)
// would be one entry: the second copied would take the first one's place,
// or a copy back would be taken for either. Such entries are left out, each
// of them named, and the target keeps its own entry of that name. A name
// ending in a dot or a space is one that such disks drop the end of (Windows
// does, and so do Linux's own FAT and exFAT drivers), making it another
// entry's name: onto such a disk it is left out as a name the disk cannot
// hold. Nothing is looked for where both ends tell case apart.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace platform {

namespace fs = std::filesystem;

// The path `rel` with each of its parts folded (FoldedName), parts joined by
// '/': two paths are one on such a disk exactly when these are equal.
std::string FoldedPath(const fs::path& rel);

// The groups of entries below the real folder `root` that share their folder
// with another entry of the same name apart from letter case, each by its
// FoldedPath, with the paths (relative to `root`, '/' between parts) of its
// entries added to the group. Writers' leftovers (`isLeftover`) take no
// part; a folder of a group is not gone into.
void FindCaseTwins(const fs::path& root, std::map<std::string, std::set<std::string>>& groups,
                   const LeftoverTest& isLeftover = {});

class CaseBlindNames {
 public:
  // For the copy of the real folder `from` into the staging folder
  // `staging`, which is to replace `target` (or be merged with it): the
  // disks of `staging` and `from` are asked whether they tell case apart,
  // and where one does not, the tree of the other end is looked through
  // for entries that would be one there; the writers' leftovers of each
  // (`isLeftover` of the source's, `targetLeftover` of the target's) aside.
  CaseBlindNames(const fs::path& from, const fs::path& target, const fs::path& staging,
                 const LeftoverTest& isLeftover = {}, const LeftoverTest& targetLeftover = {});

  // True when the entry `e` of the source at `rel` is not to be copied: it
  // lies in a folder left out (nothing more is named), or it is left out
  // now and named in `leftOut` (an entry of a group of twins names every
  // entry of its group, once).
  bool LeavesOut(const fs::path& rel, const FolderEntry& e, std::vector<LeftOutEntry>& leftOut);
  // What lies in the folder `rel` of the source is not copied: the folder
  // itself was left out (its name refused by the disk).
  void PassOver(const fs::path& rel);

 private:
  bool BelowPassedOver(const fs::path& rel) const;

  bool targetBlind_ = false;
  std::map<std::string, std::set<std::string>> twins_;
  std::set<std::string> named_;
  std::set<std::string> passedOver_;
};

}  // namespace platform
