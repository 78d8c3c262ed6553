/*
 * Turns a pay period's closing year and month into its Japanese title, putting the month before in
 * front when twoMonths is set.
 */
#include "period/PeriodTitle.h"

#include "core/Runtime.h"

namespace period {
namespace {

std::string N(int32_t v) {
  return core::NumText(v);
}

}  // namespace

// January steps back to December of year - 1, so only then are both years written.
std::string PeriodText(int32_t year, int32_t month, bool twoMonths) {
  if (!twoMonths) return N(year) + " 年 " + N(month) + " 月";
  if (month == 1) return N(year - 1) + " 年 " + N(12) + " 月～" + N(year) + " 年 " + N(1) + " 月";
  return N(year) + " 年 " + N(month - 1) + " 月～" + N(month) + " 月";
}

std::string PeriodCaption(const std::string& dept, int32_t year, int32_t month, bool twoMonths) {
  return dept + "  ： " + PeriodText(year, month, twoMonths);
}

// A closing day of 30 still counts as two months, even in a 30-day month.
bool SpansTwoMonths(int closingDay) {
  return closingDay != 31 && closingDay != 0;
}

}  // namespace period
