// The yearly, per-person and daily list screens driven as a user drives
// them: opened from the main window's buttons, the department and person
// lists, the year and day steps, the menus with their dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

#include "main/frmMain.h"
#include "paylist/ListFixture.h"
#include "paylist/WidestRecord.h"
#include "paylist/frmItiran2.h"
#include "paylist/frmItiran3.h"
#include "paylist/frmItiran7.h"
#include "platform/Clock.h"
#include "platform/ui/CsvExport.h"
#include "platform/ui/Grid.h"
#include "support/FolderFiles.h"
#include "support/GridCells.h"
#include "support/ModalScript.h"
#include "support/PaintedTexts.h"
#include "support/ScriptedDialogs.h"

namespace {

using paylist::frmItiran2;
using paylist::frmItiran3;
using paylist::frmItiran7;

constexpr std::array<int16_t, 8> kDay = {9, 0, 0, 0, 0, 0, 17, 0};

QString U(const char* s) {
  return QString::fromUtf8(s);
}

platform::Grid* GridOf(QWidget& w) {
  return w.findChild<platform::Grid*>("Grid1");
}

// The grid's texts below the headings, row by row.
std::vector<QStringList> Cells(QWidget& w) {
  platform::Grid* g = GridOf(w);
  std::vector<QStringList> rows;
  for (int r = 1; r < g->Rows(); ++r) {
    QStringList row;
    for (int c = 0; c < g->Cols(); ++c) row << g->TextMatrix(r, c);
    rows.push_back(row);
  }
  return rows;
}

void Trigger(QWidget& w, const char* action) {
  QAction* a = w.findChild<QAction*>(QString::fromUtf8(action));
  ASSERT_NE(a, nullptr) << action;
  a->trigger();
}

core::ConfirmedPayRecord Confirmed(int32_t id) {
  core::ConfirmedPayRecord r;
  r.StaffId = id;
  r.WorkDays = 20;
  r.SalaryAmount = 200000;
  r.AllowanceAmounts[0] = 500;
  r.PayBasis = " 月給 \\200,000";
  return r;
}

class ListScreenTest : public test::ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    WriteMonth(2007, 1, {101, 102, 103}, {{0, 9, kDay}});
    for (int mo = 2; mo <= 6; ++mo) WriteConfirmed(2007, mo, {Confirmed(102)});
  }
  void TearDown() override { platform::SetNow(QDateTime()); }

  void Today(int y, int mo, int d) {
    platform::SetNow(QDateTime(QDate(y, mo, d), QTime(10, 0)));
    m.TodayYear = y;
    m.TodayMonth = mo;
    m.TodayDay = d;
  }

  // The main window opened today, 7 June 2007; its button `button` opens
  // `form`, on which `body` runs before it is closed.
  void FromTheMainWindow(const char* button, const char* form,
                         const std::function<void(QDialog&)>& body) {
    Today(2007, 6, 7);
    mainwin::frmMain main(m);
    main.Form_Load();
    main.show();
    main.Form_Activate();
    modal.Once(form, [&](QDialog& d) {
      body(d);
      return QDialog::Rejected;
    });
    QTest::mouseClick(main.findChild<QPushButton*>(button), Qt::LeftButton);
  }

  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
};

// From the main window: the year of today with pay in the month after
// (December to November); a step forward and back gives the same list; after
// closing, the main window works on today's month again.
TEST_F(ListScreenTest, AnnualListFromTheMainWindow) {
  std::vector<QStringList> first;
  FromTheMainWindow("Command15", "frmItiran2", [&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), U("本店  ：  2007 年の年間給料等合計額"));
    first = Cells(d);
    EXPECT_EQ(m.CurYear, 2007);
    EXPECT_EQ(m.CurMonth, 11);
    Trigger(d, "tugi");
    EXPECT_EQ(d.windowTitle(), U("本店  ：  2008 年の年間給料等合計額"));
    EXPECT_EQ(Cells(d)[1][1], U("0"));
    Trigger(d, "tugi");
    Trigger(d, "mae");
    Trigger(d, "mae");
    EXPECT_EQ(Cells(d), first);
    Trigger(d, "tugi");
    Trigger(d, "tugi");  // 2009: the main window must not work on its November
    EXPECT_EQ(m.CurYear, 2009);
  });
  ASSERT_EQ(modal.Opened("frmItiran2"), 1);
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0][0], U("山田(社)"));
  EXPECT_EQ(first[0][4], U("1"));
  EXPECT_EQ(first[1][1], U("5"));  // 佐藤: five confirmed months
  EXPECT_EQ(first[2][0], U("田中()"));
  EXPECT_EQ(first[3][0], U("合計"));
  EXPECT_EQ(first[3][1], U(""));
  EXPECT_EQ(m.CurYear, 2007);
  EXPECT_EQ(m.CurMonth, 6);
  EXPECT_FALSE(std::filesystem::exists(DeptPath(core::MonthFile(2009, 11))));
  EXPECT_TRUE(std::filesystem::exists(DeptPath(core::MonthFile(2007, 6))));
}

