// The roster screen's print buttons: 印刷 of the button row (the print-method
// dialog, then the roster, the per-hour table or both) and 印刷 of the
// per-person window. The drawing is in RosterPrint and SummaryPrint; here
// the screen hands them what it shows.
#include <QPushButton>
#include <algorithm>

#include "period/PeriodTitle.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/PrintFrame.h"
#include "roster/GridRead.h"
#include "roster/PSentaku.h"
#include "roster/RosterPrint.h"
#include "roster/Shift.h"
#include "roster/SummaryPrint.h"

namespace roster {
namespace {

constexpr const char* kLandscapeText = "印刷の向きを横に指定してください    ";
constexpr const char* kA4LandscapeText = "A4用紙で印刷の向きを横に指定してください";

}  // namespace

platform::PrintFrame Shift::LandscapeFrame(const char* message) {
  platform::PrintFrame f;
  f.orientation = platform::Orientation::Landscape;
  f.orientationMessage = QString::fromUtf8(message);
  f.aroundMessage = [this](bool showing) { MessageShowing = showing ? 1 : 0; };
  return f;
}

void Shift::Command7_Click() {
  m_.PrintDlgCancelled = 0;
  m_.BackFromPrintDialog = 1;
  {
    PSentaku dialog(m_, this);
    platform::ShowModal(dialog);
  }
  // The screen is active again: the flag keeps it from reloading.
  AfterModal();
  if (m_.PrintDlgCancelled == 1) {
    m_.PrintDlgCancelled = 0;
    return;
  }
  switch (m_.PrintChoice) {
    case 0:
      priMain();
      break;
    case 1:
      findChild<QPushButton*>("Command31")->click();
      break;
    case 2:
      priMain2();
      break;
    default:
      break;
  }
}

void Shift::priMain() {
  RosterPrintOptions o;
  o.HalfMonth = m_.PrintHalfMonth;
  o.SecondHalf = m_.PrintSecondHalf == 1;
  o.Times = m_.PrintTimesInRoster;
  bool drawn = false;
  platform::RunPrint(LandscapeFrame(kLandscapeText), [&](platform::PrintJob& job) {
    DrawRoster(job, BuildRosterSheet(m_, Maps), o);
    drawn = true;
  });
  // The roster grid's current column follows the printed days.
  if (drawn && RosterRows() > 0) {
    const int last = o.HalfMonth && !o.SecondHalf ? std::min(15, m_.PeriodDays) : m_.PeriodDays;
    Grid1->SetCol(last + 1);
  }
}

void Shift::priMain2() {
  bool drawn = false;
  platform::RunPrint(LandscapeFrame(kLandscapeText), [&](platform::PrintJob& job) {
    platform::PointerBusy();
    DrawRosterAndHours(job, BuildRosterSheet(m_, Maps), ReadGrid(*Grid7));
    platform::PointerNormal();
    drawn = true;
  });
  if (drawn && RosterRows() > 0) Grid1->SetCol(m_.PeriodDays + 1);
}

void Shift::Command24_Click() {
  platform::RunPrint(LandscapeFrame(kA4LandscapeText), [&](platform::PrintJob& job) {
    // The title names the month before for a period over two months.
    if (period::SpansTwoMonths(m_.ClosingDay)) {
      PrevPeriodMonth = static_cast<int16_t>(m_.CurMonth - 1);
      if (PrevPeriodMonth == 0) {
        PrevPeriodMonth = 12;
        PrevPeriodYear = static_cast<int16_t>(m_.CurYear - 1);
      }
    }
    DrawPersonSummary(job, ReadGrid(*Grid4), RosterCaption(m_));
  });
}

}  // namespace roster
