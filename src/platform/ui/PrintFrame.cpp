#include "platform/ui/PrintFrame.h"

#include <QRegularExpression>
#include <exception>

#include "platform/ui/Dialogs.h"
#include "platform/Display.h"

namespace platform {

void TellNoPrinter() {
  MsgBox(ForDisplay(std::string_view(kNoPrinterText)));
}

QString DocNameOf(const std::vector<PrintPage>& pages) {
  if (pages.empty()) return {};
  for (const PrintOp& op : pages.front().ops) {
    if (op.kind != PrintOp::Kind::Text) continue;
    QString name = ForDisplay(op.text()).simplified();
    if (name.isEmpty()) continue;
    // " 1/ 3" after a word, not the last numbers of a date (" 2008/ 1/ 20").
    static const QRegularExpression pageCount(
        QStringLiteral("(?<=[^/\\s])\\s+\\d+\\s*/\\s*\\d+$"));
    name.remove(pageCount);
    return name;
  }
  return {};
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
  // Named once, here: the print queue and a PDF's title show it.
  job.SetDocName(frame.docName.isEmpty() ? DocNameOf(job.Pages()) : frame.docName);
  if (!job.EndDoc()) {
    Tell(frame, TellNoPrinter);
    return PrintOutcome::Failed;
  }
  return PrintOutcome::Printed;
}

}  // namespace platform
