// 給料一覧 run headless: opening, the period bars, the chosen-period
// calculation with its two messages, the month steps, the first-run chain,
// a damaged department table and the CSV menu commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <tuple>

#include "core/FileTexts.h"
#include "main/CaptionsFit.h"
#include "paylist/PayListCsv.h"
#include "paylist/PayListPeriod.h"
#include "paylist/PayListFixture.h"
#include "paylist/WidestRecord.h"
#include "paylist/frmItiran.h"
#include "pay/PayTexts.h"
#include "transfer/TransferFixture.h"
#include "transfer/ZenginExport.h"
#include "platform/BankDatabase.h"
#include "platform/Cp932.h"
#include "platform/ui/CsvExport.h"
#include "platform/ui/Grid.h"
#include "support/DamagedBankDatabase.h"
#include "support/FirstStartScript.h"
#include "support/GridCells.h"
#include "support/ModalScript.h"
#include "support/PrintOps.h"
#include "support/ScriptedDialogs.h"
#include "timecard/timecard.h"

namespace {

using platform::Answer;

QString U(const std::string& s) {
  return QString::fromStdString(s);
}

class PayListScreen : public test::PayListFixture {
 protected:
  void SetUp() override {
    PayListFixture::SetUp();
    platform::SetBankDatabasePath((dir.Drive() / "db2.sqlite").string());
  }
  void TearDown() override {
    form.reset();
    platform::SetBankDatabasePath("");
    PayListFixture::TearDown();
  }

  paylist::frmItiran& Open(int y, int mo) {
    m.TodayYear = y;
    m.TodayMonth = mo;
    m.TodayDay = 1;
    form = std::make_unique<paylist::frmItiran>(m);
    form->Form_Load();
    form->show();
    return *form;
  }
  QScrollBar* Bar(const char* name, int i) {
    return form->findChild<QScrollBar*>(QString("%1_%2").arg(name).arg(i));
  }
  // Year, month, day and the ranges of row i of the bars.
  std::array<int, 9> Row(int i) {
    QScrollBar* y = Bar("VSy2", i);
    QScrollBar* mo = Bar("VSm2", i);
    QScrollBar* d = Bar("VSd2", i);
    return {y->value(), mo->value(), d->value(), y->minimum(), y->maximum(),
            mo->minimum(), mo->maximum(), d->minimum(), d->maximum()};
  }
  void SetRow(int i, int y, int mo, int d) {
    Bar("VSy2", i)->setValue(y);
    Bar("VSm2", i)->setValue(mo);
    Bar("VSd2", i)->setValue(d);
  }
  void Trigger(const char* action) {
    QAction* a = form->findChild<QAction*>(action);
    ASSERT_NE(a, nullptr) << action;
    ASSERT_TRUE(a->isEnabled()) << action;
    a->trigger();
  }
  platform::Grid* Grid1() { return form->findChild<platform::Grid*>("Grid1"); }

