#pragma once
// The department table of rozive.dat and the read-only list of kanri.dat.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

inline constexpr int kPayItemCount = 16;
// The department master screen refuses a department beyond this many.
inline constexpr int kMaxDepartments = 301;

struct DepartmentRecord {
  std::string DeptName;  // also the name of the department's folder
  int32_t DeptId = 0;
  std::string AddressPrefecture;
  std::string AddressCity;
  std::string AddressTown;
  std::string AddressRest;
  std::string Telephone;
  std::string Fax;
  std::string PostalCode;
  int16_t TransferKind = 0;  // 0 not chosen, 1 給与振込, 2 賞与振込, 3 総合振込
  std::string CompanyCode;
  std::string CompanyKanaName;
  std::string BankName;
  std::string BankCode;
  std::string BranchName;
  std::string BranchCode;
  int16_t AccountType = 0;  // 0 普通, 1 当座, 2 その他, -1 not chosen
  std::string AccountNumber;
  // 0-2 allowances, 3-6 deductions, 7-10 insurance and pension, 11-15 spare.
  std::array<std::string, kPayItemCount> ItemNames;
  friend bool operator==(const DepartmentRecord&, const DepartmentRecord&) = default;
};

// The names that an empty pay item 0..10 gets when the table is read.
const std::array<std::string, 11>& DefaultItemNames();

// The department table and the copies that the department choosers use.
// DeptNames, DeptIds and PayItemNames follow Departments; whoever changes
// Departments calls CopyDepartmentLists afterwards.
struct DepartmentTable {
  std::vector<DepartmentRecord> Departments;
  std::vector<std::string> DeptNames;
  std::vector<int32_t> DeptIds;
  std::vector<std::array<std::string, kPayItemCount>> PayItemNames;
  int32_t DeptCount() const { return static_cast<int32_t>(Departments.size()); }
  friend bool operator==(const DepartmentTable&, const DepartmentTable&) = default;
};

// Refills DeptNames, DeptIds and PayItemNames from Departments.
void CopyDepartmentLists(DepartmentTable& t);

// kanri.dat: read, never written, never shown.
struct KanriEntry {
  std::string KanriName;
  int32_t KanriId = 0;
  friend bool operator==(const KanriEntry&, const KanriEntry&) = default;
};
// The most entries kanri.dat holds.
inline constexpr int kKanriCapacity = 301;
struct KanriList {
  std::vector<KanriEntry> KanriEntries;
  friend bool operator==(const KanriList&, const KanriList&) = default;
};

}  // namespace core
