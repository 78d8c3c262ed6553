#pragma once
// The build of the monthly pay list: one row per person of the pay period,
// grouped by employment type with a subtotal row each, then the persons of
// no known type and the removed persons, then the total row. A person with
// a confirmed record of the month shows it (KKDhyouji); everybody else is
// calculated from the timecard over CalcFirstDay..CalcLastDay (hyouji3).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/DataModel.h"
#include "core/WithholdingTax.h"
#include "pay/DayTimes.h"
#include "pay/PayRules.h"
#include "paylist/PayListState.h"

namespace paylist {

// IDSkn: the Staff index of each person ID; the last duplicate wins.
std::unordered_map<int32_t, int32_t> IDSkn(const std::vector<core::StaffRecord>& staff);
// The Staff index of `id`, -1 when the register has no such person.
int32_t StaffIndexOf(const PayListState& s, int32_t id);

// The list's calculation: commuting by the days with work, the wrap band
// only from a later start, and only the days first..last (0: to the end).
pay::PayOptions ListPayOptions(int firstDay, int lastDay);
// The same split of one day for the timecard list.
pay::SplitOptions ListSplitOptions();

// Hyouji2: rebuilds `s` for CurDept, CurYear and CurMonth and the range
// s.CalcFirstDay..s.CalcLastDay. Expects the department loaded
// (core::LoadDepartmentData); reads the month's confirmed pay and the pay
// period into the model (ConfirmedPay, PeriodData and its day columns) and
// tax.csv once. PrevMonthNum keeps its value for a calendar month.
void Hyouji2(core::DataModel& m, PayListState& s);
void Hyouji2(core::DataModel& m, PayListState& s, const core::TaxTable& table);

}  // namespace paylist
