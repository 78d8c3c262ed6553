// The roster's table prints (per day, per hour, hours and pay) as recorded
// printer operations, the CSV files of its grids byte for byte, and both run
// from the roster screen's buttons with scripted dialogs.
#include <QDate>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/files/DeptSettingsFiles.h"
#include "main/MainWindowFixture.h"
#include "platform/Cp932.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RuledTable.h"
#include "roster/GridCsv.h"
#include "roster/Shift.h"
#include "roster/TablePrints.h"
#include "support/PdfText.h"

namespace {

using platform::PrintOp;
using platform::PrintPage;
using roster::TextTable;

// Literals in this file are UTF-8, while recorded operations and dialogs use QString. Every
// Japanese text passes through here before it is compared with either.
QString U8(const char* s) {
  return QString::fromUtf8(s);
}

// The pay period's columns as the roster fills them: closing day 31 (or 0)
// the calendar month, else from the day after it in the month before.
void SetPeriod(core::DataModel& m, int year, int month, int closingDay) {
  // Fills only the fields the prints and titles read here, so no settings file is needed.
  // closingDay has to be a day the month really has, because it goes into a QDate as it is.
  m.CurYear = year;
  m.CurMonth = month;
  m.ClosingDay = static_cast<int16_t>(closingDay);
  QDate last(year, month, 1);
  QDate first = last;
  if (closingDay == 31 || closingDay == 0) {
    // From the 1st, daysInMonth() - 1 further days give the last day: 1 May + 30 is 31 May. first
    // stays on the 1st.
    last = last.addDays(last.daysInMonth() - 1);
  } else {
    last = QDate(year, month, closingDay);
    // One month back and one day on keeps periods from overlapping: closing on 20 March gives 20
    // February, then 21 February as the first column. For January the same step lands in December
    // of the year before.
    first = last.addMonths(-1).addDays(1);
  }
  m.PeriodDays = 0;
  for (QDate d = first; d <= last; d = d.addDays(1)) {
    // Incremented before use, so columns count from 1 and PeriodDays ends as the number of days.
    // 21 February to 20 March 2007 gives 8 + 20 = 28, with 20 March in column 28. Index 0 is not
    // filled.
    const int j = ++m.PeriodDays;
    m.PeriodDayYear[j] = static_cast<int16_t>(d.year());
    m.PeriodDayMonth[j] = static_cast<int16_t>(d.month());
    m.PeriodDayNum[j] = static_cast<int16_t>(d.day());
    // Saturdays get kind 2 and the other days 0, Sundays included. Holidays, kind 1, are not
    // worked out here; a test that needs one writes it over this value afterwards.
    m.PeriodDayKind[j] = d.dayOfWeek() == 6 ? 2 : 0;
  }
}

// A model with the single department "D", the name the expected titles begin with. Ids count from
// 1 but names from 0, so the 18th kind is "kind17"; the paging test relies on that.
core::DataModel Model(int year, int month, int closingDay, int kinds = 0) {
  core::DataModel m;
  m.DeptNames = {"D"};
  m.CurDept = 0;
  SetPeriod(m, year, month, closingDay);
  for (int k = 0; k < kinds; ++k) {
    core::ShiftKind kind;
    kind.ShiftKindId = k + 1;
    kind.ShiftKindName = "kind" + std::to_string(k);
    m.ShiftKinds.push_back(kind);
  }
  return m;
}

// A grid of `rows` x `cols` whose cells all hold `text`.
TextTable Filled(int rows, int cols, const std::string& text) {
  return TextTable(static_cast<size_t>(rows), std::vector<std::string>(cols, text));
}

// Runs the print against a job that only records, and returns its pages by value. The helpers
// below hand out pointers into those pages, so a caller keeps the result in a variable for as long
// as it uses them.
std::vector<PrintPage> Print(const roster::TablePrintOptions& o,
                             const roster::TablePrintInput& in) {
  platform::PrintJob job;
  job.SetOrientation(platform::Orientation::Landscape);
  roster::PrintRosterTable(job, o, in);
  return job.Pages();
}

// Compares the whole text, padding blanks included: " 21" is found, "21" is not. The pointers keep
// drawing order and stay valid only while the page lives.
std::vector<const PrintOp*> Texts(const PrintPage& p, const QString& text) {
  std::vector<const PrintOp*> out;
  for (const PrintOp& op : p.ops)
    if (op.kind == PrintOp::Kind::Text && op.text() == text) out.push_back(&op);
  return out;
}

// The first match in drawing order, or nullptr when the text was not drawn. Where a text occurs
// more than once, as weekdays and zeros do, this is the one drawn first.
const PrintOp* Text(const PrintPage& p, const QString& text) {
  const auto all = Texts(p, text);
  return all.empty() ? nullptr : all.front();
}

// The thick frame's four sides: top, bottom, left, right, in drawing order.
std::vector<const PrintOp*> Frame(const PrintPage& p) {
  // The frame is recognised by its line width of 6 alone; the other rules checked here have width
  // 1 or 4. Callers index the result as 0 top, 1 bottom, 2 left, 3 right.
  std::vector<const PrintOp*> out;
  for (const PrintOp& op : p.ops)
    if (op.kind == PrintOp::Kind::Line && op.drawWidth() == 6) out.push_back(&op);
  return out;
}

// Gives -1 unless exactly four frame lines were drawn, so a missing or doubled frame fails the
// comparison instead of reading past the vector.
double FrameBottom(const PrintPage& p) {
  const auto f = Frame(p);
  return f.size() == 4 ? f[1]->y1 : -1;
}

// Counts horizontal lines of width 1. The heading rule and the frame are thicker and stay out of
// the count.
int ThinRulesAcross(const PrintPage& p) {
  return static_cast<int>(std::count_if(p.ops.begin(), p.ops.end(), [](const PrintOp& op) {
    return op.kind == PrintOp::Kind::Line && op.drawWidth() == 1 && op.y1 == op.y2;
  }));
}

// ------------------------------------------------------------ titles

TEST(RosterTablePrint, TitleByClosingDayAndPrint) {
  struct Case {
    int year, month, closingDay;
    roster::TablePrintOptions options;
    const char* title;
  };
  // The four cases cover a period within one year, one that crosses New Year and so names both
  // years, and the two closing days, 31 and 0, that mean a calendar month and name one month only.
  const Case cases[] = {
      {2007, 3, 20, roster::PerDayPrint(), "D  ：  2007 年  2 月～ 3 月の日別出勤集計表 1/ 1"},
      {2007, 1, 20, roster::PerHourPrint(),
       "D  ：  2006 年  12 月～ 2007 年  1 月の時間別集計表 1/ 1"},
      {2007, 5, 31, roster::HoursAndPayPrint(), "D  ：  2007 年  5 月の出勤時間と単純給料 1/ 1"},
      {2007, 5, 0, roster::PerDayPrint(), "D  ：  2007 年  5 月の日別出勤集計表 1/ 1"},
  };
  for (const Case& c : cases) {
    const core::DataModel m = Model(c.year, c.month, c.closingDay);
    // Hours and pay gets its smallest grid, a heading row and a totals row of nine columns. The
    // other cases, per hour among them, take the per-day input with an empty grid, since only the
    // page count and the title are looked at.
    const auto in = c.options.layout == roster::TableRowLayout::HoursAndPay
                        ? roster::HoursAndPayInput(m, Filled(2, 9, ""))
                        : roster::PerDayInput(m, {});
    const auto pages = Print(c.options, in);
    ASSERT_EQ(pages.size(), 1u);
    const PrintOp* title = Text(pages[0], U8(c.title));
    // Stops here on a missing title, because the next lines read through the pointer.
    ASSERT_NE(title, nullptr) << c.title;
    EXPECT_EQ(title->x1, 200);
    EXPECT_EQ(title->y1, 100);
    EXPECT_EQ(title->font().size, 12);
  }
}

// ------------------------------------------------------------ per day

TEST(RosterTablePrint, PerDayPagesBySeventeenKinds) {
  struct Case {
    int kinds;
    std::vector<double> bottoms;  // the frame's bottom on each page
  };
  // A row is 30 units high and an empty table ends at 255, so 17 kinds end at 255 + 30 * 17 = 765.
  // The 18th goes to a second page, which ends at 255 + 30 = 285.
  const Case cases[] = {{0, {255}}, {17, {765}}, {18, {765, 285}}};
  for (const Case& c : cases) {
    // The grid has one heading row more than there are kinds and one label column more than the 28
    // days of 21 February to 20 March, hence kinds + 1 by 29.
    const core::DataModel m = Model(2007, 3, 20, c.kinds);
    const auto pages =
        Print(roster::PerDayPrint(), roster::PerDayInput(m, Filled(c.kinds + 1, 29, "1")));
    ASSERT_EQ(pages.size(), c.bottoms.size()) << c.kinds;
    const int total = static_cast<int>(pages.size());
    for (int p = 0; p < total; ++p) {
      SCOPED_TRACE(testing::Message() << c.kinds << " kinds, page " << p + 1);
      const PrintPage& page = pages[static_cast<size_t>(p)];
      EXPECT_EQ(FrameBottom(page), c.bottoms[static_cast<size_t>(p)]);
      // The page count is drawn as part of the title text, so it is appended to the expected title
      // instead of being searched on its own.
      const QString pageCount = platform::PageOfPages(p + 1, total);
      EXPECT_NE(Text(page, U8("D  ：  2007 年  2 月～ 3 月の日別出勤集計表") + pageCount), nullptr);
      // Every page has its own day header: 21 .. 28, then 1 .. 20.
      EXPECT_EQ(Text(page, " 21")->x1, 350);
      // Day columns are 50 units apart. The 20th is the 28th and last column of this period and
      // lands on 1700, while the 21st, column 1, is on 350.
      EXPECT_EQ(Text(page, " 20")->x1, 300 + 50 * 28);
    }
    if (c.kinds == 18) {
      // The 18th kind opens page 2 at the first row position.
      const PrintOp* label = Text(pages[1], "kind17");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->y1, 260);
      EXPECT_EQ(label->font().size, 9);
      // The 17th kind is the last row of page 1, at 740. Together with the label on page 2 this
      // pins the break between the two.
      EXPECT_EQ(Text(pages[0], "kind16")->y1, 260 + 30 * 16);
    }
  }
}