  std::unique_ptr<paylist::frmItiran> form;
};

TEST_F(PayListScreen, OpensOnTheCurrentMonthWithEveryControl) {
  paylist::frmItiran& f = Open(2007, 3);
  EXPECT_EQ(f.objectName(), "frmItiran");
  EXPECT_EQ(f.windowTitle(), U("本店  ：  2007 年  2 月～ 3 月"));
  EXPECT_EQ(f.findChild<QComboBox*>("Combo1")->currentText(), U("本店"));
  EXPECT_EQ(f.findChild<QPushButton*>("Command9")->text(), U("期間給与計算"));
  for (const char* name : {"Label1", "Label4", "Label2_1", "Label17", "lby_0", "lbd_1"})
    EXPECT_NE(f.findChild<QLabel*>(name), nullptr) << name;
  for (const char* name : {"mnuPriAll", "mnuPri", "zest", "tcp", "zengin", "mnucsvzen", "csvti",
                           "mnucsv", "zestcsv", "mae", "tugi"})
    EXPECT_TRUE(f.findChild<QAction*>(name)->isEnabled()) << name;
  platform::Grid* g = Grid1();
  EXPECT_EQ(g->Cols(), 43);
  EXPECT_EQ(g->Rows(), 9);
  EXPECT_EQ(g->TextMatrix(0, 28), U("差引支給額"));
  EXPECT_EQ(g->TextMatrix(2, 0), U("山田"));
  EXPECT_EQ(g->TextMatrix(8, 2), U(" 5名"));
  EXPECT_EQ(g->FixedRows(), 1);
  platform::Grid* g2 = f.findChild<platform::Grid*>("Grid2");
  EXPECT_EQ(g2->Cols(), 5);
  EXPECT_EQ(g2->FixedCols(), 0);
  EXPECT_EQ(g2->TextMatrix(0, 4), U("従業員名(口座不備)"));
  EXPECT_TRUE(platform::DEMain().IsBKCMDOpen());
  f.reject();
  EXPECT_FALSE(platform::DEMain().IsBKCMDOpen());
}

// Every figure of the list is shown whole, narrowed to its column where it
// is wider, never cut at the left ("l47184000" for 147184000): the widest
// figures each column can hold, in employee, subtotal and total rows; and so
// are the texts of the grid of the employees left out of a transfer.
TEST_F(PayListScreen, EveryFigureIsShownWholeInItsColumn) {
  SaveConfirmed(2007, 3, {test::WidestConfirmed(102, false), test::WidestConfirmed(103, true)});
  paylist::frmItiran& f = Open(2007, 3);
  platform::Grid* g = Grid1();
  ASSERT_GE(g->Rows(), 5);
  bool tenDigits = false;  // the fixture holds what it says
  for (int r = 1; r < g->Rows(); ++r)
    for (int c = 0; c < g->Cols(); ++c)
      tenDigits = tenDigits || g->TextMatrix(r, c).contains(U("2147483648"));
  EXPECT_TRUE(tenDigits);
  const QStringList cut = test::CellsNotShownWhole(*g);
  EXPECT_TRUE(cut.isEmpty()) << cut.join(U("; ")).toStdString();

  platform::Grid* g2 = f.findChild<platform::Grid*>("Grid2");
  g2->SetRows(2);
  const char* leftOut[] = {"三菱ＵＦＪ信託銀行", "東京営業部第二出張所",
                           "普通1234567  ﾔﾏﾀﾞ ﾀﾛｳｻﾞｴﾓﾝﾉｽｹ", "-2147483648", "長谷川佐和子衛門"};
  for (int c = 0; c < 5; ++c) g2->SetTextMatrix(1, c, U(leftOut[c]));
  const QStringList cut2 = test::CellsNotShownWhole(*g2);
  EXPECT_TRUE(cut2.isEmpty()) << cut2.join(U("; ")).toStdString();
}

// 山田 listed on rows 1 and 5 of March is one row of the list, paid for
// every day of his once and his monthly items once: exactly what the list
// shows when March lists him once with those days (the later row's day where
// both hold one). Closing day 20 (April's period, 2 and 3 April besides) and
// 31; his days on his first row, on his later row, on both with one day in
// conflict. The opening tells it once and writes March with him on one row.
TEST_F(PayListScreen, APersonOnTwoRowsOfTheMonthIsPaidEachDayOnce) {
  const struct Case {
    int16_t closing;
    std::vector<int> first, later;
    int conflict;  // a day both hold, the later row's 10:00 to 17:00; 0 for none
  } cases[] = {
      {20, {24, 25, 26}, {}, 0}, {20, {}, {24, 25, 26}, 0}, {20, {24, 25}, {25, 26}, 25},
      {31, {2, 3}, {9}, 0},      {31, {2, 3}, {3, 9}, 3},
  };
  const std::array<int16_t, 8> work{9, 0, 0, 0, 0, 0, 17, 0};
  const std::array<int16_t, 8> late{10, 0, 0, 0, 0, 0, 17, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.closing << " " << c.first.size() << c.later.size() << " " << c.conflict);
    SetClosingDay(c.closing);
    const int month = c.closing == 20 ? 4 : 3;
    auto write = [&](bool twice) {
      core::MonthState march;
      for (int32_t id : {101, 999, 102, 103}) core::AppendRosterRow(march, id);
      const size_t later = twice ? static_cast<size_t>(core::AppendRosterRow(march, 101)) : 0;
      for (const int d : c.first) SetDay(march.MonthData[0], d, work);
      for (const int d : c.later) SetDay(march.MonthData[later], d, d == c.conflict ? late : work);
      ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 3)), march),
                core::FileResult::Ok);
      if (month == 4) {
        core::MonthState april;
        for (int32_t id : {101, 102, 103}) core::AppendRosterRow(april, id);
        for (const int d : {2, 3}) SetDay(april.MonthData[0], d, work);
        ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 4)), april),
                  core::FileResult::Ok);
      }
    };
    // Every text of each list row of 山田.
    auto yamada = [&] {
      Open(2007, month);
      platform::Grid* g = Grid1();
      std::vector<QStringList> rows;
      for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 0) != U("山田")) continue;
        QStringList texts;
        for (int col = 0; col < g->Cols(); ++col) texts << g->TextMatrix(r, col);
        rows.push_back(texts);
      }
      form->reject();
      form.reset();
      return rows;
    };
    write(false);
    const std::vector<QStringList> once = yamada();
    ASSERT_EQ(once.size(), 1u);

    write(true);
    std::string told =
        "2007年3月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。\n山田";
    if (c.conflict != 0)
      told += "（3月" + std::to_string(c.conflict) +
              "日は行ごとに内容が違ったため、後の行の内容にしました）";
    dialogs.ExpectMessage(U(told));
    EXPECT_EQ(yamada(), once);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    core::MonthState march;
    ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 3)), march), core::FileResult::Ok);
    EXPECT_EQ(march.RosterIds, (std::vector<int32_t>{101, 999, 102, 103}));
    EXPECT_EQ(yamada(), once);  // read again: nothing more to tell
  }
}

