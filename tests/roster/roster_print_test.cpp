// The roster prints drawn on a recording print job from small departments:
// page breaks, column widths, day headers, the day cells in marks and in
// planned times, the legend, the roster followed by the per-hour table,
// and the per-person table in blocks of ten kinds.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/RuledTable.h"
#include "roster/Palette.h"
#include "roster/RosterGrid.h"
#include "roster/RosterPrint.h"
#include "roster/RosterSheet.h"
#include "roster/SummaryPrint.h"

namespace {

using platform::PrintOp;
using platform::PrintPage;

QString U8(const std::string& s) {
  return QString::fromStdString(s);
}

core::ShiftKind Kind(int32_t id, const std::string& mark, const std::string& name, int in,
                     int leave) {
  core::ShiftKind k;
  k.ShiftKindId = id;
  k.ShiftKindMark = mark;
  k.ShiftKindName = name;
  k.ShiftKindTimes = {static_cast<int16_t>(in), 0, 0, 0, 0, 0, static_cast<int16_t>(leave), 0, 0};
  return k;
}

// A department "D" of `rows` employees (IDs 1.., names 人1..) on the period
// ending in `year`/`month` with closing day `closing`; one kind 早 (9-17).
struct Dept {
  core::DataModel m;

  Dept(int rows, int year = 2007, int month = 3, int16_t closing = 31) {
    m.DeptNames = {"D"};
    m.CurDept = 0;
    m.CurYear = year;
    m.CurMonth = month;
    m.ClosingDay = closing;
    roster::SetPeriodColumns(m);
    m.ShiftKinds = {Kind(11, "早", "早番", 9, 17)};
    for (int i = 0; i < rows; ++i) {
      core::StaffRecord s;
      s.StaffId = i + 1;
      s.StaffName = "人" + std::to_string(i + 1);
      m.Staff.push_back(s);
      m.RosterIds.push_back(i + 1);
    }
    m.RosterCount = rows;
    m.PeriodData.resize(static_cast<size_t>(rows));
  }

  // Day `d` of row `r` planned with kind `id` at the times `plan` (the kind's order).
  void Plan(int r, int d, int32_t id, std::array<int16_t, 8> plan) {
    core::RosterRecord& row = m.PeriodData[static_cast<size_t>(r)];
    row.DayKind[static_cast<size_t>(d)] = id;
    for (int t = 0; t < 8; ++t) row.PlanTime(t)[static_cast<size_t>(d)] = plan[static_cast<size_t>(t)];
  }

  roster::RosterSheet Sheet() const { return roster::BuildRosterSheet(m, roster::BuildIdMaps(m)); }

  std::vector<PrintPage> Roster(roster::RosterPrintOptions o = {}) const {
    platform::PrintJob job;
    roster::DrawRoster(job, Sheet(), o);
    return job.Pages();
  }

