// The roster screen opened from the main window's 勤務表 button on a small
// department, driven by clicks on the grid and the buttons; message boxes,
// the person dialog, the settings screens and the day chart are scripted.
// The screen is the machine's common one, 1366×768, as the roster fills it.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/ListRules.h"
#include "core/files/DayFlagFile.h"
#include "core/files/DeptSettingsFiles.h"
#include "main/CaptionsFit.h"
#include "main/MainWindowFixture.h"
#include "support/FirstStartScript.h"
#include "platform/FileSystem.h"
#include "platform/ui/Grid.h"
#include "roster/Palette.h"
#include "roster/Shift.h"
#include "roster/RosterKinds.h"
#include "roster/frmAbt.h"
#include "roster/RosterGrid.h"
#include "support/Typing.h"

namespace {

// Set before the test main starts the application.
const bool kCommonScreen = [] {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QXVEMO_TEST_DATA "/screen_1366x768.json");
  return true;
}();

using platform::Answer;
using roster::Shift;

QPoint CellCentre(platform::Grid* g, int row, int col) {
  return g->visualRect(g->model()->index(row, col)).center();
}

void ClickCell(platform::Grid* g, int row, int col, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseClick(g->viewport(), b, Qt::NoModifier, CellCentre(g, row, col));
}

void DoubleClickCell(platform::Grid* g, int row, int col) {
  const QPoint p = CellCentre(g, row, col);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

QString U8(const char* s) {
  return QString::fromUtf8(s);
}

void Plan(core::RosterRecord& r, int d, std::array<int16_t, 8> t) {
  for (int i = 0; i < 8; ++i) r.PlanTime(i)[static_cast<size_t>(d)] = t[static_cast<size_t>(i)];
}

void Drag(platform::Grid* g, Qt::MouseButton b, int row, int fromCol, int toCol) {
  QTest::mousePress(g->viewport(), b, Qt::NoModifier, CellCentre(g, row, fromCol));
  QTest::mouseRelease(g->viewport(), b, Qt::NoModifier, CellCentre(g, row, toCol));
}

// 本店 closes on the 20th; today is 2026-03-10, so the roster shows
// February 21 .. March 20 (28 columns). Kinds 早 (9-17) and 遅 (13-22).
class ShiftScreen : public test::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    core::ClosingDays c;
    c.ClosingDay = 20;
    ASSERT_EQ(core::SaveClosingDays(DeptPath("simebi.dat"), c), core::FileResult::Ok);
    test::SaveEarlyAndLateKinds(DeptPath("kinmu.dat"));
    staff[0].Remarks[0] = core::RemarkToStored("一行目\r\n二行目");
    staff[1].WeeklyPattern = {0, 11, 9999, 0, 0, 0, 0, 0};  // Mondays early, Tuesdays unavailable
  }

  // Opens the roster from the main window and runs `body` on it.
  void WithRoster(const std::function<void(Shift&)>& body) {
    Open(test::At(2026, 3, 10, 9, 0));
    modal.Once("Shift", [&](QDialog& d) {
      auto& s = static_cast<Shift&>(d);
      hourWindowShown = s.Picture5->isVisible();
      // The per-hour window leaves the grid too low for the fixture's rows.
      QTest::mouseClick(s.Picture5->findChild<QPushButton*>("Command32"), Qt::LeftButton);
      body(s);
      return QDialog::Rejected;
    });
    QTest::mouseClick(Button("Command1"), Qt::LeftButton);
  }

  bool hourWindowShown = false;

  static void Leave(Shift& s) { s.done(QDialog::Rejected); }

  core::RosterRecord Saved(int month, int32_t id) { return RowOf(2026, month, id); }

  static QPushButton* B(Shift& s, const char* name) { return s.findChild<QPushButton*>(name); }
};

TEST_F(ShiftScreen, OpensOnTodaysPeriodWithItsGridAndButtons) {
  WithRoster([&](Shift& s) {
    EXPECT_EQ(s.windowTitle(), U8("本店  ：  2026 年  2 月～ 3 月"));
    EXPECT_EQ(m.PeriodDays, 28);
    platform::Grid* g = s.Grid1;
    EXPECT_EQ(g->Cols(), 28 + 6);
    EXPECT_EQ(g->TextMatrix(0, 2), "21");
    EXPECT_EQ(g->TextMatrix(0, 29), "20");
    EXPECT_EQ(g->TextMatrix(8, 0), U8("山田太郎()"));
    EXPECT_EQ(g->TextMatrix(8, 1), U8("読"));
    EXPECT_EQ(g->Rows(), 8 + 3 + 1);
    EXPECT_EQ(s.Command2[0]->text(), U8("早"));
    EXPECT_EQ(s.Command2[0]->toolTip(), U8("早番 9時 0分～ 17時 0分"));
    EXPECT_FALSE(s.Command2[2]->isEnabled());
    EXPECT_EQ(g->TextMatrix(6, 0), U8("合計人数"));
    EXPECT_EQ(g->TextMatrix(0, 28 + 5), U8("計"));
    EXPECT_TRUE(hourWindowShown);
    EXPECT_FALSE(s.Picture5->isVisible());
    EXPECT_FALSE(B(s, "Command9")->isVisible());
    EXPECT_TRUE(B(s, "Command7")->isEnabled());
    Leave(s);
  });
  EXPECT_EQ(modal.Opened("Shift"), 1);
}

