// login.dat, the first-start mark: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/login/LoginFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<int16_t>(
      data, size, [](const auto& p, int16_t& v) { return core::LoadFirstStartFlag(p, v); },
      [](const auto& p, const int16_t& v) { return core::SaveFirstStartFlag(p, v); });
}
