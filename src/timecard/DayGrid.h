#pragma once
// The day grid of the timecard windows: its two header rows, one row per
// period day with date and weekday, the clock cells and their colours; and
// the employee-number search of their person lists.
#include <QColor>
#include <QComboBox>
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/records/ConfirmedPayRecord.h"
#include "pay/PayRules.h"
#include "platform/ui/Grid.h"
#include "timecard/TimecardData.h"

namespace timecard {

inline const QColor kTypedColour(255, 128, 0);      // a clock value typed on the screen
inline const QColor kOddStampsColour(255, 128, 128);  // one or three stamps
inline const QColor kEvenStampsColour(192, 255, 192);  // two or four stamps
inline const QColor kClickedColour(255, 255, 0);
inline const QColor kHolidayText(255, 0, 0);

// Ten columns and the two header rows only.
void ResetDayGrid(platform::Grid& g);
// The header rows and one row per period column with its date and weekday
// (red on a holiday); the clock cells stay empty.
void FillDayRows(platform::Grid& g, const core::DataModel& m);
// The clock cells of period column d (grid row d + 1).
void SetDayClocks(platform::Grid& g, int d, const pay::Punches& values);
// Back colour of a day's clock cells by its stamps (white, light red or
// light green); cells whose value was typed stay orange.
QColor StampColour(int stamps);
void ColourDay(platform::Grid& g, int d, const pay::Punches& values,
               const std::array<bool, 8>* typed);
// Every day of `days` (index 0 is period column 1) coloured so, drawn once
// at the end; the cells typed by hand in `typedIn` (a period row, or none)
// stay orange.
void ColourDays(platform::Grid& g, const std::vector<pay::Punches>& days,
                const core::RosterRecord* typedIn);
// The clock values 0..7 of a confirmed record, by period column, under the
// day rows (no colours).
void ShowRecordClocks(platform::Grid& g, const core::DataModel& m,
                      const core::ConfirmedPayRecord& r);
// What a clock cell showing `text` stores: the leading number, rounded.
int16_t ClockCellValue(const std::string& text);
// The clock cells as numbers, one entry per period column shown.
std::vector<pay::Punches> GridDays(const platform::Grid& g);

// Whether the clock cells of grid row `gridRow` may take typing for period
// row `periodRow`: not when the month of that day has no row for the person
// and no room for one, which is told (the cell keeps what it held).
bool DayTakesTyping(core::DataModel& m, int32_t periodRow, int gridRow);

// The opening of both timecard windows: the department master (the first-run
// chain when it is missing; a damaged one is told) and the break table.
// False when the master is damaged: nothing may then be written over it.
bool OpenDepartments(core::DataModel& m, QWidget* parent);

// What a department load could not read, each named once: a department
// whose name gives no usable folder (nothing of it is read or written), then
// every file that exists but could not be read.
void TellLoadProblems(const core::DataModel& m, int32_t dept, const DeptLoad& load);

// The department list refilled with DeptNames and CurDept selected again;
// false (no selection) when CurDept is no entry of it.
bool SelectCurrentDept(QComboBox* list, const core::DataModel& m);

// The person list: every employee's name in register order, CurRow
// selected; false (no selection) when CurRow is no entry of it.
bool FillPersonList(QComboBox* list, const core::DataModel& m);
// The employee-number search of the person lists: the list loses its
// selection, then the first match in roster order is selected. Its Staff
// index, or -1 (the list then stays without selection).
int32_t SearchPersonList(QComboBox* list, const core::DataModel& m, const std::string& number);
// The same search on a list of roster rows (`rowPersons`, as
// RosterRowPersons gives them): the row selected, or -1.
int32_t SearchRowList(QComboBox* list, const core::DataModel& m,
                      const std::vector<int32_t>& rowPersons, const std::string& number);

// The person whose employee number is `number`, searching the roster rows in
// order: the Staff index, or -1.
int32_t FindByEmployeeNumber(const core::DataModel& m, const std::string& number);

}  // namespace timecard
