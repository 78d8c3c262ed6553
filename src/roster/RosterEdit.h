#pragma once
// Edits of the roster in memory: writing, erasing and cycling a day's kind,
// the one-step undo, the row from the weekly pattern, the holiday mark, and
// the aids that read the register (remarks, employee-number search).
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "roster/RosterGrid.h"

namespace roster {

// The undo snapshot: kinds and planned times of rows 0..rows-1, days 1..days.
void TakeUndo(const std::vector<core::RosterRecord>& data, int32_t rows, int32_t days,
              std::vector<core::RosterRecord>& undo);
void RestoreUndo(std::vector<core::RosterRecord>& data, int32_t rows, int32_t days,
                 const std::vector<core::RosterRecord>& undo);

// Day d gets the kind's ID and its eight standard times (and with
// `clockToo` the same eight clock values).
void WriteKind(core::RosterRecord& row, int d, const core::ShiftKind& kind, bool clockToo);
// Day d: no kind, no planned times (and with `clockToo` no clock values).
void EraseDay(core::RosterRecord& row, int d, bool clockToo);

// The kind a double-click gives a day that held `before`: the next kind
// with a mark, else the first. An unknown ID counts as the first kind.
int CycleKind(const std::vector<core::ShiftKind>& kinds, const IdMaps& maps, int32_t before);

// Whether a register entry of the person has 出勤不可 on the weekday of the date.
bool UnavailableOn(const core::DataModel& m, int32_t personId, int year, int month, int day);

// yomikomi: row r rebuilt from the person's weekly pattern over the period's
// days. False (the row unchanged) when the person is not in the register.
bool RowFromPattern(core::DataModel& m, const IdMaps& maps, int r, bool clockToo);

// The remarks of the person of row r, with their line breaks; empty when the
// person is not in the register.
std::string RemarksOf(const core::DataModel& m, int r);

// The grid row of the active employee whose number is exactly `number`, as
// the other employee-number searches compare it (staff::IsEmployeeNumber:
// full-width digits are the half-width ones); the last one when several
// match; -1 when none has a row.
int SearchRow(const core::DataModel& m, const std::string& number);

}  // namespace roster
