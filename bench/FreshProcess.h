#pragma once
// A user meets the first run after the program starts, not the warm median:
// a benchmark runs its body once more in processes of their own and reports
// that first run beside its warm time. The benchmark executable starts
// itself again with "--fresh-run=<name>" and the arguments of the run; the
// new process runs nothing but that body once, timed, and prints its
// seconds, wall and processor.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench {

// Starts `argv[0]` with `argv` and the environment with `env` added (each
// "NAME=value", replacing that name), and gives what it wrote to its standard
// output; nullopt when it could not start or did not exit with 0.
inline std::optional<std::string> RunProcess(const std::vector<std::string>& argv,
                                             const std::vector<std::string>& env = {}) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> envs;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view have(*e);
    const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& add) {
      return have.substr(0, have.find('=') + 1) == add.substr(0, add.find('=') + 1);
    });
    if (!replaced) envs.emplace_back(have);
  }
  envs.insert(envs.end(), env.begin(), env.end());
  std::vector<std::string> args = argv;
  std::vector<char*> argp, envp;
  for (std::string& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);
  for (std::string& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

// The median of some timings.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 == 1 ? v[h] : (v[h - 1] + v[h]) / 2;
}

// One timed run: its wall time, and the processor time the process spent
// in it (on a busy machine the wall time waits for a processor too).
struct RunTime {
  double Wall = 0;
  double Cpu = 0;
};

inline double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Times one run of `f`; nullopt when it returns false.
template <typename F>
std::optional<RunTime> TimeOnce(F&& f) {
  const double cpu = CpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  const bool ok = f();
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - t0;
  if (!ok) return std::nullopt;
  return RunTime{wall.count(), CpuSeconds() - cpu};
}

// A body run in a fresh process: given the run's arguments, it prepares
// what it needs untimed and times its one run (TimeOnce).
using FreshBody = std::function<std::optional<RunTime>(const std::vector<std::string>& args)>;

inline std::map<std::string, FreshBody>& FreshBodies() {
  static std::map<std::string, FreshBody> bodies;
  return bodies;
}

// Registers a body under `name` (at static initialisation).
inline bool RegisterFreshBody(const std::string& name, FreshBody body) {
  FreshBodies()[name] = std::move(body);
  return true;
}

// The first run of `name` in a fresh process, the medians of `processes`
// processes; nullopt when a process failed.
inline std::optional<RunTime> FirstRun(const std::string& name,
                                       const std::vector<std::string>& args, int processes = 5) {
  std::vector<std::string> argv = {"/proc/self/exe", "--fresh-run=" + name};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<double> walls, cpus;
  for (int i = 0; i < processes; ++i) {
    const std::optional<std::string> out = RunProcess(argv);
    RunTime t;
    if (!out || std::sscanf(out->c_str(), "%lf %lf", &t.Wall, &t.Cpu) != 2) return std::nullopt;
    walls.push_back(t.Wall);
    cpus.push_back(t.Cpu);
  }
  return RunTime{Median(walls), Median(cpus)};
}

// Reports the first run as the counters "ms_first" and "ms_first_cpu"
// (medians of fresh processes), beside the warm time Google Benchmark
// reports.
inline void ReportFirstRun(benchmark::State& state, const std::string& name,
                           const std::vector<std::string>& args) {
  const std::optional<RunTime> first = FirstRun(name, args);
  if (!first) {
    state.SkipWithError("the first run in a fresh process failed");
    return;
  }
  state.counters["ms_first"] = 1000 * first->Wall;
  state.counters["ms_first_cpu"] = 1000 * first->Cpu;
}

// Google Benchmark's main, as BENCHMARK_MAIN runs it.
inline int RunBenchmarks(int& argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The main of a benchmark with fresh runs: a process started for one runs
// it and ends; any other runs the benchmarks.
inline int FreshRunOrBenchmarks(int argc, char** argv, const std::function<int()>& benchmarks) {
  if (argc >= 2 && std::string_view(argv[1]).starts_with("--fresh-run=")) {
    const std::string name(std::string_view(argv[1]).substr(std::string_view("--fresh-run=").size()));
    const auto body = FreshBodies().find(name);
    if (body == FreshBodies().end()) return 1;
    const std::optional<RunTime> t = body->second(std::vector<std::string>(argv + 2, argv + argc));
    if (!t) return 1;
    std::printf("%.9f %.9f\n", t->Wall, t->Cpu);
    return 0;
  }
  return benchmarks();
}

}  // namespace bench
