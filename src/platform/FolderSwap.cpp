#include "platform/FolderSwap.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "platform/FileSystem.h"
#include "platform/ForeignFolder.h"

namespace platform {

namespace {

int& StepsUntilExit() {
  static int n = 0;
  return n;
}

fs::path Beside(const fs::path& target, const std::string& name) {
  return target.parent_path() / name;
}

void SyncFolderOf(const fs::path& path) {
  SyncFolder(path.parent_path());
}

EntryKind KindAt(const fs::path& p) {
  return EntryAt(p).Kind;
}

// Anything at `p`, a link included, as lstat finds it.
bool Exists(const fs::path& p) {
  return KindAt(p) != EntryKind::None;
}

// The first field of every journal: what a journal of another program, of an
// earlier version or of no program at all does not begin with. Fields end
// with a NUL, the one byte no file name holds.
constexpr std::string_view kJournalHead = "qxvemo staged set 1";

std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  while (!text.empty()) {
    const size_t end = text.find('\0');
    if (end == std::string_view::npos) return {};  // cut short
    fields.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return fields;
}

// A path inside the set: plain names joined by '/', none of them "." or "..".
bool IsInsidePath(std::string_view path) {
  if (path.empty()) return false;
  for (size_t at = 0; at <= path.size();) {
    const size_t end = std::min(path.find('/', at), path.size());
    const std::string_view part = path.substr(at, end - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = end + 1;
  }
  return true;
}

std::string ParentOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

bool DeviceOfFolder(const fs::path& folder, uint64_t& device) {
  struct stat st {};
  if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0) return false;
  device = static_cast<uint64_t>(st.st_dev);
  return true;
}

}  // namespace

bool SwapRename(const fs::path& from, const fs::path& to) {
  if (!RenameEntry(from, to)) return false;
  SyncFolderOf(to);
  CrashPoint();
  return true;
}

void SwapRemove(const fs::path& p) {
  if (!Exists(p)) return;
  RemoveFolderTree(p);
  SyncFolderOf(p);
  CrashPoint();
}

bool ListStagedSet(const fs::path& folder, StagedSet& set) {
  set.Entries.clear();
  if (KindAt(folder) != EntryKind::Folder) return false;
  return WalkRealEntries(folder, [&set](const fs::path& rel, const FolderEntry& e) {
    if (e.Kind != EntryKind::File && e.Kind != EntryKind::Folder) return false;
    set.Entries.push_back({rel.generic_string(), e.Kind == EntryKind::Folder, e.Size});
    return true;
  });
}

bool WriteJournal(const fs::path& journal, const StagedSet& set) {
  std::string text;
  auto field = [&text](std::string_view f) {
    text += f;
    text += '\0';
  };
  field(kJournalHead);
  field(set.Note);
  for (const StagedEntry& e : set.Entries) {
    field(e.Folder ? std::string("D") : "F" + std::to_string(e.Size));
    field(e.Path);
  }
  return text.size() <= kMaxJournalBytes && WriteFileAtomicallyAsNamed(journal, text);
}

bool ReadJournal(const fs::path& journal, StagedSet& set) {
  set = {};
  std::string text;
  if (ReadFoundFile(journal, kMaxJournalBytes, text) != ListedRead::Ok) return false;
  const std::vector<std::string_view> fields = Fields(text);
  if (fields.size() < 2 || fields.size() % 2 != 0 || fields[0] != kJournalHead) return false;
  StagedSet read{std::string(fields[1]), {}};
  std::set<std::string, std::less<>> folders, paths;
  bool anyFile = false;
  for (size_t i = 2; i < fields.size(); i += 2) {
    const std::string_view kind = fields[i];
    StagedEntry e{std::string(fields[i + 1]), kind == "D", 0};
    if (!e.Folder) {
      if (kind.size() < 2 || kind[0] != 'F') return false;
      const auto [end, ec] = std::from_chars(kind.data() + 1, kind.data() + kind.size(), e.Size);
      if (ec != std::errc() || end != kind.data() + kind.size()) return false;
      anyFile = true;
    }
    const std::string parent = ParentOf(e.Path);
    if (!IsInsidePath(e.Path) || (!parent.empty() && !folders.contains(parent)) ||
        !paths.insert(e.Path).second)
      return false;
    if (e.Folder) folders.insert(e.Path);
    read.Entries.push_back(std::move(e));
  }
  // Every set this program stages holds a file: an empty one proves nothing.
  if (!anyFile) return false;
  set = std::move(read);
  return true;
}

bool HoldsExactly(const fs::path& folder, const fs::path& beside, const StagedSet& set) {
  uint64_t device = 0;
  const FolderEntry top = EntryAt(folder);
  if (top.Kind != EntryKind::Folder || !DeviceOfFolder(beside.parent_path(), device) ||
      top.Device != device)
    return false;
  std::unordered_map<std::string, const StagedEntry*> listed;
  for (const StagedEntry& e : set.Entries) listed.emplace(e.Path, &e);
  size_t found = 0;
  const bool same = WalkRealEntries(folder, [&](const fs::path& rel, const FolderEntry& e) {
    const auto it = listed.find(rel.generic_string());
    if (it == listed.end() || e.Device != device) return false;
    const StagedEntry& want = *it->second;
    const bool kindAgrees = want.Folder ? e.Kind == EntryKind::Folder
                                        : e.Kind == EntryKind::File && e.Size == want.Size;
    ++found;
    return kindAgrees;
  });
  return same && found == listed.size();
}

namespace {

void NoteLeftOut(std::vector<LeftOutEntry>* leftOut, const fs::path& rel, LeftOutReason why) {
  if (leftOut) leftOut->push_back({rel, why});
}

bool StageFolder(const fs::path& from, const fs::path& into, const fs::path& rel,
                 std::vector<LeftOutEntry>* leftOut);

// Carries the target's entry `e` of the folder `from` to `place` in the
// staging, where nothing stands: a folder with all it holds, a file linked
// or copied. The target's files are its own and are not judged by their
// size: a copy streams them, never reading one whole. A link, device or
// pipe of the target is dropped, never followed, and named.
bool CarryTargetEntry(const fs::path& from, const FolderEntry& e, const fs::path& place,
                      const fs::path& rel, std::vector<LeftOutEntry>* leftOut) {
  if (e.Kind == EntryKind::Folder)
    return CreateFolder(place) && StageFolder(from / e.Name, place, rel, leftOut);
  if (e.Kind != EntryKind::File) {
    NoteLeftOut(leftOut, rel, LeftOutReason::NotAFile);
    return true;
  }
  // A linked file is safe to share: every writer replaces a file by
  // renaming a new one over it and never writes into it.
  if (!LinkFile(from / e.Name, place)) {
    LeftOutReason why = LeftOutReason::NotAFile;
    switch (StageListedFile(from, e, UINT64_MAX, place, why)) {
      case StagedCopy::Copied:
        break;
      case StagedCopy::WriteFailed:
        return false;
      case StagedCopy::LeftOut:
        // A file of the target that cannot be read would be lost with the
        // old set: the swap does not go ahead.
        if (why == LeftOutReason::Unreadable) return false;
        NoteLeftOut(leftOut, rel, why);
        return true;
    }
  }
  CrashPoint();
  return true;
}

// Carries the entries of the target folder `from` that the staged folder
// `into` lacks.
bool StageFolder(const fs::path& from, const fs::path& into, const fs::path& rel,
                 std::vector<LeftOutEntry>* leftOut) {
  std::vector<FolderEntry> entries, staged;
  if (!ListFolder(from, entries) || !ListFolder(into, staged)) return false;
  for (const FolderEntry& e : entries) {
    if (IsLeftoverTempName(e.Name)) continue;
    const FolderEntry* there = FindEntry(staged, e.Name);
    // A staged entry found apart from letter case belongs to another entry
    // of the target when the target holds its very name too (two
    // departments whose names differ in case only): never this one's.
    if (there != nullptr && there->Name != e.Name &&
        std::any_of(entries.begin(), entries.end(),
                    [there](const FolderEntry& t) { return t.Name == there->Name; }))
      there = nullptr;
    fs::path place = into / e.Name;
    // The target's letter case is the one that stays.
    if (there != nullptr && there->Name != e.Name &&
        std::rename((into / there->Name).c_str(), place.c_str()) != 0)
      return false;
    // A staged entry of another kind than the target's (a folder where the
    // data folder has a file, or a file where it has a folder) is damage of
    // the source: it is named and the target's entry is carried instead, so
    // a backup cannot take a data file away by holding a folder of its name.
    const bool otherKind = there != nullptr && e.Kind != EntryKind::Other &&
                           (there->Kind == EntryKind::Folder) != (e.Kind == EntryKind::Folder);
    if (otherKind) {
      SwapRemove(place);
      if (Exists(place)) return false;
      NoteLeftOut(leftOut, rel / e.Name, LeftOutReason::OtherKind);
      there = nullptr;
    }
    if (there == nullptr) {
      if (!CarryTargetEntry(from, e, place, rel / e.Name, leftOut)) return false;
      continue;
    }
    // The new set's own entry stays; a link of the target is dropped with
    // it, never followed.
    if (e.Kind == EntryKind::Folder && !StageFolder(from / e.Name, place, rel / e.Name, leftOut))
      return false;
  }
  return true;
}

// What a swap without a journal of this program leaves: the staging folder
// holds copies only, and the old folder is put back where the target is
// missing. It is removed only beside a real target folder: beside anything
// else it may be the only whole set.
void DropSwap(const SwapPlaces& p) {
  SwapRemove(p.Staging);
  if (!Exists(p.Old)) return;
  const EntryKind target = KindAt(p.Target);
  if (target == EntryKind::None)
    SwapRename(p.Old, p.Target);
  else if (target == EntryKind::Folder)
    SwapRemove(p.Old);
}

void DropJournal(const fs::path& journal) {
  ::unlink(journal.c_str());
  SyncFolderOf(journal);
}

}  // namespace

SwapPlaces MergePlaces(const fs::path& target) {
  const std::string name = target.filename().string();
  return {target, Beside(target, "." + name + ".merge"), Beside(target, "." + name + ".old"),
          Beside(target, "." + name + ".swap")};
}

SwapPlaces RefreshPlaces(const fs::path& target) {
  const std::string name = target.filename().string();
  return {target, Beside(target, name + ".new"), Beside(target, name + ".old"),
          Beside(target, name + ".swap")};
}

bool StageRestOfTarget(const SwapPlaces& p, std::vector<LeftOutEntry>* leftOut) {
  const EntryKind target = KindAt(p.Target);
  if (target == EntryKind::None) return true;
  if (target != EntryKind::Folder) return false;
  return StageFolder(p.Target, p.Staging, fs::path(), leftOut);
}

bool StageTargetEntries(const SwapPlaces& p, const std::vector<fs::path>& paths,
                        std::vector<LeftOutEntry>* leftOut) {
  for (const fs::path& rel : paths) {
    // Only through real folders of both sets, as lstat finds them.
    fs::path from = p.Target, into = p.Staging;
    bool reachable = KindAt(from) == EntryKind::Folder;
    for (const fs::path& part : rel.parent_path()) {
      from /= part;
      into /= part;
      reachable = reachable && KindAt(from) == EntryKind::Folder && KindAt(into) == EntryKind::Folder;
    }
    const fs::path place = p.Staging / rel;
    if (!reachable || KindAt(into) != EntryKind::Folder || Exists(place)) continue;
    FolderEntry e = EntryAt(p.Target / rel);
    if (e.Kind == EntryKind::None || IsLeftoverTempName(e.Name)) continue;
    if (!CarryTargetEntry(from, e, place, rel, leftOut)) return false;
  }
  return true;
}

bool SwapIn(const SwapPlaces& p, std::string_view note) {
  CrashPoint();  // staged whole, not yet recorded
  StagedSet set{std::string(note), {}};
  // The staged files were written without a flush each: the whole staging
  // is flushed once, before the journal makes it believed.
  if (Exists(p.Old) || !ListStagedSet(p.Staging, set) || !FlushStaging(p.Staging) ||
      !WriteJournal(p.Journal, set))
    return false;
  CrashPoint();
  const bool hadTarget = Exists(p.Target);
  if (hadTarget && !SwapRename(p.Target, p.Old)) {
    DropJournal(p.Journal);
    return false;
  }
  if (!SwapRename(p.Staging, p.Target)) {
    if (hadTarget) std::rename(p.Old.c_str(), p.Target.c_str());
    DropJournal(p.Journal);
    return false;
  }
  SwapRemove(p.Old);
  DropJournal(p.Journal);
  return true;
}

SwapOutcome FinishSwap(const SwapPlaces& p, std::string* note) {
  // A journal cut short while written was never there.
  ::unlink(TempFileOf(p.Journal).c_str());
  if (!Exists(p.Journal)) {
    DropSwap(p);
    return SwapOutcome::Nothing;
  }
  StagedSet set;
  auto drop = [&p] {
    DropJournal(p.Journal);
    DropSwap(p);
    return SwapOutcome::Dropped;
  };
  if (!ReadJournal(p.Journal, set)) return drop();
  if (note) *note = set.Note;
  if (Exists(p.Staging)) {
    if (!HoldsExactly(p.Staging, p.Target, set)) return drop();
    // Target and old set both there as well: which one is the old set?
    if (Exists(p.Target) && Exists(p.Old)) return SwapOutcome::Stuck;
    const bool hadTarget = Exists(p.Target);
    if (hadTarget && !SwapRename(p.Target, p.Old)) return SwapOutcome::Stuck;
    if (!SwapRename(p.Staging, p.Target)) {
      if (hadTarget) SwapRename(p.Old, p.Target);
      return SwapOutcome::Stuck;
    }
  } else if (Exists(p.Target)) {
    // In place already, unless the target is something else.
    if (!HoldsExactly(p.Target, p.Target, set)) return drop();
  } else {
    // Nothing to finish with: the old folder goes back (or there is none),
    // and the journal has nothing more to tell.
    if (Exists(p.Old) && !SwapRename(p.Old, p.Target)) return SwapOutcome::Stuck;
    DropJournal(p.Journal);
    return SwapOutcome::Stuck;
  }
  // The new set is in place: only now does the old one go.
  SwapRemove(p.Old);
  DropJournal(p.Journal);
  return SwapOutcome::Finished;
}

void CrashPoint() {
  int& n = StepsUntilExit();
  if (n > 0 && --n == 0) ::_exit(kCrashExitCode);
}

void ExitAtStepForTests(int n) {
  StepsUntilExit() = n;
}

}  // namespace platform
