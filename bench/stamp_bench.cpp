// A stamp on the 28th in a department of 1,001 employees who have stamped in
// and out, with a break, every day of the month so far (a clock log of about
// 108,000 entries): the month file and the log written back, against the raw
// read and write of the same two files (once without and once with flushing
// them to disk, as the program does) and against the program's own load and
// save of both.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "Floor.h"
#include "LargeDept.h"
#include "core/files/ClockLogFiles.h"
#include "main/MainProcs.h"
#include "main/TimeClock.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPeople = 1001;
constexpr int kDay = 28;

struct Department : bench::LargeDept {
  Department() : LargeDept("stamp_bench") {
    AddStaff(kPeople, {}, true);
    std::mt19937 rng(28);
    WriteMonth(5, kPeople, [&rng](core::RosterRecord& r, int) {
      for (int d = 1; d < kDay; ++d) {
        r.CardInHour[d] = static_cast<int16_t>(6 + rng() % 6);
        r.CardInMinute[d] = static_cast<int16_t>(rng() % 60);
        r.CardOutHour[d] = static_cast<int16_t>(r.CardInHour[d] + 3);
        r.CardBackHour[d] = static_cast<int16_t>(r.CardInHour[d] + 4);
        r.CardLeaveHour[d] = static_cast<int16_t>(r.CardInHour[d] + 8);
      }
    });
    std::vector<core::ClockLogEntry> log;
    for (int d = 1; d < kDay; ++d)
      for (int i = 0; i < kPeople; ++i)
        for (int16_t action = 0; action < 4; ++action)
          log.push_back({i + 1, 45413.0 + d + (9 + 3 * action) / 24.0, static_cast<int16_t>(d),
                         static_cast<int16_t>(9 + 3 * action), 0, action});
    core::SaveClockLog(LogPath(), log);
    model.TodayYear = 2024;
    model.TodayMonth = 5;
    model.TodayDay = kDay;
    mainwin::SetMonthVariables(model, window);
    mainwin::SwitchDepartment(model, window, 0);
  }

  fs::path MonthPath() const { return folder / core::MonthFile(2024, 5); }
  fs::path LogPath() const { return folder / core::ClockLogFile(2024, 5); }

  mainwin::MainWindowState window;
};

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Department& Dept() {
  static Department d;
  return d;
}

void BM_StampOnThe28th(benchmark::State& state) {
  Department& d = Dept();
  const std::vector<fs::path> files = {d.MonthPath(), d.LogPath()};
  const auto bytes = bench::BytesOf(files);
  const fs::path scratch = d.drive / "scratch";
  fs::create_directories(scratch);
  const double raw = bench::BestSeconds([&] {
    bench::RawRead(files);
    bench::RawWrite(scratch, bytes);
  });
  const double rawSynced = bench::BestSeconds([&] {
    bench::RawRead(files);
    bench::RawWrite(scratch, bytes, true);
  });
  const double own = bench::BestSeconds([&] {
    core::MonthState m;
    std::vector<core::ClockLogEntry> log;
    core::LoadMonthData(files[0], m);
    core::LoadClockLog(files[1], log);
    core::SaveMonthData(scratch / files[0].filename(), m);
    core::SaveClockLog(scratch / files[1].filename(), log);
  });
  bench::Ratios ratios(raw, own);
  mainwin::ClockPrompts ui;
  ui.Ask = [](const std::string&, const std::string&) { return true; };
  ui.Tell = [](const std::string&) {};
  int person = 0;
  double bestCpu = 1e30;
  for (auto _ : state) {
    d.window.SelectedListRow = person;
    person = (person + 1) % kPeople;
    mainwin::ClockMoment now{2024, 5, kDay, 8, 30, 45413.0 + kDay + 8.5 / 24};
    const auto stamp = [&] {
      if (mainwin::StampClock(d.model, d.window, 0, now, ui) != mainwin::StampOutcome::Stamped)
        state.SkipWithError("the stamp failed");
    };
    const double cpuFrom = ThreadCpuSeconds();
    ratios.Time(stamp);
    bestCpu = std::min(bestCpu, ThreadCpuSeconds() - cpuFrom);
  }
  ratios.Report(state);
  state.counters["x_raw_synced"] = state.counters["x_raw"] * raw / rawSynced;
  // The parts of the figures: the floors, what flushing adds to the raw write
  // of the two files, the stamp's own time, and of it the processor time of
  // this thread (the formatting and the copying into the page cache, not
  // the wait for the disk).
  state.counters["raw_ms"] = raw * 1e3;
  state.counters["raw_synced_ms"] = rawSynced * 1e3;
  state.counters["flush_ms"] = (rawSynced - raw) * 1e3;
  state.counters["stamp_ms"] = state.counters["x_raw"] * raw * 1e3;
  state.counters["stamp_cpu_ms"] = bestCpu * 1e3;
  state.counters["log_entries"] = static_cast<double>(d.model.ClockLogCount());
}
BENCHMARK(BM_StampOnThe28th)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
