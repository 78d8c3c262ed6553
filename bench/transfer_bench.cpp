// The daily list's transfer bookkeeping for a large department (1,001
// employees, 1,001 transfers): making the transfer states final with the
// employee file written, and the month's confirmed-transfer file, each
// against the bare write of the same bytes (x_raw); and the transfer detail
// sheet of 1,001 lines recorded as the printer receives it.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Floor.h"
#include "GuiMain.h"
#include "PageCount.h"
#include "LargeDept.h"
#include "transfer/TransferSheets.h"
#include "transfer/TransferStates.h"

namespace {

constexpr int kPeople = 1001;

bench::LargeDept& Dept() {
  // Destroyed at exit, which deletes its folder.
  static const std::unique_ptr<bench::LargeDept> dept = [] {
    auto d = std::make_unique<bench::LargeDept>("transfer");
    d->AddStaff(
        kPeople,
        [](core::StaffRecord& s, int i) {
          s.StaffTexts[core::staff_text::kEmployeeNumber] = std::to_string(i);
          s.StaffTexts[core::staff_text::kBankCode] = std::to_string(i % 97);
          s.StaffTexts[core::staff_text::kBranchCode] = std::to_string(i % 211);
          s.StaffTexts[core::staff_text::kAccountNumber] = std::to_string(1000000 + i);
          s.StaffTexts[core::staff_text::kAccountHolder] = "ﾔﾏﾀﾞ ﾀﾛｳ";
          s.PayeeBankName = "三井住友";
          s.PayeeBranchName = "本店営業部";
          s.FirstTransferState = static_cast<int16_t>(i % 3);
          s.AccountChangedState = static_cast<int16_t>((i + 1) % 3);
        },
        true);
    for (int i = 0; i < kPeople; ++i)
      d->model.TransferRecords.push_back({i + 1, 200000.0f + static_cast<float>(i), 210,
                                          199790.0f + static_cast<float>(i),
                                          static_cast<int16_t>(i % 97),
                                          static_cast<int16_t>(i % 211)});
    return d;
  }();
  return *dept;
}

// The program's write, then the bare write of the bytes it left.
void Compare(benchmark::State& state, const char* file, const std::function<void()>& write) {
  write();
  const auto bytes = bench::BytesOf({Dept().folder / file});
  const std::filesystem::path raw = Dept().drive / "raw";
  std::filesystem::create_directories(raw);
  const double floor = bench::BestSeconds([&] { bench::RawWrite(raw, bytes, true); });
  bench::Ratios ratios(floor, 0);
  for (auto _ : state) ratios.Time(write);
  ratios.Report(state);
  state.counters["bytes"] = static_cast<double>(bytes[0].second.size());
}

void BM_ConfirmStates(benchmark::State& state) {
  core::DataModel& m = Dept().model;
  const std::vector<core::StaffRecord> before = m.Staff;
  Compare(state, "meibo.dat", [&] {
    m.Staff = before;  // pending states each time, so that every run moves them
    if (transfer::kakuteiDT(m, 0, false) != core::FileResult::Ok) state.SkipWithError("write");
  });
}
BENCHMARK(BM_ConfirmStates)->Unit(benchmark::kMillisecond);

void BM_ConfirmedTransfers(benchmark::State& state) {
  core::DataModel& m = Dept().model;
  Compare(state, core::ConfirmedTransferFileName(m.CurYear, m.CurMonth).c_str(), [&] {
    if (transfer::KakuData(m, 0) != core::FileResult::Ok) state.SkipWithError("write");
  });
}
BENCHMARK(BM_ConfirmedTransfers)->Unit(benchmark::kMillisecond);

using bench::CountingSink;

void BM_TransferSheet(benchmark::State& state) {
  std::vector<core::TransferLine> lines(kPeople);
  for (int i = 0; i < kPeople; ++i)
    lines[i] = {"三井住友", std::to_string(i % 97), "本店営業部", std::to_string(i % 211),
                "普通", std::to_string(1000000 + i), "ﾔﾏﾀﾞ ﾀﾛｳ", "200,000", "210", "199,790"};
  const transfer::TransferSheetData d{&lines, kPeople, {kPeople, 2e8, 2e8, 2e5}, 2024, 5};
  CountingSink sink;
  platform::PrintSink* previous = platform::SetPrintSink(&sink);
  for (auto _ : state) {
    platform::PrintJob job;
    transfer::DrawTransferSheet(job, d);
    if (!job.EndDoc()) state.SkipWithError("print failed");
  }
  platform::SetPrintSink(previous);
  state.counters["pages"] = static_cast<double>(sink.pages);
}
BENCHMARK(BM_TransferSheet)->Unit(benchmark::kMillisecond);

}  // namespace

// The print job measures its texts with fonts, which need a GUI application.
int main(int argc, char** argv) {
  return bench::RunWithApplication<QGuiApplication>(argc, argv);
}
