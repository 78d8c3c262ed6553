// The weekly schedule of a department of 1,001 employees (the opening also
// of 100 and 300) on a week over two months (28 April to 4 May 2024):
// opening the screen (both month files
// read, completed and drawn into seven grids) and one mouse edit written
// and redrawn, against the bare read and write of both month files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <random>

#include "FirstRun.h"
#include "Floor.h"
#include "GuiMain.h"
#include "LargeDept.h"
#include "core/files/MonthFile.h"
#include "platform/Clock.h"
#include "platform/ui/Grid.h"
#include "roster/frmWeekSchedule.h"

namespace {

namespace fs = std::filesystem;
struct Department : bench::LargeDept {
  explicit Department(int people) : LargeDept("weekly_bench_" + std::to_string(people)) {
    AddStaff(people, {}, true);
    std::mt19937 rng(3);
    for (int month : {4, 5})
      WriteMonth(month, people, [&rng](core::RosterRecord& r, int) {
        for (int d = 1; d <= 31; ++d) {
          if (rng() % 3 == 0) continue;
          r.PlanInHour[d] = static_cast<int16_t>(6 + rng() % 12);
          r.PlanLeaveHour[d] = static_cast<int16_t>(r.PlanInHour[d] + 8);
        }
      });
    platform::SetNow(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
  }

  std::vector<fs::path> Months() const {
    return {folder / core::MonthFile(2024, 4), folder / core::MonthFile(2024, 5)};
  }
};

Department& Dept(int people = 1001) {
  return bench::DeptOfSize<Department>(people);
}

double OwnRead(const std::vector<fs::path>& files) {
  return bench::BestSeconds([&] {
    core::MonthState m;
    for (const fs::path& f : files) core::LoadMonthData(f, m);
  });
}

void BM_OpenWeek(benchmark::State& state) {
  Department& d = Dept(static_cast<int>(state.range(0)));
  const auto open = [&] {
    roster::frmWeekSchedule form(d.model);
    benchmark::DoNotOptimize(form.Form_Load());
  };
  bench::FirstRun(state, bench::SizedName("BM_OpenWeek", state.range(0)), open);
  const std::vector<fs::path> files = d.Months();
  bench::Ratios ratios(bench::BestSeconds([&] { bench::RawRead(files); }), OwnRead(files));
  for (auto _ : state) ratios.Time(open);
  ratios.Report(state);
}

// One cell of 1 May marked and then erased again, each written at once and
// the week redrawn; the floors are one read and one write of both files.
void BM_SaveOneEdit(benchmark::State& state) {
  Department& d = Dept();
  const std::vector<fs::path> files = d.Months();
  const auto bytes = bench::BytesOf(files);
  const fs::path scratch = d.drive / "scratch";
  fs::create_directories(scratch);
  const double raw = bench::BestSeconds([&] {
    bench::RawRead(files);
    bench::RawWrite(scratch, bytes, true);
  });
  core::MonthState months[2];
  for (int i = 0; i < 2; ++i) core::LoadMonthData(files[static_cast<size_t>(i)], months[i]);
  const double own = OwnRead(files) + bench::BestSeconds([&] {
                       for (int i = 0; i < 2; ++i)
                         core::SaveMonthData(scratch / files[static_cast<size_t>(i)].filename(),
                                             months[i]);
                     });
  bench::Ratios ratios(raw, own);
  roster::frmWeekSchedule form(d.model);
  form.Form_Load();
  platform::Grid* wednesday = form.Grid1[3];
  bool on = true;
  for (auto _ : state) {
    const Qt::MouseButton button = on ? Qt::LeftButton : Qt::RightButton;
    ratios.Time([&] {
      emit wednesday->MouseDown(2, 12, button, Qt::NoModifier);
      emit wednesday->MouseUp(2, 12, button, Qt::NoModifier);
    });
    on = !on;
  }
  ratios.Report(state);
}

BENCHMARK(BM_OpenWeek)->Apply(bench::PeopleSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOneEdit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithApplication<QApplication>(argc, argv);
}
