#include "roster/TablePrints.h"

#include <QColor>
#include <QString>

#include "platform/ui/RuledTable.h"
#include "roster/Palette.h"
#include "roster/RosterPrint.h"

namespace roster {
namespace {

using platform::PrintJob;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

const std::string& Cell(const TextTable& t, int r, int c) {
  static const std::string empty;
  if (r < 0 || r >= static_cast<int>(t.size())) return empty;
  const auto& row = t[static_cast<size_t>(r)];
  return c >= 0 && c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : empty;
}

// The table's geometry in page units: the day tables sit under a header
// band of day numbers and weekdays, the hours-and-pay table right under the
// title.
struct Geometry {
  double top;          // the frame's top
  double rowsTop;      // the rule above the page's first row; a row is 30 high
  double headingRule;  // the thick rule that closes the page heading
  double right;        // the frame's right side
  std::vector<double> columnRules;
  bool rulesBeforeFrame;  // the order the page frame draws its lines in
};

Geometry GeometryOf(const TablePrintOptions& o, const TablePrintInput& in) {
  Geometry g{};
  if (o.layout == TableRowLayout::DayCounts) {
    const int n = static_cast<int>(in.days.size());
    g.top = 195;
    g.rowsTop = 255;
    g.headingRule = 255;
    g.right = 365 + 50.0 * n;
    for (int j = 1; j <= n; ++j) g.columnRules.push_back(297 + 50.0 * j);
    g.rulesBeforeFrame = true;
  } else {
    // The thick rule lies under the page's first row: the column headings
    // on page 1.
    g.top = 155;
    g.rowsTop = 155;
    g.headingRule = 185;
    g.right = 1950;
    for (int k = 0; k <= 7; ++k) g.columnRules.push_back(350 + 200.0 * k);
    g.rulesBeforeFrame = false;
  }
  return g;
}

// The header band of the day tables: day numbers, then weekday names.
void DayHeader(PrintJob& job, const TablePrintOptions& o, const TablePrintInput& in) {
  for (size_t k = 0; k < in.days.size(); ++k)
    job.PrintTextAt(300 + 50.0 * static_cast<double>(k + 1), 200,
                    platform::BlankLed(in.days[k].Num));
  for (size_t k = 0; k < in.days.size(); ++k) {
    const SheetDay& d = in.days[k];
    if (o.colouredWeekdays) {
      const Rgb c = PaletteColour(d.Colour);
      job.SetForeColor(QColor(c.r, c.g, c.b));
    }
    job.PrintTextAt(305 + 50.0 * static_cast<double>(k + 1), 230, Q(d.Weekday));
    if (o.colouredWeekdays) job.SetForeColor(Qt::black);
  }
}

void FrameSides(PrintJob& job, const Geometry& g, double bottom) {
  job.SetDrawWidth(6);
  job.Line(130, g.top, g.right, g.top);
  job.Line(130, bottom, g.right, bottom);
  job.Line(130, g.top, 130, bottom);
  job.Line(g.right, g.top, g.right, bottom);
}

void ColumnRules(PrintJob& job, const Geometry& g, double bottom) {
  job.SetDrawWidth(1);
  for (const double x : g.columnRules) job.Line(x, g.top, x, bottom);
}

// Units per character that right-align a day's count (at size 8), and a
// cell of the hours-and-pay table (at size 9).
constexpr double kCountCharWidth = 11;
constexpr double kPayCharWidth = 12;
// The headings and the pay kinds are placed for 30 and 28 units a
// character: they are full-width, two units each.
double PayCharWidth(int row, const std::string& text) {
  if (row == 0) return 15;
  if (text == "月給" || text == "日給") return 14;
  return kPayCharWidth;
}

}  // namespace

TablePrintOptions PerDayPrint() {
  return {17, "の日別出勤集計表", TableRowLayout::DayCounts, false};
}

TablePrintOptions PerHourPrint() {
  return {25, "の時間別集計表", TableRowLayout::DayCounts, true};
}

TablePrintOptions HoursAndPayPrint() {
  return {25, "の出勤時間と単純給料", TableRowLayout::HoursAndPay, false};
}

std::string TableTitle(const TablePrintInput& in, const TablePrintOptions& o, int page, int pages) {
  return in.caption + o.titleWord + platform::PageOfPages(page, pages).toStdString();
}

void PrintRosterTable(PrintJob& job, const TablePrintOptions& o, const TablePrintInput& in) {
  const Geometry g = GeometryOf(o, in);
  const bool dayCounts = o.layout == TableRowLayout::DayCounts;
  job.Scale(0, 0, 2000, 1000);
  if (dayCounts)
    job.FitFace(kCountCharWidth, 8);
  else
    job.FitFace(kPayCharWidth, 9);

  platform::RuledTable t;
  t.slotsPerPage = o.rowsPerPage;
  t.heading = [&](int page, int pages) {
    job.SetFontSize(12);
    job.PrintTextAt(200, 100, Q(TableTitle(in, o, page, pages)));
    if (dayCounts) DayHeader(job, o, in);
    job.SetDrawWidth(4);
    job.Line(130, g.headingRule, g.right, g.headingRule);
    job.SetDrawWidth(1);
    job.SetFontSize(9);
  };
  t.row = [&](int i, int slot) {
    const double rule = g.rowsTop + 30.0 * slot;
    const double y = rule + 5;
    const std::string& label = in.labels[static_cast<size_t>(i)];
    // A long name or kind ends before the first column's rule.
    if (!label.empty()) platform::PrintFitted(job, 150, y, Q(label), g.columnRules.front());
    if (dayCounts) {
      job.SetFontSize(8);
      for (size_t k = 0; k < in.days.size(); ++k) {
        const QString s = Q(CountText(Cell(in.cells, i, static_cast<int>(k))));
        job.PrintTextAt(platform::RightAlignedX(342 + 50.0 * static_cast<double>(k + 1), kCountCharWidth, s), y,
                        s);
      }
      job.SetFontSize(9);
    } else {
      for (int j = 1; j <= 8; ++j) {
        const std::string& s = Cell(in.cells, i, j - 1);
        if (s.empty()) continue;
        job.PrintTextAt(platform::RightAlignedX(342 + 200.0 * j, PayCharWidth(i, s), s), y, Q(s));
      }
    }
    job.Line(130, rule, g.right, rule);
  };
  t.frame = [&](int lastSlot) {
    const double bottom = g.rowsTop + 30.0 * (lastSlot + 1);
    if (g.rulesBeforeFrame) ColumnRules(job, g, bottom);
    FrameSides(job, g, bottom);
    if (!g.rulesBeforeFrame) ColumnRules(job, g, bottom);
    job.SetDrawWidth(1);
  };
  platform::PrintRuledTable(job, t, static_cast<int>(in.labels.size()));
}

namespace {

// Rows `first` .. of a day grid, columns 1 to the period's days.
TablePrintInput DayCountInput(const core::DataModel& m, const TextTable& grid,
                              std::vector<std::string> labels) {
  TablePrintInput in;
  in.caption = RosterCaption(m);
  in.days = SheetDays(m);
  for (size_t i = 0; i < labels.size(); ++i) {
    std::vector<std::string> row;
    for (size_t j = 1; j <= in.days.size(); ++j)
      row.push_back(Cell(grid, static_cast<int>(i + 1), static_cast<int>(j)));
    in.cells.push_back(std::move(row));
  }
  in.labels = std::move(labels);
  return in;
}

}  // namespace

TablePrintInput PerDayInput(const core::DataModel& m, const TextTable& grid3) {
  std::vector<std::string> labels;
  for (const core::ShiftKind& k : m.ShiftKinds) labels.push_back(k.ShiftKindName);
  return DayCountInput(m, grid3, std::move(labels));
}

TablePrintInput PerHourInput(const core::DataModel& m, const TextTable& grid7) {
  std::vector<std::string> labels;
  for (int h = 0; h < 24; ++h) labels.push_back(HourSpanLabel(h));
  return DayCountInput(m, grid7, std::move(labels));
}

TablePrintInput HoursAndPayInput(const core::DataModel& m, const TextTable& grid6) {
  TablePrintInput in;
  in.caption = RosterCaption(m);
  for (size_t i = 0; i < grid6.size(); ++i) {
    in.labels.push_back(Cell(grid6, static_cast<int>(i), 0));
    std::vector<std::string> row;
    for (int j = 1; j <= 8; ++j) row.push_back(Cell(grid6, static_cast<int>(i), j));
    in.cells.push_back(std::move(row));
  }
  return in;
}

}  // namespace roster
