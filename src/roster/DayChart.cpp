/*
 * Converts a day's eight planned times into half-hour marks and back. Both directions use the same
 * column arithmetic, and a time past midnight is stored as an hour below 24 but marked in columns
 * 49 and up when its interval began the day before. A day holds at most two intervals, with the
 * break between them.
 */
#include "roster/DayChart.h"

#include "roster/RosterGrid.h"

namespace roster {

int ChartColumnOf(int hour, int minute) {
  // Minutes are cut to the half hour: 9:30 and 9:45 both give 2 * 9 + 1 + 1 = 20.
  return 2 * hour + minute / 30 + 1;
}

void ChartTimeOf(int col, int& hour, int& minute) {
  hour = (col - 1) / 2;
  minute = col % 2 == 0 ? 30 : 0;
}

namespace {

void MarkInterval(ChartMarks& marks, int h1, int m1, int h2, int m2) {
  const int start = ChartColumnOf(h1, m1);
  // The column of the end time is not covered: 9:00 to 17:00 marks columns 19 to 34.
  int end = ChartColumnOf(h2, m2) - 1;
  // An end before the start lies on the next day, 48 columns on: 22:00 to 5:00 gives start 45 and
  // end 10, which becomes 58. Equal times give an end just one below the start and stay empty, so
  // an all-zero day has no marks.
  if (end < start && start - end > 1) end += 48;
  for (int c = start; c <= end && c <= kChartCols; ++c)
    if (c >= 1) marks[static_cast<size_t>(c)] = true;
}

}  // namespace

ChartMarks MarksOfDay(const core::RosterRecord& row, int d) {
  ChartMarks marks{};
  const auto i = static_cast<size_t>(d);
  auto t = [&](int n) { return static_cast<int>(row.PlanTime(n)[i]); };
  // Going out and coming back at the same time means no break, so one interval runs from arrival
  // to leaving. The zero break times that TimesOfMarks writes for a single segment take this path.
  if (t(2) == t(4) && t(3) == t(5)) {
    MarkInterval(marks, t(0), t(1), t(6), t(7));
  } else {
    MarkInterval(marks, t(0), t(1), t(2), t(3));
    MarkInterval(marks, t(4), t(5), t(6), t(7));
  }
  return marks;
}

std::array<int16_t, 8> TimesOfMarks(const ChartMarks& marks) {
  std::array<int16_t, 8> t{};  // in, in min, out, out min, back, back min, leave, leave min
  bool inSegment = false, second = false, backSet = false, blankSeen = false;
  auto set = [&](int hourSlot, int col) {
    int h = 0, m = 0;
    ChartTimeOf(col, h, m);
    t[static_cast<size_t>(hourSlot)] = static_cast<int16_t>(h);
    t[static_cast<size_t>(hourSlot + 1)] = static_cast<int16_t>(m);
  };
  for (int c = 1; c <= kChartCols; ++c) {
    const bool mark = marks[static_cast<size_t>(c)];
    if (!mark) blankSeen = true;
    if (mark && c == 1) {
      set(0, 1);
      inSegment = true;
      blankSeen = false;
    } else if (mark && blankSeen) {
      if (second) {
        set(4, c);
        backSet = true;
      } else {
        set(0, c);
      }
      inSegment = true;
      blankSeen = false;
    } else if (!mark && inSegment) {
      // The blank after the second segment ends the scan; marks further right are not stored.
      if (second) {
        set(6, c);
        inSegment = false;
        break;
      }
      set(2, c);
      inSegment = false;
      second = true;
    }
    if (inSegment && c == kChartCols) {
      // The segment runs to 36:00.
      t[second ? 6 : 2] = 36;
      t[second ? 7 : 3] = 0;
      inSegment = false;
      second = false;
    }
  }
  // Hours of the next morning are stored as clock hours: 29 becomes 5, and 36 becomes 12.
  for (int h : {2, 4, 6})
    if (t[static_cast<size_t>(h)] > 23)
      t[static_cast<size_t>(h)] = static_cast<int16_t>(t[static_cast<size_t>(h)] - 24);
  // With a single segment its end was put in the "out" slots and belongs in the "leave" slots.
  // Columns 19 to 34 thus give 9:00, 0:00, 0:00, 17:00.
  if (!backSet) {
    t[6] = t[2];
    t[7] = t[3];
    t[2] = 0;
    t[3] = 0;
  }
  return t;
}

void WriteMarks(core::RosterRecord& row, int d, const ChartMarks& marks, bool clockToo) {
  const std::array<int16_t, 8> t = TimesOfMarks(marks);
  const auto i = static_cast<size_t>(d);
  for (int n = 0; n < 8; ++n) {
    row.PlanTime(n)[i] = t[static_cast<size_t>(n)];
    if (clockToo) row.CardTime(n)[i] = t[static_cast<size_t>(n)];
  }
}

std::string ChartCaption(int year, int month, int day) {
  return "時間出勤表" + Str(year) + "年" + Str(month) + "月" + Str(day) + "日";
}

}  // namespace roster
