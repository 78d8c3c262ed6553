// Backup, recovery and the automatic backup of a whole data folder (60 and
// 301 departments, each with ten months of month files: 30 files, and the
// bank database), each
// beside its floor measured in the same iterations on the same disk: `cp -a`
// of the same folder over the copy it made the run before, followed by
// `sync`. Reported: the
// median of the warm runs ("x_floor" = its ratio to the floor's median), the
// floor's median ("floor_ms") and the first run of a fresh process
// ("ms_first", "x_first").
//
// The folders are built once under $QXVEMO_COPY_BENCH_DIR (default: the
// temporary folder), kept for the fresh processes and removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DepartmentFiles.h"
#include "FirstRun.h"
#include "core/Paths.h"
#include "main/Exchange.h"
#include "main/MainProcs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// People per department: ten months of their three month files make about
// 1.5 MB, as the largest data folder holds (464 MB over 301 departments).
constexpr int kPeople = 27;
constexpr int kMonths = 10;
// Warm runs of each copy, each beside a floor run.
constexpr int kRuns = 3;

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

bool Run(const std::string& command) {
  return std::system(command.c_str()) == 0;
}

fs::path BaseFolder() {
  const char* chosen = std::getenv("QXVEMO_COPY_BENCH_DIR");
  return fs::path(chosen != nullptr ? chosen : fs::temp_directory_path().string()) /
         "qxvemo_copy_bench";
}

// A data folder of `depts` departments, its backup on a medium ("usb") and
// its automatic backup, built once and found again by the fresh processes.
struct CopyFolders {
  explicit CopyFolders(int depts) {
    home = BaseFolder() / std::to_string(depts);
    model.DataDrive = home.string();
    const fs::path data = core::DataRoot(model);
    if (!fs::exists(home / ".built")) {
      fs::remove_all(home);
      const fs::path first = data / "部署1";
      bench::WriteDepartmentFiles(first, kPeople, kMonths, 7);
      // The bank database the program keeps in the data folder.
      fs::copy_file(fs::path(QXVEMO_PROGRAM_DIR) / "db2.sqlite", data / "db2.sqlite");
      for (int d = 2; d <= depts; ++d)
        Run("cp -r " + Quoted(first) + " " + Quoted(data / ("部署" + std::to_string(d))));
      fs::create_directories(home / "usb");
      Run("cp -a " + Quoted(data) + " " + Quoted(home / "usb" / data.filename()));
      Run("cp -a " + Quoted(data) + " " + Quoted(core::BackupRoot(model)));
      Run("cp -a " + Quoted(data) + " " + Quoted(home / "floor"));
      std::ofstream(home / ".built") << "built\n";
    }
    for (const auto& e : fs::recursive_directory_iterator(data))
      if (e.is_regular_file()) {
        ++files;
        bytes += e.file_size();
      }
  }

  // `cp -a` of the folder `from` over its copy of the run before, then
  // `sync`: the files replaced and flushed as a backup over a backup
  // replaces them (the first run of a process copies into the copy a run of
  // another process left). Seconds.
  double FloorSeconds(const fs::path& from) const {
    const fs::path to = home / "floor";
    fs::create_directories(to);
    ::sync();
    const auto t0 = Clock::now();
    Run("cp -a " + Quoted(from) + "/. " + Quoted(to) + " && sync");
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }

  fs::path home;
  core::DataModel model;
  size_t files = 0;
  uintmax_t bytes = 0;
};

CopyFolders& Folders(int depts) {
  static std::map<int, std::unique_ptr<CopyFolders>> built;
  std::unique_ptr<CopyFolders>& f = built[depts];
  if (!f) f = std::make_unique<CopyFolders>(depts);
  return *f;
}

// Removes the folders when the benchmark run ends, not when a fresh process
// started for a first run does.
struct RemoveAtEnd {
  ~RemoveAtEnd() {
    if (std::getenv(std::string(bench::kFirstRunOnly).c_str()) == nullptr)
      fs::remove_all(BaseFolder());
  }
} removeAtEnd;

