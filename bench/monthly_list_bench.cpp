// The monthly pay list of departments of 100, 300 and 1,001 employees with
// 31 stamped days each: the whole build (every row calculated, the confirmed-pay file
// read but naming nobody of the list) and the timecard-list CSV text, against
// the raw read and the program's own parse of meibo.dat, the month file,
// its day flags and the confirmed pay; and the timecard list's print of the
// built list (recorded, not painted: a page per employee, every day split),
// against the raw read and the parse of the period's month file and flags.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <random>

#include "FirstRun.h"
#include "Floor.h"
#include "GuiMain.h"
#include "LargeDept.h"
#include "core/WithholdingTax.h"
#include "core/files/ConfirmedPayFile.h"
#include "paylist/PayListBuild.h"
#include "paylist/PayListCsv.h"
#include "paylist/TimecardList.h"
#include "platform/ui/PrintJob.h"

namespace {

struct Department : bench::LargeDept {
  explicit Department(int people)
      : LargeDept("monthly_list_bench_" + std::to_string(people)) {
    model.ClosingDay = 31;
    AddStaff(
        people,
        [](core::StaffRecord& s, int i) {
          s.PayType() = i % 3;
          s.StaffTexts[core::staff_text::kMonthlySalary] = "250000";
          s.StaffTexts[core::staff_text::kDailyWage] = "9000";
          s.AllowanceTexts[0] = "400";
          s.InsurancePremiums[0] = 5000;
          s.KouDeclared = static_cast<int16_t>(i % 2);
          s.WageHistory.push_back({2023, 1, 1, 1000.0f + static_cast<float>(i % 7) * 50});
        },
        true);
    std::mt19937 rng(23);
    WriteMonth(5, people, [&rng](core::RosterRecord& r, int) {
      for (int d = 1; d <= 31; ++d) {
        r.CardInHour[d] = static_cast<int16_t>(6 + rng() % 10);
        r.CardInMinute[d] = static_cast<int16_t>(rng() % 60);
        r.CardLeaveHour[d] = static_cast<int16_t>(r.CardInHour[d] + 8 + rng() % 3);
        r.CardLeaveMinute[d] = static_cast<int16_t>(rng() % 60);
      }
    });
    // Confirmed pay of people of another department: read, never shown.
    std::vector<core::ConfirmedPayRecord> kkd(static_cast<size_t>(people));
    for (size_t i = 0; i < kkd.size(); ++i) kkd[i].StaffId = static_cast<int32_t>(100001 + i);
    core::SaveConfirmedPay(folder / core::ConfirmedPayFile(2024, 5), kkd);
    files = MonthFiles({5});
    files.insert(files.begin(), folder / "meibo.dat");
    files.push_back(folder / core::ConfirmedPayFile(2024, 5));
  }
  std::vector<bench::fs::path> files;  // meibo.dat, month file, day flags, confirmed pay
};

Department& Dept(int people) {
  return bench::DeptOfSize<Department>(people);
}

double OwnParse(const Department& d) {
  return bench::BestSeconds([&] {
    std::vector<core::StaffRecord> staff;
    core::LoadStaff(d.files[0], staff);
    core::MonthState m;
    core::LoadMonthData(d.files[1], m);
    core::LoadDayFlags(d.files[2], m);
    std::vector<core::ConfirmedPayRecord> kkd;
    core::LoadConfirmedPay(d.files[3], kkd);
  });
}

// The build alone, or with the timecard-list CSV text made from it.
void PayList(benchmark::State& state, bool timecardCsv) {
  Department& d = Dept(static_cast<int>(state.range(0)));
  const core::TaxTable table =
      core::LoadTaxTable(bench::fs::path(QXVEMO_PROGRAM_DIR) / core::kTaxTableFile);
  paylist::PayListState s;
  const auto build = [&] {
    paylist::Hyouji2(d.model, s, table);
    if (timecardCsv) benchmark::DoNotOptimize(paylist::TimecardListCsvText(d.model, s));
    benchmark::DoNotOptimize(s);
  };
  bench::FirstRun(state,
                  bench::SizedName(timecardCsv ? "BM_PayListBuildAndTimecardCsv" : "BM_PayListBuild",
                                   state.range(0)),
                  build);
  const double raw = bench::BestSeconds([&] { bench::RawRead(d.files); });
  bench::Ratios ratios(raw, OwnParse(d));
  for (auto _ : state) ratios.Time(build);
  ratios.Report(state);
  state.counters["rows"] = s.ListRowCount();
}

void BM_PayListBuild(benchmark::State& state) {
  PayList(state, false);
}
void BM_PayListBuildAndTimecardCsv(benchmark::State& state) {
  PayList(state, true);
}

void BM_TimecardListPrint(benchmark::State& state) {
  Department& d = Dept(static_cast<int>(state.range(0)));
  const core::TaxTable table =
      core::LoadTaxTable(bench::fs::path(QXVEMO_PROGRAM_DIR) / core::kTaxTableFile);
  paylist::PayListState s;
  paylist::Hyouji2(d.model, s, table);
  size_t pages = 0;
  const auto print = [&] {
    platform::PrintJob job;
    paylist::DrawTimecardList(job, d.model, s);
    pages = job.Pages().size();
    benchmark::DoNotOptimize(job);
  };
  // The first print of a process is what its target is set for: its median
  // over fifteen fresh processes.
  bench::FirstRun(state, bench::SizedName("BM_TimecardListPrint", state.range(0)), print, 15);
  const std::vector<bench::fs::path> month = {d.files[1], d.files[2]};
  bench::Ratios ratios = bench::MonthFileRatios(month);
  for (auto _ : state) ratios.Time(print);
  ratios.Report(state);
  state.counters["pages"] = static_cast<double>(pages);
}

BENCHMARK(BM_PayListBuild)->Apply(bench::PeopleSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayListBuildAndTimecardCsv)->Arg(1001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimecardListPrint)->Apply(bench::PeopleSizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithApplication<QGuiApplication>(argc, argv);
}
