#pragma once
// The life of every print: an optional orientation hint, the orientation, the
// printer dialog, the drawing and the end of the document. A Cancel in the
// printer dialog (or a dialog that fails) ends the print silently; a failure
// once the pages go to the printer shows kNoPrinterText once.
//
//   platform::PrintFrame frame;
//   frame.orientation = platform::Orientation::Landscape;
//   platform::RunPrint(frame, [&](platform::PrintJob& job) {
//     job.Scale(0, 0, 1630, 1000);
//     ... draw ...
//   });
#include <QString>
#include <functional>

#include "platform/ui/PrintJob.h"

namespace platform {

inline constexpr const char* kNoPrinterText = "プリンターが接続されていません";

struct PrintFrame {
  // The job's name in the print queue. Empty: the print's heading, the
  // first text of its first page, without its page numbers (DocNameOf).
  QString docName;
  // Shown before the printer dialog (OK only, no icon, the program's title);
  // empty: no message.
  QString orientationMessage;
  Orientation orientation = Orientation::Portrait;
  // The few prints that report a Cancel in the printer dialog as a missing
  // printer set this; all others end silently.
  bool cancelTellsNoPrinter = false;
  // Called with true before each message box of the frame and with false
  // after it (a screen that must not reload while a message is up).
  std::function<void(bool showing)> aroundMessage;
};

// What became of a print. Empty: the printer was chosen, but the print found
// nothing to put on paper and ended no document.
enum class PrintOutcome { Printed, Cancelled, Failed, Empty };

// Runs one print job through the frame: `draw` fills the pages (it may call
// NewPage, never EndDoc). Nothing is printed when the dialog is cancelled;
// a `draw` that throws prints nothing and is told as kNoPrinterText.
PrintOutcome RunPrint(const PrintFrame& frame, const std::function<void(PrintJob&)>& draw);
// The same for a print that may begin no page: when `draw` returns false the
// document is neither ended nor printed, and nothing is told.
PrintOutcome RunPrintIfAny(const PrintFrame& frame, const std::function<bool(PrintJob&)>& draw);

// The name a job gets from its pages: the first text of the first page with
// blanks run together and a closing page count ("1/ 3") left off.
QString DocNameOf(const std::vector<PrintPage>& pages);

// The failure message of the printing phase.
void TellNoPrinter();

}  // namespace platform
