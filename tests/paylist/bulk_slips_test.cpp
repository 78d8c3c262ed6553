// The bulk pay slips of the pay list, from the slip texts a build keeps.
#include <gtest/gtest.h>

#include <QString>

#include "paylist/BulkSlips.h"
#include "platform/ui/PrintFrame.h"
#include "support/PrintOps.h"
#include "support/SlipModel.h"
#include "support/ScriptedDialogs.h"

namespace {

using platform::PrintOp;
using test::TextAt;

// A text as it stands on paper: the money sign shows as ¥.
QString U(const std::string& s) {
  // The lists keep the money sign as a backslash; it is turned into U+00A5 here so expected texts
  // compare equal to the printed ones.
  return QString::fromStdString(s).replace(QChar('\\'), QChar(0xA5));
}

// One slip row as a build leaves it.
std::array<std::string, paylist::kSlipItems> Row(const std::string& name) {
  // Items not set here stay empty. Durations are texts holding fractions of a day, amounts are
  // finished texts with their money sign.
  std::array<std::string, paylist::kSlipItems> t;
  t[0] = "0012";
  t[1] = name;
  t[2] = "20";
  t[3] = "0.3541667";
  t[4] = "1.2604167";
  t[5] = "";
  // Just under a full day: 0.9999999 x 1440 is 1439.9999 minutes, which must round to 24時間00分 and
  // not be cut to 23時間59分.
  t[6] = "0.9999999";
  t[15] = "1.6145834";
  t[8] = "0.0833333";
  t[49] = "";
  t[52] = "0.0104167";
  t[9] = "\\8,083";
  t[14] = "\\1,250";
  t[16] = "\\169,833";
  t[19] = "\\166,293";
  t[21] = "";
  // A lone money sign is a text of its own and is printed, unlike the empty item before it.
  t[22] = "\\";
  t[35] = "\\12,345";
  t[18] = "\\170,000";
  t[51] = " 時給 \\1,000";
  return t;
}

paylist::PayListState State(int rows) {
  paylist::PayListState s;
  for (int k = 0; k < rows; ++k) {
    s.SlipTexts.push_back(Row(k == 0 ? "山田" : "佐藤"));
    s.SlipPersonIds.push_back(101 + k);
  }
  // The count is kept apart from the vectors and must match the rows pushed above.
  s.SlipRowCount = rows;
  return s;
}

std::vector<platform::PrintPage> Print(const core::DataModel& m, paylist::PayListState& s) {
  platform::PrintJob job;
  // A leftover width makes a test fail if the slip draws a line without setting its own.
  job.SetDrawWidth(3);  // whatever the printer holds at the start
  paylist::PrintBulkSlips(job, m, s);
  return job.Pages();
}

// Closing day 31 gives a single month; any earlier day gives a period that starts in the month
// before. In January the period reaches back into the old year, and only then is that year named.
TEST(BulkSlips, TheHeadingNamesTheListsMonthAndAPeriodsPayBasis) {
  struct Case {
    int year, month, closingDay;
    const char* end;
    int32_t prevYear, prevMonth;
  } cases[] = {
      {2007, 6, 31, " 2007 年  6 月分", 0, 0},
      {2007, 5, 20, " 2007 年  4 月～ 5 月分   時給 \\1,000", 0, 4},
      {2007, 1, 20, " 2006 年  12 月～ 2007 年  1 月分   時給 \\1,000", 2006, 12},
  };
  for (const Case& c : cases) {
    paylist::PayListState s = State(1);
    // A stale value from an earlier print: it has to be overwritten, with 0 when the period stays
    // within one year.
    s.PrevMonthYear = 5;
    const auto pages = Print(test::SlipModel(c.year, c.month, c.closingDay), s);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(TextAt(pages[0], 200, 100),
              U(std::string("社員コード; 0012   山田 さんの給料明細： ") + c.end));
    EXPECT_EQ(s.PrevMonthYear, c.prevYear) << c.end;
    EXPECT_EQ(s.PrevMonthNum, c.prevMonth) << c.end;
  }
}

// Each text is converted from days to hours and minutes, for example 1.2604167 x 24 = 30.25, shown
// as 30時間15分. Hours run on past 24, and an empty text prints as zero.
TEST(BulkSlips, DurationsAreHoursAndMinutesAtTheirOwnPlaces) {
  paylist::PayListState s = State(1);
  const auto pages = Print(test::SlipModel(2007, 6, 31), s);
  struct Case {
    double x, y;
    const char* text;
  } cases[] = {
      {150, 450, "8時間30分"},  {290, 450, "30時間15分"}, {430, 450, "0時間00分"},
      {570, 450, "24時間00分"}, {710, 450, "0時間00分"},  {850, 450, "38時間45分"},
      {250, 500, "2時間00分"},  {500, 500, "0時間00分"},  {750, 500, "0時間15分"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextAt(pages[0], c.x, c.y), U(c.text)) << c.text;
  EXPECT_EQ(TextAt(pages[0], 300, 250), U("20日"));
  EXPECT_EQ(TextAt(pages[0], 600, 250), U(" 時給 \\1,000"));
}

TEST(BulkSlips, AmountsArePrintedAsTheListKeepsThem) {
  paylist::PayListState s = State(1);
  const auto pages = Print(test::SlipModel(2007, 6, 31), s);
  const platform::PrintPage& p = pages[0];
  // Right-aligned amounts: the text starts 7.5 units per character left of the column edge, so the
  // eight characters of \166,293 start at 950.
  EXPECT_EQ(TextAt(p, 1010 - 7.5 * 8, 1150), U("\\166,293"));
  EXPECT_EQ(TextAt(p, 957.5, 950), U("\\12,345"));
  EXPECT_EQ(TextAt(p, 475 - 7.5, 800), U("\\"));
  EXPECT_EQ(TextAt(p, 775 - 7.5 * 6, 700), U("\\1,250"));
  EXPECT_EQ(TextAt(p, 400, 1000), U("\\170,000"));
  for (const PrintOp& op : p.ops)
    if (op.kind == PrintOp::Kind::Text) {
      // The empty commuting item must leave its cell blank; no text may start left of 300 on that
      // row.
      EXPECT_NE(op.y1 == 800 && op.x1 < 300, true) << "empty commuting printed";
      EXPECT_EQ(op.font().name, U("ＭＳ ゴシック"));
    }
}

TEST(BulkSlips, LongBandNamesOfThePayBlockPrintSmaller) {
  core::DataModel m = test::SlipModel(2007, 6, 31);
  m.BandNames[1] = "ＡＢＣＤＥＦＧＨＩＪ";
  paylist::PayListState s = State(1);
  // The page is copied out of the temporary vector, because the pointers below refer to operations
  // inside p and need it to stay alive.
  const platform::PrintPage p = Print(m, s)[0];
  const PrintOp* upper = test::TextOpAt(p, 232, 600);
  const PrintOp* lower = test::TextOpAt(p, 232, 650);
  ASSERT_TRUE(upper && lower);
  EXPECT_EQ(upper->text(), U("ＡＢＣＤＥＦＧ"));
  EXPECT_EQ(lower->text(), U("ＨＩＪ"));
  EXPECT_EQ(upper->font().size, 8);
  EXPECT_EQ(lower->font().size, 8);
  EXPECT_EQ(test::TextOpAt(p, 122, 600)->font().size, 9);  // 早朝1
  EXPECT_EQ(test::TextOpAt(p, 260, 350)->font().size, 9);  // the attendance block
  // The smaller size belongs to the long name alone; the font has to return to 9 for what follows.
  EXPECT_EQ(test::TextOpAt(p, 675, 600)->font().size, 9);  // 休日手当て after them
}

TEST(BulkSlips, OneSlipAPageAndThinSeparatorsFromTheFirst) {
  core::DataModel m = test::SlipModel(2007, 6, 31);
  paylist::PayListState two = State(2);
  const auto pages = Print(m, two);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(TextAt(pages[1], 200, 100), U("社員コード; 0012   佐藤 さんの給料明細：  2007 年  6 月分"));
  for (const auto& page : pages) {
    const PrintOp* sep = test::LineOp(page, 260, 340, 260, 490);
    ASSERT_NE(sep, nullptr);
    // The job starts with width 3, so a thin line on the first page proves that the width is set
    // before the first separator, not only after a thick line.
    EXPECT_EQ(sep->drawWidth(), 1);
    EXPECT_EQ(test::LineOp(page, 120, 290, 1020, 290)->drawWidth(), 4);
  }
  paylist::PayListState one = State(1);
  // One row gives exactly one page, so no page break may follow the last slip.
  EXPECT_EQ(Print(m, one).size(), 1u);
}

TEST(BulkSlips, AnEmptyListEndsTheDocumentWithoutASlip) {
  test::ScriptedDialogs dialogs;
  core::DataModel m = test::SlipModel(2007, 6, 31);
  paylist::PayListState s = State(0);
  // The printer dialog is scripted before RunPrint, which asks for it during the call.
  dialogs.ExpectPrinter();
  const auto outcome = platform::RunPrint(platform::PrintFrame{}, [&](platform::PrintJob& job) {
    paylist::PrintBulkSlips(job, m, s);
  });
  EXPECT_EQ(outcome, platform::PrintOutcome::Printed);
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  // The document may hold no page or a blank one; both pass as long as nothing is drawn.
  for (const auto& page : dialogs.Printed()[0].pages) EXPECT_TRUE(page.ops.empty());
}

TEST(BulkSlips, ADepartmentThatCannotBeFoundFailsThePrintOnce) {
  test::ScriptedDialogs dialogs;
  core::DataModel m = test::SlipModel(2007, 6, 31);
  // The model has no department at this index, so the print fails while it runs. The result is one
  // message, the outcome Failed and no document.
  m.CurDept = 5;
  paylist::PayListState s = State(1);
  dialogs.ExpectPrinter().ExpectMessage(U("プリンターが接続されていません"));
  const auto outcome = platform::RunPrint(platform::PrintFrame{}, [&](platform::PrintJob& job) {
    paylist::PrintBulkSlips(job, m, s);
  });
  EXPECT_EQ(outcome, platform::PrintOutcome::Failed);
  EXPECT_TRUE(dialogs.Printed().empty());
}

}  // namespace
