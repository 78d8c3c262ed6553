#pragma once
// The employee data sheet: one portrait page per employee, drawn on a print
// job from the records in Staff as they stand (unsaved edits included). The
// page is 1000 units across and 2000 down; rows are 50 units high from the
// frame's top at y 92, and a row's text stands 8 units below its rule.
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "core/DataModel.h"
#include "platform/ui/PrintJob.h"
#include "staff/StaffRules.h"

namespace staff {

// The print menu's items: the person shown, or everyone of the department.
enum class SheetChoice { Shown = 0, All = 1 };

// The document after the printer dialog: black lines, bold type, the page
// scale, then the sheet of StaffEditIndex or of every row of Staff in table
// order (retired or not) with a page break after each. It does not end the
// document; the caller does.
void PrintSheetDocument(platform::PrintJob& job, const core::DataModel& model, SheetChoice choice,
                        const Ymd& today);

// The positions of the department's shift kinds and employment types by
// ID, built once per document; of two entries with one ID the later counts.
struct SheetIndex {
  std::unordered_map<int32_t, int32_t> KindIdToIndex;
  std::unordered_map<int32_t, int32_t> EmpTypeIdToIndex;
};
SheetIndex SheetIndexOf(const core::DataModel& model);

// One sheet of row p of Staff on the current page: the frame first, then
// bold type and the three blocks. `today` chooses the hourly wage in force.
void PrintEmployeeSheet(platform::PrintJob& job, const core::DataModel& model, int32_t p,
                        const Ymd& today);
void PrintEmployeeSheet(platform::PrintJob& job, const core::DataModel& model, int32_t p,
                        const Ymd& today, const SheetIndex& index);

// Every rule of the sheet, in three passes (thick, thin, dashed); leaves the
// line width at 1 and the style solid.
void DrawSheetFrame(platform::PrintJob& job);

// The title at 12 points, then at 9 points the name row, the photograph,
// the personal data and the emergency contact.
void PrintSheetPersonalData(platform::PrintJob& job, const core::DataModel& model, int32_t p,
                            const SheetIndex& index);
// Commuting, the weekly attendance pattern and the pay setting.
void PrintSheetCommutePatternWage(platform::PrintJob& job, const core::DataModel& model, int32_t p,
                                  const Ymd& today, const SheetIndex& index);
// Allowances, deductions, insurance, tax column, dependants, bank, payment
// method and the remarks; only the three group headings are bold.
void PrintSheetPayBlock(platform::PrintJob& job, const core::DataModel& model, int32_t p);

// The remarks on a grid of 15 units a character and 50 a row from (x0, y0):
// at most four rows of 53 characters after a break (54 when a row carries
// on a long line); "∨" / "∧" (or CR / LF) end a row, a break at the start of
// a row is absorbed, and whatever would open a fifth row is dropped.
void PrintSheetRemarks(platform::PrintJob& job, std::string_view text, double x0, double y0);

}  // namespace staff
