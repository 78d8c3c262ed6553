// The time-band, pay-calculation and break-table screens: number boxes with
// spinners, the linking of band ends and starts, units and switches, and
// what reaches jikan.dat and kkJikan.dat.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "SettingsFixture.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/TimeBandFile.h"
#include "screenkit/FormKit.h"
#include "settings/SettingsRules.h"
#include "settings/frmJiSet2.h"
#include "settings/frmKyukei.h"

namespace settingstest {
namespace {

// Runs the time-band, pay-calculation and break-table screens against two departments that start
// without a jikan.dat. Text typed into a box goes to its spinner, and a changed band start or end
// is passed on to the box it is linked with; Command1 writes the result and Command2 leaves
// without writing. Saved reads a department's file back, so those checks are about the disk and
// not the form. A change of department saves the shown one without asking, while a refused or
// failed write gives a message and keeps the screen open.
class TimeBands : public SettingsFixture {
 protected:
  void SetUp() override { MakeDepartments({"本店", "支店"}); }
  core::TimeBandSettings Saved(const char* dept) {
    core::TimeBandSettings t;
    EXPECT_EQ(core::LoadTimeBands(dir_.DataRoot() / dept / "jikan.dat", t), core::FileResult::Ok);
    return t;
  }
  static QString Label(QWidget& f, const char* name) { return Find<QLabel>(f, name)->text(); }
};

TEST_F(TimeBands, ADepartmentWithoutAFileStartsFromTheDefaultsAndSavesThem) {
  test::ScriptedDialogs dialogs;
  frmJiSet2 f(m_);
  ASSERT_TRUE(f.Opened());
  // These are the start hours supplied when there is no file. Opening must not create one; the
  // first Command1 does, and writes the untouched defaults too.
  const char* starts[5] = {"3", "5", "8", "20", "22"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Text(f, QString("Text1_%1").arg(i).toUtf8().constData()), starts[i]);
    EXPECT_EQ(Text(f, QString("Text6_%1").arg(i).toUtf8().constData()), "");
  }
  EXPECT_EQ(Text(f, "Text3_4"), "3");  // the fifth band ends where the first starts
  EXPECT_FALSE(Exists("本店/jikan.dat"));
  Type(f, "Text6_0", "早朝");
  Click(f, "Command1");
  const core::TimeBandSettings t = Saved("本店");
  EXPECT_EQ(t.BandStartHour[3], 20);
  EXPECT_EQ(t.BandNames[0], "早朝");
  EXPECT_EQ(t.PremiumValue[0], 0);
}

TEST_F(TimeBands, NumberBoxesClampStripCommasAndWrapTheirSpinners) {
  test::ScriptedDialogs dialogs;
  frmJiSet2 f(m_);
  struct Case {
    const char* box;
    QString typed, shown;
  };
  // Upper bounds are 24 for the hour, 60 for the minute and 2000 for the premium. The comma is
  // dropped before the number is read: "1,5" is 15, not 1 or 1.5.
  for (const Case& c :
       {Case{"Text1_0", "25", "24"}, Case{"Text1_0", "-3", "0"}, Case{"Text1_0", "1,5", "15"},
        Case{"Text5_0", "2100", "2000"}, Case{"Text2_0", "75", "60"}}) {
    Type(f, c.box, c.typed);
    EXPECT_EQ(Text(f, c.box), c.shown) << c.box << " " << c.typed.toStdString();
  }
  Type(f, "Text1_1", "7");
  Type(f, "Text2_1", "59");
  // The minute carries both ways: 7:59 up is 8:00, and down again is 7:59. The hour has nothing
  // above it, so 23 just wraps to 0 and back.
  StepUp(f, "VScroll2_1");
  EXPECT_EQ(Text(f, "Text2_1"), " 0");
  EXPECT_EQ(Text(f, "Text1_1"), " 8");
  StepDown(f, "VScroll2_1");
  EXPECT_EQ(Text(f, "Text2_1"), " 59");
  EXPECT_EQ(Text(f, "Text1_1"), " 7");
  Type(f, "Text1_1", "23");
  StepUp(f, "VScroll1_1");
  EXPECT_EQ(Text(f, "Text1_1"), " 0");
  StepDown(f, "VScroll1_1");
  EXPECT_EQ(Text(f, "Text1_1"), " 23");
  Type(f, "Text5_1", "2000");
  StepUp(f, "VScroll5_1");
  EXPECT_EQ(Text(f, "Text5_1"), " 0");
  StepDown(f, "VScroll5_1");
  EXPECT_EQ(Text(f, "Text5_1"), " 2000");
  Click(f, "Command2");
}

TEST_F(TimeBands, BandStartsAndEndsAreLinkedAndMirroredOnTheTabs) {
  test::ScriptedDialogs dialogs;
  frmJiSet2 f(m_);
  Type(f, "Text1_0", "4");  // the first band's start is the fifth band's end
  EXPECT_EQ(Text(f, "Text3_4"), "4");
  Type(f, "Text3_4", "2");  // and back again
  EXPECT_EQ(Text(f, "Text1_0"), "2");
  Type(f, "Text1_2", "8");
  Type(f, "Text2_2", "60");  // 8:60 ends the band before at 9:00
  EXPECT_EQ(Text(f, "Text3_1"), "9");
  EXPECT_EQ(Text(f, "Text4_1"), "0");
  EXPECT_EQ(Label(f, "Label9_2"), "8");
  EXPECT_EQ(Label(f, "Label10_7"), "60");
  Click(f, "Command1");
  // The file keeps 8 and 60 as typed, and the tab labels show the same; only the linked end of the
  // band before is worked out as 9:00.
  const core::TimeBandSettings t = Saved("本店");
  EXPECT_EQ(t.BandStartHour[2], 8);
  EXPECT_EQ(t.BandStartMinute[2], 60);
  EXPECT_EQ(t.BandStartHour[0], 2);
}

TEST_F(TimeBands, UnitOptionsAndSwitchesFollowTheirRules) {
  test::ScriptedDialogs dialogs;
  frmJiSet2 f(m_);
  auto* check0 = Find<QCheckBox>(f, "Check1_0");
  auto* check1 = Find<QCheckBox>(f, "Check1_1");
  auto* tabs = Find<QTabWidget>(f, "SSTab1");
  // A child of a hidden window never counts as visible, so without this the check for a visible
  // tab widget could not succeed.
  f.show();
  check1->click();
  EXPECT_TRUE(tabs->isVisible());
  EXPECT_EQ(m_.PremiumSwitches[1], 1);
  check0->click();  // 休日の割り増しを含めて… clears and disables the other
  EXPECT_FALSE(check1->isChecked());
  EXPECT_FALSE(check1->isEnabled());
  EXPECT_FALSE(tabs->isVisible());
  EXPECT_EQ(m_.PremiumSwitches[1], 0);
  Click(f, "Option1_1");  // 時給アップ
  for (const char* unit : {"Label4_0", "Label4_3", "Label4_6", "Label4_13"})
    EXPECT_EQ(Label(f, unit), "円") << unit;
  EXPECT_FALSE(check0->isChecked());
  EXPECT_FALSE(check0->isEnabled());
  EXPECT_EQ(m_.BandPremiumUnit, 1);
  Click(f, "Option2_1");
  EXPECT_EQ(Label(f, "Label4_4"), "円");
  EXPECT_FALSE(check1->isEnabled());
  Click(f, "Option6_1");
  Type(f, "Text21", "8");
  Type(f, "Text22", "30");
  Type(f, "Text23", "1.5");
  Type(f, "Text13_0", "25");  // 25 hours: one day and one hour
  Type(f, "Text15_0", "45.9");
  Click(f, "Command1");
  const core::TimeBandSettings t = Saved("本店");
  EXPECT_EQ(t.BandPremiumUnit, 1);
  EXPECT_EQ(t.HolidayPremiumUnit, 1);
  EXPECT_EQ(t.OvertimePremiumUnit, 1);
  // Durations are stored as fractions of a day: 8 hours 30 minutes is 8.5 / 24, and 25 hours is 25
  // / 24, a little over 1. They are compared with a tolerance, as such fractions are not exact in
  // binary.
  EXPECT_NEAR(t.OvertimeThreshold, 8.5 / 24, 1e-12);
  EXPECT_FLOAT_EQ(t.OvertimePremium, 1.5f);
  EXPECT_NEAR(t.AutoBreakAfter[0], 25.0 / 24, 1e-12);
  // The break minutes are a whole number and the fraction is cut off: 45.9 is stored as 45, not
  // 46.
  EXPECT_EQ(t.AutoBreakMinutes[0], 45);
}

// The break and overtime boxes take any text, but their fields are 16 bits:
// a number beyond them is refused with a message, the box shows what is
// stored again, and nothing is written.
TEST_F(TimeBands, BreakAndOvertimeNumbersBeyondSixteenBitsAreRefused) {
  test::ScriptedDialogs dialogs;
  frmJiSet2 f(m_);
  f.show();
  Type(f, "Text13_0", "2");
  Type(f, "Text15_0", "30");
  Type(f, "Text21", "8");
  // This save gives the later refusals something to fall back on. Text14_2 and Text22 were left
  // alone, which is why they show "0" afterwards.
  Click(f, "Command1");
  const core::TimeBandSettings before = Saved("本店");
  ASSERT_NEAR(before.AutoBreakAfter[0], 2.0 / 24, 1e-12);
  const QString told = QString::fromUtf8(
      "時間・分の欄に入力できるのは -32768 から 32767 までの数です。保存されている値に戻しました。");
  struct Case {
    const char* box;
    const char* typed;
    const char* shown;  // what the box shows afterwards
  };
  // 32768 and -32769 lie one step outside the range, and 99999999999 is too large even for 32
  // bits, so the check must not rest on a narrower conversion made first.
  const Case cases[] = {{"Text13_0", "99999", "2"},   {"Text14_2", "32768", "0"},
                        {"Text15_0", "40000", "30"},    {"Text21", "-32769", "8"},
                        {"Text22", "99999999999", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    f.show();
    Type(f, c.box, c.typed);
    dialogs.ExpectMessage(told);
    Click(f, "Command1");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Text(f, c.box), c.shown);
    // Comparing the whole record shows that one refused box stops the entire write, not just its
    // own field.
    EXPECT_EQ(Saved("本店"), before);
  }
  // 32767 fits and is stored.
  Type(f, "Text15_0", "32767");
  Click(f, "Command1");
  EXPECT_EQ(Saved("本店").AutoBreakMinutes[0], 32767);
}

// The overtime premium is a Single the pay multiplies exactly: beyond 2^24
// (1E20 overflowed the pay of everyone with overtime) it is refused as the
// 16-bit boxes are, the box shows what is stored and nothing is written.
TEST_F(TimeBands, AnOvertimePremiumThePayCannotTakeIsRefused) {
  test::ScriptedDialogs dialogs;
  frmJiSet2 f(m_);
  f.show();
  Type(f, "Text23", "25");
  Click(f, "Command1");
  const core::TimeBandSettings before = Saved("本店");
  ASSERT_FLOAT_EQ(before.OvertimePremium, 25);
  const QString told = QString::fromUtf8(
      "残業手当の割増に入力できるのは -16777216 から 16777216 までの数です。保存されている値に戻しました。");
  // The first two fit a Single and are still refused, as the limit is 2^24. -16777217 has no exact
  // Single and would round to -16777216, inside the range, so the check has to come before the
  // value is narrowed.
  for (const char* typed : {"1E20", "3.4E38", "-16777217"}) {
    SCOPED_TRACE(typed);
    f.show();
    Type(f, "Text23", typed);
    dialogs.ExpectMessage(told);
    Click(f, "Command1");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Text(f, "Text23"), "25");
    EXPECT_EQ(Saved("本店"), before);
  }
  Type(f, "Text23", "16777216");
  Click(f, "Command1");
  // Written in seven digits, and read back as that.
  EXPECT_FLOAT_EQ(Saved("本店").OvertimePremium, 16777220);
}

