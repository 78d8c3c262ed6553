#pragma once
// Stand-ins for the shared print frame and CSV export flow.
#include <functional>
#include <string>

#include "platform/PrintJob.h"

namespace timecard {

// Orientation message (when given), portrait, printer dialog (Cancel ends
// silently), the drawing, the end of the document; a failure shows
// "プリンターが接続されていません".
void RunPortraitPrint(const char* orientationMessage,
                      const std::function<void(platform::PrintJob&)>& draw);

// Save dialog, overwrite question, the write, its message.
void RunCsvExport(const std::string& text);

}  // namespace timecard
