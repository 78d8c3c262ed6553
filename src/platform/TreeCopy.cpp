#include "platform/TreeCopy.h"

#include <unistd.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/CaseBlindNames.h"
#include "platform/CopyChecks.h"
#include "platform/CopyRoom.h"
#include "platform/DiskProbe.h"
#include "platform/FolderSwap.h"
#include "platform/ForeignFolder.h"

namespace platform {

namespace {

// Creates the source's folder `rel` at `folder` in the staging; one whose
// name the disk refuses is left out with all it holds, and named.
bool StageSourceFolder(const fs::path& folder, const fs::path& rel, CaseBlindNames& names,
                       std::vector<LeftOutEntry>& leftOut) {
  LeftOutReason why = LeftOutReason::NameNotHeld;
  switch (StageFolderEntry(folder, why)) {
    case StagedCopy::Copied:
      return true;
    case StagedCopy::LeftOut:
      leftOut.push_back({rel, why});
      names.PassOver(rel);
      return true;
    case StagedCopy::WriteFailed:
      break;
  }
  return false;
}

// `room` of a copy that met a full disk although it was counted to fit
// (the disk's own bookkeeping, or another writer, took the rest): it needed
// more than the disk had free.
RoomShortfall FullMidway(RoomShortfall room) {
  if (room.Free && room.Needed <= *room.Free) room.Needed = *room.Free + 1;
  return room;
}

// What of the target's own entries a write of the program left cut short.
const LeftoverTest& TargetsLeftovers(const TreeCopyLimits& limits) {
  return limits.IsTargetLeftover ? limits.IsTargetLeftover : limits.IsLeftover;
}

// Finishes or drops what an earlier copy into `target` left, then claims
// the places of the copy of `from` and makes its staging folder, once the
// new set is known to fit (`room`: what it takes). Nothing, with `result`
// saying why, when what an earlier copy left still stands (a disk mounted
// inside it: it is named, being no place to build in), when the disk has
// no room, or when the claim fails.
std::optional<SwapPlaces> ClaimPlaces(const fs::path& from, const SwapPlaces& target,
                                      const TreeCopyLimits& limits, bool keepRest,
                                      RoomShortfall& room, TreeCopyResult& result) {
  std::vector<fs::path> standing;
  if (FinishSwap(target, nullptr, &standing) == SwapOutcome::Stuck) {
    if (EntryAt(target.Journal).Kind != EntryKind::None) result.NotRemoved = target.Journal;
    return std::nullopt;
  }
  if (!standing.empty()) {
    result.NotRemoved = standing.front();
    return std::nullopt;
  }
  ForgetFullDisk();
  // What the disk had free before this copy wrote anything.
  const std::optional<uint64_t> free = FreeBeside(target.Target);
  std::optional<SwapPlaces> claimed = ClaimSwap(target, from.string());
  if (claimed && !CreateFolder(claimed->Staging)) {
    AbandonSwap(*claimed, from.string());
    claimed.reset();
  }
  // A claim that failed for another reason than a full disk needs no figures.
  if (!claimed && !MetFullDisk()) return claimed;
  room = RoomTaken(from, target.Target, claimed ? claimed->Staging : fs::path(), limits.Largest,
                   limits.IsLeftover, TargetsLeftovers(limits), keepRest);
  room.Free = free;
  if (claimed && DoesNotFit(room)) {
    AbandonSwap(*claimed, from.string());
    claimed.reset();
    result.NoRoom = room;
  }
  if (!claimed && MetFullDisk()) result.NoRoom = FullMidway(room);
  return claimed;
}

// The target's file at `rel`, as its disk finds it, reached through real
// folders only: empty where a folder on the way is none (a link), since
// what lies behind it is no copy of the target's.
fs::path TargetsFile(const fs::path& target, const fs::path& rel) {
  fs::path at = target;
  if (EntryAt(at).Kind != EntryKind::Folder) return {};
  for (const fs::path& part : rel.parent_path()) {
    at /= part;
    if (EntryAt(at).Kind != EntryKind::Folder) return {};
  }
  return DiskName(target / rel);
}

// Copies the tree `requested` into the staging folder of places claimed
// beside `target` and swaps it in; with `keepRest` what only the target
// holds is carried into it, without it only the target's own entries of
// the names left out.
TreeCopyResult CopyTreeThroughSwap(const fs::path& requested, const SwapPlaces& target,
                                   const TreeCopyLimits& limits, bool keepRest) {
  TreeCopyResult result;
  // The data folder itself may be a link to where the user keeps it; a
  // chosen place that is one is refused before a copy starts.
  const fs::path from = FolderBehindLink(requested);
  if (!limits.Largest || EntryAt(from).Kind != EntryKind::Folder) return result;
  RoomShortfall room;
  const std::optional<SwapPlaces> claimed =
      ClaimPlaces(from, target, limits, keepRest, room, result);
  if (!claimed) return result;
  const SwapPlaces& places = *claimed;
  const fs::path& staging = places.Staging;
  std::vector<LeftOutEntry>& leftOut = result.LeftOut;
  auto leaveOut = [&leftOut](const fs::path& rel, LeftOutReason why) {
    leftOut.push_back({rel, why});
    return true;
  };

  // The new set: the source's files, then what only the target has. A
  // file of the source left out replaces nothing.
  CaseBlindNames names(from, places.Target, staging, limits.IsLeftover, TargetsLeftovers(limits));
  const bool linkable = ProbeDisk(staging).TakesHardLinks;
  CopyChecks checks(limits.IsDamagedCopy, limits.ChecksAside);
  bool ok = WalkRealEntries(from, [&](const fs::path& rel, const FolderEntry& e) {
    if (names.LeavesOut(rel, e, leftOut)) return true;
    if (e.Kind == EntryKind::Folder) return StageSourceFolder(staging / rel, rel, names, leftOut);
    if (IsLeftover(limits.IsLeftover, rel)) return true;
    const fs::path copy = staging / rel;
    LeftOutReason why = LeftOutReason::NotAFile;
    // What goes is the bytes read: checked by the file's reader, unless
    // they are the very bytes of the target's file of its name, which then
    // stays (linked where the disk takes links). No time of either file
    // proves that: bytes change below the file system, and clocks run wrong.
    StageAgainst against{TargetsFile(places.Target, rel), linkable};
    switch (StageListedFile(from / rel.parent_path(), e, limits.Largest(e.Name), copy, why,
                            &against)) {
      case StagedCopy::Copied:
        break;
      case StagedCopy::LeftOut:
        return leaveOut(rel, why);
      case StagedCopy::WriteFailed:
        return false;
    }
    if (!against.Same) checks.Ask(rel, copy, leftOut.size());
    CrashPoint();
    return true;
  }, [&](const fs::path& rel) {
    // The folder staged for it stays empty: without it the target's own
    // folder of that name is kept, as for any entry left out.
    const fs::path staged = DiskName(staging / rel);
    if (EntryAt(staged).Kind != EntryKind::Folder) return true;
    return ::rmdir(staged.c_str()) == 0 && leaveOut(rel, LeftOutReason::Unlisted);
  });
  // A copy its reader refuses goes, and is named where it stood among the
  // entries left out.
  const std::vector<CopyChecks::Damaged> damaged = checks.Finish();
  for (auto d = damaged.rbegin(); ok && d != damaged.rend(); ++d) {
    ok = ::unlink(d->Copy.c_str()) == 0;
    leftOut.insert(leftOut.begin() + static_cast<std::ptrdiff_t>(d->At),
                   {d->Rel, LeftOutReason::Damaged});
  }
  const size_t fromSource = leftOut.size();
  if (ok && keepRest) {
    ok = StageRestOfTarget(places, &leftOut, TargetsLeftovers(limits));
  } else if (ok) {
    std::vector<fs::path> paths;
    for (const LeftOutEntry& e : leftOut) paths.push_back(e.Path);
    ok = StageTargetEntries(places, paths, &leftOut, TargetsLeftovers(limits));
  }
  ok = ok && SwapIn(places, from.string());
  if (!ok) {
    // A folder of the target that could not be listed stopped the merge;
    // the target itself is named by its place.
    for (size_t i = fromSource; i < leftOut.size(); ++i)
      if (leftOut[i].Reason == LeftOutReason::Unlisted)
        result.Unlisted = leftOut[i].Path.empty() ? places.Target : leftOut[i].Path;
    AbandonSwap(places, from.string());
    if (MetFullDisk()) result.NoRoom = FullMidway(room);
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

}  // namespace platform
