#include "platform/CopyRoom.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/DiskProbe.h"
#include "platform/FileSystem.h"
#include "platform/FolderSwap.h"
#include "platform/ForeignFolder.h"

namespace platform {

namespace {

// The largest files named when a copy does not fit.
constexpr size_t kLargestNamed = 5;

// A folder that cannot be listed is left out of the copy: it takes no room.
bool GoesOn(const fs::path&) {
  return true;
}

// The room a set of files and folders takes on a disk of `block`-byte
// blocks: each in whole blocks, a folder in one.
class RoomCount {
 public:
  RoomCount(uint64_t block, bool keepsHoles) : block_(block), keepsHoles_(keepsHoles) {}

  void Folder() { room_.Needed += block_; }
  // A file with holes is copied with its holes where the target's disk
  // keeps them: it takes what the source's disk gave it. Where the target
  // keeps none, it takes its whole size.
  void File(const fs::path& rel, const FolderEntry& e) {
    const uint64_t size = e.Size;
    const uint64_t taken = keepsHoles_ ? std::min(e.Size, e.Allocated) : e.Size;
    room_.Needed += (taken / block_ + (taken % block_ != 0)) * block_;
    auto& largest = room_.Largest;
    const auto at = std::find_if(largest.begin(), largest.end(), [&](const auto& named) {
      return named.second < size || (named.second == size && rel < named.first);
    });
    if (static_cast<size_t>(at - largest.begin()) >= kLargestNamed) return;
    largest.insert(at, {rel, size});
    if (largest.size() > kLargestNamed) largest.pop_back();
  }
  // The entry `e` of the target at `rel`, with all a folder holds.
  void Whole(const fs::path& target, const fs::path& rel, const FolderEntry& e,
             const LeftoverTest& isLeftover) {
    if (e.Kind == EntryKind::File) File(rel, e);
    if (e.Kind != EntryKind::Folder) return;
    Folder();
    WalkRealEntries(target / rel, [&](const fs::path& below, const FolderEntry& f) {
      if (f.Kind == EntryKind::Folder) Folder();
      if (f.Kind == EntryKind::File && !IsLeftover(isLeftover, rel / below)) File(rel / below, f);
      return true;
    }, GoesOn);
  }
  RoomShortfall& Room() { return room_; }

 private:
  uint64_t block_;
  bool keepsHoles_;
  RoomShortfall room_;
};

// Counts what a merge carries of the target `to` into its staging below
// `rel`, as the merge itself decides it (WhatMergeCarries), with all a
// folder it carries holds.
void CountCarried(const fs::path& from, const fs::path& to, const fs::path& rel, RoomCount& count,
                  const LeftoverTest& isLeftover) {
  std::vector<FolderEntry> source, target;
  if (!ListFolder(to / rel, target)) return;
  ListFolder(from / rel, source);  // a folder only the target has: all of it is carried
  for (const FolderEntry& e : target) {
    switch (WhatMergeCarries(target, e, source, isLeftover, rel / e.Name)) {
      case Carried::Whole:
      case Carried::Instead:
        count.Whole(to, rel / e.Name, e, isLeftover);
        break;
      case Carried::Below:
        CountCarried(from, to, rel / e.Name, count, isLeftover);
        break;
      case Carried::Nothing:
        break;
    }
  }
}

// The block size and the free space of the disk holding `to`; false when
// it tells no size (some FUSE file systems), the block size then a guess.
bool DiskOf(const fs::path& to, uint64_t& block, uint64_t& free) {
  struct statvfs disk {};
  const bool told = ::statvfs(to.parent_path().c_str(), &disk) == 0;
  block = told && disk.f_frsize != 0 ? disk.f_frsize : 4096;
  free = told ? static_cast<uint64_t>(::geteuid() == 0 ? disk.f_bfree : disk.f_bavail) * block : 0;
  return told && disk.f_blocks != 0;
}

}  // namespace

std::optional<uint64_t> FreeBeside(const fs::path& to) {
  uint64_t block = 0, free = 0;
  if (!DiskOf(to, block, free)) return std::nullopt;
  return free;
}

RoomShortfall RoomTaken(const fs::path& from, const fs::path& to, const fs::path& staging,
                        const std::function<uint64_t(std::string_view fileName)>& largest,
                        const LeftoverTest& isLeftover, const LeftoverTest& targetLeftover,
                        bool keepRest) {
  uint64_t block = 0, free = 0;
  DiskOf(to, block, free);
  // Asked in the staging, the copy's own; without one, a sparse file counts
  // as what its own disk gave it, and the target's files as linked.
  const DiskAbilities can = staging.empty() ? DiskAbilities{.TakesHardLinks = true, .KeepsHoles = true}
                                            : ProbeDisk(staging);
  RoomCount count(block, can.KeepsHoles);
  WalkRealEntries(from, [&](const fs::path& rel, const FolderEntry& e) {
    if (e.Kind == EntryKind::Folder) count.Folder();
    if (e.Kind == EntryKind::File && !IsLeftover(isLeftover, rel) && e.Size <= largest(e.Name))
      count.File(rel, e);
    return true;
  }, GoesOn);
  if (keepRest && !can.TakesHardLinks)
    CountCarried(from, to, fs::path(), count, targetLeftover);
  return count.Room();
}

bool DoesNotFit(const RoomShortfall& room) {
  return room.Free && room.Needed > *room.Free;
}

}  // namespace platform
