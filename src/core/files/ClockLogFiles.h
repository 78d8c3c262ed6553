#pragma once
// kiroku<year><month>.dat, the clock log, and <year><month>kt.dat, the
// transfers of a confirmed Zengin export.
#include <filesystem>
#include <vector>

#include "core/FileResult.h"
#include "core/records/ClockLog.h"

namespace core {

// Replaces `log` with the entries of the file; the whole file is strict.
// Missing leaves `log` empty; Damaged keeps the entries read whole before the
// damage (for display only: a damaged log must never be saved over).
FileResult LoadClockLog(const std::filesystem::path& path, std::vector<ClockLogEntry>& log);

// Writes the count and every entry, replacing the file atomically; TooLarge,
// writing nothing, when the file would be larger than its reader takes.
FileResult SaveClockLog(const std::filesystem::path& path, const std::vector<ClockLogEntry>& log);

// Adds one stamp at the end of the log of `path`: loads it, appends `entry`
// and saves it. A missing log is started with the entry. A damaged log is
// left untouched and Damaged is returned, so no stamp already logged is lost;
// a log the entry would take past what its reader takes is left as it is
// and TooLarge is returned.
// `log` holds the log as loaded (and appended, on success).
// With `kept`, the log is read only when the file is not the one the last
// append wrote (another month, another program's write, a restored backup):
// otherwise `log` and `kept` already hold it, and the new file is the kept
// text with the entry added, still written whole and atomically.
FileResult AppendClockLog(const std::filesystem::path& path, const ClockLogEntry& entry,
                          std::vector<ClockLogEntry>& log, ClockLogKept* kept = nullptr);

// Writes the count and the six values of every record, replacing the file
// of the month whole. Nothing reads this file back.
FileResult SaveConfirmedTransfers(const std::filesystem::path& path,
                                  const std::vector<TransferRecord>& records);

}  // namespace core
