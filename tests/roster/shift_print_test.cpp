// The roster screen's prints driven headless: the print-method dialog and
// the half dialog, the roster print with the dialog's options, the roster
// with the per-hour table, and the per-person table print, down to a PDF.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/files/DeptSettingsFiles.h"
#include "main/CaptionsFit.h"
#include "main/MainWindowFixture.h"
#include "platform/ui/Grid.h"
#include "roster/Shift.h"
#include "roster/RosterKinds.h"
#include "support/PdfText.h"
#include "support/PrintOps.h"

namespace {

using platform::Answer;
using roster::Shift;

// As QString, so that the UTF-8 literals can be compared with captions, recorded texts and shown
// messages.
QString U8(const char* s) {
  return QString::fromUtf8(s);
}

// The blanks at the end belong to the message. APrinterFailureIsOneMessageAndCancelIsSilent
// compares it whole with what was shown, so they must not be trimmed.
const QString kLandscape = U8("印刷の向きを横に指定してください    ");

// 本店 with the kinds 早 (9-17) and 遅 (13-22); today is 2026-03-10, so the
// roster shows March 2026 (closing day 31) unless a test sets another.
class ShiftPrints : public test::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    test::SaveEarlyAndLateKinds(DeptPath("kinmu.dat"));
  }

  // Saves the closing day to the department's file. A test calls it before WithRoster, so that the
  // program finds it when it opens.
  void ClosingDay(int16_t day) {
    core::ClosingDays c;
    c.ClosingDay = day;
    ASSERT_EQ(core::SaveClosingDays(DeptPath("simebi.dat"), c), core::FileResult::Ok);
  }

  // Runs body inside the modal roster, with Command32 already pressed. The handler has to be in
  // place before Command1 is clicked, since that click returns only after the roster has closed.
  // now decides which period is shown.
  void WithRoster(const std::function<void(Shift&)>& body, QDateTime now = test::At(2026, 3, 10, 9, 0)) {
    Open(now);
    modal.Once("Shift", [&](QDialog& d) {
      auto& s = static_cast<Shift&>(d);
      QTest::mouseClick(s.Picture5->findChild<QPushButton*>("Command32"), Qt::LeftButton);
      body(s);
      return QDialog::Rejected;
    });
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
  }

  // 早 into 山田's first day, by a click as the user does it.
  static void PlanEarly(Shift& s) {
    // The kind is chosen first, then the cell that receives it: row 8 is 山田, column 2 the 1st. The
    // click goes to the viewport, whose coordinates visualRect uses. UnsavedChanges is 1
    // afterwards, and the tests that plan set it to 0 before Leave.
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);
    platform::Grid* g = s.Grid1;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier,
                      g->visualRect(g->model()->index(8, 2)).center());
  }

  // Presses 印刷 and lets `choose` answer the print-method dialog.
  void PrintMethod(Shift& s, const std::function<void(QDialog&)>& choose) {
    // Registered before Command7 is pressed, because the dialog runs inside that click. By the
    // time PrintMethod returns the chosen print has run too, so its messages and printer answers
    // must be scripted beforehand or within choose. The dialog's own result is passed on, set by
    // what choose clicked.
    modal.Once("PSentaku", [choose](QDialog& d) {
      choose(d);
      return d.result();
    });
    QTest::mouseClick(B(s, "Command7"), Qt::LeftButton);
  }

  static QPushButton* B(Shift& s, const char* name) { return s.findChild<QPushButton*>(name); }
  static QCheckBox* Box(QDialog& d, const char* name) { return test::Find<QCheckBox>(d, name); }

  static void Leave(Shift& s) {
    s.done(QDialog::Rejected);
  }
};

// The first operation with exactly this text, padding blanks included, or nullptr. The pointer is
// valid only as long as the page.
const platform::PrintOp* TextOp(const platform::PrintPage& p, const QString& text) {
  for (const platform::PrintOp& op : p.ops)
    if (op.kind == platform::PrintOp::Kind::Text && op.text() == text) return &op;
  return nullptr;
}

