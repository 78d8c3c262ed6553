// The weekly schedule opened from the main window's 週間勤務表 button on a
// small department, driven by mouse presses on its day grids and by its
// buttons; message boxes and the printer dialog are scripted.
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/Helpers.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "main/MainWindowFixture.h"
#include "period/PayPeriod.h"
#include "platform/ui/Grid.h"
#include "roster/frmWeekSchedule.h"

namespace {

using roster::frmWeekSchedule;

QString U8(const char* s) {
  return QString::fromUtf8(s);
}

QPoint CellCentre(platform::Grid* g, int row, int col) {
  return g->visualRect(g->model()->index(row, col)).center();
}

// The font size a cell has of its own; 0 when it has none.
double PointsOf(platform::Grid* g, int row, int col) {
  const QVariant f = g->model()->index(row, col).data(Qt::FontRole);
  return f.isValid() ? f.value<QFont>().pointSizeF() : 0;
}

// Presses `button` over one cell and releases it over another.
void Drag(platform::Grid* g, int row1, int col1, int row2, int col2,
          Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(g->viewport(), button, Qt::NoModifier, CellCentre(g, row1, col1));
  QTest::mouseMove(g->viewport(), CellCentre(g, row2, col2));
  QTest::mouseRelease(g->viewport(), button, Qt::NoModifier, CellCentre(g, row2, col2));
}

// 本店 with 山田太郎 (101), 佐藤花子 (102) and 鈴木一郎 (103).
class WeekScreen : public test::MainWindowFixture {
 protected:
  // Opens the main window at `now`, presses 週間勤務表 and runs `body` on the
  // weekly screen; the screen is closed afterwards.
  void WithWeek(const QDateTime& now, const std::function<void(frmWeekSchedule&)>& body) {
    Open(now);
    modal.Once("frmWeekSchedule", [&](QDialog& d) {
      body(static_cast<frmWeekSchedule&>(d));
      return QDialog::Rejected;
    });
    QTest::mouseClick(Button("Command31"), Qt::LeftButton);
    EXPECT_EQ(modal.Opened("frmWeekSchedule"), 1);
  }

  void Plan(int y, int mo, std::vector<int32_t> ids,
            const std::function<void(core::MonthState&)>& fill = {}) {
    core::MonthState s;
    for (int32_t id : ids) core::AppendRosterRow(s, id);
    if (fill) fill(s);
    ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(y, mo)), s), core::FileResult::Ok);
  }

  std::string Bytes(int y, int mo) {
    return dir.ReadBytes(std::filesystem::path("qxvemo") / kDept / core::MonthFile(y, mo));
  }

  // A second department, 支店, with 田中 (201).
  void AddBranchWithTanaka() {
    WriteDepartments({kDept, "支店"});
    dir.MakeDeptFolder("支店");
    core::StaffRecord tanaka;
    tanaka.StaffId = 201;
    tanaka.StaffName = "田中";
    ASSERT_EQ(core::SaveStaff(dir.DataRoot() / "支店" / "meibo.dat", {tanaka}),
              core::FileResult::Ok);
  }

  static QString Cell(frmWeekSchedule& f, int day, int row, int col) {
    return f.Grid1[static_cast<size_t>(day)]->TextMatrix(row, col);
  }
};

