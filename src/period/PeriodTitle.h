#pragma once
// The one period title of every list, print and export that names a pay
// period: numbers with their sign blank.
#include <cstdint>
#include <string>

namespace period {

// The period a list covers:
//   calendar month              " 2007 年  3 月"
//   two months                  " 2007 年  2 月～ 3 月"
//   two months across the year  " 2006 年  12 月～ 2007 年  1 月"
std::string PeriodText(int32_t year, int32_t month, bool twoMonths);
// Department name, "  ： " and the period: the window caption of the lists
// and the head of the printed titles.
std::string PeriodCaption(const std::string& dept, int32_t year, int32_t month, bool twoMonths);
// A closing day of 31 (or 0, read as 31) makes the period the calendar month.
bool SpansTwoMonths(int closingDay);

}  // namespace period
