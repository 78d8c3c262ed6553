#pragma once
// 給料一覧表 and 勤務集計表: the monthly pay list on landscape pages, drawn
// from the texts and times its last build kept (TextTable, ZestValuesA/B),
// through the ruled-table printer. They calculate nothing.
#include "core/DataModel.h"
#include "paylist/PayListState.h"
#include "platform/ui/PrintFrame.h"
#include "platform/ui/PrintJob.h"

namespace paylist {

// 給料一覧表の印刷: 27 rows a page, the 合計 row and the column
// separators on the last page.
void DrawPayList(platform::PrintJob& job, const core::DataModel& m, const PayListState& s);
platform::PrintOutcome PrintPayList(const core::DataModel& m, const PayListState& s);

// 給料一覧第2方式: 26 rows a page with the times of the five bands and the
// overtime, the head count in the 合計 row.
void DrawZestList(platform::PrintJob& job, const core::DataModel& m, const PayListState& s);
platform::PrintOutcome PrintZestList(const core::DataModel& m, const PayListState& s);

}  // namespace paylist
