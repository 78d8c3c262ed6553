// The annual pay list of departments of 100, 300 and 1,001 employees over
// twelve stamped pay months (closing day 20 and 31), a quarter of them confirmed in three of the months, and that
// department's daily list; each against the raw read and the program's own
// parse of the same month, day-flag and confirmed-pay files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "FirstRun.h"
#include "Floor.h"
#include "LargeDept.h"
#include "core/Paths.h"
#include "core/WithholdingTax.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DayFlagFile.h"
#include "core/files/MonthFile.h"
#include "paylist/DayList.h"
#include "paylist/YearList.h"

namespace {

namespace fs = std::filesystem;
// Used both for the files written and for the lists built from them, so the two cannot drift
// apart.
constexpr int kYear = 2024;

// The constructor writes a year of files under its own drive folder, and the benchmarks read them
// back through the model, as the program would.
struct Department {
  explicit Department(int people) {
    // Head count and process id keep the sizes and any runs at the same time in separate folders,
    // so the destructor removes only its own.
    drive = fs::temp_directory_path() /
            ("qxvemo_paylist_bench_" + std::to_string(people) + "_" + std::to_string(::getpid()));
    // Drive and department name go into the model before DeptFolder is asked for the path, since
    // it is given that model.
    model.DataDrive = drive.string();
    model.DeptNames = {"本店"};
    model.Departments.resize(1);
    model.CurDept = 0;
    model.ClosingDay = 31;
    model.BandStartHour = {3, 5, 8, 20, 22};
    // A fraction of a day: 8 hours is a third.
    model.OvertimeThreshold = 8.0 / 24.0;
    folder = core::DeptFolder(model, "本店");
    fs::create_directories(folder);
    std::mt19937 rng(5);
    for (int i = 0; i < people; ++i) {
      core::StaffRecord s;
      s.StaffId = i + 1;
      s.StaffName = "社員" + std::to_string(i + 1);
      s.PayType() = i % 10 == 0 ? 1 : 0;
      s.StaffTexts[core::staff_text::kMonthlySalary] = "250000";
      // Hourly wages run from 900 to 1199 and start over after 300 people.
      s.WageHistory.push_back({2020, 1, 1, static_cast<float>(900 + i % 300)});
      s.AllowanceTexts[0] = "500";
      s.InsurancePremiums[0] = 8000;
      s.KouDeclared = i % 3 == 0 ? 0 : 1;
      model.Staff.push_back(s);
    }
    for (int month = 1; month <= 12; ++month) {
      core::MonthState m;
      for (int i = 0; i < people; ++i) {
        // AppendRosterRow returns the new row's index. The reference is taken after the append and
        // dropped before the next one, because growing the rows could move them.
        core::RosterRecord& r = m.MonthData[static_cast<size_t>(core::AppendRosterRow(m, i + 1))];
        for (int d = 1; d <= 31; ++d) {
          // Two draws in seven leave the day unstamped, which makes about 22 stamped days of 31.
          if (rng() % 7 < 2) continue;
          // Starts fall between 7 and 12 and leaving hours between 15 and 22, so no day here runs
          // past midnight.
          r.CardInHour[d] = static_cast<int16_t>(7 + rng() % 6);
          r.CardInMinute[d] = static_cast<int16_t>(rng() % 60);
          r.CardLeaveHour[d] = static_cast<int16_t>(r.CardInHour[d] + 8 + rng() % 3);
          r.CardLeaveMinute[d] = static_cast<int16_t>(rng() % 60);
        }
      }
      core::SaveMonthData(folder / core::MonthFile(kYear, month), m);
      // The flags have to be built first, as SaveDayFlags writes them out of the same month state.
      core::BuildDefaultDayFlags(kYear, month, m.MonthDayFlags);
      core::SaveDayFlags(folder / core::DayFlagFile(kYear, month), m);
      // April, August and December. Files and Parse repeat this test, and all three must change
      // together, or they would name files that were not written.
      if (month % 4 == 0) {
        std::vector<core::ConfirmedPayRecord> kkd;
        // Ids 1, 5, 9 and so on: 25 of 100 people, 251 of 1,001.
        for (int i = 0; i < people; i += 4) {
          core::ConfirmedPayRecord c;
          c.StaffId = i + 1;
          c.WorkDays = 20;
          c.SalaryAmount = 200000;
          c.NetPay = 180000;
          kkd.push_back(c);
        }
        core::SaveConfirmedPay(folder / core::ConfirmedPayFile(kYear, month), kkd);
      }
    }
    // Loaded here, so reading the tax table stays out of the timed builds.
    table = core::LoadTaxTable(fs::path(QXVEMO_PROGRAM_DIR) / core::kTaxTableFile);
  }
  ~Department() { fs::remove_all(drive); }

