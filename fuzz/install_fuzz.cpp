// abc.dat, the installation record: loaded by its reader, and save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/GlobalFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::InstallRecord>(
      data, size, [](const auto& p, core::InstallRecord& v) { return core::LoadInstallInfo(p, v); },
      [](const auto& p, const core::InstallRecord& v) { return core::SaveInstallInfo(p, v); });
}