TEST_F(WeekScreen, OpensOnTheWeekOfTodayWithTheClockRunning) {
  WithWeek(test::At(2007, 6, 6, 9, 0), [&](frmWeekSchedule& f) {
    EXPECT_EQ(f.windowTitle(), U8("週間スケジュール表"));
    EXPECT_EQ(f.size(), QSize(1018, 694));
    EXPECT_EQ(f.Label1->text(), U8("2007年6月3日 ～ 2007年6月9日"));
    EXPECT_EQ(f.lblDayHyouji[0]->text(), U8("2007年6月3日(日)"));
    EXPECT_EQ(f.lblDayHyouji[6]->text(), U8("2007年6月9日(土)"));
    EXPECT_EQ(f.lblDayHyouji[3]->geometry(), QRect(510, 206, 495, 15));
    EXPECT_EQ(f.Grid1[3]->geometry(), QRect(510, 222, 495, 143));
    EXPECT_EQ(f.Combo1->currentText(), U8("本店"));
    EXPECT_EQ(f.Command1->text(), U8("前の週"));
    EXPECT_EQ(f.Command4->text(), U8("印刷(一覧)"));
    EXPECT_EQ(f.Label2->text(), U8("左クリックで勤務を追加、右クリックで勤務を消去"));
    platform::Grid* g = f.Grid1[0];
    EXPECT_EQ(g->Cols(), 33);
    EXPECT_EQ(g->Rows(), 2 + 3);
    EXPECT_EQ(g->FixedRows(), 2);
    EXPECT_EQ(g->FixedCols(), 2);
    EXPECT_EQ(g->ColWidth(0), 1200);
    EXPECT_NEAR(g->ColWidth(1), 700, 15);  // whole pixels
    EXPECT_EQ(g->ColWidth(2), 300);
    EXPECT_EQ(g->LeftCol(), 10);
    EXPECT_EQ(g->TextMatrix(0, 10), "8");
    EXPECT_EQ(g->TextMatrix(0, 25), "23");
    EXPECT_EQ(g->TextMatrix(0, 26), "0");
    EXPECT_EQ(g->TextMatrix(0, 32), "6");
    EXPECT_EQ(g->TextMatrix(1, 0), U8("合計"));
    EXPECT_EQ(g->TextMatrix(1, 11), "0");
    EXPECT_EQ(g->TextMatrix(2, 0), U8("山田太郎"));
    EXPECT_EQ(g->TextMatrix(2, 1), U8("0～0"));
    EXPECT_EQ(g->CellToolTipAt(2, 1), U8("0～0"));
    // The clock goes on while the weekly screen is open.
    EXPECT_EQ(form->TimerInterval(), 1000);
    EXPECT_EQ(form->State().ChildWindowOpen, 0);
  });
  EXPECT_EQ(form->TimerInterval(), 1000);
}

TEST_F(WeekScreen, ADragMarksHoursAndARightClickErasesThem) {
  WithWeek(test::At(2007, 6, 6, 9, 0), [&](frmWeekSchedule& f) {
    Drag(f.Grid1[3], 2, 11, 2, 18);  // 山田, Wednesday, 9時 to 16時
    EXPECT_EQ(Cell(f, 3, 2, 11), U8("◎"));
    EXPECT_EQ(Cell(f, 3, 2, 18), U8("◎"));
    EXPECT_EQ(Cell(f, 3, 2, 19), "");
    EXPECT_EQ(Cell(f, 3, 2, 1), U8("9～17"));
    EXPECT_EQ(Cell(f, 3, 1, 14), "1");
    EXPECT_EQ(Cell(f, 3, 1, 19), "0");
    core::RosterRecord r = RowOf(2007, 6, 101);
    EXPECT_EQ(r.PlanInHour[6], 9);
    EXPECT_EQ(r.PlanLeaveHour[6], 17);

    QTest::mouseClick(f.Grid1[3]->viewport(), Qt::RightButton, Qt::NoModifier,
                      CellCentre(f.Grid1[3], 2, 12));
    EXPECT_EQ(Cell(f, 3, 2, 12), "");
    EXPECT_EQ(Cell(f, 3, 2, 1), U8("9～10 11～17"));
    EXPECT_EQ(f.Grid1[3]->CellToolTipAt(2, 1), U8("9～10 11～17"));
    r = RowOf(2007, 6, 101);
    EXPECT_EQ(r.PlanOutHour[6], 10);
    EXPECT_EQ(r.PlanBackHour[6], 11);
    EXPECT_EQ(r.PlanLeaveHour[6], 17);
    EXPECT_EQ(f.Week.DayEdited, (std::array<int16_t, 7>{}));
  });
}

TEST_F(WeekScreen, PressesOnTheNamesTimesOrHeadingsWriteNothing) {
  WithWeek(test::At(2007, 6, 6, 9, 0), [&](frmWeekSchedule& f) {
    const std::string before = Bytes(2007, 6);
    const struct {
      int row, col;
    } presses[] = {{2, 0}, {3, 1}, {0, 12}, {1, 12}};
    for (const auto& p : presses) {
      Drag(f.Grid1[2], p.row, p.col, 3, 13);
      EXPECT_EQ(Cell(f, 2, 3, 13), "") << p.row << "," << p.col;
      EXPECT_EQ(Bytes(2007, 6), before) << p.row << "," << p.col;
    }
  });
}

