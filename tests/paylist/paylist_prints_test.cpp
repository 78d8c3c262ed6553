// The pay list's three list prints as recorded operations: 給料一覧表 and
// 勤務集計表 from the texts a build keeps, and the timecard list of every
// employee with each day split as the list's CSV splits it.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "core/files/MonthFile.h"
#include "paylist/PayListCsv.h"
#include "paylist/PayListFixture.h"
#include "paylist/PayListPrints.h"
#include "paylist/TimecardList.h"
#include "period/PayPeriod.h"
#include "platform/ui/PrintJob.h"
#include "platform/ui/RuledTable.h"
#include "support/PeriodModel.h"
#include "support/PrintOps.h"
#include "timecard/TimecardPrint.h"

namespace {

using test::PeriodModel;

using platform::PrintOp;
using platform::PrintPage;

QString U(const std::string& s) {
  return QString::fromStdString(s);
}

// The pointers lead into page.ops, so the page, and the job that owns it, must outlive them. They
// keep drawing order, which Text, TextAt and Separators pass on to their callers.
std::vector<const PrintOp*> Ops(const PrintPage& page, PrintOp::Kind kind) {
  std::vector<const PrintOp*> ops;
  for (const PrintOp& op : page.ops)
    if (op.kind == kind) ops.push_back(&op);
  return ops;
}
// The text op printing exactly `text`, else nullptr.
const PrintOp* Text(const PrintPage& page, const QString& text) {
  // With several equal texts the first one drawn is returned, so a test that cares about position
  // must pick a text printed once on the page or use TextAt.
  for (const PrintOp* op : Ops(page, PrintOp::Kind::Text))
    if (op->text() == text) return op;
  return nullptr;
}
// The text op at (x, y), else nullptr; x within the float rounding of a right cell.
const PrintOp* TextAt(const PrintPage& page, double x, double y) {
  // y is compared exactly because rows stand on whole coordinates. Only x needs the tolerance: a
  // right-aligned cell starts at its right edge less a fractional width for each character, such
  // as 1565 - 7.7 * 7.
  for (const PrintOp* op : Ops(page, PrintOp::Kind::Text))
    if (std::abs(op->x1 - x) < 1e-3 && op->y1 == y) return op;
  return nullptr;
}
// Both ends must match in the order they were drawn: the same rule recorded from right to left, or
// at another width, is not found.
bool HasLine(const PrintPage& page, double x1, double y1, double x2, double y2, int width) {
  for (const PrintOp* op : Ops(page, PrintOp::Kind::Line))
    if (op->x1 == x1 && op->y1 == y1 && op->x2 == x2 && op->y2 == y2 && op->drawWidth() == width)
      return true;
  return false;
}
// The x of the vertical lines reaching down to `bottom`, drawn `width` wide.
std::vector<double> Separators(const PrintPage& page, double top, double bottom, int width) {
  // The result is in drawing order, not sorted by x. Tests that compare it with a list fix that
  // order too, and a caller that searches it has to sort it first.
  std::vector<double> xs;
  for (const PrintOp* op : Ops(page, PrintOp::Kind::Line))
    if (op->x1 == op->x2 && op->y1 == top && op->y2 == bottom && op->drawWidth() == width)
      xs.push_back(op->x1);
  return xs;
}

// A built list of n list rows "人k" and its total row, as Hyouji2 leaves it.
paylist::PayListState ListOf(int n) {
  // The three tables get n + 1 entries each: 0 to n - 1 are the person rows and entry n is the
  // total row. With n = 0 only the total row exists and its count stays an empty text. Period is
  // left at its default, so a test of the pay list's title sets it itself.
  paylist::PayListState s;
  s.Cells.resize(static_cast<size_t>(n) + 1);
  s.TextTable.resize(static_cast<size_t>(n) + 1);
  s.ZestValuesA.resize(static_cast<size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    auto& t = s.TextTable[static_cast<size_t>(i)];
    t[0] = "人" + std::to_string(i + 1);
    t[4] = "1";
    t[5] = " 8: 00";
  }
  s.TextTable[static_cast<size_t>(n)][4] = n > 0 ? std::to_string(n) : "";
  s.ListPersonCount = n;
  return s;
}


// Callers keep the returned job in a variable while they use its pages, since the ops they look up
// are pointers into it.
platform::PrintJob Drawn(const std::function<void(platform::PrintJob&)>& draw) {
  platform::PrintJob job;
  draw(job);
  return job;
}

// --- 給料一覧表 ---------------------------------------------------------------

TEST(PayListPrint, TitleNamesThePeriodAndThePage) {
  struct Case {
    // Closing day 31 gives a period within one month and so a single month in the title; closing
    // day 20 names two, and for January the first belongs to the year before. The 28 rows are one
    // more than a page holds, which turns the page count into 1/ 2.
    int closingDay, year, month, rows;
    const char* title;
  } cases[] = {
      {31, 2007, 5, 28, "本店  ：  2007 年  5 月の給料一覧 1/ 2"},
      {20, 2007, 5, 0, "本店  ：  2007 年  4 月～ 5 月の給料一覧 1/ 1"},
      {20, 2008, 1, 0, "本店  ：  2007 年  12 月～ 2008 年  1 月の給料一覧 1/ 1"},
  };
  for (const Case& c : cases) {
    core::DataModel m = PeriodModel(c.year, c.month, c.closingDay);
    paylist::PayListState s = ListOf(c.rows);
    s.Period = period::MakePayPeriod(c.year, c.month, c.closingDay);
    const platform::PrintJob job = Drawn([&](auto& j) { paylist::DrawPayList(j, m, s); });
    const PrintOp* title = TextAt(job.Pages()[0], 200, 50);
    ASSERT_NE(title, nullptr) << c.title;
    EXPECT_EQ(title->text(), QString::fromUtf8(c.title));
    EXPECT_EQ(title->font().size, 12);
  }
}

TEST(PayListPrint, RowsFramesTotalAndSeparators) {
  // A page holds 27 rows, 30 apart from y = 130, so slot 26 stands at 130 + 26 * 30 = 910. With r
  // rows on the last page the frame closes at 125 + 30r, the total is written 5 below that and its
  // band ends 30 below: 27 rows give 935, 940 and 965. Row 28 starts a second page, where r is 1
  // and the values are 155, 160 and 185.
  struct Case {
    int n;
    size_t pages;
    double lastRowY, frameBottom, totalY, bottom;
  } cases[] = {
      {0, 1, -1, 125, 130, 155},
      {27, 1, 910, 935, 940, 965},
      {28, 2, 130, 155, 160, 185},
  };
  const core::DataModel m = PeriodModel(2007, 5, 31);
  for (const Case& c : cases) {
    const paylist::PayListState s = ListOf(c.n);
    const platform::PrintJob job = Drawn([&](auto& j) { paylist::DrawPayList(j, m, s); });
    ASSERT_EQ(job.Pages().size(), c.pages) << c.n;
    const PrintPage& last = job.Pages().back();
    // An empty list has no row to look for, so the -1 in its case is never compared.
    if (c.n > 0) {
      const PrintOp* row = Text(last, U("人" + std::to_string(c.n)));
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->x1, 30);
      EXPECT_EQ(row->y1, c.lastRowY);
    }
    EXPECT_TRUE(HasLine(last, 25, c.frameBottom, 1580, c.frameBottom, 4)) << c.n;
    const PrintOp* total = Text(last, QStringLiteral("合計"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->x1, 40);
    EXPECT_EQ(total->y1, c.totalY);
    EXPECT_TRUE(HasLine(last, 25, c.bottom, 1580, c.bottom, 4)) << c.n;
    std::vector<double> want;
    // Thirteen rules run from 380 to 1580 in steps of 100. The one at 180 comes last because it is
    // drawn last, and the comparison below includes the order.
    for (int k = 0; k <= 12; ++k) want.push_back(380 + 100 * k);
    want.push_back(180);
    EXPECT_EQ(Separators(last, 95, c.bottom, 1), want) << c.n;
    // Pages before the last are full: their frame closes at 935, below slot 26, with neither
    // column rules down to that line nor a total. Only the last page carries both.
    for (size_t p = 0; p + 1 < job.Pages().size(); ++p) {
      EXPECT_TRUE(Separators(job.Pages()[p], 95, 935, 1).empty());
      EXPECT_TRUE(HasLine(job.Pages()[p], 25, 935, 1580, 935, 4));
      EXPECT_EQ(Text(job.Pages()[p], QStringLiteral("合計")), nullptr);
    }
  }
}

TEST(PayListPrint, CellsAtTheirPlacesFiguresByCharacterCount) {
  // Two list rows and the total stand at y = 130, 160 and 190. A figure starts 7.7 per character
  // left of its right edge: "123456" at 1565 - 6 * 7.7 = 1518.8, and " 160: 30", whose two spaces
  // count as well, at 665 - 8 * 7.7 = 603.4.
  const core::DataModel m = PeriodModel(2007, 5, 31);
  paylist::PayListState s = ListOf(2);
  auto& person = s.TextTable[0];
  person[41] = " 時給 \\1,200";
  person[1] = "社員";
  person[5] = " 160: 30";
  person[26] = "123456";
  // The second row is turned into a subtotal by hand: the name is emptied and the count goes into
  // column 1, where a person has the employment type. Both therefore print at x = 384.
  auto& subtotal = s.TextTable[1];
  subtotal[0] = "";
  subtotal[1] = " 1名";
  subtotal[40] = "社員計";
  subtotal[26] = "";
  s.TextTable[2][26] = "1234567";
  const platform::PrintJob job = Drawn([&](auto& j) { paylist::DrawPayList(j, m, s); });
  const PrintPage& page = job.Pages()[0];
  EXPECT_NE(TextAt(page, 230, 130), nullptr);
  EXPECT_EQ(TextAt(page, 384, 130)->text(), QStringLiteral("社員"));
  EXPECT_EQ(TextAt(page, 1518.8, 130)->text(), QStringLiteral("123456"));
  EXPECT_EQ(TextAt(page, 603.4, 130)->text(), QStringLiteral(" 160: 30"));
  EXPECT_EQ(TextAt(page, 1565 - 7.7 * 7, 190)->text(), QStringLiteral("1234567"));
  // The subtotal row: its count at 384, no name, no code (column 40 is not printed).
  EXPECT_EQ(TextAt(page, 384, 160)->text(), QStringLiteral(" 1名"));
  EXPECT_EQ(TextAt(page, 30, 160), nullptr);
  EXPECT_EQ(Text(page, QStringLiteral("社員計")), nullptr);
  for (const char* caption : {"名前", "従業形態", "出勤日数", "保健等合計", "差引支給額"})
    EXPECT_NE(Text(page, QString::fromUtf8(caption)), nullptr) << caption;
}

class PayListPrintBuilt : public test::PayListFixture {};

// 25 persons in three employment types make 28 list rows with the subtotals:
// two pages, the last subtotal alone on the second.
TEST_F(PayListPrintBuilt, SubtotalRowsCountLikePersonRows) {
  SetClosingDay(31);
  core::EmpTypeTable types;
  types.EmploymentTypes = {{11, "アルバイト", "A"}, {12, "社員", "S"}, {13, "パート", "P"}};
  ASSERT_EQ(core::SaveEmpTypes(DeptPath("jpt.dat"), types), core::FileResult::Ok);
  // The third type needs a person of its own to get a subtotal. With this one person in it, the
  // last subtotal reads " 1名", which the second page is checked for.
  staff[3].EmpTypeId() = 13;
  for (int i = 0; i < 21; ++i) AddStaff(201 + i, "人" + std::to_string(i + 1), "", 11);
  SaveStaff();
  core::MonthState june;
  // Each person, the added ones included, gets a row in the June roster, and the staff and month
  // files are written before the list is built.
  for (const core::StaffRecord& st : staff) core::AppendRosterRow(june, st.StaffId);
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 6)), june), core::FileResult::Ok);
  const paylist::PayListState s = Build(2007, 6);
  // The 28 list rows and the total row. Rows 1 to 27 fill the first page, so the second begins
  // with the last subtotal at 130 and has the total at 160.
  ASSERT_EQ(s.ListRowCount(), 29);
  const platform::PrintJob job = Drawn([&](auto& j) { paylist::DrawPayList(j, m, s); });
  ASSERT_EQ(job.Pages().size(), 2u);
  const PrintPage& second = job.Pages()[1];
  EXPECT_EQ(TextAt(second, 200, 50)->text(), QStringLiteral("本店  ：  2007 年  6 月の給料一覧 2/ 2"));
  EXPECT_EQ(TextAt(second, 384, 130)->text(), QStringLiteral(" 1名"));
  EXPECT_EQ(TextAt(second, 40, 160)->text(), QStringLiteral("合計"));
}

