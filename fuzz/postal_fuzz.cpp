// KenAll.csv, the postal-code table: loaded by its reader, and
// save -> load -> save stable.
#include "FuzzFile.h"
#include "core/files/LearnedListFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::PostalCodeTable>(
      data, size, [](const auto& p, core::PostalCodeTable& t) { return core::LoadPostalCodes(p, t); },
      [](const auto& p, const core::PostalCodeTable& t) {
        return core::SavePostalCodes(p, t.PostalCodeRows());
      });
}