TEST(RosterTablePrint, PerDayCountsAlignByCharactersAndFrameTheDays) {
  core::DataModel m = Model(2007, 3, 31, 1);
  // 3 March 2007 is a Saturday, so this replaces the 2 that SetPeriod stored. The other Saturdays
  // keep their 2 and have to come out black as well.
  m.PeriodDayKind[3] = 1;  // a holiday stays black on this print
  TextTable grid = Filled(2, 32, "");
  // Row 0 and column 0 are headings, so [1][1] is the first kind on the 1st. The "x" further on
  // stands for a cell that is not a number.
  grid[1][1] = "3";
  grid[1][2] = "12";
  grid[1][4] = "x";
  const auto pages = Print(roster::PerDayPrint(), roster::PerDayInput(m, grid));
  const PrintPage& p = pages.at(0);
  const PrintOp* three = Text(p, "3");
  const PrintOp* twelve = Text(p, "12");
  ASSERT_NE(three, nullptr);
  ASSERT_NE(twelve, nullptr);
  // A count ends at a fixed edge, 342 + 50 * day, and starts 11 units to the left for each
  // character: "3" at 342 + 50 - 11 = 381, "12" at 342 + 100 - 22 = 420.
  EXPECT_EQ(three->x1, 342 + 50 * 1 - 11);
  EXPECT_EQ(twelve->x1, 342 + 50 * 2 - 22);
  EXPECT_EQ(twelve->y1, 260);
  EXPECT_EQ(twelve->font().size, 8);
  // Empty and non-numeric cells count 0.
  EXPECT_EQ(Texts(p, "0").size(), 29u);
  // The right side moves with the number of days: 365 + 50 * 31 = 1915.
  EXPECT_EQ(Frame(p)[3]->x1, 1915);  // 31 days
  EXPECT_EQ(Frame(p)[0]->y1, 195);
  // Lines are checked along with texts; the recorded text is added to the message so that a
  // failure shows which operation was coloured.
  for (const PrintOp& op : p.ops) EXPECT_EQ(op.color(), QColor(Qt::black)) << op.text().toStdString();
  // March 2007 began on a Thursday.
  const PrintOp* first = Text(p, U8("木"));
  ASSERT_NE(first, nullptr);
  // Weekdays stand at 305 + 50 * column, so the 1st is at 355. Text returns the first 木 drawn,
  // which is why the later Thursdays do not get in the way.
  EXPECT_EQ(first->x1, 355);
  EXPECT_EQ(first->y1, 230);
}

