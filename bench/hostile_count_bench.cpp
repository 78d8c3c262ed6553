// An employee file as an exchange disk may bring it: just under its size
// bound, its count saying nearly a million people of minimal records, every
// one of them there. The import checks every disk's meibo.dat this way. The
// load must be refused by the count, its time that of the read of the bytes
// and its memory the bytes themselves, not a record per counted person.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileBounds.h"
#include "core/files/StaffFile.h"
#include "platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;

// An empty field reads as 0 or an empty text: the smallest record is one
// separator per value of the first pass.
constexpr size_t kFirstPassValues = 139;

class HostileFile {
 public:
  HostileFile() {
    dir_ = fs::temp_directory_path() / ("hostile_count_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    const uint64_t largest = core::LargestFileSize("meibo.dat");
    const size_t people = (largest - 64) / kFirstPassValues;
    std::string bytes = std::to_string(people) + "\r\n";
    bytes.reserve(largest);
    bytes.append(people * kFirstPassValues, ',');
    platform::WriteFileAtomically(Path(), bytes);
    size_ = bytes.size();
  }
  ~HostileFile() { fs::remove_all(dir_); }
  fs::path Path() const { return dir_ / "meibo.dat"; }
  size_t Size() const { return size_; }

 private:
  fs::path dir_;
  size_t size_ = 0;
};

const HostileFile& File() {
  static const HostileFile file;
  return file;
}

long PeakKiB() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_LoadStaffOfAHugeCount(benchmark::State& state) {
  const HostileFile& f = File();
  const long before = PeakKiB();
  bool refused = true;
  for (auto _ : state) {
    std::vector<core::StaffRecord> staff;
    refused = refused && core::LoadStaff(f.Path(), staff) == core::FileResult::Damaged;
    benchmark::DoNotOptimize(staff);
  }
  if (!refused) state.SkipWithError("a count beyond a department's people was loaded");
  state.counters["file_MiB"] = static_cast<double>(f.Size()) / (1024 * 1024);
  // The highest memory of the process so far (writing the file took its
  // size once) and what the loads added to it.
  state.counters["peak_MiB"] = static_cast<double>(PeakKiB()) / 1024;
  state.counters["peak_growth_MiB"] = static_cast<double>(PeakKiB() - before) / 1024;
}
BENCHMARK(BM_LoadStaffOfAHugeCount)->Unit(benchmark::kMillisecond);

// The I/O floor: the same bytes read whole.
void BM_ReadTheSameBytes(benchmark::State& state) {
  const HostileFile& f = File();
  platform::ReadBuffer buffer;
  for (auto _ : state) {
    platform::ReadWholeFile(f.Path(), buffer, core::LargestFileSize("meibo.dat"));
    benchmark::DoNotOptimize(buffer.View().data());
  }
}
BENCHMARK(BM_ReadTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
