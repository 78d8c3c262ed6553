#pragma once
// The two sheets of a transfer run, printed from what the last Zengin export
// left: the transfer detail sheet (振込み明細票) and the cover sheet for the
// bank (フロッピーディスク添付書). Both portrait; a Cancel in the printer
// dialog ends silently.
#include "core/DataModel.h"
#include "platform/ui/PrintFrame.h"

namespace transfer {

// TransferLines with TransferTotals, the month of CurYear and CurMonth.
platform::PrintOutcome PrintTransferSheet(const core::DataModel& m);
// The current department's paying account and consignor, TransferMonth and
// TransferDay with the weekday of the transfer's real year, and the totals.
platform::PrintOutcome PrintDiskCoverSheet(const core::DataModel& m);

}  // namespace transfer