// ------------------------------------------------------------ per hour

TEST(RosterTablePrint, PerHourIsOnePageWithColouredWeekdays) {
  // June 2007: the 2nd is a Saturday, the 9th a Saturday holiday, the 3rd a Sunday.
  core::DataModel m = Model(2007, 6, 31);
  // The 9th already has kind 2 as a Saturday, and writing 1 over it checks that a holiday wins.
  // The 13th is a Wednesday, the plain case of a holiday.
  m.PeriodDayKind[9] = 1;
  m.PeriodDayKind[13] = 1;
  // One heading row and 24 hours make 25 rows. The 33 columns are the label, the 30 days of June
  // and the two that follow them.
  const auto pages = Print(roster::PerHourPrint(), roster::PerHourInput(m, Filled(25, 33, "2")));
  ASSERT_EQ(pages.size(), 1u);
  const PrintPage& p = pages[0];
  // The same row arithmetic as per day: 255 + 30 * 24 = 975.
  EXPECT_EQ(FrameBottom(p), 975);
  EXPECT_EQ(ThinRulesAcross(p), 24);
  EXPECT_NE(Text(p, U8("D  ：  2007 年  6 月の時間別集計表 1/ 1")), nullptr);
  const PrintOp* first = Text(p, U8(" 0:00～ 1:00"));
  const PrintOp* last = Text(p, U8(" 23:00～ 24:00"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(first->y1, 260);
  EXPECT_EQ(last->y1, 260 + 30 * 23);
  const QColor red(255, 0, 0), blue(0, 0, 255);
  // Weekday letters repeat through the month, so the text is found by its place instead: row 230,
  // column j. If nothing is there the result is an invalid QColor, which differs from black too,
  // so a weekday that was not drawn cannot pass.
  auto weekdayColour = [&](int j) {
    for (const PrintOp& op : p.ops)
      if (op.kind == PrintOp::Kind::Text && op.y1 == 230 && op.x1 == 305 + 50 * j) return op.color();
    return QColor();
  };
  EXPECT_EQ(weekdayColour(2), blue);
  EXPECT_EQ(weekdayColour(9), red);
  EXPECT_EQ(weekdayColour(13), red);
  EXPECT_EQ(weekdayColour(3), QColor(Qt::black));
  EXPECT_EQ(weekdayColour(4), QColor(Qt::black));
  for (const PrintOp& op : p.ops) {
    // Only the weekday row may carry colour; everything outside it has to be black, the holiday
    // columns' counts included.
    if (op.y1 == 230) continue;
    EXPECT_EQ(op.color(), QColor(Qt::black)) << op.text().toStdString();
  }
}

// ------------------------------------------------------------ hours and pay

// Grid6 with `people` rows between its headings and its totals.
TextTable PayGrid(int people) {
  // The result has people + 2 rows of nine columns. The page tests count all of these, not just
  // the people.
  TextTable g;
  g.push_back({"", "労働時間", "外出時間", "差引時間", "出勤日数", "時給(算出)", "基本給", "交通費",
               "他手当て"});
  for (int i = 0; i < people; ++i)
    g.push_back({"p" + std::to_string(i), "12.5", "0", "12.5", "2", "-", "月給", "", "0"});
  // Each total has its column number as text, and column 5 is left empty to check that an empty
  // cell draws nothing.
  g.push_back({"合計", "1", "2", "3", "4", "", "6", "7", "8"});
  return g;
}

TEST(RosterTablePrint, HoursAndPayPagesByTwentyFiveGridRows) {
  struct Case {
    int people;
    std::vector<double> bottoms;
  };
  // Rows are 30 units high from 155, headings and totals counted. 23 people make 25 rows and end
  // at 155 + 750 = 905, a full page; with 24 the 26th row, the totals, moves to page 2, which ends
  // at 155 + 30 = 185.
  const Case cases[] = {{0, {215}}, {23, {905}}, {24, {905, 185}}};
  const core::DataModel m = Model(2007, 3, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.people);
    const auto pages =
        Print(roster::HoursAndPayPrint(), roster::HoursAndPayInput(m, PayGrid(c.people)));
    ASSERT_EQ(pages.size(), c.bottoms.size());
    for (size_t p = 0; p < pages.size(); ++p) {
      EXPECT_EQ(FrameBottom(pages[p]), c.bottoms[p]);
      EXPECT_NE(Text(pages[p], U8("D  ：  2007 年  2 月～ 3 月の出勤時間と単純給料") +
                                   platform::PageOfPages(static_cast<int>(p) + 1,
                                                         static_cast<int>(pages.size()))),
                nullptr);
    }
    // The totals row: alone at the top of page 2 under its thick rule when
    // the first page is full.
    const PrintOp* total = Text(pages.back(), U8("合計"));
    ASSERT_NE(total, nullptr);
    if (c.people == 24) {
      // 160 is the first row position, the one the headings have on page 1. Since they are not
      // repeated, the totals take their place.
      EXPECT_EQ(total->y1, 160);
      EXPECT_EQ(Text(pages[1], U8("労働時間")), nullptr);  // headings only on page 1
    }
  }
}

TEST(RosterTablePrint, HoursAndPayTextsAsTheGridHoldsThem) {
  const core::DataModel m = Model(2007, 3, 20);
  const auto pages = Print(roster::HoursAndPayPrint(), roster::HoursAndPayInput(m, PayGrid(1)));
  const PrintPage& p = pages.at(0);
  // The heading's four full-width characters at 15 units each (30 a
  // character), its two parentheses at 15 each.
  EXPECT_EQ(Text(p, U8("時給(算出)"))->x1, 1342 - 150);
  EXPECT_EQ(Text(p, U8("時給(算出)"))->y1, 160);
  // Columns are 200 units apart and texts end at 342 + 200 * column. "12.5" takes 12 units for
  // each of its four characters: 542 - 48 = 494. It is in columns 1 and 3, and Text returns the
  // one drawn first.
  EXPECT_EQ(Text(p, "12.5")->x1, 494);
  EXPECT_EQ(Text(p, "12.5")->y1, 190);
  EXPECT_EQ(Text(p, "12.5")->font().size, 9);
  // Column 6 ends at 342 + 1200. The two full-width characters take 28 units each at this size,
  // against 12 for the "-" below.
  EXPECT_EQ(Text(p, U8("月給"))->x1, 342 + 1200 - 56);
  EXPECT_EQ(Text(p, "-")->x1, 342 + 1000 - 12);
  EXPECT_EQ(Text(p, "p0")->x1, 150);
  // Empty cells (the heading corner, the totals' column 5) print nothing.
  EXPECT_TRUE(Texts(p, "").empty());
  // The thick rule under the headings, then the frame and its eight column rules.
  std::vector<double> columnRules;
  for (const PrintOp& op : p.ops)
    if (op.kind == PrintOp::Kind::Line && op.x1 == op.x2 && op.drawWidth() == 1)
      columnRules.push_back(op.x1);
  EXPECT_EQ(columnRules, (std::vector<double>{350, 550, 750, 950, 1150, 1350, 1550, 1750}));
  const auto thick =
      std::find_if(p.ops.begin(), p.ops.end(), [](const PrintOp& op) { return op.drawWidth() == 4; });
  ASSERT_NE(thick, p.ops.end());
  // The rule lies between the heading row at 160 and the first person at 190.
  EXPECT_EQ(thick->y1, 185);
  EXPECT_EQ(thick->x2, 1950);
}

// ------------------------------------------------------------ CSV text

TEST(RosterGridCsv, LinesTitleAndDayHeadings) {
  // Every line starts with a comma, before the first cell, and ends with CR LF. An empty title
  // adds no line.
  EXPECT_EQ(roster::GridCsvText({{"a", "b", "c"}, {"d", "e", "f"}}, "", false),
            ",a,b,c\r\n,d,e,f\r\n");
  // Cells are written as they stand: empty ones leave only their comma, and a comma inside a cell
  // gets no quotes.
  EXPECT_EQ(roster::GridCsvText({{"", "", ""}, {"x,y", "", ""}}, "", false), ",,,\r\n,x,y,,\r\n");
  // With day headings on, 日 is added to each cell of row 0, empty cells and the total included.
  // The rows below stay as they are.
  EXPECT_EQ(roster::GridCsvText({{"", "1", "", "合計"}, {" 0時～ 1時", "2", "", "2"}}, "T", true),
            "T\r\n,日,1日,日,合計日\r\n, 0時～ 1時,2,,2\r\n");
  struct Case {
    int year, month, closingDay;
    const char* title;
  };
  // Unlike the printed title, this one starts with a blank and has no department. Closing days 31
  // and 0 give one month, 20 gives two, and January names the earlier year too.
  const Case cases[] = {{2007, 5, 31, " 2007 年  5 月の時間別集計表"},
                        {2007, 5, 0, " 2007 年  5 月の時間別集計表"},
                        {2007, 5, 20, " 2007 年  4 月～ 5 月の時間別集計表"},
                        {2007, 1, 20, " 2006 年  12 月～ 2007 年  1 月の時間別集計表"}};
  for (const Case& c : cases)
    EXPECT_EQ(roster::HourTableCsvTitle(Model(c.year, c.month, c.closingDay)), c.title);
}

// ------------------------------------------------------------ the screen

const char* const kLandscape = "印刷の向きを横に指定してください    ";
// Asked when the chosen CSV file already exists. kDone follows a file that was written, kFull one
// that could not be.
const char* const kExists = "そのファイルは存在します。書き換えますか？";
const char* const kDone = "ﾌｧｲﾙ処理に成功しました";
const char* const kFull = "ディスクが一杯か何かの理由でファイルを書き込めません";

// 本店 closes on the 20th; today is 2007-05-10, so the roster shows April 21
// .. May 20 (30 columns). Kinds 早番 and 遅番.
class ShiftOutputs : public test::MainWindowFixture {
 protected:
  // Writes the department's files before any window exists; WithRoster opens the program later,
  // and it then finds closing day and kinds on disk.
  void SetUp() override {
    MainWindowFixture::SetUp();
    core::ClosingDays c;
    c.ClosingDay = 20;
    ASSERT_EQ(core::SaveClosingDays(DeptPath("simebi.dat"), c), core::FileResult::Ok);
    core::ShiftKindTable kinds;
    for (const auto& [id, name] : {std::pair{11, "早番"}, std::pair{12, "遅番"}}) {
      core::ShiftKind k;
      k.ShiftKindId = id;
      k.ShiftKindName = name;
      // substr counts bytes, and one of these characters takes three in UTF-8, so the mark is the
      // name's first character: 早 of 早番.
      k.ShiftKindMark = k.ShiftKindName.substr(0, 3);
      k.ShiftKindTimes = {9, 0, 0, 0, 0, 0, 17, 0, 0};
      kinds.ShiftKinds.push_back(k);
    }
    ASSERT_EQ(core::SaveShiftKinds(DeptPath("kinmu.dat"), kinds), core::FileResult::Ok);
    // The roster's flag as each message box sees it.
    dialogs.OnMessage([this](const QString&) {
      // -1 stands for a message that came while no roster was up. The tests expect only 1s, so
      // such a message fails them as well.
      flagDuringMessages.push_back(shown_ ? shown_->MessageShowing : -1);
    });
  }

  // Opens the main window and runs body inside the modal roster. The handler is registered before
  // the click because the click returns only once the roster has closed. A failed ASSERT in body
  // leaves just body, so checks after WithRoster still run.
  void WithRoster(const std::function<void(roster::Shift&)>& body) {
    Open(test::At(2007, 5, 10, 9, 0));
    modal.Once("Shift", [&](QDialog& d) {
      auto& s = static_cast<roster::Shift&>(d);
      shown_ = &s;
      body(s);
      // Cleared before the roster goes away, so that the message handler from SetUp does not read
      // a roster that is gone.
      shown_ = nullptr;
      return QDialog::Rejected;
    });
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
  }

  // A click on a disabled button does nothing and reports nothing, so the state is checked first.
  // A failed ASSERT returns from Press only; the calling test goes on.
  static void Press(roster::Shift& s, const char* name) {
    QPushButton* b = s.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  // The CSV files are written in code page 932, while the expected literals are UTF-8. A byte
  // sequence that does not convert is itself a failure.
  std::string Utf8Of(const char* name) {
    std::string raw = dir.ReadBytes(name), utf8;
    EXPECT_TRUE(platform::Cp932ToUtf8(raw, utf8));
    return utf8;
  }

  QString Out(const char* name) { return QString::fromStdString((dir.Drive() / name).string()); }

  roster::Shift* shown_ = nullptr;
  // One entry for each message box, in the order they appeared. Its length therefore checks how
  // many messages there were, and its values that the flag was set during each.
  std::vector<int> flagDuringMessages;
};

TEST_F(ShiftOutputs, ThePrintButtonsPrintTheTablesAsShown) {
  struct Case {
    const char* window;  // the button that shows the table's window
    const char* print;
    const char* title;
    const char* row;  // a row label of page 1
  };
  const Case cases[] = {
      {"Command21", "Command26", "本店  ：  2007 年  4 月～ 5 月の日別出勤集計表 1/ 1", "遅番"},
      {"Command29", "Command31", "本店  ：  2007 年  4 月～ 5 月の時間別集計表 1/ 1",
       " 23:00～ 24:00"},
      {"Command36", "Command34", "本店  ：  2007 年  4 月～ 5 月の出勤時間と単純給料 1/ 1", "合計"},
  };
  WithRoster([&](roster::Shift& s) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.print);
      Press(s, c.window);
      // Answers are scripted before the press, because the message and the printer dialog run
      // inside the click and need them there.
      dialogs.ExpectMessage(U8(kLandscape)).ExpectPrinter();
      Press(s, c.print);
      // back() on an empty list is undefined, so a print that did not happen has to stop the body
      // here.
      ASSERT_FALSE(dialogs.Printed().empty());
      const platform::PrintDocument& doc = dialogs.Printed().back();
      EXPECT_EQ(doc.orientation, platform::Orientation::Landscape);
      ASSERT_EQ(doc.pages.size(), 1u);
      EXPECT_NE(Text(doc.pages[0], U8(c.title)), nullptr);
      EXPECT_NE(Text(doc.pages[0], U8(c.row)), nullptr);
      EXPECT_EQ(doc.pages[0].ops.front().scale().width, 2000);
    }
    EXPECT_EQ(dialogs.ShownDialogs()[1].orientation, 2);
    // Cancel in the printer dialog: nothing printed, nothing more said.
    const size_t printed = dialogs.Printed().size();
    // std::nullopt is the user's cancel. The number of documents is compared with the one before,
    // since the three prints above are still in the list.
    dialogs.ExpectMessage(U8(kLandscape)).ExpectPrinter(std::nullopt);
    Press(s, "Command26");
    EXPECT_EQ(dialogs.Printed().size(), printed);
    // A printer that fails: one message, and the grid is shown again.
    dialogs.ExpectMessage(U8(kLandscape))
        .ExpectPrinter()
        .FailNextPrint()
        .ExpectMessage(U8("プリンターが接続されていません"));
    Press(s, "Command34");
    EXPECT_FALSE(s.Grid6->isHidden());
    EXPECT_EQ(s.MessageShowing, 0);
  });
  // Three prints with one message each, one for the cancelled print, and two for the failing one:
  // its landscape message and the error, six in all.
  EXPECT_EQ(flagDuringMessages, std::vector<int>(6, 1));
}

