#include "transfer/TransferWalk.h"

#include <map>
#include <set>
#include <utility>

#include "platform/BankDatabase.h"

namespace transfer {
namespace {

BankRow BankOf(const platform::Recordset& rs) {
  return {rs.IntValue("金融機関コード"), rs.Value("カナ金融機関名"), rs.Value("漢字金融機関名")};
}
BankRow BranchOf(const platform::Recordset& rs) {
  return {rs.IntValue("支店コード"), rs.Value("カナ支店名"), rs.Value("漢字支店名")};
}

}  // namespace

std::optional<std::vector<WalkPair>> TransferWalk(platform::BankDatabase& db,
                                                  const std::vector<core::StaffRecord>& staff) {
  // Employees by (bank, branch) kanji names, each list in register order.
  std::map<std::pair<std::string, std::string>, std::vector<int32_t>> byNames;
  std::set<std::string> bankNames;
  for (size_t i = 0; i < staff.size(); ++i) {
    byNames[{staff[i].PayeeBankName, staff[i].PayeeBranchName}].push_back(
        static_cast<int32_t>(i));
    bankNames.insert(staff[i].PayeeBankName);
  }
  std::vector<bool> taken(staff.size(), false);
  std::vector<WalkPair> pairs;
  if (!db.IsConnected()) return std::nullopt;
  platform::Recordset& banks = db.rsBKCMD();
  if (!banks.MoveFirst()) return std::nullopt;
  for (; !banks.IsEOF(); banks.MoveNext()) {
    const BankRow bank = BankOf(banks);
    if (!bankNames.count(bank.Kanji)) continue;
    db.LoadBranches(bank.Code);
    platform::Recordset& branches = db.rsCHSUBCMD();
    if (!branches.MoveFirst()) return std::nullopt;
    for (; !branches.IsEOF(); branches.MoveNext()) {
      const BankRow branch = BranchOf(branches);
      const auto it = byNames.find({bank.Kanji, branch.Kanji});
      if (it == byNames.end()) continue;
      for (int32_t i : it->second) {
        if (taken[i]) continue;
        taken[i] = true;
        pairs.push_back({bank, branch, i});
      }
    }
  }
  return pairs;
}

std::optional<AccountRows> FindAccountRows(platform::BankDatabase& db, const std::string& bankName,
                                           const std::string& branchName) {
  if (!db.IsConnected()) return std::nullopt;
  platform::Recordset& banks = db.rsBKCMD();
  if (!banks.MoveFirst()) return std::nullopt;
  for (; !banks.IsEOF(); banks.MoveNext()) {
    if (banks.Value("漢字金融機関名") != bankName) continue;
    AccountRows rows{BankOf(banks), {}};
    db.LoadBranches(rows.Bank.Code);
    platform::Recordset& branches = db.rsCHSUBCMD();
    if (!branches.MoveFirst()) return std::nullopt;
    for (; !branches.IsEOF(); branches.MoveNext())
      if (branches.Value("漢字支店名") == branchName) {
        rows.Branch = BranchOf(branches);
        return rows;
      }
    return std::nullopt;  // the walk stops at the first bank of that name
  }
  return std::nullopt;
}

}  // namespace transfer
