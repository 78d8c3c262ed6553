#pragma once
// The transfer run of the pay list: the dialogs' answers, the fee pattern in
// force and what the last Zengin export wrote, for its two sheets.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

// Sums of the last Zengin export.
struct TransferTotalsRecord {
  int32_t RecordCount = 0;  // data records written
  double TotalAmount = 0;   // transferred amounts
  double TotalNetPay = 0;   // net pays of those written
  double TotalFees = 0;     // their fees
  friend bool operator==(const TransferTotalsRecord&, const TransferTotalsRecord&) = default;
};

// One line of the transfer detail sheet: bank name (5 characters), bank
// code, branch name (5), branch code, account kind, account number, holder
// (12), net pay, fee, amount.
using TransferLine = std::array<std::string, 10>;

struct TransferState {
  int16_t FeePattern = 0;  // picked in 振り込み手数料 (0 = パターン1)
  // The pattern the fees use: the one last picked for a Zengin export during
  // this run of the program, 0 until then.
  int16_t ChosenFeePattern = 0;
  int16_t TransferMonth = 0;
  int16_t TransferDay = 0;
  // 1 when the last fee-pattern or transfer-date dialog closed without a choice.
  int16_t TransferDlgCancelled = 0;
  std::vector<TransferLine> TransferLines;
  TransferTotalsRecord TransferTotals;
  // 1 when fkts.dat was present at the start but could not be read whole:
  // the fee screen then writes nothing over it.
  int16_t TransferFeesDamaged = 0;

  int32_t TransferLineCount() const { return static_cast<int32_t>(TransferLines.size()); }
};

}  // namespace core
