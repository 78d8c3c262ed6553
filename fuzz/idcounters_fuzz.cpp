// ttid.dat, the ID counters: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/GlobalFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::IdCounters>(
      data, size, [](const auto& p, core::IdCounters& v) { return core::LoadIdCounters(p, v); },
      [](const auto& p, const core::IdCounters& v) { return core::SaveIdCounters(p, v); });
}
