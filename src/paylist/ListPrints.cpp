/*
 * Draws the yearly and the daily list as ruled pages. PrintYearlyList and PrintDayList hand a
 * drawing function to platform::RunPrint; that function sets the scale and typeface, fills a
 * RuledTable with heading, row and frame callbacks, and lets PrintRuledTable page through the
 * rows. The total line is drawn after that call, placed by the value it returns. Lines are 30
 * units apart, and frames, rules and figures share fixed positions, so they must be moved
 * together.
 */
#include "paylist/ListPrints.h"

#include <cmath>

#include "core/Runtime.h"
#include "pay/PayTexts.h"
#include "paylist/PrintCells.h"
#include "platform/ui/RuledTable.h"

namespace paylist {
namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// The yearly print's columns: heading, its x, the TextTable column, the anchor.
struct YearColumn {
  const char* heading;
  double headingX;
  int column;
  double anchor;
};
// Figures end 90 right of their heading's x and columns are 100 apart, so 175 goes with 265 and
// 275 with 365.
constexpr YearColumn kYearColumns[] = {
    {"出勤日数", 175, 3, 265},    {"労働時間", 275, 4, 365},   {"外出時間", 375, 5, 465},
    {"基本給", 475, 6, 565},      {"手当て合計", 575, 11, 665}, {"支給額計", 675, 12, 765},
    {"保健等合計", 775, 17, 865}, {"課税対象", 875, 18, 965},  {"所得税", 975, 19, 1065},
    {"控除額合計", 1075, 24, 1165}, {"差引支給額", 1175, 25, 1265},
};
// Used both to fit the typeface and to right-align the figures; with two different values the
// figures would miss their anchors.
constexpr double kYearCharWidth = 6.7;

// The left bound is the column's rule plus a gap: anchor 265 less 95 gives 170, the first rule of
// YearFrame.
void YearCells(platform::PrintJob& job, const std::vector<std::string>& row, double y) {
  for (const YearColumn& c : kYearColumns)
    RightCell(job, c.anchor, kYearCharWidth, y, row[c.column], c.anchor - 95 + kCellRuleGap);
}

// The frame of a yearly page down to `bottom`; the outer lines thick.
void YearFrame(platform::PrintJob& job, double bottom, bool headingLines) {
  // headingLines is true for a page of rows and false for the second call, which extends the box
  // around the total line.
  ThickFrame(job, 1280, bottom, headingLines);
  for (int k = 0; k <= 10; ++k) job.Line(170 + 100 * k, 95, 170 + 100 * k, bottom);
}

platform::PrintFrame ListFrame(const char* orientationMessage) {
  platform::PrintFrame f;
  f.orientation = platform::Orientation::Landscape;
  // Null leaves the message PrintFrame starts with.
  if (orientationMessage) f.orientationMessage = QString::fromUtf8(orientationMessage);
  return f;
}

// The daily print's hours: signed hours, ":" and two minute digits.
std::string Hours(int64_t minutes) {
  return pay::DurationText(minutes, pay::DurationStyle::SignedColonTwoDigits);
}

constexpr double kDayCharWidth = 7.2;
constexpr double kDayBandAnchors[] = {765, 865, 965, 1065, 1165, 1265};

// A figure of the daily list ending at `right`, inside its column (the
// columns are 100 wide, their rules 5 right of the figures' ends).
void DayFigure(platform::PrintJob& job, double right, double y, const std::string& text) {
  RightCell(job, right, kDayCharWidth, y, text, right - 95 + kCellRuleGap);
}

void DayFrame(platform::PrintJob& job, int k) {
  // bottom closes the rows, box the total line one step lower: k = 10 gives 455 and 485. The sides
  // are drawn down to both.
  const double bottom = 155 + 30.0 * k;
  const double box = 185 + 30.0 * k;
  job.SetDrawWidth(4);
  job.Line(25, 95, 1480, 95);
  job.Line(25, 125, 1480, 125);
  job.Line(25, bottom, 1480, bottom);
  job.Line(25, 95, 25, bottom);
  job.Line(1480, 95, 1480, bottom);
  job.Line(25, box, 1480, box);
  job.Line(25, 95, 25, box);
  job.Line(1480, 95, 1480, box);
  // Back to thin lines for the column rules at 270 to 1370 and the one at 137 between number and
  // name.
  job.SetDrawWidth(1);
  for (int j = 1; j <= 12; ++j) job.Line(170 + 100 * j, 95, 170 + 100 * j, box);
  job.Line(137, 95, 137, box);
}

}  // namespace