// 山田 listed twice in March, closing day 31: 2 and 3 March on his first
// row, 9 March on his later. 給料の確定 clicked on his timecard stores one
// record for him in kkd200703.dat with the pay 給料一覧 showed; the list then
// shows him on one confirmed row with that pay, and its total counts it once.
TEST_F(PayListScreen, ConfirmingAPersonOnTwoRowsStoresAndCountsHisPayOnce) {
  SetClosingDay(31);
  core::MonthState march;
  for (int32_t id : {101, 999, 102, 103, 101}) core::AppendRosterRow(march, id);
  const std::array<int16_t, 8> work{9, 0, 0, 0, 0, 0, 17, 0};
  for (const int d : {2, 3}) SetDay(march.MonthData[0], d, work);
  SetDay(march.MonthData[4], 9, work);
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 3)), march), core::FileResult::Ok);
  // The texts of 山田's list rows and the net pay of the total row.
  struct Shown {
    std::vector<QStringList> yamada;
    QString total;
  };
  auto list = [&] {
    Open(2007, 3);
    platform::Grid* g = Grid1();
    Shown shown;
    for (int r = 1; r < g->Rows(); ++r) {
      if (g->TextMatrix(r, 0) == U("合計")) shown.total = g->TextMatrix(r, 28);
      if (g->TextMatrix(r, 0) != U("山田")) continue;
      QStringList texts;
      for (int col = 0; col < g->Cols(); ++col) texts << g->TextMatrix(r, col);
      shown.yamada.push_back(texts);
    }
    form->reject();
    form.reset();
    return shown;
  };
  dialogs.ExpectMessage(
      U("2007年3月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。\n山田"));
  const Shown before = list();
  EXPECT_EQ(dialogs.Remaining(), 0u);
  ASSERT_EQ(before.yamada.size(), 1u);
  EXPECT_EQ(before.yamada[0][6], U("3"));  // 出勤日数
  const QString pay = before.yamada[0][28];
  ASSERT_FALSE(pay.isEmpty());

  m.TodayYear = 2007;
  m.TodayMonth = 3;
  m.TodayDay = 10;
  m.SelectedStaff = 0;  // 山田
  timecard::timecard card(m);
  card.Form_Load();
  card.show();
  ASSERT_EQ(card.findChild<QComboBox*>("Combo1")->currentText(), U("山田"));
  dialogs.ExpectMessage(U("確定データを作成しました"));
  QTest::mouseClick(card.findChild<QPushButton*>("Command5"), Qt::LeftButton);
  EXPECT_EQ(dialogs.Remaining(), 0u);
  card.reject();

  std::vector<core::ConfirmedPayRecord> kkd;
  ASSERT_EQ(core::LoadConfirmedPay(DeptPath(core::ConfirmedPayFile(2007, 3)), kkd),
            core::FileResult::Ok);
  std::vector<core::ConfirmedPayRecord> his;
  for (const core::ConfirmedPayRecord& r : kkd)
    if (r.StaffId == 101) his.push_back(r);
  ASSERT_EQ(his.size(), 1u);
  EXPECT_EQ(pay::AmountText(his[0].NetPay), pay.toStdString());
  EXPECT_EQ(his[0].WorkDays, 3);

  const Shown after = list();
  EXPECT_EQ(dialogs.Remaining(), 0u);
  ASSERT_EQ(after.yamada.size(), 1u);
  EXPECT_EQ(after.yamada[0][3], U("確定給料"));
  EXPECT_EQ(after.yamada[0][28], pay);
  EXPECT_EQ(after.total, before.total);
}