TEST_F(WeekScreen, AWeekOverTwoMonthsShowsEachMonthsRoster) {
  Plan(2008, 6, {102}, [](core::MonthState& s) {
    s.MonthData[0].PlanInHour[30] = 9;
    s.MonthData[0].PlanOutHour[30] = 12;
    s.MonthData[0].PlanBackHour[30] = 13;
    s.MonthData[0].PlanLeaveHour[30] = 18;
  });
  Plan(2008, 7, {103, 101});
  WithWeek(test::At(2008, 7, 2, 9, 0), [&](frmWeekSchedule& f) {
    EXPECT_EQ(f.Label1->text(), U8("2008年6月29日 ～ 2008年7月5日"));
    EXPECT_EQ(Cell(f, 0, 2, 0), U8("佐藤花子"));
    EXPECT_EQ(Cell(f, 1, 2, 1), U8("9～12 13～18"));
    EXPECT_EQ(f.Grid1[1]->CellToolTipAt(2, 1), U8("9～12 13～18"));
    EXPECT_EQ(PointsOf(f.Grid1[1], 2, 1), 5);
    EXPECT_EQ(PointsOf(f.Grid1[1], 3, 1), 0);  // the grid's own size
    EXPECT_EQ(Cell(f, 1, 3, 0), U8("山田太郎"));
    EXPECT_EQ(Cell(f, 2, 2, 0), U8("鈴木一郎"));
    EXPECT_EQ(Cell(f, 6, 4, 0), U8("佐藤花子"));

    QTest::mouseClick(f.Command1, Qt::LeftButton);
    EXPECT_EQ(f.Label1->text(), U8("2008年6月22日 ～ 2008年6月28日"));
    EXPECT_EQ(Cell(f, 6, 2, 0), U8("佐藤花子"));
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    EXPECT_EQ(f.Label1->text(), U8("2008年7月6日 ～ 2008年7月12日"));
  });
}

// November lists 山田 on rows 1 and 4, his 24 to 26 November planned on
// his first row and 25 November otherwise on his later. The main window
// reads November with him on one row and tells it once; the week of 22
// November shows him on one row with his days, the later row's 25th; 9 to 17
// marked for him on 27 November is stored on his one row, in the pay
// period (closing day 20) that holds it.
TEST_F(WeekScreen, APersonListedTwiceIsOneRowOfTheWeek) {
  core::ClosingDays closing;
  closing.ClosingDay = 20;
  ASSERT_EQ(core::SaveClosingDays(DeptPath("simebi.dat"), closing), core::FileResult::Ok);
  Plan(2026, 11, {101, 102, 103, 101}, [](core::MonthState& s) {
    for (const int d : {24, 25, 26}) {
      s.MonthData[0].PlanInHour[d] = 9;
      s.MonthData[0].PlanLeaveHour[d] = 17;
    }
    s.MonthData[3].PlanInHour[25] = 10;
    s.MonthData[3].PlanLeaveHour[25] = 18;
  });
  dialogs.ExpectMessage(
      U8("2026年11月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。\n"
         "山田太郎（11月25日は行ごとに内容が違ったため、後の行の内容にしました）"),
      platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
  WithWeek(test::At(2026, 11, 25, 9, 0), [&](frmWeekSchedule& f) {
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(f.Label1->text(), U8("2026年11月22日 ～ 2026年11月28日"));
    for (const int day : {2, 3, 4, 5}) {
      EXPECT_EQ(Cell(f, day, 2, 0), U8("山田太郎")) << day;
      for (int row = 3; row < f.Grid1[static_cast<size_t>(day)]->Rows(); ++row)
        EXPECT_NE(Cell(f, day, row, 0), U8("山田太郎")) << day << "," << row;
    }
    EXPECT_EQ(Cell(f, 2, 2, 1), U8("9～17"));  // 24 November
    EXPECT_EQ(Cell(f, 3, 2, 1), U8("10～18"));
    EXPECT_EQ(Cell(f, 4, 2, 1), U8("9～17"));
    Drag(f.Grid1[5], 2, 11, 2, 18);  // 27 November, 9時 to 16時
    EXPECT_EQ(Cell(f, 5, 2, 1), U8("9～17"));
  });
  core::MonthState november;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2026, 11)), november),
            core::FileResult::Ok);
  EXPECT_EQ(november.RosterIds, (std::vector<int32_t>{101, 102, 103}));
  EXPECT_EQ(november.MonthData[0].PlanInHour[27], 9);
  EXPECT_EQ(november.MonthData[0].PlanInHour[25], 10);
  m.ClosingDay = 20;
  const period::LoadedPayPeriod december = period::LoadPayPeriod(m, 2026, 12, {});
  ASSERT_EQ(december.Ids[0], 101);
  EXPECT_EQ(december.Rows[0].PlanInHour[december.Result.Period.ColumnOfPrevDay(27)], 9);
  EXPECT_EQ(december.Rows[0].PlanInHour[december.Result.Period.ColumnOfPrevDay(24)], 9);
}