// For reading a field directly: a missing text records a failure and gives an empty operation, so
// the test goes on instead of reading through nullptr.
const platform::PrintOp& Op(const platform::PrintPage& p, const QString& text) {
  static platform::PrintOp none;
  if (const platform::PrintOp* op = TextOp(p, text)) return *op;
  ADD_FAILURE() << "no text " << text.toStdString();
  return none;
}

TEST_F(ShiftPrints, TheDialogsCarryTheirControls) {
  WithRoster([&](Shift& s) {
    EXPECT_TRUE(B(s, "Command7")->isEnabled());
    // With half printing on, the choice clicked below brings up the half dialog before any print
    // starts.
    m.PrintHalfMonth = true;
    PrintMethod(s, [&](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), U8("印刷方法の選択"));
      EXPECT_EQ(d.size(), QSize(334, 260));
      EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
      EXPECT_EQ(d.palette().color(QPalette::Window), QColor(255, 255, 192));
      const std::pair<const char*, const char*> buttons[] = {
          {"Command1_0", "シフト表だけ"}, {"Command1_1", "時間帯集計表だけ"},
          {"Command1_2", "両方"}, {"Command2", "キャンセル"}};
      for (const auto& [name, caption] : buttons) {
        QPushButton* b = test::Find<QPushButton>(d, name);
        EXPECT_EQ(b->text(), U8(caption));
        EXPECT_TRUE(b->font().bold());
      }
      EXPECT_EQ(test::Find<QPushButton>(d, "Command1_1")->geometry(), QRect(48, 133, 145, 31));
      EXPECT_EQ(Box(d, "Check1")->text(), U8("シフト表には時間で記入する"));
      EXPECT_EQ(Box(d, "Check2")->text(), U8("シフト表を半月単位で印刷する"));
      EXPECT_EQ(test::Find<QLabel>(d, "Label1")->text(),
                U8("(これらが反映されるのは「シフト表だけ」に限ります)"));
      test::ExpectCaptionsFit(d);  // the note whole, on one line
      // Registered from inside the outer dialog's handler, since the half dialog opens during the
      // click on Command1_1 further down.
      modal.Once("frmZenhanKouhan", [](QDialog& h) {
        EXPECT_EQ(h.windowTitle(), U8("印刷範囲の選択"));
        EXPECT_FALSE(h.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(test::Find<QPushButton>(h, "Command1")->toolTip(), U8("1～15日までを印刷します"));
        EXPECT_EQ(test::Find<QPushButton>(h, "Command2")->toolTip(),
                  U8("16日から月末までを印刷します"));
        // Neither Esc nor the close box closes it.
        h.close();
        QTest::keyClick(&h, Qt::Key_Escape);
        EXPECT_TRUE(h.isVisible());
        // Only its two buttons close the dialog. Command2 is the half from the 16th on, which
        // shows up as PrintSecondHalf 1 at the end of the test.
        test::Click(h, "Command2");
        EXPECT_FALSE(h.isVisible());
        return h.result();
      });
      // The per-hour print that follows is cancelled in its printer dialog.
      dialogs.ExpectMessage(kLandscape).ExpectPrinter(std::nullopt);
      test::Click(d, "Command1_1");
    });
    EXPECT_EQ(m.PrintSecondHalf, 1);
    Leave(s);
  });
}

