// The roster-row timecard viewer (timecard4), its print and the main
// window's hidden button that opens it.
#include <QProcess>

#include "period/PayPeriod.h"
#include "support/PdfText.h"
#include "timecard/DayGrid.h"
#include "timecard/TimecardFixture.h"
#include "timecard/timecard4.h"

namespace {

using test::kPortrait;
using test::U;

// Fixture for the viewer tests. The form lives in rows and works on the fixture's model m, so a
// test drives the form and then checks m, the widgets or the files on disk.
class RosterRows : public test::TimecardFixture {
 protected:
  void TearDown() override {
    // The form is destroyed before the base class tears down the model and folders it was opened
    // on.
    rows.reset();
    TimecardFixture::TearDown();
  }
  // Sets today and the selected row first, because the load takes its month and starting row from
  // them. A second call replaces the earlier form, so references to that one must not be used
  // afterwards.
  timecard::timecard4& OpenRows(int y, int mo, int d, int32_t selected = 0) {
    SetToday(y, mo, d);
    m.SelectedStaff = selected;
    rows = std::make_unique<timecard::timecard4>(m);
    rows->Form_Load();
    rows->show();
    return *rows;
  }
  QLineEdit* IdBox() { return Find<QLineEdit>(rows.get(), "Text1"); }
  // Reads the month back from disk rather than from the model, so a test sees what was really
  // written. EXPECT is used because ASSERT cannot return from a function that has a result.
  core::MonthState ReadMonth(int y, int mo) {
    core::MonthState s;
    EXPECT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(y, mo)), s), core::FileResult::Ok);
    return s;
  }

  std::unique_ptr<timecard::timecard4> rows;
};

TEST_F(RosterRows, AMonthWithoutAFileListsTheActiveEmployeesAndClosingCreatesIt) {
  timecard::timecard4& form = OpenRows(2007, 8, 1);
  EXPECT_EQ(m.CurMonth, 8);  // today's month whatever the closing day
  QComboBox* list = Find<QComboBox>(&form, "Combo1");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->itemText(1), U("1"));
  // No row is chosen after the load, so the grid has just its two heading rows and the ID box is
  // locked.
  EXPECT_EQ(list->currentIndex(), -1);
  EXPECT_EQ(Grid(&form)->Rows(), 2);
  EXPECT_FALSE(IdBox()->isEnabled());
  EXPECT_EQ(IdBox()->text(), QString());
  Choose(&form, 1);
  platform::Grid* g = Grid(&form);
  // Two heading rows and the days 21 July to 20 August: 11 + 20 = 31.
  ASSERT_EQ(g->Rows(), 2 + 31);
  EXPECT_EQ(g->TextMatrix(2, 2), U("0"));
  EXPECT_EQ(g->CellBackColorAt(2, 2), QColor(Qt::white));
  EXPECT_EQ(IdBox()->text(), U("102"));
  EXPECT_EQ(form.windowTitle(), U("1 さんのタイムカード：  2007 年  7 月～ 8 月のタイムカード"));
  // The load alone must not create the file. It appears when the form closes.
  ASSERT_FALSE(std::filesystem::exists(DeptPath(core::MonthFile(2007, 8))));
  form.reject();
  const core::MonthState aug = ReadMonth(2007, 8);
  EXPECT_EQ(aug.RosterIds, (std::vector<int32_t>{101, 102}));
}

TEST_F(RosterRows, TheIdBoxChangesOnlyTheRowShownAndOnlyTheClosingMonthsFile) {
  timecard::timecard4& form = OpenRows(2007, 5, 1);
  Choose(&form, 0);
  QLineEdit* id = IdBox();
  ASSERT_EQ(id->text(), U("101"));
  // With the old ID selected, the first key replaces 101 instead of adding to it.
  id->selectAll();
  // The steps build on each other: 1, then 12, then two backspaces empty the box and store 0.
  // Letters also count as 0, and fractions round half to even, so 2.5 gives 2 and 3.5 gives 4.
  const struct {
    const char* keys;
    int32_t stored;
  } kSteps[] = {{"1", 1}, {"2", 12}, {"\b\b", 0}, {"abc", 0}, {"\b\b\b2.5", 2}, {"\b\b\b3.5", 4}};
  for (const auto& step : kSteps) {
    for (char c : std::string(step.keys)) {
      if (c == '\b') {
        QTest::keyClick(id, Qt::Key_Backspace);
      } else {
        QTest::keyClick(id, c);
      }
    }
    EXPECT_EQ(m.RosterIds[0], step.stored) << step.keys;
  }
  id->selectAll();
  QTest::keyClicks(id, "99999999999");  // more than a person ID holds
  // Of the eleven nines typed the box keeps nine, a number that still fits an int32_t. Ten nines
  // would not.
  EXPECT_EQ(id->text(), U("999999999"));
  EXPECT_EQ(m.RosterIds[0], 999999999);
  id->selectAll();
  QTest::keyClicks(id, "7");
  form.reject();
  EXPECT_EQ(ReadMonth(2007, 5).RosterIds, (std::vector<int32_t>{7, 102}));
  // The period also covers days of April, yet April's file keeps its old ID.
  EXPECT_EQ(ReadMonth(2007, 4).RosterIds, (std::vector<int32_t>{101, 102}));
}

