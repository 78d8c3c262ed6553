#pragma once
// File and folder operations the data store relies on: names found regardless
// of letter case, files replaced atomically, whole folder trees copied.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DiskProbe.h"
#include "platform/FileStamp.h"
#include "platform/WholeFileRead.h"
#include "platform/FolderRemoval.h"
#include "platform/ForeignFolder.h"

namespace platform {

namespace fs = std::filesystem;

// True when `path` names an existing file, regardless of letter case.
bool FileExists(const fs::path& path);
bool FolderExists(const fs::path& path);

// The name the readers that keep what they read by a file's state use.
using FileIdentity = FileStamp;
// The identity of the file at `path` (letter case ignored, a link followed);
// Size -1 when there is none.
FileIdentity IdentityOf(const fs::path& path);

// Writes `bytes` to the temporary file of `path` (TempFileOf), flushes it to
// disk, renames it over `path` and flushes the folder, so the old file
// survives any failure, a killed process or a power loss. An existing file
// whose name differs only in letter case is the one replaced. Nothing else of
// the folder is touched: it may be a folder the user chose, whose files are
// the user's (the start sweeps what killed writes left in the data folder).
bool WriteFileAtomically(const fs::path& path, std::string_view bytes);
// The same for a file of several pieces, written one after the other without
// being joined first.
bool WriteFileAtomically(const fs::path& path, std::span<const std::string_view> pieces);

// WriteFileAtomically at `path` as it is named: on a disk that tells case
// apart, a file whose name differs in letter case only is another file and
// stays as it is. For a file of the program's own name beside entries that
// are not the program's (a swap's journal beside a backup).
bool WriteFileAtomicallyAsNamed(const fs::path& path, std::string_view bytes);

// WriteFileAtomically, asking `accept` about the written temporary file
// before it replaces `path`: refused, the temporary file goes and `path`
// stays as it was. What is checked is what is put in place.
enum class CheckedWrite { Written, Refused, Failed };
CheckedWrite WriteFileIfAccepted(const fs::path& path, std::string_view bytes,
                                 const std::function<bool(const fs::path& written)>& accept);

// The one temporary name of a data file: ".name.tmp" beside it, so a write
// killed before its rename leaves at most one, which the next write reuses.
fs::path TempFileOf(const fs::path& path);
// The name of the file whose write, cut short, leaves `fileName` beside it:
// "name" for ".name.tmp", and for the ".name.tmp" + digits of earlier
// versions; nothing for any other name. Whether that file is one the
// program writes there is the caller's to say: a name of this form is the
// user's as well.
std::optional<std::string_view> WrittenFileOfTemp(std::string_view fileName);

// True for the entry at `rel` (relative to a copied tree, or to the folder
// swept) that a write of the program cut short left: neither copied,
// carried nor counted. The layer that knows which files the program writes
// where gives it; empty, no entry is one.
using LeftoverTest = std::function<bool(const fs::path& rel)>;
inline bool IsLeftover(const LeftoverTest& test, const fs::path& rel) {
  return test && test(rel);
}

// Reads `from` whole, within `largest` bytes, and writes it to `to` with
// WriteFileAtomically, so `to` is either its old self or a whole copy; a
// source refused by its size leaves `to` as it was.
bool CopyFileAtomically(const fs::path& from, const fs::path& to, uint64_t largest);

// Creates `file` afresh for writing and gives its descriptor (-1 on
// failure): whatever stands at that name (a file, a link, a pipe a disk
// holds there, an empty folder) is removed first without being opened, and
// the file is made new, so a write never waits on a pipe nor goes through a
// link. A folder holding anything stays, and the create fails on it.
int CreateFileAfresh(const fs::path& file);

// The folder that made the last failed write of WriteFileAtomically (or
// WriteFileIfAccepted) fail by standing at its temporary name; empty when
// the last write succeeded or failed otherwise. The failure's message names
// it: nothing of it is removed.
fs::path LastWriteBlocker();

// Writes `bytes` to `path` in a staging folder, which nothing believes before
// its journal is written: no temporary file and no flush of its own. Before
// the journal, FlushStaging makes every file written there last at once.
bool WriteStagedFile(const fs::path& path, std::string_view bytes);
// Flushes to disk everything written so far on the file system of the
// folder `staging` (its files and folders included) in one go; false when
// the disk reports a write that failed.
bool FlushStaging(const fs::path& staging);

// A hard link `to` of the file `from`; false where the disk takes none, as
// FAT does.
bool LinkFile(const fs::path& from, const fs::path& to);
// Removes the file `path`; false when it stays. On a disk that compares
// names without letter case the name removes the file it finds that way.
bool RemoveFile(const fs::path& path);
// Renames `from` to `to`, replacing a file there (on a disk that compares
// names without letter case, the one found that way).
bool RenameEntry(const fs::path& from, const fs::path& to);

// The real folder the program's own folder `folder` stands for: `folder`
// itself, or where a link at its place leads (the data folder may be kept
// elsewhere), whether or not anything is there now. Only `folder` itself
// is followed, never what it holds.
fs::path FolderBehindLink(const fs::path& folder);

// Why a whole-folder copy left an entry out.
enum class LeftOutReason {
  NotAFile,    // a link, device or pipe: never followed nor opened
  OtherKind,   // a file where the other tree has a folder of its name, or the reverse
  TooLarge,    // larger than a file of its kind can be: never read
  Unreadable,  // a read failed
  Damaged,     // its reader refuses the copy
  NotKept,     // an entry of the target that is no file nor folder (a link,
               // device, pipe or socket): not carried into the new set, it
               // went with the old one
  CaseTwin,    // one name with another entry of its folder on a disk blind to case
  NameNotHeld, // a name the target's disk refuses (':', '*', too long…) or drops the end of
  Changed,     // the file changed while it was copied, or was saved anew or
               // removed after it was listed
  Unlisted,    // a folder whose entries cannot be read (no right to): left
               // out with all it holds
};
struct LeftOutEntry {
  fs::path Path;  // relative to the trees
  LeftOutReason Reason = LeftOutReason::NotAFile;
  friend bool operator==(const LeftOutEntry&, const LeftOutEntry&) = default;
};

// Copies the file `entry` listed in `folder` (ForeignFolder.h) to `copy` in
// a staging folder, created afresh and without a flush (as WriteStagedFile),
// in pieces: however large, it is never read whole, and its holes stay holes
// where the disks have them. The copy keeps the file's modification time, as
// `cp -a` does.
// Left out when it is no longer the regular file that was listed (NotAFile),
// is larger than `largest` (TooLarge), cannot be read (Unreadable), changes
// while it is read (Changed: its size, modification or change time differ
// after the last read from what they were at the open, as GNU tar compares
// them, or it gives more or fewer bytes than its size), or its name is one
// the staging's disk refuses (NameNotHeld, NameRefused): the partial copy
// then goes. WriteFailed when the copy cannot be written.
// With `against`, the copy is compared with the target's file it is to
// replace (`File`, reached through real folders only): where every byte read
// is that file's byte at its place, `Same` tells so, and where the staging's
// disk takes hard links (`Link`) the copy is that very file, linked, and
// nothing is written. A file with holes is never compared.
enum class StagedCopy { Copied, LeftOut, WriteFailed };
struct StageAgainst {
  fs::path File;
  bool Link = false;
  bool Same = false;
};
StagedCopy StageListedFile(const fs::path& folder, const FolderEntry& entry, uint64_t largest,
                           const fs::path& copy, LeftOutReason& why,
                           StageAgainst* against = nullptr);
// Test seam: `between` runs once the first piece of a file staged by
// StageListedFile is read, before the rest; it is given the file's path.
// Empty turns it off.
void BetweenReadsForTests(std::function<void(const fs::path& file)> between);

// True when the create of the file or folder `place` failed with `error`
// because of its name alone: the disk refuses it (EINVAL, ENAMETOOLONG,
// EILSEQ, or exfat-fuse's ENOENT while the folder is there), or says EPERM
// (as fusefat does for a name, and for a full disk) where it takes a plain
// name in the same folder. A full, write-protected or failing disk (ENOSPC,
// EROFS, EIO) is no refused name.
bool NameRefused(const fs::path& place, int error);
// Creates the folder `folder` in a staging folder: Copied; LeftOut with
// NameNotHeld when the disk refuses its name (NameRefused); WriteFailed.
StagedCopy StageFolderEntry(const fs::path& folder, LeftOutReason& why);

// Test seam: the n-th file write from now on fails (1 = the next one), as a
// full or write-protected disk would, with `error` (ENOSPC: the disk is
// full; EINVAL: the disk holds no such name); 0 turns it off. Counts the writes of WriteFileAtomically,
// CopyFileAtomically and MergeCopyTree.
void FailNthWriteForTests(int n, int error = EIO);

// Notes the error of a write that failed: a full disk (ENOSPC, EDQUOT) is
// remembered until ForgetFullDisk, so a copy tells a full disk from any
// other failure.
void NoteWriteError(int error);
bool MetFullDisk();
void ForgetFullDisk();

// Makes a rename or removal in `folder` survive a power loss.
void SyncFolder(const fs::path& folder);

bool CreateFolder(const fs::path& path);  // true when it exists afterwards
bool RenameFolder(const fs::path& from, const fs::path& to);

}  // namespace platform