TEST_F(WeekScreen, AnotherDepartmentShowsItsOwnPeopleAndStaysChosen) {
  AddBranchWithTanaka();
  WithWeek(test::At(2007, 6, 6, 9, 0), [&](frmWeekSchedule& f) {
    const std::string before = Bytes(2007, 6);
    f.Combo1->setCurrentIndex(1);
    EXPECT_EQ(m.CurDept, 1);
    EXPECT_EQ(f.Grid1[0]->Rows(), 3);
    EXPECT_EQ(Cell(f, 0, 2, 0), U8("田中"));
    Drag(f.Grid1[1], 2, 11, 2, 11);
    EXPECT_EQ(Bytes(2007, 6), before);
    EXPECT_TRUE(std::filesystem::exists(dir.DataRoot() / "支店" / core::MonthFile(2007, 6)));
  });
  EXPECT_EQ(form->findChild<QComboBox*>("Combo1")->currentText(), U8("支店"));
}

TEST_F(WeekScreen, AnEditThatCannotBeWrittenIsNamedBeforeTheViewMoves) {
  AddBranchWithTanaka();
  const std::filesystem::path block = dir.DataRoot() / kDept / ".vem20076.dat.tmp";
  // The folder in the way is named.
  const QString failed = QString::fromStdString(
      "ファイル「vem20076.dat」に保存できませんでした。\n"
      "ディスクの空き容量や書き込み禁止を確認してください。\n"
      "保存に使う名前のフォルダ（" + block.string() +
      "）があるため書き込めません。中を確認して、別の場所へ移すか削除してください。");
  const QString givenUp = U8("2007年6月6日(水)の変更は保存できなかったため、取り消します。");
  WithWeek(test::At(2007, 6, 6, 9, 0), [&](frmWeekSchedule& f) {
    // A folder in the place of the temporary file: June cannot be replaced.
    std::filesystem::create_directories(block / "x");
    dialogs.ExpectMessage(failed);
    Drag(f.Grid1[3], 2, 11, 2, 12);  // 山田, Wednesday 9時 and 10時
    EXPECT_EQ(Cell(f, 3, 2, 11), U8("◎"));  // kept for the next try
    // The next week: the write fails again and the edit is named as given up.
    dialogs.ExpectMessage(failed);
    dialogs.ExpectMessage(givenUp);
    QTest::mouseClick(f.Command2, Qt::LeftButton);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(f.Label1->text(), U8("2007年6月10日 ～ 2007年6月16日"));
    QTest::mouseClick(f.Command1, Qt::LeftButton);  // nothing left to write
    EXPECT_EQ(Cell(f, 3, 2, 11), "");

    // Another department: the same, and then its own people.
    dialogs.ExpectMessage(failed);
    Drag(f.Grid1[3], 2, 11, 2, 12);
    dialogs.ExpectMessage(failed);
    dialogs.ExpectMessage(givenUp);
    QTest::keyClick(f.Combo1, Qt::Key_Down);
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(f.Combo1->currentText(), U8("支店"));
    EXPECT_EQ(f.Grid1[3]->Rows(), 3);
    EXPECT_EQ(Cell(f, 3, 2, 0), U8("田中"));
    EXPECT_EQ(Cell(f, 3, 2, 11), "");
    std::filesystem::remove_all(block);
    // The edit of 本店 went nowhere else: closing has nothing to write.
    static_cast<QDialog&>(f).done(QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(dir.DataRoot() / "支店" / core::MonthFile(2007, 6)));
  });
}

