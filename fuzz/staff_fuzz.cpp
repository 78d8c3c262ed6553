// meibo.dat, the employees: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/StaffFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<std::vector<core::StaffRecord>>(
      data, size, [](const auto& p, std::vector<core::StaffRecord>& v) { return core::LoadStaff(p, v); },
      [](const auto& p, const std::vector<core::StaffRecord>& v) { return core::SaveStaff(p, v); });
}
