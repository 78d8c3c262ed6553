/*
 * Finds the entries of a folder copy that a disk blind to letter case would merge or rename, and
 * tells for a source entry whether to leave it out. The constructor gathers the groups of clashing
 * names once, keyed by folded path, and LeavesOut looks entries up there. Folders left out are
 * remembered, so a folder must be asked about before its contents for those to be skipped
 * silently.
 */
#include "platform/CaseBlindNames.h"

#include "platform/DiskProbe.h"
#include "platform/ForeignFolder.h"
#include "platform/NameFolding.h"

namespace platform {
namespace {

void FindTwinsBelow(const fs::path& root, const fs::path& rel,
                    std::map<std::string, std::set<std::string>>& groups,
                    const LeftoverTest& isLeftover) {
  std::vector<FolderEntry> entries;
  if (!ListFolder(root / rel, entries)) return;
  std::map<std::string, std::vector<const FolderEntry*>> byName;
  for (const FolderEntry& e : entries)
    if (!IsLeftover(isLeftover, rel / e.Name)) byName[FoldedName(e.Name)].push_back(&e);
  for (const auto& [folded, named] : byName) {
    if (named.size() > 1) {
      // The names here all fold alike, so the first one's path gives the key of the whole group.
      std::set<std::string>& group = groups[FoldedPath(rel / named.front()->Name)];
      for (const FolderEntry* e : named) group.insert((rel / e->Name).generic_string());
    } else if (named.front()->Kind == EntryKind::Folder) {
      // A folder is entered only when its folded name is unique here; the path keeps the real
      // spelling, since the disk is read with it.
      FindTwinsBelow(root, rel / named.front()->Name, groups, isLeftover);
    }
  }
}

bool EndsInDotOrSpace(const std::string& name) {
  return !name.empty() && (name.back() == '.' || name.back() == ' ');
}

}  // namespace

std::string FoldedPath(const fs::path& rel) {
  std::string out;
  for (const fs::path& part : rel) {
    if (!out.empty()) out += '/';
    out += FoldedName(part.string());
  }
  return out;
}

void FindCaseTwins(const fs::path& root, std::map<std::string, std::set<std::string>>& groups,
                   const LeftoverTest& isLeftover) {
  FindTwinsBelow(root, fs::path(), groups, isLeftover);
}

CaseBlindNames::CaseBlindNames(const fs::path& from, const fs::path& target,
                               const fs::path& staging, const LeftoverTest& isLeftover,
                               const LeftoverTest& targetLeftover) {
  // A disk blind to case holds no two names that are one there, so only
  // the other end is looked through: the source where the target is such a
  // disk (another one, or FAT's narrower folding, may have kept apart what
  // this one would not), the target where the source is.
  targetBlind_ = !TellsCaseApart(staging);
  if (targetBlind_)
    FindCaseTwins(from, twins_, isLeftover);
  else if (!TellsCaseApart(from) && EntryAt(target).Kind == EntryKind::Folder)
    FindCaseTwins(target, twins_, targetLeftover);
}

bool CaseBlindNames::BelowPassedOver(const fs::path& rel) const {
  // Starts at the parent, so rel itself is not tested: for a/b/c it looks up a/b, then a.
  for (fs::path p = rel.parent_path(); !p.empty(); p = p.parent_path())
    if (passedOver_.contains(p.generic_string())) return true;
  return false;
}

bool CaseBlindNames::LeavesOut(const fs::path& rel, const FolderEntry& e,
                               std::vector<LeftOutEntry>& leftOut) {
  if (!passedOver_.empty() && BelowPassedOver(rel)) return true;
  // The lookup is by folded path, so with groups taken from the target a lone source entry matches
  // too.
  if (const auto twins = twins_.empty() ? twins_.end() : twins_.find(FoldedPath(rel));
      twins != twins_.end()) {
    // The insert succeeds only for the first entry met of a group; later twins are left out
    // without listing the group again.
    if (named_.insert(twins->first).second)
      for (const std::string& path : twins->second)
        leftOut.push_back({fs::path(path), LeftOutReason::CaseTwin});
  } else if (targetBlind_ && EndsInDotOrSpace(e.Name)) {
    leftOut.push_back({rel, LeftOutReason::NameNotHeld});
  } else {
    return false;
  }
  if (e.Kind == EntryKind::Folder) PassOver(rel);
  return true;
}

void CaseBlindNames::PassOver(const fs::path& rel) {
  passedOver_.insert(rel.generic_string());
}

}  // namespace platform
