// The holiday calendar (day flags of a month, mt files) and the pay-day and
// closing-day windows (kyday.dat, simebi.dat).
#include <QRadioButton>
#include <memory>

#include "SettingsFixture.h"
#include "core/files/DayFlagFile.h"
#include "core/files/DeptSettingsFiles.h"
#include "settings/DaySettingForm.h"
#include "settings/SettingsRules.h"
#include "settings/frmcalender.h"

namespace settingstest {
namespace {

using platform::Answer;

class Calendar : public SettingsFixture {
 protected:
  void SetUp() override {
    MakeDepartments({"本店", "支店"});
    m_.TodayYear = 2026;  // August 2026 begins on a Saturday
    m_.TodayMonth = 8;
  }
  static QString Cell(frmcalender& f, int r, int c) {
    return Find<platform::Grid>(f, "grd1")->TextMatrix(r, c);
  }
  static void ClickCell(frmcalender& f, int r, int c) {
    auto* g = Find<platform::Grid>(f, "grd1");
    const QRect rect = g->visualRect(g->model()->index(r, c));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
  }
  std::array<int16_t, 32> SavedFlags(const char* dept, const char* file) {
    core::MonthState s;
    EXPECT_EQ(core::LoadDayFlags(dir_.DataRoot() / dept / file, s), core::FileResult::Ok);
    return s.MonthDayFlags;
  }
};

TEST_F(Calendar, ShowsTheMonthInWeeksAndCreatesItsFile) {
  test::ScriptedDialogs dialogs;
  frmcalender f(m_);
  f.show();
  EXPECT_EQ(f.windowTitle(), "休日カレンダー： 2026年8月");
  EXPECT_EQ(Cell(f, 0, 0), "日曜日");
  EXPECT_EQ(Cell(f, 0, 6), "土曜日");
  EXPECT_EQ(Cell(f, 1, 6), "1日");
  EXPECT_EQ(Cell(f, 11, 1), "31日");  // the sixth week
  EXPECT_EQ(Cell(f, 6, 2), "休日");   // 山の日, 11 August
  EXPECT_EQ(Cell(f, 4, 0), "休日");   // Sunday the 2nd
  EXPECT_EQ(Cell(f, 4, 1), "");
  EXPECT_TRUE(Exists("本店/mt20268.dat"));
  EXPECT_EQ(Items(f, "Combo1"), (QStringList{"日", "月", "火", "水", "木", "金", "土"}));
  EXPECT_EQ(f.CalendarDirty(), 0);
  Click(f, "Command7");
}

TEST_F(Calendar, ClicksToggleDaysAndTheBulkSettingMarksAWeekday) {
  test::ScriptedDialogs dialogs;
  frmcalender f(m_);
  f.show();
  ClickCell(f, 2, 6);  // under Saturday the 1st
  EXPECT_EQ(Cell(f, 2, 6), "休日");
  EXPECT_EQ(m_.MonthDayFlags[1], 1);
  ClickCell(f, 2, 6);
  EXPECT_EQ(Cell(f, 2, 6), "");
  EXPECT_EQ(m_.MonthDayFlags[1], 0);  // a weekday now, not a Saturday
  ClickCell(f, 4, 0);                 // Sunday the 2nd becomes a weekday
  EXPECT_EQ(m_.MonthDayFlags[2], 0);
  ClickCell(f, 1, 3);   // a day row does nothing
  ClickCell(f, 12, 3);  // under no day: nothing
  dialogs.ExpectMessage("曜日を選んでください");
  Click(f, "Command1");
  Pick(f, "Combo1", 3);  // 水
  Click(f, "Command1");
  Click(f, "Command1");  // twice changes nothing more
  for (int d : {5, 12, 19, 26}) EXPECT_EQ(m_.MonthDayFlags[d], 1) << d;
  Click(f, "Command3");
  EXPECT_EQ(f.CalendarDirty(), 0);
  const auto flags = SavedFlags("本店", "mt20268.dat");
  EXPECT_EQ(flags[2], 0);
  EXPECT_EQ(flags[19], 1);
  EXPECT_EQ(flags[9], 1);
  Click(f, "Command7");  // saved: no question
}

// A day cell is read as the day it names; any other text names no day,
// whatever number it begins with.
TEST(CalendarDayText, ADayCellNamesADayOfAMonthOrNone) {
  const struct {
    const char* cell;
    int day;
  } cases[] = {{"1日", 1},  {"31日", 31},      {"7", 7},         {"32日", 0}, {"0日", 0},
               {"-1日", 0}, {"3E+01日", 30},   {"9E+99日", 0},   {"1E+400", 0}, {"", 0},
               {"日", 0},   {"2147483648日", 0}, {"1.9日", 1}};
  for (const auto& c : cases) EXPECT_EQ(settings::CalendarDayOf(c.cell), c.day) << c.cell;
}

TEST_F(Calendar, MonthsAndDepartmentsPassTheSaveQuestion) {
  m_.TodayMonth = 12;
  test::ScriptedDialogs dialogs;
  frmcalender f(m_);
  f.show();
  Click(f, "Command5");  // December → January of the next year
  EXPECT_EQ(m_.CurYear, 2027);
  EXPECT_EQ(m_.CurMonth, 1);
  Click(f, "Command5");  // February 2027: 28 days
  EXPECT_EQ(Cell(f, 9, 0), "28日");
  EXPECT_EQ(Cell(f, 9, 1), "");
  ClickCell(f, 2, 1);  // Monday the 1st
  dialogs.ExpectMessage("日程に変更があります。保存しますか？", Answer::Cancel,
                        platform::Buttons::YesNoCancel, platform::Icon::Question, "保存確認");
  Pick(f, "Combo2", 1);
  EXPECT_EQ(Find<QComboBox>(f, "Combo2")->currentIndex(), 0);
  EXPECT_EQ(m_.CurDept, 0);
  dialogs.ExpectMessage("日程に変更があります。保存しますか？", Answer::No);
  dialogs.ExpectMessage("本当に保存しませんか？保存しない場合は「はい」を押してください",
                        Answer::No);
  Click(f, "Command4");
  EXPECT_EQ(m_.CurMonth, 2);  // いいえ then いいえ stays
  dialogs.ExpectMessage("日程に変更があります。保存しますか？", Answer::Yes);
  Pick(f, "Combo2", 1);
  EXPECT_EQ(m_.CurDept, 1);  // the calendar changes the current department
  EXPECT_EQ(SavedFlags("本店", "mt20272.dat")[1], 1);
  EXPECT_TRUE(Exists("支店/mt20272.dat"));
  Click(f, "Command4");
  Click(f, "Command4");
  EXPECT_EQ(m_.CurYear, 2026);
  EXPECT_EQ(m_.CurMonth, 12);
  Click(f, "Command7");
}

TEST_F(Calendar, ADamagedMasterIsNamedAndStartsNoGuidance) {
  dir_.WriteBytes("qxvemo/rozive.dat", "2\r\n\"A\"\r\n");  // ends inside its first record
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;  // the guidance's screens would fail the test
  dialogs.ExpectMessage(
      "ファイル（rozive.dat）が壊れている可能性があるため読み込めませんでした。"
      "このファイルには書き込みません。システム管理者までご連絡ください。");
  frmcalender f(m_);
  EXPECT_TRUE(modal.Openings().empty());
  EXPECT_EQ(dir_.ReadBytes("qxvemo/rozive.dat"), "2\r\n\"A\"\r\n");
}

class DayWindows : public SettingsFixture {
 protected:
  void SetUp() override {
    MakeDepartments({"本店", "支店"});
    ASSERT_EQ(settings::LoadDepartmentTable(m_), core::FileResult::Ok);  // as the main window does
  }
};

TEST_F(DayWindows, PayDayWithoutAFileShows31AndOkWritesIt) {
  test::ScriptedDialogs dialogs;
  {
    frmKyDay f(m_);
    EXPECT_EQ(Text(f, "Text4_0"), " 31");
    EXPECT_TRUE(Find<QRadioButton>(f, "Option1_0")->isChecked());
    Click(f, "Command6");
  }
  core::PayDaySetting p;
  ASSERT_EQ(core::LoadPayDay(dir_.DataRoot() / "本店" / "kyday.dat", p), core::FileResult::Ok);
  EXPECT_EQ(p.PayDay, 31);
  EXPECT_EQ(p.PayDayMonth, 0);
  EXPECT_EQ(dir_.ReadBytes("qxvemo/本店/kyday.dat"), "31\r\n0\r\n");
}

TEST_F(DayWindows, TypingClampsAndTheSpinnerWraps) {
  test::ScriptedDialogs dialogs;
  frmKyDay f(m_);
  Type(f, "Text4_0", "45");
  EXPECT_EQ(Text(f, "Text4_0"), "31");
  EXPECT_EQ(m_.PayDay, 31);
  Type(f, "Text4_0", "10");
  EXPECT_EQ(m_.PayDay, 10);
  Type(f, "Text4_0", "abc");  // counts as 0: stored as 31, the letters stay
  EXPECT_EQ(Text(f, "Text4_0"), "abc");
  EXPECT_EQ(m_.PayDay, 31);
  StepUp(f, "VScroll3_0");
  EXPECT_EQ(Text(f, "Text4_0"), " 1");
  StepDown(f, "VScroll3_0");
  EXPECT_EQ(Text(f, "Text4_0"), " 31");
  Click(f, "Option1_1");
  EXPECT_EQ(m_.PayDayMonth, 1);
  // Another department: the shown one is written first, without a question.
  Pick(f, "Combo1", 1);
  EXPECT_EQ(dir_.ReadBytes("qxvemo/本店/kyday.dat"), "31\r\n1\r\n");
  EXPECT_EQ(m_.CurDept, 0);
}

TEST_F(DayWindows, ClosingDaysKeepTheUnshownValues) {
  core::ClosingDays c;
  c.ClosingDay = 20;
  c.CashClosingDay = 0;
  c.PayClosingDay = 25;
  c.CreditClosingDay = 10;
  ASSERT_EQ(core::SaveClosingDays(dir_.DataRoot() / "本店" / "simebi.dat", c),
            core::FileResult::Ok);
  test::ScriptedDialogs dialogs;
  {
    frmSime f(m_);
    EXPECT_EQ(Text(f, "Text4_0"), " 20");
    Type(f, "Text4_0", "15");
    Click(f, "Command6");
  }
  EXPECT_EQ(dir_.ReadBytes("qxvemo/本店/simebi.dat"), "15\r\n31\r\n25\r\n10\r\n");
}

// The spinners' arrows are clicked where they are drawn: the upper one raises
// the day, the lower one lowers it, and both wrap at the month's ends.
TEST_F(DayWindows, TheUpperArrowRaisesTheDayAndTheLowerOneLowersIt) {
  test::ScriptedDialogs dialogs;
  struct Case {
    bool payDay;
    const char* typed;
    bool up;
    int16_t stored;
  };
  for (const Case& c : {Case{true, "10", true, 11}, Case{true, "10", false, 9},
                        Case{false, "31", true, 1}, Case{false, "1", false, 31}}) {
    std::unique_ptr<QDialog> f;
    if (c.payDay)
      f = std::make_unique<frmKyDay>(m_);
    else
      f = std::make_unique<frmSime>(m_);
    Type(*f, "Text4_0", c.typed);
    if (c.up)
      StepUp(*f, "VScroll3_0");
    else
      StepDown(*f, "VScroll3_0");
    const std::string what = std::string(c.payDay ? "pay day " : "closing day ") + c.typed;
    EXPECT_EQ(c.payDay ? m_.PayDay : m_.ClosingDay, c.stored) << what;
    EXPECT_EQ(Text(*f, "Text4_0"), " " + QString::number(c.stored)) << what;
  }
}

TEST_F(DayWindows, NothingIsWrittenWithoutADepartment) {
  m_.CurDept = 5;
  test::ScriptedDialogs dialogs;
  {
    frmSime f(m_);
    Click(f, "Command6");
  }
  EXPECT_FALSE(Exists("本店/simebi.dat"));
}

}  // namespace
}  // namespace settingstest
