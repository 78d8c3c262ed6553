#pragma once
// The name list of a department: its cells, its three sorts, its CSV file and
// its printed table.
#include <array>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "core/FileResult.h"
#include "platform/ui/PrintJob.h"
#include "staff/StaffRules.h"

namespace staff {

inline constexpr int kNameListCols = 10;
using NameListRow = std::array<std::string, kNameListCols>;

// The grid's headings, column 9 has none.
const NameListRow& NameListHeadings();
// The title of the list, the CSV file and the print: DeptName + "の名簿一覧".
std::string NameListTitle(const core::DataModel& m);

// The ten cells of one person's row as the list shows them on `today`.
NameListRow NameListCells(const core::DataModel& m, const core::StaffRecord& r, const Ymd& today);

enum class NameListSort { EmployeeNumber = 0, Reading = 1, Address = 2 };
// The sort keys of the three orders.
double EmployeeNumberKey(const core::StaffRecord& r);
double AddressKey(const core::AddressLists& lists, const core::StaffRecord& r);
// A copy of `staff` in the order of `sort`; equal keys keep their order.
std::vector<core::StaffRecord> SortNameList(const core::DataModel& m,
                                            const std::vector<core::StaffRecord>& staff,
                                            NameListSort sort);

// The CSV text of the shown rows: title line, heading line, then columns 0
// to 7 of every row, each line ended by CR LF. Cells are copied unchanged.
std::string NameListCsv(const std::string& title, const std::vector<NameListRow>& rows);

// The printable columns: caption (also the printed heading) and width.
struct PrintColumn {
  const char* caption;
  int width;
};
inline constexpr int kPrintColumns = 9;
const std::array<PrintColumn, kPrintColumns>& NameListPrintColumns();

// Draws the ruled table of the chosen columns (`chosen`[i] = 1) on `job`,
// page after page, without ending the document. False when no column is
// chosen (nothing drawn).
bool PrintNameList(platform::PrintJob& job, const std::string& title,
                   const std::vector<NameListRow>& rows, const std::array<int16_t, 13>& chosen);

}  // namespace staff