TEST_F(WeekScreen, BothPrintsWriteFirstAndTheListAsksForLandscape) {
  WithWeek(test::At(2007, 6, 6, 9, 0), [&](frmWeekSchedule& f) {
    f.Week.DayEdited[3] = -1;
    f.Week.Days[3].Rows[0].Marks[9] = true;
    dialogs.ExpectMessage(U8("印刷の向きを横に指定してください    "));
    dialogs.ExpectPrinter();
    QTest::mouseClick(f.Command4, Qt::LeftButton);
    EXPECT_EQ(RowOf(2007, 6, 101).PlanLeaveHour[6], 10);
    ASSERT_EQ(dialogs.Printed().size(), 1u);
    EXPECT_EQ(dialogs.Printed()[0].orientation, platform::Orientation::Landscape);
    // The job names the print, its week and the department.
    EXPECT_EQ(dialogs.Printed()[0].docName, U8("週間予定表(一覧) 2007年6月3日～2007年6月9日 本店"));

    dialogs.ExpectPrinter(std::nullopt);
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    EXPECT_EQ(dialogs.Printed().size(), 1u);

    // A printer that fails takes the document (recorded here) and says so once.
    dialogs.ExpectPrinter();
    dialogs.FailNextPrint();
    dialogs.ExpectMessage(U8("プリンターが接続されていません"));
    QTest::mouseClick(f.Command3, Qt::LeftButton);
    ASSERT_EQ(dialogs.Printed().size(), 2u);
    EXPECT_EQ(dialogs.Printed()[1].orientation, platform::Orientation::Portrait);
    EXPECT_EQ(dialogs.Printed()[1].docName,
              U8("週間予定表(日付別) 2007年6月3日～2007年6月9日 本店"));
    EXPECT_EQ(dialogs.Remaining(), 0u);
  });
}

TEST_F(WeekScreen, ClosingWritesAnEditedDay) {
  WithWeek(test::At(2007, 6, 6, 9, 0), [&](frmWeekSchedule& f) {
    f.Week.DayEdited[0] = -1;
    f.Week.Days[0].Rows[1].Marks[20] = true;
  });
  EXPECT_EQ(RowOf(2007, 6, 102).PlanInHour[3], 20);
  EXPECT_EQ(RowOf(2007, 6, 102).PlanLeaveHour[3], 21);
}

// The screen left open over midnight at the end of October 2026 (a
// Saturday): the main window's clock goes on and reads November into the
// shared month data. Each month file holds plans of its own for every
// person on every day; the user pages to November and back to October and
// edits a day of each. Each file must end up as it was plus exactly the
// edits made to it (and the stamp of the clock, when one is made meanwhile).
class WeekOverMonthEnd : public WeekScreen {
 protected:
  // 山田, 佐藤 and 鈴木 planned from 8 + row to 16 + row in October, from
  // 12 + row to 20 + row in November, on every day of the month.
  static core::MonthState Planned(int month) {
    core::MonthState s;
    for (int32_t id : {101, 102, 103}) {
      const int32_t r = core::AppendRosterRow(s, id);
      core::RosterRecord& rec = s.MonthData[static_cast<size_t>(r)];
      for (int d = 1; d <= core::DaysInMonth(2026, month); ++d) {
        rec.PlanInHour[d] = static_cast<int16_t>((month == 10 ? 8 : 12) + r);
        rec.PlanLeaveHour[d] = static_cast<int16_t>((month == 10 ? 16 : 20) + r);
      }
    }
    return s;
  }

  // The bytes the month file is written as when it holds `s`.
  std::string BytesOf(const core::MonthState& s, const std::string& name) {
    const std::filesystem::path path = dir.Drive() / "expected" / name;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_EQ(core::SaveMonthData(path, s), core::FileResult::Ok);
    return dir.ReadBytes(std::filesystem::path("expected") / name);
  }

