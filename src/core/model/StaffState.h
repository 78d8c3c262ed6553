#pragma once
// The employees of the loaded department.
#include <cstdint>
#include <vector>

#include "core/records/StaffRecord.h"

namespace core {

struct StaffState {
  // In list order, which the user can change; position is not identity:
  // other files refer to an employee by StaffId.
  std::vector<StaffRecord> Staff;

  int32_t StaffCount() const { return static_cast<int32_t>(Staff.size()); }
};

}  // namespace core