// --- 勤務集計表 ---------------------------------------------------------------

TEST(ZestPrint, PagesOf26RowsTheTotalBelowTheLastRow) {
  // This list holds 26 rows a page, 30 apart from y = 153. With r rows on the last page the total
  // stands at 153 + 30r, between rules 5 above and 25 below it: 26 rows give 933, 928 and 958.
  // With 27 rows one is left for page two, so r is 1 and the total stands at 183.
  struct Case {
    int n;
    size_t pages;
    double totalY, b1, b2;
  } cases[] = {{0, 1, 153, 148, 178}, {26, 1, 933, 928, 958}, {27, 2, 183, 178, 208}};
  const core::DataModel m = PeriodModel(2007, 5, 31);
  for (const Case& c : cases) {
    const paylist::PayListState s = ListOf(c.n);
    const platform::PrintJob job = Drawn([&](auto& j) { paylist::DrawZestList(j, m, s); });
    ASSERT_EQ(job.Pages().size(), c.pages) << c.n;
    const PrintPage& last = job.Pages().back();
    const PrintOp* total = Text(last, QStringLiteral("合計"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->y1, c.totalY) << c.n;
    const std::string count = std::to_string(c.n);
    const PrintOp* head = Text(last, U(count + "名"));
    ASSERT_NE(head, nullptr);
    // The start is set by the digits alone, without the 名 after them: "26名" begins at 445 - 2 *
    // 7.8 = 429.4 and "0名" at 437.2.
    EXPECT_NEAR(head->x1, 445 - 7.8 * static_cast<double>(count.size()), 1e-3);
    EXPECT_TRUE(HasLine(last, 25, c.b1, 1570, c.b1, 4));
    EXPECT_TRUE(HasLine(last, 25, c.b2, 1570, c.b2, 4));
    EXPECT_EQ(Separators(last, 95, c.b2, 1).size(), 14u);
    const QString page = QStringLiteral("   ") + platform::PageOfPages(static_cast<int>(c.pages),
                                                                      static_cast<int>(c.pages));
    EXPECT_TRUE(TextAt(last, 200, 50)->text().endsWith(page)) << c.n;
  }
  // A full first page keeps its band below slot 25 empty.
  const paylist::PayListState s = ListOf(27);
  // Slot 25 stands at 153 + 25 * 30 = 903, so the band below it runs from 928 to 958. The frame
  // encloses that band even though the total has moved to the second page, and no text stands in
  // it at 933.
  const platform::PrintJob job = Drawn([&](auto& j) { paylist::DrawZestList(j, m, s); });
  EXPECT_TRUE(HasLine(job.Pages()[0], 25, 958, 1570, 958, 4));
  EXPECT_EQ(TextAt(job.Pages()[0], 40, 933), nullptr);
}

TEST(ZestPrint, TitleNamesTheFirstAndLastDayOfThePeriodTable) {
  struct Case {
    int closingDay, year, month;
    const char* period;
  } cases[] = {
      {20, 2008, 1, " 2007/ 12/ 21～ 2008/ 1/ 20"},
      {31, 2007, 2, " 2007/ 2/ 1～ 2007/ 2/ 28"},
      // The day after the closing day does not exist in the month before:
      // the period starts on the 1st, never on "2/ 31" or "4/ 31".
      {30, 2007, 3, " 2007/ 3/ 1～ 2007/ 3/ 30"},
      {30, 2007, 5, " 2007/ 5/ 1～ 2007/ 5/ 30"},
  };
  for (const Case& c : cases) {
    const core::DataModel m = PeriodModel(c.year, c.month, c.closingDay);
    const paylist::PayListState s = ListOf(0);
    const platform::PrintJob job = Drawn([&](auto& j) { paylist::DrawZestList(j, m, s); });
    // The month named before 月度 is the one the period closes in, even when the period starts
    // earlier: closing day 20 in January 2008 prints 2008 年 1 月度 with a range that begins on 2007/
    // 12/ 21.
    const QString want = U("本店  ：  " + std::to_string(c.year) + " 年  " +
                           std::to_string(c.month) + " 月度　勤務集計表　対象期間") +
                         QString::fromUtf8(c.period) + QStringLiteral("    1/ 1");
    EXPECT_EQ(TextAt(job.Pages()[0], 200, 50)->text(), want);
  }
}

TEST(ZestPrint, RowCellsTimesAndLongBandNames) {
  core::DataModel m = PeriodModel(2007, 5, 31);
  m.BandNames = {"早朝1", "早朝2", "普通", "夜間深夜割増時間帯", "深夜"};
  paylist::PayListState s = ListOf(1);
  auto& t = s.TextTable[0];
  t[40] = "0012";
  t[41] = " 時給 \\1,200";
  t[1] = "社員";
  t[8] = "10000";
  // ZestValuesA[0] is the person's row and ZestValuesB the total row, both in minutes. They get
  // equal values so that one table of texts serves both. Entries 1 to 6 are the ones compared
  // below; hours run on past a day, so 1440 prints as 24:00 and 2120 as 35:20.
  s.ZestValuesA[0] = {0, 1440, 1439, 0, 2120, 0, 30, 0, 0};
  s.ZestValuesB = {0, 1440, 1439, 0, 2120, 0, 30, 0, 0};
  const platform::PrintJob job = Drawn([&](auto& j) { paylist::DrawZestList(j, m, s); });
  const PrintPage& page = job.Pages()[0];
  for (auto [x, text] : {std::pair{50.0, "0012"}, {145.0, "人1"}, {280.0, " 時給 \\1,200"}, {380.0, "社員"}})
    EXPECT_EQ(TextAt(page, x, 153)->text(), QString::fromUtf8(text)) << text;
  EXPECT_EQ(TextAt(page, 565 - 7.8 * 5, 153)->text(), QStringLiteral("10000"));
  const char* times[] = {" 24:00", " 23:59", " 0:00", " 35:20", " 0:00", " 0:30"};
  // Column k ends at 965 + 100k: " 24:00" has 6 characters and starts at 1065 - 46.8 = 1018.2.
  // strlen counts bytes, which equals the number of characters only because these texts are plain
  // ASCII. The person stands at 153 and the total at 183.
  for (int k = 1; k <= 6; ++k)
    for (double y : {153.0, 183.0}) {
      const PrintOp* op = TextAt(page, 965 + 100 * k - 7.8 * static_cast<double>(std::strlen(times[k - 1])), y);
      ASSERT_NE(op, nullptr) << k << " " << y;
      EXPECT_EQ(op->text(), QString::fromUtf8(times[k - 1]));
    }
  // The nine-character band name is broken after seven characters, the rest goes 22 lower, and the
  // font drops from 8 to 7. The short name in the column before it keeps size 8 and has no second
  // line.
  const PrintOp* first = TextAt(page, 1275, 100);
  const PrintOp* second = TextAt(page, 1275, 122);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->text(), QStringLiteral("夜間深夜割増時"));
  EXPECT_EQ(second->text(), QStringLiteral("間帯"));
  EXPECT_EQ(first->font().size, 7);
  EXPECT_EQ(TextAt(page, 1175, 100)->font().size, 8);
  EXPECT_EQ(TextAt(page, 1175, 122), nullptr);
}

