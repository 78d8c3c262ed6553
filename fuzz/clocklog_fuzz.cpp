// kiroku<year><month>.dat, the time-clock log: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/ClockLogFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<std::vector<core::ClockLogEntry>>(
      data, size, [](const auto& p, std::vector<core::ClockLogEntry>& v) { return core::LoadClockLog(p, v); },
      [](const auto& p, const std::vector<core::ClockLogEntry>& v) { return core::SaveClockLog(p, v); });
}
