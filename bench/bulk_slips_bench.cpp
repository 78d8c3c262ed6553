// The bulk pay slips of a pay list of 1,001 slip rows, recorded (not painted),
// against the raw read and the program's own parse of the period's month
// files (a calendar month: the month file and its day flags).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <filesystem>
#include <random>
#include <string>

#include "FirstRun.h"
#include "Floor.h"
#include "GuiMain.h"
#include "LargeDept.h"
#include "core/Paths.h"
#include "core/files/DayFlagFile.h"
#include "core/files/MonthFile.h"
#include "core/records/DepartmentRecord.h"
#include "paylist/BulkSlips.h"
#include "platform/ui/PrintJob.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPeople = 1001;
constexpr int kYear = 2024;
constexpr int kMonth = 5;

// Built once per process. The constructor leaves the same 1,001 people twice, as month files under
// `folder` for the floor and the parse, and as slip rows in `state` for the print.
struct Department {
  Department() {
    // The process id keeps the folders of the fresh processes FirstRun starts apart from this
    // one's, since each removes its whole folder at the end.
    drive = fs::temp_directory_path() / ("qxvemo_slips_bench_" + std::to_string(::getpid()));
    model.DataDrive = drive.string();
    model.DeptNames = {"本店"};
    model.Departments.resize(1);
    const auto& names = core::DefaultItemNames();
    for (size_t k = 0; k < names.size(); ++k) model.Departments[0].ItemNames[k] = names[k];
    model.CurDept = 0;
    model.CurYear = kYear;
    model.CurMonth = kMonth;
    // May has 31 days, so the period is the calendar month and one month file with its day flags
    // covers it.
    model.ClosingDay = 31;
    const char* bands[] = {"早朝1", "早朝2", "普通", "夜間", "深夜"};
    for (int i = 0; i < 5; ++i) model.BandNames[i] = bands[i];
    folder = core::DeptFolder(model, "本店");
    fs::create_directories(folder);
    // The fixed seed gives the fresh processes the same stamps as the warm run.
    std::mt19937 rng(7);
    core::MonthState m;
    for (int i = 0; i < kPeople; ++i) {
      core::RosterRecord& r = m.MonthData[static_cast<size_t>(core::AppendRosterRow(m, i + 1))];
      for (int d = 1; d <= 31; ++d) {
        r.CardInHour[d] = static_cast<int16_t>(7 + rng() % 6);
        r.CardInMinute[d] = static_cast<int16_t>(rng() % 60);
        // Clock-in falls in hours 7 to 12 and leaving 8 to 10 hours later, so 15 to 22: no shift
        // passes midnight.
        r.CardLeaveHour[d] = static_cast<int16_t>(r.CardInHour[d] + 8 + rng() % 3);
        r.CardLeaveMinute[d] = static_cast<int16_t>(rng() % 60);
      }
      // The slip row a build leaves for the person.
      std::array<std::string, paylist::kSlipItems> t;
      t[0] = std::to_string(1000 + i);
      t[1] = "社員" + std::to_string(i + 1);
      t[2] = "22";
      for (int c : {3, 4, 5, 6, 7, 8, 15, 49, 52}) t[static_cast<size_t>(c)] = "0.3541667";
      for (int c : {9, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 25, 31, 35, 45, 53})
        t[static_cast<size_t>(c)] = "\\123,456";
      t[51] = " 時給 \\1,000";
      // Both lists grow together: index i belongs to person i + 1 in each.
      state.SlipTexts.push_back(t);
      state.SlipPersonIds.push_back(i + 1);
    }
    state.SlipRowCount = kPeople;
    core::SaveMonthData(folder / core::MonthFile(kYear, kMonth), m);
    core::BuildDefaultDayFlags(kYear, kMonth, m.MonthDayFlags);
    core::SaveDayFlags(folder / core::DayFlagFile(kYear, kMonth), m);
  }
  ~Department() { fs::remove_all(drive); }

  fs::path drive;
  fs::path folder;
  core::DataModel model;
  paylist::PayListState state;
};

void BM_BulkSlips(benchmark::State& state) {
  // Static, because Google Benchmark calls this function more than once; it is also built before
  // FirstRun starts its clock.
  static Department d;
  const auto print = [&] {
    platform::PrintJob job;
    paylist::PrintBulkSlips(job, d.model, d.state);
    benchmark::DoNotOptimize(job.Pages().size());
  };
  // Must match the registered name exactly, as it becomes the filter of the fresh process; without
  // an Arg there is no "/size" suffix.
  bench::FirstRun(state, "BM_BulkSlips", print);
  // MonthFileRatios takes the files in pairs, month file first.
  const std::vector<fs::path> files = {d.folder / core::MonthFile(kYear, kMonth),
                                       d.folder / core::DayFlagFile(kYear, kMonth)};
  bench::Ratios ratios = bench::MonthFileRatios(files);
  for (auto _ : state) ratios.Time(print);
  ratios.Report(state);
}

BENCHMARK(BM_BulkSlips)->Unit(benchmark::kMillisecond);

}  // namespace

// Fresh processes pass through here too, so the application exists before their timed print.
int main(int argc, char** argv) {
  return bench::RunWithApplication<QGuiApplication>(argc, argv);
}
