#pragma once
// A whole folder replaced as one: the new folder is built beside it (the
// staging folder), a journal beside it lists what was staged once the
// staging is complete, and two renames put it in place. A process killed
// anywhere leaves the old folder, the new folder, or a journal from which
// the next run finishes the swap or drops it.
//
// The journal also names the swap's places before any of them is made: the
// staging folder and the name the old set goes to are chosen at random and
// recorded first (the claim), so whatever stands there later is provably
// this program's own. Nothing else beside the target is ever removed or
// renamed: a folder of the user's at a name an earlier version used
// ("qxvemobu.old") is left as it is.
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
#include <optional>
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
  fs::path Journal;  // present from the claim to the swap's end
};
// ".name.merge", ".name.old" and ".name.swap" beside `target`: the merges
// of backup and recovery.
SwapPlaces MergePlaces(const fs::path& target);
// "name.new", "name.old" and "name.swap" beside `target`: the automatic
// backup.
SwapPlaces RefreshPlaces(const fs::path& target);
// Staging and Old of these are the fixed places of earlier versions, which
// only a journal of theirs refers to; a swap of this version claims places
// named after them ("name.new-" and 16 hex digits drawn at random).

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
  // The file names of the staging folder and of the old set beside the
  // target, as a swap's claim records them; empty in a journal of an
  // earlier version (its places are the fixed ones) and in an export's.
  std::string Staging{}, Old{};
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
// folder, a name twice, a place that is no plain name, or no file at all
// (a claim, which names its places, lists nothing yet).
bool ReadJournal(const fs::path& journal, StagedSet& set);
// True when `folder` is a real folder on the device of `beside`'s folder
// holding exactly the entries of `set`, as lstat finds them: the same paths,
// kinds and sizes, and nothing else.
bool HoldsExactly(const fs::path& folder, const fs::path& beside, const StagedSet& set);

// What a merge carries of the target's entry `e`, one of `target` (the
// entries of one of its folders), into the new set, whose folder of that
// place holds `staged`; the new set's namesake (found apart from letter
// case, the exact name first) goes to `there`, nullptr when there is none.
// A staged entry found apart from letter case belongs to another entry of
// the target when the target holds its very name too (two departments whose
// names differ in case only): never to this one. The one answer the staging
// of a merge and the count of the room it takes both go by.
enum class Carried {
  Nothing,  // the new set's own entry stays; a writer's leftover stays behind
  Whole,    // the new set lacks it: carried with all a folder holds
  Instead,  // the new set's namesake is of another kind (a folder where the
            // target has a file, or the reverse): it goes, and the target's
            // entry is carried whole in its place
  Below,    // a folder on both sides: what the target's holds is asked in turn
};
// `rel` is the entry's path relative to the target, which `isLeftover` is
// asked of.
Carried WhatMergeCarries(const std::vector<FolderEntry>& target, const FolderEntry& e,
                         const std::vector<FolderEntry>& staged, const LeftoverTest& isLeftover,
                         const fs::path& rel, const FolderEntry** there = nullptr);

// Adds to the staging folder what the target holds and the staging folder
// lacks (names compared regardless of letter case; a staged name takes the
// target's letter case), so that the swap keeps what only the target has.
// Files are linked where the medium allows it, else copied in pieces, never
// read whole: they are the target's own, whatever their size. A link,
// device or pipe of the target is not carried: it goes with the old set and
// to `leftOut` (NotKept) by its path relative to the target. A staged entry
// of another kind than the target's namesake goes there too (OtherKind),
// and the target's entry replaces it; writers' leftovers (`isLeftover`)
// stay behind. False when something could not be added (a
// file of the target that cannot be read included); a folder of the target
// that cannot be listed then goes to `leftOut` as Unlisted.
bool StageRestOfTarget(const SwapPlaces& p, std::vector<LeftOutEntry>* leftOut = nullptr,
                       const LeftoverTest& isLeftover = {});