TEST_F(PayListScreen, BarsOfATwoMonthPeriod) {
  SetClosingDay(20);
  Open(2007, 3);
  EXPECT_EQ(Row(0), (std::array<int, 9>{2007, 2, 21, 2007, 2007, 2, 3, 1, 28}));
  EXPECT_EQ(Row(1), (std::array<int, 9>{2007, 3, 20, 2007, 2007, 2, 3, 1, 28}));
  EXPECT_EQ(m.PeriodDays, 28);
  EXPECT_EQ(form->findChild<QLabel*>("lbd_0")->text(), "21");
  EXPECT_EQ(form->findChild<QLabel*>("lbm_1")->text(), "3");
  // The later day is at the top: the upper arrow moves toward it.
  test::ClickArrow(*form, "VSd2_0", true);
  EXPECT_EQ(Row(0)[2], 22);
  EXPECT_EQ(form->findChild<QLabel*>("lbd_0")->text(), "22");
  test::ClickArrow(*form, "VSd2_0", false);
  EXPECT_EQ(Row(0)[2], 21);

  form.reset();
  Open(2007, 1);
  EXPECT_EQ(Row(0), (std::array<int, 9>{2006, 12, 21, 2006, 2007, 1, 12, 1, 31}));
  EXPECT_EQ(Row(1), (std::array<int, 9>{2007, 1, 20, 2006, 2007, 1, 12, 1, 31}));
  EXPECT_EQ(form->PrevMonthDays(), 31);
  EXPECT_EQ(m.PeriodDays, 31);
}

TEST_F(PayListScreen, ChosenPeriodRebuildsTheCalculatedRowsOnly) {
  SetClosingDay(20);
  paylist::frmItiran& f = Open(2007, 3);
  const auto confirmed = f.State().Cells[3];
  SetRow(0, 2007, 2, 25);
  SetRow(1, 2007, 3, 5);
  QTest::mouseClick(f.findChild<QPushButton*>("Command9"), Qt::LeftButton);
  EXPECT_EQ(f.State().CalcFirstDay, 5);
  EXPECT_EQ(f.State().CalcLastDay, 13);
  EXPECT_EQ(Grid1()->TextMatrix(2, 6), "5");
  EXPECT_EQ(f.State().Cells[3], confirmed);

  // The bars of January reach day 31 of any month: 2/31 is 3 March, outside
  // the period 2006/12/21-2007/1/20.
  form.reset();
  Open(2007, 1);
  const auto before = form->State().Cells;
  SetRow(1, 2007, 2, 31);
  EXPECT_EQ(Row(1)[2], 31);
  dialogs.ExpectMessage(U(paylist::kOutOfRangeText));
  QTest::mouseClick(form->findChild<QPushButton*>("Command9"), Qt::LeftButton);
  EXPECT_EQ(form->State().Cells, before);
}

TEST_F(PayListScreen, ReversedOrOutsideRangesLeaveTheList) {
  SetClosingDay(20);
  paylist::frmItiran& f = Open(2007, 3);
  const auto before = f.State().Cells;
  SetRow(0, 2007, 3, 5);
  SetRow(1, 2007, 3, 4);
  dialogs.ExpectMessage(U(paylist::kReversedRangeText));
  QTest::mouseClick(f.findChild<QPushButton*>("Command9"), Qt::LeftButton);
  EXPECT_EQ(f.State().Cells, before);
  SetRow(0, 2007, 2, 20);
  SetRow(1, 2007, 3, 1);
  dialogs.ExpectMessage(U(paylist::kOutOfRangeText));
  QTest::mouseClick(f.findChild<QPushButton*>("Command9"), Qt::LeftButton);
  EXPECT_EQ(f.State().Cells, before);
  EXPECT_EQ(f.State().CalcFirstDay, 1);
  EXPECT_EQ(f.State().CalcLastDay, 28);
}

TEST_F(PayListScreen, MonthStepsAcrossTheYear) {
  SetClosingDay(20);
  Open(2007, 1);
  Trigger("mae");
  EXPECT_EQ(m.CurYear, 2006);
  EXPECT_EQ(m.CurMonth, 12);
  EXPECT_EQ(form->PrevMonthDays(), 30);
  EXPECT_EQ(form->windowTitle(), U("本店  ：  2006 年  11 月～ 12 月"));
  EXPECT_EQ(Row(0)[1], 11);
  Trigger("tugi");
  Trigger("tugi");
  EXPECT_EQ(m.CurYear, 2007);
  EXPECT_EQ(m.CurMonth, 2);
  EXPECT_EQ(form->windowTitle(), U("本店  ：  2007 年  1 月～ 2 月"));
}

TEST_F(PayListScreen, FirstRunChainWhenNoDepartmentIsStored) {
  std::filesystem::remove(dir.DataRoot() / "rozive.dat");
  test::ScriptFirstStartGuide(modal, dialogs, U("本店"));
  Open(2007, 3);
  EXPECT_EQ(modal.Opened("frmtenpo"), 1);
  EXPECT_EQ(form->findChild<QComboBox*>("Combo1")->count(), 1);
}

