// kkd<year><month>.dat, the confirmed pay: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/ConfirmedPayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<std::vector<core::ConfirmedPayRecord>>(
      data, size, [](const auto& p, std::vector<core::ConfirmedPayRecord>& v) { return core::LoadConfirmedPay(p, v); },
      [](const auto& p, const std::vector<core::ConfirmedPayRecord>& v) { return core::SaveConfirmedPay(p, v); });
}
