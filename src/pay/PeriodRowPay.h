#pragma once
// A person's pay for a row of a loaded pay period: the one entry point of the
// timecard, the pay lists, the yearly lists, the daily list and the roster
// estimate, each with its own options.
//
//   std::optional<PeriodPay> PayOfPeriodRow(const period::LoadedPayPeriod& period,
//                                           const DeptPay& dept, size_t row,
//                                           const PayOptions& options,
//                                           const core::TaxTable& table);
//
// `period` comes from period::LoadPayPeriod, `dept` from DeptPayOf once per
// department load, `table` from core::LoadProgramTaxTable once per screen or
// list. A screen that edits the period in the shared model passes that
// (PeriodData and its day columns) in place of `period`. The row's person is
// found by the person ID of the row; a row whose person the department no
// longer has gives no pay (nullopt).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/DataModel.h"
#include "core/WithholdingTax.h"
#include "pay/PeriodPay.h"
#include "period/PayPeriod.h"

namespace pay {

// One employee's pay settings and amounts.
struct StaffPay {
  PayPerson Person;
  PayAmounts Amounts;
};

// The department's side of the pay: its rules and its employees by person ID
// (the first record of an ID counts).
struct DeptPay {
  PayRules Rules;
  std::unordered_map<int32_t, StaffPay> ById;
};
// From the current department's time-band settings, the timecard rounding
// mode and Staff.
DeptPay DeptPayOf(const core::DataModel& m);

std::optional<PeriodPay> PayOfPeriodRow(const period::LoadedPayPeriod& period, const DeptPay& dept,
                                        size_t row, const PayOptions& options,
                                        const core::TaxTable& table);

// The same for row `row` of PeriodData, the period on screen.
std::optional<PeriodPay> PayOfPeriodRow(const core::MonthState& screen, const DeptPay& dept,
                                        size_t row, const PayOptions& options,
                                        const core::TaxTable& table);

// The options of the variants that read a part of the result.
// The daily list: period day `column` alone, read with OneDayOf.
PayOptions OneDayOptions(int column);
// The roster: planned times, no break, no overtime, read with EstimateOf.
PayOptions RosterEstimateOptions();

}  // namespace pay
