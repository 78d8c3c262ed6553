#pragma once
// A user meets the first run of a job after the program starts, not the warm
// median: the page faults of memory the process has never touched, the fonts
// and tables loaded on first use. FirstRun starts the benchmark executable
// again for the one benchmark named, in processes of their own; each prepares
// what the benchmark prepares, times the job once and ends. The median of
// those first runs is reported as "ms_first" beside the warm time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace bench {

// Starts `argv[0]` with `argv` and the environment with `env` added (each
// "NAME=value", replacing that name), and gives what it wrote to its standard
// output; nullopt when it could not start or did not exit with 0. With
// `quiet` its error output goes nowhere.
inline std::optional<std::string> RunProcess(const std::vector<std::string>& argv,
                                             const std::vector<std::string>& env = {},
                                             bool quiet = false) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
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

// The environment variable that names the one benchmark a fresh process
// times, and the line it reports the time on.
inline constexpr std::string_view kFirstRunOnly = "QXVEMO_FIRST_RUN";
inline constexpr std::string_view kFirstRunLine = "\nms_first ";

// Reports "ms_first" for the benchmark `name` (as it is registered:
// "BM_OpenRoster/1001"), whose job is `f`. In the fresh process started for
// it, times `f` once, prints the time and ends the process.
template <typename F>
void FirstRun(benchmark::State& state, const std::string& name, F&& f, int processes = 3) {
  if (const char* only = std::getenv(std::string(kFirstRunOnly).c_str())) {
    if (name != only) return;
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
    std::printf("%s%.6f\n", std::string(kFirstRunLine).c_str(), ms.count());
    std::fflush(stdout);
    std::exit(0);
  }
  // Google Benchmark calls a benchmark more than once to settle its
  // iterations: the processes run on the first call only.
  static std::map<std::string, double> measured;
  if (const auto known = measured.find(name); known != measured.end()) {
    state.counters["ms_first"] = known->second;
    return;
  }
  std::vector<double> firsts;
  for (int i = 0; i < processes; ++i) {
    const std::optional<std::string> out =
        RunProcess({"/proc/self/exe", "--benchmark_filter=^" + name + "$"},
                   {std::string(kFirstRunOnly) + "=" + name}, true);
    const size_t at = out ? out->rfind(kFirstRunLine) : std::string::npos;
    if (at == std::string::npos) {
      state.SkipWithError("the first run in a fresh process failed");
      return;
    }
    firsts.push_back(std::strtod(out->c_str() + at + kFirstRunLine.size(), nullptr));
  }
  // The processes wrote and removed data folders of their own: their writes
  // are flushed now, not during the warm runs.
  ::sync();
  state.counters["ms_first"] = measured[name] = Median(firsts);
}

// The name of a benchmark run at a size: "BM_OpenRoster/1001".
inline std::string SizedName(const char* benchmark, int64_t size) {
  return std::string(benchmark) + "/" + std::to_string(size);
}

}  // namespace bench
