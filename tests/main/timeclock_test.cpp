// The time clock driven through the main window: the four buttons, the
// confirmation, the previous-day and previous-month booking, the questions,
// the clock log and the fixed breaks at clock-out.
#include "main/TimeClock.h"

#include <QImage>

#include "core/FileBounds.h"
#include "main/CaptionsFit.h"
#include "main/MainWindowFixture.h"
#include "main/frmKakunin.h"
#include "period/PayPeriod.h"

namespace {

using platform::Answer;
using test::At;
using test::kDone;

const QString kOverwrite = QString::fromUtf8("既に時間が登録されています。書き換えますか？");
const QString kGoOutQuestion = QString::fromUtf8(
    "出勤の打刻忘れです。タイムカードの日付に注意してください。このまま処理を続けますか？");
const QString kBackQuestion = QString::fromUtf8("退出の打刻忘れです。このまま処理を続けますか？");
const QString kLeaveQuestion = QString::fromUtf8(
    "出勤または再入の打刻忘れです。タイムカードの日付に注意してください。このまま処理を続けますか"
    "？");

class TimeClockTest : public test::MainWindowFixture {
 protected:
  // Clock button `action` pressed for list row `row`: `look` reads the
  // confirmation, which is then closed unanswered (Esc or the close box).
  void LookAndDecline(int row, int action, const std::function<void(QDialog&)>& look) {
    Select(row);
    modal.Once("frmKakunin", [look](QDialog& d) {
      look(d);
      d.reject();
      return d.result();
    });
    QTest::mouseClick(Button(QString("Command20_%1").arg(action)), Qt::LeftButton);
  }
};

TEST_F(TimeClockTest, ClockInAt830OnThe10th) {
  Open(At(2007, 4, 10, 8, 0));
  dialogs.ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 4, 10, 8, 30, 15));

  const core::RosterRecord r = RowOf(2007, 4, 101);
  EXPECT_EQ(r.CardInHour[10], 8);
  EXPECT_EQ(r.CardInMinute[10], 30);
  EXPECT_EQ(r.ClockInHour, 8);
  EXPECT_EQ(r.ClockInMinute, 30);
  EXPECT_EQ(r.ClockStateValue, 1);

  const std::vector<core::ClockLogEntry> log = Log(2007, 4);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].ClockLogEmpId, 101);
  EXPECT_EQ(log[0].ClockLogDay, 10);
  EXPECT_EQ(log[0].ClockLogHour, 8);
  EXPECT_EQ(log[0].ClockLogMinute, 30);
  EXPECT_EQ(log[0].ClockLogAction, 0);
  EXPECT_DOUBLE_EQ(log[0].ClockLogTime, platform::ToDayNumber(At(2007, 4, 10, 8, 30, 15)));
  // The clock runs again after the stamp.
  EXPECT_EQ(form->TimerInterval(), 1000);
  EXPECT_EQ(form->State().ChildWindowOpen, 0);
}

TEST_F(TimeClockTest, ALongNameKeepsItsStartInViewOnTheConfirmation) {
  staff[0].StaffName = "寿限無寿限無五劫の擦り切れ";
  Open(At(2007, 4, 10, 8, 0));
  Qt::Alignment shortName, longName;
  const auto nameAlignment = [](QDialog& d) { return test::Find<QLabel>(d, "Label2")->alignment(); };
  LookAndDecline(0, 0, [&](QDialog& d) { longName = nameAlignment(d); });
  LookAndDecline(1, 0, [&](QDialog& d) { shortName = nameAlignment(d); });
  EXPECT_TRUE(longName & Qt::AlignLeft);
  EXPECT_TRUE(shortName & Qt::AlignRight);  // as drawn, when the name fits
}

TEST_F(TimeClockTest, NobodySelectedWritesNothing) {
  Open(At(2007, 4, 10, 8, 0));
  dialogs.ExpectMessage(QString::fromUtf8("人が選択されていません"));
  QTest::mouseClick(Button("Command20_0"), Qt::LeftButton);
  EXPECT_EQ(modal.Opened("frmKakunin"), 0);
  EXPECT_TRUE(Log(2007, 4).empty());
}

