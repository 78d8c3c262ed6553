/*
 * Changes roster rows in memory and looks things up in the staff register. Rows of PeriodData and
 * RosterIds run in parallel, and the register is searched by the ID found there. Days count from
 * 1, and a day's kind is written together with its eight planned times so that the two agree. The
 * undo functions copy the same fields out and back through one helper.
 */
#include "roster/RosterEdit.h"

#include <algorithm>

#include "core/Holidays.h"
#include "staff/StaffProcs.h"

namespace roster {

namespace {

// The kinds and planned times of days 1..days of the first `rows` rows.
void CopyPlans(const std::vector<core::RosterRecord>& from, std::vector<core::RosterRecord>& to,
               int32_t rows, int32_t days) {
  // Limited to what both sides hold, so a snapshot shorter than the roster restores just its own
  // rows.
  rows = std::min<int32_t>(rows, static_cast<int32_t>(std::min(from.size(), to.size())));
  for (int r = 0; r < rows; ++r) {
    const core::RosterRecord& f = from[static_cast<size_t>(r)];
    core::RosterRecord& t = to[static_cast<size_t>(r)];
    for (int d = 1; d <= days; ++d) {
      const auto i = static_cast<size_t>(d);
      t.DayKind[i] = f.DayKind[i];
      for (int n = 0; n < 8; ++n) t.PlanTime(n)[i] = f.PlanTime(n)[i];
    }
  }
}

}  // namespace

void TakeUndo(const std::vector<core::RosterRecord>& data, int32_t rows, int32_t days,
              std::vector<core::RosterRecord>& undo) {
  rows = std::min<int32_t>(rows, static_cast<int32_t>(data.size()));
  // The buffer only grows. Rows past `rows` and days past `days` keep what an earlier snapshot
  // left, so RestoreUndo needs the same numbers as the last TakeUndo.
  if (undo.size() < static_cast<size_t>(rows)) undo.resize(static_cast<size_t>(rows));
  CopyPlans(data, undo, rows, days);
}

void RestoreUndo(std::vector<core::RosterRecord>& data, int32_t rows, int32_t days,
                 const std::vector<core::RosterRecord>& undo) {
  CopyPlans(undo, data, rows, days);
}

void WriteKind(core::RosterRecord& row, int d, const core::ShiftKind& kind, bool clockToo) {
  const auto i = static_cast<size_t>(d);
  for (int t = 0; t < 8; ++t) {
    row.PlanTime(t)[i] = kind.ShiftKindTimes[static_cast<size_t>(t)];
    if (clockToo) row.CardTime(t)[i] = kind.ShiftKindTimes[static_cast<size_t>(t)];
  }
  row.DayKind[i] = kind.ShiftKindId;
}

void EraseDay(core::RosterRecord& row, int d, bool clockToo) {
  const auto i = static_cast<size_t>(d);
  row.DayKind[i] = 0;
  for (int t = 0; t < 8; ++t) {
    row.PlanTime(t)[i] = 0;
    if (clockToo) row.CardTime(t)[i] = 0;
  }
}

int CycleKind(const std::vector<core::ShiftKind>& kinds, const IdMaps& maps, int32_t before) {
  const int k = std::max(0, maps.Kind(before));
  const int next = k + 1;
  // A day without a kind (0) starts at the first kind. From index 2 the result is 3 if that kind
  // exists and has a mark, otherwise 0. An empty table also gives 0, so the caller must check the
  // index before using it.
  if (before != 0 && next < static_cast<int>(kinds.size()) &&
      !kinds[static_cast<size_t>(next)].ShiftKindMark.empty())
    return next;
  return 0;
}

namespace {

// 0 Sunday .. 6 Saturday.
int Weekday0(int year, int month, int day) {
  // WeekdayOf counts from 1; less one, the weekday is an index into WeeklyPattern.
  return core::WeekdayOf(year, month, day) - 1;
}

}  // namespace

bool UnavailableOn(const core::DataModel& m, int32_t personId, int year, int month, int day) {
  const int w = Weekday0(year, month, day);
  for (const core::StaffRecord& s : m.Staff)
    if (s.StaffId == personId &&
        s.WeeklyPattern[static_cast<size_t>(w)] == staff::PatternUnavailable)
      return true;
  return false;
}

bool RowFromPattern(core::DataModel& m, const IdMaps& maps, int r, bool clockToo) {
  // r must be a valid index into both PeriodData and RosterIds; it is not checked here.
  core::RosterRecord& row = m.PeriodData[static_cast<size_t>(r)];
  bool found = false;
  for (const core::StaffRecord& s : m.Staff) {
    // The loop does not stop at a match: if several entries share the ID, the last one decides the
    // row.
    if (s.StaffId != m.RosterIds[static_cast<size_t>(r)]) continue;
    found = true;
    for (int d = 1; d <= m.PeriodDays; ++d) {
      const auto i = static_cast<size_t>(d);
      // Each day brings its own year and month, because a period can run across two months.
      const int w = Weekday0(m.PeriodDayYear[i], m.PeriodDayMonth[i], m.PeriodDayNum[i]);
      // A pattern entry that matches no kind gives a negative index, and the day is erased rather
      // than left with its old plan.
      const int32_t k = maps.Kind(s.WeeklyPattern[static_cast<size_t>(w)]);
      if (k >= 0)
        WriteKind(row, d, m.ShiftKinds[static_cast<size_t>(k)], clockToo);
      else
        EraseDay(row, d, clockToo);
    }
  }
  return found;
}

std::string RemarksOf(const core::DataModel& m, int r) {
  // Any row number may be passed, also one that has no person.
  if (r < 0 || r >= static_cast<int>(m.RosterIds.size())) return "";
  for (const core::StaffRecord& s : m.Staff)
    if (s.StaffId == m.RosterIds[static_cast<size_t>(r)])
      return core::RemarkFromStored(s.Remarks[0]);
  return "";
}

int SearchRow(const core::DataModel& m, const std::string& number) {
  if (number.empty()) return -1;
  int found = -1;
  for (const core::StaffRecord& s : m.Staff) {
    if (s.Retired != 0 || !staff::IsEmployeeNumber(s, number)) continue;
    // Adding kFirstPersonRow turns the index in RosterIds into a grid row below the headings. The
    // search goes on after a match, which is why the last one wins.
    for (int r = 0; r < m.RosterCount && r < static_cast<int>(m.RosterIds.size()); ++r)
      if (m.RosterIds[static_cast<size_t>(r)] == s.StaffId) found = r + kFirstPersonRow;
  }
  return found;
}

}  // namespace roster
