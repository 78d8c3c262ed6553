// The start of the program with 20 departments of 50 employees (Arg 0) and
// with one of 1,001 (Arg 1): the whole start as a process of its own, from
// before the process exists to the login shown and from the login closed to
// the main window up; and the
// main window's part alone (built, its opening reading the department table,
// the current department's employees, month file and day flags and writing
// the month file back, its first activation), against the raw read of the
// files the opening reads and the raw write of the month file it writes, and
// against the program's own load and save of them. The password check is
// timed apart: it is slow on purpose.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Floor.h"
#include "GuiMain.h"
#include "LargeDept.h"
#include "core/files/GlobalFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "core/login/LoginFiles.h"
#include "main/frmMain.h"
#include "platform/Clock.h"
#include "platform/PasswordHash.h"

namespace {

namespace fs = std::filesystem;

struct Installation : bench::LargeDept {
  Installation(int departments, int people)
      : LargeDept("startup_bench_" + std::to_string(departments), Names(departments)) {
    std::mt19937 rng(3);
    for (int dept = 0; dept < departments; ++dept) {
      model.Staff.clear();
      const fs::path to = core::DeptFolderAt(model, dept);
      AddStaff(people);
      core::SaveStaff(to / "meibo.dat", model.Staff);
      WriteMonth(
          5, people,
          [&rng](core::RosterRecord& r, int) {
            for (int d = 1; d < 28; ++d) {
              r.CardInHour[d] = static_cast<int16_t>(6 + rng() % 6);
              r.CardLeaveHour[d] = static_cast<int16_t>(r.CardInHour[d] + 8);
            }
          },
          to);
    }
    model.Staff.clear();
    // The installation's own files, so that the program entry asks nothing.
    model.InstallDate = 45000;
    core::SaveInstallInfo(core::GlobalFile(model, "abc.dat"), model);
    core::SaveFirstStartFlag(core::GlobalFile(model, "login.dat"), 0);
    model.LastStaffId = people;
    core::SaveIdCounters(core::GlobalFile(model, "ttid.dat"), model);
    model.OptValue1 = 5;
    core::SaveOptions(core::GlobalFile(model, "opt.dat"), model);
    std::string password = core::MakePasswordRecord("himitsu");
    core::SavePassword(core::GlobalFile(model, "passw.dat"), password);
    model.TodayYear = 2024;
    model.TodayMonth = 5;
    model.TodayDay = 28;
    files = {core::GlobalFile(model, "rozive.dat"), folder / "meibo.dat",
             folder / core::MonthFile(2024, 5), folder / core::DayFlagFile(2024, 5)};
  }

  static std::vector<std::string> Names(int departments) {
    std::vector<std::string> names;
    for (int i = 0; i < departments; ++i) names.push_back("部署" + std::to_string(i + 1));
    return names;
  }

