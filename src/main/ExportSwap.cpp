#include "main/ExportSwap.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "core/Paths.h"
#include "platform/FileSystem.h"
#include "platform/FolderSwap.h"
#include "platform/ForeignFolder.h"

namespace mainwin {

namespace fs = std::filesystem;
using platform::EntryKind;
using platform::FolderEntry;
using platform::StagedEntry;
using platform::StagedSet;

namespace {

fs::path ExportJournal(const fs::path& exchangeRoot) {
  return exchangeRoot / "..export.swap";
}

// What lstat finds at `p`: a link is never taken for what it points to.
EntryKind KindOf(const fs::path& p) {
  return platform::EntryAt(p).Kind;
}

bool IsRealFolder(const fs::path& p) {
  return KindOf(p) == EntryKind::Folder;
}

// The files of an export: the department's, inside its folder, and the
// ones beside it.
struct ExportFiles {
  std::vector<const StagedEntry*> InDept, Beside;
};

// True when `set` is an export's: its note a department name, one folder of
// that name, and plain files in it and beside it.
bool SplitExport(const StagedSet& set, ExportFiles& files) {
  const std::string& dept = set.Note;
  if (!core::IsSafeName(dept)) return false;
  bool hasFolder = false;
  for (const StagedEntry& e : set.Entries) {
    const size_t slash = e.Path.find('/');
    if (e.Folder) {
      if (e.Path != dept) return false;
      hasFolder = true;
    } else if (slash == std::string::npos) {
      if (!core::IsSafeName(e.Path)) return false;
      files.Beside.push_back(&e);
    } else {
      if (e.Path.substr(0, slash) != dept || !core::IsSafeName(e.Path.substr(slash + 1)))
        return false;
      files.InDept.push_back(&e);
    }
  }
  return hasFolder;
}

std::string NameOf(const StagedEntry& e) {
  return fs::path(e.Path).filename().string();
}

// Puts the staged file `from` (of `size` bytes) at `target` and keeps it in
// the staging, so a stop anywhere leaves the staging whole: linked where the
// disk allows it, else copied.
bool Place(const fs::path& from, uint64_t size, const fs::path& target) {
  const fs::path temp = platform::TempFileOf(target);
  ::unlink(temp.c_str());
  if (platform::LinkFile(from, temp)) {
    const bool placed = platform::SwapRename(temp, target);
    // A file placed before a stop is the staged file itself: the rename of
    // one of its names over another leaves both.
    ::unlink(temp.c_str());
    return placed;
  }
  std::string bytes;
  if (platform::ReadFoundFile(from, size, bytes) != platform::ListedRead::Ok ||
      !platform::WriteFileAtomically(target, bytes))
    return false;
  platform::CrashPoint();
  return true;
}

enum class Placing { Done, Impossible, Failed };

// Puts the proven staging of `set` in place: the department folder's files
// the set lacks go, each staged file replaces its namesake, and the journal
// goes before the staging.
Placing PutInPlace(const fs::path& root, const StagedSet& set) {
  ExportFiles files;
  if (!SplitExport(set, files)) return Placing::Impossible;
  const std::string& dept = set.Note;
  const fs::path staging = ExportStaging(root);
  const fs::path folder = root / dept;

  // Whether every file can go to its place is known before anything goes: a
  // department entry that is no real folder, or a folder where a file goes,
  // takes nothing.
  std::vector<FolderEntry> beside, inDept;
  if (!platform::ListFolder(root, beside)) return Placing::Failed;
  const EntryKind folderKind = KindOf(folder);
  if (folderKind != EntryKind::None && folderKind != EntryKind::Folder) return Placing::Impossible;
  if (folderKind == EntryKind::Folder && !platform::ListFolder(folder, inDept))
    return Placing::Failed;
  // Each staged file replaces its namesake apart from letter case, under the
  // name the disk has: a disk that compares names without case (FAT) would
  // write a second name into that very file anyway.
  std::vector<fs::path> besideTargets, inDeptNames;
  const auto targetIn = [](const std::vector<FolderEntry>& there, const std::string& name,
                           std::string& target) {
    const FolderEntry* e = platform::FindEntry(there, name);
    target = e != nullptr ? e->Name : name;
    return e == nullptr || e->Kind != EntryKind::Folder;
  };
  for (const StagedEntry* e : files.Beside) {
    std::string target;
    if (!targetIn(beside, e->Path, target)) return Placing::Impossible;
    besideTargets.push_back(root / target);
  }
  for (const StagedEntry* e : files.InDept) {
    std::string target;
    if (!targetIn(inDept, NameOf(*e), target)) return Placing::Impossible;
    inDeptNames.push_back(target);
  }

  if (!platform::CreateFolder(folder) || !IsRealFolder(folder)) return Placing::Failed;
  std::vector<FolderEntry> placed;
  for (size_t i = 0; i < files.InDept.size(); ++i) {
    const fs::path target = folder / inDeptNames[i];
    if (!Place(staging / files.InDept[i]->Path, files.InDept[i]->Size, target))
      return Placing::Failed;
    placed.push_back(platform::EntryAt(target));
  }
  for (size_t i = 0; i < files.Beside.size(); ++i)
    if (!Place(staging / files.Beside[i]->Path, files.Beside[i]->Size, besideTargets[i]))
      return Placing::Failed;
  // Every file is in place: only now do the department folder's other files
  // go. Its folders stay, and so does every file a staged one was put into,
  // by whatever name the disk finds it.
  for (const FolderEntry& e : inDept) {
    if (e.Kind != EntryKind::File ||
        std::find(inDeptNames.begin(), inDeptNames.end(), e.Name) != inDeptNames.end())
      continue;
    const FolderEntry now = platform::EntryAt(folder / e.Name);
    const bool isPlaced = std::any_of(placed.begin(), placed.end(), [&now](const FolderEntry& p) {
      return p.Kind == EntryKind::File && p.Device == now.Device && p.Inode == now.Inode;
    });
    if (isPlaced) continue;
    if (!platform::RemoveFile(folder / e.Name)) return Placing::Failed;
    platform::CrashPoint();
  }
  // Once the journal is gone the staging holds copies only.
  ::unlink(ExportJournal(root).c_str());
  platform::SyncFolder(root);
  platform::SwapRemove(staging);
  return Placing::Done;
}

// Moves the folders of a work folder an earlier version left back into the
// department's folder, deletes its files (copies of the parent's) and
// removes it once empty.
void FoldBack(const fs::path& work, const fs::path& folder) {
  std::vector<FolderEntry> entries;
  if (!platform::ListFolder(work, entries)) return;
  for (const FolderEntry& e : entries) {
    const fs::path back = folder / e.Name;
    if (e.Kind == EntryKind::Folder) {
      if (KindOf(back) == EntryKind::None) platform::SwapRename(work / e.Name, back);
    } else if (e.Kind == EntryKind::File) {
      ::unlink((work / e.Name).c_str());
    }
  }
  ::rmdir(work.c_str());
}

void FoldBackEarlierWork(const fs::path& root) {
  // "..new" first: with the department's folder gone it is the whole new one.
  for (const std::string end : {"..new", "..old"}) {
    std::vector<FolderEntry> entries;
    if (!platform::ListFolder(root, entries)) return;
    for (const FolderEntry& e : entries) {
      const std::string& name = e.Name;
      if (name.size() <= end.size() || !name.ends_with(end) || e.Kind != EntryKind::Folder)
        continue;
      const std::string dept = name.substr(0, name.size() - end.size());
      if (!core::IsSafeName(dept)) continue;
      const fs::path folder = root / dept;
      if (KindOf(folder) == EntryKind::None)
        platform::SwapRename(root / name, folder);
      else if (IsRealFolder(folder))
        FoldBack(root / name, folder);
    }
  }
}

// Removes what stands at a journal's name: a file (or link, or pipe) and an
// empty folder go; a folder that holds anything is no journal of this
// program and stays.
void RemoveJournalEntry(const fs::path& journal) {
  if (::unlink(journal.c_str()) != 0 && errno == EISDIR) ::rmdir(journal.c_str());
}

// Drops the journal and the staging without following either.
void DropExport(const fs::path& root) {
  RemoveJournalEntry(ExportJournal(root));
  platform::SwapRemove(ExportStaging(root));
}

// The export's work places where something still stands, in this order:
// the journal, its temporary file, the staging.
std::vector<fs::path> StillStanding(const fs::path& root) {
  const fs::path journal = ExportJournal(root);
  std::vector<fs::path> standing;
  for (const fs::path& p : {journal, platform::TempFileOf(journal), ExportStaging(root)})
    if (KindOf(p) != EntryKind::None) standing.push_back(p);
  return standing;
}

}  // namespace

fs::path ExportStaging(const fs::path& exchangeRoot) {
  return exchangeRoot / "..export";
}

platform::TreeCopyResult CommitExport(const fs::path& exchangeRoot, const std::string& dept) {
  platform::CrashPoint();  // staged whole, not yet recorded
  platform::TreeCopyResult result;
  StagedSet set{dept, {}};
  ExportFiles files;
  // The staged copies were written without a flush each: they are flushed
  // once, before the journal makes the staging believed.
  if (!platform::ListStagedSet(ExportStaging(exchangeRoot), set) || !SplitExport(set, files) ||
      !platform::FlushStaging(ExportStaging(exchangeRoot)) ||
      !platform::WriteJournal(ExportJournal(exchangeRoot), set))
    return result;
  platform::CrashPoint();
  const Placing placed = PutInPlace(exchangeRoot, set);
  // A set that cannot go in place is no journal's business.
  if (placed == Placing::Impossible) ::unlink(ExportJournal(exchangeRoot).c_str());
  result.Copied = placed == Placing::Done;
  // The export is in place; what of its work stays is told, not taken for
  // a normal end.
  if (const std::vector<fs::path> standing = StillStanding(exchangeRoot);
      result.Copied && !standing.empty())
    result.NotRemoved = standing.front();
  return result;
}

ExportLeftover FinishExport(const fs::path& exchangeRoot) {
  if (!IsRealFolder(exchangeRoot)) return {};
  const fs::path journal = ExportJournal(exchangeRoot);
  RemoveJournalEntry(platform::TempFileOf(journal));  // a journal cut short while written
  if (KindOf(journal) == EntryKind::None) {
    // Never committed: the staging holds copies.
    platform::SwapRemove(ExportStaging(exchangeRoot));
  } else {
    StagedSet set;
    const bool proven = platform::ReadJournal(journal, set) &&
                        platform::HoldsExactly(ExportStaging(exchangeRoot),
                                               ExportStaging(exchangeRoot), set);
    const Placing placed = proven ? PutInPlace(exchangeRoot, set) : Placing::Impossible;
    if (placed == Placing::Failed) return {true, {}};
    if (placed == Placing::Impossible) DropExport(exchangeRoot);
  }
  FoldBackEarlierWork(exchangeRoot);
  // What could not go (a disk mounted in the staging stays) is named: no
  // export can stage or commit while it stands.
  return {false, StillStanding(exchangeRoot)};
}

std::string UnfinishedExportText() {
  return "前回の書き出しが途中で中断されたまま完了できませんでした。ディスクを確認してからもう一度"
         "実行してください。";
}

}  // namespace mainwin
