// opt.dat, the two options: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/GlobalFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::OptionValues>(
      data, size, [](const auto& p, core::OptionValues& v) { return core::LoadOptions(p, v); },
      [](const auto& p, const core::OptionValues& v) { return core::SaveOptions(p, v); });
}
