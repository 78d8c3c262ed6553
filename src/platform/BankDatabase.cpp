#include "platform/BankDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>

#include "platform/FileStamp.h"
#include "platform/FileSystem.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"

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

// A lock another program holds for a moment is waited for, not failed on.
constexpr int kBusyMilliseconds = 5000;
// No value of ours comes near this; SQLite refuses to load a larger one,
// so a hostile row of hundreds of megabytes is never read whole.
constexpr int kMaxValueBytes = 64 * 1024;
// The installed database is a few megabytes; one far beyond that is no copy
// of ours and is not read whole.
constexpr uint64_t kLargestInstalledDatabase = 64ull * 1024 * 1024;
// The bound of a code column: it holds whole numbers (stored as integers),
// as the masters store them and the branch query compares them.
constexpr int kWholeNumber = 0;

// The tables of the bank database, their columns and their keys.
struct TableShape {
  const char* name;
  std::vector<std::string> columns;
  std::vector<std::string> key;  // the unique key; empty for none
};
const std::vector<TableShape>& Shapes() {
  static const std::vector<TableShape> shapes = {
      {"金融機関コード", {"金融機関コード", "カナ金融機関名", "漢字金融機関名"}, {"金融機関コード"}},
      {"支店コード",
       {"金融機関コード", "支店コード", "カナ支店名", "漢字支店名"},
       {"金融機関コード", "支店コード"}},
      {"かり", {"銀行", "支店"}, {}},
  };
  return shapes;
}

// One statement with its text arguments; each result row goes to `row`.
// False when the statement fails.
bool Query(sqlite3* db, const std::string& sql, std::initializer_list<std::string_view> args,
           const std::function<bool(sqlite3_stmt*)>& row) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  int k = 1;
  for (std::string_view a : args)
    sqlite3_bind_text(st, k++, a.data(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
  int rc;
  bool ok = true;
  while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW) ok = row(st);
  sqlite3_finalize(st);
  return ok && rc == SQLITE_DONE;
}

// Every text of the database is read this one way, by the recordsets and by
// the transfer walk's pass alike: up to its first NUL, as SQLite's length()
// that the bounds check measures counts it (a file from elsewhere may hold
// a NUL inside a name; its rest is never seen).
std::string_view TextView(sqlite3_stmt* st, int column) {
  const unsigned char* t = sqlite3_column_text(st, column);
  return t ? std::string_view(reinterpret_cast<const char*>(t)) : std::string_view();
}
std::string Text(sqlite3_stmt* st, int column) {
  return std::string(TextView(st, column));
}

template <typename C>
bool SameSet(C a, C b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

// The table's columns are exactly ours, none of them computed, and it has
// rowids (the recordsets find their rows by them).
bool ColumnsAreOurs(sqlite3* db, const TableShape& t) {
  std::vector<std::string> names;
  bool plain = true;
  if (!Query(db, "SELECT name, hidden FROM pragma_table_xinfo(?1)", {t.name},
             [&](sqlite3_stmt* st) {
               names.push_back(Text(st, 0));
               plain = plain && sqlite3_column_int(st, 1) == 0;
               return true;
             }))
    return false;
  return plain && SameSet(names, t.columns) &&
         Query(db, "SELECT rowid FROM " + Quote(t.name) + " LIMIT 0", {},
               [](sqlite3_stmt*) { return true; });
}

// Every index of the table is a plain one on its columns (no expression, no
// condition), and its key is unique, as the masters' duplicate check needs.
bool IndexesAreOurs(sqlite3* db, const TableShape& t) {
  struct Index {
    std::string name;
    bool unique, partial;
  };
  std::vector<Index> indexes;
  if (!Query(db, "SELECT name, \"unique\", partial FROM pragma_index_list(?1)", {t.name},
             [&](sqlite3_stmt* st) {
               indexes.push_back(
                   {Text(st, 0), sqlite3_column_int(st, 1) != 0, sqlite3_column_int(st, 2) != 0});
               return true;
             }))
    return false;
  bool keyed = t.key.empty();
  for (const Index& ix : indexes) {
    if (ix.partial) return false;
    std::vector<std::string> columns;
    bool plain = true;
    if (!Query(db, "SELECT cid, name FROM pragma_index_xinfo(?1) WHERE key", {ix.name},
               [&](sqlite3_stmt* st) {
                 plain = plain && sqlite3_column_int(st, 0) >= 0;
                 columns.push_back(Text(st, 1));
                 return true;
               }) ||
        !plain)
      return false;
    keyed = keyed || (ix.unique && SameSet(columns, t.key));
  }
  return keyed;
}

// Each of our tables by name with its whole definition, as SQLite keeps it
// for a database made here.
const std::map<std::string, std::string>& OwnTables() {
  static const std::map<std::string, std::string> tables = [] {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK)
      Query(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table'", {},
            [&](sqlite3_stmt* st) {
              out[Text(st, 0)] = Text(st, 1);
              return true;
            });
    sqlite3_close(db);
    return out;
  }();
  return tables;
}

