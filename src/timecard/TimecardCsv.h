#pragma once
// The CSV file of one person's timecard and pay slip, built from what the
// timecard screen shows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "pay/PayRules.h"
#include "timecard/PersonFigures.h"

namespace timecard {

struct TimecardCsvInput {
  std::string DeptName;
  std::string EmployeeNumber;
  std::string Name;  // as listed
  // The clock values of the period's columns from the person's period row;
  // all 0 for a person without a row.
  std::vector<pay::Punches> Days;
  const PersonFigures* Shown = nullptr;
  // The amount boxes' texts as they stand: Text9, Text8, Text10 (0..3).
  std::array<std::string, 4> Text9, Text8, Text10;
};

// How the two timecard screens' files differ.
struct TimecardCsvStyle {
  // The line of the pay basis after the heading (the timecard screen).
  bool PayBasisLine = true;
  // The amount captions: the department's pay-item names, or the fixed
  // captions of the roster's timecard.
  bool DepartmentCaptions = true;
  // Numbers of the period, the dates and the clock values with a blank in
  // the place of a sign (" 2007 年  6", " 4月 21日", " 0").
  bool SignedNumbers = false;
};
// The roster's timecard (timecard2).
TimecardCsvStyle RosterTimecardCsvStyle();

// The period of the headings: "2007 年 5" or "2007 年 4 月～5" (plain
// numbers), " 2007 年  5" or " 2007 年  4 月～ 5" (signed).
std::string CsvPeriodText(int16_t closingDay, int32_t viewYear, int32_t viewMonth,
                          bool signedNumbers = false);

// CsvText: lines joined by CR LF; the last line has no CR LF of its own.
std::string TimecardCsvText(const core::DataModel& m, const TimecardCsvInput& in,
                            const TimecardCsvStyle& style = {});

}  // namespace timecard
