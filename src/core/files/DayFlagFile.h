#pragma once
// The day-flag file mt<year><month>.dat: the day kind of days 1..31 (strict
// head) and the roster's plan-to-timecard switch (tolerant tail).
#include <array>
#include <cstdint>
#include <filesystem>

#include "core/FileResult.h"
#include "core/model/MonthState.h"

namespace core {

struct DataModel;

// Sets MonthDayFlags and PlanToTimecardSaved to 0, then reads. A file of
// fewer than 31 flags is Damaged; the flags read so far stay.
FileResult LoadDayFlags(const std::filesystem::path& path, MonthState& m);
// Writes MonthDayFlags[1..31] and PlanToTimecardSaved.
FileResult SaveDayFlags(const std::filesystem::path& path, const MonthState& m);

// The day kinds a month gets when nobody has set them: 1 on Sundays and
// public holidays, 0 elsewhere (Saturdays included), 0 beyond the month's end.
void BuildDefaultDayFlags(int year, int month, std::array<int16_t, 32>& flags);

// Makes sure the day-flag file of year/month in `deptFolder` exists and that
// MonthDayFlags and PlanToTimecardSaved hold it: a missing file is built from
// Sundays and public holidays and written (Ok, or WriteFailed). A file that
// exists but cannot be read is Damaged: nothing is written over it, and
// MonthDayFlags holds the flags read with the calendar's holidays filled in.
// A damaged tail (TailDamaged) keeps the flags read and writes nothing.
FileResult LoadOrBuildDayFlags(MonthState& m, const std::filesystem::path& deptFolder, int year,
                               int month);
// The same for the department at index `dept` of DeptNames; sets DataPath to
// the file. A department name that is no safe folder name reads nothing (Missing).
FileResult LoadOrBuildDayFlags(DataModel& m, int32_t dept, int year, int month);

}  // namespace core
