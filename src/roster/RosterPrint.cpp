#include "roster/RosterPrint.h"

#include <algorithm>

#include "core/Runtime.h"
#include "platform/ui/RuledTable.h"
#include "roster/Palette.h"

namespace roster {
namespace {

// Units per character that right-align an hour's count, at size 8.
constexpr double kCountCharWidth = 11;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

QColor Colour(int n) {
  const Rgb c = PaletteColour(n);
  return QColor(c.r, c.g, c.b);
}

// The day columns of a roster page: day number, weekday and cell positions,
// the rule at a column's left and the table's right end E.
struct Columns {
  double step = 50;  // width of a day column
  double base = 0;   // day number of column j at base + step·j
  int first = 1;     // the period day of column 1
  int count = 0;
  double DayX(int j) const { return base + step * j; }
  double WeekdayX(int j) const { return DayX(j) + 5; }
  double CellX(int j) const { return DayX(j) + 10; }
  double RuleX(int j) const { return DayX(j) - 3; }
  double Right() const { return DayX(count) + step + 15; }
};

Columns WholePeriod(int days) {
  return {50, 300, 1, days};
}

Columns ColumnsFor(const RosterPrintOptions& o, int days) {
  if (!o.HalfMonth) return WholePeriod(days);
  if (o.SecondHalf) return {100, 230, 16, std::max(0, days - 15)};
  return {100, 230, 1, std::min(15, days)};
}

// The day header: numbers at `numY`, weekdays coloured at `dayY`, then the
// thick rule under it.
void DayHeader(platform::PrintJob& job, const RosterSheet& s, const Columns& c, double numY,
               double dayY, double ruleY) {
  for (int j = 1; j <= c.count; ++j)
    job.PrintTextAt(c.DayX(j), numY, platform::BlankLed(s.Days[static_cast<size_t>(c.first + j - 2)].Num));
  for (int j = 1; j <= c.count; ++j) {
    const SheetDay& d = s.Days[static_cast<size_t>(c.first + j - 2)];
    job.SetForeColor(Colour(d.Colour));
    job.PrintTextAt(c.WeekdayX(j), dayY, Q(d.Weekday));
    job.SetForeColor(Colour(0));
  }
  job.SetDrawWidth(4);
  job.Line(130, ruleY, c.Right(), ruleY);
  job.SetDrawWidth(1);
}

// Column rules from `top` to `bottom`, then the thick frame.
void Frame(platform::PrintJob& job, const Columns& c, double top, double bottom) {
  for (int j = 1; j <= c.count; ++j) job.Line(c.RuleX(j), top, c.RuleX(j), bottom);
  const double e = c.Right();
  job.SetDrawWidth(6);
  job.Line(130, top, e, top);
  job.Line(130, bottom, e, bottom);
  job.Line(130, top, 130, bottom);
  job.Line(e, top, e, bottom);
  job.SetDrawWidth(1);
}

void PrintHelp(platform::PrintJob& job, double x, double y) {
  job.SetFontSize(7);
  job.SetFontBold(false);
  job.SetForeColor(Colour(kHelpColour));
  job.PrintTextAt(x, y, QStringLiteral("Help"));
}

// The planned times at 8 points, 12 units left of the cell; two lines
// around the row's line when a going-out is planned.
void PrintPlan(platform::PrintJob& job, const SheetCell& cell, double x, double y) {
  job.SetFontSize(8);
  const std::vector<std::string> lines = PlanLines(cell.Plan);
  if (lines.size() == 1) {
    job.PrintTextAt(x - 12, y, Q(lines[0]));
    return;
  }
  job.PrintTextAt(x - 12, y - 3, Q(lines[0]));
  job.PrintTextAt(x - 12, y + 12, Q(lines[1]));
}

// A cell of the roster-only print; the size is 12 points again afterwards.
void RosterCell(platform::PrintJob& job, const SheetCell& cell, bool times, double x, double y) {
  const CellView& v = cell.View;
  if (v.Kind >= 0) {
    job.SetForeColor(Colour(v.Colour));
    if (times) {
      PrintPlan(job, cell, x, y);
    } else if (v.Standard) {
      job.PrintTextAt(x, y, Q(v.Text));
    } else {
      job.SetFontSize(8);
      job.PrintTextAt(x - 10, y, Q(v.Text));
    }
  } else if (v.Help) {
    if (times)
      PrintPlan(job, cell, x, y);
    else
      PrintHelp(job, x, y);
  }
  job.SetFontSize(12);
  job.SetForeColor(Colour(0));
}

// A cell of the compact roster: 8 points, marks only; the size stays as the
// cell leaves it.
void CompactCell(platform::PrintJob& job, const SheetCell& cell, double x, double y) {
  job.SetFontSize(8);
  const CellView& v = cell.View;
  if (v.Kind >= 0) {
    job.SetForeColor(Colour(v.Colour));
    job.PrintTextAt(v.Standard ? x : x - 10, y, Q(v.Text));
  } else if (v.Help) {
    PrintHelp(job, x, y);
  }
  job.SetForeColor(Colour(0));
}

void PageSetUp(platform::PrintJob& job, double height) {
  job.SetScaleTop(0);
  job.SetScaleLeft(0);
  job.SetFontSize(12);
  job.Scale(0, 0, 2000, height);
  job.FitFace(kCountCharWidth, 8);
}

std::string RosterTitle(const RosterSheet& s) {
  return s.Caption + "の出勤表";
}

}  // namespace

std::string CountText(const std::string& cell) {
  return Plain(core::Val(cell));
}

void DrawRoster(platform::PrintJob& job, const RosterSheet& s, const RosterPrintOptions& o) {
  const Columns c = ColumnsFor(o, static_cast<int>(s.Days.size()));
  const QString title = Q(RosterTitle(s));
  PageSetUp(job, 1000);
  platform::RuledTable t;
  t.slotsPerPage = 17;
  t.heading = [&](int page, int pages) {
    job.PrintTextAt(200, 100, title + platform::PageOfPages(page, pages));
    DayHeader(job, s, c, 200, 230, 255);
  };
  t.row = [&](int i, int r) {
    const SheetRow& row = s.Rows[static_cast<size_t>(i)];
    const double y = 260 + 30.0 * r;
    // A long name ends before the first day column.
    platform::PrintFitted(job, 150, y, Q(row.Name), c.RuleX(1));
    for (int j = 1; j <= c.count; ++j)
      RosterCell(job, row.Cells[static_cast<size_t>(c.first + j - 2)], o.Times, c.CellX(j), y);
    job.Line(130, 255 + 30.0 * r, c.Right(), 255 + 30.0 * r);
  };
  t.frame = [&](int last) {
    Frame(job, c, 195, 285 + 30.0 * last);
    if (o.HalfMonth) return;
    for (size_t k = 0; k < s.Legend.size(); ++k)
      job.PrintTextAt(100, 290 + 30.0 * last + 30.0 * static_cast<double>(k), Q(s.Legend[k]));
  };
  platform::PrintRuledTable(job, t, static_cast<int>(s.Rows.size()));
}

void DrawRosterAndHours(platform::PrintJob& job, const RosterSheet& s, const TextTable& hourGrid) {
  constexpr int kLines = 37;
  const Columns c = WholePeriod(static_cast<int>(s.Days.size()));
  const QString title = Q(RosterTitle(s));
  const int rows = static_cast<int>(s.Rows.size());
  // The table runs onto a further page unless the roster's last page ends
  // within its first eight lines.
  const int rosterPages = platform::PageCount(rows, kLines);
  const int lastLine = rows > 0 ? (rows - 1) % kLines : -1;
  const int total = rosterPages + (lastLine >= 8 ? 1 : 0);
  int page = 0;
  int r = -1;

  PageSetUp(job, 1280);
  auto rosterHeading = [&] {
    job.SetFontSize(9);
    ++page;
    job.PrintTextAt(200, 40, title + platform::PageOfPages(page, total));
    DayHeader(job, s, c, 100, 130, 155);
  };
  rosterHeading();
  for (int i = 0; i < rows; ++i) {
    if (++r == kLines) {
      Frame(job, c, 95, 185 + 30.0 * (kLines - 1));
      r = 0;
      job.NewPage();
      rosterHeading();
    }
    const SheetRow& row = s.Rows[static_cast<size_t>(i)];
    const double y = 160 + 30.0 * r;
    // The name keeps the size the heading or the row above left.
    // A long name ends before the first day column.
    platform::PrintFitted(job, 150, y, Q(row.Name), c.RuleX(1));
    for (int d = 1; d <= c.count; ++d) CompactCell(job, row.Cells[static_cast<size_t>(d - 1)], c.CellX(d), y);
    job.Line(130, 155 + 30.0 * r, c.Right(), 155 + 30.0 * r);
  }
  Frame(job, c, 95, 185 + 30.0 * r);

  int top = 0;
  auto tableHeading = [&] {
    top = r;
    job.SetFontSize(12);
    job.PrintTextAt(200, 60 + 30.0 * top,
                    QStringLiteral(" 時間別集計表") + platform::PageOfPages(page, total));
    job.SetFontSize(9);
    DayHeader(job, s, c, 90 + 30.0 * top, 110 + 30.0 * top, 135 + 30.0 * top);
    job.SetFontSize(8);
  };
  auto tableFrame = [&] { Frame(job, c, 85 + 30.0 * top, 135 + 30.0 * r); };
  if (r > 20) {
    job.NewPage();
    ++page;
    r = -1;
  } else {
    r += 5;
  }
  tableHeading();
  for (int h = 0; h < 24; ++h) {
    if (++r == kLines) {
      r = kLines - 1;
      tableFrame();
      job.NewPage();
      ++page;
      r = -1;
      tableHeading();
      r = 0;
    }
    const double y = 110 + 30.0 * r;
    job.PrintTextAt(150, y, QString::fromStdString(HourSpanLabel(h)));
    job.SetFontSize(8);
    const size_t gridRow = static_cast<size_t>(h + 1);
    for (int d = 1; d <= c.count; ++d) {
      const bool held = gridRow < hourGrid.size() && static_cast<size_t>(d) < hourGrid[gridRow].size();
      const std::string n = CountText(held ? hourGrid[gridRow][static_cast<size_t>(d)] : std::string());
      job.PrintTextAt(platform::RightAlignedX(342 + 50.0 * d, kCountCharWidth, n), y, Q(n));
    }
    job.Line(130, 135 + 30.0 * r, c.Right(), 135 + 30.0 * r);
  }
  tableFrame();
}

}  // namespace roster
