// The roster's timecard and the roster-row viewer in a department of 1,001
// employees: opening the roster's timecard on the roster's loaded period (the
// person list, the row map and the confirmed pay) against the bare read of
// the confirmed-pay file; the viewer's department load and closing against
// the bare read of the files it loads and the bare write of its month file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "Floor.h"
#include "GuiMain.h"
#include "LargeDept.h"
#include "core/DepartmentData.h"
#include "period/PayPeriod.h"
#include "timecard/timecard2.h"
#include "timecard/timecard4.h"

namespace {

namespace fs = std::filesystem;

struct Department : bench::LargeDept {
  Department() : LargeDept("roster_timecard_bench") {
    WriteTimecardMonths(1001);
    model.TodayYear = 2024;
    model.TodayMonth = 5;
    model.TodayDay = 1;
    loaded = {core::GlobalFile(model, "rozive.dat"), folder / "simebi.dat",
              folder / "meibo.dat", folder / core::ConfirmedPayFile(2024, 5)};
    for (const fs::path& f : MonthFiles({4, 5})) loaded.push_back(f);
  }

  // The roster's load of May: the period the roster's timecard opens on.
  void RosterLoad() {
    core::LoadDepartmentData(model, 0);
    model.CurYear = 2024;
    model.CurMonth = 5;
    model.MonthDays = 31;
    int16_t f1 = 0, f2 = 0;
    period::BuildPayPeriod(model, period::RosterOptions(off, undo, f1, f2, {}));
    model.NoIncomeTax = 1;  // no tax table in the benchmark's folder
  }

  std::vector<core::RosterRecord> off, undo;
  std::vector<fs::path> loaded;
};

Department& Dept() {
  static Department d;
  return d;
}

void BM_RawReadOfTheConfirmedPay(benchmark::State& state) {
  Department& d = Dept();
  const std::vector<fs::path> kkd = {d.folder / core::ConfirmedPayFile(2024, 5)};
  for (auto _ : state) benchmark::DoNotOptimize(bench::RawRead(kkd));
}

void BM_OpenRosterTimecard(benchmark::State& state) {
  Department& d = Dept();
  d.RosterLoad();
  for (auto _ : state) {
    d.model.CurRow = 0;  // a person without a confirmed record
    timecard::timecard2 form(d.model);
    form.Form_Load();
    benchmark::DoNotOptimize(form.RowPersons().data());
  }
}

void BM_RawReadAndWriteOfTheViewersFiles(benchmark::State& state) {
  Department& d = Dept();
  const auto month = bench::BytesOf({d.folder / core::MonthFile(2024, 5)});
  const fs::path scratch = d.drive / "raw";
  fs::create_directories(scratch);
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench::RawRead(d.loaded));
    bench::RawWrite(scratch, month);
  }
}

void BM_RosterRowViewerLoadAndClose(benchmark::State& state) {
  Department& d = Dept();
  for (auto _ : state) {
    d.model.SelectedStaff = 0;
    timecard::timecard4 form(d.model);
    form.Form_Load();
    form.reject();
    benchmark::DoNotOptimize(form.RowPersons().data());
  }
}

BENCHMARK(BM_RawReadOfTheConfirmedPay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenRosterTimecard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadAndWriteOfTheViewersFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RosterRowViewerLoadAndClose)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithApplication<QApplication>(argc, argv);
}
