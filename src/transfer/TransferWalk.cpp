#include "transfer/TransferWalk.h"

#include <map>
#include <string_view>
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
  std::map<std::string, std::map<std::string, std::vector<int32_t>, std::less<>>, std::less<>>
      byNames;
  for (size_t i = 0; i < staff.size(); ++i)
    byNames[staff[i].PayeeBankName][staff[i].PayeeBranchName].push_back(static_cast<int32_t>(i));
  std::vector<bool> taken(staff.size(), false);
  std::vector<WalkPair> pairs;
  if (!db.IsConnected()) return std::nullopt;
  platform::Recordset& banks = db.rsBKCMD();
  if (!banks.MoveFirst()) return std::nullopt;
  // One branch statement stepped per bank, keeping only the rows that name
  // an employee's branch.
  platform::BranchReader reader(db);
  std::vector<platform::BranchReader::Row> rows;
  std::optional<int32_t> lastBank;
  for (; !banks.IsEOF(); banks.MoveNext()) {
    const BankRow bank = BankOf(banks);
    const auto names = byNames.find(bank.Kanji);
    if (names == byNames.end()) continue;
    const auto& branchNames = names->second;
    if (!reader.Read(
            bank.Code,
            [&](std::string_view kanji) { return branchNames.find(kanji) != branchNames.end(); },
            rows))
      return std::nullopt;
    lastBank = bank.Code;
    for (platform::BranchReader::Row& row : rows) {
      const BankRow branch{row.Code, std::move(row.Kana), std::move(row.Kanji)};
      for (int32_t i : branchNames.find(branch.Kanji)->second) {
        if (taken[i]) continue;
        taken[i] = true;
        pairs.push_back({bank, branch, i});
      }
    }
  }
  // The shared branch recordset is left past the last branch of the last
  // bank walked, as walking it through the recordset leaves it.
  if (lastBank) {
    db.LoadBranches(*lastBank);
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