TEST_F(PayListScreen, ADamagedDepartmentTableIsToldAndStartsNoChain) {
  dir.WriteBytes("qxvemo/rozive.dat", "garbage");
  dialogs.ExpectMessage(U(core::DamagedFileText("rozive.dat", core::FileResult::Damaged)));
  Open(2007, 3);
  EXPECT_EQ(modal.Opened("frmtenpo"), 0);
  EXPECT_EQ(form->findChild<QComboBox*>("Combo1")->count(), 0);
  EXPECT_EQ(dir.ReadBytes("qxvemo/rozive.dat"), "garbage");
}

TEST_F(PayListScreen, ADamagedDepartmentFileIsToldWhenRead) {
  dir.WriteBytes(std::filesystem::path("qxvemo") / kDept / "meibo.dat", "garbage");
  dialogs.ExpectMessage(U(core::DamagedFileText("meibo.dat", core::FileResult::Damaged)));
  Open(2007, 3);
  EXPECT_EQ(form->State().Cells[0][0], "アルバイト計");
  EXPECT_EQ(form->State().SlipRowCount, 0);
}

TEST_F(PayListScreen, PayListCsvAsksBeforeReplacingAFile) {
  Open(2007, 3);
  const std::filesystem::path first = dir.Drive() / "a.csv";
  const std::filesystem::path second = dir.Drive() / "b";
  dir.WriteBytes("a.csv", "old");
  dialogs.ExpectSaveFile(U(first.string()))
      .ExpectMessage(U("そのファイルは存在します。書き換えますか？"), Answer::No)
      .ExpectSaveFile(U(second.string()))
      .ExpectMessage(U(platform::kCsvDoneText));
  Trigger("mnucsv");
  EXPECT_EQ(dir.ReadBytes("a.csv"), "old");
  std::string expected;
  ASSERT_TRUE(platform::Utf8ToCp932(paylist::PayListCsvText(m, form->State()) + "\r\n", expected));
  EXPECT_EQ(dir.ReadBytes("b"), expected);
  EXPECT_EQ(expected.substr(expected.size() - 4), "\r\n\r\n");
}

TEST_F(PayListScreen, EveryCsvCommandWritesItsText) {
  Open(2007, 3);
  struct Case {
    const char* action;
    std::string text;
  };
  for (const Case& c : {Case{"zestcsv", paylist::ZestCsvText(m, form->State())},
                        Case{"csvti", paylist::TimecardListCsvText(m, form->State())}}) {
    const std::filesystem::path path = dir.Drive() / (std::string(c.action) + ".csv");
    dialogs.ExpectSaveFile(U(path.string())).ExpectMessage(U(platform::kCsvDoneText));
    Trigger(c.action);
    std::string expected;
    ASSERT_TRUE(platform::Utf8ToCp932(c.text + "\r\n", expected));
    EXPECT_EQ(dir.ReadBytes(path.filename()), expected) << c.action;
  }
  const std::filesystem::path slips = dir.Drive() / "slips.csv";
  dialogs.ExpectSaveFile(U(slips.string())).ExpectMessage(U(platform::kCsvDoneText));
  form->ExportPaySlipsCsv();
  EXPECT_FALSE(dir.ReadBytes("slips.csv").empty());
}

TEST_F(PayListScreen, PrintMenuPrintsTheListAsBuilt) {
  Open(2007, 3);
  const auto title = [](const platform::PrintDocument& doc) {
    for (const platform::PrintOp& op : doc.pages[0].ops)
      if (op.kind == platform::PrintOp::Kind::Text && op.x1 == 200 && op.y1 == 50) return op.text();
    return QString();
  };
  dialogs.ExpectPrinter();
  Trigger("mnuPri");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  EXPECT_EQ(dialogs.Printed()[0].orientation, platform::Orientation::Landscape);
  EXPECT_EQ(title(dialogs.Printed()[0]), U("本店  ：  2007 年  2 月～ 3 月の給料一覧 1/ 1"));

  dialogs.ExpectPrinter();
  Trigger("zest");
  ASSERT_EQ(dialogs.Printed().size(), 2u);
  EXPECT_EQ(dialogs.Printed()[1].orientation, platform::Orientation::Landscape);
  EXPECT_EQ(title(dialogs.Printed()[1]),
            U("本店  ：  2007 年  3 月度　勤務集計表　対象期間 2007/ 2/ 26～ 2007/ 3/ 25    1/ 1"));

  dialogs.ExpectPrinter();
  Trigger("tcp");
  ASSERT_EQ(dialogs.Printed().size(), 3u);
  const platform::PrintDocument& cards = dialogs.Printed()[2];
  EXPECT_EQ(cards.orientation, platform::Orientation::Portrait);
  EXPECT_EQ(cards.pages.size(), static_cast<size_t>(form->State().SlipRowCount));
  EXPECT_TRUE(title(cards).startsWith(U("本店  ：  2007 年  3 月度　タイムレコード一覧")));

  // A Cancel prints nothing and says nothing; a failing printer says so once.
  dialogs.ExpectPrinter(std::nullopt);
  Trigger("tcp");
  EXPECT_EQ(dialogs.Printed().size(), 3u);
  EXPECT_TRUE(dialogs.Shown().empty());
  dialogs.ExpectPrinter().FailNextPrint().ExpectMessage(U("プリンターが接続されていません"));
  Trigger("mnuPri");
  EXPECT_EQ(dialogs.Shown(), std::vector<QString>{U("プリンターが接続されていません")});
}

