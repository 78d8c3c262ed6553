#pragma once
// The department load of the screens that show one department's data (the
// roster, the timecard screens and viewers, the pay lists, the employee
// register): the department's settings and employees into the model.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"

namespace core {

struct DepartmentLoad {
  // The files that exist but could not be read ("meibo.dat"), in load order;
  // the screen names them to the user and must write nothing over them.
  std::vector<std::string> Damaged;
  // How each of them was read (Damaged or TailDamaged), in the same order.
  std::vector<FileResult> DamagedAs;
  // The department exists but its name gives no usable folder
  // (core::DeptFolder); the screen names it once (UnusableDeptText).
  bool UnusableFolder = false;
  // How meibo.dat was read: the employee list saves nothing over a damaged one.
  FileResult StaffFile = FileResult::Missing;
  bool Ok() const { return Damaged.empty(); }
};

// CurDept = `dept`; RosterCount 0 and MonthData cleared, ClosingDay 0; then
// from the department's folder simebi.dat (a ClosingDay of 0 becomes 31),
// jikan.dat, kinmu.dat, jpt.dat and meibo.dat. A shift-kind, employment-type
// or employee file that cannot be read leaves its table empty; the load goes
// on. A department that does not exist, or whose name cannot be a folder,
// reads nothing and leaves those tables empty.
DepartmentLoad LoadDepartmentData(DataModel& m, int32_t dept);

}  // namespace core
