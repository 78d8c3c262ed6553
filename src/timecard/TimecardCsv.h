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

// The period of the headings: "2007 年 5" or "2007 年 4 月～5" (plain numbers).
std::string CsvPeriodText(int16_t closingDay, int32_t viewYear, int32_t viewMonth);

// CsvText: lines joined by CR LF; the last line has no CR LF of its own.
std::string TimecardCsvText(const core::DataModel& m, const TimecardCsvInput& in);

}  // namespace timecard
