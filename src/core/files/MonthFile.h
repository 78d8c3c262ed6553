#pragma once
// The month file vem<year><month>.dat of a department: one roster row per
// employee. Head: the row count and pass 1 (IDs, shift kinds, planned in and
// out times, spare blocks); tail: the card times, the planned back and leave
// times, the clock state and the hand-edit flags, which older files lack.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FileResult.h"
#include "core/model/MonthState.h"
#include "platform/FileSystem.h"

namespace core {

// A person the month file listed on more than one row. The reader makes
// them one row at the place of his first: his days are every day any of
// them holds, and where two of them hold one day differently the later
// row's day stands (ConflictDays, in order); the rows of the others keep
// theirs and their order.
struct RowJoin {
  int32_t Id = 0;
  int Rows = 0;  // how many rows the file had for him
  std::vector<int> ConflictDays;
  bool operator==(const RowJoin&) const = default;
};

// Clears RosterCount, RosterIds and MonthData, then reads the file. Missing:
// no such file; Damaged: it exists but its head cannot be read (the month is
// then left empty). A file that ends after a pass of its tail is one of an
// earlier version and loads; one that ends inside a pass, or holds a value
// it cannot read there, is TailDamaged: loaded up to the damage, never to be
// written over. Every person comes out on one row (RowJoin).
FileResult LoadMonthData(const std::filesystem::path& path, MonthState& m);

// What a load saw of the file, for a caller that writes the month back.
struct MonthFileSeen {
  platform::FileIdentity Identity;  // taken before the read
  // The file held exactly the bytes SaveMonthData writes of the month read:
  // every pass whole, every value in the writer's form, nothing after.
  bool AsWritten = false;
  int32_t Rows = 0;  // RosterCount as read (after joining)
  // The people the file listed on several rows, joined into one each; the
  // file then does not hold what the writer writes of the month read.
  std::vector<RowJoin> Joined;
};
// LoadMonthData, telling what it saw in `seen`.
FileResult LoadMonthData(const std::filesystem::path& path, MonthState& m, MonthFileSeen& seen);
// True when saving a month that has changed since its load only by rows
// appended and now holds `rows` rows would write exactly the file at `path`
// as it is: the load saw the file as written, the file has not changed
// since, and no row was appended. Nothing is formatted to find it out.
bool UnchangedSinceLoad(const std::filesystem::path& path, const MonthFileSeen& seen,
                        int32_t rows);
// Writes rows 0 .. RosterCount - 1, replacing the file atomically.
FileResult SaveMonthData(const std::filesystem::path& path, const MonthState& m);
// The same, but a file that holds exactly the bytes it would write is left
// untouched (its time and identity stay).
FileResult SaveMonthDataIfChanged(const std::filesystem::path& path, const MonthState& m);

// The month files of one job, each read and parsed once: a job that needs a
// month for two pay periods (the roster's previous and shown period, the
// yearly list's two-month periods) takes it from here the second time. A
// file that changed since it was read (the job wrote it) is read again, so
// the job gets what it wrote. Holds the three files used last: a period
// reads its closing month before the month before it, which the next
// period reads again after its own closing month.
class MonthReads {
 public:
  // The rows of a month file as LoadMonthData gave them.
  struct Rows {
    FileResult Result = FileResult::Missing;
    int32_t RosterCount = 0;
    std::vector<int32_t> RosterIds;
    std::vector<RosterRecord> MonthData;
    std::vector<RowJoin> Joined;  // as MonthFileSeen::Joined
  };
  // LoadMonthData, or what it gave for the same unchanged file before: `m`
  // gets rows of its own to change.
  // With `keep` false, a file not read before is read into `m` alone: the
  // caller knows nothing reads it again.
  // `joined` gets the people the read joined (MonthFileSeen::Joined).
  FileResult Load(const std::filesystem::path& path, MonthState& m, bool keep = true,
                  std::vector<RowJoin>* joined = nullptr);
  // The same for a caller that only reads the rows: they are handed over as
  // they are kept here, not copied.
  std::shared_ptr<const Rows> Read(const std::filesystem::path& path);
  // LoadMonthData's rows alone, kept nowhere.
  static std::shared_ptr<const Rows> ReadOnce(const std::filesystem::path& path);

 private:
  struct Entry {
    std::string Path;
    platform::FileIdentity Identity;
    std::shared_ptr<const Rows> Kept;
    uint64_t LastUse = 0;
  };
  // The entry of the file as it is now, or nullptr; `identity` is taken
  // before any read, so a file replaced meanwhile differs next time.
  Entry* Find(const std::string& key, const platform::FileIdentity& identity);
  void Keep(std::string key, const platform::FileIdentity& identity,
            std::shared_ptr<const Rows> rows);

  std::array<Entry, 3> entries_;
  uint64_t uses_ = 0;
};

// Appends an empty row for `id` and returns its index.
int32_t AppendRosterRow(MonthState& m, int32_t id);
// The first row of the month roster that belongs to `id`; -1 when none.
int32_t FindRosterRow(const MonthState& m, int32_t id);

}  // namespace core