TEST_F(TimeClockTest, DeclinedConfirmationWritesNothing) {
  Open(At(2007, 4, 10, 8, 0));
  Stamp(1, 0, At(2007, 4, 10, 8, 30), false);
  EXPECT_EQ(RowOf(2007, 4, 102).CardInHour[10], 0);
  EXPECT_TRUE(Log(2007, 4).empty());
  // The activation took over again: nobody selected, the clock running.
  EXPECT_EQ(form->State().SelectedListRow, -1);
  EXPECT_EQ(form->TimerInterval(), 1000);
}

// Runs again under ja_JP.UTF-8.
TEST_F(TimeClockTest, ConfirmationShowsNameAndAction) {
  Open(At(2007, 4, 10, 8, 0));
  QString name, action;
  LookAndDecline(1, 3, [&](QDialog& d) {
    name = test::Find<QLabel>(d, "Label2")->text();
    action = test::Find<QLabel>(d, "Label6")->text();
    test::ExpectCaptionsFit(d);
  });
  EXPECT_EQ(name, QString::fromUtf8("佐藤花子"));
  EXPECT_EQ(action, QString::fromUtf8("退出"));
  EXPECT_EQ(RowOf(2007, 4, 102).CardLeaveHour[10], 0);
}

// The large name stays inside its bordered box: no ink on the line just
// inside the border, also for a name longer than the box was drawn for.
TEST_F(TimeClockTest, TheConfirmationsNameStaysInsideItsBox) {
  for (const char* name : {"山田太郎", "山田太郎右衛門之助", "Wagner"}) {
    m.ClockName = name;
    m.ClockAction = "出勤";
    mainwin::frmKakunin d(m);
    d.show();
    for (const char* label : {"Label2", "Label6"}) {
      QLabel* l = test::Find<QLabel>(d, label);
      const QImage img = l->grab().toImage();
      const int w = img.width(), h = img.height();
      int ink = 0;
      for (int x = 1; x < w - 1; ++x)
        for (int y : {1, h - 2}) ink += qGray(img.pixel(x, y)) < 100;
      for (int y = 1; y < h - 1; ++y)
        for (int x : {1, w - 2}) ink += qGray(img.pixel(x, y)) < 100;
      EXPECT_EQ(ink, 0) << name << " " << label;
      EXPECT_LE(l->sizeHint().height(), l->height()) << name << " " << label;
    }
  }
}

TEST_F(TimeClockTest, EnterOnTheConfirmationAnswersNothing) {
  m.ClockName = "山田太郎";
  m.ClockAction = "出勤";
  mainwin::frmKakunin d(m);
  d.show();
  QWidget* focus = d.focusWidget() ? d.focusWidget() : &d;
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(m.ConfirmDlgCancelled, 1);
}

TEST_F(TimeClockTest, SecondClockInAsksBeforeOverwriting) {
  Open(At(2007, 4, 10, 8, 0));
  dialogs.ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 4, 10, 8, 30));
  dialogs.ExpectMessage(kOverwrite, Answer::No, platform::Buttons::YesNo, platform::Icon::Question,
                        QString::fromUtf8("タイムカード"));
  Stamp(0, 0, At(2007, 4, 10, 9, 0));
  EXPECT_EQ(RowOf(2007, 4, 101).CardInHour[10], 8);
  EXPECT_EQ(Log(2007, 4).size(), 1u);

  dialogs.ExpectMessage(kOverwrite, Answer::Yes).ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 4, 10, 9, 5));
  const core::RosterRecord r = RowOf(2007, 4, 101);
  EXPECT_EQ(r.CardInHour[10], 9);
  EXPECT_EQ(r.CardInMinute[10], 5);
  EXPECT_EQ(r.ClockInMinute, 5);
  EXPECT_EQ(Log(2007, 4).size(), 2u);
}

TEST_F(TimeClockTest, ClockInAtMidnightReadsAsEmpty) {
  Open(At(2007, 4, 10, 0, 0));
  dialogs.ExpectMessage(kDone).ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 4, 10, 0, 0));
  Stamp(0, 0, At(2007, 4, 10, 7, 0));  // no overwrite question
  EXPECT_EQ(RowOf(2007, 4, 101).CardInHour[10], 7);
}