  void Run(bool stamping) {
    for (int month : {10, 11})
      ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2026, month)), Planned(month)),
                core::FileResult::Ok);
    WithWeek(test::At(2026, 10, 31, 23, 59, 50), [&](frmWeekSchedule& f) {
      ASSERT_EQ(f.Label1->text(), U8("2026年10月25日 ～ 2026年10月31日"));
      EXPECT_EQ(Cell(f, 6, 3, 1), U8("9～17"));

      // Midnight: the main window's own timer moves it to November.
      platform::SetNow(test::At(2026, 11, 1, 0, 0, 10));
      ASSERT_TRUE(QTest::qWaitFor([&] { return m.CurMonth == 11; }, 3000));
      EXPECT_EQ(form->findChild<QLabel*>("Label1")->text(), U8(" 11月 1日"));

      const QString novemberWeek = U8("2026年11月1日 ～ 2026年11月7日");
      const QString octoberWeek = U8("2026年10月25日 ～ 2026年10月31日");
      QTest::mouseClick(f.Command2, Qt::LeftButton);
      ASSERT_EQ(f.Label1->text(), novemberWeek);
      EXPECT_EQ(Cell(f, 3, 2, 1), U8("12～20"));
      QTest::mouseClick(f.Command1, Qt::LeftButton);
      ASSERT_EQ(f.Label1->text(), octoberWeek);
      EXPECT_EQ(Cell(f, 3, 2, 1), U8("8～16"));
      EXPECT_EQ(Cell(f, 6, 4, 1), U8("10～18"));
      if (stamping) {
        // 佐藤 clocks in on the main window while the screen shows October:
        // the stamp writes the main window's month, November.
        dialogs.ExpectMessage(test::kDone);
        Stamp(1, 0, test::At(2026, 11, 1, 0, 6));
      }

      QTest::mouseClick(f.Command2, Qt::LeftButton);
      ASSERT_EQ(f.Label1->text(), novemberWeek);
      EXPECT_EQ(Cell(f, 0, 3, 1), U8("13～21"));
      // 山田 on Wednesday 4 November, one more hour: 12～21.
      QTest::mouseClick(f.Grid1[3]->viewport(), Qt::LeftButton, Qt::NoModifier,
                        CellCentre(f.Grid1[3], 2, 22));
      EXPECT_EQ(Cell(f, 3, 2, 1), U8("12～21"));

      QTest::mouseClick(f.Command1, Qt::LeftButton);
      ASSERT_EQ(f.Label1->text(), octoberWeek);
      // 山田 on Wednesday 28 October, one more hour: 8～17.
      QTest::mouseClick(f.Grid1[3]->viewport(), Qt::LeftButton, Qt::NoModifier,
                        CellCentre(f.Grid1[3], 2, 18));
      EXPECT_EQ(Cell(f, 3, 2, 1), U8("8～17"));
      EXPECT_EQ(Cell(f, 3, 3, 1), U8("9～17"));
    });
    EXPECT_EQ(dialogs.Remaining(), 0u);

    core::MonthState october = Planned(10);
    october.MonthData[0].PlanLeaveHour[28] = 17;
    core::MonthState november = Planned(11);
    november.MonthData[0].PlanLeaveHour[4] = 21;
    if (stamping) {
      core::RosterRecord& sato = november.MonthData[1];
      sato.CardTime(0)[1] = 0;
      sato.CardTime(1)[1] = 6;
      sato.ClockInHour = 0;
      sato.ClockInMinute = 6;
      sato.ClockStateValue = 1;
    }
    for (const auto& [month, expected] : {std::pair{10, &october}, std::pair{11, &november}}) {
      const std::string name = core::MonthFile(2026, month);
      EXPECT_TRUE(Bytes(2026, month) == BytesOf(*expected, name)) << name << " differs";
    }
  }
};

TEST_F(WeekOverMonthEnd, EachMonthFileHoldsItsOwnRowsAfterTheClockPassedMidnight) {
  Run(false);
}

TEST_F(WeekOverMonthEnd, EachMonthFileHoldsItsOwnRowsAndTheStampMadeMeanwhile) {
  Run(true);
}

TEST_F(WeekScreen, WithoutADepartmentFileItSaysSoAndDoesNotOpen) {
  std::filesystem::remove(dir.DataRoot() / "rozive.dat");
  frmWeekSchedule f(m);
  dialogs.ExpectMessage(U8("まず部署を登録してください。"));
  EXPECT_FALSE(f.Form_Load());
}

}  // namespace