// 佐藤's row of May given 山田's ID in the ID box is 山田's row from then on:
// the viewer closed writes May with 山田 twice, and opened again it reads
// May with him on one row, tells it once and writes it so; 佐藤 is appended
// again with an empty row.
TEST_F(RosterRows, ARowGivenAnotherPersonsIdIsJoinedWithHisAtTheNextRead) {
  timecard::timecard4& form = OpenRows(2007, 5, 1);
  // 102 has a confirmed record, so choosing the row raises this message. It has to be expected
  // before the choice.
  dialogs.ExpectMessage(U("給料確定データがあるので、そちらを表示します。"));
  Choose(&form, 1);
  QLineEdit* id = IdBox();
  ASSERT_EQ(id->text(), U("102"));
  id->selectAll();
  QTest::keyClicks(id, "101");
  form.reject();
  {
    // The file holds him twice; its reader joins them.
    core::MonthState may;
    core::MonthFileSeen seen;
    ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 5)), may, seen),
              core::FileResult::Ok);
    EXPECT_EQ(seen.Joined, (std::vector<core::RowJoin>{{101, 2, {}}}));
  }
  // Expected before the form is opened, because the message comes up during the load.
  dialogs.ExpectMessage(
      U("2007年5月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。\n山田"),
      platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
  timecard::timecard4& again = OpenRows(2007, 5, 1);
  EXPECT_EQ(dialogs.Remaining(), 0u);
  // The joined month is already back on disk before the form closes. 102 is at this point a row of
  // the model alone and reaches the file with the close below.
  EXPECT_EQ(ReadMonth(2007, 5).RosterIds, (std::vector<int32_t>{101}));
  EXPECT_EQ(m.RosterIds, (std::vector<int32_t>{101, 102}));
  Choose(&again, 0);
  // Grid row 2 is 21 April, so 30 April is row 11, 1 May is row 12 and 10 May is row 21.
  EXPECT_EQ(Grid(&again)->TextMatrix(21, 2), U("22"));  // his 10 May
  again.reject();
  EXPECT_EQ(ReadMonth(2007, 5).RosterIds, (std::vector<int32_t>{101, 102}));
}

// Typed full-width, with the input method on, a number finds the row the
// half-width number finds, also for a number stored full-width.
TEST_F(RosterRows, TheSearchFindsANumberTypedFullWidth) {
  // Saved before the form opens, so that the load meets the full-width number.
  staff[1].StaffTexts[core::staff_text::kEmployeeNumber] = "００１３";
  SaveStaff();
  timecard::timecard4& form = OpenRows(2007, 5, 1);
  SearchesFindFullWidthNumbers(&form, 0, 1, U("給料確定データがあるので、そちらを表示します。"));
  EXPECT_EQ(IdBox()->text(), U("102"));
}

TEST_F(RosterRows, MonthStepsWrapTheYearAndLeaveNoRowChosen) {
  timecard::timecard4& form = OpenRows(2008, 1, 10);
  Choose(&form, 0);
  // Command7 steps one month back and Command8 one forward. From January 2008 the year has to
  // change along with the month, in both directions.
  Press(&form, "Command7");
  EXPECT_EQ(m.CurYear, 2007);
  EXPECT_EQ(m.CurMonth, 12);
  EXPECT_EQ(m.ViewMonth, 12);
  EXPECT_EQ(Find<QComboBox>(&form, "Combo1")->currentIndex(), -1);
  EXPECT_EQ(Grid(&form)->Rows(), 2);
  EXPECT_FALSE(IdBox()->isEnabled());
  Press(&form, "Command8");
  EXPECT_EQ(m.CurYear, 2008);
  EXPECT_EQ(m.CurMonth, 1);
}

