// simebi.dat, the closing days: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/DeptSettingsFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::ClosingDays>(
      data, size, [](const auto& p, core::ClosingDays& v) { return core::LoadClosingDays(p, v); },
      [](const auto& p, const core::ClosingDays& v) { return core::SaveClosingDays(p, v); });
}
