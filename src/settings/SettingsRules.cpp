#include "settings/SettingsRules.h"

#include <algorithm>
#include <cmath>

#include "core/DeptRename.h"
#include "core/GlobalListFiles.h"
#include "core/IdCounterFile.h"
#include "core/Paths.h"
#include "core/Runtime.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/files/LearnedListFiles.h"
#include "platform/Cp932.h"
#include "platform/FileSystem.h"
#include "platform/ForeignFolder.h"

namespace settings {

namespace fs = std::filesystem;

// The roster stores this ID for times that belong to no known kind.
constexpr int32_t kUnknownKindId = 9999;

int32_t IssueDeptId(core::DataModel& m) {
  int32_t highest = 0;
  for (const auto& d : m.Departments) highest = std::max(highest, d.DeptId);
  if (m.LastDeptId < highest)
    m.LastDeptId = highest + 1;
  else
    m.LastDeptId += 1;
  m.LastDeptId += 1;
  return m.LastDeptId;
}

bool ToStoredForm(std::string& name) {
  std::string stored;
  if (!platform::Cp932StoredForm(name, stored)) return false;
  name = std::move(stored);
  return true;
}

std::string CaseTwinNameText(const std::string& other) {
  return "「" + other +
         "」と大文字・小文字だけが違う名前があります。USBメモリなどでは同じ名前として扱われるため、"
         "この名前は使えません。";
}

std::string CaseTwinFolderText(const std::string& folder) {
  return "「" + folder +
         "」と大文字・小文字だけが違う名前のフォルダがデータフォルダにあります。USBメモリなどでは同じ名前"
         "として扱われるため、この名前は使えません。";
}

namespace {

// The real folder of the data folder whose name is `name` apart from letter
// case but not exactly, and not `own`; empty when there is none.
std::string FolderTwinOf(const core::DataModel& m, const std::string& name, const std::string& own) {
  std::vector<platform::FolderEntry> entries;
  platform::ListOwnFolder(core::DataRoot(m), entries);
  for (const platform::FolderEntry& e : entries)
    if (e.Kind == platform::EntryKind::Folder && e.Name != name && e.Name != own &&
        platform::SameNameIgnoringCase(e.Name, name))
      return e.Name;
  return {};
}

}  // namespace

NameCheck CheckDeptName(const core::DataModel& m, std::string& name, int except, int* twin,
                        std::string* folder) {
  if (!ToStoredForm(name)) return NameCheck::Unencodable;
  for (int i = 0; i < m.DeptCount(); ++i)
    if (i != except && m.Departments[i].DeptName == name) return NameCheck::Duplicate;
  // Each department's folder is one folder on a USB stick as well.
  for (int i = 0; i < m.DeptCount(); ++i) {
    if (i != except && platform::SameNameIgnoringCase(m.Departments[i].DeptName, name)) {
      if (twin) *twin = i;
      return NameCheck::CaseTwin;
    }
  }
  if (core::DeptFolder(m, name).empty()) return NameCheck::Unsafe;
  // A folder a deleted department left is copied with the data folder: on a
  // USB stick it would be this department's folder too.
  const std::string own = except >= 0 && except < m.DeptCount() ? m.Departments[except].DeptName : "";
  if (std::string other = FolderTwinOf(m, name, own); !other.empty()) {
    if (folder) *folder = std::move(other);
    return NameCheck::CaseTwinFolder;
  }
  return NameCheck::Ok;
}

DeptChange InsertDepartment(core::DataModel& m, int pos, const std::string& name) {
  if (m.DeptCount() >= core::kMaxDepartments) return DeptChange::Full;
  // An existing folder (of a department deleted earlier) is taken over.
  const fs::path folder = core::DeptFolder(m, name);
  if (folder.empty() || !platform::CreateFolder(folder)) return DeptChange::FolderFailed;
  core::DepartmentRecord rec;
  rec.DeptName = name;
  const bool append = pos < 0 || pos >= m.DeptCount();
  if (append) {
    for (size_t i = 0; i < core::DefaultItemNames().size(); ++i)
      rec.ItemNames[i] = core::DefaultItemNames()[i];
  } else {
    rec.ItemNames = m.Departments[pos].ItemNames;
  }
  rec.DeptId = IssueDeptId(m);
  if (append)
    m.Departments.push_back(std::move(rec));
  else
    m.Departments.insert(m.Departments.begin() + pos, std::move(rec));
  core::CopyDepartmentLists(m);
  return DeptChange::Done;
}

void DeleteDepartment(core::DataModel& m, int s) {
  if (s < 0 || s >= m.DeptCount()) return;
  m.Departments.erase(m.Departments.begin() + s);
  core::CopyDepartmentLists(m);
}

DeptChange RenameDepartment(core::DataModel& m, int index, const std::string& name,
                            core::FileResult& saved, RenameStop stopAfter) {
  saved = core::FileResult::Ok;
  if (index < 0 || index >= m.DeptCount()) return DeptChange::Done;
  const std::string old = m.Departments[index].DeptName;
  if (name == old) {
    saved = SaveDeptMaster(m);
    return DeptChange::Done;
  }
  // A stored name that is no usable folder owns no folder: nothing is
  // moved, whatever its path would reach.
  const fs::path from = core::DeptFolder(m, old);
  const fs::path to = core::DeptFolder(m, name);
  if (to.empty() || platform::FolderExists(to)) return DeptChange::FolderFailed;
  // Recorded first, so that a rename cut short is finished or undone at the
  // next start (core::FinishDeptRename) and rozive.dat and the folder agree.
  if (!core::Succeeded(core::RecordDeptRename(m, old, name))) return DeptChange::FolderFailed;
  if (stopAfter == RenameStop::Recorded) return DeptChange::Done;
  const bool move = !from.empty() && platform::FolderExists(from);
  if (move ? !platform::RenameFolder(from, to) : !platform::CreateFolder(to)) {
    core::ClearDeptRename(m);
    return DeptChange::FolderFailed;
  }
  if (stopAfter == RenameStop::FolderMoved) return DeptChange::Done;
  m.Departments[index].DeptName = name;
  core::CopyDepartmentLists(m);
  saved = SaveDeptMaster(m);
  if (!core::Succeeded(saved) && !core::IsDamaged(saved)) {
    // rozive.dat still names the old folder: keep the two together.
    if (move) platform::RenameFolder(to, from);
    m.Departments[index].DeptName = old;
    core::CopyDepartmentLists(m);
  }
  if (stopAfter == RenameStop::Saved) return DeptChange::Done;
  core::ClearDeptRename(m);
  return DeptChange::Done;
}

core::FileResult SaveDeptMaster(core::DataModel& m) {
  core::FileResult r = core::SaveDepartments(core::GlobalFile(m, "rozive.dat"), m);
  if (!core::Succeeded(r)) return r;
  r = core::SaveIdCountersOf(m);
  if (!core::Succeeded(r)) return r;
  return core::SaveAddressListsOf(m);
}

void ReloadDeptMaster(core::DataModel& m) {
  core::LoadDepartments(core::GlobalFile(m, "rozive.dat"), m);
  core::LoadAddressLists(core::GlobalFile(m, "Sitem.dat"), m);
}

fs::path DeptFilePath(const core::DataModel& m, int dept, std::string_view name) {
  return core::DeptFileAt(m, dept, name);
}

int32_t IssueKindId(core::DataModel& m) {
  int32_t highest = m.LastKindId;
  for (const auto& k : m.ShiftKinds) highest = std::max(highest, k.ShiftKindId);
  for (const auto& t : m.EmploymentTypes) highest = std::max(highest, t.EmpTypeId);
  int32_t id = highest + 1;
  if (id == kUnknownKindId) ++id;
  m.LastKindId = id;
  return id;
}

std::optional<double> StandardHours(const std::array<int, 8>& v) {
  for (int i = 0; i < 8; i += 2)
    if (v[i] == -1 || v[i] == 25 || v[i + 1] == -1 || v[i + 1] == 61) return std::nullopt;
  auto at = [&](int row) { return v[2 * row] * 60 + v[2 * row + 1]; };
  const int in = at(0), out = at(1), back = at(2), leave = at(3);
  int span1, span2;
  if (v[2] == v[4] && v[3] == v[5]) {
    span1 = leave - in;
    span2 = 0;
  } else {
    span1 = out - in;
    span2 = leave - back;
  }
  // A span below zero crosses midnight.
  auto hours = [](int minutes) { return minutes / 60.0 + (minutes < 0 ? 24 : 0); };
  return hours(span1) + hours(span2);
}

std::string FormatHours(double hours) {
  // Beyond 2^53 a double has no decimals to show; past them no rounding is
  // needed, and none could fit a 64-bit count of hundredths.
  if (!std::isfinite(hours) || std::fabs(hours) >= 9007199254740992.0)
    return core::WholeDigits(hours) + (std::isfinite(hours) ? "." : "");
  const bool negative = hours < 0;
  const long long hundredths = std::llround(std::fabs(hours) * 100);
  std::string s = negative ? "-" : "";
  if (hundredths / 100 != 0) s += std::to_string(hundredths / 100);
  s += ".";
  const int frac = static_cast<int>(hundredths % 100);
  if (frac != 0) {
    s += static_cast<char>('0' + frac / 10);
    if (frac % 10 != 0) s += static_cast<char>('0' + frac % 10);
  }
  return s;
}

int CalendarDayOf(std::string_view cell) {
  const double v = core::Val(cell);
  return v >= 1 && v < 32 ? static_cast<int>(v) : 0;
}

}  // namespace settings
