// The print frame every print goes through, and the ruled-table printer the
// list prints share.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/PrintFrame.h"
#include "platform/ui/RuledTable.h"
#include "support/ScriptedDialogs.h"

namespace {

using platform::PrintOutcome;

// Drives prints from the opening message to the finished document with scripted dialogs in place
// of real ones, then the table printer that splits rows into pages. A print passes through
// message, printer dialog, drawing and output in that order, and each stage can end it with its
// own outcome. The expected dialogs are queued before the print runs, and what was shown or
// printed is read back afterwards. The table tests need no dialogs: they check the recorded
// callbacks, the page count and the computed positions.
void DrawOneText(platform::PrintJob& job) {
  job.Scale(0, 0, 1000, 2000);
  job.PrintTextAt(10, 10, "x");
}

TEST(PrintFrame, MessageComesFirstThenTheDialogWithTheOrientation) {
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("印刷の向きを縦に指定してください    ", platform::Answer::Ok,
                        platform::Buttons::Ok, platform::Icon::None,
                        QString::fromUtf8(platform::kProgramTitle))
      .ExpectPrinter();
  platform::PrintFrame frame;
  // The text asks for portrait while the frame is landscape: the message is shown as given, and
  // only the orientation field reaches the dialog and the document.
  frame.orientationMessage = "印刷の向きを縦に指定してください    ";
  frame.orientation = platform::Orientation::Landscape;
  EXPECT_EQ(platform::RunPrint(frame, DrawOneText), PrintOutcome::Printed);
  ASSERT_EQ(dialogs.ShownDialogs().size(), 2u);
  EXPECT_EQ(dialogs.ShownDialogs()[1].kind, test::ShownDialog::Kind::Printer);
  // The dialog takes the orientation as a number, where 2 is landscape.
  EXPECT_EQ(dialogs.ShownDialogs()[1].orientation, 2);
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  EXPECT_EQ(dialogs.Printed()[0].orientation, platform::Orientation::Landscape);
  EXPECT_EQ(dialogs.Printed()[0].pages[0].ops[0].text(), "x");
}

// Every job reaches the print queue with a name: the one the print gives,
// else its heading (the first text of its first page) without page numbers.
TEST(PrintFrame, EveryJobIsNamedAfterItsPrint) {
  // In the first case the name loses its leading blanks, runs of blanks shrink to one, and the
  // closing "1/ 2" goes. An empty first text is passed over for the next one, and a backslash
  // before an amount becomes the yen sign. A name given by the print wins over any text.
  const struct {
    const char* docName;
    std::vector<const char*> texts;
    const char* expected;
  } cases[] = {
      {"", {"  本店  ： 2007 年 5 月の出勤表 1/ 2", "山田"}, "本店 ： 2007 年 5 月の出勤表"},
      {"", {" 時間別集計表 1/ 1"}, "時間別集計表"},
      {"", {"", "社員コード; 0012   山田 さんの給料明細"}, "社員コード; 0012 山田 さんの給料明細"},
      // The closing numbers of a date are no page count.
      {"", {"勤務集計表 対象期間 2007/ 12/ 21～ 2008/ 1/ 20"},
       "勤務集計表 対象期間 2007/ 12/ 21～ 2008/ 1/ 20"},
      {"", {"本店 月給 \\200,000"}, "本店 月給 ¥200,000"},
      {"本店の名簿一覧", {"ID"}, "本店の名簿一覧"},
  };
  for (const auto& c : cases) {
    test::ScriptedDialogs dialogs;
    dialogs.ExpectPrinter();
    platform::PrintFrame frame;
    frame.docName = QString::fromUtf8(c.docName);
    ASSERT_EQ(platform::RunPrint(frame,
                                 [&](platform::PrintJob& job) {
                                   for (const char* t : c.texts) job.Print(QString::fromUtf8(t));
                                 }),
              PrintOutcome::Printed);
    ASSERT_EQ(dialogs.Printed().size(), 1u);
    EXPECT_EQ(dialogs.Printed()[0].docName, QString::fromUtf8(c.expected));
  }
}

TEST(PrintFrame, CancelIsSilentUnlessThePrintAsksOtherwise) {
  test::ScriptedDialogs dialogs;
  bool drawn = false;
  const auto draw = [&](platform::PrintJob&) { drawn = true; };
  platform::PrintFrame frame;
  // An empty answer scripts the user cancelling the dialog.
  dialogs.ExpectPrinter(std::nullopt);
  EXPECT_EQ(platform::RunPrint(frame, draw), PrintOutcome::Cancelled);
  EXPECT_EQ(dialogs.ShownDialogs().size(), 1u);  // the dialog and nothing else

  // With this set, a cancel is told like a missing printer, yet the outcome stays Cancelled and
  // nothing is drawn.
  frame.cancelTellsNoPrinter = true;
  dialogs.ExpectPrinter(std::nullopt).ExpectMessage("プリンターが接続されていません");
  EXPECT_EQ(platform::RunPrint(frame, draw), PrintOutcome::Cancelled);
  EXPECT_FALSE(drawn);
  EXPECT_TRUE(dialogs.Printed().empty());
}

TEST(PrintFrame, AFailingPrinterGivesExactlyOneMessage) {
  test::ScriptedDialogs dialogs;
  dialogs.ExpectPrinter().FailNextPrint().ExpectMessage("プリンターが接続されていません");
  EXPECT_EQ(platform::RunPrint({}, DrawOneText), PrintOutcome::Failed);
  // Comparing the whole list also rules out a second message.
  EXPECT_EQ(dialogs.Shown(), std::vector<QString>{"プリンターが接続されていません"});
}

TEST(PrintFrame, EveryMessageIsShownInsideTheScreensHook) {
  test::ScriptedDialogs dialogs;
  int showing = 0;
  std::vector<int> during;
  // Notes the hook's level at the moment each message is up.
  dialogs.OnMessage([&](const QString&) { during.push_back(showing); });
  platform::PrintFrame frame;
  frame.orientationMessage = "印刷の向きを横に指定してください    ";
  // Counts up on entry and down on exit, so 1 during both messages and 0 at the end means that
  // each entry had its exit, even on a failing print.
  frame.aroundMessage = [&](bool on) { showing += on ? 1 : -1; };
  dialogs.ExpectMessage(frame.orientationMessage)
      .ExpectPrinter()
      .FailNextPrint()
      .ExpectMessage("プリンターが接続されていません");
  EXPECT_EQ(platform::RunPrint(frame, DrawOneText), PrintOutcome::Failed);
  EXPECT_EQ(during, (std::vector<int>{1, 1}));
  EXPECT_EQ(showing, 0);
}

TEST(PrintFrame, APrintWithNothingToPrintEndsNoDocument) {
  test::ScriptedDialogs dialogs;
  dialogs.ExpectPrinter();
  // Returning false from the drawing says there was nothing to print, which is neither a failure
  // nor a cancel, so no message follows.
  EXPECT_EQ(platform::RunPrintIfAny({}, [](platform::PrintJob&) { return false; }),
            PrintOutcome::Empty);
  EXPECT_TRUE(dialogs.Printed().empty());
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST(PrintFrame, APageThatCannotBeBuiltIsToldOnceAndPrintsNothing) {
  test::ScriptedDialogs dialogs;
  dialogs.ExpectPrinter().ExpectMessage("プリンターが接続されていません");
  const auto draw = [](platform::PrintJob& job) {
    DrawOneText(job);
    // Reading past the end of the empty vector throws std::out_of_range after a text is already
    // recorded. RunPrint must turn that into Failed and drop the half-built page rather than print
    // it.
    const std::vector<int> rows;
    (void)rows.at(3);
  };
  EXPECT_EQ(platform::RunPrint({}, draw), PrintOutcome::Failed);
  EXPECT_EQ(dialogs.Shown(), std::vector<QString>{"プリンターが接続されていません"});
  EXPECT_TRUE(dialogs.Printed().empty());
}

// A table of fixed rows, recording what the printer was asked to do.
struct Recorded {
  std::vector<std::string> calls;
  // The callbacks hold a pointer to this recorder, so it must stay in place and outlive the table
  // it hands out.
  platform::RuledTable Table(int perPage) {
    platform::RuledTable t;
    t.slotsPerPage = perPage;
    t.heading = [this](int p, int n) {
      calls.push_back("head" + platform::PageOfPages(p, n).toStdString());
    };
    t.row = [this](int r, int slot) {
      calls.push_back("row" + std::to_string(r) + "@" + std::to_string(slot));
    };
    // The frame gets the last slot used on its page, which is -1 when the table has no rows.
    t.frame = [this](int last) { calls.push_back("frame" + std::to_string(last)); };
    return t;
  }
};

// Four rows at three a page give a second page where row 3 starts again at slot 0, so the frame
// gets 0 and so does the caller. No rows still make one page with heading and frame.
TEST(RuledTable, PagesHeadingsAndFrames) {
  struct Case {
    int rows;
    std::vector<std::string> calls;
    int last;
    size_t pages;
  } cases[] = {
      {0, {"head 1/ 1", "frame-1"}, -1, 1},
      {3, {"head 1/ 1", "row0@0", "row1@1", "row2@2", "frame2"}, 2, 1},
      {4,
       {"head 1/ 2", "row0@0", "row1@1", "row2@2", "frame2", "head 2/ 2", "row3@0", "frame0"},
       0,
       2},
  };
  for (const Case& c : cases) {
    platform::PrintJob job;
    Recorded rec;
    EXPECT_EQ(platform::PrintRuledTable(job, rec.Table(3), c.rows), c.last) << c.rows;
    EXPECT_EQ(rec.calls, c.calls) << c.rows;
    EXPECT_EQ(job.Pages().size(), c.pages) << c.rows;
    EXPECT_EQ(platform::PageCount(c.rows, 3), static_cast<int>(c.pages));
  }
  EXPECT_EQ(platform::PageCount(27, 27), 1);
  EXPECT_EQ(platform::PageCount(28, 27), 2);
}

TEST(RuledTable, TallRowsMoveToTheNextPageButNeverLeaveAnEmptyOne) {
  platform::PrintJob job;
  Recorded rec;
  platform::RuledTable t = rec.Table(4);
  // On pages of 4 slots, row 0 fills slots 0 to 2. Row 1 needs 2 more, and 3 + 2 is over 4, so it
  // opens page 2. Row 2 is taller than a whole page: it opens page 3 at slot 0 and runs on to slot
  // 5, without a blank page before it.
  t.rowSlots = [](int r) { return r == 0 ? 3 : r == 1 ? 2 : 6; };
  EXPECT_EQ(platform::PrintRuledTable(job, t, 3), 5);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"head 1/ 3", "row0@0", "frame2", "head 2/ 3",
                                                 "row1@0", "frame1", "head 3/ 3", "row2@0",
                                                 "frame5"}));
}

