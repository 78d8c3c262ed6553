// Loading the postal-code table, as the department and employee screens do
// each time they open, against the bare read of the same bytes. The table is
// generated: 120,000 rows shaped like the real one.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/LearnedListFiles.h"
#include "platform/FileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 120000;

class PostalTable {
 public:
  PostalTable() {
    dir_ = fs::temp_directory_path() / "qxvemo_postal_bench";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const char* prefs[] = {"北海道", "東京都", "大阪府", "沖縄県", "神奈川県"};
    std::vector<core::PostalCodeRecord> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      char code[8];
      std::snprintf(code, sizeof code, "%07d", 10000 + i * 83);
      rows.push_back({code, prefs[i % 5], "札幌市中央区" + std::to_string(i % 300),
                      i % 7 ? "北十条西" + std::to_string(i % 40) : ""});
    }
    if (core::SavePostalCodes(File(), rows) != core::FileResult::Ok) std::abort();
  }
  ~PostalTable() { fs::remove_all(dir_); }
  fs::path File() const { return dir_ / "KenAll.csv"; }

 private:
  fs::path dir_;
};

const PostalTable& Table() {
  static const PostalTable table;
  return table;
}

void BM_BareRead(benchmark::State& state) {
  const fs::path file = Table().File();
  for (auto _ : state) {
    std::string bytes;
    platform::ReadWholeFile(file, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond);

void BM_LoadPostalCodes(benchmark::State& state) {
  const fs::path file = Table().File();
  for (auto _ : state) {
    core::PostalCodeTable t;
    core::LoadPostalCodes(file, t);
    if (t.PostalCodeCount() != kRows) state.SkipWithError("rows lost");
    benchmark::DoNotOptimize(t.PostalCodes.data());
  }
}
BENCHMARK(BM_LoadPostalCodes)->Unit(benchmark::kMillisecond);

// The lookup scans the whole table; the worst case is a code it lacks.
void BM_FindPostalCodeMissing(benchmark::State& state) {
  core::PostalCodeTable t;
  core::LoadPostalCodes(Table().File(), t);
  for (auto _ : state) benchmark::DoNotOptimize(core::FindPostalCode(t.PostalCodes, "999-9999"));
}
BENCHMARK(BM_FindPostalCodeMissing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
