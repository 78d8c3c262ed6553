// mt<year><month>.dat, the day flags: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/DayFlagFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::MonthState>(
      data, size, [](const auto& p, core::MonthState& v) { return core::LoadDayFlags(p, v); },
      [](const auto& p, const core::MonthState& v) { return core::SaveDayFlags(p, v); });
}
