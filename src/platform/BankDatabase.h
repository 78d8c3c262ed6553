#pragma once
// The bank and branch master: one SQLite file (db2.sqlite in the program's
// folder unless the setting BankDatabasePath names another) with the tables
// 金融機関コード (banks), 支店コード (branches) and the one-row selection
// record かり. Screens and exports share one recordset per command, so they
// share its current row, its pending change and its sort order.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class BankDatabase;

// What the program reads from a bank database, and so what it lets a screen
// store: codes have at most 4 (bank) and 3 (branch) digits, Zengin kana
// names 15 characters; kanji names have no limit on the screens, so a
// generous one. A file beyond these is refused as one that is not ours.
inline constexpr int kMaxBanks = 10000;
inline constexpr int kMaxBranchesPerBank = 1000;
inline constexpr int kMaxKanaName = 15;
inline constexpr int kMaxKanjiName = 255;
inline constexpr int kBankCodeDigits = 4;
inline constexpr int kBranchCodeDigits = 3;

// A code as typed or stored: digits only (blanks around them aside), at most
// `digits` of them, leading zeros allowed; nullopt for any other text (a
// sign, a fraction, an exponent, "inf", letters, nothing).
std::optional<int32_t> CodeOfText(std::string_view text, int digits);

// All rows of one command held in memory (a client-side static cursor).
// Values are UTF-8 text; code columns hold decimal whole numbers.
class Recordset {
 public:
  bool IsOpen() const { return open_; }
  int RecordCount() const { return static_cast<int>(rows_.size()); }
  bool IsBOF() const { return pos_ < 0 || rows_.empty(); }
  bool IsEOF() const { return pos_ >= RecordCount() || rows_.empty(); }
  int AbsolutePosition() const { return pos_; }

  // Moves store a pending change first. False when the change could not be
  // stored (a duplicate code, or the row changed meanwhile by another
  // program): the position then stays.
  bool MoveFirst();
  bool MoveLast();
  bool MoveNext();
  bool MovePrevious();
  bool MoveTo(int position);  // a remembered position (bookmark)

  // The column of the current row; "" before the first or after the last row.
  std::string Value(std::string_view column) const;
  // A code column as a number; 0 when it holds none.
  int32_t IntValue(std::string_view column) const;
  // Sets a column of the current row (or of the new row): the pending change.
  void SetValue(std::string_view column, std::string_view value);
  bool HasPendingChange() const { return pending_ || adding_; }

  // Ascending sort by one column (numbers as numbers); stays in force.
  void Sort(std::string_view column);
  // From the current row forward; past the last row when nothing matches.
  bool FindInt(std::string_view column, int32_t value);
  bool FindPrefix(std::string_view column, std::string_view prefix);

  void AddNew();  // a new, empty row becomes current
  // Stores the pending change. Optimistic: a changed row is written only
  // while the database still holds it as it was read, so a change another
  // program made meanwhile is never undone. False on a code that is no code
  // of its column (checked before anything is written), a duplicate code, a
  // value beyond the bounds above, or such a conflict; after a conflict the
  // row shows what the database holds now, or, when another program deleted
  // it, is no longer in the list (its change dropped, the row before it
  // current, or the first).
  bool Update();
  void CancelUpdate();  // drops it
  bool Delete();        // deletes the current row, on the same terms as Update
  const std::string& LastError() const { return error_; }

  // Why the last Update or Delete failed.
  enum class Failure {
    None,
    Refused,   // by the database (a duplicate code) or beyond the bounds
    NotACode,  // FailedColumn() holds no whole number of its digits
    Changed,   // another program changed the row meanwhile
    Deleted,   // another program deleted the row meanwhile
  };
  Failure LastFailure() const { return failure_; }
  const std::string& FailedColumn() const { return failedColumn_; }
  // The digits a code column holds at most; 0 for a text column.
  int CodeDigits(std::string_view column) const;

  const std::vector<std::string>& Columns() const { return columns_; }

 private:
  friend class BankDatabase;
  struct Row {
    int64_t rowid = 0;
    std::vector<std::string> values;
  };
  int ColumnIndex(std::string_view column) const;
  bool StorePending();
  std::string SelectSql() const;  // every column with the rowid, of every row
  std::string LoadSql() const;    // what Load reads, in its order
  Row RowOf(sqlite3_stmt* st) const;
  void Load();
  bool WithinBounds() const;
  // " WHERE rowid = ? AND <each column as read> = ?" and its binding.
  std::string WhereAsRead() const;
  void BindAsRead(sqlite3_stmt* st, int first) const;
  bool Fail(Failure why, std::string error);
  bool Conflict();  // the row changed or vanished: refreshed or dropped