// The pay month read once stays in force when kyday.dat has gone: the year
// runs from December to November again, December's confirmed pay belonging
// to the next year.
TEST_F(ListScreenTest, AMissingPayDayFileLeavesThePayMonthAsItWas) {
  Today(2007, 6, 7);
  WriteConfirmed(2007, 12, {Confirmed(102)});
  std::vector<QStringList> first;
  {
    frmItiran2 form(m);
    first = Cells(form);
    EXPECT_EQ(m.CurMonth, 11);
  }
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[1][1], U("5"));  // 佐藤: February to June, not December
  std::filesystem::remove(DeptPath("kyday.dat"));
  frmItiran2 form(m);
  EXPECT_EQ(Cells(form), first);
  EXPECT_EQ(m.CurMonth, 11);
  EXPECT_EQ(m.PayDay, 25);
  EXPECT_EQ(m.PayDayMonth, 1);
}

// 山田 listed twice in March, 24 March on his first row, 25 March on his
// later: the year from the main window counts both days once besides his
// 9 January, in April's period with closing day 20, in March's with closing
// day 31. The first list tells the join and writes March with him once.
TEST_F(ListScreenTest, TheAnnualListCountsTheDaysOfBothRowsOfAPersonOnce) {
  SetPayDay(25, 0);
  WriteMonth(2007, 3, {101, 102, 103, 101}, {{0, 24, kDay}, {3, 25, kDay}});
  dialogs.ExpectMessage(
      U("2007年3月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。"
        "\n山田"));
  for (const int16_t closing : {20, 31}) {
    SCOPED_TRACE(closing);
    SetClosingDay(closing);
    std::vector<QStringList> year;
    FromTheMainWindow("Command15", "frmItiran2", [&](QDialog& d) { year = Cells(d); });
    ASSERT_EQ(modal.Opened("frmItiran2"), closing == 20 ? 1 : 2);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    ASSERT_FALSE(year.empty());
    EXPECT_EQ(year[0][0], U("山田(社)"));
    EXPECT_EQ(year[0][4], U("3"));
  }
  core::MonthState march;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 3)), march), core::FileResult::Ok);
  EXPECT_EQ(march.RosterIds, (std::vector<int32_t>{101, 102, 103}));
}

// As above with closing day 20, and 山田 listed twice in April too, but
// neither March nor April can be written (a folder stands where the writer
// puts its new file): March and April are each read by two periods, and the
// list tells each join and failed write once; the files stay as they were.
TEST_F(ListScreenTest, AJoinThatCannotBeWrittenIsToldOnceByTheAnnualList) {
  SetPayDay(25, 0);
  SetClosingDay(20);
  std::string told;
  std::vector<std::filesystem::path> files, blockers;
  std::vector<std::string> before;
  for (const int32_t mo : {3, 4}) {
    WriteMonth(2007, mo, {101, 102, 103, 101}, {{0, 1, kDay}, {3, 2, kDay}});
    const std::string name = core::MonthFile(2007, mo);
    files.push_back(DeptPath(name));
    before.push_back(test::Bytes(files.back()));
    blockers.push_back(DeptPath("." + name + ".tmp"));
    std::filesystem::create_directories(blockers.back() / "x");
    told += (told.empty() ? "" : "\n\n") + std::string("2007年") + std::to_string(mo) +
            "月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。\n山田"
            "\nファイル（" + name + "）に書き込めなかったため、ファイルは元のままです。"
            "\n保存に使う名前のフォルダ（" + blockers.back().string() +
            "）があるため書き込めません。中を確認して、別の場所へ移すか削除してください。";
  }
  dialogs.ExpectMessage(U(told.c_str()));
  std::vector<QStringList> year;
  FromTheMainWindow("Command15", "frmItiran2", [&](QDialog& d) { year = Cells(d); });
  ASSERT_EQ(modal.Opened("frmItiran2"), 1);
  EXPECT_EQ(dialogs.Remaining(), 0u);
  ASSERT_FALSE(year.empty());
  EXPECT_EQ(year[0][0], U("山田(社)"));
  EXPECT_EQ(year[0][4], U("5"));  // 9 January, 1 and 2 March, 1 and 2 April
  for (size_t k = 0; k < files.size(); ++k) {
    EXPECT_EQ(test::Bytes(files[k]), before[k]);
    std::filesystem::remove(blockers[k] / "x");
    std::filesystem::remove(blockers[k]);
  }
}