TEST_F(TimeClockTest, GoOutAfterMidnightIsBookedToThePreviousDay) {
  Open(At(2007, 4, 10, 21, 0));
  dialogs.ExpectMessage(kDone).ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 4, 10, 22, 0));
  Stamp(0, 1, At(2007, 4, 11, 1, 30));
  const core::RosterRecord r = RowOf(2007, 4, 101);
  EXPECT_EQ(r.CardOutHour[10], 1);
  EXPECT_EQ(r.CardOutMinute[10], 30);
  EXPECT_EQ(r.CardOutHour[11], 0);
  EXPECT_EQ(r.ClockStateValue, 2);
  const auto log = Log(2007, 4);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].ClockLogDay, 11);  // the moment of the stamp, not the booked day
}

TEST_F(TimeClockTest, ClockOutAtExactlyTheClockInTimeIsToday) {
  Open(At(2007, 4, 10, 9, 0));
  dialogs.ExpectMessage(kDone).ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 4, 10, 9, 0));
  Stamp(0, 3, At(2007, 4, 11, 9, 0));
  const core::RosterRecord r = RowOf(2007, 4, 101);
  EXPECT_EQ(r.CardLeaveHour[11], 9);
  EXPECT_EQ(r.CardLeaveHour[10], 0);
  EXPECT_EQ(r.ClockStateValue, 0);
}

TEST_F(TimeClockTest, NightShiftOverTheMonthEnd) {
  Open(At(2007, 3, 31, 21, 0));
  dialogs.ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 3, 31, 22, 0));

  // The tick moves the window to April.
  platform::SetNow(At(2007, 4, 1, 0, 30));
  form->Timer1_Timer();
  EXPECT_EQ(m.CurMonth, 4);

  dialogs.ExpectMessage(kDone).ExpectMessage(kDone).ExpectMessage(kDone);
  Stamp(0, 1, At(2007, 4, 1, 1, 0));
  Stamp(0, 2, At(2007, 4, 1, 2, 0));
  Stamp(0, 3, At(2007, 4, 1, 6, 0));

  const core::RosterRecord march = RowOf(2007, 3, 101);
  EXPECT_EQ(march.CardInHour[31], 22);
  EXPECT_EQ(march.CardOutHour[31], 1);
  EXPECT_EQ(march.CardBackHour[31], 2);
  EXPECT_EQ(march.CardLeaveHour[31], 6);
  EXPECT_EQ(march.ClockStateValue, 0);
  // The April file is written too, with the row untouched.
  const core::RosterRecord april = RowOf(2007, 4, 101);
  EXPECT_EQ(april.ClockStateValue, 0);
  EXPECT_EQ(april.CardLeaveHour[1], 0);

  EXPECT_TRUE(std::filesystem::exists(DeptPath("kiroku20074.dat")));
  const auto log = Log(2007, 4);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].ClockLogDay, 1);
  EXPECT_EQ(log[2].ClockLogHour, 6);
  EXPECT_EQ(log[2].ClockLogMinute, 0);
  EXPECT_EQ(log[2].ClockLogAction, 3);
  EXPECT_EQ(Log(2007, 3).size(), 1u);
}

TEST_F(TimeClockTest, OnTheFirstTheCurrentRowGivesTheReferenceWhileClockedIn) {
  Open(At(2007, 4, 1, 7, 0));
  dialogs.ExpectMessage(kDone).ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 4, 1, 8, 0));
  Stamp(0, 1, At(2007, 4, 1, 12, 0));
  EXPECT_EQ(RowOf(2007, 4, 101).CardOutHour[1], 12);
}

TEST_F(TimeClockTest, NoOnThePreviousMonthPathWritesNothing) {
  Open(At(2007, 3, 31, 21, 0));
  dialogs.ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 3, 31, 22, 0));
  platform::SetNow(At(2007, 4, 1, 0, 30));
  form->Timer1_Timer();
  const std::string before = dir.ReadBytes("qxvemo/本店/vem20073.dat");

  // 再入 without 外出: the question is asked, and No ends the click.
  dialogs.ExpectMessage(kBackQuestion, Answer::No);
  Stamp(0, 2, At(2007, 4, 1, 2, 0));
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/vem20073.dat"), before);
  EXPECT_TRUE(Log(2007, 4).empty());
  EXPECT_EQ(m.CurMonth, 4);
  EXPECT_EQ(m.RosterCount, 3);
}

