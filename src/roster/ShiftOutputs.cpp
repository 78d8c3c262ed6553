// The roster screen's table prints and CSV files: the handlers read the grid
// as the screen shows it and hand its texts to the print and CSV procedures.
#include <optional>

#include "platform/ui/CsvExport.h"
#include "platform/ui/Grid.h"
#include "platform/ui/PrintFrame.h"
#include "roster/GridCsv.h"
#include "roster/GridRead.h"
#include "roster/Shift.h"
#include "roster/TablePrints.h"

namespace roster {
void Shift::PrintGridTable(platform::Grid* grid, const TablePrintOptions& options,
                           TablePrintInput (*input)(const core::DataModel&, const TextTable&)) {
  platform::RunPrint(
      LandscapeFrame("印刷の向きを横に指定してください    "),
      [&](platform::PrintJob& job) { PrintRosterTable(job, options, input(m_, ReadGrid(*grid))); });
}

void Shift::Command26_Click() {
  PrintGridTable(Grid3, PerDayPrint(), PerDayInput);
}

void Shift::Command31_Click() {
  PrintGridTable(Grid7, PerHourPrint(), PerHourInput);
}

void Shift::Command34_Click() {
  PrintGridTable(Grid6, HoursAndPayPrint(), HoursAndPayInput);
}

void Shift::ExportGridCsv(platform::Grid* grid, bool perHour) {
  platform::CsvExport e;
  e.initialDir = platform::CsvInitialFolder(m_.DataDrive);
  e.aroundMessage = [this](bool showing) { MessageShowing = showing ? 1 : 0; };
  platform::ExportCsv(e, [&](const std::filesystem::path&) {
    return std::optional<std::string>(
        GridCsvText(ReadGrid(*grid), perHour ? HourTableCsvTitle(m_) : std::string(), perHour));
  });
}

}  // namespace roster
