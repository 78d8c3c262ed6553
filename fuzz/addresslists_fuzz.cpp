// Sitem.dat, the learned addresses: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/LearnedListFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::AddressLists>(
      data, size, [](const auto& p, core::AddressLists& v) { return core::LoadAddressLists(p, v); },
      [](const auto& p, const core::AddressLists& v) { return core::SaveAddressLists(p, v); });
}
