#pragma once
// A month file that listed a person on more than one row is read with his
// rows joined into one (core::RowJoin). The screens and the time clock read
// a month for use through here: the joined month is written back at once,
// so every later reader finds one row, and the user is told once what was
// joined. A file that could not be read whole is never written.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileResult.h"
#include "core/files/MonthFile.h"
#include "core/records/StaffRecord.h"

namespace period {

// What the read of one month file joined, and how its write-back went.
struct JoinedMonth {
  int32_t Year = 0;
  int32_t Month = 0;
  std::string File;  // bare name
  std::vector<core::RowJoin> Joined;
  core::FileResult Written = core::FileResult::Ok;
  // After a write-back that failed: what stood in its way, as found then.
  std::string WriteBlocker;
};

// After a read of `path` (month year/month) that gave `read` and joined
// `joined` into `m`: writes `m` back atomically when something was joined
// and the file was read whole (a damaged file stays as it is). Joined is
// empty when nothing was joined.
JoinedMonth WriteBackJoined(const std::filesystem::path& path, int32_t year, int32_t month,
                            core::FileResult read, const std::vector<core::RowJoin>& joined,
                            const core::MonthState& m);

// The same after a read that saw `seen` (its Joined): after a write-back,
// `seen` describes the file as written.
JoinedMonth WriteBackJoined(const std::filesystem::path& path, int32_t year, int32_t month,
                            core::FileResult read, const core::MonthState& m,
                            core::MonthFileSeen& seen);

// LoadMonthData of year/month's file for use, with the write-back above;
// `seen`, when given, describes the file as it is after that.
core::FileResult ReadMonthForUse(const std::filesystem::path& path, int32_t year, int32_t month,
                                 core::MonthState& m, JoinedMonth& joined,
                                 core::MonthFileSeen* seen = nullptr);

// Adds what another read joined to `into`: a month in both is kept at its
// place as the later read found it (the write-back the user learns of is
// the last one tried), so a screen that reads a month twice tells it once.
void AddJoined(std::vector<JoinedMonth>& into, const std::vector<JoinedMonth>& more);

// What to tell the user: each person joined, by his name in `staff` (his ID
// where none has it), the days his rows held differently, and a write-back
// that failed. Empty when nothing was joined.
std::string JoinedRowsText(const std::vector<core::StaffRecord>& staff,
                           const std::vector<JoinedMonth>& months);

}  // namespace period
