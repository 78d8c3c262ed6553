/*
 * Draws the pay list and the attendance summary as ruled landscape tables. Each draw function sets
 * its own coordinate scale and font, then hands PrintRuledTable the callbacks for heading, row and
 * frame. The slot it returns tells where the total row goes, one row height of 30 units below.
 * Column positions are spread over the caption tables, the cell limits and the vertical rules, so
 * moving a column means changing all three together.
 */
#include "paylist/PayListPrints.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/Runtime.h"
#include "pay/PayTexts.h"
#include "paylist/ListBuild.h"
#include "paylist/PayListTexts.h"
#include "paylist/PrintCells.h"
#include "period/PeriodTitle.h"
#include "platform/ui/RuledTable.h"
#include "timecard/TimecardPrint.h"

namespace paylist {
namespace {

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

platform::PrintFrame Landscape() {
  platform::PrintFrame f;
  f.orientation = platform::Orientation::Landscape;
  return f;
}

// The list rows (the total row excluded) and the total row's texts.
int ListRows(const PayListState& s) {
  // The last row is the total; an empty list gives 0 rather than -1.
  return std::max(0, s.ListRowCount() - 1);
}
// Returns a reference, so the blank texts used when there is no total row have to be static.
const std::array<std::string, kTextSlots>& TotalTexts(const PayListState& s) {
  static const std::array<std::string, kTextSlots> kEmpty{};
  const int n = ListRows(s);
  return n < static_cast<int>(s.TextTable.size()) && s.ListRowCount() > 0
             ? s.TextTable[static_cast<size_t>(n)]
             : kEmpty;
}

// --- 給料一覧表 ---

constexpr double kPayCharWidth = 7.7;
// The right-aligned columns: TextTable slot, caption, caption x; right edge 565 + 100 k.
struct PayColumn {
  int slot;
  const char* caption;
  double captionX;
};
// The order of the entries sets the position: PayFigures moves 100 units to the right per entry,
// from 565 to 1565. A new entry shifts the figures after it, but not their captions, whose x is
// fixed here.
constexpr PayColumn kPayColumns[] = {
    {4, "出勤日数", 490},    {5, "労働時間", 590}, {6, "外出時間", 690},   {7, "基本給", 790},
    {12, "手当て合計", 890}, {13, "支給額計", 990}, {18, "保健等合計", 1090}, {19, "課税対象", 1190},
    {20, "所得税", 1290},    {25, "控除額合計", 1390}, {26, "差引支給額", 1490},
};

void PayFigures(platform::PrintJob& job, const std::array<std::string, kTextSlots>& t, double y) {
  double right = 565;
  for (const PayColumn& c : kPayColumns) {
    // The last argument lies just right of the column's left rule: 565 - 85 = 480 is one of the
    // vertical rules drawn by DrawPayList.
    RightCell(job, right, kPayCharWidth, y, t[static_cast<size_t>(c.slot)],
              right - 85 + kCellRuleGap);
    right += 100;
  }
}

// --- 勤務集計表 ---

constexpr double kZestCharWidth = 7.8;

std::string ZestTime(int64_t minutes) {
  return pay::DurationText(minutes, pay::DurationStyle::SignedColonTwoDigits);
}

// The text and time columns right of 従業形態: slot and right edge; then the
// six times at 1065 .. 1565.
constexpr std::pair<int, double> kZestFigures[] = {{8, 565}, {13, 665}, {4, 765}, {5, 865}, {6, 965}};

void ZestFigures(platform::PrintJob& job, const std::array<std::string, kTextSlots>& t,
                 const std::array<int64_t, kZestItems>& times, double y) {
  // Here the left rule is 95 units before the right edge: 565 - 95 = 470, a rule of ZestFrame.
  for (const auto& [slot, right] : kZestFigures)
    RightCell(job, right, kZestCharWidth, y, t[static_cast<size_t>(slot)], right - 95 + kCellRuleGap);
  // Entries 1 to 5 fall under the band names and entry 6 under 残業; entry 0 is not printed.
  for (int k = 1; k <= 6; ++k) {
    const double right = 965 + 100.0 * k;
    RightCell(job, right, kZestCharWidth, y, ZestTime(times[static_cast<size_t>(k)]),
              right - 95 + kCellRuleGap);
  }
}

void ZestHeading(platform::PrintJob& job, const core::DataModel& m, const std::string& title,
                 int page, int pages) {
  ListTitle(job, Q(title) + "   " + platform::PageOfPages(page, pages));
  // The gap between 875 and 1475 is filled by the five band names below, at 975 to 1375.
  const std::pair<double, const char*> captions[] = {
      {40, "コード"}, {140, "氏名"}, {375, "従業形態"}, {475, "交通費"}, {575, "支給金額"},
      {675, "日数"},  {775, "実労"}, {875, "休憩"},     {1475, "残業"}};
  for (const auto& [x, caption] : captions) job.PrintTextAt(x, 100, QString::fromUtf8(caption));
  for (int i = 0; i < 5; ++i) {
    const std::string& name = m.BandNames[static_cast<size_t>(i)];
    const double x = 975 + 100.0 * i;
    // Counts code points, not UTF-8 bytes, since a Japanese character takes several bytes. A name
    // of seven or more characters gets the smaller size, and its characters 8 to 14 go on a second
    // line.
    job.SetFontSize(QString::fromStdString(name).toUcs4().size() < 7 ? 8 : 7);
    LeftCell(job, x, 100, FirstChars(name, 7));
    LeftCell(job, x, 122, FirstChars(AfterChars(name, 7), 7));
  }
  // The loop may end on size 7; without this the text printed next would keep it.
  job.SetFontSize(8);
}

// Here s is a row slot: b1 is the rule under that row and b2 closes the total row below it. For
// slot 25, the last of a page, they are 928 and 958, inside the page height of 1000.
void ZestFrame(platform::PrintJob& job, int s) {
  const double b1 = 178 + 30.0 * s;
  const double b2 = 208 + 30.0 * s;
  job.SetDrawWidth(4);
  job.Line(25, 148, 1570, 148);
  job.Line(25, 95, 1570, 95);
  for (double b : {b1, b2}) {
    job.Line(25, b, 1570, b);
    job.Line(25, 95, 25, b);
    job.Line(1570, 95, 1570, b);
  }
  job.SetDrawWidth(1);
  // Thirteen rules from 270 to 1470; the one at 137 parts コード from 氏名. The cell limits in
  // DrawZestList and ZestFigures rely on these positions.
  for (int j = 1; j <= 13; ++j) job.Line(100 * j + 170, 95, 100 * j + 170, b2);
  job.Line(137, 95, 137, b2);
}

}  // namespace

void DrawPayList(platform::PrintJob& job, const core::DataModel& m, const PayListState& s) {
  job.SetScaleTop(0);
  job.SetScaleLeft(0);
  job.Scale(0, 0, 1630, 1000);
  // The character width fitted here is the one PayFigures passes on for right alignment, so both
  // have to use the same constant.
  job.FitFace(kPayCharWidth, 8);
  const std::string title =
      period::PeriodCaption(CurDeptName(m), m.CurYear, m.CurMonth, s.Period.TwoMonths) +
      kListTitleSuffix;
  platform::RuledTable t;
  t.slotsPerPage = 27;
  t.heading = [&](int page, int pages) {
    ListTitle(job, Q(title) + platform::PageOfPages(page, pages));
    job.PrintTextAt(40, 100, QStringLiteral("名前"));
    job.PrintTextAt(390, 100, QStringLiteral("従業形態"));
    for (const PayColumn& c : kPayColumns) job.PrintTextAt(c.captionX, 100, QString::fromUtf8(c.caption));
  };
  t.row = [&](int i, int slot) {
    const auto& text = s.TextTable[static_cast<size_t>(i)];
    const double y = 130 + 30.0 * slot;
    // The name is fitted to end before the rule at x 180.
    FittedCell(job, 30, y, text[0], 180 - kCellRuleGap);
    LeftCell(job, 230, y, text[41]);
    LeftCell(job, 384, y, text[1]);
    PayFigures(job, text, y);
    job.Line(25, 155 + 30.0 * slot, 1580, 155 + 30.0 * slot);
  };
  t.frame = [&](int r) { ThickFrame(job, 1580, 155 + 30.0 * r, true); };
  const int r = platform::PrintRuledTable(job, t, ListRows(s));
  // One row below slot r, whose text stands at 130 + 30 * r.
  const double y = 160 + 30.0 * r;
  job.PrintTextAt(40, y, QStringLiteral("合計"));
  PayFigures(job, TotalTexts(s), y);
  const double bottom = 185 + 30.0 * r;
  ThickFrame(job, 1580, bottom, false);
  // Drawn after the table because the rules run down through the total row, whose position is
  // known only now.
  for (int k = 0; k <= 12; ++k) job.Line(380 + 100 * k, 95, 380 + 100 * k, bottom);
  job.Line(180, 95, 180, bottom);
}

platform::PrintOutcome PrintPayList(const core::DataModel& m, const PayListState& s) {
  // The callback holds references, so the model and the state must live until the print has run.
  return platform::RunPrint(Landscape(),
                            [&](platform::PrintJob& job) { DrawPayList(job, m, s); });
}

void DrawZestList(platform::PrintJob& job, const core::DataModel& m, const PayListState& s) {
  job.SetScaleTop(0);
  job.SetScaleLeft(0);
  job.Scale(0, 0, 1600, 1000);
  job.FitFace(kZestCharWidth, 8);
  using core::NumText;
  const std::string title = CurDeptName(m) + "  ： " + NumText(m.CurYear) + " 年 " +
                            NumText(m.CurMonth) + " 月度　勤務集計表　対象期間" +
                            timecard::PeriodDatesText(m);
  platform::RuledTable t;
  t.slotsPerPage = 26;
  t.heading = [&](int page, int pages) { ZestHeading(job, m, title, page, pages); };
  t.row = [&](int r, int slot) {
    const auto& text = s.TextTable[static_cast<size_t>(r)];
    const double y = 153 + 30.0 * slot;
    // Each text ends a little before the rule of its column (x 137, 270,
    // 370, 470): a monthly salary such as " 月給 ¥200,000" is wider than
    // its column at 8 points.
    FittedCell(job, 50, y, text[40], 137 - kCellRuleGap);
    FittedCell(job, 145, y, text[0], 270 - kCellRuleGap);
    FittedCell(job, 280, y, text[41], 370 - kCellRuleGap);
    FittedCell(job, 380, y, text[1], 470 - kCellRuleGap);
    // ZestValuesA must have a row for each list row of TextTable, as both are read with the same
    // index.
    ZestFigures(job, text, s.ZestValuesA[static_cast<size_t>(r)], y);
    job.Line(25, 178 + 30.0 * slot, 1570, 178 + 30.0 * slot);
  };
  t.frame = [&](int slot) { ZestFrame(job, slot); };
  const int last = platform::PrintRuledTable(job, t, ListRows(s));
  // The row formula with the slot after the last one, so the total falls between the two lower
  // rules of ZestFrame.
  const double y = 153 + 30.0 * (last + 1);
  const auto& total = TotalTexts(s);
  job.PrintTextAt(40, y, QStringLiteral("合計"));
  LeftCell(job, 380, y, total[1]);
  const std::string count = std::to_string(s.ListPersonCount);
  // Only the digits are aligned, to end at 445; 名 follows them, so it starts at the same place for
  // 9 persons as for 120.
  job.PrintTextAt(static_cast<float>(platform::RightAlignedX(445, kZestCharWidth, count)), y,
                  Q(count + "名"));
  ZestFigures(job, total, s.ZestValuesB, y);
}

platform::PrintOutcome PrintZestList(const core::DataModel& m, const PayListState& s) {
  return platform::RunPrint(Landscape(),
                            [&](platform::PrintJob& job) { DrawZestList(job, m, s); });
}

}  // namespace paylist