TEST_F(TimeBands, ChoosingAnotherDepartmentWritesTheShownOneFirst) {
  test::ScriptedDialogs dialogs;
  {
    frmJiSet2 f(m_);
    Type(f, "Text5_0", "25");
    // Picking 支店 writes 本店 with its 25 at once; the Command2 that follows cannot take that back
    // and only leaves 支店 unwritten.
    Pick(f, "Combo1", 1);
    EXPECT_EQ(f.ShownDept(), 1);
    EXPECT_EQ(m_.CurDept, 0);
    Click(f, "Command2");  // キャンセル writes nothing
  }
  EXPECT_EQ(Saved("本店").PremiumValue[0], 25);
  EXPECT_FALSE(Exists("支店/jikan.dat"));
}

TEST_F(TimeBands, PayCalculationSettingsKeepTheBandsOfTheFile) {
  // The pay-calculation screen shares jikan.dat with the time bands. Values other than the
  // defaults are put in first, so a save that wrote default bands instead of the loaded ones would
  // be noticed.
  core::TimeBandSettings bands;
  bands.BandStartHour[1] = 6;
  bands.PremiumValue[3] = 30;
  bands.BandNames[0] = "朝";
  ASSERT_EQ(core::SaveTimeBands(dir_.DataRoot() / "本店" / "jikan.dat", bands),
            core::FileResult::Ok);
  test::ScriptedDialogs dialogs;
  {
    frmKS f(m_);
    ASSERT_TRUE(f.Opened());
    EXPECT_TRUE(Find<QRadioButton>(f, "Option1_0")->isChecked());
    Click(f, "Option1_1");
    Pick(f, "Combo1", 1);  // writes 本店 without a question
    EXPECT_TRUE(Find<QRadioButton>(f, "Option1_0")->isChecked());
    Click(f, "Command1");
  }
  const core::TimeBandSettings a = Saved("本店");
  EXPECT_EQ(a.NoIncomeTax, 1);
  EXPECT_EQ(a.BandStartHour[1], 6);
  EXPECT_EQ(a.PremiumValue[3], 30);
  EXPECT_EQ(a.BandNames[0], "朝");
  const core::TimeBandSettings b = Saved("支店");
  EXPECT_EQ(b.NoIncomeTax, 0);
  EXPECT_EQ(b.BandStartHour[4], 22);
}