// Runs again under ja_JP.UTF-8.
// March's month file at its 1,001 rows has no room for a new employee: the
// main window and the roster each name him, the roster shows the rows the
// file holds, and the file keeps them.
TEST_F(ShiftScreen, AFullMonthRosterNamesWhoCouldNotBeAdded) {
  const std::filesystem::path path = DeptPath(core::MonthFile(2026, 3));
  core::MonthState march;
  for (int32_t id : {101, 102, 103}) core::AppendRosterRow(march, id);
  for (int32_t id = 5000; march.RosterCount < 1001; ++id) core::AppendRosterRow(march, id);
  ASSERT_EQ(core::SaveMonthData(path, march), core::FileResult::Ok);
  AddStaff(104, "新人四郎", "A04");
  const QString told = U8(
      "この月のシフト表に登録できる人数の上限（1001人）に達しているため、次の人を追加できませんでし"
      "た。\n新人四郎");
  dialogs.ExpectMessage(told, Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
  dialogs.ExpectMessage(told, Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
  WithRoster([&](Shift& s) {
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(m.PeriodRowCount, 1001);
    EXPECT_EQ(s.Grid1->TextMatrix(8, 0), U8("山田太郎()"));
    Leave(s);
  });
  EXPECT_EQ(Month(2026, 3).RosterIds, march.RosterIds);
}

// February's month file at its 1,001 rows (山田, 佐藤, 鈴木 and people no
// longer employed) has no row for 新人四郎 or 新人五郎, employed since March.
class FullFebruary : public ShiftScreen {
 protected:
  void SetUp() override {
    ShiftScreen::SetUp();
    core::MonthState february;
    for (int32_t id : {101, 102, 103}) core::AppendRosterRow(february, id);
    ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2026, 2)), february),
              core::FileResult::Ok);
    FillMonth(2026, 2, freeRows_);
    AddStaff(104, "新人四郎", "A04").WeeklyPattern = {11, 11, 11, 11, 11, 11, 11, 0};
    AddStaff(105, "新人五郎", "A05");
  }
  void ExpectRefusal(const char* name = "新人四郎") {
    dialogs.ExpectMessage(NoRoomText("2026年2月", name), Answer::Ok, platform::Buttons::Ok,
                          platform::Icon::Exclamation);
  }
  // February as saved keeps its 1,001 rows, none of them 新人四郎's.
  void ExpectFullWithoutTheFirstNewcomer() {
    const core::MonthState february = Month(2026, 2);
    EXPECT_EQ(february.RosterCount, 1001);
    EXPECT_EQ(core::FindRosterRow(february, 104), -1);
  }
  int32_t freeRows_ = 0;
};

// February one row short: the free row is for the first of 新人四郎 (grid
// row 11) and 新人五郎 (row 12) to enter a day of it.
class OneFreeRowInFebruary : public FullFebruary {
 protected:
  OneFreeRowInFebruary() { freeRows_ = 1; }
};

// A kind clicked or double-clicked into one of his February days is refused
// at once, naming him and the month, and the day stays empty; his row
// rebuilt from the weekly pattern keeps its February days empty, told once.
// His March days and 山田's February day are taken and saved.
TEST_F(FullFebruary, AKindOnADayWithoutRoomIsRefusedWhereItIsClicked) {
  WithRoster([&](Shift& s) {
    ASSERT_EQ(s.Grid1->TextMatrix(11, 0), U8("新人四郎()"));
    ASSERT_EQ(m.PeriodIds[3], 104);
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);  // 早
    ExpectRefusal();
    ClickCell(s.Grid1, 11, 6);  // 25 February
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(s.Grid1->TextMatrix(11, 6), "");
    EXPECT_EQ(m.PeriodData[3].DayKind[5], 0);
    ExpectRefusal();
    DoubleClickCell(s.Grid1, 11, 6);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(s.Grid1->TextMatrix(11, 6), "");
    EXPECT_EQ(m.PeriodData[3].DayKind[5], 0);
    EXPECT_EQ(m.PeriodData[3].PlanInHour[5], 0);

    ExpectRefusal();
    ClickCell(s.Grid1, 11, 1);  // 読
    EXPECT_EQ(dialogs.Remaining(), 0u);
    for (int d = 1; d <= 8; ++d) EXPECT_EQ(m.PeriodData[3].DayKind[d], 0) << d;
    EXPECT_EQ(m.PeriodData[3].DayKind[9], 11);  // 1 March
    EXPECT_EQ(s.Grid1->TextMatrix(11, 6), "");
    EXPECT_EQ(s.Grid1->TextMatrix(11, 10), U8("早"));
    ClickCell(s.Grid1, 8, 6);  // 山田, 25 February
    EXPECT_EQ(s.Grid1->TextMatrix(8, 6), U8("早"));
    EXPECT_EQ(dialogs.Remaining(), 0u);
    QTest::mouseClick(B(s, "Command8"), Qt::LeftButton);  // 保存
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(m.UnsavedChanges, 0);
    Leave(s);
  });
  ExpectFullWithoutTheFirstNewcomer();
  EXPECT_EQ(Saved(2, 101).DayKind[25], 11);
  EXPECT_EQ(Saved(3, 104).DayKind[1], 11);
}

