#pragma once
// The engine's inputs made from the stored records.
#include <cstdint>
#include <vector>

#include "core/model/MonthState.h"
#include "core/records/RosterRecord.h"
#include "core/records/StaffRecord.h"
#include "core/records/TimeBandSettings.h"
#include "pay/PayRules.h"
#include "period/PayPeriod.h"

namespace pay {

// Thresholds stored as fractions of a day become whole minutes.
PayRules RulesFromSettings(const core::TimeBandSettings& settings, int16_t roundingMode);
PayPerson PersonFromStaff(const core::StaffRecord& staff);
// Commuting and allowances from the allowance texts, the four insurance
// items and the four deductions of the record.
PayAmounts AmountsFromStaff(const core::StaffRecord& staff);
// The eight clock (timecard) or planned values of `day` of a roster row.
Punches CardPunches(const core::RosterRecord& row, int day);
Punches PlannedPunches(const core::RosterRecord& row, int day);
// The days of the pay period on screen for row `row` of PeriodData, with
// their dates and kinds and the row's clock times (or its planned times).
std::vector<PayDay> PeriodPayDays(const core::MonthState& m, int row, bool planned = false);
// The same for row `row` of a loaded period.
std::vector<PayDay> RowPayDays(const period::LoadedPayPeriod& period, size_t row, bool planned);

}  // namespace pay
