#pragma once
// A model of the department 本店 holding the day tables of the pay period
// that ends in `month` with `closingDay`, as a period load leaves them.
#include "core/DataModel.h"
#include "period/PayPeriod.h"

namespace test {

inline core::DataModel PeriodModel(int year, int month, int closingDay) {
  core::DataModel m;
  m.DeptNames = {"本店"};
  m.CurDept = 0;
  m.CurYear = year;
  m.CurMonth = month;
  m.ClosingDay = static_cast<int16_t>(closingDay);
  const period::PayPeriod p = period::MakePayPeriod(year, month, closingDay);
  m.PeriodDays = p.Columns();
  for (int c = 1; c <= p.Columns(); ++c) {
    m.PeriodDayYear[c] = p.Days[c - 1].Year;
    m.PeriodDayMonth[c] = p.Days[c - 1].Month;
    m.PeriodDayNum[c] = p.Days[c - 1].Day;
  }
  return m;
}

}  // namespace test
