#pragma once
// The large department the benchmarks share: a data folder of its own under
// the temporary folder, departments of generated employees, and month files
// of 2024 whose rows the benchmark fills.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Floor.h"
#include "core/DataModel.h"
#include "core/Paths.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DayFlagFile.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"

namespace bench {

namespace fs = std::filesystem;

class LargeDept {
 public:
  // A data folder named after the benchmark, with the departments `names`
  // (the first one current) in its department table; CurYear/CurMonth
  // 2024/5, closing day 20.
  explicit LargeDept(const std::string& bench, std::vector<std::string> names = {"本店"}) {
    drive = fs::temp_directory_path() / ("qxvemo_" + bench + "_" + std::to_string(::getpid()));
    fs::remove_all(drive);
    model.DataDrive = drive.string();
    for (size_t i = 0; i < names.size(); ++i) {
      core::DepartmentRecord d;
      d.DeptName = names[i];
      d.DeptId = static_cast<int32_t>(i + 1);
      model.Departments.push_back(d);
      fs::create_directories(core::DeptFolder(model, names[i]));
    }
    core::CopyDepartmentLists(model);
    core::SaveDepartments(core::GlobalFile(model, "rozive.dat"), model);
    model.CurDept = 0;
    folder = core::DeptFolder(model, names[0]);
    model.CurYear = 2024;
    model.CurMonth = 5;
    model.MonthDays = 31;
    model.ClosingDay = 20;
  }
  ~LargeDept() { fs::remove_all(drive); }
  LargeDept(const LargeDept&) = delete;
  LargeDept& operator=(const LargeDept&) = delete;

  // `people` employees with IDs from 1, each shaped by `shape` (given its
  // index), as model.Staff and, with `save`, as the current department's
  // meibo.dat.
  void AddStaff(int people, const std::function<void(core::StaffRecord&, int)>& shape = {},
                bool save = false) {
    for (int i = 0; i < people; ++i) {
      core::StaffRecord s;
      s.StaffId = i + 1;
      s.StaffName = "社員" + std::to_string(i + 1);
      if (shape) shape(s, i);
      model.Staff.push_back(s);
    }
    if (save) core::SaveStaff(folder / "meibo.dat", model.Staff);
  }

  // The month file of 2024/`month` in `in` (the current department when
  // empty) with a row for each of the first `rows` employees, each filled by
  // `fill` (given the employee's index), and the month's default day flags.
  void WriteMonth(int month, int rows, const std::function<void(core::RosterRecord&, int)>& fill,
                  const fs::path& in = {}) const {
    const fs::path to = in.empty() ? folder : in;
    core::MonthState m;
    for (int i = 0; i < rows; ++i) {
      core::RosterRecord& r = m.MonthData[static_cast<size_t>(core::AppendRosterRow(m, i + 1))];
      if (fill) fill(r, i);
    }
    core::SaveMonthData(to / core::MonthFile(2024, month), m);
    core::BuildDefaultDayFlags(2024, month, m.MonthDayFlags);
    core::SaveDayFlags(to / core::DayFlagFile(2024, month), m);
  }

  // The timecard benchmarks' department: `people` employees with an hourly
  // wage each, closing day 20, April and May with a clock-in and a clock-out
  // on days 1-30, and the confirmed pay of May for every second employee.
  void WriteTimecardMonths(int people) {
    AddStaff(
        people,
        [](core::StaffRecord& s, int i) {
          s.WageHistory.push_back({2023, 1, 1, 1000.0f + static_cast<float>(i % 7) * 50});
        },
        true);
    core::ClosingDays c;
    c.ClosingDay = 20;
    core::SaveClosingDays(folder / "simebi.dat", c);
    std::mt19937 rng(17);
    for (int month : {4, 5})
      WriteMonth(month, people, [&rng](core::RosterRecord& r, int) {
        for (int d = 1; d <= 30; ++d) {
          r.CardInHour[d] = static_cast<int16_t>(6 + rng() % 12);
          r.CardInMinute[d] = static_cast<int16_t>(rng() % 60);
          r.CardLeaveHour[d] = static_cast<int16_t>(r.CardInHour[d] + 8);
          r.CardLeaveMinute[d] = static_cast<int16_t>(rng() % 60);
        }
      });
    std::vector<core::ConfirmedPayRecord> kkd(static_cast<size_t>(people / 2));
    for (size_t i = 0; i < kkd.size(); ++i) kkd[i].StaffId = static_cast<int32_t>(2 * i + 2);
    core::SaveConfirmedPay(folder / core::ConfirmedPayFile(2024, 5), kkd);
  }

  // The month and day-flag files of the months, in that order per month.
  std::vector<fs::path> MonthFiles(std::initializer_list<int> months) const {
    std::vector<fs::path> files;
    for (int month : months) {
      files.push_back(folder / core::MonthFile(2024, month));
      files.push_back(folder / core::DayFlagFile(2024, month));
    }
    return files;
  }

  fs::path drive;
  fs::path folder;  // the current department's
  core::DataModel model;
};

// The department sizes a job is measured at, so that its growth shows: a
// small shop, a middle one and the largest a department can be.
inline void PeopleSizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(300)->Arg(1001);
}

// The department `D` of `people` employees, made once per run on first use
// (and removed at the end of the run).
template <typename D>
D& DeptOfSize(int people) {
  static std::map<int, std::unique_ptr<D>> made;
  std::unique_ptr<D>& d = made[people];
  if (!d) d = std::make_unique<D>(people);
  return *d;
}

// The floor and the program's own parse of month files with their day
// flags, given in pairs (month file, day-flag file, ...).
inline Ratios MonthFileRatios(const std::vector<fs::path>& files) {
  const double raw = BestSeconds([&] { RawRead(files); });
  const double own = BestSeconds([&] {
    for (size_t i = 0; i + 1 < files.size(); i += 2) {
      core::MonthState m;
      core::LoadMonthData(files[i], m);
      core::LoadDayFlags(files[i + 1], m);
    }
  });
  return Ratios(raw, own);
}

}  // namespace bench
