#pragma once
// The walk of the Zengin export and of the transfer list: banks in the order
// of the shared bank recordset, the branches of each through the branch
// query, and the employees whose kanji bank and branch names equal the
// rows' names exactly, in register order. An employee is taken once, for the
// first pair of rows that matches: a bank database that holds one branch
// name twice (中國 has two branches 東京) must not pay anybody twice.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/StaffRecord.h"

namespace platform {
class BankDatabase;
}

namespace transfer {

// The columns of a bank or branch row that the exports use.
struct BankRow {
  int32_t Code = 0;
  std::string Kana;
  std::string Kanji;
};

// One employee met by the walk, with the rows that matched.
struct WalkPair {
  BankRow Bank;
  BankRow Branch;
  int32_t StaffIndex = 0;
};

// nullopt when the bank database fails while it is read.
std::optional<std::vector<WalkPair>> TransferWalk(platform::BankDatabase& db,
                                                  const std::vector<core::StaffRecord>& staff);

// The paying account of the header: the first bank row named `bankName` and
// its first branch row named `branchName`; nullopt when either is missing.
struct AccountRows {
  BankRow Bank;
  BankRow Branch;
};
std::optional<AccountRows> FindAccountRows(platform::BankDatabase& db, const std::string& bankName,
                                           const std::string& branchName);

}  // namespace transfer
