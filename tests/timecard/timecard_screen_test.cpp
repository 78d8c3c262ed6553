// The timecard screen and the viewer, driven as a user drives them.
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>

#include "core/files/ConfirmedPayFile.h"
#include "core/files/GlobalFiles.h"
#include "pay/IncomeTax.h"
#include "platform/Cp932.h"
#include "platform/Display.h"
#include "support/FigureText.h"
#include "support/FirstStartScript.h"
#include "support/FolderFiles.h"
#include "support/PdfText.h"
#include "support/PrintOps.h"
#include "support/Typing.h"
#include "timecard/DayGrid.h"
#include "timecard/TimecardFixture.h"

namespace {

using platform::Answer;
using test::kConfirmedShown;
using test::kPortrait;
using test::U;

const QString kSaveQuestion = QString::fromUtf8("本店のシフトの内容に変更があります。保存しますか？");
const QString kSaveAgain =
    QString::fromUtf8("本当に保存しませんか？保存しない場合は「はい」を押してください");
const QString kNoData = QString::fromUtf8("その人の勤務データはありません");

class TimecardScreen : public test::TimecardFixture {};

// A department table edited by hand may name a folder outside the data
// folder: both timecard windows name that department once when it is chosen,
// read nothing of it and write nothing outside the data folder.
class UnusableDepartment : public test::TimecardFixture {
 protected:
  void SetUp() override {
    TimecardFixture::SetUp();
    core::DepartmentTable t;
    for (const char* name : {kDept, "../外"}) {
      core::DepartmentRecord r;
      r.DeptName = name;
      r.DeptId = static_cast<int32_t>(t.Departments.size()) + 1;
      t.Departments.push_back(r);
    }
    core::CopyDepartmentLists(t);
    ASSERT_EQ(core::SaveDepartments(dir.DataRoot() / "rozive.dat", t), core::FileResult::Ok);
  }
  void ChooseUnusable(QWidget* form) {
    ChooseUnusableMessage();
    QComboBox* c = Find<QComboBox>(form, "Combo2");
    c->setCurrentIndex(1);
    emit c->activated(1);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(Find<QComboBox>(form, "Combo1")->count(), 0);
  }
  // Chooses the department, goes to the next month (which loads it again:
  // named again, nothing read) and closes the window. Closing may write the
  // master and the settings, nothing else.
  void StepMonthAndClose(QDialog& form) {
    ChooseUnusable(&form);
    auto before = test::Tree(dir.Drive());
    ChooseUnusableMessage();
    Press(&form, "Command8");
    EXPECT_EQ(dialogs.Remaining(), 0u);
    form.reject();
    EXPECT_FALSE(std::filesystem::exists(dir.Drive() / "外"));
    auto after = test::Tree(dir.Drive());
    for (const char* global : {"qxvemo/rozive.dat", "qxvemo/tcdt.dat"}) {
      before.erase(global);
      after.erase(global);
    }
    EXPECT_TRUE(after == before);
  }
  void ChooseUnusableMessage() {
    dialogs.ExpectMessage(U("部署「../外」の名前はフォルダ名に使えないため、"
                            "この部署のデータは読み書きできません。"));
  }
};

TEST_F(UnusableDepartment, TheTimecardNamesItAndWritesNothingOfIt) {
  StepMonthAndClose(Open());
}

TEST_F(UnusableDepartment, TheViewerNamesItAndWritesNothingOfIt) {
  StepMonthAndClose(OpenViewer());
}

TEST_F(TimecardScreen, OpensOnThePeriodHoldingToday) {
  timecard::timecard& form = Open(0, 2007, 4, 21);
  EXPECT_EQ(m.CurYear, 2007);
  EXPECT_EQ(m.CurMonth, 5);
  EXPECT_EQ(form.windowTitle(),
            U("山田 さんのタイムカード：  2007 年  4 月～ 5 月のタイムカード"));
  platform::Grid* g = Grid(&form);
  ASSERT_EQ(g->Rows(), 2 + 30);
  EXPECT_EQ(g->TextMatrix(2, 0), U(" 4月 21日"));
  EXPECT_EQ(g->TextMatrix(2, 1), U("土"));
  EXPECT_EQ(g->TextMatrix(2, 2), U("9"));
  EXPECT_EQ(g->TextMatrix(2, 9), U("0"));
  EXPECT_EQ(g->TextMatrix(31, 0), U(" 5月 20日"));
  tc.reset();
  Open(0, 2007, 4, 20);
  EXPECT_EQ(m.CurMonth, 4);
}

// 山田 listed twice in April and in May, 28 April and 12 May on his later
// rows, 21 April on his first: the first screen to open reads both months
// with him on one row, writes them so and tells it once; both his timecard
// and the viewer show every day of his; a time typed for 29 April on his
// card is saved into his one April row beside them.
TEST_F(TimecardScreen, APersonOnTwoRowsIsShownOnOneRowWithTheDaysOfBothAndSavedIntoIt) {
  core::MonthState april, may;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 4)), april), core::FileResult::Ok);
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 5)), may), core::FileResult::Ok);
  SetDay(april.MonthData[core::AppendRosterRow(april, 101)], 28, {8, 30, 0, 0, 0, 0, 17, 0});
  SetDay(may.MonthData[core::AppendRosterRow(may, 101)], 12, {7, 0, 0, 0, 0, 0, 15, 0});
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 4)), april), core::FileResult::Ok);
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 5)), may), core::FileResult::Ok);
  const auto shows = [&](QWidget* form) {
    platform::Grid* g = Grid(form);
    ASSERT_EQ(g->TextMatrix(9, 0), U(" 4月 28日"));
    EXPECT_EQ(g->TextMatrix(9, 2), U("8"));
    EXPECT_EQ(g->TextMatrix(23, 2), U("7"));  // 12 May
    EXPECT_EQ(g->TextMatrix(2, 2), U("9"));   // 21 April, from his first April row
  };
  dialogs.ExpectMessage(
      QString::fromUtf8(
          "2007年5月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。"
          "\n山田\n\n"
          "2007年4月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。"
          "\n山田"),
      Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
  shows(&OpenViewer(0, 2007, 5, 1));
  EXPECT_EQ(dialogs.Remaining(), 0u);
  timecard::timecard& form = Open(0, 2007, 5, 1);
  shows(&form);
  TypeInto(10, 2, "8");  // 29 April
  dialogs.ExpectMessage(kSaveQuestion, Answer::Yes);
  Press(&form, "Command8");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  core::MonthState saved;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 4)), saved), core::FileResult::Ok);
  ASSERT_EQ(saved.RosterIds, (std::vector<int32_t>{101, 102}));
  EXPECT_EQ(saved.MonthData[0].CardInHour[29], 8);
  EXPECT_EQ(saved.MonthData[0].CardInHour[28], 8);
  EXPECT_EQ(saved.MonthData[0].CardInHour[21], 9);
  EXPECT_TRUE(saved.MonthData[1] == april.MonthData[1]);
}