// The day chart of 25 February: a stroke over 山田 to 新人五郎 marks the
// others and leaves the newcomers' rows unmarked, both named in one message.
TEST_F(FullFebruary, TheDayChartLeavesADayWithoutRoomUnmarked) {
  WithRoster([&](Shift& s) {
    modal.Once("frmAbt", [&](QDialog& d) {
      auto& chart = static_cast<roster::frmAbt&>(d);
      EXPECT_EQ(chart.windowTitle(), U8("時間出勤表 2026年 2月 25日"));
      platform::Grid* g = chart.Grid1;
      EXPECT_EQ(g->TextMatrix(5, 0), U8("新人四郎"));
      EXPECT_EQ(g->TextMatrix(6, 0), U8("新人五郎"));
      dialogs.ExpectMessage(
          U8("2026年2月のシフト表に登録できる人数の上限（1001人）に達しているため、次の人を追加"
             "できませんでした。\n新人四郎\n新人五郎\nこれらの人のこの月の入力は保存できないため、"
             "取り消しました。"),
          Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
      QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(g, 2, 19));
      QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(g, 6, 20));
      EXPECT_EQ(dialogs.Remaining(), 0u);
      EXPECT_EQ(g->TextMatrix(2, 19), U8("◎"));
      EXPECT_EQ(g->TextMatrix(4, 20), U8("◎"));
      EXPECT_EQ(g->TextMatrix(5, 19), "");
      EXPECT_EQ(g->TextMatrix(6, 20), "");
      EXPECT_EQ(g->TextMatrix(1, 19), "3");
      chart.reject();
      return QDialog::Rejected;
    });
    DoubleClickCell(s.Grid1, 0, 6);
    EXPECT_EQ(modal.Opened("frmAbt"), 1);
    EXPECT_EQ(m.PeriodData[0].PlanInHour[5], 9);
    EXPECT_EQ(m.PeriodData[2].PlanInHour[5], 9);
    EXPECT_EQ(m.PeriodData[3].PlanInHour[5], 0);
    EXPECT_EQ(m.PeriodData[4].PlanInHour[5], 0);
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

// 新人五郎's click on 25 February takes the free row, and 保存 gives it to
// him; the roster stays open. With his day erased the month stays full for
// 新人四郎, whose click is refused, and 新人五郎's next day goes into his row.
TEST_F(OneFreeRowInFebruary, AfterASaveTheRoomIsTheMonthAsWritten) {
  WithRoster([&](Shift& s) {
    ASSERT_EQ(s.Grid1->TextMatrix(12, 0), U8("新人五郎()"));
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);  // 早
    ClickCell(s.Grid1, 12, 6);                         // 25 February
    EXPECT_EQ(s.Grid1->TextMatrix(12, 6), U8("早"));
    QTest::mouseClick(B(s, "Command8"), Qt::LeftButton);  // 保存
    EXPECT_EQ(dialogs.Remaining(), 0u);
    QTest::mouseClick(B(s, "Command4"), Qt::LeftButton);  // 消去
    EXPECT_EQ(s.Grid1->TextMatrix(12, 6), "");

    QTest::mouseClick(s.Command2[0], Qt::LeftButton);
    ExpectRefusal();
    ClickCell(s.Grid1, 11, 6);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(s.Grid1->TextMatrix(11, 6), "");
    ClickCell(s.Grid1, 12, 7);  // 26 February
    EXPECT_EQ(s.Grid1->TextMatrix(12, 7), U8("早"));
    QTest::mouseClick(B(s, "Command8"), Qt::LeftButton);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    Leave(s);
  });
  ExpectFullWithoutTheFirstNewcomer();
  EXPECT_EQ(Saved(2, 105).DayKind[25], 0);
  EXPECT_EQ(Saved(2, 105).DayKind[26], 11);
}

// What the main window tells when it reads a month listing `name` twice.
QString JoinedText(const char* month, const char* name) {
  return U8((std::string(month) +
             "のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。\n" + name)
                .c_str());
}

// 新人四郎 listed twice in March is one row of the roster (grid row 11), the
// main window having read March with him once; 新人五郎 follows (row 12).
// The free row of February is his from his first day, his second day goes
// into it too, and 新人五郎 finds none. The save stores both days in his one row.
TEST_F(OneFreeRowInFebruary, APersonOnTwoRowsTakesOneRowOfTheMonthBefore) {
  core::MonthState march;
  for (int32_t id : {101, 102, 103, 104, 104}) core::AppendRosterRow(march, id);
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2026, 3)), march), core::FileResult::Ok);
  dialogs.ExpectMessage(JoinedText("2026年3月", "新人四郎"), Answer::Ok, platform::Buttons::Ok,
                        platform::Icon::Exclamation);
  WithRoster([&](Shift& s) {
    EXPECT_EQ(dialogs.Remaining(), 0u);
    ASSERT_EQ(s.Grid1->TextMatrix(11, 0), U8("新人四郎()"));
    ASSERT_EQ(s.Grid1->TextMatrix(12, 0), U8("新人五郎()"));
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);  // 早
    ClickCell(s.Grid1, 11, 6);                         // 25 February
    ClickCell(s.Grid1, 11, 7);                         // 26 February
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(s.Grid1->TextMatrix(11, 6), U8("早"));
    EXPECT_EQ(s.Grid1->TextMatrix(11, 7), U8("早"));
    ExpectRefusal("新人五郎");
    ClickCell(s.Grid1, 12, 8);  // 27 February
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(s.Grid1->TextMatrix(12, 8), "");
    QTest::mouseClick(B(s, "Command8"), Qt::LeftButton);  // 保存
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(m.UnsavedChanges, 0);
    Leave(s);
  });
  EXPECT_EQ(Month(2026, 3).RosterIds, (std::vector<int32_t>{101, 102, 103, 104, 105}));
  const core::MonthState february = Month(2026, 2);
  EXPECT_EQ(february.RosterCount, 1001);
  EXPECT_EQ(february.RosterIds.back(), 104);
  EXPECT_EQ(core::FindRosterRow(february, 105), -1);
  EXPECT_EQ(Saved(2, 104).DayKind[25], 11);
  EXPECT_EQ(Saved(2, 104).DayKind[26], 11);
}

// 山田 listed twice in March (2 March on his first row, 3 March on his
// later), once in February or not at all: the main window reads March with
// him on one row, tells it once and writes it so; the roster shows him on
// one row (grid row 8) with both his March days. A day of February set on it,
// by a kind clicked in, by 読 (his weekly pattern: Thursdays early) or on
// the day chart, is saved into his one February row, and so is a day
// clicked in at the next save, the screen left open; opened again, the
// roster shows his February days on his row.
TEST_F(ShiftScreen, ADayOfTheMonthBeforeSetOnEitherOfHisTwoRowsIsSavedAndShownOnce) {
  staff[0].WeeklyPattern = {0, 0, 0, 0, 11, 0, 0, 0};
  enum class Way { Click, Pattern, DayChart };
  for (const bool februaryRow : {true, false})
    for (const Way way : {Way::Click, Way::Pattern, Way::DayChart}) {
      SCOPED_TRACE(testing::Message() << februaryRow << static_cast<int>(way));
      core::MonthState february, march;
      for (int32_t id : {101, 102, 103})
        if (februaryRow || id != 101) core::AppendRosterRow(february, id);
      for (int32_t id : {101, 102, 103, 101}) core::AppendRosterRow(march, id);
      march.MonthData[0].DayKind[2] = 11;
      march.MonthData[3].DayKind[3] = 11;
      ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2026, 2)), february),
                core::FileResult::Ok);
      ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2026, 3)), march),
                core::FileResult::Ok);
      dialogs.ExpectMessage(JoinedText("2026年3月", "山田太郎"), Answer::Ok, platform::Buttons::Ok,
                            platform::Icon::Exclamation);
      WithRoster([&](Shift& s) {
        EXPECT_EQ(dialogs.Remaining(), 0u);
        ASSERT_EQ(s.Grid1->TextMatrix(8, 0), U8("山田太郎()"));
        EXPECT_EQ(m.PeriodIds, (std::vector<int32_t>{101, 102, 103}));
        EXPECT_EQ(m.PeriodData[0].DayKind[10], 11);  // 2 March
        EXPECT_EQ(m.PeriodData[0].DayKind[11], 11);  // 3 March
        EXPECT_NE(s.Grid1->TextMatrix(8, 11), "");
        EXPECT_NE(s.Grid1->TextMatrix(8, 12), "");
        if (way == Way::Click) {
          QTest::mouseClick(s.Command2[0], Qt::LeftButton);  // 早
          ClickCell(s.Grid1, 8, 7);                          // 26 February
        } else if (way == Way::Pattern) {
          ClickCell(s.Grid1, 8, 1);  // 読
        } else {
          modal.Once("frmAbt", [&](QDialog& d) {
            auto& chart = static_cast<roster::frmAbt&>(d);
            Drag(chart.Grid1, Qt::LeftButton, 2, 19, 20);  // his row, 9:00 to 10:00
            chart.reject();
            return QDialog::Rejected;
          });
          DoubleClickCell(s.Grid1, 0, 7);
        }
        EXPECT_NE(s.Grid1->TextMatrix(8, 7), "");
        EXPECT_EQ(dialogs.Remaining(), 0u);
        QTest::mouseClick(B(s, "Command8"), Qt::LeftButton);  // 保存
        QTest::mouseClick(s.Command2[0], Qt::LeftButton);
        ClickCell(s.Grid1, 8, 8);  // 27 February
        QTest::mouseClick(B(s, "Command8"), Qt::LeftButton);
        EXPECT_EQ(dialogs.Remaining(), 0u);
        EXPECT_EQ(m.UnsavedChanges, 0);
        Leave(s);
      });
      const core::MonthState saved = Month(2026, 2);
      EXPECT_EQ(saved.RosterCount, 3);
      EXPECT_EQ(Month(2026, 3).RosterIds, (std::vector<int32_t>{101, 102, 103}));
      const core::RosterRecord yamada = Saved(2, 101);
      EXPECT_EQ(yamada.PlanInHour[26], 9);
      EXPECT_EQ(yamada.DayKind[26], way == Way::DayChart ? 9999 : 11);
      EXPECT_EQ(yamada.DayKind[27], 11);
      WithRoster([&](Shift& s) {
        EXPECT_EQ(s.Grid1->TextMatrix(8, 7), way == Way::DayChart ? "Help" : U8("早"));
        EXPECT_EQ(s.Grid1->TextMatrix(8, 8), U8("早"));
        Leave(s);
      });
    }
}