// Every text of a row ends before the rule that closes its column, and the
// pay basis before 従業形態: " 月給 ¥200,000" ran into "社員", and the figures
// touched their rules.
TEST(ZestPrint, TextsStayInsideTheirColumns) {
  core::DataModel m = PeriodModel(2007, 5, 31);
  paylist::PayListState s = ListOf(1);
  auto& t = s.TextTable[0];
  t[40] = "00001234";
  t[0] = "長谷川千代子";
  t[41] = " 月給 \\200,000";
  t[1] = "社員";
  t[8] = "1234567";
  t[13] = "12345678";
  t[4] = "31";
  t[5] = " 744: 00";
  t[6] = " 62: 00";
  // 44640 minutes are 31 days of 24 hours, printed as 744:00, the longest time a month can hold.
  s.ZestValuesA[0] = {0, 44640, 44640, 44640, 44640, 44640, 44640, 0, 0};
  platform::PrintJob job;
  job.SetOrientation(platform::Orientation::Landscape);  // as the print frame sets it
  paylist::DrawZestList(job, m, s);
  const platform::PrintDocument doc = job.Document();
  const PrintPage& page = doc.pages[0];
  std::vector<double> rules = Separators(page, 95, 208, 1);
  ASSERT_EQ(rules.size(), 14u);
  // upper_bound needs ascending values, and Separators returns them as drawn.
  std::sort(rules.begin(), rules.end());
  int cells = 0;
  for (const PrintOp* op : Ops(page, PrintOp::Kind::Text)) {
    if (op->y1 != 153) continue;
    ++cells;
    // The first rule strictly to the right of a text's start closes its column. Past the last rule
    // the frame's right edge at 1570 takes that part.
    const auto next = std::upper_bound(rules.begin(), rules.end(), op->x1);
    const double rule = next == rules.end() ? 1570 : *next;
    EXPECT_LT(test::TextBox(doc, *op).right(), rule) << op->text().toStdString();
  }
  // Four texts (code, name, pay basis, employment type), five figures and six times. The count
  // keeps the loop from passing on a row that printed too little.
  EXPECT_EQ(cells, 4 + 5 + 6);
  // The pay basis is also held against x = 380, where the employment type begins, so the two texts
  // cannot overlap.
  EXPECT_LT(test::TextBox(doc, *TextAt(page, 280, 153)).right(), 380);
}

