#pragma once
// The combined page (両方印刷): the shown person's timecard on the left of a
// landscape page and a compact pay slip on the right.
#include <cstdint>
#include <vector>

#include "core/DataModel.h"
#include "pay/PayRules.h"
#include "platform/ui/PrintJob.h"
#include "timecard/SlipPage.h"
#include "timecard/TimecardPrint.h"

namespace timecard {

struct CombinedPage {
  SlipScreen Slip;
  // The clock values of each period day (index 0 is day 1); a person without
  // a row in the period has none, and every day prints 0.
  std::vector<pay::Punches> Days;
};

// The timecard table of the combined page.
const CardLayout& CombinedCardLayout();

// The page from its set-up to the compact slip's frame; sets PrevMonthYear
// and PrevMonthNum as the headings do.
void PrintCombinedPage(platform::PrintJob& job, const core::DataModel& m, const CombinedPage& page,
                       int32_t& prevMonthYear, int32_t& prevMonthNum,
                       const SlipLayout& slipLayout = CompactSlipLayout());

// 明細表印刷 and 両方印刷 of a timecard screen: the orientation notice, then
// the portrait slip in `slipLayout` or the combined page with it as its
// compact slip. True when the page went to the printer.
bool PrintSlipPage(const core::DataModel& m, const CombinedPage& page, bool combined,
                   const SlipLayout& slipLayout, int32_t& prevMonthYear, int32_t& prevMonthNum);

// After a printed slip: "このデータを確定給料に保存しますか" (保存確認, Yes/No);
// true on Yes.
bool AskToKeepPay();

}  // namespace timecard
