/*
 * Reads and writes the department table as a run of passes over all departments, so a value's
 * meaning rests on its position alone. Loading fills a local list: the head sets its size, each
 * tail pass adds one group of fields to the entries, and only then does the list replace the
 * table's and the copy lists get rebuilt. Saving writes the same passes in the same order. The
 * kanri list is a single counted list with no tail.
 */
#include "core/files/DepartmentFiles.h"

#include <utility>

#include "core/SeqFile.h"
#include "core/files/SettingsFileIo.h"
#include "core/files/TailGroups.h"

namespace core {

const std::array<std::string, 11>& DefaultItemNames() {
  static const std::array<std::string, 11> names = {"手当て1", "手当て2",  "手当て3", "控除1",
                                                    "控除2",   "控除3",    "控除4",   "健康保険",
                                                    "年金",    "年金基金", "労働保険"};
  return names;
}

// The three lists run parallel to Departments: index i is the same department in each. They are
// copies, so a change to Departments shows in them only after another call.
void CopyDepartmentLists(DepartmentTable& t) {
  t.DeptNames.clear();
  t.DeptIds.clear();
  t.PayItemNames.clear();
  for (const DepartmentRecord& d : t.Departments) {
    t.DeptNames.push_back(d.DeptName);
    t.DeptIds.push_back(d.DeptId);
    t.PayItemNames.push_back(d.ItemNames);
  }
}

namespace {

// Tail passes over all departments.
FileResult ReadTail(SeqReader& in, std::vector<DepartmentRecord>& depts) {
  TailGroups tail(in);
  // One group is read for all departments before the next begins. The first failing value ends the
  // pass, with the departments before it already filled.
  auto pass = [&](auto&& readOne) {
    tail.Group([&] {
      for (DepartmentRecord& d : depts)
        if (!readOne(d)) return false;
      return true;
    });
  };
  pass([&](DepartmentRecord& d) {
    return in.ReadAll(d.AddressPrefecture, d.AddressCity, d.AddressTown, d.AddressRest,
                      d.Telephone, d.Fax);
  });
  pass([&](DepartmentRecord& d) { return in.Read(d.PostalCode); });
  pass([&](DepartmentRecord& d) {
    return in.ReadAll(d.TransferKind, d.CompanyCode, d.CompanyKanaName, d.BankName, d.BankCode,
                      d.BranchName, d.BranchCode, d.AccountType, d.AccountNumber);
  });
  // Covers the whole of ItemNames, as the last loop of SaveDepartments does, so resizing it
  // changes the file's layout.
  pass([&](DepartmentRecord& d) {
    for (std::string& name : d.ItemNames)
      if (!in.Read(name)) return false;
    return true;
  });
  return tail.Result();
}

// Head: the count, then every department's name and ID.
bool ReadHead(SeqReader& in, std::vector<DepartmentRecord>& depts) {
  return settings_io::ReadCountedList(in, depts, kMaxDepartments, 2, [&](DepartmentRecord& d) {
    return in.ReadAll(d.DeptName, d.DeptId);
  });
}

}  // namespace

FileResult LoadDepartments(const std::filesystem::path& path, DepartmentTable& t) {
  SeqReader in;
  if (FileResult res = in.Open(path); res != FileResult::Ok) return res;
  // Records start empty: a short file must not inherit the address or bank
  // data of whatever department sat at the same position before.
  std::vector<DepartmentRecord> depts;
  if (!ReadHead(in, depts)) return FileResult::Damaged;
  const FileResult tail = ReadTail(in, depts);
  const auto& defaults = DefaultItemNames();
  // Runs whatever the tail gave: a file ending after the head leaves the names empty, so
  // ItemNames[7] becomes 健康保険. A name stored as empty gets its default too.
  for (DepartmentRecord& d : depts)
    for (size_t i = 0; i < defaults.size(); ++i)
      if (d.ItemNames[i].empty()) d.ItemNames[i] = defaults[i];
  // Also reached with a damaged tail, so TailDamaged still replaces the table. The copy must
  // follow the move, as it reads t.Departments.
  t.Departments = std::move(depts);
  CopyDepartmentLists(t);
  return tail;
}

// Stops after the head, so damage in the tail does not matter here.
std::optional<std::vector<std::string>> DepartmentNamesOf(std::string_view cp932) {
  SeqReader in;
  std::vector<DepartmentRecord> depts;
  if (in.OpenBytes(cp932) != FileResult::Ok || !ReadHead(in, depts)) return std::nullopt;
  std::vector<std::string> names;
  for (DepartmentRecord& d : depts) names.push_back(std::move(d.DeptName));
  return names;
}

// For departments A and B the file holds 2, A's name and ID, B's name and ID, then A's address
// group, B's address group, and so on.
FileResult SaveDepartments(const std::filesystem::path& path, const DepartmentTable& t) {
  SeqWriter out;
  out.WriteCount(t.Departments.size(), kMaxDepartments);
  for (const DepartmentRecord& d : t.Departments) out.WriteAll(d.DeptName, d.DeptId);
  for (const DepartmentRecord& d : t.Departments)
    out.WriteAll(d.AddressPrefecture, d.AddressCity, d.AddressTown, d.AddressRest, d.Telephone,
                 d.Fax);
  for (const DepartmentRecord& d : t.Departments) out.Write(d.PostalCode);
  for (const DepartmentRecord& d : t.Departments)
    out.WriteAll(d.TransferKind, d.CompanyCode, d.CompanyKanaName, d.BankName, d.BankCode,
                 d.BranchName, d.BranchCode, d.AccountType, d.AccountNumber);
  for (const DepartmentRecord& d : t.Departments)
    for (const std::string& name : d.ItemNames) out.Write(name);
  return out.Save(path);
}

FileResult LoadKanriList(const std::filesystem::path& path, KanriList& k) {
  return settings_io::LoadWhole(path, k, [](SeqReader& in, KanriList& read) {
    return settings_io::ReadCountedList(
        in, read.KanriEntries, kKanriCapacity, 2,
        [&](KanriEntry& e) { return in.ReadAll(e.KanriName, e.KanriId); });
  });
}

}  // namespace core
