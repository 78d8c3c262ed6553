#include "platform/ui/PrintFrame.h"

#include "platform/ui/Dialogs.h"
#include "platform/Display.h"

namespace platform {

void TellNoPrinter() {
  MsgBox(ForDisplay(std::string_view(kNoPrinterText)));
}

PrintOutcome RunPrint(const PrintFrame& frame, const std::function<void(PrintJob&)>& draw) {
  if (!frame.orientationMessage.isEmpty()) MsgBox(ForDisplay(frame.orientationMessage));
  PrintJob job;
  job.SetOrientation(frame.orientation);
  if (!job.SelectPrinter()) {
    if (frame.cancelTellsNoPrinter) TellNoPrinter();
    return PrintOutcome::Cancelled;
  }
  if (draw) draw(job);
  if (!job.EndDoc()) {
    TellNoPrinter();
    return PrintOutcome::Failed;
  }
  return PrintOutcome::Printed;
}

}  // namespace platform
