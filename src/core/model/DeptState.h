#pragma once
// The department table and the settings of the current department: the
// records' fields are the model's own members (model.Departments,
// model.ShiftKinds, model.ClosingDay, model.BandNames).
#include <cstdint>

#include "core/records/DepartmentRecord.h"
#include "core/records/DeptSettings.h"
#include "core/records/TimeBandSettings.h"

namespace core {

struct DeptState : DepartmentTable,
                   ShiftKindTable,
                   EmpTypeTable,
                   PayDaySetting,
                   ClosingDays,
                   TimeBandSettings {
  int32_t CurDept = 0;  // index of the current department in Departments
};

}  // namespace core
