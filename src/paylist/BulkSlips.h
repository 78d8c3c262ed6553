#pragma once
// 給料明細の一括印刷: the pay slip of every slip row of the last build of the
// pay list, one a page, from the texts the build kept.
#include "core/DataModel.h"
#include "paylist/PayListState.h"
#include "platform/ui/PrintJob.h"
#include "timecard/SlipPage.h"

namespace paylist {

// The slip of slip row `row`: amounts as the list keeps them, durations as
// hours and minutes ("8時間30分"), the heading of the list's month (a
// two-month period ends in the pay-basis text). Sets PrevMonthYear and
// PrevMonthNum of `s` as the heading does.
timecard::PaySlip BulkSlip(const core::DataModel& m, PayListState& s, int row);

// PriMeisai: the slip of `row` on the current page.
void PriMeisai(platform::PrintJob& job, const core::DataModel& m, PayListState& s, int row);

// How many slips the bulk print holds: one for each slip row of the build.
int BulkSlipCount(const PayListState& s);

// The printing phase of the job: the font, the page, then every slip row on
// a page of its own (none for an empty list).
void PrintBulkSlips(platform::PrintJob& job, const core::DataModel& m, PayListState& s);

}  // namespace paylist
