// The start of the program with 20 departments of 50 employees (Arg 0) and
// with one of 1,001 (Arg 1): the whole start through the program entry, from
// its call to the login shown and from the login to the main window; and the
// main window's part alone (built, its opening reading the department table,
// the current department's employees, month file and day flags and writing
// the month file back, its first activation), against the raw read of the
// files the opening reads and the raw write of the month file it writes, and
// against the program's own load and save of them. The password check is
// timed apart: it is slow on purpose.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "Floor.h"
#include "GuiMain.h"
#include "LargeDept.h"
#include "app/Startup.h"
#include "core/files/GlobalFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "core/login/LoginFiles.h"
#include "main/frmMain.h"
#include "platform/Clock.h"
#include "platform/PasswordHash.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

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

void BM_LoginToMainWindow(benchmark::State& state) {
  Installation& inst = Of(static_cast<int>(state.range(0)));
  platform::SetNow(QDateTime(QDate(2024, 5, 28), QTime(8, 30)));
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
  bench::Ratios ratios(raw, own);
  for (auto _ : state) {
    core::DataModel m = inst.model;
    ratios.Time([&] { benchmark::DoNotOptimize(OpenMainWindow(m)); });
  }
  ratios.Report(state);
}
BENCHMARK(BM_LoginToMainWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Any message box is a start that went wrong: the benchmark says so.
class NoDialogs : public platform::Dialogs {
 public:
  explicit NoDialogs(benchmark::State& state) : state_(state) {}
  platform::Answer Message(const QString& text, platform::Buttons, platform::Icon, const QString&,
                           platform::DefaultButton) override {
    state_.SkipWithError(("a message: " + text.toStdString()).c_str());
    return platform::Answer::Cancel;
  }
  std::optional<QString> Input(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> OpenFile(const QString&, const platform::FileFilter&) override {
    return std::nullopt;
  }
  std::optional<QString> SaveFile(const QString&, const platform::FileFilter&) override {
    return std::nullopt;
  }
  std::optional<QString> PickFolder(const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<platform::PrintTarget> Printer(int) override { return std::nullopt; }

 private:
  benchmark::State& state_;
};

// The whole start through the program entry; the login is closed without a
// password (a limited user), so no password check is timed. Counters:
// ms_to_login (from the entry's call to the login shown) and
// ms_login_to_window (from the login closed to the main window returned),
// the best of the runs each.
void BM_ProgramStart(benchmark::State& state) {
  Installation& inst = Of(static_cast<int>(state.range(0)));
  platform::SetNow(QDateTime(QDate(2024, 5, 28), QTime(8, 30)));
  NoDialogs none(state);
  platform::Dialogs* before = platform::SetDialogs(&none);
  using Clock = std::chrono::steady_clock;
  Clock::time_point login;
  platform::SetModalHandler("frmLogin", [&login](QDialog&) {
    login = Clock::now();
    return static_cast<int>(QDialog::Rejected);
  });
  platform::ModalHandler fallback = platform::SetFallbackModalHandler([&state](QDialog& d) {
    state.SkipWithError(("a screen opened: " + d.objectName().toStdString()).c_str());
    return static_cast<int>(QDialog::Rejected);
  });
  double toLogin = 1e30;
  double toWindow = 1e30;
  for (auto _ : state) {
    core::DataModel m;
    const Clock::time_point start = Clock::now();
    std::unique_ptr<mainwin::frmMain> form = app::Main(m, inst.drive);
    const Clock::time_point shown = Clock::now();
    if (!form) state.SkipWithError("the program ended at start");
    toLogin = std::min(toLogin, std::chrono::duration<double>(login - start).count());
    toWindow = std::min(toWindow, std::chrono::duration<double>(shown - login).count());
  }
  state.counters["ms_to_login"] = 1000 * toLogin;
  state.counters["ms_login_to_window"] = 1000 * toWindow;
  platform::SetFallbackModalHandler(fallback);
  platform::SetModalHandler("frmLogin", {});
  platform::SetDialogs(before);
}
BENCHMARK(BM_ProgramStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
