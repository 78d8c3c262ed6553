// GKitem.dat, the learned items: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/LearnedListFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::GkItems>(
      data, size, [](const auto& p, core::GkItems& v) { return core::LoadGkItems(p, v); },
      [](const auto& p, const core::GkItems& v) { return core::SaveGkItems(p, v); });
}