TEST_F(ListScreenTest, AnnualCsvAndPrintFromTheMenus) {
  Today(2007, 6, 7);
  frmItiran2 form(m);
  const std::filesystem::path file = dir.Drive() / "year.csv";
  dir.WriteBytes("year.csv", "old");
  dialogs.ExpectSaveFile(QString::fromStdString(file.string()));
  dialogs.ExpectMessage(U("そのファイルは存在します。書き換えますか？"), platform::Answer::No);
  dialogs.ExpectSaveFile(QString::fromStdString(file.string()));
  dialogs.ExpectMessage(U("そのファイルは存在します。書き換えますか？"), platform::Answer::Yes);
  dialogs.ExpectMessage(platform::kCsvDoneText);
  Trigger(form, "mnucsv");
  const std::string bytes = test::Bytes(file);
  EXPECT_EQ(bytes.rfind("\r\n\r\n"), bytes.size() - 4);
  dialogs.ExpectMessage(U("印刷の向きを横に指定してください    "));
  dialogs.ExpectPrinter();
  Trigger(form, "mnuPri");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  EXPECT_EQ(dialogs.Printed()[0].pages.size(), 1u);
}

TEST_F(ListScreenTest, OnePersonsYearFollowsThePersonList) {
  Today(2007, 6, 7);
  modal.Once("frmItiran3", [&](QDialog& d) {
    auto* combo2 = d.findChild<QComboBox*>("Combo2");
    EXPECT_EQ(combo2->count(), 3);
    EXPECT_EQ(combo2->currentIndex(), 0);
    combo2->setCurrentIndex(1);
    const std::vector<QStringList> year = Cells(d);
    EXPECT_EQ(d.windowTitle(), U("本店  ：  2007 年の年間給料等"));
    EXPECT_EQ(year.size(), 13u);
    EXPECT_EQ(year[0][0], U(" 2006年 12月"));
    EXPECT_EQ(year[1][1], U("計算"));
    EXPECT_EQ(year[2][1], U("確定給料"));
    EXPECT_EQ(year[12][0], U("合計"));
    EXPECT_EQ(GridOf(d)->TextMatrix(0, 9), U("手当て1"));
    Trigger(d, "tugi");
    EXPECT_EQ(Cells(d)[2][1], U("計算"));
    Trigger(d, "mae");
    EXPECT_EQ(Cells(d), year);
    EXPECT_EQ(combo2->currentIndex(), 1);
    return QDialog::Rejected;
  });
  mainwin::frmMain main(m);
  main.Form_Load();
  main.show();
  main.Form_Activate();
  QTest::mouseClick(main.findChild<QPushButton*>("Command19"), Qt::LeftButton);
  EXPECT_EQ(modal.Opened("frmItiran3"), 1);
}

// A year's figure wider than its column is shown whole, narrowed to the
// column, never cut at its left edge (3000000000 read as ")000000000").
TEST_F(ListScreenTest, AFigureWiderThanItsColumnIsShownWhole) {
  Today(2007, 6, 7);
  for (int mo = 2; mo <= 6; ++mo) {
    core::ConfirmedPayRecord r = Confirmed(102);
    r.SalaryAmount = 600000000;
    WriteConfirmed(2007, mo, {r});
  }
  frmItiran2 form(m);
  form.show();
  platform::Grid* g = GridOf(form);
  const int row = 2, col = 7;  // 佐藤's 基本給
  const QString figure = g->TextMatrix(row, col);  // three thousand million and January's pay
  ASSERT_TRUE(figure.startsWith(U("300"))) << figure.toStdString();
  ASSERT_EQ(figure.size(), 10);
  const QRect cell = g->visualRect(g->model()->index(row, col));
  test::TextRecorder painted(g->viewport()->size());
  g->viewport()->render(&painted);
  int found = 0;
  for (const test::PaintedText& t : painted.texts) {
    if (t.text != figure) continue;
    ++found;
    EXPECT_GE(t.box.left(), cell.left() + 1.5);
    EXPECT_LE(t.box.right(), cell.right() - 0.5);
  }
  EXPECT_EQ(found, 1);
}