void DrawYearlyList(platform::PrintJob& job, const core::DataModel& m, int32_t year,
                    const YearList& list) {
  job.SetScaleTop(0);
  job.SetScaleLeft(0);
  job.Scale(0, 0, 1330, 1000);
  job.FitFace(kYearCharWidth, 8);
  const std::string title = YearTitle(m, year);
  platform::RuledTable t;
  t.slotsPerPage = 27;
  t.heading = [&](int page, int pages) {
    ListTitle(job, Q(title) + platform::PageOfPages(page, pages));
    job.PrintTextAt(40, 100, QStringLiteral("名前"));
    for (const YearColumn& c : kYearColumns) job.PrintTextAt(c.headingX, 100, QString::fromUtf8(c.heading));
  };
  // i picks the list row, slot its place on the page: slot 2 writes at 190 and rules at 215.
  t.row = [&](int i, int slot) {
    const double y = 130 + 30.0 * slot;
    FittedCell(job, 30, y, list.Text[i][0], 170 - kCellRuleGap);
    YearCells(job, list.Text[i], y);
    job.Line(25, 155 + 30.0 * slot, 1280, 155 + 30.0 * slot);
  };
  t.frame = [&](int r) { YearFrame(job, 155 + 30.0 * r, true); };
  const int r = platform::PrintRuledTable(job, t, list.DataRows);
  // Lines up with YearFrame for the same r: r = 4 puts the page frame at 275, the total text at
  // 280 and the end of its box at 305.
  const double y = 160 + 30.0 * r;
  job.PrintTextAt(40, y, QStringLiteral("合計"));
  YearCells(job, list.Text[list.TotalRow], y);
  YearFrame(job, 185 + 30.0 * r, false);
}

platform::PrintOutcome PrintYearlyList(const core::DataModel& m, int32_t year,
                                       const YearList& list) {
  return platform::RunPrint(ListFrame("印刷の向きを横に指定してください    "),
                            [&](platform::PrintJob& job) { DrawYearlyList(job, m, year, list); });
}

void DrawDayList(platform::PrintJob& job, const core::DataModel& m, int32_t year, int32_t month,
                 int day, const DayList& list) {
  job.Scale(0, 0, 1530, 1000);
  job.FitFace(kDayCharWidth, 8);
  const std::string title = DayCaption(m, year, month, day);
  const int lines = list.Rows() - 1;  // the total row is the total line
  platform::RuledTable t;
  t.slotsPerPage = 27;
  t.heading = [&](int page, int pages) {
    ListTitle(job, Q(title + "   " + core::NumText(page) + "/" + core::NumText(pages)));
    const std::pair<double, std::string> headings[] = {
        {40, "コード"},       {140, "氏名"},        {275, "従業形態"},    {375, "労働時間"},
        {475, "外出時間"},    {575, "支給金額"},    {675, m.BandNames[0]}, {775, m.BandNames[1]},
        {875, m.BandNames[2]}, {975, m.BandNames[3]}, {1075, m.BandNames[4]}, {1175, "残業対象"}};
    for (const auto& [x, h] : headings) job.PrintTextAt(x, 100, Q(h));
  };
  t.row = [&](int i, int k) {
    const double y = 130 + 30.0 * k;
    const std::vector<std::string>& text = list.Text[i];
    LeftCell(job, 50, y, text[kDayCodeNumber]);
    FittedCell(job, 145, y, text[0], 270 - kCellRuleGap);
    LeftCell(job, 280, y, text[1]);
    DayFigure(job, 465, y, text[2]);
    DayFigure(job, 565, y, text[3]);
    DayFigure(job, 665, y, text[4]);
    // Taken from the minutes in Zest and formatted for the print, not from text[5] to text[10],
    // which the grid and the CSV use.
    for (int c = 1; c <= 6; ++c) DayFigure(job, kDayBandAnchors[c - 1], y, Hours(list.Zest[i][c]));
    job.Line(25, 155 + 30.0 * k, 1480, 155 + 30.0 * k);
  };
  t.frame = [&](int k) { DayFrame(job, k); };
  // An unbuilt list has lines = -1. The table then gets 0 rows, and the return below comes before
  // Text[-1] would be read.
  const int k = platform::PrintRuledTable(job, t, std::max(lines, 0));
  if (lines < 0) return;
  const double y = 160 + 30.0 * k;
  const std::vector<std::string>& total = list.Text[lines];
  job.PrintTextAt(40, y, QStringLiteral("合計"));
  LeftCell(job, 280, y, total[1]);
  const std::string count = std::to_string(list.ListedCount);
  // Only the digits end at 345; 名 follows to the right of them.
  job.PrintTextAt(static_cast<float>(platform::RightAlignedX(345, kDayCharWidth, count)), y,
                  Q(count + "名"));
  DayFigure(job, 465, y, total[2]);
  DayFigure(job, 565, y, total[3]);
  DayFigure(job, 665, y, total[4]);
  // The total row's own Zest holds zeros, so the sums come from ZestTotals.
  for (int c = 1; c <= 6; ++c) DayFigure(job, kDayBandAnchors[c - 1], y, Hours(list.ZestTotals[c]));
}

platform::PrintOutcome PrintDayList(const core::DataModel& m, int32_t year, int32_t month, int day,
                                    const DayList& list) {
  return platform::RunPrint(ListFrame(nullptr), [&](platform::PrintJob& job) {
    DrawDayList(job, m, year, month, day, list);
  });
}

}  // namespace paylist
