#include "main/MainProcs.h"

#include <algorithm>
#include <unordered_map>

#include "core/FileBounds.h"
#include "core/Helpers.h"
#include "core/IdCounterFile.h"
#include "core/Paths.h"
#include "core/files/DayFlagFile.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "main/Exchange.h"
#include "period/MonthJoin.h"
#include "period/PayPeriod.h"
#include "platform/FileSystem.h"
#include "platform/ForeignFolder.h"
#include "staff/StaffProcs.h"

namespace mainwin {

namespace fs = std::filesystem;
using core::FileResult;

void SetMonthVariables(core::DataModel& m, MainWindowState& w) {
  m.MonthDays = static_cast<int16_t>(core::DaysInMonth(m.CurYear, m.CurMonth));
  if (m.CurMonth == 1) {
    w.PrevYear = m.CurYear - 1;
    w.PrevMonth = 12;
    w.PrevMonthDays = 31;
  } else {
    w.PrevYear = m.CurYear;
    w.PrevMonth = m.CurMonth - 1;
    w.PrevMonthDays = static_cast<int16_t>(core::DaysInMonth(m.CurYear, m.CurMonth - 1));
  }
}

fs::path MonthPath(const core::DataModel& m, int32_t year, int32_t month) {
  // No department folder (none chosen, or a name that is no safe folder):
  // an empty path, which no reader finds and no writer can create, rather
  // than a bare file name in the working folder.
  const fs::path folder = period::CurrentDeptFolder(m);
  return folder.empty() ? fs::path() : folder / core::MonthFile(year, month);
}

void RebuildStaffToRosterRow(const core::DataModel& m, MainWindowState& w) {
  // A stamp goes into the person's row of the month: a read gives him one.
  const std::unordered_map<int32_t, int32_t> heldRow =
      period::PersonRows(m.RosterIds, static_cast<size_t>(std::max(m.RosterCount, 0)));
  w.StaffToRosterRow.assign(m.Staff.size(), -1);
  for (size_t i = 0; i < m.Staff.size(); ++i) {
    const auto found = heldRow.find(m.Staff[i].StaffId);
    if (found != heldRow.end()) w.StaffToRosterRow[i] = found->second;
  }
}

std::vector<std::string> RebuildEmployeeList(const core::DataModel& m, MainWindowState& w,
                                             bool setIds) {
  std::vector<std::string> names;
  w.ListRowToStaff.clear();
  if (setIds) w.ListRowToId.clear();
  for (size_t i = 0; i < m.Staff.size(); ++i) {
    if (m.Staff[i].Retired != 0) continue;
    names.push_back(m.Staff[i].StaffName);
    w.ListRowToStaff.push_back(static_cast<int32_t>(i));
    if (setIds) w.ListRowToId.push_back(m.Staff[i].StaffId);
  }
  w.SelectedListRow = -1;
  RebuildStaffToRosterRow(m, w);
  return names;
}

namespace {

// True when `read`, read ahead as `identity`, is `path` and the file there
// is still the one read.
bool StillAsReadAhead(const fs::path& read, const platform::FileIdentity& identity,
                      const fs::path& path) {
  return !read.empty() && read == path && platform::IdentityOf(path) == identity;
}

// Reads the roster of year/month, or takes it as read ahead; a damaged file
// is noted in the problems.
// A person the file listed twice comes out on one row, the file is written
// so and `out` gets what to tell.
FileResult ReadRoster(core::DataModel& m, int32_t year, int32_t month, SwitchOutcome& out,
                      core::MonthFileSeen& seen, ReadAhead* ahead = nullptr) {
  const fs::path path = MonthPath(m, year, month);
  FileResult r;
  period::JoinedMonth joined;
  if (ahead && StillAsReadAhead(ahead->MonthFile, ahead->MonthSeen.Identity, path)) {
    m.RosterCount = ahead->Month.RosterCount;
    m.RosterIds = std::move(ahead->Month.RosterIds);
    m.MonthData = std::move(ahead->Month.MonthData);
    seen = ahead->MonthSeen;
    r = ahead->MonthResult;
    ahead->MonthFile.clear();  // taken once
    joined = period::WriteBackJoined(path, year, month, r, m, seen);
  } else {
    r = period::ReadMonthForUse(path, year, month, m, joined, &seen);
  }
  if (core::IsDamaged(r)) out.Problems.push_back({r, core::MonthFile(year, month)});
  out.JoinedText = period::JoinedRowsText(m.Staff, {joined});
  return r;
}

}  // namespace

std::optional<ReadAhead> ReadDepartmentAhead(const core::DataModel& m) {
  core::DataModel where;
  where.DataDrive = m.DataDrive;
  where.DataFolder = m.DataFolder;
  if (!core::HasData(core::LoadDepartments(core::GlobalFile(where, "rozive.dat"), where)))
    return std::nullopt;
  where.CurDept = m.CurDept;
  const fs::path folder = period::CurrentDeptFolder(where);
  if (folder.empty()) return std::nullopt;
  ReadAhead ahead;
  ahead.StaffFile = folder / "meibo.dat";
  ahead.StaffIdentity = platform::IdentityOf(ahead.StaffFile);
  ahead.StaffResult = core::LoadStaff(ahead.StaffFile, ahead.Staff);
  ahead.MonthFile = folder / core::MonthFile(m.TodayYear, m.TodayMonth);
  ahead.MonthResult = core::LoadMonthData(ahead.MonthFile, ahead.Month, ahead.MonthSeen);
  return ahead;
}

SwitchOutcome SwitchDepartment(core::DataModel& m, MainWindowState& w, int32_t index,
                               ReadAhead* ahead) {
  SwitchOutcome out;
  m.CurDept = index;
  const fs::path folder = period::CurrentDeptFolder(m);
  if (folder.empty()) {
    // Nothing of a department without a usable folder is read or written.
    out.UnusableFolder = m.CurDept >= 0 && m.CurDept < static_cast<int32_t>(m.DeptNames.size());
    m.Staff.clear();
    m.RosterCount = 0;
    m.RosterIds.clear();
    out.Names = RebuildEmployeeList(m, w, true);
    return out;
  }

  // A damaged tail keeps the employees read before it on the list.
  const fs::path staffFile = folder / "meibo.dat";
  FileResult staff;
  if (ahead && StillAsReadAhead(ahead->StaffFile, ahead->StaffIdentity, staffFile)) {
    m.Staff = std::move(ahead->Staff);
    staff = ahead->StaffResult;
    ahead->StaffFile.clear();  // taken once
  } else {
    staff = core::LoadStaff(staffFile, m.Staff);
  }
  if (!core::HasData(staff)) m.Staff.clear();
  if (core::IsDamaged(staff)) out.Problems.push_back({staff, "meibo.dat"});

  const fs::path monthPath = MonthPath(m, m.CurYear, m.CurMonth);
  core::MonthFileSeen seen;
  const FileResult month = ReadRoster(m, m.CurYear, m.CurMonth, out, seen, ahead);
  w.MonthDamaged = core::IsDamaged(month);
  w.DamagedMonthFile = w.MonthDamaged ? core::MonthFile(m.CurYear, m.CurMonth) : std::string();
  out.Completion = period::AppendMissingStaff(m);
  // Written as the completed roster; a file that holds it already is left
  // alone, so opening an unchanged department writes nothing. Between the
  // load and here rows are only appended: a file read exactly as written
  // that gained no row is known to hold it without formatting a byte.
  if (!w.MonthDamaged && !core::UnchangedSinceLoad(monthPath, seen, m.RosterCount)) {
    const FileResult saved = core::SaveMonthDataIfChanged(monthPath, m);
    if (saved != FileResult::Ok)
      out.Problems.push_back({saved, core::MonthFile(m.CurYear, m.CurMonth)});
  }

  out.Names = RebuildEmployeeList(m, w, true);

  // The department folder of a department registered elsewhere may be
  // missing: there is nothing to build the flags into then.
  if (platform::FolderExists(folder)) {
    const FileResult flags = core::LoadOrBuildDayFlags(m, folder, m.CurYear, m.CurMonth);
    if (core::IsDamaged(flags))
      out.Problems.push_back({flags, core::DayFlagFile(m.CurYear, m.CurMonth)});
  }
  return out;
}

bool NeedsRollOver(const core::DataModel& m, int year, int month) {
  return year != m.CurYear || month != m.CurMonth;
}

SwitchOutcome RollOverMonth(core::DataModel& m, MainWindowState& w, int year, int month, int day) {
  SwitchOutcome out;
  m.TodayYear = year;
  m.TodayMonth = month;
  m.TodayDay = day;
  m.CurYear = year;
  m.CurMonth = month;
  SetMonthVariables(m, w);
  core::MonthFileSeen seen;
  const FileResult r = ReadRoster(m, m.CurYear, m.CurMonth, out, seen);
  w.MonthDamaged = core::IsDamaged(r);
  w.DamagedMonthFile = w.MonthDamaged ? core::MonthFile(m.CurYear, m.CurMonth) : std::string();
  out.Completion = period::AppendMissingStaff(m);
  out.Names = RebuildEmployeeList(m, w, false);
  return out;
}

int32_t FindByEmployeeNumber(const core::DataModel& m, const MainWindowState& w,
                             const std::string& text) {
  int32_t found = -1;
  for (size_t row = 0; row < w.ListRowToStaff.size(); ++row) {
    const int32_t i = w.ListRowToStaff[row];
    if (i < 0 || i >= m.StaffCount()) continue;
    if (staff::IsEmployeeNumber(m.Staff[i], text)) found = static_cast<int32_t>(row);
  }
  return found;
}

std::vector<std::string> MoveDataFolderTimeBands(core::DataModel& m) {
  std::vector<std::string> failed;
  const fs::path source = platform::ResolveCaseInsensitive(core::GlobalFile(m, "jikan.dat"));
  // With no department to receive it the file waits for the next start.
  if (m.DeptNames.empty() || !platform::FileExists(source)) return failed;
  std::string bytes;
  if (!platform::ReadWholeFile(source, bytes, core::LargestFileSize("jikan.dat"))) {
    failed.push_back("jikan.dat");
    return failed;
  }
  for (const std::string& name : m.DeptNames) {
    const fs::path folder = core::DeptFolder(m, name);
    if (folder.empty() || !platform::FolderExists(folder) ||
        !platform::WriteFileAtomically(folder / "jikan.dat", bytes))
      failed.push_back(name);
  }
  if (failed.empty()) {
    std::error_code ec;
    fs::remove(source, ec);
  }
  return failed;
}

std::vector<FileProblem> SaveCountersAndDepartments(core::DataModel& m, bool departments) {
  std::vector<FileProblem> problems;
  const FileResult ids = core::SaveIdCountersOf(m);
  if (ids != FileResult::Ok) problems.push_back({ids, "ttid.dat"});
  if (!departments) return problems;
  const FileResult depts = core::SaveDepartments(core::GlobalFile(m, "rozive.dat"), m);
  if (depts != FileResult::Ok) problems.push_back({depts, "rozive.dat"});
  return problems;
}

FileProblem SaveInstall(core::DataModel& m) {
  if (m.InstallFileDamaged == 1) return {FileResult::TailDamaged, "abc.dat"};
  const FileResult r = core::SaveInstallInfo(core::GlobalFile(m, "abc.dat"), m);
  return {r, r == FileResult::Ok ? std::string() : std::string("abc.dat")};
}

platform::TreeCopyResult RefreshAutoBackup(const core::DataModel& m) {
  // The previous backup stays until the new one is whole and swapped in;
  // only the data folder's regular files and real folders go into it, and a
  // file left out (one its reader refuses included) keeps the previous
  // backup's copy.
  // The backup's place may be kept elsewhere through a link (on another
  // disk): it is refreshed where it lies, beside the folder itself, and the
  // link stays. A link that leads to no folder, or a place that is no
  // folder, or one that overlaps the data folder, replaces nothing.
  const fs::path place = core::BackupRoot(m);
  const fs::path real = platform::FolderBehindLink(place);
  const platform::EntryKind kind = platform::EntryAt(real).Kind;
  if (!(kind == platform::EntryKind::Folder ||
        (kind == platform::EntryKind::None && real == place)) ||
      core::Overlaps(real, platform::FolderBehindLink(core::DataRoot(m)))) {
    platform::TreeCopyResult refused;
    refused.NoFolder = place;
    return refused;
  }
  return platform::RefreshCopyTree(core::DataRoot(m), real,
                                   DataFolderCopyLimits(core::DataRoot(m), real));
}

}  // namespace mainwin
