#pragma once
// A person's card on the timecard windows: the caption, the month's confirmed
// record shown in place of the clock values, and the card given out as the
// portrait print or as a CSV file.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/records/ConfirmedPayRecord.h"
#include "core/records/StaffRecord.h"
#include "pay/PayRules.h"
#include "timecard/PayPanel.h"
#include "timecard/PersonFigures.h"
#include "timecard/TimecardCsv.h"
#include "timecard/TimecardPrint.h"

class QComboBox;
class QWidget;

namespace platform {
class Grid;
}

namespace timecard {

class ClockCellEditor;

// The window caption of the person `names` shows, for the month
// `viewYear`/`viewMonth`; sets PrevMonthYear and PrevMonthNum as
// TimecardCaption does.
void ShowCardCaption(QWidget& window, const QComboBox& names, const core::DataModel& m,
                     int32_t viewYear, int32_t viewMonth, int32_t& prevMonthYear,
                     int32_t& prevMonthNum);

// The position of the month's confirmed record of `staffId`, after `notice`
// has told that it is shown; -1 (nothing told) when there is none.
int32_t TellConfirmed(const core::DataModel& m, int32_t staffId, const char* notice);

// The clock values of the confirmed record at `index`, on a viewer's grid.
void ShowConfirmedClocks(platform::Grid& grid, const core::DataModel& m, int32_t index);

// The clock values of PeriodData row `row` (none when -1) on a viewer's grid,
// each day coloured by its stamps; with `handEdits` the values typed by hand
// stay orange.
void ShowRowClocks(platform::Grid& grid, const core::DataModel& m, int32_t row, bool handEdits);

// A confirmed record shown in place of the calculation: its figures (without
// the pay basis when `payBasis` is false), its clock values and the person's
// settings with the record's own 甲 flag.
void ShowConfirmedFigures(const PayPanel& pay, PersonFigures& shown, platform::Grid& grid,
                          ClockCellEditor& editor, const core::DataModel& m,
                          const core::ConfirmedPayRecord& r, const core::StaffRecord& person,
                          bool payBasis);

// The portrait timecard of `in` on the printer, after the notice to print in
// portrait; sets PrevMonthYear and PrevMonthNum as the heading does.
void PrintPortraitTimecard(const core::DataModel& m, const TimecardPrintInput& in,
                           int32_t& prevMonthYear, int32_t& prevMonthNum);
// The portrait timecard of PeriodData row `row` as a viewer shows it: the
// person `person`, listed as `name`.
void PrintRowTimecard(const core::DataModel& m, int32_t row, const core::StaffRecord& person,
                      const std::string& name, int32_t& prevMonthYear, int32_t& prevMonthNum);

// The CSV of the person shown (listed as `name`, the clock values `days`,
// the figures and amount boxes as the panel shows them) saved where the user
// chooses.
void ExportTimecardCsv(const core::DataModel& m, const core::StaffRecord& person,
                       const std::string& name, std::vector<pay::Punches> days,
                       const PayPanel& pay, const PersonFigures& shown,
                       const TimecardCsvStyle& style = {});

}  // namespace timecard