// --- the time-record page -------------------------------------------------------

timecard::TimeRecordDay Day(int j, pay::Punches p, int32_t worked, int32_t out, int32_t overtime) {
  // The worked and the out minutes go into a single band, index 2; the other bands keep their
  // defaults, so the day's sums are exactly the values passed in.
  timecard::TimeRecordDay d;
  d.PeriodDay = j;
  d.Punches = p;
  d.Times.Hours[2] = worked;
  d.Times.Out[2] = out;
  d.Times.Overtime = overtime;
  return d;
}

TEST(TimeRecordPage, ClockAndDurationTextsAtTheirRightEdges) {
  // Closing day 29 in February: the period runs 30 January to 28 February.
  const core::DataModel m = PeriodModel(2007, 2, 29);
  // Closing day 29 does not exist in February 2007, so the period ends on the 28th: 2 days of
  // January and 28 of February make 30. Period day 1 is therefore 30 January and day 30 is 28
  // February.
  ASSERT_EQ(m.PeriodDays, 30);
  timecard::TimeRecordLayout layout;
  layout.Overtime = true;
  // Punches are four pairs of hour and minute: start, break start, break end, finish. The page
  // prints the finish in its second column, ahead of the break. The second day's minutes are
  // chosen so that the worked total is 485 + 9145 = 9630, which prints as 160: 30.
  const std::vector<timecard::TimeRecordDay> days = {
      Day(1, {9, 5, 12, 0, 13, 0, 17, 10}, 485, 60, 0),
      Day(30, {8, 0, 0, 0, 0, 0, 20, 0}, 9145, 0, 9630)};
  const platform::PrintJob job =
      Drawn([&](auto& j) { timecard::DrawTimeRecordPage(j, m, layout, days); });
  const PrintPage& page = job.Pages()[0];
  // Texts end at `right` with 6 for each character, so " 9:05" starts at 240 - 30 = 210. Clock
  // times have no space after the colon, durations do. A failed ASSERT here leaves only the
  // lambda, and the calls after it still run.
  const auto at = [&](double right, double y, const char* text) {
    const QString t = QString::fromUtf8(text);
    const PrintOp* op = TextAt(page, right - 6 * t.size(), y);
    ASSERT_NE(op, nullptr) << text;
    EXPECT_EQ(op->text(), t);
  };
  at(240, 280, " 9:05");
  at(340, 280, " 17:10");
  at(440, 280, " 12:00");
  at(640, 280, " 1: 00");
  at(740, 280, " 8: 05");
  at(840, 280, " 0: 00");
  at(440, 330, " 0:00");
  at(840, 330, " 160: 30");
  at(740, 380, " 160: 30");
  EXPECT_EQ(TextAt(page, 70, 280)->text(), QStringLiteral(" 1月 30日"));
  EXPECT_EQ(TextAt(page, 128, 280)->text(), QStringLiteral(" (火)"));
  EXPECT_EQ(TextAt(page, 70, 330)->text(), QStringLiteral(" 2月 28日"));
  // Rows are 50 apart from 280. After n printed days the totals stand at 280 + 50n and the count
  // of days at 330 + 50n, here 430 for two days.
  EXPECT_EQ(TextAt(page, 170, 430)->text(), QStringLiteral(" 2日"));
  EXPECT_TRUE(TextAt(page, 200, 50)->text().endsWith(QStringLiteral("対象期間 2007/ 1/ 30～ 2007/ 2/ 28")));
  EXPECT_NE(TextAt(page, 770, 230), nullptr);
  EXPECT_TRUE(HasLine(page, 60, 365, 860, 365, 1));
  EXPECT_EQ(Separators(page, 205, 415, 1), (std::vector<double>{160, 260, 360, 460, 560, 660, 760}));
}

