#include "transfer/TransferWalk.h"

#include <map>
#include <string_view>
#include <unordered_map>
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
  // Employees by bank, then branch kanji names, each list in register order.
  using BranchNames = std::map<std::string, std::vector<int32_t>, std::less<>>;
  std::map<std::string, BranchNames, std::less<>> byNames;
  for (size_t i = 0; i < staff.size(); ++i)
    byNames[staff[i].PayeeBankName][staff[i].PayeeBranchName].push_back(static_cast<int32_t>(i));
  if (!db.IsConnected()) return std::nullopt;
  platform::Recordset& banks = db.rsBKCMD();
  if (!banks.MoveFirst()) return std::nullopt;
  // The banks an employee names, in the recordset's order.
  std::vector<std::pair<BankRow, const BranchNames*>> walked;
  std::unordered_map<int64_t, const BranchNames*> wanted;
  for (; !banks.IsEOF(); banks.MoveNext()) {
    BankRow bank = BankOf(banks);
    const auto names = byNames.find(bank.Kanji);
    if (names == byNames.end()) continue;
    wanted.emplace(bank.Code, &names->second);
    walked.emplace_back(std::move(bank), &names->second);
  }
  // Their branches in one pass over the branch table, keeping only the rows
  // that name an employee's branch.
  std::unordered_map<int64_t, std::vector<platform::BankDatabase::BranchRow>> rows;
  if (!db.ReadBranches(
          [&](int64_t bank, std::string_view kanji) {
            const auto names = wanted.find(bank);
            return names != wanted.end() && names->second->find(kanji) != names->second->end();
          },
          rows))
    return std::nullopt;
  std::vector<bool> taken(staff.size(), false);
  std::vector<WalkPair> pairs;
  for (const auto& [bank, names] : walked) {
    const auto ofBank = rows.find(bank.Code);
    if (ofBank == rows.end()) continue;
    for (const platform::BankDatabase::BranchRow& row : ofBank->second)
      for (int32_t i : names->find(row.Kanji)->second) {
        if (taken[i]) continue;
        taken[i] = true;
        pairs.push_back({bank, {row.Code, row.Kana, row.Kanji}, i});
      }
  }
  // The shared branch recordset is left past the last branch of the last
  // bank walked, as walking it through the recordset leaves it.
  if (!walked.empty()) {
    db.LoadBranches(walked.back().first.Code);
    db.rsCHSUBCMD().MoveTo(db.rsCHSUBCMD().RecordCount());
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
