// The pay slip of the timecard screen and the combined slip-and-timecard
// page, as recorded drawing operations.
#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <set>
#include <vector>

#include "platform/ui/PrintJob.h"
#include "support/PrintOps.h"
#include "support/SlipModel.h"
#include "timecard/CombinedPage.h"
#include "timecard/SlipPage.h"

namespace {

using platform::PrintOp;
using test::TextAt;
using timecard::SlipScreen;

// A text as it stands on paper: the money sign shows as ¥.
QString U(const std::string& s) {
  // The sign is swapped one for one, so a text keeps its length: the net pay "¥166,293" has eight
  // characters before and after. The alignment tests multiply that length by the width of a
  // character, so a longer replacement would move the places they expect.
  return QString::fromStdString(s).replace(QChar('\\'), QChar(0xA5));
}

// An hourly person who worked 20 days with 500 a day for transport.
SlipScreen Hourly() {
  // The parts and totals fit together: the Label12 amounts add up to the 169833 of Label8, 8:05
  // and 160:30 to the 168:35 of Label15, 10000 and 2345 to the 12345 insurance total. AmountBoxSum
  // is 20 days at 500. Text9 holds both an empty box and a "0", because the slip prints nothing
  // for the first and the bare money sign for the second.
  SlipScreen s;
  s.EmployeeNumber = "0012";
  s.Name = "山田";
  s.DaysWorked = 20;
  s.PayBasisText = " 時給 \\1,000";
  s.Label11 = {"0:0", "8:5", "160:30", "0:0", "0:0", "8:0", "4:0", "2:30"};
  s.Label12 = {"0", "8083", "160500", "0", "0", "1000", "250", };
  s.Label15 = "168:35";
  s.Label8 = "169833";
  s.Label10 = {"3125", "12345", "13000", "0", "182833", "170000", "4120", "166293"};
  s.Text9 = {"500", "3000", "", "0"};
  s.Text8 = {"10000", "2345", "", ""};
  s.Text10 = {"", "", "", ""};
  s.AmountBoxSum = 10000;
  return s;
}

// The page goes back as a copy, since the job ends with this function. Its page count is checked
// with EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns one. The printing writes the month before into prevYear and prevMonth, which the
// caller can then check.
platform::PrintPage Slip(const core::DataModel& m, const SlipScreen& s, int32_t& prevYear,
                         int32_t& prevMonth) {
  platform::PrintJob job;
  timecard::PrintPaySlip(job, m, s, prevYear, prevMonth);
  EXPECT_EQ(job.Pages().size(), 1u);
  return job.Pages().back();
}

// The month before starts as 0 and is dropped; a test that checks it calls the overload above.
platform::PrintPage Slip(const core::DataModel& m, const SlipScreen& s) {
  int32_t y = 0, mo = 0;
  return Slip(m, s, y, mo);
}

// --- the portrait slip -------------------------------------------------------

TEST(PaySlip, TheHeadingNamesThePayPeriod) {
  // The loop starts prevYear at 1 and prevMonth at 99, which no case sets, so the last two columns
  // show what was written. Closing on the 31st resets the year to 0 and leaves the month at 99.
  // Closing on 20 June sets month 5 with year 0, as May lies in the same year. 25 January reaches
  // back and gives both, 2007 and 12.
  struct Case {
    int year, month, closingDay;
    const char* period;
    int32_t prevYear, prevMonth;
  } cases[] = {
      {2007, 6, 31, " 2007 年  6 月分", 0, 99},
      {2007, 6, 20, " 2007 年  5 月～ 6 月分", 0, 5},
      {2008, 1, 25, " 2007 年  12 月～ 2008 年  1 月分", 2007, 12},
  };
  for (const Case& c : cases) {
    int32_t prevYear = 1, prevMonth = 99;
    const platform::PrintPage page = Slip(test::SlipModel(c.year, c.month, c.closingDay), Hourly(),
                                          prevYear, prevMonth);
    EXPECT_EQ(TextAt(page, 200, 100),
              U(std::string("社員コード; 0012   山田 さんの給料明細： ") + c.period));
    EXPECT_EQ(prevYear, c.prevYear) << c.period;
    EXPECT_EQ(prevMonth, c.prevMonth) << c.period;
  }
}

TEST(PaySlip, AmountsAreMoneyRightAlignedByCharacterCount) {
  const platform::PrintPage page = Slip(test::SlipModel(2007, 6, 31), Hourly());
  // `right` is the edge a text ends at, with 7.5 units a character: "¥166,293" has eight and
  // starts at 1010 - 60 = 950, "¥8,083" has six and starts at 335 - 45 = 290. The 1,250 is the sum
  // of the Label12 entries 1000 and 250.
  struct Case {
    double right, y;
    const char* text;
  } cases[] = {
      {1010, 1150, "\\166,293"},  // net pay
      {1010, 950, "\\12,345"},    // insurance total: seven characters end at 1010
      {335, 700, "\\8,083"},      // pay of band 1
      {775, 700, "\\1,250"},      // holiday and Saturday pay together
      {295, 800, "\\10,000"},     // 500 a day over 20 days
      {475, 800, "\\3,000"},      // allowance item 0
      {835, 800, "\\"},           // allowance item 2 holds 0
      {885, 700, "\\3,125"},      // overtime pay
  };
  for (const Case& c : cases) {
    const QString text = U(c.text);
    EXPECT_EQ(TextAt(page, c.right - 7.5 * text.size(), c.y), text) << c.text;
  }
  // One place written out, 1010 - 7 x 7.5 = 957.5, so that it does not rest on the formula in the
  // loop.
  EXPECT_EQ(TextAt(page, 957.5, 950), U("\\12,345"));
  // The tax row starts at fixed places.
  EXPECT_EQ(TextAt(page, 400, 1000), U("\\170,000"));
  EXPECT_EQ(TextAt(page, 700, 1000), U("\\4,120"));
  // Empty boxes print nothing: allowance item 1, insurance items 9 and 10,
  // every deduction item; the totals print.
  auto texts = [&](double y) {
    std::vector<double> xs;
    for (const PrintOp& op : page.ops)
      if (op.kind == PrintOp::Kind::Text && op.y1 == y) xs.push_back(op.x1);
    return xs;
  };
  EXPECT_EQ(texts(800).size(), 4u);
  EXPECT_EQ(texts(950).size(), 3u);
  EXPECT_EQ(texts(1100), std::vector<double>{1010 - 7.5});
}

TEST(PaySlip, DaysHoursAndPayBasisAsTheScreenShowsThem) {
  const platform::PrintPage page = Slip(test::SlipModel(2007, 6, 31), Hourly());
  EXPECT_EQ(TextAt(page, 300, 250), U("20日"));
  EXPECT_EQ(TextAt(page, 600, 250), U(" 時給 \\1,000"));
  // The hours are the screen's own strings with 時間 added, so "8:5" keeps its minute without a
  // leading zero.
  EXPECT_EQ(TextAt(page, 270, 450), U("8:5時間"));
  EXPECT_EQ(TextAt(page, 830, 450), U("168:35時間"));
  EXPECT_EQ(TextAt(page, 300, 500), U("8:0時間"));
  EXPECT_EQ(TextAt(page, 550, 500), U("4:0時間"));
  EXPECT_EQ(TextAt(page, 750, 500), U("2:30時間"));
  EXPECT_EQ(TextAt(page, 340, 750), U("手当て1"));
  EXPECT_EQ(TextAt(page, 700, 900), U("労働保険"));
  EXPECT_EQ(TextAt(page, 700, 1050), U("控除4"));
  for (const PrintOp& op : page.ops)
    if (op.kind == PrintOp::Kind::Text) {
      EXPECT_EQ(op.font().size, 9) << op.text().toStdString();
    }
}

TEST(PaySlip, BandNamesRunOverTwoLinesOfSevenCharacters) {
  core::DataModel m = test::SlipModel(2007, 6, 31);
  // The first name has ten characters and splits into 7 and 3. The second has sixteen: characters
  // 8 to 14 make up its second line, and the last two, そた, are not on it. The names stand once
  // over the hours, from y 350, and once over the pay, from y 600.
  m.BandNames[0] = "ＡＢＣＤＥＦＧＨＩＪ";
  m.BandNames[1] = "あいうえおかきくけこさしすせそた";
  const platform::PrintPage page = Slip(m, Hourly());
  for (double y : {350.0, 600.0}) {
    EXPECT_EQ(TextAt(page, 120, y), U("ＡＢＣＤＥＦＧ"));
    EXPECT_EQ(TextAt(page, 120, y + 50), U("ＨＩＪ"));
  }
  EXPECT_EQ(TextAt(page, 260, 400), U("くけこさしすせ"));
  EXPECT_EQ(TextAt(page, 230, 650), U("くけこさしすせ"));
  EXPECT_EQ(TextAt(page, 400, 400), U("<none>"));  // 普通 has no second line
}

TEST(PaySlip, TheFrameAndItsRules) {
  const platform::PrintPage page = Slip(test::SlipModel(2007, 6, 31), Hourly());
  // Keyed by height, so where two lines run at one height the later one drawn gives the width. The
  // heights step by 50 from 240 to 1190 but leave out 390 and 640, which would cut between the two
  // lines of a band name.
  std::map<double, int> rules;
  for (const PrintOp& op : page.ops)
    if (op.kind == PrintOp::Kind::Line && op.y1 == op.y2 && op.x1 == 120 && op.x2 == 1020)
      rules[op.y1] = op.drawWidth();
  const std::map<double, int> expected = {
      {240, 6},  {290, 4},  {340, 1}, {440, 1},  {490, 1},  {540, 4},  {590, 1},
      {690, 1},  {740, 1},  {790, 1}, {840, 1},  {890, 4},  {940, 1},  {990, 4},
      {1040, 4}, {1090, 1}, {1140, 4}, {1190, 6}};
  EXPECT_EQ(rules, expected);
  EXPECT_EQ(test::LineOp(page, 120, 240, 120, 1190)->drawWidth(), 6);
  EXPECT_EQ(test::LineOp(page, 1020, 240, 1020, 1190)->drawWidth(), 6);
  // The separators are thin and drawn before the frame.
  const PrintOp* sep = test::LineOp(page, 230, 590, 230, 740);
  ASSERT_NE(sep, nullptr);
  EXPECT_EQ(sep->drawWidth(), 1);
  EXPECT_NE(test::LineOp(page, 890, 590, 890, 740), nullptr);
  // Both pointers lead into page.ops, so the lower address is the line drawn first.
  EXPECT_LT(sep, test::LineOp(page, 120, 240, 120, 1190));
  EXPECT_EQ(page.ops.back().drawWidth(), 4);  // the last rule, at 1140
}

// --- the compact slip and the combined page -----------------------------------

platform::PrintPage Combined(const core::DataModel& m, const timecard::CombinedPage& p,
                             int32_t& prevYear, int32_t& prevMonth) {
  platform::PrintJob job;
  timecard::PrintCombinedPage(job, m, p, prevYear, prevMonth);
  EXPECT_EQ(job.Pages().size(), 1u);
  return job.Pages().back();
}

platform::PrintPage Combined(const core::DataModel& m, const timecard::CombinedPage& p) {
  int32_t y = 0, mo = 0;
  return Combined(m, p, y, mo);
}

TEST(CombinedPage, TheTimecardHalfHasARowPerPeriodDay) {
  const core::DataModel m = test::SlipModel(2007, 6, 31);  // 30 days; the 2nd is a Saturday
  timecard::CombinedPage p;
  p.Slip = Hourly();
  p.Days.resize(30);
  p.Days[0] = {9, 5, 12, 0, 13, 0, 18, 30};
  p.Days[2] = {10, 0, 0, 0, 0, 0, 19, 0};
  const platform::PrintPage page = Combined(m, p);
  EXPECT_EQ(TextAt(page, 400, 25), U("社員コード; 0012   山田 さんの"));
  EXPECT_EQ(TextAt(page, 100, 95), U(" 2007 年  6 月のタイムカード"));
  // Row 1: a one-digit hour starts at 268, a two-digit one at 256; every
  // value ends in a blank.
  EXPECT_EQ(TextAt(page, 268, 295), U(" 9 "));
  EXPECT_EQ(TextAt(page, 340 - 12, 295), U(" 5 "));
  EXPECT_EQ(TextAt(page, 640 - 24, 295), U(" 18 "));
  EXPECT_EQ(TextAt(page, 256, 395), U(" 10 "));
  EXPECT_EQ(TextAt(page, 268, 345), U(" 0 "));  // a day without stamps
  EXPECT_EQ(TextAt(page, 70, 295), U(" 6月 1日"));
  // Thirty rows of 50 below 290 end at 1790. A row 31 would stand at 295 + 1500 = 1795, where the
  // last check finds nothing.
  const double b = 1790;
  int bottoms = 0;  // the rule under the last row, then the box's bottom
  for (const PrintOp& op : page.ops)
    if (op.kind == PrintOp::Kind::Line && op.x1 == 60 && op.y1 == b && op.x2 == 720 &&
        op.y2 == b) {
      EXPECT_EQ(op.drawWidth(), ++bottoms == 1 ? 1 : 6);
    }
  EXPECT_EQ(bottoms, 2);
  EXPECT_EQ(test::LineOp(page, 60, 190, 60, b)->drawWidth(), 6);
  EXPECT_EQ(test::LineOp(page, 240, 240, 720, 240)->drawWidth(), 1);
  EXPECT_NE(test::LineOp(page, 300, 240, 300, b), nullptr);
  EXPECT_NE(test::LineOp(page, 60, 289, 720, 289), nullptr);
  EXPECT_NE(test::LineOp(page, 60, 1790, 720, 1790), nullptr);
  EXPECT_EQ(TextAt(page, 70, 295 + 50 * 30), U("<none>"));
}

TEST(CombinedPage, AHolidaysWeekdayIsRedAndItsDateBlack) {
  core::DataModel m = test::SlipModel(2007, 6, 31);
  m.PeriodDayKind[3] = 1;  // Sunday 3 June
  m.PeriodDayKind[2] = 2;  // Saturday 2 June
  const platform::PrintPage page = Combined(m, timecard::CombinedPage{Hourly(), {}});
  const QColor red(255, 0, 0);
  EXPECT_EQ(test::TextOpAt(page, 185, 395)->text(), U("(日)"));
  EXPECT_EQ(test::TextOpAt(page, 185, 395)->color(), red);
  EXPECT_EQ(test::TextOpAt(page, 70, 395)->color(), QColor(Qt::black));
  EXPECT_EQ(test::TextOpAt(page, 185, 345)->color(), QColor(Qt::black));
  // A person without days prints 0 on every row.
  EXPECT_EQ(TextAt(page, 268, 295), U(" 0 "));
  EXPECT_EQ(TextAt(page, 700 - 12, 295 + 50 * 29), U(" 0 "));
}

TEST(CombinedPage, TheCompactSlipHalf) {
  int32_t prevYear = 0, prevMonth = 0;
  core::DataModel m = test::SlipModel(2008, 1, 20);
  // Fourteen characters fill two lines of seven over the hours; in the pay block two lines of six
  // leave the last two, ＭＮ, off.
  m.BandNames[0] = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮ";
  SlipScreen s = Hourly();
  s.Label8 = "1234";
  const platform::PrintPage page = Combined(m, timecard::CombinedPage{s, {}}, prevYear, prevMonth);
  EXPECT_EQ(TextAt(page, 830, 95), U("給料明細：  2007 年  12 月～ 2008 年  1 月分"));
  EXPECT_EQ(TextAt(page, 100, 95), U(" 2007 年  12 月～ 2008 年  1 月のタイムカード"));
  EXPECT_EQ(prevYear, 2007);
  EXPECT_EQ(prevMonth, 12);
  // This slip takes nine units a character, so the six of "¥1,234" start 54 before the edge.
  EXPECT_EQ(TextAt(page, 1640 - 54, 695), U("\\1,234"));
  // The period's commuting, as on the portrait slip, and the holiday pay alone.
  EXPECT_EQ(TextAt(page, 925 - 9 * 7, 795), U("\\10,000"));
  EXPECT_EQ(TextAt(page, 1465 - 9 * 6, 695), U("\\1,000"));
  EXPECT_EQ(TextAt(page, 1030, 545), U("8:0時間"));
  EXPECT_EQ(TextAt(page, 930, 245), U("20日"));
  EXPECT_EQ(TextAt(page, 1030, 995), U("\\170,000"));
  EXPECT_EQ(TextAt(page, 1465 - 9, 795), U("\\"));  // allowance item 2 holds 0
  // Band names: seven characters a line above, six in the pay block.
  EXPECT_EQ(TextAt(page, 750, 345), U("ＡＢＣＤＥＦＧ"));
  EXPECT_EQ(TextAt(page, 750, 395), U("ＨＩＪＫＬＭＮ"));
  EXPECT_EQ(TextAt(page, 750, 595), U("ＡＢＣＤＥＦ"));
  EXPECT_EQ(TextAt(page, 750, 645), U("ＧＨＩＪＫＬ"));
  EXPECT_EQ(TextAt(page, 870, 645), U("<none>"));
  EXPECT_EQ(test::TextOpAt(page, 830, 95)->font().size, 9);
  EXPECT_EQ(test::TextOpAt(page, 100, 95)->font().size, 12);
  std::set<double> thick;
  for (const PrintOp& op : page.ops)
    if (op.kind == PrintOp::Kind::Line && op.x1 == 750 && op.x2 == 1650 && op.drawWidth() == 4)
      thick.insert(op.y1);
  EXPECT_EQ(thick, (std::set<double>{290, 540, 890, 990, 1040, 1140}));
  // No rule at 390 here either, where it would part the two lines of a band name.
  EXPECT_EQ(test::LineOp(page, 750, 390, 1650, 390), nullptr);
  EXPECT_EQ(test::LineOp(page, 870, 590, 870, 740)->drawWidth(), 1);
}

}  // namespace
