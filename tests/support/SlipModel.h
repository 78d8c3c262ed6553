#pragma once
// A department as the pay slips read it: the default pay-item names, five
// band names, and the pay period of `month` with `closingDay`.
#include "core/DataModel.h"
#include "core/records/DepartmentRecord.h"
#include "period/PayPeriod.h"

namespace test {

inline core::DataModel SlipModel(int year, int month, int closingDay) {
  core::DataModel m;
  m.DeptNames = {"本店"};
  core::DepartmentRecord d;
  d.DeptName = "本店";
  const auto& names = core::DefaultItemNames();
  for (size_t k = 0; k < names.size(); ++k) d.ItemNames[k] = names[k];
  m.Departments = {d};
  m.CurDept = 0;
  m.CurYear = year;
  m.CurMonth = month;
  m.ClosingDay = static_cast<int16_t>(closingDay);
  const char* bands[] = {"早朝1", "早朝2", "普通", "夜間", "深夜"};
  for (int i = 0; i < 5; ++i) m.BandNames[static_cast<size_t>(i)] = bands[i];
  const period::PayPeriod p = period::MakePayPeriod(year, month, closingDay);
  m.PeriodDays = p.Columns();
  for (int c = 1; c <= p.Columns(); ++c) {
    m.PeriodDayYear[static_cast<size_t>(c)] = static_cast<int16_t>(p.Days[static_cast<size_t>(c - 1)].Year);
    m.PeriodDayMonth[static_cast<size_t>(c)] = static_cast<int16_t>(p.Days[static_cast<size_t>(c - 1)].Month);
    m.PeriodDayNum[static_cast<size_t>(c)] = static_cast<int16_t>(p.Days[static_cast<size_t>(c - 1)].Day);
  }
  return m;
}

}  // namespace test
