// kkjikan.dat, the break table: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/BreakTableFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::BreakTable>(
      data, size, [](const auto& p, core::BreakTable& v) { return core::LoadBreakTable(p, v); },
      [](const auto& p, const core::BreakTable& v) { return core::SaveBreakTable(p, v); });
}
