// kore.dat, the exchange disk's department: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/GlobalFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<int32_t>(
      data, size, [](const auto& p, int32_t& v) { return core::LoadExchangeDept(p, v); },
      [](const auto& p, const int32_t& v) { return core::SaveExchangeDept(p, v); });
}
