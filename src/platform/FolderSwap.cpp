#include "platform/FolderSwap.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <random>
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

// The first field of every journal: what a journal of another program or of
// no program at all does not begin with. Fields end with a NUL, the one byte
// no file name holds. A journal that names its places (a swap's claim) has
// the second head; an export's, and one of an earlier version, the first.
constexpr std::string_view kJournalHead = "qxvemo staged set 1";
constexpr std::string_view kClaimHead = "qxvemo staged set 2";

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

// A name of an entry beside the target: one plain part.
bool IsPlainName(std::string_view name) {
  return IsInsidePath(name) && name.find('/') == std::string_view::npos;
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
  const bool claim = !set.Staging.empty();
  field(claim ? kClaimHead : kJournalHead);
  field(set.Note);
  if (claim) {
    field("S");
    field(set.Staging);
    field("O");
    field(set.Old);
  }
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
  if (fields.size() < 2 || fields.size() % 2 != 0) return false;
  const bool claim = fields[0] == kClaimHead;
  if (!claim && fields[0] != kJournalHead) return false;
  StagedSet read{std::string(fields[1]), {}};
  size_t first = 2;
  if (claim) {
    if (fields.size() < 6 || fields[2] != "S" || fields[4] != "O" || !IsPlainName(fields[3]) ||
        !IsPlainName(fields[5]) || fields[3] == fields[5])
      return false;
    read.Staging = fields[3];
    read.Old = fields[5];
    first = 6;
  }
  std::set<std::string, std::less<>> folders, paths;
  bool anyFile = false;
  for (size_t i = first; i < fields.size(); i += 2) {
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
  // A claim's journal still names its places, which are the program's own
  // whatever it lists: FinishSwap finishes none of them without a file.
  if (!anyFile && !claim) return false;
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
                 std::vector<LeftOutEntry>* leftOut, const LeftoverTest& isLeftover);

// Carries the target's entry `e` of the folder `from` to `place` in the
// staging, where nothing stands: a folder with all it holds, a file linked
// or copied. The target's files are its own and are not judged by their
// size: a copy streams them, holes kept, never reading one whole. A link,
// device or pipe of the target is never followed nor carried: it goes with
// the old set, and is named as not kept.
bool CarryTargetEntry(const fs::path& from, const FolderEntry& e, const fs::path& place,
                      const fs::path& rel, std::vector<LeftOutEntry>* leftOut,
                      const LeftoverTest& isLeftover) {
  if (e.Kind == EntryKind::Folder)
    return CreateFolder(place) && StageFolder(from / e.Name, place, rel, leftOut, isLeftover);
  if (e.Kind != EntryKind::File) {
    NoteLeftOut(leftOut, rel, LeftOutReason::NotKept);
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
        // One replaced by a link meanwhile is no file of the target's any
        // more. Any other file of the target's that cannot be staged (not
        // read whole, changed, or a name the disk will not make again) would
        // be lost with the old set: the swap does not go ahead.
        if (why != LeftOutReason::NotAFile) return false;
        NoteLeftOut(leftOut, rel, LeftOutReason::NotKept);
        return true;
    }
  }
  CrashPoint();
  return true;
}

// Carries the entries of the target folder `from` that the staged folder
// `into` lacks.
bool StageFolder(const fs::path& from, const fs::path& into, const fs::path& rel,
                 std::vector<LeftOutEntry>* leftOut, const LeftoverTest& isLeftover) {
  std::vector<FolderEntry> entries, staged;
  // What a folder of the target holds that cannot be listed would be lost
  // with the old set: it is named, and the swap does not go ahead.
  if (!ListFolder(from, entries)) {
    NoteLeftOut(leftOut, rel, LeftOutReason::Unlisted);
    return false;
  }
  if (!ListFolder(into, staged)) return false;
  for (const FolderEntry& e : entries) {
    const FolderEntry* there = nullptr;
    const Carried carried = WhatMergeCarries(entries, e, staged, isLeftover, rel / e.Name, &there);
    fs::path place = into / e.Name;
    // The target's letter case is the one that stays.
    if (there != nullptr && there->Name != e.Name &&
        std::rename((into / there->Name).c_str(), place.c_str()) != 0)
      return false;
    switch (carried) {
      case Carried::Nothing:
        break;
      case Carried::Instead:
        // Damage of the source: it is named and the target's entry is
        // carried instead, so a backup cannot take a data file away by
        // holding a folder of its name.
        SwapRemove(place);
        if (Exists(place)) return false;
        NoteLeftOut(leftOut, rel / e.Name, LeftOutReason::OtherKind);
        [[fallthrough]];
      case Carried::Whole:
        if (!CarryTargetEntry(from, e, place, rel / e.Name, leftOut, isLeftover)) return false;
        break;
      case Carried::Below:
        // The new set's own folder stays; a link of the target in it is
        // dropped with it, never followed.
        if (!StageFolder(from / e.Name, place, rel / e.Name, leftOut, isLeftover)) return false;
        break;
    }
  }
  return true;
}

