#pragma once
// What one build of the monthly pay list leaves behind (Hyouji2): the rows
// of Grid1 and their texts, the column sums, the pay-slip texts, the
// second-method values and the net pay of every employee. The screen, its
// CSV exports, the list prints and the Zengin export read it and never
// recalculate: what the screen shows is what they write.
//
//   paylist::PayListState s;                  // kept by the screen
//   s.CalcFirstDay = 1; s.CalcLastDay = 0;    // the whole period
//   paylist::Hyouji2(m, s);                   // m: the department loaded
//   s.NetPayByEmp[staffIndex]; s.SlipPersonIds[slipRow]; s.Caption;
//
// Durations are whole minutes (ZestValuesA/B and the duration slots of
// ColTotals); the texts hold them as the list shows them. Money is summed
// exactly in doubles.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "period/PayPeriod.h"

namespace paylist {

inline constexpr int kListColumns = 43;  // Grid1
inline constexpr int kTextSlots = 61;    // TextTable
inline constexpr int kSlipItems = 54;    // SlipTexts
inline constexpr int kZestItems = 9;     // ZestValuesA/B, items 1..6 used
inline constexpr int kTotalSlots = 36;   // ColTotals, slot c is column c + 2

// ColTotals slots that hold whole minutes; every other slot holds yen or a count.
inline bool IsDurationSlot(int c) {
  return c == 5 || c == 6 || (c >= 27 && c <= 32);
}

enum class RowKind {
  Employee,  // a person of the register: a slip row of its own
  Subtotal,  // "<type>計" after the persons of one employment type
  Removed,   // "名簿削除": a roster row whose person the register no longer has
  Total,     // "合計", the last row
};

struct PayListState {
  // The range of the period the calculated rows count (1-based period
  // days); 0 as the last day means to the end. Set by the screen before a build.
  int CalcFirstDay = 1;
  int CalcLastDay = 0;

  // The pay period of the build, its days with their kinds.
  period::PayPeriod Period;

  // Grid1: the headings, the column widths in twips, and per list row (grid
  // row - 1) its kind, its 43 cells and its TextTable slots.
  std::array<std::string, kListColumns> Headings;
  std::array<int, kListColumns> ColWidths{};
  std::vector<RowKind> RowKinds;
  std::vector<std::array<std::string, kListColumns>> Cells;
  std::vector<std::array<std::string, kTextSlots>> TextTable;
  // ZestValuesA by list row: items 1..5 the worked minutes of bands 0..4,
  // item 6 the overtime minutes (on a subtotal row the type's sums).
  std::vector<std::array<int64_t, kZestItems>> ZestValuesA;
  // Items 1..6 summed over all employee rows.
  std::array<int64_t, kZestItems> ZestValuesB{};
  // Sums over all employee rows (minutes in the duration slots).
  std::array<double, kTotalSlots> ColTotals{};

  // Per slip row (one per employee row, in list order): the pay-slip texts
  // by item and the person ID.
  std::vector<std::array<std::string, kSlipItems>> SlipTexts;
  std::vector<int32_t> SlipPersonIds;
  int32_t SlipRowCount = 0;
  // Every listed person, removed persons included (the "名" of the total row).
  int32_t ListPersonCount = 0;

  // Net pay by Staff index: the amount shown in column 28 of the person's
  // row; 0 for an employee without a row.
  std::vector<double> NetPayByEmp;
  // Staff index of each period row (-1: the person is not in the register).
  std::vector<int32_t> RowToStaff;
  // IDSkn: Staff index of each person ID (the last duplicate wins).
  std::unordered_map<int32_t, int32_t> StaffIdToIndex;

  // The start of a two-month period, for titles: PrevMonthYear is the year
  // before when the period starts in December, else 0; PrevMonthNum is set
  // only for a two-month period.
  int32_t PrevMonthYear = 0;
  int32_t PrevMonthNum = 0;
  // The window caption: department and period.
  std::string Caption;

  // Texts for the user about files found damaged while the list was built
  // (the confirmed pay, the month files); the list is built as if they were missing.
  std::vector<std::string> Problems;

  int ListRowCount() const { return static_cast<int>(Cells.size()); }
};

}  // namespace paylist
