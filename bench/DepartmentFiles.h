#pragma once
// A department's staff file and its month files for the benchmarks of
// whole-folder copies, each written by its own writer.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/Paths.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DayFlagFile.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"

namespace bench {

// meibo.dat of `people` people, and the three month files of months 1 to
// `months` of 2025 with every day planned and stamped.
inline void WriteDepartmentFiles(const std::filesystem::path& folder, int people, int months,
                                 unsigned seed) {
  std::filesystem::create_directories(folder);
  std::mt19937 rng(seed);
  std::vector<core::StaffRecord> staff(people);
  for (int i = 0; i < people; ++i) {
    staff[i].StaffId = i + 1;
    staff[i].StaffName = "従業員" + std::to_string(i + 1);
  }
  core::SaveStaff(folder / "meibo.dat", staff);
  for (int month = 1; month <= months; ++month) {
    core::MonthState m;
    for (int i = 0; i < people; ++i) {
      core::RosterRecord& r = m.MonthData[static_cast<size_t>(core::AppendRosterRow(m, i + 1))];
      for (int d = 1; d <= 31; ++d) {
        r.PlanInHour[d] = static_cast<int16_t>(6 + rng() % 12);
        r.CardInHour[d] = r.PlanInHour[d];
        r.CardInMinute[d] = static_cast<int16_t>(rng() % 60);
        r.CardLeaveHour[d] = static_cast<int16_t>(r.PlanInHour[d] + 8);
      }
    }
    core::SaveMonthData(folder / core::MonthFile(2025, month), m);
    core::BuildDefaultDayFlags(2025, month, m.MonthDayFlags);
    core::SaveDayFlags(folder / core::DayFlagFile(2025, month), m);
    std::vector<core::ConfirmedPayRecord> pay(people);
    for (int i = 0; i < people; ++i) pay[i].StaffId = i + 1;
    core::SaveConfirmedPay(folder / core::ConfirmedPayFile(2025, month), pay);
  }
}

}  // namespace bench