// 山田 listed twice in February, the month both the shown period and the
// one before it read, and February cannot be written (a folder stands where
// the writer puts its new file): the roster opening tells the join and the
// failed write once, shows him on one row with his days of both rows, and
// the file stays as it was.
TEST_F(ShiftScreen, AJoinThatCannotBeWrittenIsToldOncePerOpening) {
  core::MonthState february;
  for (int32_t id : {101, 102, 103, 101}) core::AppendRosterRow(february, id);
  february.MonthData[0].DayKind[23] = 11;
  february.MonthData[3].DayKind[24] = 11;
  const std::filesystem::path file = DeptPath(core::MonthFile(2026, 2));
  ASSERT_EQ(core::SaveMonthData(file, february), core::FileResult::Ok);
  const std::filesystem::path relative =
      std::filesystem::path("qxvemo") / U8("本店").toStdString() / core::MonthFile(2026, 2);
  const std::string before = dir.ReadBytes(relative);
  const std::filesystem::path blocker =
      DeptPath("." + core::MonthFile(2026, 2) + ".tmp");
  std::filesystem::create_directories(blocker / "x");
  const QString told =
      JoinedText("2026年2月", "山田太郎") +
      U8(("\nファイル（" + core::MonthFile(2026, 2) +
          "）に書き込めなかったため、ファイルは元のままです。\n保存に使う名前のフォルダ（" +
          blocker.string() +
          "）があるため書き込めません。中を確認して、別の場所へ移すか削除してください。")
             .c_str());
  dialogs.ExpectMessage(told, Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
  WithRoster([&](Shift& s) {
    EXPECT_EQ(dialogs.Remaining(), 0u);
    ASSERT_EQ(s.Grid1->TextMatrix(8, 0), U8("山田太郎()"));
    EXPECT_EQ(m.PeriodIds, (std::vector<int32_t>{101, 102, 103}));
    EXPECT_EQ(s.Grid1->TextMatrix(8, 4), U8("(早)"));  // 23 February, his first row
    EXPECT_EQ(s.Grid1->TextMatrix(8, 5), U8("(早)"));  // 24 February, his later row
    Leave(s);
  });
  EXPECT_EQ(dir.ReadBytes(relative), before);
  std::filesystem::remove(blocker / "x");
  std::filesystem::remove(blocker);
}

// With the plan switch off, 新人四郎's 25 February is clicked and erased
// (消去); with it on, 新人五郎 marks the day on the day chart, clock times
// and all, and takes the free row. 元に戻す puts back the kinds of before
// the erase: 新人四郎's day finds no room and stays empty, told, and the
// save gives the row to 新人五郎 with his clock times.
TEST_F(OneFreeRowInFebruary, AnUndoPutsNoDayBackWhereTheRoomWasTakenSince) {
  WithRoster([&](Shift& s) {
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);  // 早
    ClickCell(s.Grid1, 11, 6);
    EXPECT_EQ(s.Grid1->TextMatrix(11, 6), U8("早"));
    QTest::mouseClick(B(s, "Command4"), Qt::LeftButton);  // 消去
    QTest::mouseClick(s.Check1, Qt::LeftButton);
    ASSERT_EQ(m.PlanToTimecard, 1);
    modal.Once("frmAbt", [&](QDialog& d) {
      auto& chart = static_cast<roster::frmAbt&>(d);
      Drag(chart.Grid1, Qt::LeftButton, 6, 19, 20);  // 新人五郎 9:00 to 10:00
      EXPECT_EQ(chart.Grid1->TextMatrix(6, 19), U8("◎"));
      chart.reject();
      return QDialog::Rejected;
    });
    DoubleClickCell(s.Grid1, 0, 6);
    ASSERT_EQ(m.PeriodData[4].CardInHour[5], 9);

    ExpectRefusal();
    QTest::mouseClick(B(s, "Command1"), Qt::LeftButton);  // 元に戻す
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(s.Grid1->TextMatrix(11, 6), "");
    EXPECT_EQ(m.PeriodData[3].DayKind[5], 0);
    QTest::mouseClick(B(s, "Command8"), Qt::LeftButton);  // 保存
    EXPECT_EQ(dialogs.Remaining(), 0u);
    Leave(s);
  });
  ExpectFullWithoutTheFirstNewcomer();
  EXPECT_EQ(Saved(2, 105).CardInHour[25], 9);
}

TEST_F(ShiftScreen, EveryCaptionFitsAndNothingAboveTheGridOverlapsOnTheCommonScreen) {
  ASSERT_TRUE(kCommonScreen);
  ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
  WithRoster([&](Shift& s) {
    EXPECT_EQ(s.width(), 1366);
    QTest::mouseClick(B(s, "Command29"), Qt::LeftButton);  // as the roster opens
    for (const char* show : {"Command16", "Command21", "Command22", "Command36", "Command38"})
      QTest::mouseClick(B(s, show), Qt::LeftButton);
    test::ExpectCaptionsFit(s);
    // The controls above the grid: each whole inside the window, none over
    // another or over the grid.
    std::vector<QWidget*> top;
    for (QObject* o : s.children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && !w->isWindow() && w->isVisibleTo(&s) && w != s.Grid1 &&
          w->geometry().top() < s.Grid1->geometry().top())
        top.push_back(w);
    }
    EXPECT_GE(top.size(), 20u);
    for (size_t i = 0; i < top.size(); ++i) {
      const std::string name = top[i]->objectName().toStdString();
      EXPECT_TRUE(s.rect().contains(top[i]->geometry())) << name;
      EXPECT_FALSE(top[i]->geometry().intersects(s.Grid1->geometry())) << name << " / Grid1";
      for (size_t j = i + 1; j < top.size(); ++j)
        EXPECT_FALSE(top[i]->geometry().intersects(top[j]->geometry()))
            << name << " / " << top[j]->objectName().toStdString();
    }
    Leave(s);
  });
}