// Every list grid shows every figure whole, narrowed to its column where it
// is wider, never cut at the left: the yearly list, one person's year and
// the daily list, with the widest figures their columns can hold.
TEST_F(ListScreenTest, EveryListShowsEveryFigureWhole) {
  Today(2007, 6, 7);
  // The widest wages the pay takes: eight hours give nine digits and a sign,
  // the widest figure a day's pay can have; the confirmed years give ten.
  staff[0].WageHistory = {{2006, 1, 1, 16777216}};
  staff[2].WageHistory = {{2006, 1, 1, -16777216}};
  staff[1].StaffTexts[core::staff_text::kMonthlySalary] = "2147483647";
  SaveStaff();
  for (int mo = 1; mo <= 6; ++mo)
    WriteConfirmed(2007, mo, {test::WidestConfirmed(101, true), test::WidestConfirmed(102, false)});
  WriteMonth(2007, 6, {101, 102, 103}, {{0, 7, kDay}, {1, 7, kDay}, {2, 7, kDay}});
  const auto check = [](QWidget& form, const char* which, const char* widest = "[0-9]{10}") {
    platform::Grid* g = GridOf(form);
    ASSERT_NE(g, nullptr) << which;
    bool wide = false;  // a figure as wide as the list can have
    for (int r = 1; r < g->Rows(); ++r)
      for (int c = 0; c < g->Cols(); ++c)
        wide = wide || QRegularExpression(U(widest)).match(g->TextMatrix(r, c)).hasMatch();
    EXPECT_TRUE(wide) << which;
    const QStringList cut = test::CellsNotShownWhole(*g);
    EXPECT_TRUE(cut.isEmpty()) << which << ": " << cut.join(U("; ")).toStdString();
  };
  {
    frmItiran2 year(m);
    year.show();
    check(year, "yearly");
  }
  {
    frmItiran3 person(m);
    person.show();
    for (int p : {0, 1}) {
      person.findChild<QComboBox*>("Combo2")->setCurrentIndex(p);
      check(person, p == 0 ? "山田's year" : "佐藤's year");
    }
  }
  dialogs.ExpectMessage(U("日付は変わっていますか？"), platform::Answer::No);
  frmItiran7 day(m);
  day.show();
  check(day, "daily", "-[0-9]{9}");
}

// Yes to the date question on 1 January shows the last day of the year before.
TEST_F(ListScreenTest, DailyListOnTheDayBefore) {
  WriteMonth(2006, 12, {101, 102, 103}, {{1, 31, kDay}});
  Today(2007, 1, 1);
  dialogs.ExpectMessage(U("日付は変わっていますか？"), platform::Answer::Yes,
                        platform::Buttons::YesNo, platform::Icon::Question, U("日付確認"));
  frmItiran7 form(m);
  EXPECT_EQ(dialogs.ShownDialogs()[0].defaultButton, platform::DefaultButton::Second);
  EXPECT_EQ(m.CurYear, 2006);
  EXPECT_EQ(m.CurMonth, 12);
  EXPECT_EQ(m.CurDay, 31);
  EXPECT_EQ(form.windowTitle(), U("本店  ：  2006 年  12 月 31 日"));
  const std::vector<QStringList> rows = Cells(form);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][0], U("佐藤"));
  EXPECT_EQ(rows[0][5], U("(月) 0"));
  EXPECT_EQ(rows[1][1], U(" 1名"));
  EXPECT_EQ(rows[2][0], U("パート計"));
  EXPECT_EQ(rows[2][1], U(" 0名"));
  EXPECT_EQ(rows[3][1], U(" 1名"));
}

// 次の日 on a month's last day loads the next month; 前の日 goes back.
TEST_F(ListScreenTest, DayStepsAcrossTheMonthEnd) {
  WriteMonth(2007, 6, {101, 102, 103}, {{0, 30, kDay}});
  WriteMonth(2007, 7, {101, 102, 103}, {{2, 1, kDay}});
  Today(2007, 6, 30);
  dialogs.ExpectMessage(U("日付は変わっていますか？"), platform::Answer::No);
  frmItiran7 form(m);
  EXPECT_EQ(Cells(form)[0][0], U("山田"));
  Trigger(form, "tugi");
  EXPECT_EQ(m.CurMonth, 7);
  EXPECT_EQ(m.CurDay, 1);
  std::vector<QStringList> rows = Cells(form);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[2][0], U("田中"));  // of no listed type: after the last subtotal
  EXPECT_EQ(rows[2][1], U(""));
  EXPECT_EQ(rows[3][1], U(" 1名"));
  Trigger(form, "mae");
  EXPECT_EQ(Cells(form)[0][0], U("山田"));
  EXPECT_TRUE(form.NetPayByEmp == std::vector<float>(3, 0.0f));
  EXPECT_EQ(form.TransferFeePattern, 0);
  EXPECT_EQ(form.TransferLineCount, 0);

  dialogs.ExpectPrinter();
  Trigger(form, "zest");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const std::filesystem::path file = dir.Drive() / "day.csv";
  dialogs.ExpectSaveFile(QString::fromStdString(file.string()));
  dialogs.ExpectMessage(platform::kCsvDoneText);
  Trigger(form, "zestcsv");
  EXPECT_FALSE(test::Bytes(file).empty());
}

}  // namespace
