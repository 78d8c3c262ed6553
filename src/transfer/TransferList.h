#pragma once
// 振込み一覧: what each employee receives by transfer for the pay figures the
// list shows, bank by bank and branch by branch, in the walk's order. A
// report only: no fee pattern is asked and no state moves.
#include <optional>
#include <string>
#include <vector>

#include "core/records/StaffRecord.h"
#include "transfer/TransferWalk.h"

namespace transfer {

inline constexpr const char* kTransferListHeading =
    "従業員名,銀行名,支店名,口座,口座番号,口座名義,振込み額(手数料引き済み),手数料";

// The CSV text after its title line: the heading and one line per employee
// met by the walk whose net pay leaves at least one yen after the fee (as in
// the Zengin file); every line ends with CR LF.
std::string TransferListLines(const std::vector<WalkPair>& pairs,
                              const std::vector<core::StaffRecord>& staff,
                              const std::vector<double>& netPay, const std::vector<float>& fees);

}  // namespace transfer