// The notes stand as the form places them whatever the font: one line each,
// above their grids, and the period frame's note inside the frame.
// Runs again under ja_JP.UTF-8.
TEST_F(PayListScreen, NotesStandOnOneLineAboveTheirGridsAndInsideTheirFrame) {
  Open(2007, 3);
  test::ExpectCaptionsFit(*form);
  auto label = [this](const char* name) { return form->findChild<QLabel*>(name); };
  for (const char* name : {"Label1", "Label4", "Label2_1"}) {
    ASSERT_NE(label(name), nullptr) << name;
    EXPECT_FALSE(label(name)->wordWrap()) << name;
    EXPECT_GE(label(name)->width(), label(name)->sizeHint().width()) << name;
  }
  EXPECT_LE(label("Label4")->geometry().bottom(), Grid1()->geometry().top());
  EXPECT_LE(label("Label2_1")->geometry().bottom(),
            form->findChild<platform::Grid*>("Grid2")->geometry().top());
  QLabel* l17 = label("Label17");
  EXPECT_TRUE(l17->parentWidget()->rect().contains(l17->geometry()));
  EXPECT_LE(l17->heightForWidth(l17->width()), l17->height());
}

// The two transfer commands run on what the list shows: its net pays, its
// department's bank, and Grid2 for the employees without an account.
class PayListTransfers : public PayListScreen {
 protected:
  void SetUp() override {
    PayListScreen::SetUp();
    platform::BankDatabase& db = platform::DEMain();
    db.Begin();
    db.InsertBank(9, "ｻﾝｲｽﾐﾄﾓ", "三井住友");
    db.InsertBranch(9, 10, "ﾎﾝﾃﾝ", "本店");
    db.Commit();
    core::DepartmentTable t;
    ASSERT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", t), core::FileResult::Ok);
    core::DepartmentRecord& d = t.Departments[0];
    transfertest::PayFromSumitomoHonten(d);
    core::CopyDepartmentLists(t);
    ASSERT_EQ(core::SaveDepartments(dir.DataRoot() / "rozive.dat", t), core::FileResult::Ok);
    using namespace core::staff_text;
    for (auto [i, number, holder] : {std::tuple{0, "1111111", "ﾔﾏﾀﾞ ﾀﾛｳ"},
                                     std::tuple{2, "2222222", "ﾀﾅｶ ｼﾞﾛｳ"}}) {
      core::StaffRecord& s = staff[i];
      s.PayeeBankName = "三井住友";
      s.PayeeBranchName = "本店";
      s.StaffTexts[kBankCode] = "9";
      s.StaffTexts[kBranchCode] = "10";
      s.PayeeAccountKind = "普通";
      s.StaffTexts[kAccountNumber] = number;
      s.StaffTexts[kAccountHolder] = holder;
      s.FirstTransferState = 1;
    }
    SaveStaff();
  }
  // The menu bar's item `name` clicked as a user does.
  void ClickInTheMenuBar(const char* name) {
    QMenuBar* bar = form->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* item = form->findChild<QAction*>(name);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(item).center());
  }
  // The Zengin export's last steps: done, and no to each question after it.
  void ExpectZenginDoneAnsweredNo() {
  dialogs.ExpectMessage(U(transfer::kZenginDoneText))
      .ExpectMessage("初回振込みの確定を行いますか？再度ファイルを作成する場合は「いいえ」を選択し、"
                     "最終的に「はい」をクリックしてください。",
                     Answer::No)
      .ExpectMessage("このデータを確定データとして残しますか？確定データは集計時に表示されます。",
                     Answer::No)
      .ExpectMessage("振込み集計表を印刷しますか？", Answer::No)
      .ExpectMessage("フロッピーディスク添付書を印刷しますか？", Answer::No);
  }
  // The Zengin export's first steps: the first fee pattern, the date, the
  // file `path`, and no line breaks.
  void BeginZengin(test::ModalScript& modal, const std::filesystem::path& path) {
    modal.Once("frmSelTes", [](QDialog& d) {
      test::Click(d, "Command2_0");
      return QDialog::Accepted;
    });
    modal.Once("jiset", [](QDialog& d) {
      test::Click(d, "Command6");
      return QDialog::Accepted;
    });
    dialogs.ExpectSaveFile(U(path.string()))
        .ExpectMessage("各データの間に改行を入れますか？入れる場合は「はい」をクリックして下さい。",
                       Answer::No);
  }
  // 全銀データ作成 clicked in the menu bar: it names the bank database as
  // damaged, its one text after the first steps, and writes no file.
  void ClickZenginNamingTheDamagedDatabase() {
    test::ModalScript modal;
    BeginZengin(modal, dir.Drive() / "furikomi.dat");
    dialogs.ExpectMessage(U(core::DamagedFileText("db2.sqlite", core::FileResult::Damaged)));
    ClickInTheMenuBar("zengin");
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.Drive() / "furikomi.dat"));
  }
};