TEST_F(TimeClockTest, PersonWithoutPreviousMonthRowNeverTouchesAnotherRow) {
  // March holds rows for 102 and 103 only; 101 starts in April.
  {
    core::MonthState march;
    core::AppendRosterRow(march, 102);
    core::AppendRosterRow(march, 103);
    march.MonthData[0].ClockInHour = 22;
    march.MonthData[0].ClockStateValue = 1;
    ASSERT_EQ(core::SaveMonthData(DeptPath("vem20073.dat"), march), core::FileResult::Ok);
  }
  Open(At(2007, 4, 1, 5, 0));
  const std::string before = dir.ReadBytes("qxvemo/本店/vem20073.dat");
  // Reference 0:00 and state 0: the 外出 question, then booked today.
  dialogs.ExpectMessage(kGoOutQuestion, Answer::Yes).ExpectMessage(kDone);
  Stamp(0, 1, At(2007, 4, 1, 6, 0));
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/vem20073.dat"), before);
  EXPECT_EQ(RowOf(2007, 4, 101).CardOutHour[1], 6);
}

TEST_F(TimeClockTest, StateQuestions) {
  Open(At(2007, 4, 11, 7, 0));
  // 外出 with state 0 after a clock-in at 9:00 the day before: booked on the 10th.
  {
    core::MonthState april = Month(2007, 4);
    const int32_t r = core::FindRosterRow(april, 101);
    april.MonthData[r].ClockInHour = 9;
    april.MonthData[r].ClockStateValue = 0;
    ASSERT_EQ(core::SaveMonthData(DeptPath("vem20074.dat"), april), core::FileResult::Ok);
    form->Form_Activate();  // reloads the month as a closed screen would
  }
  dialogs
      .ExpectMessage(kGoOutQuestion, Answer::Yes, platform::Buttons::YesNo,
                     platform::Icon::Question, QString::fromUtf8("勤務給与pro"))
      .ExpectMessage(kDone);
  Stamp(0, 1, At(2007, 4, 11, 8, 0));
  EXPECT_EQ(RowOf(2007, 4, 101).CardOutHour[10], 8);

  // 再入 while clocked in: the question names 退出.
  dialogs.ExpectMessage(kDone);
  Stamp(1, 0, At(2007, 4, 11, 9, 0));
  dialogs.ExpectMessage(kBackQuestion, Answer::No);
  Stamp(1, 2, At(2007, 4, 11, 10, 0));
  EXPECT_EQ(RowOf(2007, 4, 102).CardBackHour[11], 0);
}

TEST_F(TimeClockTest, ClockOutWithoutClockInShowsTheDiagnosticLine) {
  Open(At(2007, 4, 10, 7, 0));
  // Row 2 of the roster, Staff index 2, list row 2, last clock-in 0:00, state 0.
  dialogs.ExpectMessage(QString::fromUtf8(" 2 2 2 0: 0ID: 0") + kLeaveQuestion, Answer::No);
  Stamp(2, 3, At(2007, 4, 10, 18, 0));
  EXPECT_TRUE(Log(2007, 4).empty());
}

TEST_F(TimeClockTest, ClockOutWritesTheFixedBreak) {
  staff[0].PersonalBreakFrom[0] = 12.0 / 24;
  staff[0].PersonalBreakUntil[0] = 13.0 / 24;
  Open(At(2007, 4, 10, 8, 0));
  dialogs.ExpectMessage(kDone).ExpectMessage(kDone).ExpectMessage(kDone).ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 4, 10, 9, 0));
  Stamp(0, 1, At(2007, 4, 10, 12, 10));
  Stamp(0, 2, At(2007, 4, 10, 12, 50));
  Stamp(0, 3, At(2007, 4, 10, 18, 0));
  const core::RosterRecord r = RowOf(2007, 4, 101);
  EXPECT_EQ(r.CardOutHour[10], 12);
  EXPECT_EQ(r.CardOutMinute[10], 0);
  EXPECT_EQ(r.CardBackHour[10], 13);
  EXPECT_EQ(r.CardBackMinute[10], 0);
  EXPECT_EQ(r.CardLeaveHour[10], 18);
}

