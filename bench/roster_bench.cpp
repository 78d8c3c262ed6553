// Opening the roster of a department of 100, 300 and 1,001 employees over a
// two-month pay period (the previous and the shown period loaded, every
// cell's text and colour, the full recount with every hourly row priced),
// against the raw read of the three month files and their day flags; one
// cell write with its recount; and the roster print of all its rows (1,001).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <random>
#include <string>

#include "FirstRun.h"
#include "Floor.h"
#include "GuiMain.h"
#include "LargeDept.h"
#include "period/PayPeriod.h"
#include "platform/ui/PrintJob.h"
#include "roster/RosterEdit.h"
#include "core/files/MonthFile.h"
#include "roster/RosterGrid.h"
#include "roster/RosterPrint.h"
#include "roster/RosterSheet.h"
#include "roster/RosterTables.h"
#include "roster/RosterTotals.h"

namespace {

namespace fs = std::filesystem;
struct Department : bench::LargeDept {
  explicit Department(int people) : LargeDept("roster_bench_" + std::to_string(people)) {
    std::mt19937 rng(5);
    for (int k = 0; k < 40; ++k) {
      core::ShiftKind kind;
      kind.ShiftKindId = k + 1;
      kind.ShiftKindName = "勤務" + std::to_string(k);
      kind.ShiftKindMark = std::to_string(k);
      kind.ShiftKindTimes = {static_cast<int16_t>(6 + k % 12),  0, 0, 0, 0, 0,
                             static_cast<int16_t>(14 + k % 10), 0, 0};
      model.ShiftKinds.push_back(kind);
    }
    AddStaff(people, [](core::StaffRecord& s, int i) {
      s.PayType() = i % 10 == 0 ? 1 : 0;
      s.WageHistory = {{2023, 4, 1, 1000}};
      s.AllowanceTexts[0] = "300";
    });
    for (int month : {3, 4, 5})
      WriteMonth(month, people, [&](core::RosterRecord& r, int) {
        for (int d = 1; d <= 31; ++d) {
          if (rng() % 4 == 0) continue;
          const core::ShiftKind& k = model.ShiftKinds[rng() % 40];
          r.DayKind[d] = k.ShiftKindId;
          for (int t = 0; t < 8; ++t) r.PlanTime(t)[d] = k.ShiftKindTimes[static_cast<size_t>(t)];
        }
      });
  }
};

Department& Dept(int people = 1001) {
  return bench::DeptOfSize<Department>(people);
}

// The floor: one sized read of each of the period's month and day-flag files.
void BM_BareRead(benchmark::State& state) {
  const std::vector<fs::path> files = Dept().MonthFiles({3, 4, 5});
  for (auto _ : state) benchmark::DoNotOptimize(bench::RawRead(files));
}

struct Opened {
  roster::IdMaps maps;
  roster::SummaryItems items;
  roster::RosterTotals totals;
  std::vector<core::RosterRecord> off, undo;
  int16_t noFlags1 = 0, noFlags2 = 0;
};

// The roster screen's opening: the previous period and the shown one, which
// share a month file, read once.
void Open(core::DataModel& m, Opened& o) {
  o.maps = roster::BuildIdMaps(m);
  core::MonthReads reads;
  period::PeriodOptions previous = period::PreviousPeriodOptions();
  previous.Reads = &reads;
  period::BuildPayPeriod(m, previous);
  period::PeriodOptions shown =
      period::RosterOptions(o.off, o.undo, o.noFlags1, o.noFlags2, nullptr);
  shown.Reads = &reads;
  shown.KeepClosingMonth = false;
  period::BuildPayPeriod(m, shown);
  roster::SetPeriodColumns(m);
  for (int r = 0; r < m.RosterCount; ++r)
    for (int d = 1; d <= m.PeriodDays; ++d)
      benchmark::DoNotOptimize(
          roster::DayCell(m.PeriodData[static_cast<size_t>(r)], d, m, o.maps, true));
  roster::CountAll(o.totals, roster::CountInputOf(m, o.maps, o.items));
  benchmark::DoNotOptimize(roster::PerDayTable(m, o.maps));
  benchmark::DoNotOptimize(roster::PerPersonTable(m, o.maps));
  benchmark::DoNotOptimize(roster::HoursPayTable(m, o.maps));
}

// The opening at each department size, against the raw read and the
// program's own parse of the three month files and their day flags.
void BM_OpenRoster(benchmark::State& state) {
  Department& d = Dept(static_cast<int>(state.range(0)));
  const auto open = [&] {
    Opened o;
    Open(d.model, o);
  };
  bench::FirstRun(state, bench::SizedName("BM_OpenRoster", state.range(0)), open);
  bench::Ratios ratios = bench::MonthFileRatios(d.MonthFiles({3, 4, 5}));
  for (auto _ : state) ratios.Time(open);
  ratios.Report(state);
}

void BM_CellWrite(benchmark::State& state) {
  Department& d = Dept();
  Opened o;
  Open(d.model, o);
  int k = 0;
  for (auto _ : state) {
    roster::TakeUndo(d.model.PeriodData, d.model.RosterCount, d.model.PeriodDays, o.undo);
    roster::WriteKind(d.model.PeriodData[500], 7, d.model.ShiftKinds[static_cast<size_t>(k++ % 40)],
                      false);
    roster::CountCell(o.totals, roster::CountInputOf(d.model, o.maps, o.items), 500, 7);
    benchmark::DoNotOptimize(roster::HoursPayTable(d.model, o.maps));
  }
}

// The roster print of every row over the whole period (recorded, not
// painted), from the loaded period to the last page, against the bare read
// and against the period load of the same files.
void BM_RosterPrint(benchmark::State& state) {
  Department& d = Dept();
  Opened o;
  Open(d.model, o);
  const auto print = [&] {
    platform::PrintJob job;
    roster::DrawRoster(job, roster::BuildRosterSheet(d.model, o.maps), {});
    benchmark::DoNotOptimize(job.Pages().size());
  };
  bench::FirstRun(state, "BM_RosterPrint", print);
  const std::vector<fs::path> files = d.MonthFiles({3, 4, 5});
  const double raw = bench::BestSeconds([&] { bench::RawRead(files); });
  const double own = bench::BestSeconds([&] {
    core::DataModel m = d.model;
    std::vector<core::RosterRecord> off, undo;
    int16_t f1 = 0, f2 = 0;
    period::BuildPayPeriod(m, period::RosterOptions(off, undo, f1, f2, nullptr));
  });
  bench::Ratios ratios(raw, own);
  for (auto _ : state) ratios.Time(print);
  ratios.Report(state);
}

BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRoster)->Apply(bench::PeopleSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterPrint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithApplication<QGuiApplication>(argc, argv);
}