TEST_F(RosterRows, AReloadStartsOnTheSelectedRowADepartmentChosenByHandOnRowZero) {
  timecard::timecard4& form = OpenRows(2007, 5, 1, 1);
  EXPECT_EQ(m.CurRow, 1);
  QComboBox* depts = Find<QComboBox>(&form, "Combo2");
  // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the test
  // emits it itself.
  emit depts->activated(0);
  EXPECT_EQ(m.CurRow, 0);
}

TEST_F(RosterRows, AMissingEmployeeIsAppendedAfterThePeriodWithEmptyDays) {
  // 伊藤 works on 22 April but has no row in May.
  AddStaff(104, "伊藤", "0015");
  SaveStaff();
  core::MonthState april;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 4)), april), core::FileResult::Ok);
  // April already holds 101 and 102, so the new row has index 2.
  core::AppendRosterRow(april, 104);
  SetDay(april.MonthData[2], 22, {9, 0, 0, 0, 0, 0, 17, 0});
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 4)), april), core::FileResult::Ok);
  timecard::timecard4& form = OpenRows(2007, 5, 1);
  // The appended employee is not counted here, although the list below offers three rows.
  EXPECT_EQ(m.PeriodRowCount, 2);
  ASSERT_EQ(Find<QComboBox>(&form, "Combo1")->count(), 3);
  Choose(&form, 2);
  // His April file has 09:00 to 17:00 on this day, but a row appended for want of one in May
  // starts empty and does not pick up April's stamps.
  EXPECT_EQ(Grid(&form)->TextMatrix(3, 2), U("0"));  // 22 April
  EXPECT_EQ(m.PeriodData[2], core::RosterRecord{});
  EXPECT_EQ(IdBox()->text(), U("104"));
}

TEST_F(RosterRows, AJanuaryPeriodWithClosingDay25StartsOn26December) {
  core::ClosingDays c;
  c.ClosingDay = 25;
  ASSERT_EQ(core::SaveClosingDays(DeptPath("simebi.dat"), c), core::FileResult::Ok);
  // 30 January is past the closing day, and the viewer still opens January, the month of today's
  // date.
  timecard::timecard4& form = OpenRows(2008, 1, 30);
  EXPECT_EQ(m.CurMonth, 1);
  Choose(&form, 0);
  platform::Grid* g = Grid(&form);
  // 26 to 31 December are 6 days and 1 to 25 January are 25, which makes 31 below the two heading
  // rows.
  ASSERT_EQ(g->Rows(), 2 + 31);
  EXPECT_EQ(g->TextMatrix(2, 0), U(" 12月 26日"));
  EXPECT_EQ(g->TextMatrix(7, 0), U(" 12月 31日"));
  EXPECT_EQ(g->TextMatrix(8, 0), U(" 1月 1日"));
  EXPECT_EQ(form.windowTitle(),
            U("0 さんのタイムカード：  2007 年  12 月～ 2008 年  1 月のタイムカード"));
}

TEST_F(RosterRows, EachRowShowsItsOwnPersonsConfirmedPayAndNumber) {
  // May: 佐藤 first; his confirmed record is shown with his ID in the box.
  core::MonthState may;
  core::AppendRosterRow(may, 102);
  core::AppendRosterRow(may, 101);
  core::AppendRosterRow(may, 999);
  SetDay(may.MonthData[1], 10, {22, 0, 0, 0, 0, 0, 6, 0});
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 5)), may), core::FileResult::Ok);
  timecard::timecard4& form = OpenRows(2007, 5, 1);
  // Each entry is the position in the staff list of the row's person: 102 is at 1 and 101 at 0.
  // Nobody has the ID 999, which gives -1.
  EXPECT_EQ(form.RowPersons(), (std::vector<int32_t>{1, 0, -1}));
  dialogs.ExpectMessage(U("給料確定データがあるので、そちらを表示します。"));
  Choose(&form, 0);
  EXPECT_EQ(Grid(&form)->TextMatrix(2, 2), U("8"));
  EXPECT_EQ(IdBox()->text(), U("102"));
  // No message is expected here, since this row's person has no confirmed record.
  Choose(&form, 1);
  EXPECT_EQ(Grid(&form)->TextMatrix(21, 2), U("22"));
  EXPECT_EQ(Grid(&form)->CellBackColorAt(21, 2), timecard::kEvenStampsColour);
  // A row of nobody shows nothing and prints nothing.
  Choose(&form, 2);
  EXPECT_EQ(IdBox()->text(), U("101"));
  // The title names the row by its number, not the person. The ID box and title still show row 1,
  // because choosing row 2 changed neither.
  EXPECT_TRUE(form.windowTitle().startsWith(U("1 さん")));
  form.Command2_Click();
  // The one dialog is the confirmed pay message from row 0. The print button added none.
  EXPECT_TRUE(dialogs.ShownDialogs().size() == 1u);
}