// May's month file at its 1,001 rows has no room for a new employee: the
// timecard and the viewer each name him on opening, and the file keeps its rows.
TEST_F(TimecardScreen, AFullMonthRosterNamesWhoCouldNotBeAddedOnBothScreens) {
  const std::filesystem::path path = DeptPath(core::MonthFile(2007, 5));
  core::MonthState may;
  ASSERT_EQ(core::LoadMonthData(path, may), core::FileResult::Ok);
  for (int32_t id = 5000; may.RosterCount < 1001; ++id) core::AppendRosterRow(may, id);
  ASSERT_EQ(core::SaveMonthData(path, may), core::FileResult::Ok);
  AddStaff(104, "新人", "0015");
  SaveStaff();
  period::RosterCompletion added;
  added.NotAdded = {"新人"};
  const QString told = U(period::NotAddedText(added));
  for (bool viewer : {false, true}) {
    SCOPED_TRACE(viewer ? "timecard3" : "timecard");
    dialogs.ExpectMessage(told, Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
    if (viewer)
      OpenViewer(0, 2007, 4, 21);
    else
      Open(0, 2007, 4, 21);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    core::MonthState after;
    EXPECT_EQ(core::LoadMonthData(path, after), core::FileResult::Ok);
    EXPECT_EQ(after.RosterIds, may.RosterIds);
  }
}

// April's month file at its 1,001 rows has no row for 新人, employed since
// May: a day of April typed on his timecard is refused at once, naming him
// and the month, and the cell keeps what it held, not marked typed. His May
// day and 山田's edit made later are saved with はい; April stays as it was.
TEST_F(TimecardScreen, ADayOfAFullMonthWithoutTheirRowIsRefusedWhereItIsTyped) {
  AddStaff(104, "新人", "0015");
  SaveStaff();
  FillMonth(2007, 4);
  timecard::timecard& form = Open(3, 2007, 4, 21);
  ASSERT_EQ(dialogs.Remaining(), 0u);
  platform::Grid* g = Grid(&form);
  ASSERT_EQ(g->TextMatrix(6, 0), U(" 4月 25日"));
  ASSERT_EQ(g->TextMatrix(16, 0), U(" 5月 5日"));
  const int32_t row = m.PeriodRowCount - 1;
  ASSERT_EQ(m.PeriodIds[static_cast<size_t>(row)], 104);

  dialogs.ExpectMessage(NoRoomText("2007年4月", "新人"), Answer::Ok, platform::Buttons::Ok,
                        platform::Icon::Exclamation);
  ClickAndType(&form, 6, 2, U("9"));
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(g->TextMatrix(6, 2), U("0"));
  EXPECT_NE(g->CellBackColorAt(6, 2), timecard::kTypedColour);
  EXPECT_FALSE(m.PeriodData[static_cast<size_t>(row)].HandEdited[5][0]);
  EXPECT_EQ(form.GridEdited(), 0);

  ClickAndType(&form, 16, 2, U("9"));  // 5 May: his own row
  EXPECT_EQ(g->TextMatrix(16, 2), U("9"));
  EXPECT_EQ(g->CellBackColorAt(16, 2), timecard::kTypedColour);
  QComboBox* people = Find<QComboBox>(&form, "Combo1");
  people->setFocus();
  QTest::keyClick(people, Qt::Key_Home);  // 山田
  ASSERT_EQ(m.CurRow, 0);
  ClickAndType(&form, 17, 2, U("8"));  // 6 May
  ClickAndType(&form, 7, 2, U("7"));   // 26 April: 山田 has his row
  EXPECT_EQ(dialogs.Remaining(), 0u);

  dialogs.ExpectMessage(kSaveQuestion, Answer::Yes);
  Press(&form, "Command8");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(m.CurMonth, 6);
  core::MonthState may;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 5)), may), core::FileResult::Ok);
  const int32_t newcomer = core::FindRosterRow(may, 104);
  ASSERT_GE(newcomer, 0);
  EXPECT_EQ(may.MonthData[static_cast<size_t>(newcomer)].CardInHour[5], 9);
  EXPECT_TRUE(may.MonthData[static_cast<size_t>(newcomer)].HandEdited[5][0]);
  EXPECT_EQ(may.MonthData[0].CardInHour[6], 8);
  core::MonthState saved;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 4)), saved), core::FileResult::Ok);
  EXPECT_EQ(saved.RosterCount, 1001);
  EXPECT_EQ(core::FindRosterRow(saved, 104), -1);
  EXPECT_EQ(saved.MonthData[0].CardInHour[26], 7);
}

// A 0 typed into a day of April for 新人, whom April's full file has no row
// for, stores nothing there, however it is written: nothing is refused, the
// cell shows it typed, and the save asks nothing of April and names nothing.
TEST_F(TimecardScreen, ANoughtTypedOnADayWithoutRoomIsTakenUnasked) {
  AddStaff(104, "新人", "0015");
  SaveStaff();
  FillMonth(2007, 4);
  timecard::timecard& form = Open(3, 2007, 4, 21);
  platform::Grid* g = Grid(&form);
  ASSERT_EQ(g->TextMatrix(6, 0), U(" 4月 25日"));
  const struct {
    int col;
    const char* typed;
  } cases[] = {{2, "0"}, {3, "00"}, {4, "0.4"}, {5, "-0"}, {6, "０"}};
  for (const auto& c : cases) {
    ClickAndType(&form, 6, c.col, U(c.typed));
    EXPECT_EQ(dialogs.Remaining(), 0u) << c.typed;
    EXPECT_EQ(g->CellBackColorAt(6, c.col), timecard::kTypedColour) << c.typed;
  }
  EXPECT_EQ(g->TextMatrix(6, 4), U("0.4"));
  EXPECT_EQ(g->TextMatrix(6, 6), U("0"));

  dialogs.ExpectMessage(kSaveQuestion, Answer::Yes);
  Press(&form, "Command6");  // 戻る
  EXPECT_EQ(dialogs.Remaining(), 0u);
  core::MonthState april;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 4)), april), core::FileResult::Ok);
  EXPECT_EQ(april.RosterCount, 1001);
  EXPECT_EQ(core::FindRosterRow(april, 104), -1);
}

// April's month file one row short of its 1,001 has no row for 新人一 or
// 新人二 (Staff 3 and 4), employed since May: the last free row is for the
// first of them to enter a day of April.
class OneFreeRowInApril : public TimecardScreen {
 protected:
  void SetUp() override {
    TimecardScreen::SetUp();
    AddStaff(104, "新人一", "0015");
    AddStaff(105, "新人二", "0016");
    SaveStaff();
    FillMonth(2007, 4, 1);
  }
  // Shows the person above or below in the list, chosen with an arrow key;
  // the name shown.
  QString StepPerson(QWidget* form, Qt::Key arrow) {
    QComboBox* people = Find<QComboBox>(form, "Combo1");
    people->setFocus();
    QTest::keyClick(people, arrow);
    return people->currentText();
  }
  // 戻る, and はい to the save question: nothing more is told.
  void LeaveSaving(QWidget* form) {
    dialogs.ExpectMessage(kSaveQuestion, Answer::Yes);
    Press(form, "Command6");
    EXPECT_EQ(dialogs.Remaining(), 0u);
  }
  core::MonthState Month(int month) {
    core::MonthState saved;
    EXPECT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, month)), saved),
              core::FileResult::Ok);
    return saved;
  }
  // April as saved: its last row, the one that was free, is 新人二's; none
  // is 新人一's.
  core::RosterRecord SecondNewcomersAprilRow() {
    const core::MonthState april = Month(4);
    EXPECT_EQ(april.RosterCount, 1001);
    EXPECT_EQ(core::FindRosterRow(april, 104), -1);
    EXPECT_EQ(april.RosterIds.back(), 105);
    return april.MonthData.back();
  }
};

// 新人二 types 26 April: the free row is his. 新人一's stamps of 27 April
// and 2 May, copied from his history, find no room in April: 27 April keeps
// what it showed, told with him and the month; 2 May is taken. The save gives
// April's last row to 新人二, who entered first, though 新人一 comes first
// in the period's rows, and names nothing.
TEST_F(OneFreeRowInApril, TheHistoryCopyAsksForRoomAndTheFirstToEnterADayKeepsIt) {
  Log(2007, 4, {{104, 27, 9, 0, 0}, {104, 27, 17, 0, 3}});
  Log(2007, 5, {{104, 2, 9, 0, 0}});
  timecard::timecard& form = Open(4, 2007, 4, 21);
  platform::Grid* g = Grid(&form);
  ASSERT_EQ(Find<QComboBox>(&form, "Combo1")->currentText(), U("新人二"));
  ClickAndType(&form, 7, 2, U("9"));  // 26 April
  EXPECT_EQ(g->TextMatrix(7, 2), U("9"));

  ASSERT_EQ(StepPerson(&form, Qt::Key_Up), U("新人一"));
  Press(&form, "Command28");
  ASSERT_TRUE(Find<QWidget>(&form, "Picture1")->isVisible());
  dialogs.ExpectMessage(
      U("この処理を行うと、現在タイムカードに記載されているデータは全て消去され、履歴にあるデータ"
        "がタイムカードのデータに移行されます。\rまた、タイムカードに表示されている期間だけが"
        "移行されます。\r本当に移行しますか？"),
      Answer::Ok, platform::Buttons::OkCancel, platform::Icon::Question, U("移行確認"));
  dialogs.ExpectMessage(NoRoomText("2007年4月", "新人一"), Answer::Ok, platform::Buttons::Ok,
                        platform::Icon::Exclamation);
  Press(&form, "Command12");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(g->TextMatrix(8, 2), U("0"));   // 27 April
  EXPECT_EQ(g->TextMatrix(8, 8), U("0"));
  EXPECT_EQ(g->TextMatrix(13, 2), U("9"));  // 2 May

  LeaveSaving(&form);
  EXPECT_EQ(SecondNewcomersAprilRow().CardInHour[26], 9);
  const core::MonthState may = Month(5);
  const int32_t first = core::FindRosterRow(may, 104);
  ASSERT_GE(first, 0);
  EXPECT_EQ(may.MonthData[static_cast<size_t>(first)].CardInHour[2], 9);
}

