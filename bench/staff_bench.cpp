// Loading the employees of a large department (1,001 people with a wage
// history each) against the bare read of the same bytes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileBounds.h"
#include "core/files/StaffFile.h"
#include "platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;

// The constructor writes a meibo.dat of 1,001 people into its own folder and the destructor
// deletes that folder. Both benchmarks take the file from Path(), so the load and the bare read
// cover the same bytes.
class LargeDepartment {
 public:
  LargeDepartment() {
    // The process id keeps two runs at the same time apart; with a shared name, the one that ends
    // first would delete the other's file.
    dir_ = fs::temp_directory_path() / ("files2_staff_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::vector<core::StaffRecord> staff(1001);
    for (size_t i = 0; i < staff.size(); ++i) {
      core::StaffRecord& s = staff[i];
      s.StaffName = "従業員 " + std::to_string(i);
      s.StaffId = static_cast<int32_t>(i + 1);
      s.StaffTexts[core::staff_text::kFurigana] = "ｼﾞｭｳｷﾞｮｳｲﾝ";
      s.StaffTexts[core::staff_text::kEmployeeNumber] = "E" + std::to_string(10000 + i);
      s.StaffTexts[core::staff_text::kMonthlySalary] = "250000";
      s.HomePrefecture = "東京都";
      s.HomeCity = "千代田区";
      s.Remarks[0] = "備考∨∧二行目";
      s.StaffDateYear[0] = 2015;
      s.StaffDateMonth[0] = 4;
      s.StaffDateDay[0] = 1;
      s.WeeklyPattern = {0, 1, 1, 1, 1, 1, 9999, 0};
      // Five entries per person, from {2020, 4, 1, 1000.0} to {2024, 4, 1, 1102.0}, the last being
      // 1000 + 25.5 * 4.
      for (int w = 0; w < 5; ++w)
        s.WageHistory.push_back({static_cast<int16_t>(2020 + w), 4, 1, 1000.0f + 25.5f * w});
      s.InsurancePremiums[0] = 12345.5f;
      s.AllowanceTexts[0] = "500";
      s.PayeeBankName = "みずほ銀行";
      s.PayeeBranchName = "本店";
      s.PayeeAccountKind = "普通";
      s.PersonalBreakFrom = {0.5, 0.75};
      s.PersonalBreakUntil = {0.541666666666667, 0.770833333333333};
    }
    core::SaveStaff(Path(), staff);
  }
  ~LargeDepartment() { fs::remove_all(dir_); }
  fs::path Path() const { return dir_ / "meibo.dat"; }

 private:
  fs::path dir_;
};

const LargeDepartment& Department() {
  // Built on the first call, which both benchmarks make before their timed loop, so writing the
  // file is not timed. It is destroyed as the process ends, which removes the folder.
  static const LargeDepartment dept;
  return dept;
}

void BM_LoadStaff(benchmark::State& state) {
  const fs::path path = Department().Path();
  std::vector<core::StaffRecord> staff;
  for (auto _ : state) {
    core::LoadStaff(path, staff);
    benchmark::DoNotOptimize(staff.data());
  }
  // Taken from the last load; a figure other than 1,001 means that LoadStaff did not give back the
  // list that was saved.
  state.counters["employees"] = static_cast<double>(staff.size());
}
BENCHMARK(BM_LoadStaff)->Unit(benchmark::kMillisecond);

void BM_ReadStaffBytes(benchmark::State& state) {
  const fs::path path = Department().Path();
  // Declared outside the loop, so each read after the first gets the string still filled from the
  // read before.
  std::string bytes;
  for (auto _ : state) {
    platform::ReadWholeFile(path, bytes, core::LargestFileSize("meibo.dat"));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadStaffBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
