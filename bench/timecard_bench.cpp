// The timecard screen's waits in a department of 1,001 employees with a
// year of stamps (the load also at 100 and 300): loading the department (settings, employees, the pay
// period's two month files, the confirmed pay, the three clock logs) and
// changing the person shown (storing the grid with its employee-file write,
// the punch history, the pay of the period), against the raw read of the
// same files and the raw write of the employee file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Floor.h"
#include "LargeDept.h"
#include "core/WithholdingTax.h"
#include "core/files/ClockLogFiles.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DayFlagFile.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "pay/PayInputs.h"
#include "pay/PeriodPay.h"
#include "timecard/PunchHistory.h"
#include "timecard/TimecardData.h"

namespace {

namespace fs = std::filesystem;
struct Department : bench::LargeDept {
  explicit Department(int people)
      : LargeDept("timecard_bench_" + std::to_string(people)), people(people) {
    WriteTimecardMonths(people);
    // A year of stamps: every person stamps in and out on each working day.
    for (int month = 1; month <= 12; ++month) {
      std::vector<core::ClockLogEntry> log;
      for (int d = 1; d <= 28; ++d)
        for (int i = 0; i < people; ++i)
          for (int16_t action : {0, 3}) {
            core::ClockLogEntry e;
            e.ClockLogEmpId = i + 1;
            e.ClockLogDay = static_cast<int16_t>(d);
            e.ClockLogHour = static_cast<int16_t>(action == 0 ? 9 : 18);
            e.ClockLogAction = action;
            log.push_back(e);
          }
      core::SaveClockLog(folder / core::ClockLogFile(2024, month), log);
    }
    for (const std::string& name :
         {std::string("simebi.dat"), std::string("meibo.dat"), core::MonthFile(2024, 4),
          core::MonthFile(2024, 5), core::DayFlagFile(2024, 4), core::DayFlagFile(2024, 5),
          core::ConfirmedPayFile(2024, 5), core::ClockLogFile(2024, 4),
          core::ClockLogFile(2024, 5), core::ClockLogFile(2024, 6)})
      files.push_back(folder / name);
  }

  int people;
  std::vector<core::RosterRecord> off;
  std::vector<fs::path> files;
};

Department& Dept(int people = 1001) {
  return bench::DeptOfSize<Department>(people);
}

void BM_RawReadOfTheLoadedFiles(benchmark::State& state) {
  Department& d = Dept();
  for (auto _ : state) benchmark::DoNotOptimize(bench::RawRead(d.files));
}

// At each department size, against the raw read of the files it loads.
void BM_DepartmentLoad(benchmark::State& state) {
  Department& d = Dept(static_cast<int>(state.range(0)));
  bench::Ratios ratios(bench::BestSeconds([&] { bench::RawRead(d.files); }), 0);
  for (auto _ : state)
    ratios.Time([&] {
      d.model.CurYear = 2024;
      d.model.CurMonth = 5;
      timecard::DeptLoadOptions o;
      o.OffPeriod = &d.off;
      timecard::DeptLoad load = timecard::LoadTimecardDept(d.model, 0, o);
      std::vector<timecard::MonthLog> logs = timecard::LoadThreeLogs(d.model);
      benchmark::DoNotOptimize(load);
      benchmark::DoNotOptimize(logs);
    });
  ratios.Report(state);
}

void BM_RawWriteOfTheEmployeeFile(benchmark::State& state) {
  Department& d = Dept();
  const auto bytes = bench::BytesOf({d.folder / "meibo.dat"});
  const fs::path scratch = d.drive / "scratch";
  fs::create_directories(scratch);
  for (auto _ : state) bench::RawWrite(scratch, bytes);
}

void BM_PersonChange(benchmark::State& state) {
  Department& d = Dept();
  d.model.CurYear = 2024;
  d.model.CurMonth = 5;
  timecard::DeptLoadOptions o;
  o.OffPeriod = &d.off;
  const timecard::DeptLoad load = timecard::LoadTimecardDept(d.model, 0, o);
  const std::vector<timecard::MonthLog> logs = timecard::LoadThreeLogs(d.model);
  const pay::PayRules rules = pay::RulesFromSettings(d.model, 0);
  const core::TaxTable table =
      core::LoadTaxTable(std::filesystem::path(QXVEMO_PROGRAM_DIR) / core::kTaxTableFile);
  int person = 0;
  for (auto _ : state) {
    const int32_t row = load.PeriodToRow[static_cast<size_t>(person)];
    timecard::StoreTimecardGrid(d.model, row, timecard::RowDays(d.model, row));
    person = (person + 1) % d.people;
    const timecard::PunchHistory h =
        timecard::BuildPunchHistory(logs, d.model.Staff[static_cast<size_t>(person)].StaffId);
    const pay::PeriodPay p = pay::CalcPeriodPay(
        rules, pay::PersonFromStaff(d.model.Staff[static_cast<size_t>(person)]),
        pay::PeriodPayDays(d.model, load.PeriodToRow[static_cast<size_t>(person)]),
        pay::PayAmounts{}, pay::PayOptions{}, table);
    benchmark::DoNotOptimize(h);
    benchmark::DoNotOptimize(p);
  }
}

BENCHMARK(BM_RawReadOfTheLoadedFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DepartmentLoad)->Apply(bench::PeopleSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWriteOfTheEmployeeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonChange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