// --- タイムカード一覧 ----------------------------------------------------------

class TimecardListPrint : public test::PayListFixture {
 protected:
  // The page of the person whose name line begins with `who`.
  static const PrintPage* PageOf(const std::vector<PrintPage>& pages, const std::string& who) {
    // `who` is a prefix, so a code alone or a code with the name both work. The pointer leads into
    // `pages`, and nullptr means that nobody matches.
    for (const PrintPage& p : pages) {
      const PrintOp* name = TextAt(p, 100, 160);
      if (name && name->text().startsWith(U("氏名: " + who))) return &p;
    }
    return nullptr;
  }
};

TEST_F(TimecardListPrint, OnePagePerEmployeeInListOrder) {
  const paylist::PayListState s = Build(2007, 3);
  platform::PrintJob job;
  ASSERT_TRUE(paylist::DrawTimecardList(job, m, s));
  EXPECT_EQ(job.CurrentScale().width, 900);
  std::vector<QString> names;
  for (const PrintPage& p : job.Pages()) names.push_back(TextAt(p, 100, 160)->text());
  ASSERT_GE(names.size(), 3u);
  EXPECT_TRUE(names[0].startsWith(QStringLiteral("氏名: 0012 山田   時給 ")));
  EXPECT_TRUE(names[1].startsWith(QStringLiteral("氏名: 0013 佐藤   月給 ")));
  EXPECT_TRUE(names[2].startsWith(QStringLiteral("氏名: 0014 田中   日給 ")));

  // 山田: 20 stamped days of March, each row dated and split as the CSV splits it.
  const PrintPage& yamada = job.Pages()[0];
  EXPECT_EQ(TextAt(yamada, 70, 280)->text(), QStringLiteral(" 3月 1日"));
  EXPECT_EQ(TextAt(yamada, 128, 280)->text(), QStringLiteral(" (木)"));
  // Twenty days put the count at 330 + 20 * 50 = 1330.
  EXPECT_EQ(TextAt(yamada, 170, 1330)->text(), QStringLiteral(" 20日"));
  const std::string csv = paylist::TimecardListCsvText(m, s);
  const size_t from = csv.find("3月1日 (木),9:00,17:00,0:00,0:00,");
  ASSERT_NE(from, std::string::npos);
  const std::string line = csv.substr(from, csv.find("\r\n", from) - from);
  const auto cell = [&](int i) {
    // Each step moves past one comma, so a ends at the start of field i, counted from 0. For the
    // last field find gives npos and substr stops at the end of the line. An index past the last
    // field would wrap round to the start, since npos + 1 is 0.
    size_t a = 0;
    for (int k = 0; k < i; ++k) a = line.find(',', a) + 1;
    return line.substr(a, line.find(',', a) - a);
  };
  // The page writes the CSV's text after one space, so its length grows by one before the start is
  // worked out from the right edge.
  EXPECT_EQ(TextAt(yamada, 740 - 6 * (static_cast<int>(cell(6).size()) + 1), 280)->text(),
            U(" " + cell(6)));
  EXPECT_EQ(TextAt(yamada, 840 - 6 * (static_cast<int>(cell(7).size()) + 1), 280)->text(),
            U(" " + cell(7)));

  // 佐藤 has no stamps: an empty table, zero totals, the frame from 205 to 315.
  const PrintPage* sato = PageOf(job.Pages(), "0013");
  ASSERT_NE(sato, nullptr);
  // Without day rows the totals take the first row's place at 280, and the count of days follows
  // at 330.
  for (double right : {640.0, 740.0, 840.0})
    EXPECT_EQ(TextAt(*sato, right - 6 * 6, 280)->text(), QStringLiteral(" 0: 00"));
  EXPECT_EQ(TextAt(*sato, 170, 330)->text(), QStringLiteral(" 0日"));
  bool frame = false;
  for (const PrintOp* op : Ops(*sato, PrintOp::Kind::Box))
    frame = frame || (op->x1 == 60 && op->y1 == 205 && op->x2 == 860 && op->y2 == 315 &&
                      op->drawWidth() == 4);
  EXPECT_TRUE(frame);
}

