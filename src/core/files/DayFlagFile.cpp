#include "core/files/DayFlagFile.h"

#include "core/Helpers.h"
#include "core/Holidays.h"
#include "core/Paths.h"
#include "core/SeqFile.h"
#include "core/files/TailGroups.h"

namespace core {

FileResult LoadDayFlags(const std::filesystem::path& path, MonthState& m) {
  m.MonthDayFlags.fill(0);
  m.PlanToTimecardSaved = 0;
  SeqReader r;
  if (FileResult opened = r.Open(path); opened != FileResult::Ok) return opened;
  for (int d = 1; d <= 31; ++d)
    if (!r.Read(m.MonthDayFlags[d])) return FileResult::Damaged;
  TailGroups tail(r);
  tail.Values(m.PlanToTimecardSaved);  // older files end without it
  return tail.Result();
}

FileResult SaveDayFlags(const std::filesystem::path& path, const MonthState& m) {
  SeqWriter w;
  for (int d = 1; d <= 31; ++d) w.Write(m.MonthDayFlags[d]);
  w.Write(m.PlanToTimecardSaved);
  return w.Save(path);
}

void BuildDefaultDayFlags(int year, int month, std::array<int16_t, 32>& flags) {
  flags.fill(0);
  const int days = DaysInMonth(year, month);
  for (int d = 1; d <= days; ++d)
    if (WeekdayOf(year, month, d) == 1 || !HolidayName(year, month, d).empty()) flags[d] = 1;
}

FileResult LoadOrBuildDayFlags(MonthState& m, const std::filesystem::path& deptFolder, int year,
                               int month) {
  const std::filesystem::path path = deptFolder / DayFlagFile(year, month);
  const FileResult read = LoadDayFlags(path, m);
  // A damaged tail leaves every flag read: the caller is told, nothing is written.
  if (core::HasData(read)) return read;
  // Fill in the calendar's holidays over what could be read, so that the
  // caller sees the same day kinds either way.
  std::array<int16_t, 32> calendar{};
  BuildDefaultDayFlags(year, month, calendar);
  for (int d = 1; d <= 31; ++d)
    if (calendar[d] == 1) m.MonthDayFlags[d] = 1;
  // A file that exists but cannot be read keeps whatever it holds: the user
  // is told, and nothing is written over it.
  if (IsDamaged(read)) return read;
  m.PlanToTimecardSaved = 0;
  return SaveDayFlags(path, m);
}

FileResult LoadOrBuildDayFlags(DataModel& m, int32_t dept, int year, int month) {
  const std::filesystem::path folder = DeptFolderAt(m, dept);
  if (folder.empty()) return FileResult::Missing;
  m.DataPath = (folder / DayFlagFile(year, month)).string();
  return LoadOrBuildDayFlags(m, folder, year, month);
}

}  // namespace core