// 山田 listed twice in March, closing day 20, 23 March on his first row and
// 24 March on his later: the opening reads March with him on one row at
// the place of his first, writes it so and tells it once; his stamps of 25
// March go into that row, and April's pay period, which holds 21 March on,
// reads all three of his days once.
TEST_F(TimeClockTest, AStampOfAPersonOnTwoRowsGoesIntoHisOneRowAndTheNextPayPeriodReadsAllHisDays) {
  core::MonthState march;
  for (int32_t id : {101, 102, 103, 101}) core::AppendRosterRow(march, id);
  march.MonthData[0].CardInHour[23] = 7;
  march.MonthData[3].CardInHour[24] = 8;
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2026, 3)), march), core::FileResult::Ok);
  dialogs.ExpectMessage(
      QString::fromUtf8("2026年3月のシフトに同じ人が複数の行で登録されていたため、1行にまとめ"
                        "ました。\n山田太郎"),
      Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
  Open(At(2026, 3, 25, 8, 0));
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(Month(2026, 3).RosterIds, (std::vector<int32_t>{101, 102, 103}));
  dialogs.ExpectMessage(kDone).ExpectMessage(kDone);
  Stamp(0, 0, At(2026, 3, 25, 9, 0));
  Stamp(0, 3, At(2026, 3, 25, 17, 0));
  const core::MonthState stamped = Month(2026, 3);
  ASSERT_EQ(stamped.RosterIds, (std::vector<int32_t>{101, 102, 103}));
  EXPECT_EQ(stamped.MonthData[0].CardInHour[25], 9);
  EXPECT_EQ(stamped.MonthData[0].CardInHour[23], 7);
  EXPECT_EQ(stamped.MonthData[0].CardInHour[24], 8);

  m.ClosingDay = 20;
  const period::LoadedPayPeriod april = period::LoadPayPeriod(m, 2026, 4, {});
  ASSERT_TRUE(april.Result.Ok());
  EXPECT_EQ(april.Result.JoinedText, "");
  ASSERT_EQ(april.Ids[0], 101);
  for (const auto& [day, hour] : {std::pair{23, 7}, {24, 8}, {25, 9}})
    EXPECT_EQ(april.Rows[0].CardInHour[april.Result.Period.ColumnOfPrevDay(day)], hour) << day;
  EXPECT_EQ(april.Rows[0].CardLeaveHour[april.Result.Period.ColumnOfPrevDay(25)], 17);
}

TEST_F(TimeClockTest, DamagedMonthFileIsNeverWrittenOver) {
  dir.WriteBytes("qxvemo/本店/vem20074.dat", "\"x\"\r\n");
  const std::string before = dir.ReadBytes("qxvemo/本店/vem20074.dat");
  dialogs.ExpectMessage(QString::fromUtf8(
      "ファイル（vem20074."
      "dat）が壊れている可能性があるため読み込めませんでした。このファイルには書き"
      "込みません。システム管理者までご連絡ください。"));
  Open(At(2007, 4, 10, 8, 0));  // the opening switches; the first activation keeps it
  dialogs.ExpectMessage(QString::fromUtf8(
      "勤務データのファイル（vem20074.dat）が壊れている可能性があるため、打刻できません。システム管"
      "理者までご連絡ください。"));
  Stamp(0, 0, At(2007, 4, 10, 8, 30));
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/vem20074.dat"), before);
  EXPECT_TRUE(Log(2007, 4).empty());
}

// The month file's values, one a line; the first `n` of them as a file.
std::string FirstValues(const std::string& bytes, size_t n) {
  size_t pos = 0;
  for (size_t i = 0; i < n; ++i) pos = bytes.find("\r\n", pos) + 2;
  return bytes.substr(0, pos);
}

// One row of three employees: the count, pass 1 (466 values a row), then the
// tail. A file cut inside pass 2 was damaged, not written by an earlier
// version: the switch and the clock name it and leave it byte for byte.
class MonthFileCut : public TimeClockTest {
 protected:
  // April's file with a row for each employee, the first planned on the
  // 10th, cut after its first `values` values.
  std::string WriteAprilCut(size_t values) {
    core::MonthState month;
    for (int32_t id : {101, 102, 103}) core::AppendRosterRow(month, id);
    month.MonthData[0].DayKind[10] = 7;
    EXPECT_EQ(core::SaveMonthData(DeptPath("vem20074.dat"), month), core::FileResult::Ok);
    const std::string cut = FirstValues(dir.ReadBytes("qxvemo/本店/vem20074.dat"), values);
    dir.WriteBytes("qxvemo/本店/vem20074.dat", cut);
    return cut;
  }
};