TEST_F(ShiftOutputs, ThePerDayTableOnPaper) {
  platform::PrintTarget pdf;
  // Giving the target a PDF path sends the print through real drawing into a file, where the other
  // tests look at recorded operations.
  pdf.pdfPath = Out("days.pdf");
  WithRoster([&](roster::Shift& s) {
    Press(s, "Command21");
    dialogs.ExpectMessage(U8(kLandscape)).ExpectPrinter(pdf);
    Press(s, "Command26");
  });
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  // Skips only after the print has run and been counted, so that much is tested even where
  // pdftotext is absent.
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const QString text = test::PdfText(dir.Drive() / "days.pdf");
  // Searched without blanks: the title drawn as " 1/ 1" is looked for as "1/1" in the extracted
  // text.
  EXPECT_TRUE(text.contains(U8("月の日別出勤集計表1/1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(U8("遅番"))) << text.toStdString();
}

TEST_F(ShiftOutputs, EachCsvButtonWritesItsGridCellByCell) {
  struct Case {
    const char* button;
    std::function<platform::Grid*(roster::Shift&)> grid;
  };
  const Case cases[] = {
      {"Command12", [](roster::Shift& s) { return s.Grid1; }},
      {"Command25", [](roster::Shift& s) { return s.Grid4; }},
      {"Command27", [](roster::Shift& s) { return s.Grid3; }},
      {"Command33", [](roster::Shift& s) { return s.Grid6; }},
  };
  WithRoster([&](roster::Shift& s) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.button);
      platform::Grid* g = c.grid(s);
      // Cuts the grid to 2 x 3 so that the whole file is known in advance, whatever the roster had
      // put there.
      g->SetRows(2);
      g->SetCols(3);
      // The last cell holds the button's own name, so a button that wrote another button's grid
      // would give different bytes.
      const char* texts[2][3] = {{"a", "b", "c"}, {"d", "e", c.button}};
      for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 3; ++col) g->SetTextMatrix(r, col, texts[r][col]);
      const std::string name = std::string(c.button) + ".csv";
      dialogs.ExpectSaveFile(Out(name.c_str())).ExpectMessage(U8(kDone));
      Press(s, c.button);
      // After the grid's lines comes one more CR LF, which GridCsvText does not produce itself.
      // The texts are plain ASCII, so the bytes need no conversion.
      EXPECT_EQ(dir.ReadBytes(name), std::string(",a,b,c\r\n,d,e,") + c.button + "\r\n\r\n");
      EXPECT_FALSE(g->isHidden());
    }
    const test::ShownDialog& save = dialogs.ShownDialogs()[0];
    EXPECT_EQ(save.kind, test::ShownDialog::Kind::SaveFile);
    EXPECT_EQ(save.filter.filter, U8("csvﾌｧｲﾙ (*.csv)"));
    EXPECT_EQ(save.filter.initialName, "");
    EXPECT_EQ(save.filter.initialDir, QString::fromStdString(dir.Drive().string()));
  });
  // Four files, four success messages. The save dialogs are no message boxes and leave no entry.
  EXPECT_EQ(flagDuringMessages, std::vector<int>(4, 1));
}