TEST_F(PayListTransfers, TheTransferListPaysEachAccountTheNetPayTheListShows) {
  Open(2007, 3);
  const std::vector<double>& net = form->State().NetPayByEmp;
  ASSERT_EQ(net.size(), 4u);
  ASSERT_EQ(net[2], 80500);  // 田中's confirmed record
  const std::filesystem::path path = dir.Drive() / "furikomi.csv";
  dialogs.ExpectSaveFile(U(path.string())).ExpectMessage(U(platform::kCsvDoneText));
  Trigger("mnucsvzen");
  const std::string text = dir.ReadBytes("furikomi.csv");
  std::string utf8;
  ASSERT_TRUE(platform::Cp932ToUtf8(text, utf8));
  const std::string yamada =
      "山田,三井住友,本店,普通,1111111,ﾔﾏﾀﾞ ﾀﾛｳ," + pay::AmountText(net[0]) + ",0\r\n";
  EXPECT_NE(utf8.find(yamada), std::string::npos) << utf8;
  EXPECT_NE(utf8.find("田中,三井住友,本店,普通,2222222,ﾀﾅｶ ｼﾞﾛｳ,80500,0\r\n"), std::string::npos)
      << utf8;
  EXPECT_EQ(utf8.find("佐藤"), std::string::npos);
  EXPECT_TRUE(utf8.starts_with("本店")) << utf8;
}

TEST_F(PayListTransfers, TheZenginExportListsTheEmployeesLeftOutInGrid2) {
  Open(2007, 3);
  test::ModalScript modal;
  BeginZengin(modal, dir.Drive() / "furikomi.dat");
  ExpectZenginDoneAnsweredNo();
  Trigger("zengin");
  EXPECT_FALSE(dir.ReadBytes("furikomi.dat").empty());
  platform::Grid* g = form->findChild<platform::Grid*>("Grid2");
  ASSERT_EQ(g->Rows(), 3);  // heading, 佐藤, 鈴木
  EXPECT_EQ(g->TextMatrix(0, 4), "会員名(口座不備)");
  EXPECT_EQ(g->TextMatrix(1, 4), "佐藤");
  EXPECT_EQ(g->TextMatrix(2, 4), "鈴木");
}

