#include "platform/ui/PrintFrame.h"

#include <exception>

#include "platform/ui/Dialogs.h"
#include "platform/Display.h"

namespace platform {

void TellNoPrinter() {
  MsgBox(ForDisplay(std::string_view(kNoPrinterText)));
}

namespace {

void Tell(const PrintFrame& frame, const std::function<void()>& box) {
  if (frame.aroundMessage) frame.aroundMessage(true);
  box();
  if (frame.aroundMessage) frame.aroundMessage(false);
}

}  // namespace

PrintOutcome RunPrint(const PrintFrame& frame, const std::function<void(PrintJob&)>& draw) {
  return RunPrintIfAny(frame, [&](PrintJob& job) {
    if (draw) draw(job);
    return true;
  });
}

PrintOutcome RunPrintIfAny(const PrintFrame& frame, const std::function<bool(PrintJob&)>& draw) {
  if (!frame.orientationMessage.isEmpty())
    Tell(frame, [&] { MsgBox(ForDisplay(frame.orientationMessage)); });
  PrintJob job;
  job.SetOrientation(frame.orientation);
  if (!job.SelectPrinter()) {
    if (frame.cancelTellsNoPrinter) Tell(frame, TellNoPrinter);
    return PrintOutcome::Cancelled;
  }
  try {
    if (draw && !draw(job)) return PrintOutcome::Empty;
  } catch (const std::exception&) {
    // A page that cannot be built (a table read out of its range) fails the
    // printing phase as the printer would: told once, and nothing
    // half-drawn reaches the printer.
    job.KillDoc();
    Tell(frame, TellNoPrinter);
    return PrintOutcome::Failed;
  }
  if (!job.EndDoc()) {
    Tell(frame, TellNoPrinter);
    return PrintOutcome::Failed;
  }
  return PrintOutcome::Printed;
}

}  // namespace platform
