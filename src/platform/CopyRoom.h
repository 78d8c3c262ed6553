#pragma once
// Whether a whole-folder copy fits its target's disk. Its new set is staged
// beside the old one, which goes only once the new one is in place: the
// disk must hold both for a while. A copy that does not fit is told so,
// with what it needs and its largest files, before anything is staged where
// the disk tells its free space, and otherwise when a write meets the full
// disk.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// A copy that does not fit the target's disk: what its new set would have
// taken there, beside the old set that stays until the new one is in place.
struct RoomShortfall {
  uint64_t Needed = 0;
  // What the disk had free before the copy; nothing for a disk that does
  // not tell.
  std::optional<uint64_t> Free;
  // The largest files it would have taken, largest first, by their path
  // relative to the trees.
  std::vector<std::pair<fs::path, uint64_t>> Largest;
};

// What the disk that holds `to` has free now; nothing for a disk that does
// not tell. Root may fill the blocks the disk keeps back from everyone else.
std::optional<uint64_t> FreeBeside(const fs::path& to);
// What the staging of a copy of the real folder `from` into `to` takes on
// the disk of `to` (Free left as it is): every file of `from` the copy
// takes (those within `largest` by name, writers' leftovers as `isLeftover`
// tells them aside, `targetLeftover` those of `to`) and its
// folders, in whole blocks of the disk, a sparse file whole where the disk
// keeps no holes (FAT, exFAT); with `keepRest`, also what only `to` holds,
// which is carried into the staging as copies where the disk takes no hard
// link. The disk is asked in `staging`, the copy's own staging folder;
// without one (not made yet) the carried files count as linked and a
// sparse file as what its own disk gave it.
// The largest files are named largest first, by path where sizes tie.
RoomShortfall RoomTaken(const fs::path& from, const fs::path& to, const fs::path& staging,
                        const std::function<uint64_t(std::string_view fileName)>& largest,
                        const std::function<bool(const fs::path& rel)>& isLeftover,
                        const std::function<bool(const fs::path& rel)>& targetLeftover,
                        bool keepRest);
// True when the room taken is more than the disk has free.
bool DoesNotFit(const RoomShortfall& room);

}  // namespace platform