TEST_F(MonthFileCut, InsideItsTailIsNamedAndNeverWrittenOver) {
  const std::string cut = WriteAprilCut(1 + 3 * 466 + 5);
  const QString told = QString::fromUtf8(
      "ファイル（vem20074.dat）の後半が壊れている可能性があるため、途中までしか読み込めませんでし"
      "た。このファイルには書き込みません。システム管理者までご連絡ください。");
  dialogs.ExpectMessage(told);
  Open(At(2007, 4, 10, 8, 0));  // the opening switches; the first activation keeps it
  EXPECT_EQ(m.MonthData[0].DayKind[10], 7);  // read up to the damage, for viewing
  dialogs.ExpectMessage(QString::fromUtf8(
      "勤務データのファイル（vem20074.dat）が壊れている可能性があるため、打刻できません。システム管"
      "理者までご連絡ください。"));
  Stamp(0, 0, At(2007, 4, 10, 8, 30));
  EXPECT_EQ(dir.ReadBytes("qxvemo/本店/vem20074.dat"), cut);
  EXPECT_TRUE(Log(2007, 4).empty());
}

TEST_F(MonthFileCut, OfAnEarlierVersionEndingAfterPass1TakesStamps) {
  WriteAprilCut(1 + 3 * 466);
  Open(At(2007, 4, 10, 8, 0));
  dialogs.ExpectMessage(kDone);
  Stamp(1, 0, At(2007, 4, 10, 8, 30));
  EXPECT_EQ(RowOf(2007, 4, 102).CardInHour[10], 8);
  EXPECT_EQ(RowOf(2007, 4, 101).DayKind[10], 7);
}

TEST_F(TimeClockTest, ALogPastTheOldCapacityStillTakesTheStamp) {
  std::vector<core::ClockLogEntry> full(10001);
  ASSERT_EQ(core::SaveClockLog(DeptPath("kiroku20074.dat"), full), core::FileResult::Ok);
  Open(At(2007, 4, 10, 8, 0));
  dialogs.ExpectMessage(kDone);
  Stamp(0, 0, At(2007, 4, 10, 8, 30));
  EXPECT_EQ(RowOf(2007, 4, 101).CardInHour[10], 8);
  const auto log = Log(2007, 4);
  ASSERT_EQ(log.size(), 10002u);
  EXPECT_EQ(log.back().ClockLogEmpId, 101);
}

// A log at the largest size its reader takes: one more entry would make a
// file the time clock could never read back. The stamp goes to the month
// file; the log stays as it is and the refusal is told.
TEST_F(TimeClockTest, AStampThatWouldTakeTheLogPastItsReadableSizeIsToldAndNotLogged) {
  const uint64_t largest = core::LargestFileSize("kiroku20074.dat");
  // Entries as the log's writer writes them, of two lengths, so that the
  // file fills its bound exactly: the count's line, then `longer` entries of
  // one byte more.
  const std::string entry = "100000\r\n39182.5\r\n10\r\n8\r\n0\r\n0\r\n";
  const size_t count = (largest - 9) / entry.size();
  std::string bytes = std::to_string(count) + "\r\n";
  const size_t longer = largest - bytes.size() - count * entry.size();
  ASSERT_LT(longer, count);
  bytes.reserve(largest);
  for (size_t i = 0; i < count; ++i) bytes += i < longer ? "1" + entry : entry;
  ASSERT_EQ(bytes.size(), largest);
  dir.WriteBytes("qxvemo/本店/kiroku20074.dat", bytes);
  ASSERT_EQ(Log(2007, 4).size(), count);  // at its bound the log still reads

  Open(At(2007, 4, 10, 8, 0));
  dialogs.ExpectMessage(QString::fromUtf8(
      "打刻記録のファイル（kiroku20074.dat）が読み込める大きさの上限に達したため、この打刻を打刻"
      "記録に追加できませんでした。タイムカードには記録されています。"));
  Stamp(0, 0, At(2007, 4, 10, 8, 30));
  EXPECT_EQ(RowOf(2007, 4, 101).CardInHour[10], 8);
  EXPECT_TRUE(dir.ReadBytes("qxvemo/本店/kiroku20074.dat") == bytes);
}

