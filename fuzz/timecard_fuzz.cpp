// tcdt.dat, the timecard settings: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/GlobalFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::TimecardSettings>(
      data, size, [](const auto& p, core::TimecardSettings& v) { return core::LoadTimecardSettings(p, v); },
      [](const auto& p, const core::TimecardSettings& v) { return core::SaveTimecardSettings(p, v); });
}