  // Both ends are included. The whole year gives 27 paths: twelve month files, twelve day-flag
  // files and three of confirmed pay.
  std::vector<fs::path> Files(int first, int last) const {
    std::vector<fs::path> files;
    for (int month = first; month <= last; ++month) {
      files.push_back(folder / core::MonthFile(kYear, month));
      files.push_back(folder / core::DayFlagFile(kYear, month));
      if (month % 4 == 0) files.push_back(folder / core::ConfirmedPayFile(kYear, month));
    }
    return files;
  }
  // Loads the same files as Files names for the range, one month after the other into the same
  // objects. The contents are dropped, as only the time counts.
  void Parse(int first, int last) const {
    core::MonthState m;
    std::vector<core::ConfirmedPayRecord> kkd;
    for (int month = first; month <= last; ++month) {
      core::LoadMonthData(folder / core::MonthFile(kYear, month), m);
      core::LoadDayFlags(folder / core::DayFlagFile(kYear, month), m);
      if (month % 4 == 0) core::LoadConfirmedPay(folder / core::ConfirmedPayFile(kYear, month), kkd);
    }
  }

  fs::path drive;
  fs::path folder;
  core::DataModel model;
  core::TaxTable table;
};

Department& Dept(int people = 1001) {
  return bench::DeptOfSize<Department>(people);
}

// The yearly list of 100, 300 and 1,001 people at closing day 20 (two-month
// periods, which share their month files) and 31 (calendar months).
void BM_AnnualList(benchmark::State& state) {
  Department& d = Dept(static_cast<int>(state.range(0)));
  // The department outlives a single run and may still hold the closing day of the previous one,
  // so each benchmark sets its own before building.
  d.model.ClosingDay = static_cast<int16_t>(state.range(1));
  const auto build = [&] {
    benchmark::DoNotOptimize(paylist::BuildAnnualList(d.model, kYear, d.table));
  };
  // Spelled as the library names the run from the ArgNames below, for example
  // BM_AnnualList/people:100/closing:20; renaming an argument there does not change it here.
  bench::FirstRun(state,
                  "BM_AnnualList/people:" + std::to_string(state.range(0)) +
                      "/closing:" + std::to_string(state.range(1)),
                  build);
  // Both closing days are measured against the same files, so their ratios share one basis.
  const std::vector<fs::path> files = d.Files(1, 12);
  const double raw = bench::BestSeconds([&] { bench::RawRead(files); });
  const double parse = bench::BestSeconds([&] { d.Parse(1, 12); });
  bench::Ratios ratios(raw, parse);
  for (auto _ : state) ratios.Time(build);
  ratios.Report(state);
}

void BM_DayList(benchmark::State& state) {
  Department& d = Dept();
  d.model.ClosingDay = 31;
  // Loading the month is part of the timed work, which is why the ratios are taken against file
  // reads.
  const auto build = [&] {
    paylist::BuildNotices notices;
    const period::LoadedPayPeriod month = paylist::LoadDayListMonth(d.model, kYear, 6, notices);
    benchmark::DoNotOptimize(paylist::BuildDayList(d.model, month, 12, d.table));
  };
  bench::FirstRun(state, "BM_DayList", build);
  // Must stay the month that build loads. June has no confirmed pay, so two files are enough.
  const std::vector<fs::path> files = {d.folder / core::MonthFile(kYear, 6),
                                       d.folder / core::DayFlagFile(kYear, 6)};
  bench::Ratios ratios = bench::MonthFileRatios(files);
  for (auto _ : state) ratios.Time(build);
  ratios.Report(state);
}

// Six runs, each size with each closing day; the first list arrives as range(0), the second as
// range(1).
BENCHMARK(BM_AnnualList)
    ->ArgsProduct({{100, 300, 1001}, {20, 31}})
    ->ArgNames({"people", "closing"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