TEST_F(ShiftScreen, AKindClickedIntoADayIsShownCountedAndSaved) {
  WithRoster([&](Shift& s) {
    QTest::mouseClick(s.Command2[1], Qt::LeftButton);
    ClickCell(s.Grid1, 8, 10);  // 山田, March 1
    EXPECT_EQ(s.Grid1->TextMatrix(8, 10), U8("遅"));
    EXPECT_EQ(s.Grid1->CellForeColorAt(8, 10), QColor(0, 0, 128));
    EXPECT_EQ(s.Grid1->TextMatrix(8, 28 + 4), "1");  // second total column: 遅
    EXPECT_EQ(s.Grid1->TextMatrix(6, 10), "1");
    EXPECT_EQ(m.UnsavedChanges, 1);
    EXPECT_TRUE(B(s, "Command1")->isEnabled());
    QTest::mouseClick(B(s, "Command8"), Qt::LeftButton);
    EXPECT_EQ(m.UnsavedChanges, 0);
    Leave(s);
  });
  const core::RosterRecord r = Saved(3, 101);
  EXPECT_EQ(r.DayKind[1], 12);
  EXPECT_EQ(r.PlanInHour[1], 13);
  EXPECT_EQ(r.PlanLeaveHour[1], 22);
}

TEST_F(ShiftScreen, AKindWrittenOverAHelpCellIsBold) {
  // 山田 on March 1 and 佐藤 on Tuesday March 3 have times but no kind: "Help".
  core::MonthState march;
  core::AppendRosterRow(march, 101);
  core::AppendRosterRow(march, 102);
  Plan(march.MonthData[0], 1, {10, 0, 0, 0, 0, 0, 15, 0});
  Plan(march.MonthData[1], 3, {10, 0, 0, 0, 0, 0, 15, 0});
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2026, 3)), march), core::FileResult::Ok);
  WithRoster([&](Shift& s) {
    platform::Grid* g = s.Grid1;
    ASSERT_EQ(g->TextMatrix(8, 10), "Help");
    EXPECT_FALSE(g->CellFontBoldAt(8, 10));
    ClickCell(g, 8, 10);  // 早 is chosen
    EXPECT_EQ(g->TextMatrix(8, 10), U8("早"));
    EXPECT_TRUE(g->CellFontBoldAt(8, 10));

    // The click of the first press is cancelled at the question; the
    // double-click then cycles on from the kind the last written cell held
    // (the "Help" one, no kind: the first), to the second kind.
    ASSERT_EQ(g->TextMatrix(9, 12), "Help");
    dialogs.ExpectMessage(U8("出勤不可曜日になっていますが、よろしいですか？"), Answer::Cancel,
                          platform::Buttons::OkCancel, std::nullopt, U8("出勤不可"));
    DoubleClickCell(g, 9, 12);
    EXPECT_EQ(g->TextMatrix(9, 12), U8("遅"));
    EXPECT_TRUE(g->CellFontBoldAt(9, 12));
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftScreen, AnUnavailableWeekdayAsksAndCancelKeepsTheCell) {
  WithRoster([&](Shift& s) {
    // 佐藤 on Tuesday March 3 (column 12).
    dialogs.ExpectMessage(U8("出勤不可曜日になっていますが、よろしいですか？"), Answer::Cancel,
                          platform::Buttons::OkCancel, std::nullopt, U8("出勤不可"));
    ClickCell(s.Grid1, 9, 12);
    EXPECT_EQ(s.Grid1->TextMatrix(9, 12), "");
    EXPECT_EQ(m.UnsavedChanges, 0);
    Leave(s);
  });
}

TEST_F(ShiftScreen, EraseUndoAndTheDoubleClickCycle) {
  WithRoster([&](Shift& s) {
    ClickCell(s.Grid1, 8, 5);
    EXPECT_EQ(s.Grid1->TextMatrix(8, 5), U8("早"));
    QTest::mouseClick(B(s, "Command4"), Qt::LeftButton);  // erases the clicked cell at once
    EXPECT_EQ(s.Grid1->TextMatrix(8, 5), "");
    EXPECT_EQ(m.PeriodData[0].DayKind[4], 0);
    QTest::mouseClick(s.Command2[0], Qt::LeftButton);
    DoubleClickCell(s.Grid1, 8, 7);  // an empty cell: the click writes 早, the cycle starts at 早
    EXPECT_EQ(s.Grid1->TextMatrix(8, 7), U8("早"));
    ClickCell(s.Grid1, 8, 6);        // 早 written over 早 ...
    DoubleClickCell(s.Grid1, 8, 6);  // ... and cycled on to 遅
    EXPECT_EQ(s.Grid1->TextMatrix(8, 6), U8("遅"));
    QTest::mouseClick(B(s, "Command1"), Qt::LeftButton);
    EXPECT_EQ(s.Grid1->TextMatrix(8, 6), U8("早"));  // back to what the click wrote
    EXPECT_FALSE(B(s, "Command1")->isEnabled());
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftScreen, TheWeekdayRowTogglesHolidays) {
  WithRoster([&](Shift& s) {
    ClickCell(s.Grid1, 1, 12);
    EXPECT_EQ(s.Grid1->CellForeColorAt(1, 12), QColor(255, 0, 0));
    EXPECT_EQ(m.PeriodDayKind[11], 1);
    ClickCell(s.Grid1, 1, 12);
    EXPECT_EQ(s.Grid1->CellForeColorAt(1, 12), QColor(0, 0, 0));
    EXPECT_EQ(m.PeriodDayKind[11], 0);
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftScreen, ReadFromThePatternWithTheSwitchOnAndOff) {
  WithRoster([&](Shift& s) {
    ClickCell(s.Grid1, 9, 1);                         // 佐藤: Mondays early
    EXPECT_EQ(s.Grid1->TextMatrix(9, 11), U8("早"));  // Monday March 2
    EXPECT_EQ(m.PeriodData[1].CardInHour[10], 0);
    s.Check1->click();
    EXPECT_EQ(m.PlanToTimecard, 1);
    ClickCell(s.Grid1, 9, 1);
    EXPECT_EQ(m.PeriodData[1].CardInHour[10], 9);
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftScreen, TheSavePromptOnLeaving) {
  WithRoster([&](Shift& s) {
    ClickCell(s.Grid1, 8, 5);
    const QString ask = U8("本店のシフトの内容に変更があります。保存しますか？");
    dialogs.ExpectMessage(ask, Answer::Cancel, platform::Buttons::YesNoCancel,
                          platform::Icon::Question, U8("保存確認"));
    s.reject();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(m.UnsavedChanges, 1);
    dialogs.ExpectMessage(ask, Answer::No);
    dialogs.ExpectMessage(U8("本当に保存しませんか？保存しない場合は「はい」を押してください"),
                          Answer::No);
    s.reject();
    EXPECT_TRUE(s.isVisible());
    dialogs.ExpectMessage(ask, Answer::Yes);
    s.reject();
    EXPECT_FALSE(s.isVisible());
  });
  EXPECT_EQ(Saved(2, 101).DayKind[24], 11);  // February 24
}

TEST_F(ShiftScreen, APersonDialogAnsweredYesSavesTheRegisterAndNoDropsIt) {
  WithRoster([&](Shift& s) {
    modal.Once("frmpers", [&](QDialog&) {
      EXPECT_EQ(m.CurRow, 101);
      EXPECT_EQ(m.OpenedFromRoster, 1);
      m.Staff[0].StaffName = "山田次郎";
      m.StaffDirty = 1;
      return QDialog::Rejected;
    });
    dialogs.ExpectMessage(U8("名簿のデータの変更を保存しますか"), Answer::Yes,
                          platform::Buttons::YesNo, platform::Icon::Question, U8("確認"));
    DoubleClickCell(s.Grid1, 8, 0);
    EXPECT_EQ(s.Grid1->TextMatrix(8, 0), U8("山田次郎()"));
    modal.Once("frmpers", [&](QDialog&) {
      m.Staff[1].StaffName = "別人";
      m.StaffDirty = 1;
      return QDialog::Rejected;
    });
    dialogs.ExpectMessage(U8("名簿のデータの変更を保存しますか"), Answer::No);
    DoubleClickCell(s.Grid1, 9, 0);
    EXPECT_EQ(s.Grid1->TextMatrix(9, 0), U8("佐藤花子()"));
    Leave(s);
  });
  std::vector<core::StaffRecord> saved;
  ASSERT_EQ(core::LoadStaff(DeptPath("meibo.dat"), saved), core::FileResult::Ok);
  EXPECT_EQ(saved[0].StaffName, "山田次郎");
  EXPECT_EQ(saved[1].StaffName, "佐藤花子");
}

// A register the roster cannot write (here the disk refuses the write) is
// told, and the staff file stays as it was.
TEST_F(ShiftScreen, ARegisterThatCannotBeSavedIsToldAndTheFileKept) {
  const auto bytes = [&] {
    std::string b;
    EXPECT_TRUE(platform::ReadWholeFile(DeptPath("meibo.dat"), b, 1 << 20));
    return b;
  };
  std::string before;
  WithRoster([&](Shift& s) {
    before = bytes();
    modal.Once("frmpers", [&](QDialog&) {
      m.Staff[0].StaffName = "山田次郎";
      m.StaffDirty = 1;
      platform::FailNthWriteForTests(1);
      return QDialog::Rejected;
    });
    dialogs.ExpectMessage(U8("名簿のデータの変更を保存しますか"), Answer::Yes);
    dialogs.ExpectMessage(U8(core::kSaveFailed));
    DoubleClickCell(s.Grid1, 8, 0);
    platform::FailNthWriteForTests(0);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    Leave(s);
  });
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(bytes(), before);
}

TEST_F(ShiftScreen, ASettingsButtonReopensOnTodaysMonth) {
  WithRoster([&](Shift& s) {
    QTest::mouseClick(B(s, "Command6"), Qt::LeftButton);
    EXPECT_EQ(m.CurMonth, 4);
    modal.Once("frmKinmu", [](QDialog&) { return QDialog::Rejected; });
    QTest::mouseClick(B(s, "Command11"), Qt::LeftButton);
    EXPECT_EQ(m.CurMonth, 3);
    EXPECT_EQ(s.windowTitle(), U8("本店  ：  2026 年  2 月～ 3 月"));
    Leave(s);
  });
}

TEST_F(ShiftScreen, TheDayChartMarksByDragsAndDrawsItsGraph) {
  WithRoster([&](Shift& s) {
    modal.Once("frmAbt", [&](QDialog& d) {
      auto& chart = static_cast<roster::frmAbt&>(d);
      EXPECT_EQ(chart.windowTitle(), U8("時間出勤表 2026年 3月 1日"));
      platform::Grid* g = chart.Grid1;
      // Left drag over 9:00..11:00 for 山田 (row 2), right click clears 10:30.
      QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(g, 2, 19));
      QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(g, 2, 22));
      QTest::mousePress(g->viewport(), Qt::RightButton, Qt::NoModifier, CellCentre(g, 2, 22));
      QTest::mouseRelease(g->viewport(), Qt::RightButton, Qt::NoModifier, CellCentre(g, 2, 22));
      EXPECT_EQ(g->TextMatrix(1, 19), "1");
      EXPECT_EQ(g->TextMatrix(1, 22), "0");
      const auto& ops = chart.Picture1->Ops();
      const auto bars = std::count_if(ops.begin(), ops.end(), [](const platform::PrintOp& o) {
        return o.kind == platform::PrintOp::Kind::FilledBox && o.y2 > 0;
      });
      EXPECT_EQ(bars, 3);
      // The hour labels, p = 0..36 at y -20: each stands by the width of p
      // itself, also where it shows the next morning's hour p - 24.
      std::vector<const platform::PrintOp*> hours;
      for (const platform::PrintOp& o : ops)
        if (o.kind == platform::PrintOp::Kind::Text && o.y1 == -20) hours.push_back(&o);
      EXPECT_EQ(hours.size(), 37u);
      hours.resize(37, &ops.front());
      const struct {
        int p;
        const char* text;
        double x;
      } labels[] = {
          {0, " 0", -28},
          {9, " 9", 500 - 28},
          {10, " 10", 2000.0 * 10 / 36 - 34},
          {23, " 23", 2000.0 * 23 / 36 - 34},
          {24, " 0", 2000.0 * 24 / 36 - 34},  // 0時 of the next morning
          {33, " 9", 2000.0 * 33 / 36 - 34},
          {36, " 12", 2000 - 34},
      };
      for (const auto& l : labels) {
        EXPECT_EQ(hours[static_cast<size_t>(l.p)]->text(), l.text) << l.p;
        EXPECT_NEAR(hours[static_cast<size_t>(l.p)]->x1, l.x, 1e-9) << l.p;
      }
      chart.reject();
      return QDialog::Rejected;
    });
    DoubleClickCell(s.Grid1, 0, 10);
    EXPECT_EQ(m.PeriodData[0].PlanInHour[9], 9);
    EXPECT_EQ(m.PeriodData[0].PlanLeaveHour[9], 10);
    EXPECT_EQ(m.PeriodData[0].PlanLeaveMinute[9], 30);
    EXPECT_EQ(s.Grid1->TextMatrix(8, 10), "Help");
    EXPECT_EQ(m.UnsavedChanges, 1);
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftScreen, TheDayChartStepsDaysAndWritesBackOnlyTheRowsChangedThere) {
  WithRoster([&](Shift& s) {
    // 佐藤 works 20:00 to 14:00 on March 1 (day 9), past the chart's 36:00,
    // and was stamped in at 19:55.
    core::RosterRecord& sato = m.PeriodData[1];
    Plan(sato, 9, {20, 0, 0, 0, 0, 0, 14, 0});
    sato.CardInHour[9] = 19;
    sato.CardInMinute[9] = 55;
    s.Check1->click();  // planned times go into the timecard as well
    modal.Once("frmAbt", [&](QDialog& d) {
      auto& chart = static_cast<roster::frmAbt&>(d);
      auto* prev = chart.findChild<QPushButton*>("Command1");
      auto* next = chart.findChild<QPushButton*>("Command2");
      EXPECT_EQ(chart.Grid1->TextMatrix(3, 72), U8("◎"));  // 佐藤 up to the last column
      Drag(chart.Grid1, Qt::LeftButton, 2, 19, 20);         // 山田 9:00 to 10:00
      QTest::mouseClick(next, Qt::LeftButton);
      EXPECT_EQ(chart.windowTitle(), U8("時間出勤表 2026年 3月 2日"));
      EXPECT_EQ(m.PeriodData[0].PlanInHour[9], 9);
      EXPECT_EQ(m.PeriodData[0].PlanLeaveHour[9], 10);
      EXPECT_EQ(m.PeriodData[0].CardInHour[9], 9);  // the switch is on
      EXPECT_EQ(chart.Grid1->TextMatrix(2, 19), "");  // March 2 is empty
      QTest::mouseClick(prev, Qt::LeftButton);
      EXPECT_EQ(chart.Grid1->TextMatrix(2, 19), U8("◎"));
      EXPECT_EQ(chart.Grid1->TextMatrix(1, 19), "1");
      chart.reject();
      return QDialog::Rejected;
    });
    DoubleClickCell(s.Grid1, 0, 10);
    EXPECT_EQ(modal.Opened("frmAbt"), 1);
    // The untouched row keeps its shift and its stamp.
    EXPECT_EQ(sato.PlanInHour[9], 20);
    EXPECT_EQ(sato.PlanLeaveHour[9], 14);
    EXPECT_EQ(sato.CardInHour[9], 19);
    EXPECT_EQ(sato.CardInMinute[9], 55);
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftScreen, TheDayChartOpensWithinThePeriodAndStopsAtItsEnds) {
  WithRoster([&](Shift& s) {
    struct Case {
      int16_t day;  // DayChartDay when 時間出勤表 is pressed
      const char* title;
      bool prev, next;
    };
    const Case cases[] = {
        {0, "時間出勤表 2026年 2月 21日", false, true},
        {27, "時間出勤表 2026年 3月 19日", true, true},
        {40, "時間出勤表 2026年 3月 20日", true, false},  // beyond the period: its last day
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.day);
      s.DayChartDay = c.day;
      modal.Once("frmAbt", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), U8(c.title));
        EXPECT_EQ(d.findChild<QPushButton*>("Command1")->isEnabled(), c.prev);
        EXPECT_EQ(d.findChild<QPushButton*>("Command2")->isEnabled(), c.next);
        if (c.next) {
          QTest::mouseClick(d.findChild<QPushButton*>("Command2"), Qt::LeftButton);
          EXPECT_EQ(d.findChild<QPushButton*>("Command2")->isEnabled(), c.day != 27);
        }
        d.reject();
        return QDialog::Rejected;
      });
      QTest::mouseClick(B(s, "Command19"), Qt::LeftButton);
    }
    EXPECT_EQ(m.UnsavedChanges, 1);  // the chart's return marks the roster changed
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftScreen, EnterPressesNoButtonOfTheRosterOrTheDayChart) {
  WithRoster([&](Shift& s) {
    s.Text1->setFocus();
    QTest::keyClick(s.Text1, Qt::Key_Return);
    B(s, "Command28")->setFocus();
    QTest::keyClick(B(s, "Command28"), Qt::Key_Return);  // no redo question
    EXPECT_TRUE(s.isVisible());
    modal.Once("frmAbt", [&](QDialog& d) {
      auto* next = d.findChild<QPushButton*>("Command2");
      next->setFocus();
      QTest::keyClick(next, Qt::Key_Return);
      QTest::keyClick(d.findChild<platform::Grid*>("Grid1"), Qt::Key_Enter);
      EXPECT_EQ(d.windowTitle(), U8("時間出勤表 2026年 2月 21日"));
      EXPECT_TRUE(d.isVisible());
      d.reject();
      return QDialog::Rejected;
    });
    QTest::mouseClick(B(s, "Command19"), Qt::LeftButton);
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftScreen, WithoutADepartmentMasterTheRosterGuidesTheFirstStart) {
  Open(test::At(2026, 3, 10, 9, 0));
  std::filesystem::remove(dir.DataRoot() / "rozive.dat");
  test::ScriptFirstStartGuide(modal, dialogs, U8("支店"));
  modal.Once("Shift", [&](QDialog& d) {
    auto& s = static_cast<Shift&>(d);
    EXPECT_EQ(s.MessageShowing, 0);
    EXPECT_EQ(s.Combo1->count(), 1);
    EXPECT_EQ(s.Combo1->currentText(), U8("支店"));
    EXPECT_EQ(s.windowTitle(), U8("支店  ：  2026 年  3 月"));  // no closing day yet
    Leave(s);
    return QDialog::Rejected;
  });
  QTest::mouseClick(Button("Command1"), Qt::LeftButton);
  EXPECT_EQ(modal.Opened("frmtenpo"), 1);
  EXPECT_EQ(modal.Opened("frmKinmu"), 1);
  EXPECT_EQ(modal.Opened("frmJiSet2"), 1);
  EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "rozive.dat"));
}

TEST_F(ShiftScreen, HighlightsRemarksSearchAndDragging) {
  WithRoster([&](Shift& s) {
    ClickCell(s.Grid1, 8, 5);
    const QColor hi(235, 251, 198);
    EXPECT_EQ(s.Grid1->CellBackColorAt(8, 7), hi);
    EXPECT_EQ(s.Grid1->CellBackColorAt(9, 5), hi);
    ClickCell(s.Grid1, 9, 7);
    EXPECT_EQ(s.Grid1->CellBackColorAt(8, 9), QColor(253, 224, 254));
    EXPECT_EQ(s.Grid1->CellBackColorAt(8, 7), hi);  // now in the highlighted column
    EXPECT_EQ(s.Grid1->CellBackColorAt(10, 5), QColor(253, 224, 254));
    ClickCell(s.Grid1, 8, 0);
    EXPECT_EQ(s.Label15->text(), U8("一行目\r\n二行目"));
    s.findChild<QLineEdit*>("Text1")->setText("A03");
    QTest::mouseClick(B(s, "Command21"), Qt::LeftButton);
    EXPECT_TRUE(s.Picture2->isVisible());
    const QPoint start = s.Picture2->pos();
    QTest::mousePress(s.Picture2, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2));
    QTest::mouseRelease(s.Picture2, Qt::LeftButton, Qt::NoModifier, QPoint(5 + 20, 2));
    EXPECT_EQ(s.Picture2->pos(), start + QPoint(20, 0));  // 300 twips
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

// The roster's 社員番号検索 compares as the other employee-number searches
// do: digits typed full-width by the input method, key by key or committed
// at once, show and count half-width, and a number stored full-width is
// found by either. The grid scrolls to the person; a prefix scrolls nowhere.
TEST_F(ShiftScreen, TheSearchFindsANumberTypedFullWidth) {
  for (int i = 0; i < 150; ++i) AddStaff(200 + i, "社員" + std::to_string(i), "B" + std::to_string(i));
  staff[50].StaffTexts[core::staff_text::kEmployeeNumber] = "1";
  staff[90].StaffTexts[core::staff_text::kEmployeeNumber] = "２２";  // stored full-width
  WithRoster([&](Shift& s) {
    const auto rowOf = [&](int32_t id) {
      for (int r = 0; r < m.RosterCount; ++r)
        if (m.RosterIds[static_cast<size_t>(r)] == id) return r + roster::kFirstPersonRow;
      return -1;
    };
    const int first = s.Grid1->TopRow();
    const struct {
      const char* typed;
      bool commit;
      const char* shown;
      int32_t id;  // 0: the grid stays where it was
    } cases[] = {
        {"１", false, "1", staff[50].StaffId},  {"１", true, "1", staff[50].StaffId},
        {"２２", false, "22", staff[90].StaffId}, {"２２", true, "22", staff[90].StaffId},
        {"22", false, "22", staff[90].StaffId},   {"２", false, "2", 0},
    };
    QLineEdit* box = s.findChild<QLineEdit*>("Text1");
    for (const auto& c : cases) {
      box->clear();
      s.Grid1->SetTopRow(first);
      if (c.commit)
        test::CommitText(box, U8(c.typed));
      else
        test::TypeText(box, U8(c.typed));
      EXPECT_EQ(box->text(), U8(c.shown)) << c.typed;
      EXPECT_EQ(s.Grid1->TopRow(), c.id != 0 ? rowOf(c.id) : first) << c.typed;
    }
    Leave(s);
  });
}

TEST_F(ShiftScreen, RedoClearsOnlyTheShownDaysAndMarksTheRosterChanged) {
  WithRoster([&](Shift& s) {
    ClickCell(s.Grid1, 8, 5);
    QTest::mouseClick(B(s, "Command8"), Qt::LeftButton);
    s.OffPeriodData.resize(3);
    s.OffPeriodData[0].DayKind[25] = 12;
    m.PeriodDayKind[3] = 1;
    dialogs.ExpectMessage(
        U8("表示されている期間のシフト表とタイムカードの、これまでの変更を全てクリアして個人データ"
           "からシフトを作り直します。よろしければ「OK」をクリックして下さい。"),
        Answer::Ok);
    QTest::mouseClick(B(s, "Command28"), Qt::LeftButton);
    EXPECT_EQ(s.Grid1->TextMatrix(8, 5), "");
    EXPECT_EQ(s.Grid1->Rows(), 12);
    EXPECT_EQ(s.OffPeriodData[0].DayKind[25], 12);
    EXPECT_EQ(m.PeriodDayKind[3], 1);
    EXPECT_EQ(m.UnsavedChanges, 1);
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftScreen, ADamagedKindFileIsNamedAndNothingIsSaved) {
  dir.WriteBytes(std::filesystem::path("qxvemo") / kDept / "kinmu.dat", "\"broken");
  const std::string before =
      dir.ReadBytes(std::filesystem::path("qxvemo") / kDept / core::MonthFile(2026, 3));
  dialogs.ExpectMessage(
      U8("ファイル（kinmu."
         "dat）が壊れている可能性があるため読み込めませんでした。この部署のシフト表と名簿は保存しま"
         "せん。"));
  WithRoster([&](Shift& s) {
    EXPECT_TRUE(s.DeptDamaged);
    m.UnsavedChanges = 1;
    dialogs.ExpectMessage(U8("本店のシフトの内容に変更があります。保存しますか？"), Answer::Yes);
    dialogs.ExpectMessage(U8("この部署のファイルが壊れているため、シフト表を保存できません。"));
    s.reject();
    EXPECT_TRUE(s.isVisible());  // the failed save keeps the roster open with its changes
    EXPECT_EQ(m.UnsavedChanges, 1);
    m.UnsavedChanges = 0;
    Leave(s);
  });
}

TEST_F(ShiftScreen, TheHiddenTimecardButtonOpensByNameAndSavesTheRegister) {
  WithRoster([&](Shift& s) {
    ClickCell(s.Grid1, 9, 6);
    m.UnsavedChanges = 0;
    s.Command9_Click();  // timecard2 is not registered: nothing opens
    EXPECT_EQ(m.CurRow, 0);
    EXPECT_EQ(m.ViewMonth, 3);
    EXPECT_EQ(m.RosterTimecardOpen, 0);  // the activation reset it
    Leave(s);
  });
}

TEST_F(ShiftScreen, TheTimecardModeBranchShowsTheTimecardAndLeaves) {
  WithRoster([&](Shift& s) {
    m.TimecardMode = 1;
    s.Form_Activate();
    m.TimecardMode = 0;
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(m.RosterTimecardOpen, 0);
  });
}

}  // namespace