// The schema holds our three tables and their indexes, nothing else: a
// trigger or a view would run what the file holds when a row is written or
// read, and defensive settings alone do not stop a trigger that deletes.
// Each table is defined exactly as ours: a key that says ON CONFLICT REPLACE
// would delete a bank in place of refusing a second one with its code.
bool SchemaIsOurs(sqlite3* db) {
  std::vector<std::string> tables;
  bool ours = true;
  if (!Query(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", {}, [&](sqlite3_stmt* st) {
        const std::string type = Text(st, 0), name = Text(st, 1), table = Text(st, 2);
        const bool known = std::any_of(Shapes().begin(), Shapes().end(),
                                       [&](const TableShape& t) { return t.name == table; });
        if (type == "table" && known && name == table) {
          const auto own = OwnTables().find(name);
          ours = ours && own != OwnTables().end() && Text(st, 3) == own->second;
          tables.push_back(name);
        } else if (type == "table") {
          // SQLite's own bookkeeping (AUTOINCREMENT, ANALYZE) is harmless.
          ours = ours && (name == "sqlite_sequence" || name.starts_with("sqlite_stat"));
        } else {
          ours = ours && type == "index" && known;
        }
        return ours;
      }))
    return false;
  std::vector<std::string> want;
  for (const TableShape& t : Shapes()) want.push_back(t.name);
  if (!ours || !SameSet(tables, want) || tables.size() != want.size()) return false;
  return std::all_of(Shapes().begin(), Shapes().end(), [db](const TableShape& t) {
    return ColumnsAreOurs(db, t) && IndexesAreOurs(db, t);
  });
}

// The one number a query gives; -1 when it fails.
int64_t Number(sqlite3* db, const std::string& sql) {
  int64_t n = -1;
  Query(db, sql, {}, [&](sqlite3_stmt* st) {
    n = sqlite3_column_int64(st, 0);
    return false;
  });
  return n;
}

// Counts first, with queries that stop at the bound, then the longest value
// of each column, measured inside SQLite (a value above kMaxValueBytes makes
// the query fail): nothing beyond the bounds is ever copied out.
bool WithinReadBounds(sqlite3* db) {
  const auto count = [db](const std::string& from, int64_t bound) {
    const int64_t n = Number(db, "SELECT count(*) FROM (SELECT 1 FROM " + from + " LIMIT " +
                                     std::to_string(bound + 1) + ")");
    return n >= 0 && n <= bound;
  };
  // A bound of 0: the column holds whole numbers only.
  const auto longest = [db](const std::string& from,
                            std::initializer_list<std::pair<const char*, int>> columns) {
    std::string sql = "SELECT ";
    const char* comma = "";
    for (const auto& [column, bound] : columns) {
      sql += comma;
      comma = ", ";
      sql += bound == 0 ? "ifnull(max(typeof(" + Quote(column) + ") <> 'integer'), 0)"
                        : "ifnull(max(length(" + Quote(column) + ")), 0)";
    }
    bool within = false;
    Query(db, sql + " FROM " + from, {}, [&](sqlite3_stmt* st) {
      within = true;
      int i = 0;
      for (const auto& [column, bound] : columns)
        within = within && sqlite3_column_int64(st, i++) <= bound;
      return false;
    });
    return within;
  };
  const std::string banks = Quote("金融機関コード"), branches = Quote("支店コード");
  return count(banks, kMaxBanks) &&
         count(branches, int64_t{kMaxBanks} * kMaxBranchesPerBank) &&
         Number(db, "SELECT count(*) FROM (SELECT 1 FROM " + branches + " GROUP BY " +
                        Quote("金融機関コード") + " HAVING count(*) > " +
                        std::to_string(kMaxBranchesPerBank) + " LIMIT 1)") == 0 &&
         longest(banks, {{"金融機関コード", kWholeNumber},
                         {"カナ金融機関名", kMaxKanaName},
                         {"漢字金融機関名", kMaxKanjiName}}) &&
         longest(branches, {{"金融機関コード", kWholeNumber},
                            {"支店コード", kWholeNumber},
                            {"カナ支店名", kMaxKanaName},
                            {"漢字支店名", kMaxKanjiName}}) &&
         longest("(SELECT * FROM " + Quote("かり") + " ORDER BY rowid LIMIT 1)",
                 {{"銀行", kWholeNumber}, {"支店", kWholeNumber}});
}