// Closing day 31: March lists 山田 on rows 1 and 5, his 2 and 3 March on
// the first, 9 March on the later. 給料一覧 tells it once and shows him on
// one row for 3 days; 全銀データ作成, clicked in the menu bar, pays him the
// net pay the list shows, once, and the trailer's total is the list's.
TEST_F(PayListTransfers, TheZenginExportPaysAPersonOnTwoRowsWhatTheListShows) {
  SetClosingDay(31);
  core::MonthState march;
  for (int32_t id : {101, 999, 102, 103, 101}) core::AppendRosterRow(march, id);
  for (const int d : {2, 3}) SetDay(march.MonthData[0], d, {9, 0, 0, 0, 0, 0, 17, 0});
  SetDay(march.MonthData[4], 9, {9, 0, 0, 0, 0, 0, 17, 0});
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 3)), march), core::FileResult::Ok);
  dialogs.ExpectMessage(
      U("2007年3月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。\n山田"));
  Open(2007, 3);
  EXPECT_EQ(dialogs.Remaining(), 0u);
  platform::Grid* list = Grid1();
  int yamadaRows = 0;
  for (int r = 1; r < list->Rows(); ++r) {
    if (list->TextMatrix(r, 0) != U("山田")) continue;
    ++yamadaRows;
    for (int c = 0; c < list->Cols(); ++c)
      if (list->TextMatrix(0, c) == U("出勤日数")) EXPECT_EQ(list->TextMatrix(r, c).trimmed(), "3");
  }
  EXPECT_EQ(yamadaRows, 1);
  const double net = form->State().NetPayByEmp[0];
  ASSERT_GT(net, 0);

  test::ModalScript modal;
  BeginZengin(modal, dir.Drive() / "furikomi.dat");
  ExpectZenginDoneAnsweredNo();
  ClickInTheMenuBar("zengin");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  const std::string bytes = dir.ReadBytes("furikomi.dat");
  std::vector<long long> amounts;
  long long total = -1;
  for (size_t at = 0; at + 120 <= bytes.size(); at += 120) {
    const std::string record = bytes.substr(at, 120);
    if (record[0] == '2') amounts.push_back(std::stoll(record.substr(80, 10)));
    if (record[0] == '8') total = std::stoll(record.substr(7, 12));
  }
  // 山田 and 田中 (his confirmed 80,500) have accounts.
  EXPECT_EQ(amounts, (std::vector<long long>{std::llround(net), 80500}));
  EXPECT_EQ(total, std::llround(net) + 80500);
}

// The bank database damaged since the program wrote it (a row of its bank
// page lying in free space), then 全銀データ作成 clicked in the menu bar: the
// export names the database, its one text, and writes nothing.
TEST_F(PayListTransfers, AfterADamagedBankDatabaseTheZenginExportTellsThatAlone) {
  const std::string db = platform::BankDatabasePath();
  platform::DEMain().InsertBank(1, "ﾐｽﾞﾎ", "みずほ");
  platform::SetBankDatabasePath(db);  // closed: a new run opens it again
  test::DamageBankDatabase(db, test::BankDamage::RowInFreeSpace);
  Open(2007, 3);
  ClickZenginNamingTheDamagedDatabase();
}

// The bank database fails under the running program after the paying
// account's branch was read: 全銀データ作成 clicked in the menu bar names
// the database and stops there, with no file, no one listed as without an
// account and no first transfer moved on.
TEST_F(PayListTransfers, ABranchReadFailingAfterTheAccountIsNamedAndTheZenginExportWritesNothing) {
  test::SpreadBranchesOverPages(platform::DEMain());
  Open(2007, 3);
  test::DamageLastBranchPage(platform::BankDatabasePath());
  ClickZenginNamingTheDamagedDatabase();
  EXPECT_EQ(form->findChild<platform::Grid*>("Grid2")->Rows(), 1);  // the heading alone
  EXPECT_EQ(m.Staff[0].FirstTransferState, 1);
  EXPECT_EQ(m.Staff[2].FirstTransferState, 1);
}

TEST_F(PayListScreen, TheBulkSlipsPrintEverySlipRowOnAPageOfItsOwn) {
  Open(2007, 3);
  const paylist::PayListState& s = form->State();
  const int n = s.SlipRowCount;
  ASSERT_GE(n, 3);
  dialogs.ExpectPrinter();
  Trigger("mnuPriAll");
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const platform::PrintDocument& doc = dialogs.Printed()[0];
  EXPECT_EQ(doc.orientation, platform::Orientation::Portrait);
  // Named after what it holds, not after the person of its first page.
  EXPECT_EQ(doc.docName, U("給料明細 2007年2月～3月 (" + std::to_string(n) + "名)"));
  ASSERT_EQ(doc.pages.size(), static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const auto& row = s.SlipTexts[static_cast<size_t>(k)];
    // On paper the money sign shows as ¥.
    auto paper = [](const std::string& t) { return U(t).replace(QChar('\\'), QChar(0xA5)); };
    const QString heading = paper("社員コード; " + row[0] + "   " + row[1] +
                                  " さんの給料明細：  2007 年  2 月～ 3 月分  " + row[51]);
    EXPECT_EQ(test::TextAt(doc.pages[static_cast<size_t>(k)], 200, 100), heading);
    const QString net = paper(row[19]);
    EXPECT_EQ(test::TextAt(doc.pages[static_cast<size_t>(k)], 1010 - 7.5 * net.size(), 1150),
              net.isEmpty() ? U("<none>") : net);
  }
  EXPECT_EQ(dialogs.Remaining(), 0u);
}

}  // namespace
