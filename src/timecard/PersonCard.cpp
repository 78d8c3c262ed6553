/*
 * Carries out the steps the timecard windows share for one person's card: caption, clocks on the
 * grid, confirmed figures, print and CSV. The functions keep no state; they change the caller's
 * grid, figures and previous-month pair, passed by reference. Grid filling runs between
 * SetRedraw(false) and SetRedraw(true), so a return added in between would leave redrawing off.
 */
#include "timecard/PersonCard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "platform/ui/CsvExport.h"
#include "platform/ui/Dialogs.h"
#include "screenkit/FormKit.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PrintFrame.h"
#include "timecard/ClockCellEditor.h"
#include "timecard/ConfirmPay.h"
#include "timecard/DayGrid.h"
#include "timecard/JobNames.h"
#include "timecard/TimecardData.h"

namespace timecard {

using platform::Shown;
using platform::Typed;

void ShowCardCaption(QWidget& window, const QComboBox& names, const core::DataModel& m,
                     int32_t viewYear, int32_t viewMonth, int32_t& prevMonthYear,
                     int32_t& prevMonthNum) {
  window.setWindowTitle(Shown(TimecardCaption(Typed(names.currentText()), m.ClosingDay, viewYear,
                                              viewMonth, prevMonthYear, prevMonthNum)));
}

// Position 0 is a real record, so callers must test for >= 0 and not for non-zero.
int32_t TellConfirmed(const core::DataModel& m, int32_t staffId, const char* notice) {
  const int32_t index = FindConfirmed(m.ConfirmedPay, staffId);
  if (index >= 0) platform::MsgBox(Shown(notice));
  return index;
}

// The index is used unchecked; a -1 from TellConfirmed must be handled before calling.
void ShowConfirmedClocks(platform::Grid& grid, const core::DataModel& m, int32_t index) {
  grid.SetRedraw(false);
  ShowRecordClocks(grid, m, m.ConfirmedPay[static_cast<size_t>(index)]);
  grid.SetRedraw(true);
}

void ShowRowClocks(platform::Grid& grid, const core::DataModel& m, int32_t row, bool handEdits) {
  grid.SetRedraw(false);
  FillDayRows(grid, m);
  if (row >= 0) {
    const std::vector<pay::Punches> days = RowDays(m, row);
    // Null means that no cell counts as typed by hand. The size test guards the subscript, because
    // the row has only been checked against 0 so far.
    const core::RosterRecord* typed =
        handEdits && row < static_cast<int32_t>(m.PeriodData.size())
            ? &m.PeriodData[static_cast<size_t>(row)]
            : nullptr;
    // days counts from 0 but HandEdited from 1: day 1 is days[0] and HandEdited[1]. Days past
    // kRosterDays have no marks and pass null.
    for (int d = 1; d <= static_cast<int>(days.size()); ++d) {
      SetDayClocks(grid, d, days[static_cast<size_t>(d - 1)]);
      ColourDay(grid, d, days[static_cast<size_t>(d - 1)],
                typed != nullptr && d <= core::kRosterDays ? &typed->HandEdited[d] : nullptr);
    }
  }
  grid.SetRedraw(true);
}

void ShowConfirmedFigures(const PayPanel& pay, PersonFigures& shown, platform::Grid& grid,
                          ClockCellEditor& editor, const core::DataModel& m,
                          const core::ConfirmedPayRecord& r, const core::StaffRecord& person,
                          bool payBasis) {
  // The pay type is taken from the staff record, not the confirmed one, and decides how the
  // commuting amount is summed. The basis text must be cleared between this call, which copies it
  // from the record, and ShowFigures, which displays it.
  ApplyConfirmedRecord(shown, r, person.PayType());
  if (!payBasis) shown.PayBasisText.clear();
  ShowFigures(pay, shown);
  ShowBoxes(pay, shown);
  grid.SetRedraw(false);
  ShowRecordClocks(grid, m, r);
  editor.ForgetHighlight();
  ShowPersonSettings(pay, person, m.RoundingMode, &r);
  grid.SetRedraw(true);
}

// The previous-month pair is passed on only inside the callback, so it keeps its values if
// RunPrint returns without calling it.
void PrintPortraitTimecard(const core::DataModel& m, const TimecardPrintInput& in,
                           int32_t& prevMonthYear, int32_t& prevMonthNum) {
  platform::PrintFrame frame;
  frame.orientationMessage = Shown("印刷の向きを縦に指定してください    ");
  frame.docName = Shown(PersonJobName(m, "タイムカード", in.EmployeeNumber, in.Name));
  platform::RunPrint(frame, [&](platform::PrintJob& job) {
    DrawTimecard(job, m, in, prevMonthYear, prevMonthNum);
  });
}

void PrintRowTimecard(const core::DataModel& m, int32_t row, const core::StaffRecord& person,
                      const std::string& name, int32_t& prevMonthYear, int32_t& prevMonthNum) {
  TimecardPrintInput in;
  in.EmployeeNumber = person.StaffTexts[core::staff_text::kEmployeeNumber];
  in.Name = name;
  in.Days = RowDays(m, row);
  PrintPortraitTimecard(m, in, prevMonthYear, prevMonthNum);
}

// Amounts are read from the boxes' text, so the file carries them as displayed, while the other
// figures are reached through a pointer to `shown`. CurDept must be a valid index of DeptNames.
void ExportTimecardCsv(const core::DataModel& m, const core::StaffRecord& person,
                       const std::string& name, std::vector<pay::Punches> days,
                       const PayPanel& pay, const PersonFigures& shown,
                       const TimecardCsvStyle& style) {
  TimecardCsvInput in;
  in.DeptName = m.DeptNames[static_cast<size_t>(m.CurDept)];
  in.EmployeeNumber = person.StaffTexts[core::staff_text::kEmployeeNumber];
  in.Name = name;
  in.Days = std::move(days);
  in.Shown = &shown;
  for (int i = 0; i < 4; ++i) {
    in.Text9[i] = Typed(pay.Text9[i]->text());
    in.Text8[i] = Typed(pay.Text8[i]->text());
    in.Text10[i] = Typed(pay.Text10[i]->text());
  }
  platform::CsvExport e;
  e.initialDir = platform::CsvInitialFolder(m.DataDrive);
  e.defaultExtension = ".csv";
  platform::ExportCsv(e, TimecardCsvText(m, in, style));
}

}  // namespace timecard
