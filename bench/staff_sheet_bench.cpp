// "全て" of the employee data sheet for departments of 100, 300 and 1,001
// employees (four-line remarks and a wage history each, 2,001 shift kinds),
// recorded as the print sink receives it, against the bare read of the
// department's meibo.dat.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FirstRun.h"
#include "GuiMain.h"
#include "LargeDept.h"
#include "PageCount.h"
#include "core/DataModel.h"
#include "core/FileBounds.h"
#include "core/files/StaffFile.h"
#include "platform/FileSystem.h"
#include "platform/ui/PrintJob.h"
#include "staff/EmployeeSheet.h"

namespace {

namespace fs = std::filesystem;
// Also the range of the shift kind ids: the constructor numbers them k + 1, so 1 to 2,001, and the
// weekly patterns wrap at this value to stay within them.
constexpr int kKinds = 2001;

// Holds the same employees twice: as meibo.dat on disk, which the bare reads use, and in the
// model, which the sheets are printed from. The folder lives as long as the object.
struct Department {
  explicit Department(int people) {
    // The head count is in the name because departments of several sizes can exist in one process,
    // and the process id because several processes can run; each destructor must delete only its
    // own folder.
    dir = fs::temp_directory_path() /
          ("qxvemo_sheet_bench_" + std::to_string(people) + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    core::DepartmentRecord d;
    d.DeptName = "本店";
    for (size_t i = 0; i < core::DefaultItemNames().size(); ++i)
      d.ItemNames[i] = core::DefaultItemNames()[i];
    model.Departments = {d};
    // Gets nothing but the model, so the department with its item names has to be in it before
    // this call.
    core::CopyDepartmentLists(model);
    for (int k = 0; k < kKinds; ++k)
      model.ShiftKinds.push_back({k + 1, "勤務" + std::to_string(k + 1), "勤", {}});
    for (int t = 0; t < 50; ++t)
      model.EmploymentTypes.push_back({t + 1, "種別" + std::to_string(t + 1), "種"});
    std::vector<core::StaffRecord> staff(static_cast<size_t>(people));
    for (int i = 0; i < people; ++i) {
      core::StaffRecord& s = staff[static_cast<size_t>(i)];
      s.StaffName = "従業員" + std::to_string(i);
      s.StaffId = i + 1;
      // Every tenth person, i = 3, 13, 23 and so on, is retired: 10 of 100 people. The page check
      // in BM_PrintAllSheets still expects a page for each of them.
      s.Retired = i % 10 == 3 ? 1 : 0;
      // Stays within the 50 employment types made above: i = 49 gives id 50 and i = 50 starts
      // again at 1.
      s.EmpTypeId() = 1 + i % 50;
      s.StaffTexts[core::staff_text::kEmployeeNumber] = "E" + std::to_string(10000 + i);
      s.StaffTexts[core::staff_text::kHomeAddressRest] =
          "一丁目二番三号グランドメゾン千代田四〇五号室";
      s.StaffTexts[core::staff_text::kTel] = "03-1234-5678";
      s.StaffTexts[core::staff_text::kNearestStation] = "東京";
      s.StaffTexts[core::staff_text::kCommuteHours] = "1";
      s.StaffTexts[core::staff_text::kCommuteMinutes] = "30";
      s.HomePrefecture = "東京都";
      s.HomeCity = "千代田区";
      s.HomeTown = "丸の内";
      // The mark ∨∧ separates the lines of a remark, so the three marks here make the four lines.
      s.Remarks[0] =
          "入社時に研修を受講済み。資格：調理師免許、衛生管理者。∨∧"
          "土日の勤務は月二回まで可。∨∧夜間の勤務は不可。∨∧緊急時は携帯電話へ連絡すること。";
      s.StaffDateYear = {2015, 45};
      s.StaffDateMonth = {4, 3};
      s.StaffDateDay = {1, 12};
      // The second entry differs from person to person: i = 0 gives kind 1 and i = 1000 gives kind
      // 1,001, so a large department refers to many different kinds.
      s.WeeklyPattern = {0, static_cast<int16_t>(1 + i % kKinds), 2, 3, 4, 5, 9999, 0};
      for (int w = 0; w < 5; ++w)
        s.WageHistory.push_back({static_cast<int16_t>(2020 + w), 4, 1, 1000.0f + 25.5f * w});
      s.AllowanceTexts = {"500", "10000", "", "3000", "", ""};
      s.DeductionTexts = {"1200", "", "", "", "", ""};
      s.InsurancePremiums = {12345.5f, 23456, 0, 678};
      s.PayeeBankName = "みずほ銀行";
      s.PayeeBranchName = "本店";
      s.PayeeAccountKind = "普通";
      s.StaffTexts[core::staff_text::kAccountNumber] = "1234567";
      s.StaffTexts[core::staff_text::kAccountHolder] = "ｼﾞｭｳｷﾞｮｳｲﾝ";
    }
    // The list is saved and then loaded into the model, so the sheets are printed from what a load
    // yields and not from the records built here. A failure of either step ends the process, since
    // figures for a partly built department would mean nothing.
    if (core::SaveStaff(Meibo(), staff) != core::FileResult::Ok) std::abort();
    if (core::LoadStaff(Meibo(), model.Staff) != core::FileResult::Ok) std::abort();
  }
  ~Department() { fs::remove_all(dir); }
  fs::path Meibo() const { return dir / "meibo.dat"; }

  fs::path dir;
  core::DataModel model;
};

const Department& Dept(int people) {
  return bench::DeptOfSize<Department>(people);
}

using bench::CountingSink;

// Seconds per bare read of meibo.dat, best of a few runs.
double BareReadSeconds(const Department& d) {
  // Larger than any real read, so the first run replaces it. The minimum is kept because other
  // activity on the machine can only lengthen a read.
  double best = 1e9;
  for (int k = 0; k < 20; ++k) {
    // A new string for each run, made before the clock starts, so the time includes getting the
    // memory for the bytes.
    std::string bytes;
    const auto t0 = std::chrono::steady_clock::now();
    platform::ReadWholeFile(d.Meibo(), bytes, core::LargestFileSize("meibo.dat"));
    benchmark::DoNotOptimize(bytes.data());
    best = std::min(best,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

// Prints the whole document to a sink that counts pages, and divides the mean time per run by the
// bare read of the same department's file. With 0.5 s per run and a bare read of 0.002 s,
// x_bare_read is 250 and floor_ms is 2.
void BM_PrintAllSheets(benchmark::State& state) {
  const int people = static_cast<int>(state.range(0));
  const Department& d = Dept(people);
  const core::DataModel& model = d.model;
  CountingSink sink;
  // The sink is a local variable, so the previous one must be put back before this function
  // returns; otherwise later print jobs would reach a destroyed object.
  platform::PrintSink* previous = platform::SetPrintSink(&sink);
  // One complete print job, used for both the first run and the timed loop so that the two figures
  // measure the same work.
  const auto print = [&] {
    platform::PrintJob job;
    staff::PrintSheetDocument(job, model, staff::SheetChoice::All, {2026, 12, 16});
    if (!job.EndDoc()) state.SkipWithError("print failed");
  };
  bench::FirstRun(state, bench::SizedName("BM_PrintAllSheets", people), print);
  const double bare = BareReadSeconds(d);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) print();
  const double per = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                     static_cast<double>(state.iterations());
  platform::SetPrintSink(previous);
  // The same sink serves every run, yet the count is compared with one document's pages, so this
  // holds only while the sink counts each document afresh.
  if (sink.pages != static_cast<size_t>(people)) state.SkipWithError("one page per employee");
  state.counters["pages"] = static_cast<double>(sink.pages);
  state.counters["x_bare_read"] = per / bare;
  state.counters["floor_ms"] = bare * 1e3;
}
// PeopleSizes supplies the head counts, which reach the benchmark as state.range(0).
BENCHMARK(BM_PrintAllSheets)->Apply(bench::PeopleSizes)->Unit(benchmark::kMillisecond);

void BM_ReadMeiboBytes(benchmark::State& state) {
  // Kept across the iterations, unlike the string in BareReadSeconds, so this figure and floor_ms
  // need not agree exactly.
  std::string bytes;
  for (auto _ : state) {
    platform::ReadWholeFile(Dept(1001).Meibo(), bytes, core::LargestFileSize("meibo.dat"));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadMeiboBytes)->Unit(benchmark::kMillisecond);

}  // namespace

// The print job measures its texts with fonts, which need a GUI application.
int main(int argc, char** argv) {
  return bench::RunWithApplication<QGuiApplication>(argc, argv);
}