// Fixed breaks at clock-out, by the rule alone.
struct BreakCase {
  const char* name;
  int from1, until1, from2, until2;  // minutes of the day
  int in, out;
  mainwin::BreakForm form;
  int goOut, back;  // -1: nothing written
};

class FixedBreakTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(FixedBreakTest, GoOutAndComeBack) {
  const BreakCase& c = GetParam();
  core::StaffRecord p;
  p.PersonalBreakFrom = {c.from1 / 1440.0, c.from2 / 1440.0};
  p.PersonalBreakUntil = {c.until1 / 1440.0, c.until2 / 1440.0};
  core::RosterRecord row;
  row.CardOutHour[5] = 12;  // stamped 12:10 - 12:50, replaced by the break
  row.CardOutMinute[5] = 10;
  row.CardBackHour[5] = 12;
  row.CardBackMinute[5] = 50;
  mainwin::ApplyFixedBreaks(p, row, 5, c.in, c.out, c.form);
  if (c.goOut < 0) {
    EXPECT_EQ(row.CardOutMinute[5], 10);
    EXPECT_EQ(row.CardBackMinute[5], 50);
    return;
  }
  EXPECT_EQ(row.CardOutHour[5] * 60 + row.CardOutMinute[5], c.goOut);
  EXPECT_EQ(row.CardBackHour[5] * 60 + row.CardBackMinute[5], c.back);
}

constexpr int H(int h, int m = 0) {
  return h * 60 + m;
}
using mainwin::BreakForm;

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedBreakTest,
    ::testing::Values(
        BreakCase{"Lunch", H(12), H(13), 0, 0, H(9), H(18), BreakForm::SameDay, H(12), H(13)},
        BreakCase{"StartsBeforeClockIn", H(8), H(9, 30), 0, 0, H(9), H(18), BreakForm::SameDay,
                  H(9), H(9, 30)},
        BreakCase{"EndsAfterClockOut", H(17, 30), H(19), 0, 0, H(9), H(18), BreakForm::SameDay,
                  H(17, 30), H(18)},
        BreakCase{"BeforeShiftSecondApplies", H(7), H(8), H(15), H(15, 15), H(9), H(18),
                  BreakForm::SameDay, H(15), H(15, 15)},
        BreakCase{"SpansShiftSecondApplies", H(8), H(19), H(15), H(15, 15), H(9), H(18),
                  BreakForm::SameDay, H(15), H(15, 15)},
        BreakCase{"FirstEmpty", 0, 0, H(15), H(15, 15), H(9), H(18), BreakForm::SameDay, H(15),
                  H(15, 15)},
        BreakCase{"BothApplyFirstWins", H(12), H(13), H(15), H(15, 15), H(9), H(18),
                  BreakForm::SameDay, H(12), H(13)},
        BreakCase{"NoneApplies", H(7), H(8), 0, 0, H(9), H(18), BreakForm::SameDay, -1, -1},
        BreakCase{"NightInside", H(2), H(3), 0, 0, H(22), H(6), BreakForm::Overnight, H(2), H(3)},
        BreakCase{"NightStartsOff", H(21), H(23), 0, 0, H(22), H(6), BreakForm::Overnight, H(22),
                  H(23)},
        BreakCase{"NightEndsOff", H(5), H(7), 0, 0, H(22), H(6), BreakForm::Overnight, H(5), H(6)},
        BreakCase{"NightOverMidnight", H(23, 30), H(0, 30), 0, 0, H(22), H(6), BreakForm::Overnight,
                  H(23, 30), H(0, 30)},
        BreakCase{"NightDaytimeBreak", H(12), H(13), 0, 0, H(22), H(6), BreakForm::Overnight, -1,
                  -1}),
    [](const ::testing::TestParamInfo<BreakCase>& i) { return std::string(i.param.name); });

}  // namespace
