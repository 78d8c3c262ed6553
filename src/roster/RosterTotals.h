#pragma once
// The roster's totals: days of the chosen kinds per person, people of the
// chosen kinds per day, and people at work per hour of each day.
#include <array>
#include <cstdint>
#include <vector>

#include "core/DataModel.h"
#include "roster/RosterGrid.h"

namespace roster {

// The kinds (indexes into the kind table) that the two total columns and the
// four total rows count; a department change starts them on the first kinds.
struct SummaryItems {
  std::array<int, 3> TotalColKinds{0, 1, 2};
  std::array<int, 6> TotalRowKinds{0, 1, 2, 3, 4, 0};
};

struct RosterTotals {
  // Per roster row: [1], [2] days of the total-column kinds, [3] days with a known kind.
  std::vector<std::array<int32_t, 4>> PersonTotals;
  // Per period day 1..31: [1]..[4] people of the total-row kinds, [5] people with a known kind.
  std::array<std::array<int32_t, 6>, 32> DayTotals{};
  // HourCounts[h][d]: people present in hour slot h (0..23) on period day d.
  std::array<std::array<int32_t, 32>, 25> HourCounts{};
};

// What the counts read: the rows, the day count and the kinds.
struct CountInput {
  const std::vector<core::RosterRecord>& Rows;
  int32_t RosterCount;
  int32_t PeriodDays;
  const IdMaps& Maps;
  const SummaryItems& Items;
};
CountInput CountInputOf(const core::DataModel& m, const IdMaps& maps, const SummaryItems& items);

// goukei: everything counted afresh.
void CountAll(RosterTotals& t, const CountInput& in);
// goukei2: after day d of row r changed: that person, that day and its hours.
void CountCell(RosterTotals& t, const CountInput& in, int r, int d);
// goukei3: total column c (1 or 2) alone, without looking at the other column.
void CountTotalColumn(RosterTotals& t, const CountInput& in, int c);
// goukei4: total row i (1..4) alone.
void CountTotalRow(RosterTotals& t, const CountInput& in, int i);

// henkou / henkouyoko: the next of the first fifty kinds with a mark, after
// the fiftieth (or the last with a mark) the first kind again.
int NextSummaryItem(const std::vector<core::ShiftKind>& kinds, int j);

// Adds the planned presence of day d of `row` to HourCounts[.][d].
void AddHours(std::array<std::array<int32_t, 32>, 25>& counts, const core::RosterRecord& row,
              int d);
// HHTT: each hour's total over the period's days.
std::array<int32_t, 24> HourTotals(const RosterTotals& t, int32_t periodDays);

}  // namespace roster
