#pragma once
// The CSV texts of the monthly pay list, made from the last build alone
// (and, for the timecard list, the period and confirmed pay it loaded). Each
// returns the text without the CR LF that the write adds at the end.
#include <string>

#include "core/DataModel.h"
#include "paylist/PayListState.h"

namespace paylist {

// 給料一覧: title, headings, one line per list row, the totals line.
std::string PayListCsvText(const core::DataModel& m, const PayListState& s);
// 給料一覧第2方式: the times by band as hours and minutes and as decimal hours.
std::string ZestCsvText(const core::DataModel& m, const PayListState& s);
// タイムカード一覧: per employee the stamped days of the whole period with
// break, worked and overtime time recalculated by the list's day split.
std::string TimecardListCsvText(const core::DataModel& m, const PayListState& s);
// CSVMeisai: the three lines of the pay slip of slip row `row`.
std::string CSVMeisai(const core::DataModel& m, const PayListState& s, int row);
// ExportPaySlipsCsv's text: the title, every slip row's block, an empty line.
std::string PaySlipsCsvText(const core::DataModel& m, const PayListState& s);

}  // namespace paylist
