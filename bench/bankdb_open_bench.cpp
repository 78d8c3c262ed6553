// The opening of the bank database, which a run pays once, where a screen or
// an export first uses it: the installed database (1,146 banks and 28,944
// branches; scale 1) and one ten times its size (2,900 banks of 100 branches
// each; scale 10). Beside the whole opening (schema, bounds and SQLite's own
// integrity check): that check alone and the quick check alone on the same
// file (ms_full_check, ms_quick_check), against the bare read of the file
// (x_raw) and SQLite's own plain pass over its two tables (x_own).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "FirstRun.h"
#include "Floor.h"
#include "platform/BankDatabase.h"

namespace {

namespace fs = std::filesystem;

class Databases {
 public:
  Databases() : dir_(fs::temp_directory_path() / ("bankdb_open_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~Databases() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The database of a scale, made on first use; empty when it cannot be.
  fs::path At(int scale) {
    if (const auto known = made_.find(scale); known != made_.end()) return known->second;
    const fs::path file = dir_ / ("db2_" + std::to_string(scale) + ".sqlite");
    bool ok = false;
    if (scale == 1) {
      std::error_code ec;
      ok = fs::copy_file(fs::path(QXVEMO_PROGRAM_DIR) / "db2.sqlite", file, ec);
    } else {
      platform::BankDatabase db;
      ok = db.Open(file.string()) && db.Begin();
      for (int bank = 1; ok && bank <= 290 * scale; ++bank) {
        ok = db.InsertBank(bank, "ｻﾝｲｽﾐﾄﾓｷﾞﾝｺｳ", "三井住友銀行" + std::to_string(bank));
        for (int branch = 1; ok && branch <= 100; ++branch)
          ok = db.InsertBranch(bank, branch, "ｼﾌﾞﾔﾁﾕｳｵｳ", "渋谷中央支店" + std::to_string(branch));
      }
      ok = ok && db.Commit();
    }
    return made_[scale] = ok ? file : fs::path();
  }

 private:
  fs::path dir_;
  std::map<int, fs::path> made_;
};

Databases& Made() {
  static Databases d;
  return d;
}

// One statement on a read-only connection of SQLite's own, stepped through.
void Run(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
}

void BM_OpenBankDatabase(benchmark::State& state) {
  const fs::path file = Made().At(static_cast<int>(state.range(0)));
  if (file.empty()) {
    state.SkipWithError("no bank database (the installed one is built from the npm data)");
    return;
  }
  const auto open = [&] {
    platform::BankDatabase db;
    if (!db.Open(file.string())) state.SkipWithError("the database was refused");
  };
  bench::FirstRun(state, bench::SizedName("BM_OpenBankDatabase", state.range(0)), open);
  const double raw = bench::BestSeconds([&] { bench::RawRead({file}); });
  const double scan = bench::BestSeconds([&] {
    Run(file,
        "SELECT (SELECT count(*) || max(length(\"漢字金融機関名\")) FROM \"金融機関コード\") || "
        "(SELECT count(*) || max(length(\"漢字支店名\")) FROM \"支店コード\")");
  });
  state.counters["ms_full_check"] =
      1e3 * bench::BestSeconds([&] { Run(file, "PRAGMA integrity_check(1)"); });
  state.counters["ms_quick_check"] =
      1e3 * bench::BestSeconds([&] { Run(file, "PRAGMA quick_check(1)"); });
  bench::Ratios ratios(raw, scan);
  for (auto _ : state) ratios.Time(open);
  ratios.Report(state);
}
BENCHMARK(BM_OpenBankDatabase)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