TEST_F(RosterRows, ThePrintHeadsTheRowsOwnNumberAndGoesToAPdf) {
  timecard::timecard4& form = OpenRows(2007, 5, 1);
  form.Command2_Click();  // no row chosen: nothing happens
  EXPECT_TRUE(dialogs.ShownDialogs().empty());
  Choose(&form, 0);
  dialogs.ExpectMessage(kPortrait).ExpectPrinter(std::nullopt);  // Cancel: silent
  form.Command2_Click();
  EXPECT_TRUE(dialogs.Printed().empty());
  platform::PrintTarget pdf;
  pdf.pdfPath = QString::fromStdString((dir.Drive() / "rows.pdf").string());
  dialogs.ExpectMessage(kPortrait).ExpectPrinter(pdf);
  Press(&form, "Command2");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  std::vector<QString> texts;
  // Collects the texts in drawing order, so the heading comes first, then the column titles, and
  // the first day at index 9.
  for (const platform::PrintOp& op : dialogs.Printed()[0].pages[0].ops)
    if (!op.text().isEmpty()) texts.push_back(op.text());
  ASSERT_GE(texts.size(), 11u);
  EXPECT_EQ(texts[0], U("社員コード; 0012   0 さん ：  2007 年  4 月～ 5 月のタイムカード"));
  EXPECT_EQ(texts[1], U("出勤時間"));
  EXPECT_EQ(texts[9], U(" 4月 21日"));
  EXPECT_EQ(form.PrevMonthNum(), 4);
  // The drawn texts are checked by now, so without the tool just the reading of the PDF itself is
  // skipped.
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  const QString text = test::PdfText(dir.Drive() / "rows.pdf");
  EXPECT_TRUE(text.contains(U("0012"))) << text.toStdString();
  EXPECT_TRUE(text.contains(U("月のタイムカード"))) << text.toStdString();
}

TEST_F(RosterRows, ClosingNeverWritesOverADamagedFileNorWithoutADepartment) {
  const std::string may = core::MonthFile(2007, 5);
  // Written before the form opens, so that the load finds the file unreadable and remembers not to
  // write it on closing.
  dir.WriteBytes("qxvemo/本店/" + may, "garbage");
  dialogs.ExpectMessage(U("ファイル（" + may + "）が壊れている可能性があるため読み込めませんでした。"
                          "このファイルには書き込みません。"));
  OpenRows(2007, 5, 1).reject();
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/" + may), "garbage");
  // No department: nothing is loaded and nothing written.
  m.CurDept = 5;
  OpenRows(2007, 9, 1).reject();
  EXPECT_FALSE(std::filesystem::exists(DeptPath(core::MonthFile(2007, 9))));
}

TEST_F(RosterRows, AFailedWriteIsTold) {
  timecard::timecard4& form = OpenRows(2007, 8, 1);
  const std::string aug = core::MonthFile(2007, 8);
  // The save goes through this temporary name. A folder there that is not empty cannot be replaced
  // by a file, which makes the write fail.
  std::filesystem::create_directories(DeptPath("." + aug + ".tmp") / "x");
  // The folder in the way is named.
  dialogs.ExpectMessage(U("ファイル（" + aug + "）に書き込めませんでした。\n保存に使う名前のフォルダ（" +
                          DeptPath("." + aug + ".tmp").string() +
                          "）があるため書き込めません。中を確認して、別の場所へ移すか削除してください。"));
  form.reject();
  EXPECT_FALSE(std::filesystem::exists(DeptPath(aug)));
}

}  // namespace
