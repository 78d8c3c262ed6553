// The storage format's speed against the floor of reading the same bytes:
// writing and reading back a 100,000-value sequential file of mixed strings
// and numbers. Each benchmark reports `x_bare_read`, its time per run divided
// by the time of a bare read of the file's bytes; the read also reports
// "ms_first", its first run in a fresh process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FirstRun.h"
#include "core/FileBounds.h"
#include "core/SeqFile.h"
#include "platform/FileSystem.h"

namespace {

constexpr int kValues = 100000;
constexpr int kGroup = 5;  // values per record: text, Integer, Long, Single, Double

// A folder of the process's own, removed as the process ends (also a
// process that ends in its first run).
std::filesystem::path BenchFolder() {
  struct Folder {
    Folder()
        : path(std::filesystem::temp_directory_path() /
               ("qxvemo_seqfile_bench_" + std::to_string(::getpid()))) {
      std::filesystem::create_directories(path);
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
  };
  static const Folder folder;
  return folder.path;
}

void Fill(core::SeqWriter& w) {
  for (int i = 0; i < kValues / kGroup; ++i) {
    w.Write("従業員" + std::to_string(i) + " 山田");
    w.Write(static_cast<int16_t>(i % 30000));
    w.Write(static_cast<int32_t>(39240 + i));
    w.Write(static_cast<float>(i) * 0.25f);
    w.Write(39240.0 + i / 1440.0);
  }
}

std::filesystem::path WrittenFile() {
  static const std::filesystem::path file = [] {
    const auto f = BenchFolder() / "vem20076.dat";
    core::SeqWriter w;
    Fill(w);
    if (w.Save(f) != core::FileResult::Ok) std::abort();
    return f;
  }();
  return file;
}

// Seconds per bare read of the file's bytes, best of a few runs.
double BareReadSeconds() {
  static const double seconds = [] {
    const auto f = WrittenFile();
    double best = 1e9;
    for (int k = 0; k < 20; ++k) {
      std::string bytes;
      const auto t0 = std::chrono::steady_clock::now();
      platform::ReadWholeFile(f, bytes, core::LargestFileSize(f.filename().string()));
      benchmark::DoNotOptimize(bytes.data());
      best = std::min(best,
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
  }();
  return seconds;
}

template <typename F>
void Timed(benchmark::State& state, F body) {
  const double bare = BareReadSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                     static_cast<double>(state.iterations());
  state.counters["x_bare_read"] = per / bare;
  state.counters["floor_ms"] = bare * 1e3;
  state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_SeqFileWrite(benchmark::State& state) {
  const auto f = BenchFolder() / "written.dat";
  Timed(state, [&] {
    core::SeqWriter w;
    Fill(w);
    if (w.Save(f) != core::FileResult::Ok) state.SkipWithError("save failed");
  });
}

// Reads the file through; false when a value is missing.
bool ReadThrough(const std::filesystem::path& f) {
  core::SeqReader r;
  if (r.Open(f) != core::FileResult::Ok) return false;
  std::string s;
  int16_t i = 0;
  int32_t l = 0;
  float sg = 0;
  double d = 0;
  int n = 0;
  while (r.ReadAll(s, i, l, sg, d)) n += kGroup;
  benchmark::DoNotOptimize(d);
  return n == kValues;
}

void BM_SeqFileRead(benchmark::State& state) {
  const auto f = WrittenFile();
  const auto read = [&] {
    if (!ReadThrough(f)) state.SkipWithError("short read");
  };
  bench::FirstRun(state, "BM_SeqFileRead", read);
  Timed(state, read);
}

void BM_BareRead(benchmark::State& state) {
  const auto f = WrittenFile();
  Timed(state, [&] {
    std::string bytes;
    platform::ReadWholeFile(f, bytes, core::LargestFileSize(f.filename().string()));
    benchmark::DoNotOptimize(bytes.data());
  });
}

BENCHMARK(BM_SeqFileWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeqFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