// The same for the target's entries at `paths` (relative to the target)
// only, each where the staging lacks it and both sets reach it through real
// folders: what a copy left out of its source keeps the target's own. The
// target's entry is found part by part apart from letter case (its exact
// name first), so a department renamed to its own case variant keeps the
// target's copy as well.
bool StageTargetEntries(const SwapPlaces& p, const std::vector<fs::path>& paths,
                        std::vector<LeftOutEntry>* leftOut = nullptr,
                        const LeftoverTest& isLeftover = {});

// Claims the places of a new swap into p.Target (places as MergePlaces or
// RefreshPlaces give them): a staging folder and an old set's name chosen
// at random, recorded in the journal before either is made. `note` goes
// into the journal for whoever has to finish the swap (the source of a
// recovery, named to the user when it cannot be finished). The places
// claimed, with the staging folder not made yet; nothing when the journal
// cannot be written. Run FinishSwap first: a journal there is replaced.
std::optional<SwapPlaces> ClaimSwap(const SwapPlaces& p, std::string_view note);

// Puts the complete staging folder of the claimed places `p` in the
// target's place, recording first in the journal what it holds. False, with
// the target as it was (or its old set beside it, named by the journal),
// when the staging holds anything but files and folders or a step fails:
// AbandonSwap then. True once the new set is in place: the old set goes
// then, and stays beside it where it cannot be removed whole (a disk mounted
// inside it), for the caller to name; the journal then stays too, so the
// next swap there removes it as the program's own first.
bool SwapIn(const SwapPlaces& p, std::string_view note);
// Gives up the swap of the claimed places `p`: what was staged goes, the
// old set goes back where the target is missing, and the journal goes once
// nothing it names stands.
void AbandonSwap(const SwapPlaces& p, std::string_view note);

enum class SwapOutcome {
  Nothing,   // no swap was pending
  Finished,  // a journal was found and the swap completed
  Dropped,   // a journal was found that proves no staged set of this program
             // (a claim, a staging not whole): the staging folder goes, the
             // old folder is kept or put back
  Stuck,     // a journal was found and the swap could not be completed:
             // the old folder is back where it can be (the journal is then
             // dropped), else the journal stays for the next try
};
// Finishes a swap cut short, or drops it when its journal proves no staged
// set. Only the places the journal names are looked at, and only what it
// proves the program's own is removed: the places a claim chose at random.
// The fixed places an earlier version's journal names prove nothing: a
// proven staging there is still put in place and an old set put back where
// the target is missing, but neither is removed. A file at the journal's
// name that is no journal of this program goes, and nothing it names is
// touched. `note`, when given, receives the note of a journal of this
// program; `standing`, when given, receives what the journal names that
// still stands (it could not be removed, or is not provably the program's
// own) and a folder holding anything at the journal's own name: the journal
// stays while one stands, and no new swap can be claimed there.
SwapOutcome FinishSwap(const SwapPlaces& p, std::string* note = nullptr,
                       std::vector<fs::path>* standing = nullptr);

// The steps of a swap, for other journals of the same kind: a rename made
// to last (its folder flushed), and a tree removed the same way
// (RemoveFolderTree: a link is removed itself, never followed, and a disk
// mounted inside stays).
bool SwapRename(const fs::path& from, const fs::path& to);
void SwapRemove(const fs::path& path);

// Test seam: every claim from now on takes `digits` (16 hex digits) for the
// part of its places' names it would draw at random, so a test can name
// them beforehand; empty draws again.
void FixClaimsForTests(std::string digits);

// A step of a whole-folder operation (a staged file, a rename, a removal).
// The test seam below may end the process here.
void CrashPoint();
// Test seam: the process ends with _exit(kCrashExitCode) at the n-th step
// from now on (1 = the next one); 0 turns it off.
inline constexpr int kCrashExitCode = 86;
void ExitAtStepForTests(int n);

}  // namespace platform
