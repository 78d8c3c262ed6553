#include "platform/BankDatabase.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"

namespace platform {
namespace {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS \"金融機関コード\" ("
    " \"金融機関コード\" INTEGER NOT NULL UNIQUE,"
    " \"カナ金融機関名\" TEXT NOT NULL DEFAULT '',"
    " \"漢字金融機関名\" TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS \"支店コード\" ("
    " \"金融機関コード\" INTEGER NOT NULL,"
    " \"支店コード\" INTEGER NOT NULL,"
    " \"カナ支店名\" TEXT NOT NULL DEFAULT '',"
    " \"漢字支店名\" TEXT NOT NULL DEFAULT '',"
    " UNIQUE (\"金融機関コード\", \"支店コード\"));"
    "CREATE TABLE IF NOT EXISTS \"かり\" ("
    " \"銀行\" INTEGER NOT NULL DEFAULT 0,"
    " \"支店\" INTEGER NOT NULL DEFAULT 0);";

std::string Quote(std::string_view name) {
  return "\"" + std::string(name) + "\"";
}

// A code column's text as a whole number: leading blanks skipped, a fraction
// rounded half to even, anything else 0.
int64_t CodeOf(const std::string& text) {
  const char* p = text.c_str();
  char* end = nullptr;
  double v = std::strtod(p, &end);
  if (end == p) return 0;
  return static_cast<int64_t>(std::nearbyint(v));
}

std::string& PathOverride() {
  static std::string path;
  return path;
}

struct CopyPaths {
  std::string installed;
  std::string copy;
};
CopyPaths& WorkingCopy() {
  static CopyPaths paths;
  return paths;
}

// Makes the working copy from the installed database when it does not exist
// yet; without an installed one the copy starts empty (Open creates it).
void EnsureWorkingCopy(const CopyPaths& p) {
  if (p.copy.empty() || FileExists(p.copy)) return;
  std::string bytes;
  if (FileExists(p.installed) && ReadWholeFile(p.installed, bytes))
    WriteFileAtomically(p.copy, bytes);
}

}  // namespace

// ---- Recordset ----

int Recordset::ColumnIndex(std::string_view column) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] == column) return static_cast<int>(i);
  return -1;
}

