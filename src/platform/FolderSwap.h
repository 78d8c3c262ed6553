#pragma once
// A whole folder replaced as one: the new folder is built beside it (the
// staging folder), a journal beside it lists what was staged once the
// staging is complete, and two renames put it in place. A process killed
// anywhere leaves the old folder, the new folder, or a journal from which
// the next run finishes the swap; a staging folder without a journal holds
// only copies and is dropped.
//
// The folders beside a backup or on an exchange disk come from elsewhere, and
// so do their journals: a swap is finished only from a journal of this
// program whose staging folder (or, once moved, target) is a real folder on
// the target's device holding exactly the listed files and folders. Anything
// else (a link, a file, a partial or empty folder, a foreign journal, a pipe)
// is dropped without being followed, and the old set stays or is put back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace platform {

namespace fs = std::filesystem;

struct SwapPlaces {
  fs::path Target;   // the folder replaced
  fs::path Staging;  // the new folder, built beside it
  fs::path Old;      // the folder set aside during the swap
  fs::path Journal;  // present from the staging's completion to the swap's end
};
// ".name.merge", ".name.old" and ".name.swap" beside `target`: the merges
// of backup and recovery.
SwapPlaces MergePlaces(const fs::path& target);
// "name.new", "name.old" and "name.swap" beside `target`: the automatic
// backup.
SwapPlaces RefreshPlaces(const fs::path& target);

// What a journal lists: every file and folder of a staged set by its path
// relative to the set ('/' between the parts), each file with its size, and a
// note for whoever finishes the swap.
struct StagedEntry {
  std::string Path;
  bool Folder = false;
  uint64_t Size = 0;
  friend bool operator==(const StagedEntry&, const StagedEntry&) = default;
};
struct StagedSet {
  std::string Note;
  std::vector<StagedEntry> Entries;
};
// The largest journal any swap writes or reads.
inline constexpr uint64_t kMaxJournalBytes = 16ull * 1024 * 1024;

// Lists the real folder `folder` into `set` (parents before what they hold);
// false when it is no real folder, cannot be read or holds anything but
// regular files and real folders.
bool ListStagedSet(const fs::path& folder, StagedSet& set);
// Writes the journal of `set` (its note and entries); false when it cannot
// be written or would be larger than kMaxJournalBytes.
bool WriteJournal(const fs::path& journal, const StagedSet& set);
// Reads a journal as lstat finds it (never through a link, never a pipe,
// within kMaxJournalBytes); false when it is missing or no journal of this
// program: a wrong head, a path that leaves the set or comes before its
// folder, a name twice, or no file at all.
bool ReadJournal(const fs::path& journal, StagedSet& set);
// True when `folder` is a real folder on the device of `beside`'s folder
// holding exactly the entries of `set`, as lstat finds them: the same paths,
// kinds and sizes, and nothing else.
bool HoldsExactly(const fs::path& folder, const fs::path& beside, const StagedSet& set);

// Adds to the staging folder what the target holds and the staging folder
// lacks (names compared regardless of letter case; a staged name takes the
// target's letter case), so that the swap keeps what only the target has.
// Files are linked where the medium allows it, else copied in pieces, never
// read whole: they are the target's own, whatever their size. A link,
// device or pipe of the target is not carried and goes to `leftOut` by its
// path relative to the target, as does a staged entry of another kind than
// the target's namesake, which the target's entry replaces; leftover
// temporary files stay behind. False when something could not be added (a
// file of the target that cannot be read included).
bool StageRestOfTarget(const SwapPlaces& p, std::vector<LeftOutEntry>* leftOut = nullptr);
// The same for the target's entries at `paths` (relative to the target)
// only, each where the staging lacks it and both sets reach it through real
// folders: what a copy left out of its source keeps the target's own.
bool StageTargetEntries(const SwapPlaces& p, const std::vector<fs::path>& paths,
                        std::vector<LeftOutEntry>* leftOut = nullptr);

// Puts the complete staging folder in the target's place, recording first in
// the journal what it holds. `note` goes into the journal for whoever has to
// finish the swap (the source of a recovery, named to the user when it cannot
// be finished). False, with the target as it was, when the staging holds
// anything but files and folders or a rename fails; the staging folder is
// then the caller's. True once the new set is in place: the old set goes
// then, and stays beside it where it cannot be removed whole (a disk mounted
// inside it), for the caller to name.
bool SwapIn(const SwapPlaces& p, std::string_view note);

enum class SwapOutcome {
  Nothing,   // no swap was pending; a staging folder without journal is dropped
  Finished,  // a journal was found and the swap completed
  Dropped,   // a journal was found that proves no staged set of this program:
             // it and the staging folder are dropped, the old folder kept
  Stuck,     // a journal was found and the swap could not be completed:
             // the old folder is back where it can be (the journal is then
             // dropped), else the journal stays for the next try
};
// Finishes a swap cut short, or drops its staging folder when the journal
// was never written or proves nothing. An old folder without a journal (left
// by an earlier version) is put back when the target is missing and dropped
// when the target is a real folder. `note`, when given, receives the note of
// a journal of this program.
SwapOutcome FinishSwap(const SwapPlaces& p, std::string* note = nullptr);

// The steps of a swap, for other journals of the same kind: a rename made
// to last (its folder flushed), and a tree removed the same way
// (RemoveFolderTree: a link is removed itself, never followed, and a disk
// mounted inside stays).
bool SwapRename(const fs::path& from, const fs::path& to);
void SwapRemove(const fs::path& path);

// A step of a whole-folder operation (a staged file, a rename, a removal).
// The test seam below may end the process here.
void CrashPoint();
// Test seam: the process ends with _exit(kCrashExitCode) at the n-th step
// from now on (1 = the next one); 0 turns it off.
inline constexpr int kCrashExitCode = 86;
void ExitAtStepForTests(int n);

}  // namespace platform