// A day of April typed for 新人一 and set back to 0 keeps only its typed
// mark, which is no day to store: 新人二's day of April takes the free row,
// and the save gives it to him alone.
TEST_F(OneFreeRowInApril, ADaySetBackToZeroLeavesTheRowFree) {
  timecard::timecard& form = Open(3, 2007, 4, 21);
  platform::Grid* g = Grid(&form);
  ASSERT_EQ(Find<QComboBox>(&form, "Combo1")->currentText(), U("新人一"));
  ClickAndType(&form, 7, 2, U("9"));  // 26 April
  ClickAndType(&form, 7, 2, U("0"));
  EXPECT_EQ(g->TextMatrix(7, 2), U("0"));
  EXPECT_EQ(g->CellBackColorAt(7, 2), timecard::kTypedColour);

  ASSERT_EQ(StepPerson(&form, Qt::Key_Down), U("新人二"));
  ClickAndType(&form, 8, 2, U("8"));  // 27 April
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(g->TextMatrix(8, 2), U("8"));

  LeaveSaving(&form);
  EXPECT_EQ(SecondNewcomersAprilRow().CardInHour[27], 8);
}

TEST_F(TimecardScreen, TypingSetsTheCellAndMarksItTyped) {
  timecard::timecard& form = Open();
  platform::Grid* g = Grid(&form);
  TypeInto(26, 2, "8");
  QTest::keyClick(Find<QLineEdit>(&form, "Text1"), Qt::Key_Right);
  QTest::keyClicks(Find<QLineEdit>(&form, "Text1"), "30");
  EXPECT_EQ(g->TextMatrix(26, 2), U("8"));
  EXPECT_EQ(g->TextMatrix(26, 3), U("30"));
  EXPECT_EQ(g->CellBackColorAt(26, 2), timecard::kTypedColour);
  EXPECT_EQ(g->CellBackColorAt(26, 3), timecard::kTypedColour);
  EXPECT_EQ(form.GridEdited(), 1);
  TypeInto(26, 4, ",1,2");
  EXPECT_EQ(g->TextMatrix(26, 4), U("12"));
  // The cell takes what is typed, read as its leading number (as every
  // clock text is), full-width digits made half-width.
  TypeInto(26, 6, "48");
  EXPECT_EQ(g->TextMatrix(26, 6), U("48"));
  TypeInto(26, 7, "6a0");
  EXPECT_EQ(g->TextMatrix(26, 7), U("6a0"));
  TypeInto(26, 8, "");
  test::TypeText(Find<QLineEdit>(&form, "Text1"), U("１７"));
  EXPECT_EQ(g->TextMatrix(26, 8), U("17"));
  // Only a number a clock value cannot hold is refused, with a word; the
  // cell keeps what it showed.
  dialogs.ExpectMessage(U("この欄に入力できる数値は-32,768から32,767までです。"));
  TypeInto(26, 9, "40000");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(g->TextMatrix(26, 9), U("4000"));
  dialogs.ExpectSaveFile(std::nullopt);
  Press(&form, "Command9");  // stores the grid first; the dialog is cancelled
  EXPECT_EQ(m.PeriodData[0].CardTime(4)[25], 48);
  EXPECT_EQ(m.PeriodData[0].CardTime(5)[25], 6);
  EXPECT_EQ(m.PeriodData[0].CardTime(6)[25], 17);
  EXPECT_EQ(m.PeriodData[0].CardTime(7)[25], 4000);
}

TEST_F(TimecardScreen, CancelAndNoNoKeepMonthPersonAndEdits) {
  timecard::timecard& form = Open();
  TypeInto(26, 2, "7");
  for (int round = 0; round < 2; ++round) {
    if (round == 0) {
      dialogs.ExpectMessage(kSaveQuestion, Answer::Cancel, platform::Buttons::YesNoCancel,
                            platform::Icon::Question, U("保存確認"));
    } else {
      dialogs.ExpectMessage(kSaveQuestion, Answer::No)
          .ExpectMessage(kSaveAgain, Answer::No, platform::Buttons::YesNo);
    }
    Press(&form, "Command8");
    EXPECT_EQ(m.CurMonth, 5);
    EXPECT_EQ(Find<QComboBox>(&form, "Combo1")->currentIndex(), 0);
    EXPECT_EQ(Grid(&form)->TextMatrix(26, 2), U("7"));
  }
  // No and Yes drop the edits; the same person is shown for June.
  dialogs.ExpectMessage(kSaveQuestion, Answer::No).ExpectMessage(kSaveAgain, Answer::Yes);
  Press(&form, "Command8");
  EXPECT_EQ(m.CurMonth, 6);
  EXPECT_EQ(Find<QComboBox>(&form, "Combo1")->currentIndex(), 0);
}

TEST_F(TimecardScreen, YesSavesThePeriodAndAFailedSaveActsAsCancel) {
  timecard::timecard& form = Open();
  TypeInto(26, 2, "7");
  dialogs.ExpectMessage(kSaveQuestion, Answer::Yes);
  Press(&form, "Command8");
  EXPECT_EQ(m.CurMonth, 6);
  core::MonthState may;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 5)), may), core::FileResult::Ok);
  EXPECT_EQ(may.MonthData[0].CardInHour[15], 7);
  EXPECT_TRUE(may.MonthData[0].HandEdited[15][0]);
}

TEST_F(TimecardScreen, AYesWhoseSaveFailsActsAsCancel) {
  const std::string april = core::MonthFile(2007, 4);
  dir.WriteBytes("qxvemo/本店/" + april, "garbage");
  dialogs.ExpectMessage(U("ファイル（" + april + "）が壊れている可能性があるため読み込めませんでした。"
                          "このファイルには書き込みません。"));
  timecard::timecard& form = Open();
  TypeInto(26, 2, "7");
  dialogs.ExpectMessage(kSaveQuestion, Answer::Yes)
      .ExpectMessage(U("ファイル「" + april +
                       "」が壊れているため読み込めませんでした。\nデータを守るため保存を中止しました。"));
  Press(&form, "Command8");
  EXPECT_EQ(m.CurMonth, 5);
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/" + april), "garbage");
  dialogs.ExpectMessage(kSaveQuestion, Answer::Cancel);
  Press(&form, "Command8");
  EXPECT_EQ(Grid(&form)->TextMatrix(26, 2), U("7"));
}

TEST_F(TimecardScreen, ClosingWritesTheMasterAndSettingsEvenWhenCancelled) {
  timecard::timecard& form = Open();
  std::filesystem::remove(dir.DataRoot() / "rozive.dat");
  TypeInto(26, 2, "7");
  dialogs.ExpectMessage(kSaveQuestion, Answer::Cancel);
  form.reject();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "rozive.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "tcdt.dat"));
}

TEST_F(TimecardScreen, AFailedSettingsWriteNamesTheFile) {
  timecard::timecard& form = Open();
  std::filesystem::create_directories(dir.DataRoot() / "tcdt.dat" / "x");
  dialogs.ExpectMessage(U("ファイル（tcdt.dat）に書き込めませんでした。"));
  form.reject();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(TimecardScreen, EditsOfOthersAreOfferedWhileAConfirmedPersonIsShown) {
  timecard::timecard& form = Open();
  TypeInto(26, 2, "7");
  dialogs.ExpectMessage(kConfirmedShown);
  Choose(&form, 1);
  dialogs.ExpectMessage(kSaveQuestion, Answer::Yes);
  Press(&form, "Command8");
  core::MonthState may;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 5)), may), core::FileResult::Ok);
  EXPECT_EQ(may.MonthData[0].CardInHour[15], 7);
}

TEST_F(TimecardScreen, AMissingTaxTableIsToldOncePerOpening) {
  std::filesystem::remove(dir.ProgramFolder() / "tax.csv");
  timecard::timecard& form = Open();
  QLineEdit* allowance = Find<QLineEdit>(&form, "Text9_1");
  dialogs.ExpectMessage(U("税額表のファイル（tax.csv）を読み込めませんでした。所得税は0円として"
                          "計算します。"));
  for (const char* amount : {"100000", "120000"}) {
    allowance->setText(amount);
    emit allowance->textEdited(amount);
    EXPECT_EQ(Label("Label10_6"), U("0"));
  }
}

