// jikan.dat, the time bands: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/TimeBandFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::TimeBandSettings>(
      data, size, [](const auto& p, core::TimeBandSettings& v) { return core::LoadTimeBands(p, v); },
      [](const auto& p, const core::TimeBandSettings& v) { return core::SaveTimeBands(p, v); });
}