// SQLite's defensive settings: the file cannot corrupt itself through SQL,
// functions in its schema are not trusted, and triggers and views never run.
bool MakeDefensive(sqlite3* db) {
  const auto set = [db](int option, int value) {
    int now = -1;
    return sqlite3_db_config(db, option, value, &now) == SQLITE_OK && now == value;
  };
  if (!set(SQLITE_DBCONFIG_DEFENSIVE, 1) || !set(SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0) ||
      !set(SQLITE_DBCONFIG_ENABLE_TRIGGER, 0) || !set(SQLITE_DBCONFIG_ENABLE_VIEW, 0))
    return false;
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
  sqlite3_busy_timeout(db, kBusyMilliseconds);
  return sqlite3_exec(db, "PRAGMA cell_size_check = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The file's tables are ours and within the bounds.
bool IsOurs(sqlite3* db) {
  return SchemaIsOurs(db) && WithinReadBounds(db);
}

// SQLite's own full check finds nothing: every page, the free list, and
// every index against its table. A damaged page can read as sound while a
// row written into it spills over its neighbours (a bank code left NULL),
// and an index that lacks a row is written on as if whole; the quick check
// sees the first and not the second. It runs once a file is known to be
// ours and within the bounds, so it only ever walks tables of ours.
bool IsWhole(sqlite3* db) {
  bool whole = false;
  Query(db, "PRAGMA integrity_check(1)", {}, [&](sqlite3_stmt* st) {
    whole = TextView(st, 0) == "ok";
    return false;
  });
  return whole;
}

// The database file at `path` as lstat finds it, and its journals beside it.
struct FileFound {
  enum KindOf { None, File, Other } Kind = None;
  FileStamp Stamp;
  friend bool operator==(const FileFound&, const FileFound&) = default;
};

FileFound Found(const std::string& path) {
  FileFound f;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    f.Kind = errno == ENOENT ? FileFound::None : FileFound::Other;
    return f;
  }
  f.Kind = S_ISREG(st.st_mode) ? FileFound::File : FileFound::Other;
  f.Stamp = StampOf(st);
  // SQLite writes its journals beside the file: a link or pipe at one of
  // their names would take what it writes elsewhere.
  for (const char* journal : {"-journal", "-wal", "-shm"}) {
    struct stat js {};
    if (::lstat((path + journal).c_str(), &js) == 0 && !S_ISREG(js.st_mode))
      f.Kind = FileFound::Other;
  }
  return f;
}

// `path` with its folder resolved: the data folder may be a link to where
// the user keeps it, the file itself never is one.
std::string FileInRealFolder(const std::string& path) {
  const std::filesystem::path p(path);
  std::error_code ec;
  const std::filesystem::path folder =
      std::filesystem::canonical(p.has_parent_path() ? p.parent_path() : ".", ec);
  return ec ? path : (folder / p.filename()).string();
}

// A connection to `path` that follows no link, with the defensive settings.
bool OpenConnection(const std::string& path, int flags, sqlite3*& db) {
  return sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK &&
         MakeDefensive(db);
}

// The file found at `path` checked on a read-only connection: one refused
// is closed without a byte written into it (no journal rolled back, no WAL
// checkpointed).
enum class Verdict { Unopened, Refused, Accepted };
Verdict CheckFound(const std::string& path) {
  sqlite3* db = nullptr;
  const bool opened = OpenConnection(path, SQLITE_OPEN_READONLY, db);
  const bool accepted = opened && IsOurs(db) && IsWhole(db);
  sqlite3_close(db);
  return accepted ? Verdict::Accepted : opened ? Verdict::Refused : Verdict::Unopened;
}

// A code column's value as the database gives it (a whole number, checked
// when the file is opened): its decimal text. 0 for any other text and for a
// number beyond 64 bits.
int64_t CodeOf(std::string_view text) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

// A stored code as a Long: one beyond it (a file of another program) is held
// at the Long's bounds, never wrapped into another code.
int32_t LongCode(std::string_view text) {
  return static_cast<int32_t>(std::clamp<int64_t>(CodeOf(text), std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The order of Recordset::Sort: numbers as numbers, texts byte by byte.
bool SortsBefore(bool numeric, const std::string& a, const std::string& b) {
  if (numeric) return CodeOf(a) < CodeOf(b);
  return a < b;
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
  if (FileExists(p.installed) && ReadWholeFile(p.installed, bytes, kLargestInstalledDatabase))
    WriteFileAtomically(p.copy, bytes);
}

}  // namespace

std::optional<int32_t> CodeOfText(std::string_view text, int digits) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
  if (text.size() > static_cast<size_t>(digits) ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int64_t v = 0;
  for (char c : text) v = v * 10 + (c - '0');
  if (v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(v);
}

// ---- Recordset ----

int Recordset::ColumnIndex(std::string_view column) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i] == column) return static_cast<int>(i);
  return -1;
}

std::string Recordset::SelectSql() const {
  std::string sql = "SELECT rowid";
  for (const auto& c : columns_) sql += ", " + Quote(c);
  return sql + " FROM " + Quote(table_);
}

std::string Recordset::LoadSql() const {
  std::string sql = SelectSql();
  if (!where_.empty()) sql += " WHERE " + Quote(where_) + " = ?";
  sql += " ORDER BY rowid";
  if (limit_ > 0) sql += " LIMIT " + std::to_string(limit_);
  return sql;
}

Recordset::Row Recordset::RowOf(sqlite3_stmt* st) const {
  Row r;
  r.rowid = sqlite3_column_int64(st, 0);
  for (size_t i = 0; i < columns_.size(); ++i) r.values.push_back(Text(st, static_cast<int>(i) + 1));
  return r;
}

void Recordset::Load() {
  rows_.clear();
  pos_ = -1;
  pending_ = adding_ = false;
  open_ = true;
  if (!db_ || !db_->db_) return;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_->db_, LoadSql().c_str(), -1, &st, nullptr) != SQLITE_OK) return;
  if (!where_.empty()) sqlite3_bind_int(st, 1, param_);
  while (sqlite3_step(st) == SQLITE_ROW) rows_.push_back(RowOf(st));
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
  const std::string v = Value(column);
  // A pending change holds the text as typed: a code only when it is one.
  if (HasPendingChange()) {
    const int c = ColumnIndex(column);
    return c < 0 ? 0 : CodeOfText(v, digits_[c]).value_or(0);
  }
  return LongCode(v);
}