TEST_F(TimecardScreen, AMissingMasterStartsTheFirstRunChain) {
  std::filesystem::remove(dir.DataRoot() / "rozive.dat");
  test::ScriptFirstStartGuide(modal, dialogs, U("本店"));
  Open();
  EXPECT_EQ(modal.Opened("frmtenpo"), 1);
  EXPECT_EQ(Find<QComboBox>(tc.get(), "Combo2")->count(), 1);
}

TEST_F(TimecardScreen, ADamagedMasterIsToldAndNeverWritten) {
  dir.WriteBytes("qxvemo/rozive.dat", "garbage");
  dialogs.ExpectMessage(U("ファイル（rozive.dat）が壊れている可能性があるため読み込めませんでした。"
                          "このファイルには書き込みません。"));
  timecard::timecard& form = Open();
  form.reject();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(dir.ReadBytes("qxvemo/rozive.dat"), "garbage");
}

TEST_F(TimecardScreen, StoringALoneClockInLeavesThePersonClockedIn) {
  timecard::timecard& form = Open();
  TypeInto(26, 2, "9");
  dialogs.ExpectMessage(kConfirmedShown);
  Choose(&form, 1);
  EXPECT_EQ(m.PeriodData[0].CardInHour[25], 9);
  EXPECT_EQ(m.PeriodData[0].ClockStateValue, 1);
  EXPECT_EQ(m.PeriodData[0].ClockInHour, 9);
}

TEST_F(TimecardScreen, AConfirmedRecordIsShownReadOnlyUntilDeleted) {
  timecard::timecard& form = Open();
  dialogs.ExpectMessage(kConfirmedShown);
  Choose(&form, 1);
  EXPECT_EQ(form.ShowingConfirmed(), 1);
  EXPECT_EQ(Label("Label11_2"), U("30:0"));
  EXPECT_EQ(Label("Label11_3"), U("24:0"));
  EXPECT_EQ(Label("Label11_4"), U("23:59"));
  EXPECT_EQ(Label("Label15"), U("77:59"));
  EXPECT_EQ(Label("Label10_7"), U("190000"));
  EXPECT_EQ(Grid(&form)->TextMatrix(2, 2), U("8"));
  TypeInto(2, 2, "5");
  EXPECT_EQ(Grid(&form)->TextMatrix(2, 2), U("8"));
  EXPECT_EQ(form.GridEdited(), 0);

  dialogs.ExpectMessage(U("本当に削除しますか？"), Answer::Yes)
      .ExpectMessage(U("確定データを削除しました"));
  Press(&form, "Command10");
  EXPECT_EQ(form.ShowingConfirmed(), 0);
  EXPECT_EQ(Grid(&form)->TextMatrix(2, 2), U("0"));
  EXPECT_EQ(Label("Label8"), U("200000"));
  EXPECT_EQ(m.ConfirmedPay.size(), 2u);
}

// A confirmed-pay file holding a figure no confirmation writes (hours of
// INF, NAN or 1E+30) is damaged: the timecard names it, shows the person's
// calculated figures as it does with no confirmed file at all, and never an
// hour of the figure.
TEST_F(TimecardScreen, AConfirmedFileHoldingAFigureNoConfirmationWritesIsNamedAsDamaged) {
  const std::string name = core::ConfirmedPayFile(2007, 5);
  const std::string file = "qxvemo/本店/" + name;
  const std::string sound = dir.ReadBytes(file);
  const std::vector<QString> labels = {"Label11_0", "Label11_2", "Label11_3", "Label11_4",
                                       "Label11_7", "Label13_0", "Label15"};
  std::vector<QString> calculated;
  std::filesystem::remove(dir.Drive() / file);
  Choose(&Open(), 1);
  for (const QString& l : labels) calculated.push_back(Label(l));
  EXPECT_EQ(calculated[1], U(" 0: 0"));
  tc.reset();
  for (const char* text : {"INF", "NAN", "1E+30"}) {
    SCOPED_TRACE(text);
    dir.WriteBytes(file, sound);
    test::PutFigure(dir.Drive() / file, "1.25", text);  // the first person's hours of 普通
    const std::string damaged = dir.ReadBytes(file);
    dialogs.ExpectMessage(U("ファイル（" + name + "）が壊れている可能性があるため読み込めませんでした。"
                            "このファイルには書き込みません。"));
    timecard::timecard& form = Open();
    Choose(&form, 1);
    EXPECT_EQ(form.ShowingConfirmed(), 0);
    for (size_t i = 0; i < labels.size(); ++i)
      EXPECT_EQ(Label(labels[i]), calculated[i]) << labels[i].toStdString();
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(dir.ReadBytes(file), damaged);
    tc.reset();
  }
}

// A zero duration of the calculated period totals shows " 0: 0" in every
// hours label, as any other duration (" 8: 5"); a confirmed record's hours
// keep their plain form ("8:5", "36:0", and so "0:0").
TEST_F(TimecardScreen, AZeroDurationOfThePeriodTotalsShowsAsThePartsGiveIt) {
  timecard::timecard& form = Open();
  for (const char* label : {"Label11_0", "Label11_1", "Label13_0", "Label13_1", "Label11_7"})
    EXPECT_EQ(Label(label), U(" 0: 0")) << label;
  dialogs.ExpectMessage(kConfirmedShown);
  Choose(&form, 1);
  EXPECT_EQ(Label("Label11_0"), U("0:0"));
  EXPECT_EQ(Label("Label11_2"), U("30:0"));
  Choose(&form, 2);  // 鈴木: calculated again
  EXPECT_EQ(Label("Label11_0"), U(" 0: 0"));
  EXPECT_EQ(Label("Label15"), U(" 0: 0"));
}

TEST_F(TimecardScreen, ConfirmingAnEditedGridRecalculatesFirst) {
  timecard::timecard& form = Open();
  EXPECT_EQ(Label("Label22"), U("5"));
  TypeInto(26, 2, "9");
  TypeInto(26, 8, "17");
  dialogs.ExpectMessage(U("確定データを作成しました"));
  Press(&form, "Command5");
  ASSERT_EQ(m.ConfirmedPay.size(), 4u);
  EXPECT_EQ(m.ConfirmedPay[3].StaffId, 101);
  EXPECT_EQ(m.ConfirmedPay[3].WorkDays, 6);
  EXPECT_EQ(m.ConfirmedPay[3].DayClockValues[6][25], 17);
  EXPECT_EQ(Label("Label22"), U("6"));
}

TEST_F(TimecardScreen, TransportOfHourlyPayIsPerDayWorked) {
  timecard::timecard& form = Open();
  QLineEdit* transport = Find<QLineEdit>(&form, "Text9_0");
  transport->setText("500");
  emit transport->textEdited("500");
  EXPECT_EQ(Label("Label10_2"), U("2500"));
  EXPECT_EQ(m.Staff[0].AllowanceTexts[0], "500");
}

// An amount typed with blanks in it, half- or full-width, is the whole
// amount: the totals are those of the amount typed plainly, and the person's
// record and meibo.dat hold the amount itself.
TEST_F(TimecardScreen, AnAmountTypedWithBlanksIsTheWholeAmount) {
  timecard::timecard& form = Open();
  test::ShowActive(form);
  QLineEdit* allowance = Find<QLineEdit>(&form, "Text9_1");
  const char* kTotals[] = {"Label10_2", "Label10_4", "Label10_5", "Label10_6", "Label10_7"};
  const auto totals = [&] {
    QStringList t;
    for (const char* label : kTotals) t << Label(label);
    return t;
  };
  const QString gross = Label("Label10_4");
  test::EnterAndType(allowance, U("1500"));
  const QStringList plain = totals();
  EXPECT_EQ(plain[0], U("1500"));  // 手当て合計
  EXPECT_EQ(Label("Label10_4").toDouble(), gross.toDouble() + 1500);
  for (const char* typed : {"1 500", "1　500", " 1 5 0 0 ", "1 500円"}) {
    test::EnterAndType(allowance, U(typed));
    EXPECT_EQ(allowance->text(), U(typed));
    EXPECT_EQ(totals(), plain) << typed;
    EXPECT_EQ(m.Staff[0].AllowanceTexts[1], "1500") << typed;
  }
  Press(&form, "Command6");  // 戻る
  std::vector<core::StaffRecord> stored;
  ASSERT_EQ(core::LoadStaff(DeptPath("meibo.dat"), stored), core::FileResult::Ok);
  EXPECT_EQ(stored[0].AllowanceTexts[1], "1500");
}

