#pragma once
// The Zengin (全銀) transfer file: a header for the paying department, one
// data record per employee paid, a trailer with count and total, and an end
// record, 120 characters each. Built as one value from plain inputs; the
// caller writes it and only then moves the transfer states.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/TransferState.h"
#include "core/records/ClockLog.h"
#include "core/records/DepartmentRecord.h"
#include "core/records/StaffRecord.h"
#include "transfer/TransferWalk.h"

namespace transfer {

inline constexpr const char* kNoTransferKindText =
    "振込みの種別(給与振込、相互振込等)が選択されていません。メイン画面の部署の設定のところで設定"
    "してください。";
inline constexpr const char* kHeaderErrorText =
    "データエラー　ヘッダーデータ部署の設定のところで全銀ヘッダーを確認してください";
inline constexpr const char* kAccountSpaceText =
    "データエラー　口座番号にスペースがついています。ID：";
inline constexpr const char* kRecordErrorText = "データエラー　ID：";
inline constexpr const char* kFooterErrorText = "データエラー　フッターデータ";
// An amount or total wider than its field would reach the bank cut down.
inline constexpr const char* kAmountTooLargeText =
    "振込金額が9,999,999,999円を超えているため、振込データを作成できません。ID：";
inline constexpr const char* kTotalTooLargeText =
    "振込金額の合計が999,999,999,999円を超えているため、振込データを作成できません。";

struct ZenginInput {
  const core::DepartmentRecord* Dept = nullptr;
  // The paying account's rows in the bank database; nullopt when not found.
  std::optional<AccountRows> Account;
  const std::vector<core::StaffRecord>* Staff = nullptr;
  // Net pay and fee by Staff index.
  const std::vector<double>* NetPay = nullptr;
  const std::vector<float>* Fees = nullptr;
  // The employees the walk met, in walk order.
  const std::vector<WalkPair>* Pairs = nullptr;
  int TransferMonth = 0;
  int TransferDay = 0;
  bool Separators = false;  // a CR after every record
};

// One row of the list of employees left out of the file (口座不備).
using LeftOutRow = std::array<std::string, 5>;

struct ZenginResult {
  // Empty when the file can be written; otherwise the message that stops
  // the export (nothing is to be written and no state moves).
  std::string Error;
  std::string Text;  // ZenginText: the records, without the final CR LF
  std::vector<core::TransferRecord> Records;
  std::vector<core::TransferLine> Lines;
  core::TransferTotalsRecord Totals;
  std::vector<int32_t> Written;  // Staff indexes written, in file order
  std::vector<LeftOutRow> LeftOut;
};

ZenginResult BuildZengin(const ZenginInput& in);

// What an export does to the states of an employee it writes: a first
// transfer 0 and an account change 1 become 2 (written, not confirmed).
void AdvanceTransferStates(core::StaffRecord& s);
// The new code (新規コード) of an employee written with these states (as they
// are after AdvanceTransferStates): "1" while not confirmed as transferred,
// else "2" for a pending account change, else "0".
char NewCode(const core::StaffRecord& after);

// The amount transferred: the whole part of net pay minus fee, exactly.
double TransferAmount(double netPay, float fee);
// True when that leaves at least one yen: a net pay less than one yen above
// the fee would be a transfer of 0 yen, which no bank makes; such a person
// is left out and listed with those whose pay does not cover the fee.
bool Transferred(double netPay, float fee);
// A whole number in decimal digits, however large.
std::string WholeText(double v);

}  // namespace transfer
