#pragma once
// The day chart's half-hour marks: which of the 72 half hours from 0:00 to
// 36:00 a person's planned times cover, and the planned times that a row of
// marks stands for.
#include <array>
#include <string>

#include "core/records/RosterRecord.h"

namespace roster {

inline constexpr int kChartCols = 72;
// Marks[c] for columns c = 1..72; Marks[0] is unused.
using ChartMarks = std::array<bool, kChartCols + 1>;

// The half-hour column of a time, and the time a column starts at.
int ChartColumnOf(int hour, int minute);
void ChartTimeOf(int col, int& hour, int& minute);

// The columns that day d's planned intervals cover.
ChartMarks MarksOfDay(const core::RosterRecord& row, int d);
// The eight planned times (in the order of a kind's times) that the marks stand for.
std::array<int16_t, 8> TimesOfMarks(const ChartMarks& marks);
// Writes the marks back into day d (and with `clockToo` into its clock
// values). The day's kind stays.
void WriteMarks(core::RosterRecord& row, int d, const ChartMarks& marks, bool clockToo);

// "時間出勤表 2026年 3月 1日" (each number with its leading blank).
std::string ChartCaption(int year, int month, int day);

}  // namespace roster
