#pragma once
// A user meets the first run of a job after the program starts, not the warm
// median: the page faults of memory the process has never touched, the
// fonts and tables loaded on first use. FirstRun times the job once, the
// first time a benchmark of that name and size runs in the process, before
// any floor or warm-up of its own, and reports that time as "first_ms" on
// every run of it. Run one benchmark and size alone to read the first run of
// a fresh process:
//   taskset -c 0,1 build/bench/monthly_list_bench --benchmark_filter='^BM_TimecardListPrint/1001$'
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace bench {

template <typename F>
void FirstRun(benchmark::State& state, const std::string& name, F&& f) {
  static std::map<std::string, double> firsts;
  auto found = firsts.find(name);
  if (found == firsts.end()) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - t0;
    found = firsts.emplace(name, d.count()).first;
  }
  state.counters["first_ms"] = found->second;
}

// The name of a benchmark run at a size: "BM_OpenRoster/1001".
inline std::string SizedName(const char* benchmark, int64_t size) {
  return std::string(benchmark) + "/" + std::to_string(size);
}

}  // namespace bench
