// fcset.dat, the exchange folder: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/GlobalFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::ExchangeSettings>(
      data, size, [](const auto& p, core::ExchangeSettings& v) { return core::LoadExchangeSettings(p, v); },
      [](const auto& p, const core::ExchangeSettings& v) { return core::SaveExchangeSettings(p, v); });
}