TEST_F(TimecardListPrint, ConfirmedClockValuesWinTheLaterRecordCounts) {
  paylist::PayListState s = Build(2007, 3);
  // 田中's period row says 8:00, his later confirmed record 10:30 on day 3.
  const auto row = std::find(m.PeriodIds.begin(), m.PeriodIds.end(), 103) - m.PeriodIds.begin();
  // All eight clock fields of day 3 are cleared first, so that the row holds nothing but the 8:00
  // given next. Day 4 gets a stamp in the row only, to show whether the record replaces the whole
  // row or just the days it fills.
  for (int k = 0; k < 8; ++k) m.PeriodData[static_cast<size_t>(row)].CardTime(k)[3] = 0;
  m.PeriodData[static_cast<size_t>(row)].CardTime(0)[3] = 8;
  m.PeriodData[static_cast<size_t>(row)].CardTime(0)[4] = 8;
  ASSERT_EQ(m.ConfirmedPay.size(), 2u);
  // Three sources disagree on the start of day 3: the row says 8:00, the first record 7:00, the
  // second 10:30. Fields 0 and 1 are the start's hour and minute and field 6 the finishing hour,
  // so only the second record can give 10:30 and 15:00.
  m.ConfirmedPay[0].DayClockValues[0][3] = 7;
  m.ConfirmedPay[1].DayClockValues[0][3] = 10;
  m.ConfirmedPay[1].DayClockValues[1][3] = 30;
  m.ConfirmedPay[1].DayClockValues[6][3] = 15;
  platform::PrintJob job;
  ASSERT_TRUE(paylist::DrawTimecardList(job, m, s));
  const PrintPage* tanaka = PageOf(job.Pages(), "0014");
  ASSERT_NE(tanaka, nullptr);
  EXPECT_EQ(TextAt(*tanaka, 240 - 6 * 6, 280)->text(), QStringLiteral(" 10:30"));
  EXPECT_EQ(TextAt(*tanaka, 340 - 6 * 6, 280)->text(), QStringLiteral(" 15:00"));
  // Day 4 of the row is not in the record: one printed day only.
  EXPECT_EQ(TextAt(*tanaka, 170, 380)->text(), QStringLiteral(" 1日"));
}

