#pragma once
// Backup, recovery and the exchange with a child machine, without the
// screens: which months and files travel, which department a disk carries,
// the copies themselves and the counter merge. The main window's buttons and
// the drive dialogs call these and show their outcome.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "platform/FileSystem.h"
#include "platform/FolderSwap.h"
#include "platform/TreeCopy.h"

namespace mainwin {

struct YearMonth {
  int32_t Year = 0;
  int32_t Month = 0;
  friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

// `count` months from `ahead` months after year/month backwards, one a step.
std::vector<YearMonth> ExchangeMonths(int32_t year, int32_t month, int ahead, int count);
// The export: next month back to the month before last.
std::vector<YearMonth> ExportMonths(int32_t year, int32_t month);
// The import: three months ahead back to the month before last.
std::vector<YearMonth> ImportMonths(int32_t year, int32_t month);

// The files a department folder sends, in copy order: vem, mt and kkd of
// each month, then the department's six files (the import takes meibo.dat
// last, the export in the middle).
std::vector<std::string> ExportDeptFiles(const std::vector<YearMonth>& months);
std::vector<std::string> ImportDeptFiles(const std::vector<YearMonth>& months);
// The global files an export copies, in order.
const std::vector<std::string>& ExportGlobalFiles();

// The data folder inside a place the user picked: backups and exchange
// disks hold it as `qxvemo` inside the place.
std::filesystem::path DataFolderIn(const core::DataModel& m, const std::filesystem::path& place);
// True when the data folder `dataFolder` on a disk or backup place, or the
// place that holds it, is a link: whatever is read or written there could
// lie anywhere.
bool IsLinkedDataFolder(const std::filesystem::path& dataFolder);
// True when `dataFolder` is linked as above, or is the program's own data
// folder, lies inside it or holds it: no copy may go between them.
bool IsSameDataFolder(const core::DataModel& m, const std::filesystem::path& dataFolder);
// IsSameDataFolder for the data folder inside `place`.
bool IsSamePlace(const core::DataModel& m, const std::filesystem::path& place);

// Two names that are one folder on a disk that does not tell letter case
// apart (platform::SameNameIgnoringCase), such as "Shop" and "SHOP".
struct CaseTwins {
  std::string First, Second;
};
// For the export and the import through the exchange data folder
// `exchangeRoot`: department `dept` and the first other department of the
// table whose folder would be its folder there, when that disk does not tell
// case apart; nothing otherwise (the disk is asked only when there is such
// a department).
std::optional<CaseTwins> DepartmentTwinsOn(const core::DataModel& m, int32_t dept,
                                           const std::filesystem::path& exchangeRoot);
// For the backup into `place` and the recovery from it: the first two
// departments of the table whose folders would be one folder there, when
// the disk of `place` does not tell case apart; nothing otherwise. (Other
// entries of the data folder that would be one there are left out by the
// copy and named.)
std::optional<CaseTwins> DataFolderTwinsOn(const core::DataModel& m,
                                           const std::filesystem::path& place);
// What the user is told when a copy is refused for them: both names, and
// what to do.
std::string CaseTwinsText(const CaseTwins& twins);

// The first department of the table whose folder exists in `exchangeRoot`
// (a disk's data folder) as a real folder; -1 when none. Names that are no
// safe folder name, and links, are passed over.
int32_t FindDiskDepartment(const core::DataModel& m, const std::filesystem::path& exchangeRoot);

// What every copy of a whole data folder allows: a file of the program's
// own kind no larger than it can be (core::LargestCopiedSize), and one its
// reader takes (CheckDataFile): one refused is left out as damaged, and the
// target's file of its name stays. Every file is asked, unless its copy
// holds the very bytes of the target's file of its name. The program's own
// leftovers are neither copied from `from` nor carried of `to`, each tree's
// judged by the departments its own table lists (core::LeftoversIn; a
// source without one by the target's, which the new set keeps then): a
// user's file of their look anywhere else goes like any other.
platform::TreeCopyLimits DataFolderCopyLimits(const std::filesystem::path& from,
                                              const std::filesystem::path& to);

// The backup: the data folder merged into `place`/qxvemo. The recovery: the
// backup in `place` merged into the data folder. Neither copies anything
// where DataFolderTwinsOn finds two folders. Links, devices, pipes and
// files of the program's own kinds larger than they can be are left out and
// named in the result, by their path relative to the data folders, as are
// files their readers refuse and files that change while they are copied;
// the target's own file of that name stays. So are, where the disk of
// `place` does not tell case apart, entries of the data folder that would be
// one there, and names that disk cannot hold. Files of other names (the
// user's) are copied whatever their size (DataFolderCopyLimits).
platform::TreeCopyResult BackUpDataFolder(const core::DataModel& m,
                                          const std::filesystem::path& place);
// A data folder kept elsewhere through a link is recovered there, the link
// kept.
platform::TreeCopyResult RecoverDataFolder(const core::DataModel& m,
                                           const std::filesystem::path& place);
// What the user is told after a backup, a recovery, an automatic backup or
// an export (`operation` names it: "バックアップ", "リカバリー", "書き出し")
// that did not go as asked: the files it left out, each with why; what of
// the target it could not keep (a link, pipe or socket there), removed with
// the old set; a folder it could not remove (after the copy, the folder
// that `stayed` says what it was: the old set beside the new one, or the
// export's work folder; without the copy, what an earlier one left, which
// kept this one from starting); a copy that did not fit its disk, with
// the room it needs and its largest files; and a place that leads to no
// folder it may replace (NoFolder); a folder of the target it could not
// list, which kept it from replacing anything (Unlisted). Empty when it ended normally,
// or failed for another reason.
std::string CopyOutcomeText(const std::string& operation, const platform::TreeCopyResult& r,
                            const std::string& stayed = "前のデータを置いていた");
// Finishes (or drops) a backup into `place` cut short, as the recovery does
// before it asks whether `place` holds a backup at all; Stuck when it could
// not be finished. Nothing is done for a place that IsSamePlace refuses.
platform::SwapOutcome FinishBackupIn(const core::DataModel& m, const std::filesystem::path& place);

// Runs `step` until it succeeds or `retry` (asked after each failure) says
// stop; true when the step succeeded.
bool Retrying(const std::function<bool()>& step, const std::function<bool()>& retry);

// True when `folder` exists and takes a file (a disk is in the drive and
// writable).
bool FolderTakesAFile(const std::filesystem::path& folder);

// The export's writing, once the department is known. Each step that fails
// asks `retry` (true: try the step again, false: stop). What an earlier
// export left on the disk is finished first (FinishExport); the department's
// files, kore.dat and the global files are then staged and put in place as
// one set (ExportSwap.h): a stop before that leaves the disk as it was, a
// stop during it is finished by the next operation on the disk. The
// department folder's own folders stay where they are; a department entry
// on the disk that is no real folder (a link) is left as it is and nothing
// is written, as is a disk that IsSameDataFolder refuses. An own file
// larger than its kind can be, or growing past that while it is read, is
// not retried: the export stops with nothing put in place and names it in
// `refused`. Nothing is written where DepartmentTwinsOn finds a department.
// Copied when everything was written. What an earlier export left that
// cannot be removed (FinishExport's NotRemoved) is not retried either: the
// export stops before writing anything and names it in NotRemoved; with
// Copied, NotRemoved names what of this export's work stays.
platform::TreeCopyResult WriteExport(const core::DataModel& m,
                                     const std::filesystem::path& exchangeRoot, int32_t dept,
                                     const std::vector<YearMonth>& months,
                                     const std::function<bool()>& retry,
                                     std::string* refused = nullptr);

// One file of the import that was not taken: its path on the disk.
struct ImportProblem {
  std::filesystem::path DiskFile;
  core::FileResult Status = core::FileResult::Ok;  // Missing, Damaged or WriteFailed
};
// The file `file` as the reader of a data file named `fileName` (letter case
// ignored) sees it: Ok, Missing, Damaged or TailDamaged. The department's
// files, the global files the program reads and the bank database
// (db2.sqlite, with every check its opening makes); Ok for a name of no
// kind it reads.
core::FileResult CheckDataFile(const std::filesystem::path& file, const std::string& fileName);
// Copies the department's files from the disk's department folder into the
// parent's, each written beside its target and renamed. Each file is read
// once, without following anything; the copy written from those bytes is what
// its reader checks and what goes in place. A missing source is skipped
// (meibo.dat excepted: it is reported); a file that its reader refuses, one larger than its kind can be and a link, device or pipe in its
// place replace nothing and are reported (Damaged), as is a failed copy.
std::vector<ImportProblem> ImportDeptFolder(const std::filesystem::path& diskDept,
                                            const std::filesystem::path& ownDept,
                                            const std::vector<YearMonth>& months);

// The counter merge: each counter of memory and of the data folder's
// ttid.dat becomes the larger of the parent's file and the disk's ttid.dat
// (counters a short disk file lacks keep the parent's). A file that cannot be
// read (or a link in the disk file's place) changes nothing and returns
// Missing or Damaged; one with a damaged tail gives the values read before
// the damage, the rest keep the parent's, and the merge, once saved, returns
// TailDamaged. WriteFailed when the merged counters, kept in memory, could
// not be saved.
core::FileResult MergeIdCounters(core::DataModel& m, const std::filesystem::path& diskIdFile);

}  // namespace mainwin