// A monthly salary stored with blanks in it is the whole salary.
TEST_F(TimecardScreen, AMonthlySalaryStoredWithBlanksIsTheWholeSalary) {
  staff[0].PayType() = 1;
  staff[0].StaffTexts[core::staff_text::kMonthlySalary] = "250 000";
  SaveStaff();
  Open();
  EXPECT_EQ(Label("Label8"), U("250000"));
  EXPECT_EQ(Label("Label9"), U("円(月給)"));
  EXPECT_EQ(Label("Label10_4"), U("250000"));  // no allowance: gross is the salary
}

// The boxes show the employee's stored texts themselves and an insurance
// Single with seven significant digits; the sums and the CSV follow them.
TEST_F(TimecardScreen, TheBoxesShowTheStoredTextsAndSinglesAsSevenDigits) {
  staff[0].AllowanceTexts = {"", "abc", "", ""};
  staff[0].InsurancePremiums[0] = 1234.56f;
  SaveStaff();
  timecard::timecard& form = Open();
  const char* kShown[][2] = {{"Text9_0", ""}, {"Text9_1", "abc"}, {"Text9_2", ""},
                             {"Text10_0", ""}, {"Text8_0", "1234.56"}, {"Text8_1", "0"}};
  for (const auto& [box, text] : kShown)
    EXPECT_EQ(Find<QLineEdit>(&form, box)->text(), U(text)) << box;
  EXPECT_EQ(Label("Label10_1"), U("1234.56"));
  const QRegularExpression twoDecimals(QStringLiteral("^-?[0-9]+[.][0-9]{1,2}$"));
  EXPECT_TRUE(twoDecimals.match(Label("Label10_5")).hasMatch()) << Label("Label10_5").toStdString();
  EXPECT_TRUE(twoDecimals.match(Label("Label10_7")).hasMatch()) << Label("Label10_7").toStdString();
  const std::string utf8 = ExportedCsv("boxes.csv", [&] { Press(&form, "Command9"); });
  EXPECT_NE(utf8.find("\r\n交通費,,"), std::string::npos) << utf8;
  EXPECT_NE(utf8.find(",abc,"), std::string::npos) << utf8;
  EXPECT_NE(utf8.find(",1234.56,"), std::string::npos) << utf8;
  EXPECT_EQ(utf8.find("0058"), std::string::npos) << utf8;
}

// Typed as a Japanese input method types it, an amount is taken as what
// the box shows; an amount beyond the employee screen's bound is refused as
// there; a sum the tax cannot be computed for is told, with no tax shown.
TEST_F(TimecardScreen, AmountBoxesTakeFullWidthDigitsAndKeepTheBounds) {
  timecard::timecard& form = Open();
  auto type = [&](const char* name, const QString& text) {
    QLineEdit* box = Find<QLineEdit>(&form, name);
    box->selectAll();
    test::TypeText(box, text);
    return box->text();
  };
  EXPECT_EQ(type("Text9_1", U("１２３")), U("123"));
  EXPECT_EQ(m.Staff[0].AllowanceTexts[1], "123");
  EXPECT_EQ(type("Text8_0", U("５００")), U("500"));
  EXPECT_FLOAT_EQ(m.Staff[0].InsurancePremiums[0], 500);
  EXPECT_EQ(Label("Label10_1"), U("500"));

  // A refused figure puts back what the box showed when the person was shown.
  dialogs.ExpectMessage(U(test::kAboveSingle + test::kPutBack));
  EXPECT_EQ(type("Text8_1", U("16777217")), U("0"));
  EXPECT_EQ(m.Staff[0].InsurancePremiums[1], 0.0f);
  dialogs.ExpectMessage(U(test::kAboveText + test::kPutBack));
  EXPECT_EQ(type("Text10_0", U("1000000000000000")), U(""));
  EXPECT_EQ(m.Staff[0].DeductionTexts[0], "");
  EXPECT_EQ(dialogs.Remaining(), 0u);

  dialogs.ExpectMessage(U(pay::kTaxableTooLargeText));
  type("Text9_2", U("3000000000"));
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(Label("Label10_6"), QString());
  EXPECT_NE(Label("Label10_5"), QString());
}

// A figure an amount box refuses (test::kRefusedSingles, kRefusedTexts) is
// told by the message of the bound it passes and puts the box, the person's
// record and the totals back to what they held when the box was entered:
// the box stores every key, so on the way to 16777215 the record already
// held 1677721. Leaving then writes meibo.dat as it was.
TEST_F(TimecardScreen, ARefusedAmountPutsBackWhatTheBoxHeldWhenEntered) {
  GiveYamadaAmounts();
  const std::string file = dir.ReadBytes("qxvemo/本店/meibo.dat");
  timecard::timecard& form = Open();
  test::ShowActive(form);
  RefusedAmountsPutBack(&form);
  Press(&form, "Command6");  // 戻る
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/meibo.dat"), file);
}

// The largest figures the boxes take (test::kTakenSingles, kTakenTexts) are
// kept exactly, in the record and in the file written on leaving.
TEST_F(TimecardScreen, TheLargestAmountsTheBoxesTakeAreSavedExactly) {
  timecard::timecard& form = Open();
  test::ShowActive(form);
  std::vector<std::pair<QString, const char*>> typed;
  for (size_t i = 0; i < test::kTakenSingles.size(); ++i) {
    typed.push_back({QString("Text8_%1").arg(i), test::kTakenSingles[i]});
    staff[0].InsurancePremiums[i] = std::stof(test::kTakenSingles[i]);
  }
  for (size_t i = 0; i < test::kTakenTexts.size(); ++i) {
    typed.push_back({QString("Text10_%1").arg(i), test::kTakenTexts[i]});
    staff[0].DeductionTexts[i] = test::kTakenTexts[i];
  }
  for (const auto& [name, figure] : typed) {
    QLineEdit* box = Find<QLineEdit>(&form, name);
    test::EnterAndType(box, U(figure));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->text(), U(figure));
  }
  EXPECT_EQ(m.Staff[0].InsurancePremiums, staff[0].InsurancePremiums);
  EXPECT_EQ(m.Staff[0].DeductionTexts, staff[0].DeductionTexts);
  Press(&form, "Command6");  // 戻る
  ASSERT_EQ(core::SaveStaff(dir.Drive() / "expected.dat", staff), core::FileResult::Ok);
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/meibo.dat"), dir.ReadBytes("expected.dat"));
  EXPECT_EQ(dialogs.Remaining(), 0u);
}

TEST_F(TimecardScreen, PunchHistoryCopiesStampsToTheirDays) {
  timecard::timecard& form = Open();
  dialogs.ExpectMessage(
      U("この処理を行うと、現在タイムカードに記載されているデータは全て消去され、履歴にあるデータ"
        "がタイムカードのデータに移行されます。\rまた、タイムカードに表示されている期間だけが"
        "移行されます。\r本当に移行しますか？"),
      Answer::Ok, platform::Buttons::OkCancel, platform::Icon::Question, U("移行確認"));
  Press(&form, "Command12");
  platform::Grid* g = Grid(&form);
  const char* may10[] = {"22", "0", "0", "0", "0", "0", "6", "0"};
  const char* apr30[] = {"21", "0", "1", "0", "0", "0", "0", "0"};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(g->TextMatrix(21, c + 2), U(may10[c]));  // 10 May
    EXPECT_EQ(g->TextMatrix(22, c + 2), U("0"));       // 11 May
    EXPECT_EQ(g->TextMatrix(11, c + 2), U(apr30[c]));  // 30 April
    EXPECT_EQ(g->TextMatrix(2, c + 2), U("0"));        // 21 April: no stamps
  }
  EXPECT_EQ(form.GridEdited(), 1);
}

TEST_F(TimecardScreen, APersonWithoutARowExportsZerosAndPrintsNothing) {
  timecard::timecard& form = Open();
  Choose(&form, 2);
  EXPECT_EQ(Grid(&form)->TextMatrix(2, 2), QString());
  TypeInto(2, 2, "5");
  EXPECT_EQ(Grid(&form)->TextMatrix(2, 2), QString());
  const QString path = QString::fromStdString((dir.Drive() / "suzuki").string());
  dialogs.ExpectSaveFile(path).ExpectMessage(U("ﾌｧｲﾙ処理に成功しました"));
  Press(&form, "Command9");
  std::string bytes = dir.ReadBytes("suzuki.csv");
  std::string utf8;
  ASSERT_TRUE(platform::Cp932ToUtf8(bytes, utf8));
  EXPECT_NE(utf8.find("4月21日,(土),0,0,0,0,0,0,0,0,\r\n"), std::string::npos);
  EXPECT_NE(utf8.find("\r\n差し引き支給額,"), std::string::npos);
  dialogs.ExpectMessage(kNoData);
  Press(&form, "Command2");
  EXPECT_TRUE(dialogs.Printed().empty());
}

