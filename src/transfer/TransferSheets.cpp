/*
 * Draws and prints the detail sheet and the cover sheet of a transfer run. The detail sheet hands
 * PrintRuledTable three callbacks for heading, row and frame, which share the table's top and the
 * last line's height through local variables; the totals box is then placed under the last line.
 * The cover sheet is a fixed layout filled from the current department and the totals. The Print
 * functions only prepare a PrintFrame and pass the drawing to RunPrint, so the detail sheet can
 * also be drawn on a job directly.
 */
#include "transfer/TransferSheets.h"

#include <QDate>
#include <algorithm>
#include <string>

#include "core/Runtime.h"
#include "platform/Display.h"
#include "platform/ui/RuledTable.h"
#include "transfer/jiset.h"

namespace transfer {
namespace {

// Used both to fit the face and to work out right-aligned positions. The two must agree, or the
// amounts would miss their right edge.
constexpr double kCharWidth = 6.5;

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

void Put(platform::PrintJob& job, double x, double y, const QString& text) {
  job.PrintTextAt(x, y, text);
}
void PutRight(platform::PrintJob& job, double right, double y, const QString& text) {
  job.PrintTextAt(platform::RightAlignedX(right, kCharWidth, text), y, text);
}

QString MonthLine(int year, int month) {
  return platform::BlankLed(year) + QStringLiteral("年") + platform::BlankLed(month) +
         QStringLiteral("月　");
}

struct Column {
  const char* heading;
  double headingX;
  double cellX;  // left edge, or right edge for the amounts
  bool right;
};
// Entry k prints field k of a TransferLine, so the order must follow that record. The amounts have
// separate positions because headings are placed by their left edge and figures by their right: 金額
// starts at 680 while its figures end at 760, short of the rule at 770.
constexpr Column kColumns[10] = {
    {"振込銀行", 80, 80, false},   {"コード", 160, 160, false},
    {"支店", 240, 240, false},     {"コード", 320, 320, false},
    {"預金種目", 400, 400, false}, {"口座番号", 480, 480, false},
    {"口座名義", 560, 560, false}, {"金額", 680, 760, true},
    {"相手負担手数料", 775, 860, true}, {"振り込み額", 880, 960, true}};
// The nine inner rules between the ten columns, each a little left of the next heading: 150 before
// 160, 770 before 775. Moving a column means moving its rule too.
constexpr double kRules[9] = {150, 230, 310, 390, 470, 550, 670, 770, 870};

}  // namespace

// The page is 5000 units high and a slot is 100. Page 1 has its heading at slot 4 and 42 rows in
// slots 5 to 46; later pages have the heading at slot 1 and 45 rows in slots 2 to 46. Either way
// the last row is at y 4600, which leaves room for the totals box, ending at 4870.
void DrawTransferSheet(platform::PrintJob& job, const TransferSheetData& d) {
  job.Scale(0, 0, 1000, 5000);
  job.FitFace(kCharWidth, 8);
  job.SetFontSize(12);
  Put(job, 300, 150, MonthLine(d.year, d.month));
  job.SetFontSize(14);
  Put(job, 400, 250, QStringLiteral("振込み明細票"));
  job.SetFontSize(8);

  // Shared by the callbacks: the heading sets both, each row moves lineY down, and the frame and
  // the totals box read them.
  double tableTop = 0;
  double lineY = 0;
  int firstSlot = 5;  // the slot of a page's first row
  auto headingAt = [&](int slot) {
    const double y = 100.0 * slot;
    tableTop = y - 10;
    // Set here as well as in the rows, so that a frame drawn before any row closes round the
    // heading.
    lineY = y;
    for (const Column& c : kColumns) Put(job, c.headingX, y, QString::fromUtf8(c.heading));
    job.SetDrawWidth(3);
    job.Line(60, y + 90, 980, y + 90);
    job.SetDrawWidth(1);
  };
  platform::RuledTable t;
  t.firstPageSlots = 42;
  t.slotsPerPage = 45;
  t.heading = [&](int page, int) {
    headingAt(page == 1 ? 4 : 1);
    // Must be set before the page's rows, which count their slots from it.
    firstSlot = page == 1 ? 5 : 2;
  };
  t.row = [&](int r, int slot) {
    const double y = 100.0 * (firstSlot + slot);
    lineY = y;
    const core::TransferLine& line = (*d.lines)[r];
    for (int k = 0; k < 10; ++k) {
      if (kColumns[k].right)
        PutRight(job, kColumns[k].cellX, y, Text(line[k]));
      else
        Put(job, kColumns[k].cellX, y, Text(line[k]));
    }
    job.SetDrawWidth(1);
    job.Line(60, y + 90, 980, y + 90);
  };
  // Can only be drawn after the page's rows, because its lower edge and the column rules end 90
  // units below the last line's y.
  t.frame = [&](int) {
    job.SetDrawWidth(4);
    job.Line(60, tableTop, 980, lineY + 90, platform::PrintJob::LineForm::Box);
    job.SetDrawWidth(1);
    for (double x : kRules) job.Line(x, tableTop, x, lineY + 90);
  };
    const int32_t held = d.lines ? static_cast<int32_t>(d.lines->size()) : 0;
  // Prints no more lines than are really held: a count of 12 with 10 lines gives 10 rows. A null
  // `lines` counts as 0, so the row callback has nothing to dereference.
  platform::PrintRuledTable(job, t, std::clamp(d.lineCount, 0, held));

  // The table ends at lineY + 90 and the totals box begins at y - 10, which leaves a gap of 80
  // units between them.
  const double y = lineY + 180;
  const core::TransferTotalsRecord& s = d.totals;
  Put(job, 80, y, QStringLiteral("振り込み件数"));
  PutRight(job, 180, y, QString::number(s.RecordCount));
  Put(job, 200, y, QStringLiteral("金額合計"));
  PutRight(job, 380, y, Text(core::FormatYen(s.TotalNetPay)));
  Put(job, 400, y, QStringLiteral("相手負担手数料合計"));
  PutRight(job, 590, y, Text(core::FormatYen(s.TotalFees)));
  Put(job, 610, y, QStringLiteral("振り込み額合計"));
  PutRight(job, 770, y, Text(core::FormatYen(s.TotalAmount)));
  job.SetDrawWidth(4);
  job.Line(60, y - 10, 980, y + 90, platform::PrintJob::LineForm::Box);
  job.SetDrawWidth(1);
  // Closes off the four pairs of label and figure; each figure ends 10 units left of its rule,
  // such as 180 before 190.
  for (double x : {190.0, 390.0, 600.0, 780.0}) job.Line(x, y - 10, x, y + 90);
}

namespace {

// Kinds other than 1 to 3 leave the place on the cover sheet blank.
QString KindText(int kind) {
  switch (kind) {
    case 1: return QStringLiteral("給与振込");
    case 2: return QStringLiteral("賞与振込");
    case 3: return QStringLiteral("総合振込");
    default: return {};
  }
}

void DrawCover(platform::PrintJob& job, const core::DataModel& m,
               const core::TransferTotalsRecord& totals, CoverSheetOptions options) {
  // With no valid current department the sheet is still drawn, from an empty record. `empty` has
  // to live as long as `d`, which may refer to it.
  const core::DepartmentRecord empty;
  const core::DepartmentRecord& d =
      m.CurDept >= 0 && m.CurDept < m.DeptCount() ? m.Departments[m.CurDept] : empty;
  job.SetScaleLeft(0);
  job.SetScaleTop(0);
  // The height is 2000 units here against 5000 on the detail sheet, so y values cannot be carried
  // over: 200 here is as far down as 500 there.
  job.Scale(0, 0, 1000, 2000);
  job.SetFontSize(14);
  job.SetFontUnderline(true);
  Put(job, 300, 150, QStringLiteral("フロッピーディスク添付書"));
  job.SetFontUnderline(false);
  job.SetFontSize(12);
  Put(job, 800, 200, MonthLine(m.CurYear, m.CurMonth));
  Put(job, 150, 250, Text(d.BankName + d.BranchName + " 御中"));
  Put(job, 600, 350, QStringLiteral("委託者名(委託者コード)"));
  Put(job, 600, 450, Text(d.CompanyKanaName + "(" + d.CompanyCode + ")"));
  Put(job, 300, 600, QStringLiteral("下記により振込、振替を依頼します。"));
  Put(job, 480, 700, QStringLiteral("記"));
  Put(job, 200, 800, QStringLiteral("種類"));
  Put(job, 400, 800, KindText(d.TransferKind));
  Put(job, 200, 900, QStringLiteral("引落日"));
  // The weekday of the transfer's own year: a December list paid on 25
  // January names the weekday of that January.
  const int year = TransferYear(m.CurYear, m.CurMonth, m.TransferMonth);
  const QString weekday = WeekdayText(year, m.TransferMonth, m.TransferDay);
  const QString led = options.debitDateLedByYear
                          ? platform::BlankLed(year) + QStringLiteral("年")
                          : QString();
  Put(job, 400, 900,
      led + platform::BlankLed(m.TransferMonth) + QStringLiteral("月") +
          platform::BlankLed(m.TransferDay) + QStringLiteral("日(") + weekday + ")");
  Put(job, 200, 1000, QStringLiteral("依頼総額"));
  Put(job, 500, 1000, platform::BlankLed(totals.RecordCount) + QStringLiteral("件"));
  Put(job, 600, 1000, Text(core::FormatYen(totals.TotalAmount)));
}

}  // namespace

std::string TransferSheetJobName(const TransferSheetData& d) {
  const std::string name = "振込み明細票 ";
  const QDate day(TransferYear(d.year, d.month, d.transferMonth), d.transferMonth, d.transferDay);
  // A date the calendar does not have, such as day 0 or 30 February, falls back to the year and
  // month of the run.
  if (!day.isValid())
    return name + std::to_string(d.year) + "年" + std::to_string(d.month) + "月";
  return name + std::to_string(day.year()) + "年" + std::to_string(day.month()) + "月" +
         std::to_string(day.day()) + "日";
}

platform::PrintOutcome PrintTransferSheet(const TransferSheetData& d) {
  platform::PrintFrame frame;
  frame.orientation = platform::Orientation::Portrait;
  frame.docName = platform::ForDisplay(TransferSheetJobName(d));
  return platform::RunPrint(frame, [&d](platform::PrintJob& job) { DrawTransferSheet(job, d); });
}

platform::PrintOutcome PrintTransferSheet(const core::DataModel& m) {
  // Filled by position, so the order must follow the fields of TransferSheetData. Year, month and
  // day are all int32_t, and a swapped pair would still compile. The lines are passed by pointer,
  // not copied.
  return PrintTransferSheet({&m.TransferLines, m.TransferLineCount(), m.TransferTotals, m.CurYear,
                             m.CurMonth, m.TransferMonth, m.TransferDay});
}

platform::PrintOutcome PrintDiskCoverSheet(const core::DataModel& m,
                                           const core::TransferTotalsRecord& totals,
                                           CoverSheetOptions options) {
  platform::PrintFrame frame;
  frame.orientation = platform::Orientation::Portrait;
  return platform::RunPrint(
      frame, [&](platform::PrintJob& job) { DrawCover(job, m, totals, options); });
}

platform::PrintOutcome PrintDiskCoverSheet(const core::DataModel& m) {
  // Leaves the options at their default, so the debit date is printed without its year.
  return PrintDiskCoverSheet(m, m.TransferTotals);
}

}  // namespace transfer