TEST_F(ShiftPrints, TimesPrintingChecksAndLocksHalfPrinting) {
  WithRoster([&](Shift& s) {
    PrintMethod(s, [&](QDialog& d) {
      QCheckBox* times = Box(d, "Check1");
      QCheckBox* halves = Box(d, "Check2");
      EXPECT_FALSE(halves->isChecked());
      QTest::mouseClick(times, Qt::LeftButton);
      // The boxes write to the model at the click, not when the dialog is confirmed. Printing
      // times forces half printing: both options go on and the second box is locked.
      EXPECT_TRUE(m.PrintTimesInRoster);
      EXPECT_TRUE(m.PrintHalfMonth);
      EXPECT_TRUE(halves->isChecked());
      EXPECT_FALSE(halves->isEnabled());
      // Unchecking frees the box and leaves it checked.
      QTest::mouseClick(times, Qt::LeftButton);
      EXPECT_FALSE(m.PrintTimesInRoster);
      EXPECT_TRUE(halves->isEnabled());
      EXPECT_TRUE(halves->isChecked());
      EXPECT_TRUE(m.PrintHalfMonth);
      QTest::mouseClick(halves, Qt::LeftButton);
      EXPECT_FALSE(m.PrintHalfMonth);
      // Times on once more, which turns halves on again after the click above switched them off.
      // The dialog is then cancelled, and the checks below find both options still set.
      QTest::mouseClick(times, Qt::LeftButton);
      test::Click(d, "Command2");
    });
    // Cancelled: nothing printed, the flag back at 0, the options kept.
    EXPECT_EQ(m.PrintDlgCancelled, 0);
    EXPECT_TRUE(m.PrintTimesInRoster);
    EXPECT_TRUE(m.PrintHalfMonth);
    // Opened with times on and halves off, the dialog turns halves on.
    m.PrintHalfMonth = false;
    PrintMethod(s, [&](QDialog& d) {
      EXPECT_TRUE(Box(d, "Check1")->isChecked());
      EXPECT_TRUE(Box(d, "Check2")->isChecked());
      EXPECT_FALSE(Box(d, "Check2")->isEnabled());
      EXPECT_TRUE(m.PrintHalfMonth);
      d.close();  // the close box
    });
    EXPECT_EQ(m.PrintDlgCancelled, 0);
    EXPECT_TRUE(dialogs.Printed().empty());
    // Cancelling ends before the landscape message, so no dialog was shown at all, neither after
    // the button nor after the close box.
    EXPECT_TRUE(dialogs.ShownDialogs().empty());
    Leave(s);
  });
}

TEST_F(ShiftPrints, HalvesAreAskedForEveryChoiceAndTheChoiceRunsItsPrint) {
  WithRoster([&](Shift& s) {
    m.PrintHalfMonth = true;
    // The per-hour print is its own button's; here only that it is pressed.
    QPushButton* hours = B(s, "Command31");
    // Takes all receivers off the button's click, so the real per-hour print does not run and the
    // counter connected below is all that answers. The button is enabled as well, because a
    // disabled one ignores clicks.
    QObject::disconnect(hours, &QPushButton::clicked, nullptr, nullptr);
    hours->setEnabled(true);
    int hourPrints = 0;
    QObject::connect(hours, &QPushButton::clicked, [&] { ++hourPrints; });
    for (int choice = 0; choice < 3; ++choice) {
      SCOPED_TRACE(choice);
      modal.Once("frmZenhanKouhan", [choice](QDialog& h) {
        // The halves alternate over the three rounds, second, first, second, so a PrintSecondHalf
        // left over from the round before would be noticed.
        test::Click(h, choice == 1 ? "Command1" : "Command2");
        return h.result();
      });
      // Choice 1 only presses the replaced button and shows no message. Choices 0 and 2 reach the
      // landscape message and are cancelled in the printer dialog.
      if (choice != 1) dialogs.ExpectMessage(kLandscape).ExpectPrinter(std::nullopt);
      PrintMethod(s, [choice](QDialog& d) {
        test::Click(d, QStringLiteral("Command1_%1").arg(choice));
      });
      EXPECT_EQ(m.PrintChoice, choice);
      EXPECT_EQ(m.PrintSecondHalf, choice == 1 ? 0 : 1);
      EXPECT_EQ(m.PrintDlgCancelled, 0);
    }
    EXPECT_EQ(modal.Opened("frmZenhanKouhan"), 3);
    // Only the per-hour choice presses Command31. "Both" prints its hour table without that
    // button, so the count stays at 1.
    EXPECT_EQ(hourPrints, 1);
    EXPECT_TRUE(dialogs.Printed().empty());
    Leave(s);
  });
}

