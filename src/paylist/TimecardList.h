#pragma once
// タイムカード一覧: the timecard of every employee of the pay period, one
// after another, as its CSV file writes them and its print puts them on
// paper. Both take the employees, their clock values and each day's split
// from TimecardListPages, so file and paper agree.
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "paylist/PayListState.h"
#include "platform/ui/PrintFrame.h"
#include "platform/ui/PrintJob.h"
#include "timecard/TimecardPrint.h"

namespace paylist {

struct TimecardListPage {
  int32_t Row = 0;         // period row
  int32_t StaffIndex = 0;  // Staff entry of the row's person
  // Listed in the pass over the employment types (not among the persons of
  // no known type, who follow them).
  bool Grouped = false;
  // The pay-basis text of the person's slip row; null without a slip row.
  const std::string* PayBasis = nullptr;
  // Days with a clock value: from the person's last confirmed record of the
  // month when there is one, else from the period row; each split as the
  // pay list splits a day.
  std::vector<timecard::TimeRecordDay> Days;
};

// The employees in list order: per employment type the period rows of that
// type, then the other rows; a row whose person the register lacks has none.
std::vector<TimecardListPage> TimecardListPages(const core::DataModel& m, const PayListState& s);

// The pages on a job already set up; false when the period has no employee
// (nothing was drawn).
bool DrawTimecardList(platform::PrintJob& job, const core::DataModel& m, const PayListState& s);
// TCPri: portrait, no message before the printer dialog; an empty roster
// ends no document.
platform::PrintOutcome PrintTimecardList(const core::DataModel& m, const PayListState& s);

}  // namespace paylist
