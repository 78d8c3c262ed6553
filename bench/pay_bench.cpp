// Every person's period pay for a department of 1,001 employees with 31
// stamped days each, with the shipped tax table, against the raw read and the
// program's parse of the month file they come from.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "Floor.h"
#include "core/WithholdingTax.h"
#include "core/files/MonthFile.h"
#include "core/model/MonthState.h"
#include "pay/PayInputs.h"
#include "pay/PeriodPay.h"
#include "pay/PeriodRowPay.h"

namespace {

// Also the highest staff id: ids run from 1 to kPeople, and row i carries id i + 1.
constexpr int kPeople = 1001;
constexpr int kDays = 31;

// The month is kept twice: in memory, where the pay is worked out from it, and as a file that
// serves only the raw read and the parse it is compared with.
struct Department {
  Department() {
    folder = std::filesystem::temp_directory_path() / "qxvemo_pay_bench";
    std::filesystem::create_directories(folder);
    file = folder / "vem20245.dat";
    // A fixed seed and plain remainders give the same stamps in each run, so timings of two runs
    // compare like with like.
    std::mt19937 rng(7);
    // Set by hand, so it has to agree with the number of rows pushed onto RosterIds, MonthData and
    // PeriodData below.
    month.RosterCount = kPeople;
    month.PeriodDays = kDays;
    for (int d = 1; d <= kDays; ++d) {
      month.PeriodDayYear[d] = 2024;
      month.PeriodDayMonth[d] = 5;
      month.PeriodDayNum[d] = static_cast<int16_t>(d);
      // Days 5, 12, 19 and 26 get kind 2, days 6, 13, 20 and 27 get kind 1, and the rest 0.
      month.PeriodDayKind[d] = static_cast<int16_t>(d % 7 == 5 ? 2 : d % 7 == 6 ? 1 : 0);
    }
    for (int i = 0; i < kPeople; ++i) {
      core::RosterRecord r;
      for (int d = 1; d <= kDays; ++d) {
        r.CardInHour[d] = static_cast<int16_t>(6 + rng() % 14);
        r.CardInMinute[d] = static_cast<int16_t>(rng() % 60);
        // About one day in three has an absence. In at 8 gives out at 11 and back at 12; as the
        // minutes are drawn separately, it lasts from 1 to 119 minutes. The latest start, 19,
        // gives 22 and 23, so these hours need no wrap.
        if (rng() % 3 == 0) {
          r.CardOutHour[d] = static_cast<int16_t>(r.CardInHour[d] + 3);
          r.CardOutMinute[d] = static_cast<int16_t>(rng() % 60);
          r.CardBackHour[d] = static_cast<int16_t>(r.CardInHour[d] + 4);
          r.CardBackMinute[d] = static_cast<int16_t>(rng() % 60);
        }
        // Starts from 15 on end after midnight: 15 + 9 becomes 0 and 19 + 9 becomes 4, so the
        // leaving hour can be smaller than the starting one.
        r.CardLeaveHour[d] = static_cast<int16_t>((r.CardInHour[d] + 9) % 24);
        r.CardLeaveMinute[d] = static_cast<int16_t>(rng() % 60);
      }
      month.RosterIds.push_back(i + 1);
      month.MonthData.push_back(r);
      month.PeriodData.push_back(r);
      pay::PayPerson p;
      p.PayType = i % 10 == 0 ? 1 : 0;
      p.MonthlySalary = "250000";
      // The second entry is dated inside the month, so there are stamped days on both sides of the
      // change.
      p.WageHistory = {{2023, 4, 1, 1000}, {2024, 5, 16, 1050.5f}};
      p.KouDeclared = static_cast<int16_t>(i % 2);
      people.push_back(p);
    }
    core::SaveMonthData(file, month);
    rules.BandStartHour = {3, 5, 8, 20, 22};
    rules.PremiumValue = {10, 20, 25, 35, 35, 25};
    rules.AutoBreakAfterMinutes = {360, 480, 0, 0, 0};
    rules.AutoBreakMinutes = {45, 60, 0, 0, 0};
    rules.OvertimeThresholdMinutes = 480;
    rules.OvertimePremium = 25;
    rules.RoundingMode = 1;
  }
  ~Department() { std::filesystem::remove_all(folder); }

  std::filesystem::path folder, file;
  core::MonthState month;
  std::vector<pay::PayPerson> people;
  pay::PayRules rules;
};

// Built on the first call and kept until the process ends, so the library may enter the benchmark
// function repeatedly without writing the file again.
Department& Dept() {
  static Department d;
  return d;
}

// The shipped table, read once as the program reads it.
const core::TaxTable& Table() {
  static const core::TaxTable t = core::LoadTaxTable(std::filesystem::path(QXVEMO_PROGRAM_DIR) / core::kTaxTableFile);
  return t;
}

// Every timecard of the month through the one entry point, against the raw
// read and the program's parse of the month file the timecards come from.
void BM_PeriodPayOfEveryone(benchmark::State& state) {
  Department& d = Dept();
  pay::DeptPay dept;
  dept.Rules = d.rules;
  // Keys must equal the ids in RosterIds: the loop below dereferences each row's result directly.
  for (int i = 0; i < kPeople; ++i) dept.ById[i + 1] = {d.people[static_cast<size_t>(i)], {}};
  // The constructor fills PeriodData but neither the period's ids nor its row count; here period
  // rows are simply the roster rows in the same order.
  d.month.PeriodIds = d.month.RosterIds;
  d.month.PeriodRowCount = kPeople;
  const double raw = bench::BestSeconds([&] { bench::RawRead({d.file}); });
  const double parse = bench::BestSeconds([&] {
    core::MonthState m;
    core::LoadMonthData(d.file, m);
  });
  bench::Ratios ratios(raw, parse);
  for (auto _ : state) {
    ratios.Time([&] {
      // Summing the net pay and handing it to DoNotOptimize keeps the compiler from dropping the
      // calculation.
      double net = 0;
      for (size_t i = 0; i < kPeople; ++i)
        net += pay::PayOfPeriodRow(d.month, dept, i, pay::PayOptions{}, Table())->Totals.NetPay;
      benchmark::DoNotOptimize(net);
    });
  }
  ratios.Report(state);
}
BENCHMARK(BM_PeriodPayOfEveryone)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
