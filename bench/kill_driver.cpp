// kill -9 at random points of every writer, each followed by what the next
// start (or the next operation on the same disk) does first, and a check
// that nothing is torn, mixed, left over or lost. Not a benchmark and not a
// test: run it by hand, e.g. `build/bench/kill_driver 200 /tmp/kills`.
// With a third argument `start`, each kill is followed by the program's real
// start (app::Main, headless, every question answered and the login closed)
// in place of the start's sweep functions called directly: the parent's
// start on the home, or a child machine's start on the exchange disk.
//
// Each round builds the folders afresh, times the operation run whole, then
// runs it in a child process that the driver kills with SIGKILL after a
// random delay between 0 and 1.2 times that duration. The states it may
// leave are the old and the new one, each as the start that follows leaves
// it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "NobodyAtTheDialogs.h"
#include "app/Startup.h"
#include "core/DataModel.h"
#include "core/FileBounds.h"
#include "core/IdCounterFile.h"
#include "core/Leftovers.h"
#include "core/Paths.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DayFlagFile.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "main/Exchange.h"
#include "main/ExportSwap.h"
#include "main/MainProcs.h"
#include "platform/FileSystem.h"
#include "platform/FolderSwap.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

Tree Read(const fs::path& root) {
  Tree t;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return t;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    platform::ReadWholeFile(e.path(), bytes, core::LargestFileSize(e.path().filename().string()));
    t[e.path().lexically_relative(root).string()] = bytes;
  }
  return t;
}

void Put(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  platform::WriteFileAtomically(file, bytes);
}

// `name` without the random part a swap's claim gives its places
// ("qxvemobu.new-" and 16 hex digits).
std::string WithoutClaim(std::string name) {
  const size_t dash = name.rfind('-');
  if (dash != std::string::npos && name.size() - dash == 17 &&
      name.find_first_not_of("0123456789abcdef", dash + 1) == std::string::npos)
    name.resize(dash);
  return name;
}

// Names beside or inside `folder` that only an unfinished operation leaves.
std::vector<std::string> Leftovers(const fs::path& folder) {
  std::vector<std::string> left;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
    const std::string name = WithoutClaim(e.path().filename().string());
    if (platform::WrittenFileOfTemp(name) || name.find("..") != std::string::npos ||
        name.ends_with(".merge") || name.ends_with(".old") || name.ends_with(".new") ||
        name.ends_with(".swap"))
      left.push_back(e.path().string());
  }
  return left;
}

// A department's real files, each holding `tag`, so a reader takes them.
void WriteDept(const fs::path& folder, int32_t tag, int rows) {
  fs::create_directories(folder);
  std::vector<core::StaffRecord> staff(static_cast<size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    staff[static_cast<size_t>(i)].StaffId = tag * 1000 + i;
    staff[static_cast<size_t>(i)].StaffName = "社員" + std::to_string(tag);
  }
  core::SaveStaff(folder / "meibo.dat", staff);
  core::ShiftKindTable kinds;
  kinds.ShiftKinds.push_back({tag, "早番", "早", {}});
  core::SaveShiftKinds(folder / "kinmu.dat", kinds);
  for (int month = 3; month <= 8; ++month) {
    core::MonthState s;
    for (int i = 0; i < rows; ++i) core::AppendRosterRow(s, tag * 1000 + i);
    core::SaveMonthData(folder / core::MonthFile(2026, month), s);
    core::SaveDayFlags(folder / core::DayFlagFile(2026, month), s);
    std::vector<core::ConfirmedPayRecord> pay(1);
    pay[0].StaffId = tag;
    core::SaveConfirmedPay(folder / core::ConfirmedPayFile(2026, month), pay);
  }
}

struct Place {
  fs::path Home, Disk;
  fs::path ChildHome;  // a child machine's own drive
  core::DataModel M;
};

