// fkts.dat, the transfer fees: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/BreakTableFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::TransferFeeTable>(
      data, size, [](const auto& p, core::TransferFeeTable& v) { return core::LoadTransferFees(p, v); },
      [](const auto& p, const core::TransferFeeTable& v) { return core::SaveTransferFees(p, v); });
}