TEST_F(ShiftPrints, ComingBackFromTheDialogReloadsNothing) {
  WithRoster([&](Shift& s) {
    PlanEarly(s);
    ASSERT_EQ(m.UnsavedChanges, 1);
    PrintMethod(s, [](QDialog& d) { test::Click(d, "Command2"); });
    EXPECT_EQ(m.BackFromPrintDialog, 0);
    // The shift was planned but not saved. Reloading the roster from its files would have emptied
    // this cell, so the mark still being there proves that nothing was reloaded.
    EXPECT_EQ(s.Grid1->TextMatrix(8, 2), U8("早"));
    EXPECT_EQ(m.UnsavedChanges, 1);
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftPrints, TheRosterPrintTakesTheDialogsOptions) {
  WithRoster([&](Shift& s) {
    PlanEarly(s);
    m.PrintHalfMonth = true;
    modal.Once("frmZenhanKouhan", [](QDialog& h) {
      // Command1 is the first half, the 1st to the 15th. The registration comes before
      // PrintMethod, which runs the whole chain of dialogs.
      test::Click(h, "Command1");
      return h.result();
    });
    dialogs.ExpectMessage(kLandscape, Answer::Ok, platform::Buttons::Ok).ExpectPrinter();
    PrintMethod(s, [](QDialog& d) { test::Click(d, "Command1_0"); });
    ASSERT_EQ(dialogs.Printed().size(), 1u);
    const platform::PrintDocument& doc = dialogs.Printed()[0];
    EXPECT_EQ(doc.orientation, platform::Orientation::Landscape);
    ASSERT_EQ(doc.pages.size(), 1u);
    const platform::PrintPage& p = doc.pages[0];
    EXPECT_NE(TextOp(p, U8("本店  ：  2026 年  3 月の出勤表 1/ 1")), nullptr);
    EXPECT_NE(TextOp(p, U8("山田太郎")), nullptr);
    EXPECT_EQ(Op(p, U8("早")).x1, 340);  // half-period columns
    // The 16th belongs to the other half and must have no day heading. The text is searched with
    // the blank the day numbers are padded with.
    EXPECT_EQ(TextOp(p, " 16"), nullptr);
    // The 1st is in grid column 2, so the 15th, the last day printed, is in column 16.
    EXPECT_EQ(s.Grid1->Col(), 16);  // the grid's column followed the printed days
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftPrints, RosterAndHourTableReadThePerHourGrid) {
  WithRoster([&](Shift& s) {
    PlanEarly(s);
    // A single message and a single printer dialog: the roster and the hour table go out as one
    // document.
    dialogs.ExpectMessage(kLandscape).ExpectPrinter();
    PrintMethod(s, [](QDialog& d) { test::Click(d, "Command1_2"); });
    ASSERT_EQ(dialogs.Printed().size(), 1u);
    const platform::PrintPage& p = dialogs.Printed()[0].pages[0];
    EXPECT_EQ(dialogs.Printed()[0].docName, U8("本店 ： 2026 年 3 月の出勤表"));
    const platform::PrintOp* title = TextOp(p, U8(" 時間別集計表 1/ 1"));
    ASSERT_NE(title, nullptr);
    // The 12-point title ends above the day numbers 30 units below it.
    const QRectF box = test::TextBox(dialogs.Printed()[0], *title);
    EXPECT_LE(box.bottom(), title->y1 + 30);
    // Looks for a text exactly 30 units below the title in the first day column, x 350. Without it
    // the height check above would compare with an empty row.
    bool dayUnderTitle = false;
    for (const platform::PrintOp& op : p.ops)
      if (op.kind == platform::PrintOp::Kind::Text && op.y1 == title->y1 + 30 && op.x1 == 350)
        dayUnderTitle = true;
    EXPECT_TRUE(dayUnderTitle);
    // 山田 at work from 9 to 17 on the 1st: 1 in the hour of 9, as the grid shows.
    const platform::PrintOp* nine = TextOp(p, U8(" 9:00～ 10:00"));
    ASSERT_NE(nine, nullptr);
    bool counted = false;
    // The cell of the 1st ends at 342 + 50, and one character takes 11 units, so the "1" starts at
    // 381. The last "1" on the row decides: one drawn afterwards in another column turns counted
    // false again.
    for (const platform::PrintOp& op : p.ops)
      if (op.kind == platform::PrintOp::Kind::Text && op.y1 == nine->y1 && op.text() == "1")
        counted = op.x1 == 342 + 50 - 11;
    EXPECT_TRUE(counted);
    EXPECT_FALSE(s.Grid7->isHidden());
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftPrints, PerPersonTablePrintsTheGridUnderItsTitle) {
  // Closing on the 20th, with 10 January 2026 as today, gives a period from 21 December to 20
  // January, so the title has to name two years.
  ClosingDay(20);
  WithRoster(
      [&](Shift& s) {
        QTest::mouseClick(B(s, "Command22"), Qt::LeftButton);
        // Cleared by hand so that the 2025 checked below can only come from the print itself.
        s.PrevPeriodYear = 0;
        dialogs.ExpectMessage(U8("A4用紙で印刷の向きを横に指定してください")).ExpectPrinter();
        QTest::mouseClick(B(s, "Command24"), Qt::LeftButton);
        ASSERT_EQ(dialogs.Printed().size(), 1u);
        const platform::PrintPage& p = dialogs.Printed()[0].pages[0];
        EXPECT_NE(TextOp(p, U8("本店  ：  2025 年  12 月～ 2026 年  1 月の人別出勤集計表 1/ 1")),
                  nullptr);
        // The person's name is followed by a pair of brackets, which are empty here.
        EXPECT_NE(TextOp(p, U8("山田太郎()")), nullptr);
        EXPECT_NE(TextOp(p, U8("遅")), nullptr);
        EXPECT_EQ(s.PrevPeriodMonth, 12);
        EXPECT_EQ(s.PrevPeriodYear, 2025);
        EXPECT_FALSE(s.Grid4->isHidden());
        Leave(s);
      },
      test::At(2026, 1, 10, 9, 0));
}

TEST_F(ShiftPrints, APrinterFailureIsOneMessageAndCancelIsSilent) {
  WithRoster([&](Shift& s) {
    QTest::mouseClick(B(s, "Command22"), Qt::LeftButton);
    // The first half of the test: this print is cancelled, and the full list of messages compared
    // below shows that nothing followed its paper message.
    dialogs.ExpectMessage(U8("A4用紙で印刷の向きを横に指定してください")).ExpectPrinter(std::nullopt);
    QTest::mouseClick(B(s, "Command24"), Qt::LeftButton);
    dialogs.ExpectMessage(kLandscape)
        .ExpectPrinter()
        .FailNextPrint()
        .ExpectMessage(U8("プリンターが接続されていません"), Answer::Ok, platform::Buttons::Ok);
    std::vector<int16_t> flag;  // MessageShowing while each message is up
    // Installed only now, so flag covers the failing print alone: the landscape message and the
    // error, two entries of 1. The paper message before it is not recorded.
    dialogs.OnMessage([&](const QString&) { flag.push_back(s.MessageShowing); });
    PrintMethod(s, [](QDialog& d) { test::Click(d, "Command1_0"); });
    EXPECT_EQ(flag, (std::vector<int16_t>{1, 1}));
    const std::vector<QString> shown{U8("A4用紙で印刷の向きを横に指定してください"), kLandscape,
                                     U8("プリンターが接続されていません")};
    // Comparing the whole list checks the order and also that the failure was reported just once.
    EXPECT_EQ(dialogs.Shown(), shown);
    EXPECT_EQ(s.MessageShowing, 0);
    Leave(s);
  });
}

TEST_F(ShiftPrints, TheRosterAsPdf) {
  // Skipped before the roster is opened, since all this test looks at is the text read back from
  // the PDF.
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const std::filesystem::path pdf = dir.Drive() / "roster.pdf";
  WithRoster([&](Shift& s) {
    PlanEarly(s);
    platform::PrintTarget target;
    target.pdfPath = QString::fromStdString(pdf.string());
    dialogs.ExpectMessage(kLandscape).ExpectPrinter(target);
    PrintMethod(s, [](QDialog& d) { test::Click(d, "Command1_0"); });
    m.UnsavedChanges = 0;
    Leave(s);
  });
  const QString text = test::PdfText(pdf);
  // In the extracted text the title is looked for without blanks and with an ASCII colon, where
  // the recorded operation has blanks and a full-width one.
  EXPECT_TRUE(text.contains(U8("本店:2026年3月の出勤表1/1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(U8("山田太郎")));
  EXPECT_TRUE(text.contains(U8("早")));
}

}  // namespace
