// The start of the program with 20 departments of 50 employees (Arg 0) and
// with one of 1,001 (Arg 1): the whole start as a process of its own, from
// before the process exists to the login shown and from the login closed (or
// Return pressed after the password) to the main window up; and the main
// window's part alone (built, its opening reading the department table,
// the current department's employees, month file and day flags and writing
// the month file back, its first activation), against the raw read of the
// files the opening reads and the raw write of the month file it writes, and
// against the program's own load and save of them. The password check is
// timed apart (it is slow on purpose), and the start with the password typed
// against it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Floor.h"
#include "FirstRun.h"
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

// One start of the program as a process (startup_driver), with `password`
// typed at the login or (empty) the login closed: from just before the
// process is made to the login shown, and from the login closed or Return
// pressed to the main window up, in seconds; false when the start did not
// go through.
bool StartProcess(const fs::path& home, const std::string& password, double& toLogin,
                  double& loginToWindow) {
  std::vector<std::string> argv = {QXVEMO_STARTUP_DRIVER, home.string()};
  if (!password.empty()) argv.push_back(password);
  const auto start = std::chrono::steady_clock::now();
  const std::optional<std::string> text =
      bench::RunProcess(argv, {"QT_QPA_PLATFORM=offscreen"});
  long long login = 0;
  long long entered = 0;
  long long shown = 0;
  if (!text || std::sscanf(text->c_str(), "%lld %lld %lld", &login, &entered, &shown) != 3)
    return false;
  const long long started =
      std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
  toLogin = static_cast<double>(login - started) / 1e9;
  loginToWindow = static_cast<double>(shown - entered) / 1e9;
  return true;
}

// Starts of the program, each a new process with the offscreen platform (so
// each is a first run): Qt's start, the program entry, the login, the main
// window. Counters, medians of the runs (and their best): ms_to_login (from
// before the process exists to the login shown) and ms_login_to_window (from
// the login closed, or Return pressed, to the main window up and painted
// once).
struct Starts {
  std::vector<double> toLogin;
  std::vector<double> toWindow;
  bool Run(benchmark::State& state, const fs::path& home, const std::string& password) {
    for (auto _ : state) {
      double login = 0;
      double window = 0;
      if (!StartProcess(home, password, login, window)) {
        state.SkipWithError("the start did not go through (a message, a screen, or no driver)");
        return false;
      }
      toLogin.push_back(login);
      toWindow.push_back(window);
    }
    state.counters["ms_to_login"] = 1000 * bench::Median(toLogin);
    state.counters["ms_to_login_best"] = 1000 * *std::min_element(toLogin.begin(), toLogin.end());
    state.counters["ms_login_to_window"] = 1000 * bench::Median(toWindow);
    state.counters["ms_login_to_window_best"] =
        1000 * *std::min_element(toWindow.begin(), toWindow.end());
    return true;
  }
};

// The login closed without a password (no password check), the latter also
// as x_raw and x_own against the raw read and the program's own load and
// save of the files the opening reads and writes.
void BM_ProcessStart(benchmark::State& state) {
  Installation& inst = Of(static_cast<int>(state.range(0)));
  const auto [raw, own] = OpeningFloor(inst);
  Starts starts;
  if (!starts.Run(state, inst.drive, "")) return;
  const double toWindow = bench::Median(starts.toWindow);
  state.counters["x_raw"] = toWindow / raw;
  state.counters["x_own"] = toWindow / own;
  state.counters["floor_ms"] = raw * 1e3;
}
BENCHMARK(BM_ProcessStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// The manager's login: the password typed and Return pressed, so the
// password check is on the way to the main window. Beside the counters of
// BM_ProcessStart: ms_password_check, the check alone in this process
// (median of as many checks), and ms_over_check, how much longer than the
// check the wait from Return to the main window is.
void BM_LoginWithPassword(benchmark::State& state) {
  Installation& inst = Of(static_cast<int>(state.range(0)));
  Starts starts;
  if (!starts.Run(state, inst.drive, "himitsu")) return;
  const std::string stored = platform::HashPassword("himitsu");
  std::vector<double> checks;
  for (size_t i = 0; i < starts.toWindow.size(); ++i)
    checks.push_back(bench::BestSeconds(
        [&] { benchmark::DoNotOptimize(platform::VerifyPassword(stored, "himitsu")); }, 1));
  const double check = bench::Median(checks);
  state.counters["ms_password_check"] = 1000 * check;
  state.counters["ms_over_check"] = 1000 * (bench::Median(starts.toWindow) - check);
}
BENCHMARK(BM_LoginWithPassword)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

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