int Recordset::CodeDigits(std::string_view column) const {
  const int c = ColumnIndex(column);
  return c < 0 || !numeric_[c] ? 0 : digits_[c];
}

void Recordset::SetValue(std::string_view column, std::string_view value) {
  const int c = ColumnIndex(column);
  if (c < 0) return;
  if (!pending_ && !adding_) {
    if (pos_ < 0 || pos_ >= RecordCount()) return;
    edit_ = read_ = rows_[pos_];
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
    return SortsBefore(num, a.values[c], b.values[c]);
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

bool Recordset::WithinBounds() const {
  if (adding_ && maxRows_ > 0 && RecordCount() >= maxRows_) return false;
  for (size_t i = 0; i < columns_.size(); ++i)
    if (maxChars_[i] > 0 && CharCount(edit_.values[i]) > maxChars_[i]) return false;
  return true;
}

std::string Recordset::WhereAsRead() const {
  // Compared as the texts that were read, byte for byte, whatever the
  // column's type or collation: any change made meanwhile shows. A text is
  // read up to its first NUL (Text): substr without a length stops there
  // too, so a row whose name holds one can still be changed or deleted.
  std::string sql = " WHERE rowid = ?";
  for (const auto& c : columns_)
    sql += " AND ifnull(substr(CAST(" + Quote(c) + " AS TEXT), 1), '') = ? COLLATE BINARY";
  return sql;
}

void Recordset::BindAsRead(sqlite3_stmt* st, int first) const {
  sqlite3_bind_int64(st, first, read_.rowid);
  for (size_t i = 0; i < columns_.size(); ++i)
    sqlite3_bind_text(st, first + 1 + static_cast<int>(i), read_.values[i].c_str(), -1,
                      SQLITE_TRANSIENT);
}

bool Recordset::Fail(Failure why, std::string error) {
  failure_ = why;
  error_ = std::move(error);
  return false;
}

bool Recordset::Conflict() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_->db_, (SelectSql() + " WHERE rowid = ?").c_str(), -1, &st,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return Fail(Failure::Refused, sqlite3_errmsg(db_->db_));
  }
  sqlite3_bind_int64(st, 1, read_.rowid);
  const int rc = sqlite3_step(st);
  const auto at = std::find_if(rows_.begin(), rows_.end(),
                               [this](const Row& r) { return r.rowid == read_.rowid; });
  if (rc == SQLITE_ROW) {
    if (at != rows_.end()) *at = RowOf(st);
    sqlite3_finalize(st);
    return Fail(Failure::Changed, "the row was changed meanwhile");
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return Fail(Failure::Refused, sqlite3_errmsg(db_->db_));
  // Gone: it leaves the list, and its change with it; the row before it
  // becomes current, as after a deletion here.
  pending_ = false;
  if (at != rows_.end()) {
    const int gone = static_cast<int>(at - rows_.begin());
    rows_.erase(at);
    if (pos_ >= gone) pos_ = std::max(pos_ - 1, 0);
    if (rows_.empty()) pos_ = -1;
  }
  return Fail(Failure::Deleted, "the row was deleted meanwhile");
}

bool Recordset::Update() {
  error_.clear();
  failure_ = Failure::None;
  failedColumn_.clear();
  if (!pending_ && !adding_) return true;
  if (!db_ || !db_->db_) return Fail(Failure::Refused, "no database");
  for (size_t i = 0; i < columns_.size(); ++i)
    if (numeric_[i] && !CodeOfText(edit_.values[i], digits_[i])) {
      failedColumn_ = columns_[i];
      return Fail(Failure::NotACode, "not a code: " + columns_[i]);
    }
  if (!WithinBounds()) return Fail(Failure::Refused, "beyond the bounds of the bank database");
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
    sql += WhereAsRead();
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_->db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return Fail(Failure::Refused, sqlite3_errmsg(db_->db_));
  }
  for (size_t i = 0; i < columns_.size(); ++i) {
    const int k = static_cast<int>(i) + 1;
    if (numeric_[i])
      sqlite3_bind_int(st, k, *CodeOfText(edit_.values[i], digits_[i]));
    else
      sqlite3_bind_text(st, k, edit_.values[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  if (!adding_) BindAsRead(st, static_cast<int>(columns_.size()) + 1);
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return Fail(Failure::Refused, sqlite3_errmsg(db_->db_));
  if (!adding_ && sqlite3_changes(db_->db_) == 0) return Conflict();
  for (size_t i = 0; i < columns_.size(); ++i)
    if (numeric_[i]) edit_.values[i] = std::to_string(*CodeOfText(edit_.values[i], digits_[i]));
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
  error_.clear();
  failure_ = Failure::None;
  if (!db_ || !db_->db_ || pos_ < 0 || pos_ >= RecordCount())
    return Fail(Failure::Refused, "no row");
  read_ = rows_[pos_];
  const std::string sql = "DELETE FROM " + Quote(table_) + WhereAsRead();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_->db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return Fail(Failure::Refused, sqlite3_errmsg(db_->db_));
  }
  BindAsRead(st, 1);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (!ok) return Fail(Failure::Refused, sqlite3_errmsg(db_->db_));
  if (sqlite3_changes(db_->db_) == 0) return Conflict();
  rows_.erase(rows_.begin() + pos_);
  return true;
}

// ---- BankDatabase ----

BankDatabase::BankDatabase() {
  banks_.db_ = kari_.db_ = branches_.db_ = this;
  banks_.table_ = "金融機関コード";
  banks_.columns_ = {"金融機関コード", "カナ金融機関名", "漢字金融機関名"};
  banks_.numeric_ = {true, false, false};
  banks_.digits_ = {kBankCodeDigits, 0, 0};
  banks_.maxChars_ = {0, kMaxKanaName, kMaxKanjiName};
  banks_.maxRows_ = kMaxBanks;
  kari_.table_ = "かり";
  kari_.columns_ = {"銀行", "支店"};
  kari_.numeric_ = {true, true};
  // Whatever code a box bound to it takes: any whole number a Long holds.
  kari_.digits_ = {10, 10};
  kari_.maxChars_ = {0, 0};
  kari_.limit_ = 1;  // the program uses the first record only
  branches_.table_ = "支店コード";
  branches_.columns_ = {"漢字支店名", "支店コード", "カナ支店名", "金融機関コード"};
  branches_.numeric_ = {false, true, false, true};
  branches_.digits_ = {0, kBranchCodeDigits, 0, kBankCodeDigits};
  branches_.maxChars_ = {kMaxKanjiName, 0, kMaxKanaName, 0};
  branches_.maxRows_ = kMaxBranchesPerBank;
  branches_.where_ = "金融機関コード";
}

BankDatabase::~BankDatabase() {
  Close();
}

bool BankDatabase::Open(const std::string& requested) {
  Close();
  refusal_ = Refusal::None;
  fileName_ = std::filesystem::path(requested).filename().string();
  const std::string path = FileInRealFolder(requested);
  const FileFound found = Found(path);
  if (found.Kind == FileFound::Other) {
    refusal_ = Refusal::ToTell;
    return false;
  }
  sqlite3* db = nullptr;
  if (found.Kind == FileFound::None) {
    // Tables are made only in a database made here, never in a file found.
    if (OpenConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db) &&
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK && IsOurs(db)) {
      db_ = db;
      return true;
    }
    sqlite3_close(db);
    return false;
  }
  // The file then opened for writing must be the one checked.
  const Verdict verdict = CheckFound(path);
  if (verdict != Verdict::Accepted) {
    if (verdict == Verdict::Refused) refusal_ = Refusal::ToTell;
    return false;
  }
  if (!OpenConnection(path, SQLITE_OPEN_READWRITE, db) || !(Found(path) == found)) {
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  return true;
}

bool BankDatabase::Accepts(const std::string& requested) {
  const std::string path = FileInRealFolder(requested);
  return Found(path).Kind == FileFound::File && CheckFound(path) == Verdict::Accepted;
}

bool BankDatabase::TakeRefusalToTell() {
  if (refusal_ != Refusal::ToTell) return false;
  refusal_ = Refusal::Told;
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

void BankDatabase::SetKari(const char* field, int32_t code) {
  Recordset& k = rsKariCMD();
  // A choice stored meanwhile by another program is followed by this one:
  // after a conflict the record holds what is stored now, and is set again.
  for (int tries = 0; tries < 2; ++tries) {
    k.SetValue(field, std::to_string(code));
    if (k.Update()) return;
    k.CancelUpdate();
  }
}

void BankDatabase::SetKariBank(int32_t code) {
  SetKari("銀行", code);
}

void BankDatabase::SetKariBranch(int32_t code) {
  SetKari("支店", code);
}

bool BankDatabase::ReadBranches(
    const std::function<bool(int64_t bank, std::string_view kanji)>& keep,
    std::unordered_map<int64_t, std::vector<BranchRow>>& out) {
  out.clear();
  if (!db_) return false;
  // Every row in the order the recordset loads a bank's rows; the codes are
  // whole numbers (Open checks it), so a row belongs to the bank whose code
  // equals its own, as the query's parameter takes it.
  const Recordset& rs = branches_;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, (rs.SelectSql() + " ORDER BY rowid").c_str(), -1, &st, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  // The recordset's columns: 漢字支店名, 支店コード, カナ支店名, 金融機関コード.
  const int sortBy = rs.sortColumn_;
  std::unordered_map<int64_t, std::vector<std::string>> keys;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const int64_t bank = sqlite3_column_int64(st, 4);
    const std::string_view name = TextView(st, 1);  // as the recordset reads it
    if (!keep(bank, name)) continue;
    out[bank].push_back(
        {LongCode(Text(st, 2)), Text(st, 3), std::string(name)});
    if (sortBy >= 0) keys[bank].push_back(Text(st, sortBy + 1));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return false;
  if (sortBy < 0) return true;
  // The sort the shared recordset keeps: sorting the rows kept gives them
  // the order they have among all rows of their bank.
  const bool num = rs.numeric_[sortBy];
  for (auto& [bank, rows] : out) {
    const std::vector<std::string>& k = keys[bank];
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return SortsBefore(num, k[a], k[b]); });
    std::vector<BranchRow> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
  }
  return true;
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

int64_t StoredCodeOf(const std::string& text) {
  return CodeOf(text);
}

}  // namespace platform