void WriteDataFolder(Place& p, int32_t tag) {
  const fs::path root = core::DataRoot(p.M);
  core::DepartmentTable t;
  for (int d = 0; d < 3; ++d) {
    core::DepartmentRecord r;
    r.DeptName = "店" + std::to_string(d);
    r.DeptId = d + 1;
    t.Departments.push_back(r);
    WriteDept(root / r.DeptName, tag + d, 40);
  }
  core::CopyDepartmentLists(t);
  core::SaveDepartments(root / "rozive.dat", t);
  core::IdCounters ids;
  ids.LastStaffId = tag;
  core::SaveIdCounters(root / "ttid.dat", ids);
}

struct Operation {
  const char* Name;
  std::function<void(Place&)> SetUp;              // fresh folders
  std::function<void(Place&)> Run;                // the writer, killed somewhere
  std::function<void(Place&)> Next;               // the start, or the next operation there
  std::function<fs::path(const Place&)> Watched;  // must be old or new afterwards
  std::function<fs::path(const Place&)> Around;   // where no leftover may stay
  bool FileByFile = false;                        // separate whole files: each old or new
};

struct Counts {
  int Runs = 0, Old = 0, New = 0, Middle = 0, Bad = 0;
};

// `q` moved to another base folder.
Place Moved(const Place& q, const fs::path& from, const fs::path& to) {
  Place c = q;
  c.Home = to / q.Home.lexically_relative(from);
  c.Disk = to / q.Disk.lexically_relative(from);
  c.ChildHome = to / q.ChildHome.lexically_relative(from);
  c.M.DataDrive = c.Home.string();
  return c;
}

// The answers of a user who lets the start go on without giving anything:
// OK and Yes, but Cancel where OK would repeat a step, no text, no file.
class Unattended : public bench::NobodyAtTheDialogs {
 public:
  platform::Answer Message(const QString& text, platform::Buttons buttons, platform::Icon,
                           const QString&, platform::DefaultButton) override {
    if (told_.insert(text.toStdString()).second)
      std::fprintf(stderr, "  told: %s\n", text.toStdString().c_str());
    switch (buttons) {
      case platform::Buttons::Ok:
        return platform::Answer::Ok;
      case platform::Buttons::YesNo:
        return platform::Answer::Yes;
      default:
        return platform::Answer::Cancel;
    }
  }

 private:
  std::set<std::string> told_;  // each text is shown once
};

// The program's real start on `home`, as a user starts it: the first-start
// question answered, the login closed; a child machine picks `disk`.
void StartProgram(const fs::path& home, const fs::path& disk) {
  core::DataModel m;
  platform::SetModalHandler("frmDS", [&m, disk](QDialog& d) {
    d.reject();
    m.SelectedDrive = disk.string();
    m.DialogOk = 1;
    return d.result();
  });
  platform::SetFallbackModalHandler([](QDialog& d) {
    d.reject();
    return d.result();
  });
  app::Main(m, home).reset();
  platform::ClearModalHandlers();
  platform::SetFallbackModalHandler({});
}