TEST_F(ShiftOutputs, ThePerHourFileHasItsTitleAndDayHeadings) {
  WithRoster([&](roster::Shift& s) {
    // 21 to 30 April are 10 days and 1 to 20 May another 20. The comma count below is built on
    // this 30.
    ASSERT_EQ(m.PeriodDays, 30);
    dialogs.ExpectSaveFile(Out("hours.csv")).ExpectMessage(U8(kDone));
    // Shows the per-hour table first; Command30 then writes that grid, and the scripted save
    // dialog belongs to it.
    Press(s, "Command29");
    Press(s, "Command30");
  });
  const std::string text = Utf8Of("hours.csv");
  std::vector<std::string> lines;
  // Splits at CR LF and keeps empty lines. Only text ended by CR LF becomes a line, so the file's
  // closing empty line is counted but nothing is added after it.
  for (size_t at = 0, next; (next = text.find("\r\n", at)) != std::string::npos; at = next + 2)
    lines.push_back(text.substr(at, next - at));
  ASSERT_EQ(lines.size(), 27u);  // title, headings, 24 hours, the closing empty line
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
  EXPECT_EQ(lines[0], " 2007 年  4 月～ 5 月の時間別集計表");
  // The corner cell is empty and still gets its 日, so the line starts with ",日" before the first
  // day, the 21st.
  EXPECT_EQ(lines[1].substr(0, lines[1].find(",21日")), ",日");
  EXPECT_EQ(lines[1].substr(lines[1].size() - std::string(",20日,日,合計日").size()),
            ",20日,日,合計日");
  // There is a comma before each cell: the corner, 30 days, the blank column and the total make
  // 33.
  EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 33);
  // Position 0 is the line's leading comma; the search starts at 1 to find the end of the first
  // cell.
  EXPECT_EQ(lines[2].substr(0, lines[2].find(',', 1)), ", 0時～ 1時");
  EXPECT_EQ(lines[25].substr(0, lines[25].find(',', 1)), ", 23時～ 24時");
  EXPECT_EQ(lines[26], "");
}

