#pragma once
// The yearly lists without widgets: twelve pay months of a department's
// employees (the annual list, one row per employee, each month added) or of
// one employee (one row per pay month, each month assigned), every month
// from the person's confirmed pay record where one exists and otherwise
// calculated from the clock times of the month's pay period; then the cell
// texts that the grid, the print and the CSV take.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/WithholdingTax.h"
#include "pay/PeriodPay.h"
#include "paylist/ListBuild.h"

namespace paylist {

// The value slots of a list row (ValTable) besides the calculated ones of pay.
inline constexpr int kSlotConfirmed = 0;  // 1 for each month from a confirmed record
inline constexpr int kSlotCommuting = 7;
inline constexpr int kSlotAllowance1 = 8;  // 8..10
inline constexpr int kSlotAllowanceTotal = 11;
inline constexpr int kSlotInsurance1 = 13;  // 13..16
inline constexpr int kSlotInsuranceTotal = 17;
inline constexpr int kSlotDeduction1 = 20;  // 20..23
inline constexpr int kSlotDeductionTotal = 24;
// TextTable columns 0..25: the row label, dependants, 甲/乙, then slots 3..25.
inline constexpr int kYearTextColumns = 26;

struct PayMonth {
  int32_t Year = 0;
  int32_t Month = 0;
};
// The pay months of `year`: December of the year before and January to
// November when pay falls in the month after the closing (PayDayMonth 1),
// else January to December.
std::array<PayMonth, 12> PayMonthsOf(int32_t year, int16_t payDayMonth);

struct YearList {
  // ValTable: per employee (annual list) or per month row (one person's year).
  std::vector<pay::YearRow> Values;
  pay::YearRow Totals{};  // ColTotals: the column sums
  // TextTable: the data rows, then the total row TotalRow (one person's year
  // leaves row 12 empty and puts its totals in row 13).
  TextTable Text;
  int DataRows = 0;
  int TotalRow = 0;
  BuildNotices Notices;
};

// The annual list of the current department for `year`.
YearList BuildAnnualList(const core::DataModel& m, int32_t year, const core::TaxTable& table);
// The year of employee `person` (an index of Staff).
YearList BuildPersonYear(const core::DataModel& m, int32_t year, size_t person,
                         const core::TaxTable& table);

// The 27 grid headings; `person` for one person's year ("労働月", "データ種別").
std::vector<std::string> YearGridHeadings(const core::DataModel& m, bool person);
// The grid's cells below the headings: the TextTable rows with the count of
// confirmed months (annual) or the data kind (person) in column 1 and the
// total row last.
TextTable YearGridCells(const YearList& list, bool person);

// "<部署>  ： 2007 年の年間給料等合計額": the CSV's and the print's title.
std::string YearTitle(const core::DataModel& m, int32_t year);
// The person screen's window caption: "<部署>  ： 2007 年の年間給料等".
std::string PersonYearCaption(const core::DataModel& m, int32_t year);
// The month label " 2007年 3月".
std::string MonthLabel(const PayMonth& month);

// The CSV text (UTF-8, CR LF) of a built list; the write adds the last line end.
std::string YearCsvText(const core::DataModel& m, int32_t year, const YearList& list);

}  // namespace paylist
