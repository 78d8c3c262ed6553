// Backup and recovery of a data folder holding a department of 1,001
// employees with twelve months of month files, and the import of six months
// of it, against the bare read and write of the same files (one sized read
// and one write each, with and without flushing to disk).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "DepartmentFiles.h"
#include "core/Paths.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DayFlagFile.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "main/Exchange.h"
#include "platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPeople = 1001;

struct DataFolder {
  DataFolder() {
    drive = fs::temp_directory_path() / ("qxvemo_exchange_bench_" + std::to_string(::getpid()));
    model.DataDrive = drive.string();
    model.DeptNames = {"本店"};
    const fs::path folder = core::DeptFolder(model, "本店");
    bench::WriteDepartmentFiles(folder, kPeople, 12, 5);
    for (const auto& e : fs::recursive_directory_iterator(core::DataRoot(model)))
      if (e.is_regular_file()) files.push_back(e.path());
    // The disk of an import: the department folder with the six months.
    disk = drive / "usb" / "qxvemo" / "本店";
    fs::create_directories(disk);
    for (const std::string& f : mainwin::ImportDeptFiles(months))
      if (fs::exists(folder / f)) {
        fs::copy_file(folder / f, disk / f);
        importFiles.push_back(disk / f);
      }
  }
  ~DataFolder() { fs::remove_all(drive); }

  fs::path drive;
  fs::path disk;
  core::DataModel model;
  std::vector<fs::path> files;
  std::vector<fs::path> importFiles;
  const std::vector<mainwin::YearMonth> months = mainwin::ImportMonths(2025, 9);
};

DataFolder& Data() {
  static DataFolder d;
  return d;
}

// One sized read of each file and one write of its bytes into `to`.
void BareCopy(const std::vector<fs::path>& files, const fs::path& to, bool sync) {
  std::string bytes;
  for (const fs::path& f : files) {
    const int in = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
    bytes.resize(fs::file_size(f));
    benchmark::DoNotOptimize(::read(in, bytes.data(), bytes.size()));
    ::close(in);
    const int out =
        ::open((to / f.filename()).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(out, bytes.data(), bytes.size()));
    if (sync) ::fsync(out);
    ::close(out);
  }
}

void BM_BareCopyAll(benchmark::State& state) {
  const fs::path scratch = Data().drive / "scratch";
  fs::create_directories(scratch);
  for (auto _ : state) BareCopy(Data().files, scratch, state.range(0) != 0);
  state.SetLabel(std::to_string(Data().files.size()) + " files" +
                 (state.range(0) ? ", flushed" : ""));
}

void BM_Backup(benchmark::State& state) {
  const fs::path place = Data().drive / "backup";
  for (auto _ : state) benchmark::DoNotOptimize(mainwin::BackUpDataFolder(Data().model, place));
}

void BM_Recovery(benchmark::State& state) {
  const fs::path place = Data().drive / "backup";
  mainwin::BackUpDataFolder(Data().model, place);
  for (auto _ : state) benchmark::DoNotOptimize(mainwin::RecoverDataFolder(Data().model, place));
}

void BM_BareCopyImport(benchmark::State& state) {
  const fs::path scratch = Data().drive / "scratch-import";
  fs::create_directories(scratch);
  for (auto _ : state) BareCopy(Data().importFiles, scratch, state.range(0) != 0);
  state.SetLabel(std::to_string(Data().importFiles.size()) + " files" +
                 (state.range(0) ? ", flushed" : ""));
}

void BM_ImportSixMonths(benchmark::State& state) {
  const fs::path own = core::DeptFolder(Data().model, "本店");
  for (auto _ : state) {
    auto problems = mainwin::ImportDeptFolder(Data().disk, own, Data().months);
    benchmark::DoNotOptimize(problems);
  }
}

BENCHMARK(BM_BareCopyAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recovery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCopyImport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSixMonths)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