// A full-width character takes two half-width units of the face the prints
// fit to their unit, so it counts two: the figure after it ends at its edge.
TEST(RuledTable, RightAlignmentCountsAFullWidthCharacterAsTwoUnits) {
  const struct {
    const char* text;
    double units;
  } cases[] = {
      {"5", 1},         {"1,234,5", 7},      {"\\1,000", 6},  {"¥1,000", 6},
      {"ｶﾞｲｼｬ", 5},     {"合計金額", 8},     {"(月) 0", 6},   {"(日) 1234567890", 15},
      {"１２３", 6},    {"～", 2},           {"", 0},
  };
  for (const auto& c : cases) {
    // The count goes by characters, not bytes: "(月) 0" is 1 + 2 + 1 + 1 + 1 = 6 units, so it
    // starts at 565 - 46.2 = 518.8. The UTF-8 and QString forms must give the same place.
    EXPECT_DOUBLE_EQ(platform::RightAlignedX(565, 7.7, std::string_view(c.text)), 565 - 7.7 * c.units)
        << c.text;
    EXPECT_DOUBLE_EQ(platform::RightAlignedX(565, 7.7, QString::fromUtf8(c.text)), 565 - 7.7 * c.units)
        << c.text;
  }
  EXPECT_EQ(platform::BlankLed(-3), "-3");
}