  std::vector<fs::path> files;  // what the opening reads
};

Installation& Of(int arg) {
  static Installation twenty(20, 50);
  static Installation one(1, 1001);
  return arg == 0 ? twenty : one;
}

std::unique_ptr<mainwin::frmMain> OpenMainWindow(core::DataModel& m) {
  auto form = std::make_unique<mainwin::frmMain>(m);
  form->SetQuitOnClose(false);
  form->Form_Load();
  form->show();
  form->Form_Activate();
  return form;
}

// The floor of the main window's opening: the raw read of the files it
// reads and the raw write of the month file it writes, and the program's own
// load and save of them, in seconds.
std::pair<double, double> OpeningFloor(const Installation& inst) {
  const auto monthBytes = bench::BytesOf({inst.files[2]});
  const fs::path scratch = inst.drive / "scratch";
  fs::create_directories(scratch);
  const double raw = bench::BestSeconds([&] {
    bench::RawRead(inst.files);
    bench::RawWrite(scratch, monthBytes);
  });
  const double own = bench::BestSeconds([&] {
    core::DataModel m;
    core::LoadDepartments(inst.files[0], m);
    core::LoadStaff(inst.files[1], m.Staff);
    core::LoadMonthData(inst.files[2], m);
    core::LoadDayFlags(inst.files[3], m);
    core::SaveMonthData(scratch / inst.files[2].filename(), m);
  });
  return {raw, own};
}

void BM_LoginToMainWindow(benchmark::State& state) {
  Installation& inst = Of(static_cast<int>(state.range(0)));
  platform::SetNow(QDateTime(QDate(2024, 5, 28), QTime(8, 30)));
  const auto [raw, own] = OpeningFloor(inst);
  bench::Ratios ratios(raw, own);
  for (auto _ : state) {
    core::DataModel m = inst.model;
    ratios.Time([&] { benchmark::DoNotOptimize(OpenMainWindow(m)); });
  }
  ratios.Report(state);
}
BENCHMARK(BM_LoginToMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One start of the program as a process (startup_driver): from just before
// the process is made to the login shown, and from the login closed to the
// main window up, in seconds; false when the start did not go through.
bool StartProcess(const fs::path& home, double& toLogin, double& loginToWindow) {
  int out[2];
  if (::pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string driver = QXVEMO_STARTUP_DRIVER;
  const std::string folder = home.string();
  char* const args[] = {const_cast<char*>(driver.c_str()), const_cast<char*>(folder.c_str()),
                        nullptr};
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string_view(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
  env.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, driver.c_str(), &actions, nullptr, args, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  if (spawned != 0) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  long long login = 0;
  long long shown = 0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "%lld %lld", &login, &shown) != 2)
    return false;
  const long long started =
      std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
  toLogin = static_cast<double>(login - started) / 1e9;
  loginToWindow = static_cast<double>(shown - login) / 1e9;
  return true;
}

// The whole start as the user sees it, each run a new process with the
// offscreen platform: Qt's start, the program entry, the login (closed
// without a password, so no password check), the main window. Counters, the
// best of the runs each: ms_to_login (from before the process exists to the
// login shown) and ms_login_to_window (from the login closed to the main
// window up and painted once), the latter also as x_raw and x_own against
// the raw read and the program's own load and save of the files the opening
// reads and writes.
void BM_ProcessStart(benchmark::State& state) {
  Installation& inst = Of(static_cast<int>(state.range(0)));
  const auto [raw, own] = OpeningFloor(inst);
  double toLogin = 1e30;
  double toWindow = 1e30;
  for (auto _ : state) {
    double login = 0;
    double window = 0;
    if (!StartProcess(inst.drive, login, window)) {
      state.SkipWithError("the start did not go through (a message, a screen, or no driver)");
      break;
    }
    toLogin = std::min(toLogin, login);
    toWindow = std::min(toWindow, window);
  }
  state.counters["ms_to_login"] = 1000 * toLogin;
  state.counters["ms_login_to_window"] = 1000 * toWindow;
  state.counters["x_raw"] = toWindow / raw;
  state.counters["x_own"] = toWindow / own;
}
BENCHMARK(BM_ProcessStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// What the first activation cost when it switched to the department again
// (as it did before the opening's switch was kept): one more activation.
void BM_SecondSwitch(benchmark::State& state) {
  Installation& inst = Of(static_cast<int>(state.range(0)));
  platform::SetNow(QDateTime(QDate(2024, 5, 28), QTime(8, 30)));
  core::DataModel m = inst.model;
  auto form = OpenMainWindow(m);
  for (auto _ : state) form->Form_Activate();
}
BENCHMARK(BM_SecondSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PasswordCheck(benchmark::State& state) {
  const std::string stored = platform::HashPassword("himitsu");
  for (auto _ : state) benchmark::DoNotOptimize(platform::VerifyPassword(stored, "himitsu"));
}
BENCHMARK(BM_PasswordCheck)->Unit(benchmark::kMillisecond);

}  // namespace

// The main window is a widget: the benchmark needs an application.
int main(int argc, char** argv) {
  return bench::RunWithApplication<QApplication>(argc, argv);
}
