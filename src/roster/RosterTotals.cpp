/*
 * Counts a pay period's roster per person, per day and per hour of the day. The full count clears
 * all three tables and walks the cells once; the narrower counts redo only the person, day, column
 * or row that changed, so they need an earlier full count for the rest. CountInput holds
 * references, so the model, maps and items must outlive it.
 */
#include "roster/RosterTotals.h"

#include <algorithm>

namespace roster {

CountInput CountInputOf(const core::DataModel& m, const IdMaps& maps, const SummaryItems& items) {
  // The smaller of the two sizes, so a count that runs ahead of the loaded rows never indexes past
  // them.
  const int32_t rows = std::min<int32_t>(m.RosterCount, static_cast<int32_t>(m.PeriodData.size()));
  return CountInput{m.PeriodData, rows, m.PeriodDays, maps, items};
}

namespace {

int32_t KnownKind(const CountInput& in, int r, int d) {
  return in.Maps.Kind(in.Rows[static_cast<size_t>(r)].DayKind[static_cast<size_t>(d)]);
}

void CountPersonDay(RosterTotals& t, const CountInput& in, int r, int d) {
  const int32_t k = KnownKind(in, r, d);
  if (k < 0) return;
  auto& p = t.PersonTotals[static_cast<size_t>(r)];
  // With one kind chosen for both columns only the first column rises here, while a day of any
  // known kind still adds to [3].
  if (k == in.Items.TotalColKinds[0])
    ++p[1];
  else if (k == in.Items.TotalColKinds[1])
    ++p[2];
  ++p[3];
}

void CountDayPerson(RosterTotals& t, const CountInput& in, int r, int d) {
  const int32_t k = KnownKind(in, r, d);
  if (k < 0) return;
  auto& day = t.DayTotals[static_cast<size_t>(d)];
  for (int i = 1; i <= 4; ++i) {
    if (k == in.Items.TotalRowKinds[static_cast<size_t>(i - 1)]) {
      ++day[static_cast<size_t>(i)];
      break;
    }
  }
  ++day[5];
}

}  // namespace

void CountAll(RosterTotals& t, const CountInput& in) {
  t.PersonTotals.assign(static_cast<size_t>(std::max(0, in.RosterCount)), {});
  t.DayTotals = {};
  t.HourCounts = {};
  for (int r = 0; r < in.RosterCount; ++r) {
    for (int d = 1; d <= in.PeriodDays; ++d) {
      CountPersonDay(t, in, r, d);
      CountDayPerson(t, in, r, d);
      AddHours(t.HourCounts, in.Rows[static_cast<size_t>(r)], d);
    }
  }
}

void CountCell(RosterTotals& t, const CountInput& in, int r, int d) {
  // Grown before the range check, so the table has a slot per row even when the cell itself is
  // refused.
  if (t.PersonTotals.size() < static_cast<size_t>(in.RosterCount))
    t.PersonTotals.resize(static_cast<size_t>(in.RosterCount));
  if (r < 0 || r >= in.RosterCount || d < 1 || d > in.PeriodDays) return;
  t.PersonTotals[static_cast<size_t>(r)] = {};
  t.DayTotals[static_cast<size_t>(d)] = {};
  // Day d is cleared across all hours and people because its totals mix everyone; the loop over
  // the rows then adds each person back.
  for (auto& h : t.HourCounts) h[static_cast<size_t>(d)] = 0;
  for (int day = 1; day <= in.PeriodDays; ++day) CountPersonDay(t, in, r, day);
  for (int row = 0; row < in.RosterCount; ++row) {
    CountDayPerson(t, in, row, d);
    AddHours(t.HourCounts, in.Rows[static_cast<size_t>(row)], d);
  }
}

void CountTotalColumn(RosterTotals& t, const CountInput& in, int c) {
  if (t.PersonTotals.size() < static_cast<size_t>(in.RosterCount))
    t.PersonTotals.resize(static_cast<size_t>(in.RosterCount));
  const int kind = in.Items.TotalColKinds[static_cast<size_t>(c - 1)];
  for (int r = 0; r < in.RosterCount; ++r) {
    int32_t n = 0;
    for (int d = 1; d <= in.PeriodDays; ++d)
      if (KnownKind(in, r, d) == kind) ++n;
    t.PersonTotals[static_cast<size_t>(r)][static_cast<size_t>(c)] = n;
  }
}

void CountTotalRow(RosterTotals& t, const CountInput& in, int i) {
  const int kind = in.Items.TotalRowKinds[static_cast<size_t>(i - 1)];
  for (auto& day : t.DayTotals) day[static_cast<size_t>(i)] = 0;
  for (int r = 0; r < in.RosterCount; ++r)
    for (int d = 1; d <= in.PeriodDays; ++d)
      if (KnownKind(in, r, d) == kind)
        ++t.DayTotals[static_cast<size_t>(d)][static_cast<size_t>(i)];
}

int NextSummaryItem(const std::vector<core::ShiftKind>& kinds, int j) {
  auto markEmpty = [&](int k) {
    // Past the table's end counts as having no mark. With five marked kinds and j = 4 the loop
    // runs j up to 49, the step makes it 50, and the result wraps to 0.
    return k < 0 || k >= static_cast<int>(kinds.size()) ||
           kinds[static_cast<size_t>(k)].ShiftKindMark.empty();
  };
  while (markEmpty(j + 1) && j <= 48) ++j;
  ++j;
  return j >= 50 ? 0 : j;
}

namespace {

void AddInterval(std::array<std::array<int32_t, 32>, 25>& counts, int d, int startHour, int endHour,
                 int endMinute) {
  // A started hour counts as a full slot: an end of 17:30 gives e = 18 and fills slot 17, while
  // 17:00 stops at slot 16.
  int e = endHour + (endMinute > 0 ? 1 : 0);
  // An end past midnight: 22 to 6 gives e = 30, and the loop's limit of 24 leaves slots 22 and 23
  // on this day.
  if (startHour > e) e += 24;
  for (int k = std::max(0, startHour); k < e && k < 24; ++k)
    ++counts[static_cast<size_t>(k)][static_cast<size_t>(d)];
}

}  // namespace

void AddHours(std::array<std::array<int32_t, 32>, 25>& counts, const core::RosterRecord& row,
              int d) {
  const auto i = static_cast<size_t>(d);
  auto t = [&](int n) { return static_cast<int>(row.PlanTime(n)[i]); };
  // When the first part ends as the second begins they count as one stretch. Taken apart,
  // 9:00-12:30 and 12:30-17:00 would count slot 12 twice.
  if (t(2) == t(4) && t(3) == t(5)) {
    AddInterval(counts, d, t(0), t(6), t(7));
  } else {
    AddInterval(counts, d, t(0), t(2), t(3));
    AddInterval(counts, d, t(4), t(6), t(7));
  }
}

std::array<int32_t, 24> HourTotals(const RosterTotals& t, int32_t periodDays) {
  std::array<int32_t, 24> out{};
  for (size_t h = 0; h < 24; ++h)
    for (int d = 1; d <= periodDays; ++d) out[h] += t.HourCounts[h][static_cast<size_t>(d)];
  return out;
}

}  // namespace roster