// A figure too wide for its column by its count prints smaller, still ending
// at its edge and starting inside the column; one that fits is left alone.
TEST(RuledTable, AFigureTooWideForItsColumnPrintsSmallerEndingAtItsEdge) {
  platform::PrintJob job;
  job.Scale(0, 0, 1630, 1000);
  job.SetFontSize(8);
  // Twelve units of 7.7 take 92.4, but only 865 - 784 = 81 are free, so this one must shrink. The
  // next text has ten units, 77 in all, and fits the same room at full size.
  platform::PrintRightAligned(job, 865, 7.7, 130, QStringLiteral("(月) 1234567"), 784);
  platform::PrintRightAligned(job, 965, 7.7, 130, QStringLiteral("(月) 12345"), 884);
  const platform::PrintOps& ops = job.Pages().at(0).ops;
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_LT(ops[0].font().size, 8);
  EXPECT_GE(ops[0].x1, 784);
  // The unit shrinks in step with the font size, which keeps the right end at 865.
  EXPECT_DOUBLE_EQ(ops[0].x1, 865 - 12 * 7.7 * ops[0].font().size / 8);
  EXPECT_EQ(ops[1].font().size, 8);
  EXPECT_DOUBLE_EQ(ops[1].x1, 965 - 10 * 7.7);
  // The smaller size holds for that one figure; the job's own font is back at 8 afterwards.
  EXPECT_EQ(job.Font().size, 8);
}

}  // namespace