TEST_F(ShiftOutputs, NoThenCancelAndAFailedWriteKeepTheOldFile) {
  dir.WriteBytes("out.csv", "old");
  WithRoster([&](roster::Shift& s) {
    // Answering No does not end the save: the file dialog comes back, and cancelling it there
    // leaves the file alone.
    dialogs.ExpectSaveFile(Out("out.csv"))
        .ExpectMessage(U8(kExists), platform::Answer::No, platform::Buttons::YesNo,
                       platform::Icon::Question, U8("上書確認"))
        .ExpectSaveFile(std::nullopt);
    Press(s, "Command21");
    Press(s, "Command27");
    EXPECT_EQ(dir.ReadBytes("out.csv"), "old");
    // The new text cannot be put in place (its temporary file is blocked
    // by a folder holding something; an empty one would go).
    std::filesystem::create_directories(dir.Drive() / ".out.csv.tmp" / "x");
    dialogs.ExpectSaveFile(Out("out.csv"))
        .ExpectMessage(U8(kExists), platform::Answer::Yes)
        .ExpectMessage(U8(kFull));
    Press(s, "Command27");
    // The new text goes to the temporary file first, so a failure at that step leaves the old
    // bytes whole, although the user had agreed to replace them.
    EXPECT_EQ(dir.ReadBytes("out.csv"), "old");
    EXPECT_EQ(s.MessageShowing, 0);
  });
  // The overwrite question twice and the failure once. Cancelling the save dialog adds no message.
  EXPECT_EQ(flagDuringMessages, std::vector<int>(3, 1));
}

}  // namespace
