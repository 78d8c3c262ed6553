// jpt.dat, the employment types: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/DeptSettingsFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::EmpTypeTable>(
      data, size, [](const auto& p, core::EmpTypeTable& v) { return core::LoadEmpTypes(p, v); },
      [](const auto& p, const core::EmpTypeTable& v) { return core::SaveEmpTypes(p, v); });
}