void Recordset::Load() {
  rows_.clear();
  pos_ = -1;
  pending_ = adding_ = false;
  open_ = true;
  if (!db_ || !db_->db_) return;
  std::string sql = "SELECT rowid";
  for (const auto& c : columns_) sql += ", " + Quote(c);
  sql += " FROM " + Quote(table_);
  if (!where_.empty()) sql += " WHERE " + Quote(where_) + " = ?";
  sql += " ORDER BY rowid";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_->db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return;
  if (!where_.empty()) sqlite3_bind_int(st, 1, param_);
  while (sqlite3_step(st) == SQLITE_ROW) {
    Row r;
    r.rowid = sqlite3_column_int64(st, 0);
    for (size_t i = 0; i < columns_.size(); ++i) {
      const unsigned char* t = sqlite3_column_text(st, static_cast<int>(i) + 1);
      r.values.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    rows_.push_back(std::move(r));
  }
  sqlite3_finalize(st);
  if (sortColumn_ >= 0) {
    const int c = sortColumn_;
    sortColumn_ = -1;
    Sort(columns_[c]);
  }
  pos_ = rows_.empty() ? -1 : 0;
}

bool Recordset::StorePending() {
  if (!pending_ && !adding_) return true;
  return Update();
}

bool Recordset::MoveTo(int position) {
  if (!StorePending()) return false;
  pos_ = std::clamp(position, -1, RecordCount());
  return true;
}
bool Recordset::MoveFirst() {
  return MoveTo(rows_.empty() ? -1 : 0);
}
bool Recordset::MoveLast() {
  return MoveTo(RecordCount() - 1);
}
bool Recordset::MoveNext() {
  return MoveTo(pos_ + 1);
}
bool Recordset::MovePrevious() {
  return MoveTo(pos_ - 1);
}

std::string Recordset::Value(std::string_view column) const {
  const int c = ColumnIndex(column);
  if (c < 0) return {};
  if (pending_ || adding_) return edit_.values[c];
  if (pos_ < 0 || pos_ >= RecordCount()) return {};
  return rows_[pos_].values[c];
}

int32_t Recordset::IntValue(std::string_view column) const {
  return static_cast<int32_t>(CodeOf(Value(column)));
}

void Recordset::SetValue(std::string_view column, std::string_view value) {
  const int c = ColumnIndex(column);
  if (c < 0) return;
  if (!pending_ && !adding_) {
    if (pos_ < 0 || pos_ >= RecordCount()) return;
    edit_ = rows_[pos_];
    pending_ = true;
  }
  edit_.values[c] = std::string(value);
}

void Recordset::Sort(std::string_view column) {
  const int c = ColumnIndex(column);
  if (c < 0) return;
  StorePending();
  const int64_t current = (pos_ >= 0 && pos_ < RecordCount()) ? rows_[pos_].rowid : -1;
  const bool num = numeric_[c];
  std::stable_sort(rows_.begin(), rows_.end(), [c, num](const Row& a, const Row& b) {
    if (num) return CodeOf(a.values[c]) < CodeOf(b.values[c]);
    return a.values[c] < b.values[c];
  });
  sortColumn_ = c;
  for (int i = 0; i < RecordCount(); ++i)
    if (rows_[i].rowid == current) pos_ = i;
}

bool Recordset::FindInt(std::string_view column, int32_t value) {
  const int c = ColumnIndex(column);
  if (c < 0 || !StorePending()) return false;
  for (int i = std::max(pos_, 0); i < RecordCount(); ++i)
    if (CodeOf(rows_[i].values[c]) == value) {
      pos_ = i;
      return true;
    }
  pos_ = RecordCount();
  return false;
}

bool Recordset::FindPrefix(std::string_view column, std::string_view prefix) {
  const int c = ColumnIndex(column);
  if (c < 0 || !StorePending()) return false;
  for (int i = std::max(pos_, 0); i < RecordCount(); ++i)
    if (std::string_view(rows_[i].values[c]).substr(0, prefix.size()) == prefix) {
      pos_ = i;
      return true;
    }
  pos_ = RecordCount();
  return false;
}

void Recordset::AddNew() {
  StorePending();
  edit_ = Row{};
  edit_.values.assign(columns_.size(), std::string());
  for (size_t i = 0; i < columns_.size(); ++i)
    if (numeric_[i]) edit_.values[i] = "0";
  if (!where_.empty()) edit_.values[ColumnIndex(where_)] = std::to_string(param_);
  adding_ = true;
  pending_ = false;
}

void Recordset::CancelUpdate() {
  pending_ = adding_ = false;
}

bool Recordset::Update() {
  error_.clear();
  if (!pending_ && !adding_) return true;
  if (!db_ || !db_->db_) {
    error_ = "no database";
    return false;
  }
  std::string sql;
  if (adding_) {
    sql = "INSERT INTO " + Quote(table_) + " (";
    std::string marks;
    for (size_t i = 0; i < columns_.size(); ++i) {
      sql += (i ? ", " : "") + Quote(columns_[i]);
      marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
  } else {
    sql = "UPDATE " + Quote(table_) + " SET ";
    for (size_t i = 0; i < columns_.size(); ++i)
      sql += (i ? ", " : "") + Quote(columns_[i]) + " = ?";
    sql += " WHERE rowid = ?";
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_->db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    error_ = sqlite3_errmsg(db_->db_);
    return false;
  }
  for (size_t i = 0; i < columns_.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    if (numeric_[i])
      sqlite3_bind_int64(st, k, CodeOf(edit_.values[i]));
    else
      sqlite3_bind_text(st, k, edit_.values[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  if (!adding_) sqlite3_bind_int64(st, static_cast<int>(columns_.size()) + 1, edit_.rowid);
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    error_ = sqlite3_errmsg(db_->db_);
    return false;
  }
  for (size_t i = 0; i < columns_.size(); ++i)
    if (numeric_[i]) edit_.values[i] = std::to_string(CodeOf(edit_.values[i]));
  if (adding_) {
    edit_.rowid = sqlite3_last_insert_rowid(db_->db_);
    rows_.push_back(edit_);
    pos_ = RecordCount() - 1;
  } else if (pos_ >= 0 && pos_ < RecordCount()) {
    rows_[pos_] = edit_;
  }
  pending_ = adding_ = false;
  return true;
}

bool Recordset::Delete() {
  CancelUpdate();
  if (!db_ || !db_->db_ || pos_ < 0 || pos_ >= RecordCount()) return false;
  const std::string sql = "DELETE FROM " + Quote(table_) + " WHERE rowid = ?";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_->db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_int64(st, 1, rows_[pos_].rowid);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (ok) rows_.erase(rows_.begin() + pos_);
  return ok;
}

// ---- BankDatabase ----

BankDatabase::BankDatabase() {
  banks_.db_ = kari_.db_ = branches_.db_ = this;
  banks_.table_ = "金融機関コード";
  banks_.columns_ = {"金融機関コード", "カナ金融機関名", "漢字金融機関名"};
  banks_.numeric_ = {true, false, false};
  kari_.table_ = "かり";
  kari_.columns_ = {"銀行", "支店"};
  kari_.numeric_ = {true, true};
  branches_.table_ = "支店コード";
  branches_.columns_ = {"漢字支店名", "支店コード", "カナ支店名", "金融機関コード"};
  branches_.numeric_ = {false, true, false, true};
  branches_.where_ = "金融機関コード";
}

BankDatabase::~BankDatabase() {
  Close();
}

bool BankDatabase::Open(const std::string& path) {
  Close();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  return true;
}

void BankDatabase::Close() {
  for (Recordset* rs : {&banks_, &kari_, &branches_}) {
    rs->open_ = false;
    rs->rows_.clear();
    rs->pos_ = -1;
    rs->pending_ = rs->adding_ = false;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void BankDatabase::OpenRecordset(Recordset& rs) {
  if (!rs.open_) rs.Load();
}

Recordset& BankDatabase::rsBKCMD() {
  OpenRecordset(banks_);
  return banks_;
}

void BankDatabase::CloseBKCMD() {
  CloseRecordset(banks_);
}

Recordset& BankDatabase::rsKariCMD() {
  OpenRecordset(kari_);
  if (kari_.RecordCount() == 0 && db_) {
    sqlite3_exec(db_, "INSERT INTO \"かり\" (\"銀行\", \"支店\") VALUES (0, 0)", nullptr, nullptr,
                 nullptr);
    kari_.Load();
  }
  return kari_;
}

bool BankDatabase::OpenCHSUBCMD() {
  if (branches_.open_) return false;
  branches_.Load();
  return true;
}

void BankDatabase::CloseRecordset(Recordset& rs) {
  rs.StorePending();
  rs.open_ = false;
  rs.rows_.clear();
  rs.pos_ = -1;
}

void BankDatabase::CloseCHSUBCMD() {
  CloseRecordset(branches_);
}

void BankDatabase::LoadBranches(int32_t bankCode) {
  SetParam1(bankCode);
  if (!OpenCHSUBCMD()) {
    CloseCHSUBCMD();
    OpenCHSUBCMD();
  }
}

int32_t BankDatabase::KariBank() {
  return rsKariCMD().IntValue("銀行");
}
int32_t BankDatabase::KariBranch() {
  return rsKariCMD().IntValue("支店");
}

void BankDatabase::SetKariBank(int32_t code) {
  Recordset& k = rsKariCMD();
  k.SetValue("銀行", std::to_string(code));
  k.Update();
}

void BankDatabase::SetKariBranch(int32_t code) {
  Recordset& k = rsKariCMD();
  k.SetValue("支店", std::to_string(code));
  k.Update();
}

bool BankDatabase::Begin() {
  return db_ && sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}
bool BankDatabase::Commit() {
  return db_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

namespace {
bool Insert(sqlite3* db, const char* sql, std::initializer_list<int32_t> ints,
            std::initializer_list<const std::string*> texts) {
  sqlite3_stmt* st = nullptr;
  if (!db || sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
  int k = 1;
  for (int32_t v : ints) sqlite3_bind_int(st, k++, v);
  for (const std::string* t : texts) sqlite3_bind_text(st, k++, t->c_str(), -1, SQLITE_TRANSIENT);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  return ok;
}
}  // namespace

bool BankDatabase::InsertBank(int32_t code, const std::string& kana, const std::string& kanji) {
  return Insert(db_,
                "INSERT INTO \"金融機関コード\" (\"金融機関コード\", \"カナ金融機関名\", "
                "\"漢字金融機関名\") VALUES (?, ?, ?)",
                {code}, {&kana, &kanji});
}

bool BankDatabase::InsertBranch(int32_t bank, int32_t code, const std::string& kana,
                                const std::string& kanji) {
  return Insert(db_,
                "INSERT INTO \"支店コード\" (\"金融機関コード\", \"支店コード\", \"カナ支店名\", "
                "\"漢字支店名\") VALUES (?, ?, ?, ?)",
                {bank, code}, {&kana, &kanji});
}

std::string BankDatabasePath() {
  if (!PathOverride().empty()) return PathOverride();
  const QString set = GetSetting("BankDatabasePath");
  if (!set.isEmpty()) return set.toStdString();
  if (!WorkingCopy().copy.empty()) return WorkingCopy().copy;
  return (QCoreApplication::applicationDirPath() + "/db2.sqlite").toStdString();
}

void UseBankDatabaseCopy(const std::string& installed, const std::string& copy) {
  WorkingCopy() = {installed, copy};
  ResetDEMain();
}

void SetBankDatabasePath(const std::string& path) {
  PathOverride() = path;
  ResetDEMain();
}

namespace {
std::unique_ptr<BankDatabase>& Instance() {
  static std::unique_ptr<BankDatabase> db;
  return db;
}
}  // namespace

BankDatabase& DEMain() {
  auto& db = Instance();
  if (!db) {
    db = std::make_unique<BankDatabase>();
    const std::string path = BankDatabasePath();
    if (path == WorkingCopy().copy) EnsureWorkingCopy(WorkingCopy());
    db->Open(path);
  }
  return *db;
}

void ResetDEMain() {
  Instance().reset();
}

}  // namespace platform