  BankDatabase* db_ = nullptr;
  std::string table_;
  std::vector<std::string> columns_;
  std::vector<bool> numeric_;
  std::vector<int> digits_;    // per code column: the digits it holds at most
  std::vector<int> maxChars_;  // per text column; 0 for none
  int maxRows_ = 0;            // rows it may hold (no new one beyond); 0 for any
  int limit_ = 0;              // rows read; 0 for all
  std::string where_;  // "" or a column compared with param_
  int32_t param_ = 0;
  bool open_ = false;
  std::vector<Row> rows_;
  int pos_ = -1;
  int sortColumn_ = -1;
  bool pending_ = false;
  bool adding_ = false;
  Row edit_;
  Row read_;  // the row as read, while a change of it is pending
  std::string error_;
  Failure failure_ = Failure::None;
  std::string failedColumn_;
};

class BankDatabase {
 public:
  BankDatabase();
  ~BankDatabase();
  BankDatabase(const BankDatabase&) = delete;
  BankDatabase& operator=(const BankDatabase&) = delete;

  // Opens the database file, which is outside input: a link, pipe or
  // folder at its name (or at its journals' names) is refused unopened; a
  // file is read read-only with SQLite's defensive settings and taken only
  // when it holds the program's three tables defined exactly as ours,
  // nothing else (no trigger, no view, no other table), no more than the
  // bounds above, and passes SQLite's own integrity check; a file refused
  // is never written. Where no file exists an empty database is made. False
  // when the file cannot be opened or is refused; the recordsets then stay
  // empty.
  bool Open(const std::string& path);
  void Close();
  bool IsConnected() const { return db_ != nullptr; }
  // True when Open would take the file at `path` as it stands (a file found,
  // not one to be made): every check of Open, made on a read-only
  // connection, so that nothing of the file is written.
  static bool Accepts(const std::string& path);
  // True once after an Open that found a file and refused it, so that the
  // first screen or export to use the database names it, and no other.
  bool TakeRefusalToTell();
  // True after an Open that found a file and refused it.
  bool Refused() const { return refusal_ != Refusal::None; }
  // The name of the file last opened, without its folder.
  const std::string& FileName() const { return fileName_; }

  // BKCMD: every bank. Opened on first use.
  Recordset& rsBKCMD();
  // Stores its pending change and closes it; the next rsBKCMD() reads it again.
  void CloseBKCMD();
  bool IsBKCMDOpen() const { return banks_.IsOpen(); }
  // KariCMD: the selection record (fields 銀行 and 支店).
  Recordset& rsKariCMD();
  // CHSUBCMD: the branches of the bank Param1. Opening it while it is open
  // fails; the caller closes it and opens it again.
  Recordset& rsCHSUBCMD() { return branches_; }
  void SetParam1(int32_t bankCode) { branches_.param_ = bankCode; }
  bool OpenCHSUBCMD();
  void CloseCHSUBCMD();
  // Sets Param1 and (re)opens the branch recordset, closing it first when open.
  void LoadBranches(int32_t bankCode);

  // The selection record's fields, with the row created when the table is empty.
  int32_t KariBank();
  int32_t KariBranch();
  void SetKariBank(int32_t code);
  void SetKariBranch(int32_t code);

  // For the converter: inserts in one transaction.
  bool Begin();
  bool Commit();
  bool InsertBank(int32_t code, const std::string& kana, const std::string& kanji);
  bool InsertBranch(int32_t bank, int32_t code, const std::string& kana, const std::string& kanji);

  // The branch query of CHSUBCMD for many banks at once, in one pass over
  // the branch table and without the shared recordset: `keep` sees each
  // row's bank code and kanji name before anything is copied. The rows kept
  // come back by bank code, each bank's in the order the branch recordset
  // would hold them opened for that bank (the sort in force on it included).
  // False when the database fails.
  struct BranchRow {
    int32_t Code = 0;  // 支店コード, read as the recordset reads it
    std::string Kana;
    std::string Kanji;
  };
  bool ReadBranches(const std::function<bool(int64_t bank, std::string_view kanji)>& keep,
                    std::unordered_map<int64_t, std::vector<BranchRow>>& out);

  sqlite3* Handle() const { return db_; }

 private:
  friend class Recordset;
  void SetKari(const char* field, int32_t code);
  void OpenRecordset(Recordset& rs);
  void CloseRecordset(Recordset& rs);
  sqlite3* db_ = nullptr;
  enum class Refusal { None, ToTell, Told } refusal_ = Refusal::None;
  std::string fileName_;
  Recordset banks_;
  Recordset kari_;
  Recordset branches_;
};

// The path of the bank database: the setting BankDatabasePath, else the
// working copy (below) once the program has named it, else db2.sqlite in the
// program's own folder.
std::string BankDatabasePath();
void SetBankDatabasePath(const std::string& path);  // tests and the setting

// The program writes its bank database (the selection record, the bank
// masters) in the data folder, never in its own folder, which an installed
// program cannot write and a rebuild replaces: `copy` is made from
// `installed` on first use and is backed up with the data.
void UseBankDatabaseCopy(const std::string& installed, const std::string& copy);

// DEMain: the program's one connection, opened at BankDatabasePath on first use.
BankDatabase& DEMain();
// Closes the connection so that the next DEMain() opens BankDatabasePath again.
void ResetDEMain();

// A code column's text as the tables sort, find and store it.
int64_t StoredCodeOf(const std::string& text);

}  // namespace platform