// Leaves the places `named` of a swap that will not be finished, or whose
// new set is in place: the staging folder goes; the old set goes back where
// the target is missing, and goes where the target is a real folder (the
// new set, or the one never moved); beside anything else it may be the only
// whole set and stays. Only what is provably the program's own is removed
// (`ownStaging`, `ownOld`); a rename of a real folder into the target's
// empty place loses nothing and is made either way, while anything else at
// the old set's place (a link a medium holds there) never takes it. What
// still stands goes to `standing`.
void DropPlaces(const SwapPlaces& named, bool ownStaging, bool ownOld,
                std::vector<fs::path>& standing) {
  if (ownStaging) SwapRemove(named.Staging);
  if (Exists(named.Staging)) standing.push_back(named.Staging);
  const EntryKind old = KindAt(named.Old);
  if (old == EntryKind::None) return;
  const EntryKind target = KindAt(named.Target);
  if (old == EntryKind::Folder && target == EntryKind::None)
    SwapRename(named.Old, named.Target);
  else if (ownOld && (old != EntryKind::Folder || target == EntryKind::Folder))
    SwapRemove(named.Old);
  if (Exists(named.Old)) standing.push_back(named.Old);
}

void DropJournal(const fs::path& journal) {
  ::unlink(journal.c_str());
  SyncFolderOf(journal);
}

// The length of the random part of a claimed place's name.
constexpr size_t kClaimDigits = 16;

std::string& FixedClaimDigits() {
  static std::string digits;
  return digits;
}

// "-" and 16 hex digits from the system's random source: a name no one else
// gives a folder, and no earlier run of this program either.
std::string RandomSuffix() {
  if (!FixedClaimDigits().empty()) return "-" + FixedClaimDigits();
  std::random_device random;
  const uint64_t n = (uint64_t{random()} << 32) ^ random();
  char text[kClaimDigits + 2];
  std::snprintf(text, sizeof text, "-%016llx", static_cast<unsigned long long>(n));
  return text;
}