TEST_F(TimeBands, AFailedWriteIsToldAndTheScreenStaysOpen) {
  test::ScriptedDialogs dialogs;
  frmJiSet2 f(m_);
  f.show();
  std::filesystem::remove_all(dir_.DataRoot() / "本店");
  dialogs.ExpectMessage(settings::kSaveFailed);
  Click(f, "Command1");
  EXPECT_TRUE(f.isVisible());
}

TEST_F(TimeBands, BreakTableRowsLinkOneMinuteApartAndKeepTheSixthRow) {
  core::BreakTable b;
  // The links run in a ring through rows 0 to 4 and leave index 5 out. Its 12 and 99 are there to
  // show that a save carries the sixth row through unchanged.
  b.BreakTableHour = {0, 6, 8, 0, 0, 12};
  b.BreakTableMinutes = {0, 45, 60, 0, 0, 99};
  ASSERT_EQ(core::SaveBreakTable(dir_.DataRoot() / "kkJikan.dat", b), core::FileResult::Ok);
  test::ScriptedDialogs dialogs;
  frmKyukei f(m_);
  // An end is the next start less one minute, so 6:00 gives 5:59. The end at index 4 takes the
  // start of row 0, and 0:00 less a minute is 23:59.
  EXPECT_EQ(Text(f, "Text3_0"), "5");  // row 1 starts at 6:00
  EXPECT_EQ(Text(f, "Text4_0"), "59");
  EXPECT_EQ(Text(f, "Text3_4"), "23");  // row 0 starts at 0:00
  EXPECT_EQ(Text(f, "Text4_4"), "59");
  Type(f, "Text1_2", "9");
  EXPECT_EQ(Text(f, "Text3_1"), "8");
  EXPECT_EQ(Text(f, "Text4_1"), "59");
  Type(f, "Text3_0", "5");
  // 5:60 already is 6:00, and no further minute is added on top.
  Type(f, "Text4_0", "60");  // an end of 5:60 starts the next row at 6:00
  EXPECT_EQ(Text(f, "Text1_1"), "6");
  EXPECT_EQ(Text(f, "Text2_1"), "0");
  Type(f, "Text5_0", "250");
  EXPECT_EQ(Text(f, "Text5_0"), "200");
  StepUp(f, "VScroll5_0");
  EXPECT_EQ(Text(f, "Text5_0"), " 0");
  StepDown(f, "VScroll5_0");
  EXPECT_EQ(Text(f, "Text5_0"), " 200");
  Click(f, "Command1");
  core::BreakTable saved;
  ASSERT_EQ(core::LoadBreakTable(dir_.DataRoot() / "kkJikan.dat", saved), core::FileResult::Ok);
  EXPECT_EQ(saved.BreakTableHour[2], 9);
  EXPECT_EQ(saved.BreakTableMinutes[0], 200);
  EXPECT_EQ(saved.BreakTableHour[5], 12);
  EXPECT_EQ(saved.BreakTableMinutes[5], 99);
}