// Times `copy` on the folders of state.range(0) departments, each warm run
// after a floor run, every run after a flush of what earlier runs wrote.
// `prepare`, when given, runs untimed before each run.
void TimeCopy(benchmark::State& state, const char* name, bool fromMedium,
              const std::function<bool(const core::DataModel&)>& copy,
              const std::function<void(const core::DataModel&)>& prepare = {}) {
  const CopyFolders& f = Folders(static_cast<int>(state.range(0)));
  // The floor copies what the copy copies: the backup, for a recovery.
  const fs::path from = fromMedium ? f.home / "usb" / core::DataRoot(f.model).filename()
                                   : core::DataRoot(f.model);
  // The name as registered, for the fresh process to run that one alone.
  const std::string registered = bench::SizedName(name, state.range(0)) + "/iterations:" +
                                 std::to_string(kRuns) + "/manual_time";
  // As before each warm run: what the preparation and the fresh process
  // before this one wrote is flushed first, not timed with the copy.
  if (prepare) prepare(f.model);
  ::sync();
  bench::FirstRun(state, registered, [&] {
    if (!copy(f.model)) std::exit(1);
  });
  std::vector<double> runs, floors;
  for (auto _ : state) {
    floors.push_back(f.FloorSeconds(from));
    if (prepare) prepare(f.model);
    ::sync();
    const auto t0 = Clock::now();
    const bool copied = copy(f.model);
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (!copied) state.SkipWithError("the copy failed");
    state.SetIterationTime(seconds);
    runs.push_back(seconds);
  }
  const double floorMs = bench::Median(floors) * 1e3;
  state.counters["floor_ms"] = floorMs;
  state.counters["x_floor"] = bench::Median(runs) * 1e3 / floorMs;
  if (const auto first = state.counters.find("ms_first"); first != state.counters.end())
    state.counters["x_first"] = first->second.value / floorMs;
  state.SetLabel(std::to_string(f.files) + " files, " + std::to_string(f.bytes >> 20) + " MB");
}

fs::path Medium(const core::DataModel& m) {
  return fs::path(m.DataDrive) / "usb";
}

void BM_Backup(benchmark::State& state) {
  TimeCopy(state, "BM_Backup", false, [](const core::DataModel& m) {
    return mainwin::BackUpDataFolder(m, Medium(m)).Copied;
  });
}

void BM_Recovery(benchmark::State& state) {
  TimeCopy(state, "BM_Recovery", true, [](const core::DataModel& m) {
    return mainwin::RecoverDataFolder(m, Medium(m)).Copied;
  });
}

void BM_AutomaticBackup(benchmark::State& state) {
  TimeCopy(state, "BM_AutomaticBackup", false,
           [](const core::DataModel& m) { return mainwin::RefreshAutoBackup(m).Copied; });
}

// The same after every file of the data folder changed since the last
// backup (the last byte of each of the backup's copies changed, its size
// and time kept): the copy asks the reader of every file of the program's
// own.
void BM_AutomaticBackupAllChanged(benchmark::State& state) {
  TimeCopy(
      state, "BM_AutomaticBackupAllChanged", false,
      [](const core::DataModel& m) { return mainwin::RefreshAutoBackup(m).Copied; },
      [](const core::DataModel& m) {
        for (const auto& e : fs::recursive_directory_iterator(core::BackupRoot(m))) {
          if (!e.is_regular_file() || e.file_size() == 0) continue;
          const auto time = fs::last_write_time(e.path());
          std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
          f.seekg(-1, std::ios::end);
          const char last = static_cast<char>(f.get());
          f.seekp(-1, std::ios::end);
          f.put(static_cast<char>(last ^ 0x20));
          f.close();
          fs::last_write_time(e.path(), time);
        }
      });
}

BENCHMARK(BM_Backup)->Arg(60)->Arg(301)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recovery)->Arg(60)->Arg(301)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomaticBackup)
    ->Arg(60)
    ->Arg(301)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomaticBackupAllChanged)
    ->Arg(60)
    ->Arg(301)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