TEST_F(TimecardScreen, ThePrintGoesToAPdf) {
  timecard::timecard& form = Open();
  platform::PrintTarget pdf;
  pdf.pdfPath = QString::fromStdString((dir.Drive() / "card.pdf").string());
  dialogs.ExpectMessage(kPortrait).ExpectPrinter(pdf);
  Press(&form, "Command2");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  QProcess p;
  p.start("pdftotext", {pdf.pdfPath, "-"});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(text.contains(U("出勤時間"))) << text.toStdString();
  EXPECT_TRUE(text.contains(U("0012"))) << text.toStdString();
  // The second method prints after its dialog, without the orientation message.
  dialogs.ExpectPrinter();
  Press(&form, "Command11");
  ASSERT_EQ(dialogs.Printed().size(), 2u);
  EXPECT_EQ(dialogs.Printed()[1].docName, U("第2方式タイムカード 2007年4月～5月 0012 山田"));
  EXPECT_EQ(Label("Label22"), U("5"));
}

// The heading of a period over the year's end (12 月～ 2008 年 1 月, then the
// pay basis) stays on the page: it was cut after "時給 ¥1".
TEST_F(TimecardScreen, TheHeadingOfAPeriodOverTheYearsEndStaysOnThePage) {
  timecard::timecard& form = Open(0, 2008, 1, 10);
  dialogs.ExpectMessage(kPortrait).ExpectPrinter();
  Press(&form, "Command2");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const platform::PrintDocument& doc = dialogs.Printed()[0];
  const platform::PrintOp* heading = test::TextOpAt(doc.pages[0], 200, 100);
  ASSERT_NE(heading, nullptr);
  EXPECT_TRUE(heading->text().contains(U(" 2007 年  12 月～ 2008 年  1 月のタイムカード")))
      << heading->text().toStdString();
  EXPECT_LE(test::TextBox(doc, *heading).right(), 1000);
  EXPECT_EQ(doc.docName, U("タイムカード 2007年12月～2008年1月 0012 山田"));
}

