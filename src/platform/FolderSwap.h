#pragma once
// A whole folder replaced as one: the new folder is built beside it (the
// staging folder), a journal beside it records that the staging folder is
// complete, and two renames put it in place. A process killed anywhere
// leaves the old folder, the new folder, or a journal from which the next
// run finishes the swap; a staging folder without a journal holds only
// copies and is dropped.
#include <filesystem>
#include <string>
#include <string_view>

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

// Adds to the staging folder what the target holds and the staging folder
// lacks (names compared regardless of letter case; a staged name takes the
// target's letter case), so that the swap keeps what only the target has.
// Files are linked where the medium allows it, else copied; links are
// copied as links, never followed; leftover temporary files stay behind.
// False when something could not be added or a file of one meets a folder
// of the other.
bool StageRestOfTarget(const SwapPlaces& p);

// Puts the complete staging folder in the target's place. `note` goes into
// the journal for whoever has to finish the swap (the source of a recovery,
// named to the user when it cannot be finished). False, with the target as
// it was, when a rename fails; the staging folder is then the caller's.
bool SwapIn(const SwapPlaces& p, std::string_view note);

enum class SwapOutcome {
  Nothing,   // no swap was pending; a staging folder without journal is dropped
  Finished,  // a journal was found and the swap completed
  Stuck,     // a journal was found and the swap could not be completed:
             // the old folder is back where it can be (the journal is then
             // dropped), else the journal stays for the next try
};
// Finishes a swap cut short, or drops its staging folder when the journal
// was never written. An old folder without a journal (left by an earlier
// version) is put back when the target is missing and dropped otherwise.
// `note`, when given, receives the journal's note.
SwapOutcome FinishSwap(const SwapPlaces& p, std::string* note = nullptr);

// The steps of a swap, for other journals of the same kind: a rename made
// to last (its folder flushed), and a tree removed the same way.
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
