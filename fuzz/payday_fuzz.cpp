// kyday.dat, the pay day: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/DeptSettingsFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::PayDaySetting>(
      data, size, [](const auto& p, core::PayDaySetting& v) { return core::LoadPayDay(p, v); },
      [](const auto& p, const core::PayDaySetting& v) { return core::SavePayDay(p, v); });
}
