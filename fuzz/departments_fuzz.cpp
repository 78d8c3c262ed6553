// rozive.dat, the department master: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/DepartmentFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::DepartmentTable>(
      data, size, [](const auto& p, core::DepartmentTable& v) { return core::LoadDepartments(p, v); },
      [](const auto& p, const core::DepartmentTable& v) { return core::SaveDepartments(p, v); });
}
