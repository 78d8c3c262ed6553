#pragma once
// The two sheets of a transfer run, printed from what the last Zengin export
// left: the transfer detail sheet (振込み明細票) and the cover sheet for the
// bank (フロッピーディスク添付書). Both portrait; a Cancel in the printer
// dialog ends silently.
#include <vector>

#include "core/DataModel.h"
#include "platform/ui/PrintFrame.h"

namespace transfer {

// What the detail sheet prints: the first `lineCount` of `lines`, the sums
// under them, and the month of the run in the title; the day of the
// transfer (TransferMonth, TransferDay) names its print job.
struct TransferSheetData {
  const std::vector<core::TransferLine>* lines = nullptr;
  int32_t lineCount = 0;
  core::TransferTotalsRecord totals;
  int32_t year = 0;
  int32_t month = 0;
  int32_t transferMonth = 0;
  int32_t transferDay = 0;
};
// The sheet's job name: "振込み明細票 2008年1月25日" for the day of the
// transfer in its own year, or the month of the run where no day was chosen.
std::string TransferSheetJobName(const TransferSheetData& d);
platform::PrintOutcome PrintTransferSheet(const TransferSheetData& d);
// Its pages on `job`, from the scale to the totals (no dialog, no end).
void DrawTransferSheet(platform::PrintJob& job, const TransferSheetData& d);
// TransferLines with TransferTotals, the month of CurYear and CurMonth.
platform::PrintOutcome PrintTransferSheet(const core::DataModel& m);

struct CoverSheetOptions {
  // The debit date begins with the transfer's year (" 2007年 6月 25日(月)").
  bool debitDateLedByYear = false;
};
// The current department's paying account and consignor, TransferMonth and
// TransferDay with the weekday of the transfer's real year, and `totals`.
platform::PrintOutcome PrintDiskCoverSheet(const core::DataModel& m,
                                           const core::TransferTotalsRecord& totals,
                                           CoverSheetOptions options = {});
// With the totals of the last Zengin export.
platform::PrintOutcome PrintDiskCoverSheet(const core::DataModel& m);

}  // namespace transfer