// True when `name` is the fixed place `fixed` with a claim's random part.
bool IsClaimedName(std::string_view name, const fs::path& fixed) {
  const std::string base = fixed.filename().string();
  if (name.size() != base.size() + 1 + kClaimDigits || !name.starts_with(base) ||
      name[base.size()] != '-')
    return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(base.size() + 1), name.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The places the journal `set` of a swap into p.Target names, into `named`:
// the ones its claim chose (`own`: provably the program's), or for an
// earlier version's journal the fixed ones (`own` false: they prove
// nothing). False for a journal that names any other place.
bool NamedPlaces(const SwapPlaces& p, const StagedSet& set, SwapPlaces& named, bool& own) {
  named = p;
  own = !set.Staging.empty();
  if (!own) return true;
  if (!IsClaimedName(set.Staging, p.Staging) || !IsClaimedName(set.Old, p.Old)) return false;
  named.Staging = Beside(p.Target, set.Staging);
  named.Old = Beside(p.Target, set.Old);
  return true;
}

// What a journal of the claimed places `p` records before anything is staged.
StagedSet ClaimOf(const SwapPlaces& p, std::string_view note) {
  return {std::string(note), {}, p.Staging.filename().string(), p.Old.filename().string()};
}

// The entry `name` of the real folder `folder`, found apart from letter case
// (the exact name first), into `found`; false when there is none.
bool FindIn(const fs::path& folder, const std::string& name, FolderEntry& found) {
  std::vector<FolderEntry> entries;
  if (!ListFolder(folder, entries)) return false;
  const FolderEntry* e = FindEntry(entries, name);
  if (e != nullptr) found = *e;
  return e != nullptr;
}

// The entry `name` of the target's folder `from` that the staging's folder
// `into` lacks, found as FindIn finds it; one found apart from letter case
// only where the staging does not hold its very name, which is the
// source's own entry of that name (two departments whose names differ in
// case only) and never this one's.
bool FindTargetsOwn(const fs::path& from, const fs::path& into, const std::string& name,
                    FolderEntry& found) {
  if (!FindIn(from, name, found)) return false;
  if (found.Name == name) return true;
  std::vector<FolderEntry> staged;
  return ListFolder(into, staged) &&
         std::none_of(staged.begin(), staged.end(),
                      [&found](const FolderEntry& e) { return e.Name == found.Name; });
}

// FinishSwap, what of the places still stands going to `standing`.
SwapOutcome Settle(const SwapPlaces& p, std::string* note, std::vector<fs::path>& standing) {
  // A journal cut short while written was never there.
  ::unlink(TempFileOf(p.Journal).c_str());
  const EntryKind journal = KindAt(p.Journal);
  if (journal == EntryKind::None) return SwapOutcome::Nothing;
  if (journal == EntryKind::Folder) {
    // No journal: an empty folder goes, one holding anything is named.
    ::rmdir(p.Journal.c_str());
    if (Exists(p.Journal)) standing.push_back(p.Journal);
    return SwapOutcome::Nothing;
  }
  StagedSet set;
  SwapPlaces named;
  bool own = false;
  if (!ReadJournal(p.Journal, set) || !NamedPlaces(p, set, named, own)) {
    // No journal of this program: nothing it names is touched.
    DropJournal(p.Journal);
    return SwapOutcome::Dropped;
  }
  if (note) *note = set.Note;
  const bool staged = std::any_of(set.Entries.begin(), set.Entries.end(),
                                  [](const StagedEntry& e) { return !e.Folder; });
  SwapOutcome outcome = SwapOutcome::Dropped;
  bool ownOld = own;
  if (staged && Exists(named.Staging)) {
    if (HoldsExactly(named.Staging, p.Target, set)) {
      // Target and old set both there as well: which one is the old set?
      if (Exists(p.Target) && Exists(named.Old)) return SwapOutcome::Stuck;
      const bool hadTarget = Exists(p.Target);
      if (hadTarget && !SwapRename(p.Target, named.Old)) return SwapOutcome::Stuck;
      if (!SwapRename(named.Staging, p.Target)) {
        if (hadTarget) SwapRename(named.Old, p.Target);
        return SwapOutcome::Stuck;
      }
      // The old set this very run moved aside is its own, whatever the journal.
      ownOld = own || hadTarget;
      outcome = SwapOutcome::Finished;
    }
  } else if (staged && Exists(p.Target)) {
    // In place already, unless the target is something else.
    if (HoldsExactly(p.Target, p.Target, set)) outcome = SwapOutcome::Finished;
  } else if (staged) {
    // Nothing to finish with: the old folder goes back (or there is none),
    // and the journal has nothing more to tell. Anything else at the old
    // set's place (a link a medium holds there) never takes the target's.
    const EntryKind old = KindAt(named.Old);
    if (old == EntryKind::Folder && !SwapRename(named.Old, p.Target)) return SwapOutcome::Stuck;
    if (old != EntryKind::None && old != EntryKind::Folder) standing.push_back(named.Old);
    DropJournal(p.Journal);
    return SwapOutcome::Stuck;
  }
  // The new set is in place, or none will be: only now does the old one go.
  const size_t before = standing.size();
  DropPlaces(named, own, ownOld, standing);
  // The journal is what proves the places the program's own: it stays
  // while one of them does.
  if (standing.size() == before) DropJournal(p.Journal);
  return outcome;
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

Carried WhatMergeCarries(const std::vector<FolderEntry>& target, const FolderEntry& e,
                         const std::vector<FolderEntry>& staged, const LeftoverTest& isLeftover,
                         const fs::path& rel, const FolderEntry** there) {
  const FolderEntry* found = nullptr;
  if (there) *there = nullptr;
  if (IsLeftover(isLeftover, rel)) return Carried::Nothing;
  found = FindEntry(staged, e.Name);
  if (found != nullptr && found->Name != e.Name &&
      std::any_of(target.begin(), target.end(),
                  [found](const FolderEntry& t) { return t.Name == found->Name; }))
    found = nullptr;
  if (there) *there = found;
  if (found == nullptr) return Carried::Whole;
  if (e.Kind != EntryKind::Other &&
      (found->Kind == EntryKind::Folder) != (e.Kind == EntryKind::Folder))
    return Carried::Instead;
  return e.Kind == EntryKind::Folder ? Carried::Below : Carried::Nothing;
}

bool StageRestOfTarget(const SwapPlaces& p, std::vector<LeftOutEntry>* leftOut,
                       const LeftoverTest& isLeftover) {
  const EntryKind target = KindAt(p.Target);
  if (target == EntryKind::None) return true;
  if (target != EntryKind::Folder) return false;
  return StageFolder(p.Target, p.Staging, fs::path(), leftOut, isLeftover);
}

bool StageTargetEntries(const SwapPlaces& p, const std::vector<fs::path>& paths,
                        std::vector<LeftOutEntry>* leftOut, const LeftoverTest& isLeftover) {
  for (const fs::path& rel : paths) {
    // Only through real folders of both sets, as lstat finds them; the
    // target's found apart from letter case, as the source's names may
    // differ from the target's in case alone (a department renamed so).
    fs::path from = p.Target, into = p.Staging;
    bool reachable = KindAt(from) == EntryKind::Folder;
    for (const fs::path& part : rel.parent_path()) {
      FolderEntry folder;
      reachable = reachable && FindTargetsOwn(from, into, part.string(), folder) &&
                  folder.Kind == EntryKind::Folder;
      if (!reachable) break;
      from /= folder.Name;
      into /= part;
    }
    const fs::path place = p.Staging / rel;
    if (!reachable || KindAt(into) != EntryKind::Folder || Exists(place)) continue;
    FolderEntry e;
    if (!FindTargetsOwn(from, into, rel.filename().string(), e) ||
        IsLeftover(isLeftover, rel.parent_path() / e.Name))
      continue;
    if (!CarryTargetEntry(from, e, place, rel, leftOut, isLeftover)) return false;
  }
  return true;
}

std::optional<SwapPlaces> ClaimSwap(const SwapPlaces& p, std::string_view note) {
  const std::string suffix = RandomSuffix();
  SwapPlaces claimed = p;
  claimed.Staging += suffix;
  claimed.Old += suffix;
  // Recorded before anything is made there (but the folder that holds them
  // all, when missing): a kill from here on leaves a journal that names
  // every place the swap may use.
  const fs::path beside = p.Journal.parent_path();
  if ((!beside.empty() && !CreateFolder(beside)) || Exists(claimed.Staging) ||
      Exists(claimed.Old) || !WriteJournal(p.Journal, ClaimOf(claimed, note)))
    return std::nullopt;
  CrashPoint();
  return claimed;
}

bool SwapIn(const SwapPlaces& p, std::string_view note) {
  CrashPoint();  // staged whole, not yet recorded
  StagedSet set = ClaimOf(p, note);
  // The staged files were written without a flush each: the whole staging
  // is flushed once, before the journal makes it believed.
  if (Exists(p.Old) || !ListStagedSet(p.Staging, set) || !FlushStaging(p.Staging) ||
      !WriteJournal(p.Journal, set))
    return false;
  CrashPoint();
  const bool hadTarget = Exists(p.Target);
  if (hadTarget && !SwapRename(p.Target, p.Old)) return false;
  if (!SwapRename(p.Staging, p.Target)) {
    if (hadTarget) std::rename(p.Old.c_str(), p.Target.c_str());
    return false;
  }
  SwapRemove(p.Old);
  // An old set that stays (a disk mounted inside it) keeps its journal: the
  // next swap there removes it first, as the program's own.
  if (!Exists(p.Old)) DropJournal(p.Journal);
  return true;
}

void AbandonSwap(const SwapPlaces& p, std::string_view note) {
  // Back to the claim first: a kill while the staging goes must not leave a
  // journal that would finish it.
  WriteJournal(p.Journal, ClaimOf(p, note));
  std::vector<fs::path> standing;
  DropPlaces(p, true, true, standing);
  if (standing.empty()) DropJournal(p.Journal);
}

SwapOutcome FinishSwap(const SwapPlaces& p, std::string* note, std::vector<fs::path>* standing) {
  std::vector<fs::path> stays;
  const SwapOutcome outcome = Settle(p, note, stays);
  if (standing) standing->insert(standing->end(), stays.begin(), stays.end());
  return outcome;
}

void CrashPoint() {
  int& n = StepsUntilExit();
  if (n > 0 && --n == 0) ::_exit(kCrashExitCode);
}

void ExitAtStepForTests(int n) {
  StepsUntilExit() = n;
}

void FixClaimsForTests(std::string digits) {
  FixedClaimDigits() = std::move(digits);
}

}  // namespace platform