  std::vector<PrintPage> RosterAndHours(const roster::TextTable& hours = {}) const {
    platform::PrintJob job;
    roster::DrawRosterAndHours(job, Sheet(), hours);
    return job.Pages();
  }
};

const std::array<int16_t, 8> kEarly{9, 0, 0, 0, 0, 0, 17, 0};

std::vector<const PrintOp*> Texts(const PrintPage& p) {
  std::vector<const PrintOp*> out;
  for (const PrintOp& op : p.ops)
    if (op.kind == PrintOp::Kind::Text) out.push_back(&op);
  return out;
}

// The first text op that is `text`, or null.
const PrintOp* TextOp(const PrintPage& p, const QString& text) {
  for (const PrintOp& op : p.ops)
    if (op.kind == PrintOp::Kind::Text && op.text() == text) return &op;
  return nullptr;
}

const PrintOp* TextStarting(const PrintPage& p, const QString& start) {
  for (const PrintOp& op : p.ops)
    if (op.kind == PrintOp::Kind::Text && op.text().startsWith(start)) return &op;
  return nullptr;
}

// The text op, or a failure and an op at (-1, -1).
const PrintOp& Found(const PrintOp* op, const QString& text) {
  static PrintOp none = [] {
    PrintOp o;
    o.x1 = o.y1 = -1;
    return o;
  }();
  if (op) return *op;
  ADD_FAILURE() << "no text " << text.toStdString();
  return none;
}
const PrintOp& Op(const PrintPage& p, const QString& text) {
  return Found(TextOp(p, text), text);
}
const PrintOp& OpStarting(const PrintPage& p, const QString& start) {
  return Found(TextStarting(p, start), start);
}

std::vector<const PrintOp*> LinesOfWidth(const PrintPage& p, int width) {
  std::vector<const PrintOp*> out;
  for (const PrintOp& op : p.ops)
    if (op.kind == PrintOp::Kind::Line && op.drawWidth() == width) out.push_back(&op);
  return out;
}

// The frame's bottom and right side: the lowest and rightmost end of its
// thick lines (after `from` thick lines already seen on the page).
double FrameBottom(const PrintPage& p, int width = 6, size_t from = 0) {
  const auto lines = LinesOfWidth(p, width);
  double y = -1e9;
  for (size_t i = from; i < lines.size(); ++i) y = std::max({y, lines[i]->y1, lines[i]->y2});
  return y;
}

double FrameRight(const PrintPage& p) {
  double x = -1e9;
  for (const PrintOp* l : LinesOfWidth(p, 6)) x = std::max({x, l->x1, l->x2});
  return x;
}

int PaletteIndexOf(const QColor& c) {
  for (int n = 0; n < 16; ++n) {
    const roster::Rgb rgb = roster::PaletteColour(n);
    if (QColor(rgb.r, rgb.g, rgb.b) == c) return n;
  }
  return -1;
}

// ------------------------------------------------------------ roster only

TEST(RosterPrint, SeventeenRowsAPageWithTheTitleAndFrameOfEach) {
  struct Case {
    int rows;
    std::vector<QString> titles;  // the end of each page's title
    std::vector<double> bottoms;  // each page's frame bottom
  };
  const Case cases[] = {
      {17, {" 1/ 1"}, {765}},
      {18, {" 1/ 2", " 2/ 2"}, {765, 285}},
      {0, {" 1/ 1"}, {255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const std::vector<PrintPage> pages = Dept(c.rows).Roster();
    ASSERT_EQ(pages.size(), c.titles.size());
    for (size_t p = 0; p < pages.size(); ++p) {
      const PrintOp* title = Texts(pages[p]).front();
      EXPECT_EQ(title->text(), "D  ：  2007 年  3 月の出勤表" + c.titles[p]);
      EXPECT_EQ(title->x1, 200);
      EXPECT_EQ(title->y1, 100);
      EXPECT_EQ(title->font().size, 12);
      EXPECT_EQ(FrameBottom(pages[p]), c.bottoms[p]);
      EXPECT_EQ(Op(pages[p], " 1").y1, 200);  // the day header on every page
    }
  }
  // The 18th row stands at position 0 of page 2; a page without rows has
  // its legend straight under the header band.
  const std::vector<PrintPage> two = Dept(18).Roster();
  EXPECT_EQ(Op(two[1], "人18").y1, 260);
  EXPECT_EQ(Op(two[0], "人17").y1, 260 + 30 * 16);
  const std::vector<PrintPage> none = Dept(0).Roster();
  EXPECT_EQ(OpStarting(none[0], QString::fromUtf8("：.   ")).y1, 260);
}

TEST(RosterPrint, HalvesAndTheWholePeriodSetTheColumns) {
  struct Case {
    int month;  // 31 days in March, 30 in April
    roster::RosterPrintOptions o;
    int columns;
    double right;
    QString firstDay;
  };
  const Case cases[] = {
      {3, {true, false, false}, 15, 1845, " 1"},
      {3, {true, true, false}, 16, 1945, " 16"},
      {3, {false, false, false}, 31, 1915, " 1"},
      {4, {true, false, false}, 15, 1845, " 1"},
      {4, {true, true, false}, 15, 1845, " 16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    const std::vector<PrintPage> pages = Dept(1, 2007, c.month).Roster(c.o);
    const PrintPage& p = pages[0];
    EXPECT_EQ(FrameRight(p), c.right);
    EXPECT_EQ(LinesOfWidth(p, 1).size(), static_cast<size_t>(1 + c.columns));  // row rule, column rules
    const auto texts = Texts(p);
    EXPECT_EQ(texts[1]->text(), c.firstDay);
    EXPECT_EQ(texts[1]->x1, c.o.HalfMonth ? 330 : 350);
  }
}

TEST(RosterPrint, APeriodOverTwoMonthsRunsOnAcrossTheMonthEnd) {
  Dept d(1, 2007, 3, 20);  // February 21 .. March 20
  d.m.PeriodDayKind[9] = 1;  // March 1, a Thursday, as a holiday
  const std::vector<PrintPage> pages = d.Roster({true, false, false});
  const auto texts = Texts(pages[0]);
  EXPECT_EQ(texts[0]->text(), "D  ：  2007 年  2 月～ 3 月の出勤表 1/ 1");
  EXPECT_EQ(texts[1]->text(), " 21");
  EXPECT_EQ(texts[9]->text(), " 1");  // day numbers 21 .. 28, then 1 ..
  // Weekdays from each day's own date: Feb 21 2007 was a Wednesday,
  // Feb 24 a Saturday in blue, March 1 a holiday in red.
  const PrintOp* wed = texts[16];
  EXPECT_EQ(wed->text(), QString::fromUtf8("水"));
  EXPECT_EQ(wed->x1, 335);
  EXPECT_EQ(wed->y1, 230);
  EXPECT_EQ(PaletteIndexOf(wed->color()), 0);
  EXPECT_EQ(texts[19]->text(), QString::fromUtf8("土"));
  EXPECT_EQ(PaletteIndexOf(texts[19]->color()), 9);
  EXPECT_EQ(texts[24]->text(), QString::fromUtf8("木"));
  EXPECT_EQ(PaletteIndexOf(texts[24]->color()), 12);

  // January of such a period starts in December of the year before.
  Dept jan(0, 2007, 1, 20);
  EXPECT_EQ(Texts(jan.Roster()[0])[0]->text(),
            "D  ：  2006 年  12 月～ 2007 年  1 月の出勤表 1/ 1");
}

TEST(RosterPrint, NamesAndMarksOfTheDayCells) {
  Dept d(2);
  d.m.RosterIds[1] = 99;  // nobody of the department
  d.Plan(0, 1, 11, kEarly);
  std::array<int16_t, 8> later = kEarly;
  later[7] = 30;  // leaves at 17:30
  d.Plan(0, 2, 11, later);
  d.Plan(0, 3, 0, {9, 0, 0, 0, 0, 0, 12, 0});  // times without a kind
  d.Plan(0, 4, 4711, {});                      // a kind that is gone, no times
  const PrintPage p = d.Roster()[0];
  EXPECT_NE(TextOp(p, QString::fromUtf8("人1")), nullptr);
  EXPECT_EQ(Op(p, QString::fromUtf8("名簿削除")).y1, 290);
  const PrintOp* mark = TextOp(p, QString::fromUtf8("早"));
  EXPECT_EQ(mark->x1, 360);
  EXPECT_EQ(mark->y1, 260);
  EXPECT_EQ(mark->font().size, 12);
  const PrintOp* changed = TextOp(p, QString::fromUtf8("(早)"));
  EXPECT_EQ(changed->x1, 410 - 10);
  EXPECT_EQ(changed->font().size, 8);
  const PrintOp* help = TextOp(p, "Help");
  EXPECT_EQ(help->x1, 460);
  EXPECT_EQ(help->font().size, 7);
  EXPECT_FALSE(help->font().bold);
  EXPECT_EQ(PaletteIndexOf(help->color()), 9);
  // Day 4 prints nothing, and the name after a small cell is 12 points again.
  for (const PrintOp* t : Texts(p)) EXPECT_NE(t->x1, 510) << t->text().toStdString();
  EXPECT_EQ(Op(p, QString::fromUtf8("名簿削除")).font().size, 12);
}

TEST(RosterPrint, KindsPrintInTheirPaletteColours) {
  Dept d(1);
  d.m.ShiftKinds.clear();
  for (int k = 0; k < 57; ++k)
    d.m.ShiftKinds.push_back(Kind(100 + k, "k" + std::to_string(k), "n", 9, 17));
  const std::pair<int, int> cases[] = {{0, 0}, {6, 6}, {7, 8}, {13, 14}, {14, 0}, {56, 0}};
  int day = 1;
  for (const auto& [position, colour] : cases) d.Plan(0, day++, 100 + position, kEarly);
  const PrintPage p = d.Roster()[0];
  for (const auto& [position, colour] : cases) {
    SCOPED_TRACE(position);
    EXPECT_EQ(PaletteIndexOf(Op(p, U8("k" + std::to_string(position))).color()), colour);
  }
}

TEST(RosterPrint, TimesPrintingShowsThePlannedTimes) {
  Dept d(1);
  d.Plan(0, 1, 11, {9, 0, 12, 0, 12, 0, 18, 0});   // no going-out: one line
  d.Plan(0, 2, 11, {9, 0, 12, 0, 13, 0, 18, 0});   // out 12:00, back 13:00
  d.Plan(0, 3, 0, {8, 30, 0, 0, 0, 0, 9, 0});      // no kind: black
  d.Plan(0, 4, 11, kEarly);
  const PrintPage p = d.Roster({true, false, true})[0];
  const PrintOp* one = TextOp(p, QString::fromUtf8("9:0～18:0"));
  EXPECT_EQ(one->x1, 340 - 12);
  EXPECT_EQ(one->y1, 260);
  EXPECT_EQ(one->font().size, 8);
  const PrintOp* before = TextOp(p, QString::fromUtf8("9:0～12:0"));
  const PrintOp* after = TextOp(p, QString::fromUtf8("13:0～18:0"));
  EXPECT_EQ(before->x1, 440 - 12);
  EXPECT_EQ(before->y1, 257);
  EXPECT_EQ(after->y1, 272);
  EXPECT_EQ(PaletteIndexOf(Op(p, QString::fromUtf8("8:30～9:0")).color()), 0);
  EXPECT_NE(TextOp(p, QString::fromUtf8("9:0～17:0")), nullptr);  // standard times too
  EXPECT_EQ(TextOp(p, QString::fromUtf8("早")), nullptr);
  EXPECT_EQ(TextOp(p, "Help"), nullptr);
}

TEST(RosterPrint, TheLegendListsTheSecondToTheFourteenthKind) {
  std::vector<core::ShiftKind> kinds;
  for (int k = 0; k < 16; ++k)
    kinds.push_back(Kind(k + 1, "m" + std::to_string(k), "番" + std::to_string(k), 9, 17));
  const std::vector<std::string> lines = roster::LegendLines(kinds);
  std::string all;
  for (const std::string& l : lines) {
    EXPECT_LE(QString::fromStdString(l).toUcs4().size(), 70u) << l;
    all += l;
  }
  // An entry is "m1：番1.   " (9 characters) or "m10：番10.   " (11): seven
  // make 63, the eighth would make 72. The second line closes at 62 + 11,
  // so nothing is left for a third.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "m1：番1.   m2：番2.   m3：番3.   m4：番4.   m5：番5.   m6：番6.   m7：番7.   ");
  EXPECT_EQ(all.find("m0："), std::string::npos);
  EXPECT_NE(all.find("m13：番13.   "), std::string::npos);
  EXPECT_EQ(all.find("m14"), std::string::npos);

  // Positions without a kind keep their "：" and ".   ".
  std::string empties;
  for (int p = 2; p <= 13; ++p) empties += "：.   ";
  EXPECT_EQ(roster::LegendLines({kinds[0], kinds[1]}), std::vector<std::string>{"m1：番1.   " + empties});

  // One legend a page, under its frame; none in half-period printing.
  Dept d(18);
  d.m.ShiftKinds = kinds;
  const std::vector<PrintPage> pages = d.Roster();
  EXPECT_EQ(Op(pages[0], U8(lines[0])).y1, 765 + 5);
  EXPECT_EQ(Op(pages[0], U8(lines[1])).y1, 765 + 5 + 30);
  EXPECT_EQ(Op(pages[1], U8(lines[0])).y1, 285 + 5);
  EXPECT_EQ(TextOp(d.Roster({true, false, false})[0], U8(lines[0])), nullptr);
}

// ------------------------------------------------------------ roster and per-hour table

// The per-hour grid: heading row, then 24 hours with `count` people on day 1.
roster::TextTable HourGrid(const std::string& count) {
  roster::TextTable t(25, std::vector<std::string>(34));
  for (size_t h = 1; h <= 24; ++h) t[h][1] = count;
  return t;
}

TEST(RosterAndHoursPrint, TheTableFollowsTheRosterOrTakesANewPage) {
  struct Case {
    int rows;
    size_t pages;
    size_t tablePage;      // where the table's title stands
    double tableTitleY;    // 60 + 30·T
    double lastBottom;     // the table frame's bottom on the last page
  };
  const Case cases[] = {
      {0, 1, 0, 180, 135 + 30 * 28},   // T = 4, hours 5 .. 28
      {8, 1, 0, 420, 135 + 30 * 36},   // T = 12
      {9, 2, 0, 450, 135},             // 23:00 alone on page 2
      {22, 2, 1, 30, 825},             // T = -1 on page 2
      {37, 2, 1, 30, 825},
      {38, 2, 1, 210, 135 + 30 * 29},  // T = 5 under the one row of page 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const std::vector<PrintPage> pages = Dept(c.rows).RosterAndHours(HourGrid("1"));
    ASSERT_EQ(pages.size(), c.pages);
    const QString total = platform::PageOfPages(1, static_cast<int>(c.pages)).mid(2);
    const PrintOp* title = TextStarting(pages[c.tablePage], QString::fromUtf8(" 時間別集計表"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y1, c.tableTitleY);
    EXPECT_EQ(title->font().size, 12);
    EXPECT_TRUE(title->text().endsWith(total));
    EXPECT_TRUE(Texts(pages[0]).front()->text().endsWith(" 1" + total));
    EXPECT_EQ(FrameBottom(pages.back()), c.lastBottom);
  }
  // 9 rows: the table frame closes at position 36 after 22:00.
  const std::vector<PrintPage> nine = Dept(9).RosterAndHours();
  EXPECT_EQ(Op(nine[0], QString::fromUtf8(" 22:00～ 23:00")).y1, 110 + 30 * 36);
  EXPECT_EQ(FrameBottom(nine[0], 6, 4), 1215);
  EXPECT_EQ(Op(nine[1], QString::fromUtf8(" 23:00～ 24:00")).y1, 110);
  // 37 rows fill the roster page exactly.
  EXPECT_EQ(FrameBottom(Dept(37).RosterAndHours()[0]), 1265);
}

TEST(RosterAndHoursPrint, NamesTakeTheSizeTheLineAboveLeft) {
  Dept d(3);
  d.Plan(0, d.m.PeriodDays, 11, kEarly);                          // ends with a mark: 8 pt
  d.Plan(1, d.m.PeriodDays, 0, {9, 0, 0, 0, 0, 0, 12, 0});        // ends with Help: 7 pt
  const PrintPage p = d.RosterAndHours()[0];
  EXPECT_EQ(Op(p, QString::fromUtf8("人1")).font().size, 9);
  EXPECT_EQ(Op(p, QString::fromUtf8("人2")).font().size, 8);
  EXPECT_EQ(Op(p, QString::fromUtf8("人3")).font().size, 7);
  const PrintOp* mark = TextOp(p, QString::fromUtf8("早"));
  EXPECT_EQ(mark->font().size, 8);
  EXPECT_EQ(mark->y1, 160);
  EXPECT_EQ(Texts(p).front()->y1, 40);
  EXPECT_EQ(Texts(p).front()->font().size, 9);
}

TEST(RosterAndHoursPrint, HourLabelsAndCountsRightAligned) {
  roster::TextTable grid = HourGrid("");
  grid[1][2] = "12";
  grid[1][3] = "3";
  const PrintPage p = Dept(0).RosterAndHours(grid)[0];
  const PrintOp* first = TextOp(p, QString::fromUtf8(" 0:00～ 1:00"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x1, 150);
  EXPECT_EQ(first->y1, 110 + 30 * 5);
  EXPECT_EQ(first->font().size, 8);
  EXPECT_NE(TextOp(p, QString::fromUtf8(" 23:00～ 24:00")), nullptr);
  const PrintOp* twelve = TextOp(p, "12");
  EXPECT_EQ(twelve->x1, 342 + 100 - 22);
  EXPECT_EQ(Op(p, "3").x1, 342 + 150 - 11);
  // An empty cell prints 0.
  const auto texts = Texts(p);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const PrintOp* t) { return t->text() == "0" && t->x1 == 342 + 50 - 11; }));
}

TEST(RosterAndHoursPrint, OptionsOfTheRosterPrintDoNotApply) {
  Dept d(1);
  d.Plan(0, 1, 11, {9, 0, 12, 0, 13, 0, 18, 0});
  const PrintPage p = d.RosterAndHours()[0];
  EXPECT_EQ(Op(p, QString::fromUtf8("(早)")).x1, 360 - 10);
  EXPECT_EQ(FrameRight(p), 1915);
}

// ------------------------------------------------------------ per-person table

// The per-person grid: row 0 the marks of `kinds` kinds, then `rows` rows.
roster::TextTable PersonGrid(int kinds, int rows, const std::string& label = "名前(ﾊﾟ)") {
  roster::TextTable t(static_cast<size_t>(rows + 1), std::vector<std::string>(static_cast<size_t>(kinds + 1)));
  for (int k = 1; k <= kinds; ++k) t[0][static_cast<size_t>(k)] = "k" + std::to_string(k);
  for (int r = 1; r <= rows; ++r) {
    t[static_cast<size_t>(r)][0] = label;
    for (int k = 1; k <= kinds; ++k) t[static_cast<size_t>(r)][static_cast<size_t>(k)] = "1";
  }
  return t;
}

std::vector<PrintPage> Summary(const roster::TextTable& grid) {
  platform::PrintJob job;
  roster::DrawPersonSummary(job, grid, "D  ：  2007 年  3 月");
  return job.Pages();
}

std::vector<const PrintOp*> Boxes(const PrintPage& p) {
  std::vector<const PrintOp*> out;
  for (const PrintOp& op : p.ops)
    if (op.kind == PrintOp::Kind::Box) out.push_back(&op);
  return out;
}

std::vector<const PrintOp*> ColumnRules(const PrintPage& p) {
  std::vector<const PrintOp*> out;
  for (const PrintOp* l : LinesOfWidth(p, 1))
    if (l->x1 == l->x2) out.push_back(l);
  return out;
}

TEST(PersonSummaryPrint, KindsInBlocksOfTenEachFromANewPage) {
  const std::vector<PrintPage> ten = Summary(PersonGrid(10, 2));
  ASSERT_EQ(ten.size(), 1u);
  EXPECT_EQ(Texts(ten[0]).front()->text(), "D  ：  2007 年  3 月の人別出勤集計表 1/ 1");
  EXPECT_EQ(Texts(ten[0]).front()->font().size, 11);
  EXPECT_EQ(Op(ten[0], "k10").x1, 400 + 2700);

  const std::vector<PrintPage> eleven = Summary(PersonGrid(11, 2));
  ASSERT_EQ(eleven.size(), 2u);
  EXPECT_EQ(Texts(eleven[0]).front()->text(), "D  ：  2007 年  3 月の人別出勤集計表 1/ 2");
  EXPECT_EQ(Texts(eleven[1]).front()->text(), "D  ：  2007 年  3 月の人別出勤集計表 2/ 2");
  const PrintOp* k11 = TextOp(eleven[1], "k11");
  EXPECT_EQ(k11->x1, 400);
  EXPECT_EQ(k11->y1, 150);
  EXPECT_EQ(TextOp(eleven[1], "k1"), nullptr);
  EXPECT_NE(TextOp(eleven[1], QString::fromUtf8("名前(ﾊﾟ)")), nullptr);
  // All ten column rules, however few kinds the block has.
  EXPECT_EQ(ColumnRules(eleven[1]).size(), 20u);  // the frame is drawn twice at the end
  EXPECT_EQ(ColumnRules(eleven[1]).back()->x1, 380 + 2700);
}

TEST(PersonSummaryPrint, ThirtySevenOneLineRowsAPage) {
  const std::vector<PrintPage> pages = Summary(PersonGrid(2, 38));
  ASSERT_EQ(pages.size(), 2u);
  auto labels = [](const PrintPage& p) {
    std::vector<const PrintOp*> out;
    for (const PrintOp* t : Texts(p))
      if (t->x1 == 40) out.push_back(t);
    return out;
  };
  const auto first = labels(pages[0]);
  ASSERT_EQ(first.size(), 37u);
  EXPECT_EQ(first.front()->y1, 300);
  EXPECT_EQ(first.back()->y1, 3900);
  const auto second = labels(pages[1]);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second.front()->y1, 300);
  EXPECT_NE(TextOp(pages[1], "k1"), nullptr);  // headings again
  // The page's box, 4 px, down to the rule under line 37.
  const std::vector<const PrintOp*> boxes = Boxes(pages[0]);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->y2, 3980);
}

TEST(PersonSummaryPrint, LongLabelsAndHeadingsWrapEveryEightCharacters) {
  roster::TextTable grid = PersonGrid(2, 2, "あいうえおかきくけ");  // 9 characters
  grid[1][0] = "あいうえおかきく";                                  // exactly 8
  grid[2][1] = "12";
  grid[2][2] = "";
  grid[0][2] = "一二三四五六七八九十";  // a heading of ten
  const PrintPage p = Summary(grid)[0];
  EXPECT_EQ(Op(p, QString::fromUtf8("一二三四五六七八")).y1, 150);
  EXPECT_EQ(Op(p, QString::fromUtf8("九十")).y1, 250);
  EXPECT_EQ(Op(p, "k1").y1, 150);
  // Two heading lines: the rows begin a line lower.
  const PrintOp* eight = TextOp(p, QString::fromUtf8("あいうえおかきく"));
  EXPECT_EQ(eight->y1, 400);
  const PrintOp* nine = TextOp(p, QString::fromUtf8("け"));
  EXPECT_EQ(nine->y1, 600);
  // The counts stand on the row's last line, right-aligned at 16 units a character.
  const auto texts = Texts(p);
  auto countAt = [&](double x, double y) {
    return std::find_if(texts.begin(), texts.end(),
                        [&](const PrintOp* t) { return t->x1 == x && t->y1 == y; }) != texts.end();
  };
  EXPECT_TRUE(countAt(660 - 32, 600));        // "12"
  EXPECT_TRUE(countAt(660 + 300 - 16, 600));  // empty: "0"
  EXPECT_EQ(roster::PiecesOfEight(""), std::vector<std::string>{""});
  EXPECT_EQ(roster::PiecesOfEight("あいうえおかきくけこさしすせそたち").size(), 3u);
}

TEST(PersonSummaryPrint, ATableWithoutKindsIsATitleAndAnEmptyFrame) {
  const std::vector<PrintPage> pages = Summary(PersonGrid(0, 3));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(Texts(pages[0]).size(), 1u);
  const std::vector<const PrintOp*> boxes = Boxes(pages[0]);
  ASSERT_FALSE(boxes.empty());
  const PrintOp* box = boxes[0];
  EXPECT_EQ(box->x1, 30);
  EXPECT_EQ(box->y1, 130);
  EXPECT_EQ(box->y2, 80);
  EXPECT_EQ(box->drawWidth(), 4);
}

}  // namespace
