// Reading one month file of 100, 300 and 1,001 employees, warm and as the
// first read of a fresh process; building and
// saving the pay period of a department of 1,001 employees across two months (closing day 20), against the raw read and write and the
// program's own parse and write of the same four files (two month files, two
// day-flag files).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "Floor.h"
#include "FirstRun.h"
#include "LargeDept.h"
#include "core/files/DayFlagFile.h"
#include "core/files/MonthFile.h"
#include "period/PayPeriod.h"

namespace {

namespace fs = std::filesystem;
// Both months hold every employee with a planned and stamped day each day;
// the closing month lacks the last few, which the load appends.
struct Department : bench::LargeDept {
  explicit Department(int people) : LargeDept("period_bench_" + std::to_string(people)) {
    AddStaff(people, [](core::StaffRecord& s, int i) { s.Retired = i % 50 == 7 ? 1 : 0; });
    std::mt19937 rng(11);
    const auto fill = [&rng](core::RosterRecord& r, int) {
      for (int d = 1; d <= 31; ++d) {
        r.DayKind[d] = static_cast<int32_t>(1 + rng() % 40);
        r.PlanInHour[d] = static_cast<int16_t>(6 + rng() % 12);
        r.PlanLeaveHour[d] = static_cast<int16_t>(r.PlanInHour[d] + 8);
        r.CardInHour[d] = r.PlanInHour[d];
        r.CardInMinute[d] = static_cast<int16_t>(rng() % 60);
        r.CardLeaveHour[d] = r.PlanLeaveHour[d];
        r.CardLeaveMinute[d] = static_cast<int16_t>(rng() % 60);
      }
    };
    WriteMonth(4, people, fill);
    WriteMonth(5, people - 5, fill);
  }
  std::vector<core::RosterRecord> off;
};

Department& Dept(int people = 1001) {
  return bench::DeptOfSize<Department>(people);
}

std::vector<fs::path> Files(const Department& d) {
  return d.MonthFiles({4, 5});
}

// One month file read and parsed (1,001 rows: 4.8 MB), against the raw
// read of its bytes; "ms_first": the first read of a fresh process.
void BM_LoadMonthFile(benchmark::State& state) {
  Department& d = Dept(static_cast<int>(state.range(0)));
  const std::vector<fs::path> file = {d.folder / core::MonthFile(2024, 4)};
  bench::Ratios ratios(bench::BestSeconds([&] { bench::RawRead(file); }), 0);
  core::MonthState m;
  const auto load = [&] {
    if (core::LoadMonthData(file[0], m) != core::FileResult::Ok) state.SkipWithError("load");
  };
  bench::FirstRun(state, bench::SizedName("BM_LoadMonthFile", state.range(0)), load);
  for (auto _ : state) ratios.Time(load);
  ratios.Report(state);
  state.counters["bytes"] = static_cast<double>(fs::file_size(file[0]));
}

// The pay period of the timecard, against the raw read and the program's
// parse of its four files.
void BM_BuildPayPeriod(benchmark::State& state) {
  Department& d = Dept();
  const std::vector<fs::path> files = Files(d);
  const double raw = bench::BestSeconds([&] { bench::RawRead(files); });
  const double parse = bench::BestSeconds([&] {
    core::MonthState m;
    for (int month : {4, 5}) {
      core::LoadMonthData(d.folder / core::MonthFile(2024, month), m);
      core::LoadDayFlags(d.folder / core::DayFlagFile(2024, month), m);
    }
  });
  bench::Ratios ratios(raw, parse);
  const period::PeriodOptions o = period::TimecardOptions(d.off);
  for (auto _ : state) ratios.Time([&] { benchmark::DoNotOptimize(period::BuildPayPeriod(d.model, o)); });
  ratios.Report(state);
}

// A yearly list's twelve periods as values; the ratios are per period.
void BM_LoadTwelvePeriods(benchmark::State& state) {
  Department& d = Dept();
  const std::vector<fs::path> files = Files(d);
  const double raw = bench::BestSeconds([&] { bench::RawRead(files); });
  const double parse = bench::BestSeconds([&] {
    core::MonthState m;
    for (int month : {4, 5}) {
      core::LoadMonthData(d.folder / core::MonthFile(2024, month), m);
      core::LoadDayFlags(d.folder / core::DayFlagFile(2024, month), m);
    }
  });
  bench::Ratios ratios(12 * raw, 12 * parse);
  for (auto _ : state)
    ratios.Time([&] {
      for (int i = 0; i < 12; ++i)
        benchmark::DoNotOptimize(period::LoadPayPeriod(d.model, 2024, 5, period::LoadOptions{}));
    });
  ratios.Report(state);
}

// Saving it back, against the raw write and the program's write of the same
// four files.
void BM_SavePayPeriod(benchmark::State& state) {
  Department& d = Dept();
  const std::vector<fs::path> files = Files(d);
  const auto bytes = bench::BytesOf(files);
  core::MonthState months[2];
  for (int i = 0; i < 2; ++i) {
    core::LoadMonthData(files[static_cast<size_t>(2 * i)], months[i]);
    core::LoadDayFlags(files[static_cast<size_t>(2 * i + 1)], months[i]);
  }
  const fs::path scratch = d.drive / "scratch";
  fs::create_directories(scratch);
  const double raw = bench::BestSeconds([&] { bench::RawWrite(scratch, bytes); });
  const double own = bench::BestSeconds([&] {
    for (int i = 0; i < 2; ++i) {
      core::SaveMonthData(scratch / core::MonthFile(2024, 4 + i), months[i]);
      core::SaveDayFlags(scratch / core::DayFlagFile(2024, 4 + i), months[i]);
    }
  });
  bench::Ratios ratios(raw, own);
  period::BuildPayPeriod(d.model, period::TimecardOptions(d.off));
  for (auto _ : state)
    ratios.Time([&] { benchmark::DoNotOptimize(period::SavePayPeriod(d.model, &d.off)); });
  ratios.Report(state);
}

BENCHMARK(BM_LoadMonthFile)->Apply(bench::PeopleSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPayPeriod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTwelvePeriods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePayPeriod)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