// A child machine's own drive, installed as one.
void InstallChild(const fs::path& home) {
  core::DataModel c;
  c.DataDrive = home.string();
  fs::create_directories(core::DataRoot(c));
  c.ChildMachine = 1;
  c.InstallDate = 46000;
  core::SaveInstallInfo(core::GlobalFile(c, "abc.dat"), c);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  const fs::path base = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "qxvemo-kills";
  const bool realStart = argc > 3 && std::string(argv[3]) == "start";
  std::mt19937 random(20261216);
  std::unique_ptr<QApplication> qt;
  Unattended unattended;
  if (realStart) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qt = std::make_unique<QApplication>(argc, argv);
    platform::SetDialogs(&unattended);
  }

  Place p;
  p.Home = base / "home";
  p.Disk = base / "usb";
  p.ChildHome = base / "child";
  p.M.DataDrive = p.Home.string();
  p.M.DataFolder = "qxvemo";

  const std::vector<mainwin::YearMonth> months = mainwin::ExportMonths(2026, 6);
  auto freshFolders = [&](Place& q) {
    fs::remove_all(base);
    WriteDataFolder(q, 100);
    core::LoadDepartments(core::GlobalFile(q.M, "rozive.dat"), q.M);
    core::LoadIdCounters(core::GlobalFile(q.M, "ttid.dat"), q.M);
    if (!realStart) return;
    // Installed by a first start, so that a later one writes nothing of its own.
    StartProgram(q.Home, q.Disk);
    InstallChild(q.ChildHome);
  };
  // What follows a kill: the start's sweep called directly, or the real
  // start, the parent's on its home or a child machine's on the disk.
  auto afterKill = [realStart](bool child, const std::function<void(Place&)>& sweep) {
    return [realStart, child, sweep](Place& q) {
      if (realStart)
        StartProgram(child ? q.ChildHome : q.Home, q.Disk);
      else
        sweep(q);
    };
  };
  auto dataRoot = [](const Place& q) { return core::DataRoot(q.M); };
  auto diskRoot = [](const Place& q) { return q.Disk / "qxvemo"; };
  auto home = [](const Place& q) { return q.Home; };
  auto disk = [](const Place& q) { return q.Disk; };

  std::vector<Operation> ops;
  ops.push_back({"backup",
                 [&](Place& q) {
                   freshFolders(q);
                   Place older = q;
                   older.M.DataDrive = q.Disk.string();
                   WriteDataFolder(older, 500);
                   Put(q.Disk / "qxvemo" / "only-in-backup.dat", "kept");
                 },
                 [](Place& q) { mainwin::BackUpDataFolder(q.M, q.Disk); },
                 [](Place& q) { platform::FinishSwap(platform::MergePlaces(q.Disk / "qxvemo")); },
                 diskRoot, disk});
  ops.push_back({"recovery",
                 [&](Place& q) {
                   freshFolders(q);
                   Place backup = q;
                   backup.M.DataDrive = q.Disk.string();
                   WriteDataFolder(backup, 500);
                   Put(core::DataRoot(q.M) / "only-in-data.dat", "kept");
                 },
                 [](Place& q) { mainwin::RecoverDataFolder(q.M, q.Disk); },
                 afterKill(false,
                           [](Place& q) {
                             if (!core::SweepLeftovers(q.M).UnfinishedRecovery.empty())
                               std::fprintf(stderr, "a recovery named as unfinished\n");
                           }),
                 dataRoot, home});
  ops.push_back({"automatic backup",
                 [&](Place& q) {
                   freshFolders(q);
                   Place older = q;
                   older.M.DataFolder = "qxvemobu";
                   WriteDataFolder(older, 500);
                 },
                 [](Place& q) { mainwin::RefreshAutoBackup(q.M); },
                 afterKill(false, [](Place& q) { core::SweepLeftovers(q.M); }),
                 [](const Place& q) { return core::BackupRoot(q.M); }, home});
  ops.push_back({"export",
                 [&](Place& q) {
                   freshFolders(q);
                   WriteDept(q.Disk / "qxvemo" / "店0", 700, 40);
                   Put(q.Disk / "qxvemo" / "店0" / "sub" / "keep.dat", "the user's folder");
                   Put(q.Disk / "qxvemo" / "passw.dat", "the child's password");
                 },
                 [&](Place& q) {
                   mainwin::WriteExport(q.M, q.Disk / "qxvemo", 0, months, [] { return false; });
                 },
                 afterKill(true, [](Place& q) { mainwin::FinishExport(q.Disk / "qxvemo"); }),
                 diskRoot, disk});
  ops.push_back({"import",
                 [&](Place& q) {
                   freshFolders(q);
                   WriteDept(q.Disk / "qxvemo" / "店0", 900, 40);
                   core::IdCounters ids;
                   ids.LastStaffId = 90000;
                   core::SaveIdCounters(q.Disk / "qxvemo" / "ttid.dat", ids);
                 },
                 [](Place& q) {
                   mainwin::ImportDeptFolder(q.Disk / "qxvemo" / "店0",
                                             core::DeptFolder(q.M, "店0"),
                                             mainwin::ImportMonths(2026, 6));
                   mainwin::MergeIdCounters(q.M, q.Disk / "qxvemo" / "ttid.dat");
                 },
                 afterKill(false, [](Place& q) { core::SweepLeftovers(q.M); }), dataRoot, home,
                 true});
  ops.push_back({"single-file saves", [&](Place& q) { freshFolders(q); },
                 [](Place& q) {
                   // A large month file and the staff file, as a department
                   // switch and the staff screen save them.
                   const fs::path folder = core::DeptFolder(q.M, "店1");
                   core::MonthState s;
                   for (int i = 0; i < 1000; ++i) core::AppendRosterRow(s, 50000 + i);
                   core::SaveMonthData(folder / core::MonthFile(2026, 3), s);
                   std::vector<core::StaffRecord> staff(1000);
                   for (size_t i = 0; i < staff.size(); ++i)
                     staff[i].StaffId = 60000 + static_cast<int32_t>(i);
                   core::SaveStaff(folder / "meibo.dat", staff);
                 },
                 afterKill(false, [](Place& q) { core::SweepLeftovers(q.M); }), dataRoot, home,
                 true});

  int failures = 0;
  const fs::path saved = base.string() + "-saved";
  const fs::path copyBase = base.string() + "-whole";
  for (Operation& op : ops) {
    // The folders are built once and copied back before each round; the
    // operation run whole on a copy gives the new state and its duration.
    op.SetUp(p);
    fs::remove_all(saved);
    fs::copy(base, saved, fs::copy_options::recursive);
    // The old state and the new one, each as what follows a kill leaves it.
    fs::remove_all(copyBase);
    fs::copy(base, copyBase, fs::copy_options::recursive);
    Place whole = Moved(p, base, copyBase);
    op.Next(whole);
    const Tree before = Read(op.Watched(whole));
    fs::remove_all(copyBase);
    fs::copy(saved, copyBase, fs::copy_options::recursive);
    const auto start = Clock::now();
    op.Run(whole);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    op.Next(whole);
    const Tree after = Read(op.Watched(whole));
    fs::remove_all(copyBase);
    std::uniform_int_distribution<long> pick(0, std::max<long>(1, took.count() * 12 / 10));

    Counts counts;
    for (int round = 0; round < rounds; ++round) {
      fs::remove_all(base);
      fs::copy(saved, base, fs::copy_options::recursive);
      const pid_t child = ::fork();
      if (child == 0) {
        op.Run(p);
        ::_exit(0);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(pick(random)));
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      op.Next(p);

      ++counts.Runs;
      const Tree now = Read(op.Watched(p));
      std::string why;
      if (now == before) {
        ++counts.Old;
      } else if (now == after) {
        ++counts.New;
      } else if (op.FileByFile && now.size() == before.size()) {
        for (const auto& [k, v] : now) {
          const auto b = before.find(k);
          const auto a = after.find(k);
          if ((b == before.end() || b->second != v) && (a == after.end() || a->second != v))
            why = "torn or lost " + k;
        }
        if (why.empty()) ++counts.Middle;
      } else {
        why = "a mixed set";
      }
      const auto left = Leftovers(op.Around(p));
      if (why.empty() && !left.empty()) why = "leftover " + left.front();
      if (!why.empty()) {
        ++counts.Bad;
        std::fprintf(stderr, "%s round %d: %s\n", op.Name, round, why.c_str());
      }
    }
    failures += counts.Bad;
    std::printf("%-18s %4d kills (whole run %lld ms): %4d old, %4d new, %4d some files new "
                "(each whole), %d bad\n",
                op.Name, counts.Runs, static_cast<long long>(took.count() / 1000), counts.Old,
                counts.New, counts.Middle, counts.Bad);
    std::fflush(stdout);
  }
  fs::remove_all(saved);
  fs::remove_all(base);
  return failures == 0 ? 0 : 1;
}
