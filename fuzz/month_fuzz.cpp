// vem<year><month>.dat, the month file: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/MonthFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::MonthState>(
      data, size, [](const auto& p, core::MonthState& v) { return core::LoadMonthData(p, v); },
      [](const auto& p, const core::MonthState& v) { return core::SaveMonthData(p, v); });
}