// The day grid of the timecard and of the viewer shows every column beside
// its vertical scroll bar (the clock-out minutes hid behind it), and the
// timecard every day of a 31-day period without scrolling: its rows are 240
// twips under every locale.
// Runs again under ja_JP.UTF-8.
TEST_F(TimecardScreen, TheDayGridShowsEveryColumnAndTheTimecardEveryDay) {
  for (bool viewer : {false, true}) {
    SCOPED_TRACE(viewer ? "timecard3" : "timecard");
    QWidget* form = viewer ? static_cast<QWidget*>(&OpenViewer(0, 2007, 5, 25))
                           : static_cast<QWidget*>(&Open(0, 2007, 5, 25));
    platform::Grid* grid = Grid(form);
    ASSERT_EQ(grid->Rows(), 2 + 31);  // 5月21日 to 6月20日
    int columns = 0;
    for (int c = 0; c < grid->Cols(); ++c) columns += grid->columnWidth(c);
    const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    EXPECT_GE(grid->width() - 2 * grid->frameWidth(), columns + scrollBar);
    EXPECT_GE(grid->viewport()->width(), columns);
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(grid->RowHeight(2), 240);
    if (!viewer) {
      EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
    }
    // The grid stays inside its window, clear of the panels beside it.
    EXPECT_TRUE(form->rect().contains(grid->geometry()));
    for (auto* panel : form->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
      EXPECT_FALSE(panel->geometry().intersects(grid->geometry())) << panel->objectName().toStdString();
  }
}

// Typed within the box's bound, an allowance gives totals no record can
// hold: 給料の確定 names the first and writes nothing, also where it would
// overwrite a record (no question is asked then).
TEST_F(TimecardScreen, ConfirmingFiguresARecordCannotHoldIsRefusedAndWritesNothing) {
  timecard::timecard& form = Open();
  const std::filesystem::path kkd =
      std::filesystem::path("qxvemo") / kDept / core::ConfirmedPayFile(2007, 5);
  const std::string before = dir.ReadBytes(kkd);
  ASSERT_FALSE(before.empty());
  const QString refused = U("手当て合計が2,147,483,647円を超えているため、確定できません。");
  for (int person : {0, 1}) {  // 山田 without a record, 佐藤 with one
    if (person == 1) {
      dialogs.ExpectMessage(kConfirmedShown);
      Choose(&form, 1);
    }
    QLineEdit* allowance = Find<QLineEdit>(&form, "Text9_1");
    allowance->selectAll();
    dialogs.ExpectMessage(U(pay::kTaxableTooLargeText));
    test::TypeText(allowance, U("123456789012345"));
    dialogs.ExpectMessage(refused);
    Press(&form, "Command5");
    EXPECT_EQ(dialogs.Remaining(), 0u) << person;
    EXPECT_EQ(m.ConfirmedPay.size(), 3u) << person;
    EXPECT_EQ(dir.ReadBytes(kkd), before) << person;
  }
  EXPECT_EQ(m.ConfirmedPay[0].NetPay, 190000);
}

// An allowance the record's Single would hold rounded (20,000,001 yen would
// be stored as 20,000,000) is refused at confirming, naming the item, and
// nothing is written; one it holds is stored, and confirming it again once
// shown from the file stores the same record, byte for byte.
TEST_F(TimecardScreen, AnAllowanceASingleWouldRoundIsRefusedAtConfirming) {
  timecard::timecard& form = Open();
  const std::filesystem::path kkd =
      std::filesystem::path("qxvemo") / kDept / core::ConfirmedPayFile(2007, 5);
  const std::string before = dir.ReadBytes(kkd);
  ASSERT_FALSE(before.empty());
  QLineEdit* allowance = Find<QLineEdit>(&form, "Text9_1");
  allowance->selectAll();
  test::TypeText(allowance, U("20000001"));
  EXPECT_EQ(allowance->text(), U("20000001"));  // the text item keeps 15 digits
  dialogs.ExpectMessage(U("手当て1は有効数字7桁までしか保存できないため、確定できません。"));
  Press(&form, "Command5");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(m.ConfirmedPay.size(), 3u);
  EXPECT_EQ(dir.ReadBytes(kkd), before);

  allowance->selectAll();
  test::TypeText(allowance, U("20000000"));
  QLineEdit* deduction = Find<QLineEdit>(&form, "Text10_2");
  deduction->selectAll();
  test::TypeText(deduction, U("12.5"));
  dialogs.ExpectMessage(U("確定データを作成しました"));
  Press(&form, "Command5");
  ASSERT_EQ(m.ConfirmedPay.size(), 4u);
  EXPECT_EQ(m.ConfirmedPay[3].AllowanceAmounts[1], 20000000.0f);
  EXPECT_EQ(m.ConfirmedPay[3].DeductionAmounts[2], 12.5f);
  const core::ConfirmedPayRecord first = m.ConfirmedPay[3];
  const std::string firstFile = dir.ReadBytes(kkd);
  dialogs.ExpectMessage(kConfirmedShown);
  Press(&form, "Command8");
  Press(&form, "Command7");
  EXPECT_EQ(allowance->text(), U("2E+07"));
  dialogs.ExpectMessage(U("既に確定給料データがあります。上書きしますか"), Answer::Yes)
      .ExpectMessage(U("確定データを作成しました"));
  Press(&form, "Command5");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(m.ConfirmedPay[3], first);
  EXPECT_EQ(dir.ReadBytes(kkd), firstFile);
}

// A Single of ten million or more shows in exponent form in its box and
// reads back as the same number, also after the month is shown again.
TEST_F(TimecardScreen, AnInsuranceOfTenMillionSurvivesShowingTheMonthAgain) {
  timecard::timecard& form = Open();
  QLineEdit* health = Find<QLineEdit>(&form, "Text8_0");
  health->selectAll();
  test::TypeText(health, U("12000000"));
  EXPECT_EQ(Label("Label10_1"), U("12000000"));
  const QString net = Label("Label10_7");
  Press(&form, "Command8");
  Press(&form, "Command7");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(health->text(), U("1.2E+07"));
  EXPECT_EQ(Label("Label10_1"), U("12000000"));
  EXPECT_EQ(Label("Label10_7"), net);
}

// Amounts of many digits show whole in the money labels.
// Runs again under ja_JP.UTF-8.
TEST_F(TimecardScreen, LargeAmountsShowWholeInTheirLabels) {
  timecard::timecard& form = Open();
  QLineEdit* allowance = Find<QLineEdit>(&form, "Text9_1");
  allowance->selectAll();
  // Past a Long the tax cannot be worked out: told once, the labels still
  // show every figure whole.
  dialogs.ExpectMessage(QString::fromUtf8(pay::kTaxableTooLargeText));
  QTest::keyClicks(allowance, "99999999999999");
  EXPECT_GE(Label("Label10_2").size(), 14);
  for (QLabel* l : form.findChildren<QLabel*>()) {
    const QString name = l->objectName();
    if (!name.startsWith("Label10_") && !name.startsWith("Label12_") && name != "Label8") continue;
    EXPECT_LE(l->sizeHint().width(), l->width()) << name.toStdString() << " " << l->text().toStdString();
  }
}

TEST_F(TimecardScreen, TheSearchSelectsByEmployeeNumberInRosterOrder) {
  timecard::timecard& form = Open();
  dialogs.ExpectMessage(kConfirmedShown);
  QLineEdit* search = Find<QLineEdit>(&form, "Text2");
  QTest::keyClicks(search, "0013");
  EXPECT_EQ(Find<QComboBox>(&form, "Combo1")->currentIndex(), 1);
  EXPECT_EQ(m.CurRow, 1);
}

// Typed full-width, with the input method on, a number finds the person the
// half-width number finds, also one whose number was stored full-width.
TEST_F(TimecardScreen, TheSearchFindsANumberTypedFullWidth) {
  staff[1].StaffTexts[core::staff_text::kEmployeeNumber] = "００１３";
  SaveStaff();
  timecard::timecard& form = Open();
  SearchesFindFullWidthNumbers(&form, 0, 1, kConfirmedShown);  // 佐藤's month is confirmed
}

// --- the viewer ---------------------------------------------------------------------

class TimecardViewer : public test::TimecardFixture {};

TEST_F(TimecardViewer, ColoursDaysByTheirStamps) {
  timecard::timecard3& form = OpenViewer();
  platform::Grid* g = Grid(&form);
  EXPECT_EQ(g->CellBackColorAt(2, 2), timecard::kEvenStampsColour);   // 21 April: four
  EXPECT_EQ(g->CellBackColorAt(6, 5), timecard::kOddStampsColour);    // 25 April: clock-in
  EXPECT_EQ(g->CellBackColorAt(7, 2), timecard::kOddStampsColour);    // 26 April: 0:00 is missing
  EXPECT_EQ(g->CellBackColorAt(8, 2), timecard::kTypedColour);        // 27 April: typed
  EXPECT_EQ(g->CellBackColorAt(8, 3), timecard::kOddStampsColour);
  EXPECT_EQ(g->CellBackColorAt(21, 2), timecard::kEvenStampsColour);  // 10 May: in and out
  EXPECT_EQ(g->CellBackColorAt(3, 2), QColor(Qt::white));
  // The month buttons ask nothing and write nothing.
  const std::string before = dir.ReadBytes("qxvemo/本店/meibo.dat");
  Press(&form, "Command8");
  EXPECT_EQ(m.CurMonth, 6);
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/meibo.dat"), before);
}

// The viewer's search as the timecard's: full-width digits find the person.
TEST_F(TimecardViewer, TheSearchFindsANumberTypedFullWidth) {
  staff[1].StaffTexts[core::staff_text::kEmployeeNumber] = "００１３";
  SaveStaff();
  timecard::timecard3& form = OpenViewer();
  SearchesFindFullWidthNumbers(&form, 0, 1, U("給料確定データがあるので、そちらを表示します。"));
}

TEST_F(TimecardViewer, ConfirmedPayAndPeopleWithoutARow) {
  timecard::timecard3& form = OpenViewer();
  dialogs.ExpectMessage(U("給料確定データがあるので、そちらを表示します。"));
  Choose(&form, 1);
  EXPECT_EQ(Grid(&form)->TextMatrix(2, 2), U("8"));
  EXPECT_EQ(Grid(&form)->CellBackColorAt(2, 2), QColor(Qt::white));
  Choose(&form, 2);
  dialogs.ExpectMessage(kNoData);
  form.Command2_Click();
  Choose(&form, 0);
  dialogs.ExpectMessage(kPortrait).ExpectPrinter();
  form.Command2_Click();
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  bool noPayBasis = false;
  for (const platform::PrintOp& op : dialogs.Printed()[0].pages[0].ops)
    noPayBasis = noPayBasis || (op.y1 == 100 && op.text().endsWith(U("月のタイムカード")));
  EXPECT_TRUE(noPayBasis);
}

// --- the pay slip and the combined page -------------------------------------

const QString kLandscape = QString::fromUtf8("印刷の向きを横に指定してください    ");
const QString kSaveConfirmed = QString::fromUtf8("このデータを確定給料に保存しますか");
const QString kNoPrinter = QString::fromUtf8("プリンターが接続されていません");
const QString kWarnConfirmed = QString::fromUtf8(
    "以前にデータが確定されています。正しく印刷されない場合は、給料一覧で印刷するか、"
    "再計算して下さい。");

class SlipPrint : public test::TimecardFixture {
 protected:
  void ExpectSaveQuestion(Answer a) {
    dialogs.ExpectMessage(kSaveConfirmed, a, platform::Buttons::YesNo, platform::Icon::Question,
                          U("保存確認"));
  }
  std::string ConfirmedBytes() {
    return dir.ReadBytes(std::filesystem::path("qxvemo") / kDept /
                         core::ConfirmedPayFile(2007, 5));
  }
};

TEST_F(SlipPrint, NoPersonShownDoesNothing) {
  timecard::timecard& form = Open();
  TypeInto(2, 2, "7");
  const size_t shown = dialogs.ShownDialogs().size();
  m.CurRow = 999999;
  form.Command3_Click();
  form.Command4_Click();
  EXPECT_EQ(dialogs.ShownDialogs().size(), shown);
  EXPECT_TRUE(dialogs.Printed().empty());
  EXPECT_EQ(m.PeriodData[0].CardTime(0)[1], 9);  // the typed 7 was not stored
}

TEST_F(SlipPrint, ACancelledDialogPrintsAndAsksNothingButTheGridIsStored) {
  timecard::timecard& form = Open();
  TypeInto(2, 2, "7");
  dialogs.ExpectMessage(kPortrait).ExpectPrinter(std::nullopt);
  Press(&form, "Command3");
  EXPECT_EQ(m.PeriodData[0].CardTime(0)[1], 7);
  TypeInto(2, 2, "8");
  dialogs.ExpectMessage(kLandscape).ExpectPrinter(std::nullopt);
  form.Command4_Click();
  EXPECT_EQ(m.PeriodData[0].CardTime(0)[1], 8);
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_TRUE(dialogs.Printed().empty());
}

TEST_F(SlipPrint, YesConfirmsWhatWasPrinted) {
  timecard::timecard& form = Open();
  QLineEdit* transport = Find<QLineEdit>(&form, "Text9_0");
  transport->setText("500");
  emit transport->textEdited("500");
  dialogs.ExpectMessage(kPortrait).ExpectPrinter();
  ExpectSaveQuestion(Answer::Yes);
  dialogs.ExpectMessage(U("確定データを作成しました"));
  Press(&form, "Command3");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const platform::PrintDocument& doc = dialogs.Printed()[0];
  EXPECT_EQ(doc.orientation, platform::Orientation::Portrait);
  ASSERT_EQ(doc.pages.size(), 1u);
  EXPECT_EQ(test::TextAt(doc.pages[0], 200, 100),
            U("社員コード; 0012   山田 さんの給料明細：  2007 年  4 月～ 5 月分"));
  EXPECT_EQ(test::TextAt(doc.pages[0], 300, 250), Label("Label22") + U("日"));
  // 交通費 is the period's: 500 a day over the 5 days worked.
  EXPECT_EQ(Label("Label22"), U("5"));
  EXPECT_EQ(test::TextAt(doc.pages[0], 295 - 7.5 * 6, 800), U("¥2,500"));
  ASSERT_EQ(m.ConfirmedPay.size(), 4u);
  EXPECT_EQ(m.ConfirmedPay[3].StaffId, 101);
  EXPECT_EQ(QString::number(m.ConfirmedPay[3].NetPay), Label("Label10_7"));
}

TEST_F(SlipPrint, AShownConfirmedRecordIsWarnedAboutAndKeptUnlessOverwritten) {
  timecard::timecard& form = Open();
  dialogs.ExpectMessage(kConfirmedShown);
  Choose(&form, 1);
  const std::string before = ConfirmedBytes();
  dialogs.ExpectMessage(kWarnConfirmed).ExpectMessage(kPortrait).ExpectPrinter();
  ExpectSaveQuestion(Answer::No);
  Press(&form, "Command3");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  EXPECT_EQ(test::TextAt(dialogs.Printed()[0].pages[0], 1010 - 7.5 * 8, 1150), U("¥190,000"));
  EXPECT_EQ(ConfirmedBytes(), before);

  dialogs.ExpectMessage(kWarnConfirmed).ExpectMessage(kPortrait).ExpectPrinter();
  ExpectSaveQuestion(Answer::Yes);
  dialogs.ExpectMessage(U("既に確定給料データがあります。上書きしますか"), Answer::No,
                        platform::Buttons::YesNo, platform::Icon::Question, U("上書き確認"));
  Press(&form, "Command3");
  EXPECT_EQ(ConfirmedBytes(), before);
  EXPECT_EQ(m.ConfirmedPay.size(), 3u);

  // The combined page warns of nothing.
  dialogs.ExpectMessage(kLandscape).ExpectPrinter();
  ExpectSaveQuestion(Answer::No);
  form.Command4_Click();
  ASSERT_EQ(dialogs.Printed().size(), 3u);
  EXPECT_EQ(dialogs.Printed()[2].orientation, platform::Orientation::Landscape);
}

TEST_F(SlipPrint, AFailingPrinterIsToldOnceAndNothingIsAsked) {
  timecard::timecard& form = Open();
  for (bool combined : {false, true}) {
    const size_t shown = dialogs.Shown().size();
    dialogs.ExpectMessage(combined ? kLandscape : kPortrait).ExpectPrinter().FailNextPrint();
    dialogs.ExpectMessage(kNoPrinter);
    combined ? form.Command4_Click() : form.Command3_Click();
    EXPECT_EQ(dialogs.Shown().size(), shown + 2);
    EXPECT_EQ(dialogs.Remaining(), 0u);
  }
  EXPECT_EQ(m.ConfirmedPay.size(), 3u);
}

TEST_F(SlipPrint, AFailedConfirmationIsToldAsSuchNotAsAPrinterFault) {
  timecard::timecard& form = Open();
  const std::filesystem::path kkd = DeptPath(core::ConfirmedPayFile(2007, 5));
  std::filesystem::remove(kkd);
  std::filesystem::create_directory(kkd);  // the file can no longer be written
  dialogs.ExpectMessage(kPortrait).ExpectPrinter();
  ExpectSaveQuestion(Answer::Yes);
  dialogs.ExpectMessage(U("ファイル（" + core::ConfirmedPayFile(2007, 5) + "）に書き込めませんでした。"));
  Press(&form, "Command3");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(m.ConfirmedPay.size(), 3u);
}

TEST_F(SlipPrint, APersonWithoutARowGetsATimecardOfZeros) {
  timecard::timecard& form = Open();
  Choose(&form, 2);
  dialogs.ExpectMessage(kLandscape).ExpectPrinter();
  ExpectSaveQuestion(Answer::No);
  form.Command4_Click();
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const platform::PrintPage& page = dialogs.Printed()[0].pages[0];
  // 山田, the first roster row, clocked in at 9 on the first day.
  EXPECT_EQ(test::TextAt(page, 268, 295), U(" 0 "));
  EXPECT_EQ(test::TextAt(page, 400, 25), U("社員コード; 0014   鈴木 さんの"));
}

// 佐藤's confirmed record holds a clock-in at 8 on the period's first day,
// where the period row holds nothing: the CSV and every print carry the
// record's clock values beside the record's amounts, as the grid shows them.
TEST_F(SlipPrint, AConfirmedPersonsCsvAndPrintsCarryTheRecordsClockValues) {
  timecard::timecard& form = Open();
  dialogs.ExpectMessage(kConfirmedShown);
  Choose(&form, 1);
  ASSERT_EQ(form.ShowingConfirmed(), 1);
  const std::string utf8 = ExportedCsv("sato.csv", [&] { Press(&form, "Command9"); });
  EXPECT_NE(utf8.find("\r\n4月21日,(土),8,0,0,0,0,0,0,0,\r\n"), std::string::npos) << utf8;
  EXPECT_NE(utf8.find("\r\n差し引き支給額,190000,"), std::string::npos) << utf8;

  dialogs.ExpectMessage(kPortrait).ExpectPrinter();
  Press(&form, "Command2");
  dialogs.ExpectPrinter();
  Press(&form, "Command11");
  dialogs.ExpectMessage(kLandscape).ExpectPrinter();
  ExpectSaveQuestion(Answer::No);
  form.Command4_Click();
  ASSERT_EQ(dialogs.Printed().size(), 3u);
  EXPECT_EQ(test::TextAt(dialogs.Printed()[0].pages.at(0), 310, 300), U(" 8"));
  EXPECT_NE(test::FindText(dialogs.Printed()[1].pages.at(0), U(" 8:00")), nullptr);
  EXPECT_EQ(test::TextAt(dialogs.Printed()[2].pages.at(0), 268, 295), U(" 8 "));
  EXPECT_EQ(m.PeriodData[1].CardTime(0)[1], 0);  // 佐藤's row: nothing stored from the record
}

// A print's job name (the print queue, a PDF's title) says what it holds,
// its pay month and whose it is; the page's heading stays as it is, but a
// person without an employee number gets no empty code label in the name.
TEST_F(SlipPrint, EachPrintIsNamedForWhatItHoldsAndWhose) {
  for (const char* number : {"0012", ""}) {
    SCOPED_TRACE(number);
    staff[0].StaffTexts[core::staff_text::kEmployeeNumber] = number;
    SaveStaff();
    timecard::timecard& form = Open();
    dialogs.ExpectMessage(kPortrait).ExpectPrinter();
    ExpectSaveQuestion(Answer::No);
    Press(&form, "Command3");
    dialogs.ExpectMessage(kPortrait).ExpectPrinter();
    Press(&form, "Command2");
    // The combined page's button is hidden on this screen.
    dialogs.ExpectMessage(kLandscape).ExpectPrinter();
    ExpectSaveQuestion(Answer::No);
    form.Command4_Click();
    const std::vector<platform::PrintDocument> printed = dialogs.Printed();
    ASSERT_EQ(printed.size(), 3u);
    const std::string whose = std::string(" 2007年4月～5月 ") + (*number ? "0012 " : "") + "山田";
    EXPECT_EQ(printed[0].docName, U("給料明細" + whose));
    EXPECT_EQ(printed[1].docName, U("タイムカード" + whose));
    EXPECT_EQ(printed[2].docName, U("タイムカード・給料明細" + whose));
    const QString heading = U(std::string("社員コード; ") + number + "   山田 さんの給料明細");
    EXPECT_TRUE(test::TextAt(printed[0].pages.at(0), 200, 100).startsWith(heading));
    dialogs.ClearPrinted();
  }
}

// A saved slip can be searched and copied: the PDF's text layer holds the
// characters printed, not look-alike radicals (山田 read back as ⼭⽥). The raw
// text is compared as pdftotext gives it, with no normalisation.
TEST_F(SlipPrint, TheSlipReadsBackFromAPdfAsPrinted) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  timecard::timecard& form = Open();
  platform::PrintTarget pdf;
  pdf.pdfPath = QString::fromStdString((dir.Drive() / "slip.pdf").string());
  dialogs.ExpectMessage(kPortrait).ExpectPrinter(pdf);
  ExpectSaveQuestion(Answer::No);
  Press(&form, "Command3");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const QString text = test::PdfText(dir.Drive() / "slip.pdf");
  for (const char* s : {"山田さんの給料明細", "2007年4月", "5月分", "出勤日数", "差し引き支給額", "¥"})
    EXPECT_TRUE(text.contains(U(s))) << s << "\n" << text.toStdString();
  const QString raw = test::PdfRawText(dir.Drive() / "slip.pdf");
  for (const char* s : {"山田", "給料明細", "支給", "出勤日数", "差し引き支給額", "時給 ¥1,000"})
    EXPECT_TRUE(raw.contains(U(s))) << s << "\n" << raw.toStdString();
  for (QChar c : raw)  // Kangxi and supplementary radicals
    EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) << raw.toStdString();
}

}  // namespace
