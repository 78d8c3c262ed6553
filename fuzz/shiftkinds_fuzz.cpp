// kinmu.dat, the shift kinds: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/DeptSettingsFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::ShiftKindTable>(
      data, size, [](const auto& p, core::ShiftKindTable& v) { return core::LoadShiftKinds(p, v); },
      [](const auto& p, const core::ShiftKindTable& v) { return core::SaveShiftKinds(p, v); });
}
