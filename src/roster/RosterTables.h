#pragma once
// The roster's three summary tables as plain tables of texts (row 0 the
// headings): shift kinds per day, shift kinds per person, and planned hours
// with the pay they would earn. The grids, the prints and the CSV files all
// take these tables.
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "roster/RosterGrid.h"

namespace roster {

using TextTable = std::vector<std::vector<std::string>>;

// Grid3: "勤務項目" and the day numbers; one row per kind, people per day.
TextTable PerDayTable(const core::DataModel& m, const IdMaps& maps);
// Grid4: the kind marks; one row per roster row, days per kind.
TextTable PerPersonTable(const core::DataModel& m, const IdMaps& maps);

// One row's planned hours and pay estimate (g6set).
struct HoursPayRow {
  double WorkHours = 0;  // rounded to two decimals
  double OutHours = 0;
  int32_t Days = 0;
  double BasePay = 0;
  double CommutingPay = 0;
  double OtherAllowances = 0;
};
// Planned working and going-out minutes and days of row r over the period.
HoursPayRow PlannedHours(const core::DataModel& m, int r);
// The whole row: the hours and, by the person's pay type, the pay.
HoursPayRow HoursAndPay(const core::DataModel& m, const IdMaps& maps, int r);
// Grid6: headings, one row per roster row, the "合計" row.
TextTable HoursPayTable(const core::DataModel& m, const IdMaps& maps);
extern const char* const kHoursPayHeadings[9];

}  // namespace roster
