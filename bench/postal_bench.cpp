// The postal-code table as shipped (KenAll.csv in the program's folder,
// about 124,000 rows): its load, once a run, against the raw read of its bytes
// and the program's parse of them, and lookups through its index.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Floor.h"
#include "core/SeqFile.h"
#include "core/files/LearnedListFiles.h"

namespace {

namespace fs = std::filesystem;

fs::path KenAll() {
  return fs::path(QXVEMO_PROGRAM_DIR) / "KenAll.csv";
}

// The parse alone: every field of every row read as the load reads it.
void ParseOnly(const fs::path& file) {
  core::SeqReader in;
  in.Open(file);
  core::PostalCodeRecord row;
  while (in.ReadAll(row.PostalCode, row.Prefecture, row.City, row.Town))
    benchmark::DoNotOptimize(row.Town.data());
}

void BM_LoadPostalCodes(benchmark::State& state) {
  const fs::path file = KenAll();
  const double raw = bench::BestSeconds([&] { bench::RawRead({file}); });
  const double parse = bench::BestSeconds([&] { ParseOnly(file); });
  bench::Ratios ratios(raw, parse);
  for (auto _ : state) {
    ratios.Time([&] {
      core::PostalCodeTable t;
      core::LoadPostalCodes(file, t);
      if (t.PostalCodeCount() < 100000) state.SkipWithError("the shipped table is not there");
      benchmark::DoNotOptimize(t.PostalCodeIndex.data());
    });
  }
  ratios.Report(state);
}
BENCHMARK(BM_LoadPostalCodes)->Unit(benchmark::kMillisecond);

// 1,000 lookups of codes spread over the table, one in ten of a code it
// lacks; the counter per_lookup is the time of one, in seconds.
void BM_ThousandLookups(benchmark::State& state) {
  core::PostalCodeTable t;
  core::LoadPostalCodesOnce(KenAll(), t);
  std::vector<std::string> typed;
  for (int i = 0; i < 1000; ++i) {
    const std::string code =
        t.PostalCodeAt(static_cast<int32_t>(i * t.PostalCodeCount() / 1000)).PostalCode;
    typed.push_back(i % 10 == 9 ? "〒999-99" + std::to_string(i % 10) + "9"
                                : "〒" + code.substr(0, 3) + "-" + code.substr(3));
  }
  for (auto _ : state) {
    int found = 0;
    for (const std::string& s : typed) found += core::FindPostalCode(t, s) >= 0;
    benchmark::DoNotOptimize(found);
  }
  state.counters["per_lookup"] =
      benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThousandLookups)->Unit(benchmark::kMicrosecond);

// A screen opened again in the same run: the table is already there.
void BM_LoadAgainInTheRun(benchmark::State& state) {
  core::PostalCodeTable t;
  core::LoadPostalCodesOnce(KenAll(), t);
  for (auto _ : state) benchmark::DoNotOptimize(core::LoadPostalCodesOnce(KenAll(), t));
}
BENCHMARK(BM_LoadAgainInTheRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
