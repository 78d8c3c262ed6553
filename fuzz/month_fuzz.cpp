// vem<year><month>.dat, the month file: loaded by its reader, and save -> load -> save stable.
// Whatever the file lists, the month comes out with each person on one row.
#include <cstdlib>
#include <unordered_set>

#include "FuzzFile.h"
#include "core/files/MonthFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<core::MonthState>(
      data, size,
      [](const auto& p, core::MonthState& v) {
        const core::FileResult r = core::LoadMonthData(p, v);
        const std::unordered_set<int32_t> ids(v.RosterIds.begin(), v.RosterIds.end());
        if (ids.size() != v.RosterIds.size() ||
            v.RosterCount != static_cast<int32_t>(v.RosterIds.size()))
          std::abort();
        return r;
      },
      [](const auto& p, const core::MonthState& v) { return core::SaveMonthData(p, v); });
}