TEST_F(TimeBands, AShortBreakTableIsNamedOnceAndOkLeavesItUnlessAsked) {
  const std::string shortFile = "0\r\n0\r\n0\r\n6\r\n0\r\n45\r\n";  // two rows of six
  dir_.WriteBytes("qxvemo/kkJikan.dat", shortFile);
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage(
      "設定ファイル（kkJikan.dat）が壊れている可能性があるため読み込めませんでした。"
      "上書きしないよう、保存するときに壊れたファイルを別の名前で残すかどうかを確認します。");
  frmKyukei f(m_);
  f.show();
  Type(f, "Text5_0", "30");
  // ok asks before anything takes its place; No leaves it and the screen open.
  dialogs.ExpectMessage(
      "設定ファイル（kkJikan.dat）が壊れている可能性があるため、このままでは保存できません。\r"
      "壊れたファイルを「kkJikan.dat.damaged」という名前で同じフォルダに残し、"
      "画面の内容で置き換えて保存しますか？\r"
      "「いいえ」を押すと、このファイルには保存しません。",
      platform::Answer::No);
  Click(f, "Command1");  // ok
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(dir_.ReadBytes("qxvemo/kkJikan.dat"), shortFile);
  // Cancel drops the typed 30 without asking; the count of two below covers the damaged-file
  // message and the question from Command1.
  Click(f, "Command2");  // キャンセル
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(dir_.ReadBytes("qxvemo/kkJikan.dat"), shortFile);
  EXPECT_EQ(dialogs.Shown().size(), 2u);
}

TEST_F(TimeBands, ABandNameRefusesCharactersTheFileCannotHoldAsTheyAreTyped) {
  test::ScriptedDialogs dialogs;
  frmJiSet2 f(m_);
  dialogs.ExpectMessage(core::kUnstorableCharacter);
  Type(f, "Text6_0", QString::fromUtf8("深夜\U0001F319"));
  EXPECT_EQ(Text(f, "Text6_0"), "深夜");
  Click(f, "Command1");
  core::TimeBandSettings saved;
  ASSERT_EQ(core::LoadTimeBands(dir_.DataRoot() / "本店" / "jikan.dat", saved),
            core::FileResult::Ok);
  EXPECT_EQ(saved.BandNames[0], "深夜");
}

TEST_F(TimeBands, BothBreakNotesAreRed) {
  test::ScriptedDialogs dialogs;
  frmJiSet2 f(m_);
  for (const char* name : {"Label36", "Label37"}) {
    auto* l = Find<QLabel>(f, name);
    // The form is not shown here, and Qt brings style sheet colours into the palette when a widget
    // is polished. Without this call the palette could still hold the default colour.
    l->ensurePolished();
    EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << name;
  }
}

}  // namespace
}  // namespace settingstest
