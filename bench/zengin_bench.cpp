// The Zengin export of a department of 100, 300 and 1,001 employees at banks
// and branches spread over the installed bank database (1,146 banks and
// 28,944 branches): the walk over banks and branches and the records,
// against the bare read of the database file (x_raw) and SQLite's own read
// of its two tables (x_own), measured in the same run.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Floor.h"
#include "core/DataModel.h"
#include "platform/BankDatabase.h"
#include "transfer/TransferFee.h"
#include "transfer/TransferWalk.h"
#include "transfer/Zengin.h"

namespace {

namespace fs = std::filesystem;

// Keeps one scratch copy of the bank database and the departments built from its rows, for the
// whole process. The constructor points the program at the copy, reads its branches and fills
// `depts_`; the const methods then only read that state, so the timed runs can repeat on the same
// data.
class LargeRun {
 public:
  LargeRun() {
    // The process id keeps two runs at the same time apart; `copy_file` throws when its target
    // already exists.
    dir_ = fs::temp_directory_path() / ("zengin_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    db_ = dir_ / "db2.sqlite";
    fs::copy_file(fs::path(QXVEMO_PROGRAM_DIR) / "db2.sqlite", db_);
    // Set before the first `DEMain` call here, so that the branches below come from the copy.
    platform::SetBankDatabasePath(db_.string());

    // Every 29th branch of the database gets one employee.
    struct Row {
      int bank, branch;
      std::string bankName, branchName;
    };
    std::vector<Row> rows;
    sqlite3* db = platform::DEMain().Handle();
    sqlite3_stmt* st = nullptr;
    // The join drops a branch whose bank code has no bank, and the order by rowid gives each
    // employee the same branch on every run over the same file.
    sqlite3_prepare_v2(db,
                       "SELECT b.\"金融機関コード\", s.\"支店コード\", b.\"漢字金融機関名\", "
                       "s.\"漢字支店名\" FROM \"支店コード\" s JOIN \"金融機関コード\" b USING "
                       "(\"金融機関コード\") ORDER BY s.rowid",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      // SQLite's text pointers last only until the next step, so the row takes its own strings.
      rows.push_back({sqlite3_column_int(st, 0), sqlite3_column_int(st, 1),
                      reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                      reinterpret_cast<const char*>(sqlite3_column_text(st, 3))});
    }
    sqlite3_finalize(st);
    branchRows_ = static_cast<int>(rows.size());

    for (const int people : {100, 300, 1001}) Add(people, rows);
  }
  ~LargeRun() {
    // The path is cleared before the folder goes, so that the setting doesn't name a deleted file.
    platform::SetBankDatabasePath({});
    fs::remove_all(dir_);
  }

  struct Department {
    core::DataModel m;
    std::vector<double> net;
  };
  // A template because `Row` is local to the constructor and can't be named here. Staff and `net`
  // grow together: `net[i]` is the pay of `Staff[i]`.
  template <typename Row>
  void Add(int people, const std::vector<Row>& rows) {
    core::DataModel& m = depts_[people].m;
    std::vector<double>& net = depts_[people].net;
    core::DepartmentRecord d;
    d.DeptName = "本店";
    d.TransferKind = 1;
    d.CompanyCode = "1234567890";
    d.CompanyKanaName = "ｶ)ﾃｽﾄ";
    d.BankName = rows[0].bankName;
    d.BranchName = rows[0].branchName;
    d.BankCode = std::to_string(rows[0].bank);
    d.BranchCode = std::to_string(rows[0].branch);
    d.AccountNumber = "1234567";
    m.Departments = {d};
    core::CopyDepartmentLists(m);
    for (int i = 0; i < people; ++i) {
      // The remainder wraps past the last row: with 28,944 rows, employee 998 gets row 28,942 and
      // employee 999 row 27. A department of 100 reaches only row 2,871, so smaller ones cover
      // just the front of the table.
      const Row& r = rows[(static_cast<size_t>(i) * 29) % rows.size()];
      core::StaffRecord s;
      s.StaffName = "従業員 " + std::to_string(i);
      s.StaffId = i + 1;
      s.PayeeBankName = r.bankName;
      s.PayeeBranchName = r.branchName;
      s.PayeeAccountKind = "普通";
      s.StaffTexts[core::staff_text::kBankCode] = std::to_string(r.bank);
      s.StaffTexts[core::staff_text::kBranchCode] = std::to_string(r.branch);
      s.StaffTexts[core::staff_text::kAccountNumber] = std::to_string(1000000 + i);
      s.StaffTexts[core::staff_text::kAccountHolder] = "ﾔﾏﾀﾞ ﾀﾛｳ";
      s.StaffTexts[core::staff_text::kEmployeeNumber] = std::to_string(i);
      m.Staff.push_back(std::move(s));
      net.push_back(200000.0 + i);
    }
    m.TransferFees[2][4] = 100;
    m.TransferFees[3][4] = 200;
    m.TransferFees[4][4] = 400;
  }

  // Fees, account rows and the walk are worked out anew on each call, so a timed run pays for all
  // of them and not just for building the records.
  transfer::ZenginResult Export(int people) const {
    const core::DataModel& m = depts_.at(people).m;
    const std::vector<double>& net = depts_.at(people).net;
    platform::BankDatabase& db = platform::DEMain();
    const core::DepartmentRecord& d = m.Departments[0];
    const std::vector<float> fees = transfer::EmployeeFees(m, net);
    const auto account = transfer::FindAccountRows(db, d.BankName, d.BranchName);
    const auto pairs = transfer::TransferWalk(db, m.Staff);
    // Holds pointers to locals and to the stored department, so it must not outlive this call.
    transfer::ZenginInput in;
    in.Dept = &d;
    in.Account = account;
    in.Staff = &m.Staff;
    in.NetPay = &net;
    in.Fees = &fees;
    in.Pairs = &*pairs;
    in.TransferMonth = 3;
    in.TransferDay = 25;
    return transfer::BuildZengin(in);
  }
  // SQLite's read of every row of the two tables.
  void ReadTables() const {
    sqlite3* db = platform::DEMain().Handle();
    for (const char* sql : {"SELECT * FROM \"金融機関コード\"", "SELECT * FROM \"支店コード\""}) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
      // Each column is fetched as text because stepping alone would leave the values unconverted.
      while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c)
          benchmark::DoNotOptimize(sqlite3_column_text(st, c));
      sqlite3_finalize(st);
    }
  }
  const fs::path& DbFile() const { return db_; }
  int BranchRows() const { return branchRows_; }

 private:
  fs::path dir_;
  fs::path db_;
  std::map<int, Department> depts_;
  int branchRows_ = 0;
};

const LargeRun& Run() {
  // Built on the first call, which comes before the timed loop, and shared by the three sizes.
  static const LargeRun run;
  return run;
}

void BM_ZenginExport(benchmark::State& state) {
  const LargeRun& run = Run();
  const double floor = bench::BestSeconds([&] { bench::RawRead({run.DbFile()}); });
  const double own = bench::BestSeconds([&] { run.ReadTables(); });
  bench::Ratios ratios(floor, own);
  size_t records = 0;
  for (auto _ : state)
    ratios.Time([&] {
      // The result dies inside the lambda, so freeing it belongs to the run; only the count is
      // carried out.
      const transfer::ZenginResult z = run.Export(static_cast<int>(state.range(0)));
      records = z.Records.size();
      benchmark::DoNotOptimize(z.Text.data());
    });
  ratios.Report(state);
  state.counters["records"] = static_cast<double>(records);
  state.counters["branches"] = run.BranchRows();
}
// Each size must be one the constructor built, since `Export` looks it up with `at`, which throws
// for others.
BENCHMARK(BM_ZenginExport)->Arg(100)->Arg(300)->Arg(1001)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
