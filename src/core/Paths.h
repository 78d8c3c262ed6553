#pragma once
// The folder layout of the data store.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/DataModel.h"

namespace core {

namespace fs = std::filesystem;

// DataDrive + qxvemo: every global file.
fs::path DataRoot(const StoreState& s);
// DataDrive + qxvemobu: the automatic backup beside the data folder.
fs::path BackupRoot(const StoreState& s);
// The bank database the program writes in the data folder (a copy of the
// installed one, made when first used).
inline constexpr std::string_view kBankDatabaseFile = "db2.sqlite";
// A global file of the data folder.
fs::path GlobalFile(const StoreState& s, std::string_view name);
// The folder of a department, named exactly as the department. Every path
// into a department is made here: a name read from a file may be damaged or
// hostile, so the folder is empty (nothing may be read or written) when the
// name is no safe folder name or the folder would leave the data folder.
fs::path DeptFolder(const StoreState& s, std::string_view deptName);
// A file of a department's folder; empty when the folder is.
fs::path DeptFile(const StoreState& s, std::string_view deptName, std::string_view name);
// The same for department `dept` of DeptNames; empty for an index out of range.
fs::path DeptFolderAt(const DataModel& m, int32_t dept);
fs::path DeptFileAt(const DataModel& m, int32_t dept, std::string_view name);
// What the user is told, once, about a department whose folder is unusable.
std::string UnusableDeptText(std::string_view deptName);

// Month-file names: prefix + year + month + ".dat", no leading zeros
// (vem20076.dat); the confirmed-transfer file is year + month + "kt.dat".
std::string MonthFileName(std::string_view prefix, int year, int month);
std::string ConfirmedTransferFileName(int year, int month);
inline std::string MonthFile(int y, int m) {
  return MonthFileName("vem", y, m);
}
inline std::string DayFlagFile(int y, int m) {
  return MonthFileName("mt", y, m);
}
inline std::string ConfirmedPayFile(int y, int m) {
  return MonthFileName("kkd", y, m);
}
inline std::string ClockLogFile(int y, int m) {
  return MonthFileName("kiroku", y, m);
}

// The folder of the running executable: tax.csv, KenAll.csv and the bank database.
fs::path ProgramFolder();
void SetProgramFolder(const fs::path& folder);  // tests point it at their fixtures

// A name typed by the user that becomes a folder or file name: refused when it
// holds a path separator, "..", a leading or trailing blank, a control
// character or one of \ / : * ? " < > |. Empty is refused too, and so is a
// name longer than a folder name can be (255 bytes).
constexpr size_t kMaxNameBytes = 255;
bool IsSafeName(std::string_view name);
// True when `path` is `root` or lies inside it, both made absolute with
// links resolved (as far as they exist).
bool IsInside(const fs::path& root, const fs::path& path);
// True when `a` and `b` are one place or one lies inside the other: a copy
// between them would copy a tree into itself or over its own source.
bool Overlaps(const fs::path& a, const fs::path& b);

}  // namespace core
