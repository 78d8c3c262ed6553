// The bank database as a file from elsewhere (a replaced db2.sqlite): the
// program's open with its defensive settings, schema check, bounds and
// SQLite's own integrity check, then the reads of the masters and the
// transfer walk, a stored choice and a stored change. Nothing may crash; a
// file the open takes is whole and holds no more than the bounds; and what
// the program writes into it, it opens again.
#include <sqlite3.h>

#include <cstdlib>
#include <string_view>

#include "FuzzFile.h"
#include "platform/BankDatabase.h"

namespace {

int Characters(std::string_view s) {
  int n = 0;
  for (char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

void Require(bool what) {
  if (!what) std::abort();
}

// SQLite's full check: on a file whose index disagrees with its table, the
// index-driven query and the pass over the table may well differ, and a
// write may land on a row beside it.
bool Sound(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0) &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* leftover : {"db2.sqlite-journal", "db2.sqlite-wal", "db2.sqlite-shm"})
    std::filesystem::remove(fuzz::Folder() / leftover);
  const std::string path = fuzz::Put("db2.sqlite", data, size).string();
  platform::BankDatabase db;
  if (!db.Open(path)) return 0;

  Require(Sound(db.Handle()));
  platform::Recordset& banks = db.rsBKCMD();
  Require(banks.RecordCount() <= platform::kMaxBanks);
  // The walk's one pass gives each bank the rows the branch query gives it.
  std::unordered_map<int64_t, std::vector<platform::BankDatabase::BranchRow>> all;
  const bool read = db.ReadBranches([](int64_t, std::string_view) { return true; }, all);
  for (banks.MoveFirst(); !banks.IsEOF(); banks.MoveNext()) {
    Require(Characters(banks.Value("カナ金融機関名")) <= platform::kMaxKanaName);
    Require(Characters(banks.Value("漢字金融機関名")) <= platform::kMaxKanjiName);
    const int32_t code = banks.IntValue("金融機関コード");
    db.LoadBranches(code);
    platform::Recordset& branches = db.rsCHSUBCMD();
    Require(branches.RecordCount() <= platform::kMaxBranchesPerBank);
    for (branches.MoveFirst(); !branches.IsEOF(); branches.MoveNext()) {
      Require(Characters(branches.Value("カナ支店名")) <= platform::kMaxKanaName);
      Require(Characters(branches.Value("漢字支店名")) <= platform::kMaxKanjiName);
    }
    if (read) {
      const std::vector<platform::BankDatabase::BranchRow>& rows = all[code];
      Require(static_cast<int>(rows.size()) == branches.RecordCount());
      for (size_t i = 0; i < rows.size(); ++i) {
        branches.MoveTo(static_cast<int>(i));
        // Every text read one way (up to a NUL inside it, as length() counts).
        Require(rows[i].Kanji == branches.Value("漢字支店名"));
        Require(rows[i].Kana == branches.Value("カナ支店名"));
        Require(rows[i].Code == branches.IntValue("支店コード"));
      }
    }
  }
  db.SetKariBank(banks.RecordCount());
  db.SetKariBranch(1);
  if (banks.MoveFirst() && !banks.IsEOF()) {
    banks.SetValue("カナ金融機関名", "ｱ");
    if (!banks.Update()) banks.CancelUpdate();
  }
  // What was stored is read again.
  db.Close();
  Require(db.Open(path));
  return 0;
}
