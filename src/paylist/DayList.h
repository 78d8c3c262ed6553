#pragma once
// The daily pay list without widgets: who worked on one day of the current
// department, calculated from the clock times of the day's calendar month,
// grouped by employment type with a subtotal row per type and a total row;
// and the texts the grid, the print and the CSV take.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/WithholdingTax.h"
#include "period/PayPeriod.h"
#include "paylist/ListBuild.h"

namespace paylist {

// The TextTable column of the employee number (code 40); codes 0..10 are the
// name, the type, then grid columns 3..11.
inline constexpr int kDayCodeNumber = 40;
inline constexpr int kDayTextColumns = 41;
inline constexpr int kDayGridColumns = 12;

struct DayList {
  enum class RowKind { Person, Subtotal, Total };
  // Per list row (grid row − 1): its kind, the grid's first two cells, the
  // TextTable texts by code, and the band hours and overtime in whole minutes
  // (ZestValuesA, slots 1..6).
  std::vector<RowKind> Kinds;
  std::vector<std::array<std::string, 2>> Heads;
  TextTable Text;
  std::vector<std::array<int64_t, 7>> Zest;
  std::array<int64_t, 7> ZestTotals{};  // ZestValuesB
  int ListedCount = 0;
  BuildNotices Notices;

  int Rows() const { return static_cast<int>(Kinds.size()); }
};

// The month the list reads: the current department's calendar month
// year/month. A file that exists but cannot be read is named in `notices`.
period::LoadedPayPeriod LoadDayListMonth(const core::DataModel& m, int32_t year, int32_t month,
                                         BuildNotices& notices);
// The list of day `day` of the loaded month.
DayList BuildDayList(const core::DataModel& m, const period::LoadedPayPeriod& month, int day,
                     const core::TaxTable& table);

// The 12 grid headings.
std::vector<std::string> DayGridHeadings(const core::DataModel& m);
// The grid's cells below the headings, one row per list row.
TextTable DayGridCells(const DayList& list);

// " 2007 年  6 月 7 日" with the department name in front: the window caption.
std::string DayCaption(const core::DataModel& m, int32_t year, int32_t month, int day);
// The CSV text (UTF-8, CR LF) of a built list.
std::string DayCsvText(const core::DataModel& m, int32_t year, int32_t month, int day,
                       const DayList& list);

}  // namespace paylist
