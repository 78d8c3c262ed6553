#include "core/DepartmentData.h"

#include "core/Paths.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/StaffFile.h"
#include "core/files/TimeBandFile.h"

namespace core {
namespace {

// Notes a file that exists but could not be read; true when the table it
// filled must be emptied (a damaged head; a tolerant tail keeps what was read).
bool Note(FileResult r, const char* name, DepartmentLoad& out) {
  if (r == FileResult::Ok) return false;
  if (r != FileResult::Missing) {
    out.Damaged.push_back(name);
    out.DamagedAs.push_back(r);
  }
  return r == FileResult::Missing || r == FileResult::Damaged;
}

}  // namespace

DepartmentLoad LoadDepartmentData(DataModel& m, int32_t dept) {
  DepartmentLoad out;
  m.CurDept = dept;
  m.RosterCount = 0;
  m.RosterIds.clear();
  m.MonthData.clear();
  m.ClosingDay = 0;
  const std::filesystem::path folder = DeptFolderAt(m, dept);
  if (folder.empty()) {
    out.UnusableFolder = dept >= 0 && dept < static_cast<int32_t>(m.DeptNames.size());
    m.ClosingDay = 31;
    m.ShiftKinds.clear();
    m.EmploymentTypes.clear();
    m.Staff.clear();
    return out;
  }
  ClosingDays& days = m;
  Note(LoadClosingDays(folder / "simebi.dat", days), "simebi.dat", out);
  if (m.ClosingDay == 0) m.ClosingDay = 31;
  TimeBandSettings& bands = m;
  Note(LoadTimeBands(folder / "jikan.dat", bands), "jikan.dat", out);
  if (Note(LoadShiftKinds(folder / "kinmu.dat", m), "kinmu.dat", out)) m.ShiftKinds.clear();
  if (Note(LoadEmpTypes(folder / "jpt.dat", m), "jpt.dat", out)) m.EmploymentTypes.clear();
  out.StaffFile = LoadStaff(folder / "meibo.dat", m.Staff);
  if (Note(out.StaffFile, "meibo.dat", out)) m.Staff.clear();
  return out;
}

}  // namespace core