TEST_F(TimecardListPrint, PersonsOfNoKnownTypeComeLastWithoutWeekdays) {
  paylist::PayListState s = Build(2007, 3);
  const auto row = std::find(m.PeriodIds.begin(), m.PeriodIds.end(), 102) - m.PeriodIds.begin();
  // One stamp gives 佐藤 a dated row at 280. With an empty table the missing weekday checked below
  // would prove nothing.
  m.PeriodData[static_cast<size_t>(row)].CardTime(0)[5] = 9;
  // The type changes only after the list was built, so the index looked up in the built state
  // still fits m.Staff.
  m.Staff[static_cast<size_t>(s.StaffIdToIndex.at(102))].EmpTypeId() = 77;
  platform::PrintJob job;
  ASSERT_TRUE(paylist::DrawTimecardList(job, m, s));
  const PrintPage* sato = PageOf(job.Pages(), "0013 佐藤");
  const PrintPage* tanaka = PageOf(job.Pages(), "0014 田中");
  ASSERT_NE(sato, nullptr);
  ASSERT_NE(tanaka, nullptr);
  // Both pointers lead into the same vector of pages, so comparing addresses compares page order.
  // With his usual type 佐藤 comes before 田中.
  EXPECT_GT(sato, tanaka);
  EXPECT_NE(TextAt(*sato, 70, 280), nullptr);
  EXPECT_EQ(TextAt(*sato, 128, 280), nullptr);
}

TEST_F(TimecardListPrint, AnEmptyRosterEndsNoDocument) {
  core::DataModel empty = PeriodModel(2007, 3, 31);
  const paylist::PayListState s;
  // The printer dialog is answered although nothing will be printed: an empty roster still shows
  // it, and then ends with Empty, no document and no message.
  dialogs.ExpectPrinter();
  EXPECT_EQ(paylist::PrintTimecardList(empty, s), platform::PrintOutcome::Empty);
  EXPECT_TRUE(dialogs.Printed().empty());
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_EQ(dialogs.ShownDialogs().back().orientation, 1);
}

}  // namespace
