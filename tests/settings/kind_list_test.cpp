// The employment-type and shift-kind screens: the shared list editor, new
// IDs, the save question, and the standard working hours of a shift kind.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "SettingsFixture.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/GlobalFiles.h"
#include "settings/SettingsRules.h"
#include "settings/frmJK.h"
#include "settings/frmKinmu.h"

namespace settingstest {
namespace {

using platform::Answer;

// Drives the two list screens through their own controls, with a data folder underneath. Names go
// in through Text3 and cmdname_0, are checked first in the list and in the shared model m_, and
// reach the disk when the save question is answered with Yes on leaving through Command6.
// SavedTypes and SavedKinds then read the file into a fresh table, so checks on them prove what
// was written and not what is in memory. Expected messages and modal scripts are queued before the
// action that raises them, in the order they will appear.
class KindLists : public SettingsFixture {
 protected:
  void SetUp() override { MakeDepartments({"本店", "支店"}); }
  void Insert(QWidget& f, const QString& name) {
    Type(f, "Text3", name);
    Click(f, "cmdname_0");
  }
  core::EmpTypeTable SavedTypes(const char* dept) {
    core::EmpTypeTable t;
    EXPECT_EQ(core::LoadEmpTypes(dir_.DataRoot() / dept / "jpt.dat", t), core::FileResult::Ok);
    return t;
  }
  core::ShiftKindTable SavedKinds(const char* dept) {
    core::ShiftKindTable t;
    EXPECT_EQ(core::LoadShiftKinds(dir_.DataRoot() / dept / "kinmu.dat", t), core::FileResult::Ok);
    return t;
  }
  // Row 0 to 3 picks one hour box and one minute box, stored at 2 * row and 2 * row + 1 of
  // ShiftKindTimes. The hour goes in first because a minute of 60 or more carries into the hour
  // spinner, and typing the hour afterwards would overwrite that carry.
  void SetTime(QWidget& f, int row, const QString& h, const QString& mi) {
    Type(f, QString("Text1_%1").arg(row).toUtf8().constData(), h);
    Type(f, QString("Text2_%1").arg(row).toUtf8().constData(), mi);
  }
};

TEST_F(KindLists, InsertPlacesNamesIssuesIdsAndMarksAndSavesOnLeaving) {
  m_.LastKindId = 5;
  test::ScriptedDialogs dialogs;
  {
    frmJK f(m_);
    ASSERT_TRUE(f.Opened());
    Insert(f, "正社員");
    Insert(f, "パート");  // nothing selected after an insert: appended
    EXPECT_EQ(Items(f, "List1"), (QStringList{"正社員", "パート"}));
    ClickRow(f, 1);
    Insert(f, "アルバイト");  // before the selected entry
    EXPECT_EQ(Items(f, "List1"), (QStringList{"正社員", "アルバイト", "パート"}));
    EXPECT_EQ(m_.EmploymentTypes[1].EmpTypeMark, "ア");
    // IDs follow the order of insertion and the index follows the list: アルバイト came third, so it
    // holds 8 although it sits at index 1.
    EXPECT_EQ(m_.EmploymentTypes[0].EmpTypeId, 6);
    EXPECT_EQ(m_.EmploymentTypes[2].EmpTypeId, 7);
    EXPECT_EQ(m_.EmploymentTypes[1].EmpTypeId, 8);
    dialogs.ExpectMessage("同じ名前があります");
    // The refused duplicate takes no ID: the counter's 5 plus four accepted names gives the 9
    // found in ttid.dat at the end.
    Insert(f, "パート");
    Insert(f, "パート ");  // a trailing blank makes another name
    EXPECT_EQ(m_.EmpTypeCount(), 4);
    dialogs.ExpectMessage("データを保存しますか", Answer::Yes, platform::Buttons::YesNoCancel,
                          platform::Icon::Question, "確認");
    Click(f, "Command6");
  }
  EXPECT_EQ(SavedTypes("本店").EmpTypeCount(), 4);
  core::IdCounters ids;
  ASSERT_EQ(core::LoadIdCounters(dir_.DataRoot() / "ttid.dat", ids), core::FileResult::Ok);
  EXPECT_EQ(ids.LastKindId, 9);
}

TEST_F(KindLists, TheFiftyFirstEmploymentTypeIsRefused) {
  for (int i = 0; i < 49; ++i) {
    core::EmploymentType t;
    t.EmpTypeId = i + 1;
    t.EmpTypeName = "型" + std::to_string(i);
    m_.EmploymentTypes.push_back(t);
  }
  ASSERT_EQ(core::SaveEmpTypes(dir_.DataRoot() / "本店" / "jpt.dat", m_), core::FileResult::Ok);
  test::ScriptedDialogs dialogs;
  frmJK f(m_);
  Insert(f, "五十");
  EXPECT_EQ(m_.EmpTypeCount(), 50);
  dialogs.ExpectMessage("これ以上登録できません。カスタマイズをお問い合わせください");
  Insert(f, "五十一");
  EXPECT_EQ(m_.EmpTypeCount(), 50);
  dialogs.ExpectMessage("データを保存しますか", Answer::No);
  Click(f, "Command6");
}

TEST_F(KindLists, NewIdsSkipTheUnknownKindMarkAndIdsAlreadyLoaded) {
  // The expected ID is one above the larger of the counter and the highest loaded ID: 0 and 40
  // give 41, 50 and 10 give 51. 9999 is passed over, so a counter of 9998 goes straight to 10000.
  struct Case {
    int32_t counter, highestLoaded, expected;
  };
  // ttid.dat lost (counter 0) while the list still holds ID 40.
  for (const Case& c : {Case{0, 40, 41}, Case{9998, 3, 10000}, Case{50, 10, 51}}) {
    core::DataModel m;
    m.LastKindId = c.counter;
    core::ShiftKind k;
    k.ShiftKindId = c.highestLoaded;
    m.ShiftKinds.push_back(k);
    EXPECT_EQ(settings::IssueKindId(m), c.expected);
    EXPECT_EQ(m.LastKindId, c.expected);
  }
}

TEST_F(KindLists, MovesRenameDeleteAndTheMarkBox) {
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  frmJK f(m_);
  for (const char* n : {"A", "B", "C"}) Insert(f, n);
  // After opening or an insert the buttons wait for a click.
  EXPECT_FALSE(Find<QPushButton>(f, "Command4_0")->isEnabled());
  ClickRow(f, 2);
  Type(f, "Text4", "◎,");
  // The entry moves with its mark and stays selected: C goes from index 2 to 0, its mark is then
  // found at EmploymentTypes[0], and the move buttons are enabled.
  Click(f, "Command4_2");  // ≫
  EXPECT_EQ(Items(f, "List1"), (QStringList{"C", "A", "B"}));
  EXPECT_EQ(m_.EmploymentTypes[0].EmpTypeMark, "◎");
  EXPECT_EQ(Text(f, "Text4"), "◎");
  EXPECT_TRUE(Find<QPushButton>(f, "Command4_0")->isEnabled());
  // Rename through the dialog; another entry's name is refused.
  modal.Once("frmMeibo3", [](QDialog& d) {
    EXPECT_EQ(Find<QLineEdit>(d, "Text1")->text(), "C");
    Find<QLineEdit>(d, "Text1")->setText("A");
    Click(d, "Command1");
    return QDialog::Accepted;
  });
  dialogs.ExpectMessage("同じ名前があります");
  Click(f, "cmdname_2");
  modal.Once("frmMeibo3", [](QDialog& d) {
    Find<QLineEdit>(d, "Text1")->setText("C2");
    Click(d, "Command1");
    return QDialog::Accepted;
  });
  ClickRow(f, 0);
  Click(f, "cmdname_2");
  EXPECT_EQ(Items(f, "List1"), (QStringList{"C2", "A", "B"}));
  // A mark typed with nothing selected warns and is not stored.
  dialogs.ExpectMessage(
      "従業形態が選択されていません。左のリストの中から従業形態を選択してから記述を行ってください"
      "。");
  SetText(f, "Text4", "x");
  ClickRow(f, 1);
  dialogs.ExpectMessage("本当に削除しますか？", Answer::Ok, platform::Buttons::OkCancel,
                        platform::Icon::Critical, "削除");
  Click(f, "cmdname_1");
  EXPECT_EQ(Items(f, "List1"), (QStringList{"C2", "B"}));
  // Switching department: Cancel keeps everything, No drops the edits.
  dialogs.ExpectMessage("データを保存しますか", Answer::Cancel);
  // Cancel has to put the combo back as well as keep the list, or the department shown would not
  // be the one the entries belong to.
  Pick(f, "Combo1", 1);
  EXPECT_EQ(Find<QComboBox>(f, "Combo1")->currentIndex(), 0);
  EXPECT_EQ(Items(f, "List1"), (QStringList{"C2", "B"}));
  dialogs.ExpectMessage("データを保存しますか", Answer::No);
  Pick(f, "Combo1", 1);
  EXPECT_TRUE(Items(f, "List1").isEmpty());
  EXPECT_EQ(m_.CurDept, 0);  // the screen never changes the current department
  EXPECT_FALSE(Exists("本店/jpt.dat"));
  Click(f, "Command6");
}

TEST_F(KindLists, NamesTheFilesCannotHoldAreRefused) {
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  frmKinmu f(m_);
  Insert(f, "早番");
  // One character the files cannot hold is enough to refuse the whole name, on insert as well as
  // in the rename dialog.
  const QString sushi = QString::fromUtf8("寿司\U0001F363");
  dialogs.ExpectMessage(settings::kUnencodableName);
  Insert(f, sushi);
  EXPECT_EQ(Items(f, "List1"), QStringList{"早番"});
  EXPECT_EQ(Text(f, "Text3"), sushi);  // kept for correcting
  modal.Once("frmMeibo3", [&](QDialog& d) {
    Find<QLineEdit>(d, "Text1")->setText(sushi);
    Click(d, "Command1");
    return QDialog::Accepted;
  });
  ClickRow(f, 0);
  dialogs.ExpectMessage(settings::kUnencodableName);
  Click(f, "cmdname_2");
  EXPECT_EQ(m_.ShiftKinds[0].ShiftKindName, "早番");
  // A mark the files cannot hold is refused where it is typed, and the save
  // on leaving then goes through.
  dialogs.ExpectMessage(core::kUnstorableCharacter);
  // The mark box reacts differently from the name box: the refused character is taken out at once,
  // while a refused name stays in Text3.
  Type(f, "Text4", QString::fromUtf8("\U0001F363"));
  EXPECT_EQ(Text(f, "Text4"), "");
  Type(f, "Text4", "早");
  dialogs.ExpectMessage("データを保存しますか", Answer::Yes);
  Click(f, "Command6");
  EXPECT_EQ(SavedKinds("本店").ShiftKindCount(), 1);
  EXPECT_EQ(SavedKinds("本店").ShiftKinds[0].ShiftKindMark, "早");
}

TEST_F(KindLists, ShiftKindHoursFollowTheSpinnersAndAreSaved) {
  test::ScriptedDialogs dialogs;
  {
    frmKinmu f(m_);
    ASSERT_TRUE(f.Opened());
    Insert(f, "早番");
    // The label leaves out zero digits on both sides of the point: 8 hours read "8.", seven and a
    // half "7.5" and none just ".".
    EXPECT_EQ(Find<QLabel>(f, "Label4")->text(), ".");  // 0:00 everywhere, zero hours
    ClickRow(f, 0);
    EXPECT_EQ(Find<QGroupBox>(f, "Frame1")->title(), "早番の勤務時間設定");
    // Each row gives start, break start, break end and end as hour and minute pairs. 9:00-12:00
    // and 13:00-18:00 make 3 + 5 = 8; a break of 0:00 to 0:00 counts as no break, so 9:00-17:00 is
    // 8 as well. 22:00-2:00 and 3:00-7:00 cross midnight for 4 + 4. Equal start and end mean zero
    // hours, not 24, and a half-hour break from 12:00 leaves 3 + 4.5 = 7.5.
    struct Case {
      const char* times[8];
      const char* hours;
    };
    for (const Case& c : {Case{{"9", "0", "12", "0", "13", "0", "18", "0"}, "8."},
                          Case{{"9", "0", "0", "0", "0", "0", "17", "0"}, "8."},
                          Case{{"22", "0", "2", "0", "3", "0", "7", "0"}, "8."},
                          Case{{"9", "0", "0", "0", "0", "0", "9", "0"}, "."},
                          Case{{"9", "0", "12", "0", "12", "30", "17", "0"}, "7.5"}}) {
      for (int r = 0; r < 4; ++r) SetTime(f, r, c.times[2 * r], c.times[2 * r + 1]);
      EXPECT_EQ(Find<QLabel>(f, "Label4")->text(), c.hours) << c.hours;
    }
    SetTime(f, 0, "9", "0");
    SetTime(f, 1, "12", "0");
    SetTime(f, 2, "13", "0");
    SetTime(f, 3, "18", "0");
    EXPECT_EQ(Find<QLabel>(f, "Label4")->text(), "8.");
    dialogs.ExpectMessage("データを保存しますか", Answer::Yes);
    Click(f, "Command6");
  }
  const core::ShiftKindTable saved = SavedKinds("本店");
  ASSERT_EQ(saved.ShiftKindCount(), 1);
  const std::array<int16_t, 9> want{9, 0, 12, 0, 13, 0, 18, 0, 0};
  EXPECT_EQ(saved.ShiftKinds[0].ShiftKindTimes, want);
  EXPECT_EQ(saved.ShiftKinds[0].ShiftKindMark, "早");
}

TEST_F(KindLists, TimeSpinnersWrapCarryAndClampTypedValues) {
  test::ScriptedDialogs dialogs;
  frmKinmu f(m_);
  Insert(f, "遅番");
  ClickRow(f, 0);
  // Reads the spinner and not the box, as the two may differ: a typed 24 stays in the box while
  // the spinner holds 0.
  auto hour = [&] { return Find<QScrollBar>(f, "VScroll1_0")->value(); };
  auto minute = [&] { return Find<QScrollBar>(f, "VScroll2_0")->value(); };
  SetTime(f, 0, "23", "59");
  // Two wraps in one step: minute 59 goes to 0 and carries one hour, and hour 23 plus one goes to
  // 0.
  StepUp(f, "VScroll2_0");  // 23:59 → 0:00
  EXPECT_EQ(hour(), 0);
  EXPECT_EQ(minute(), 0);
  // The leading blank comes from the spinner writing the box; typed text is shown without it, so
  // the checks can tell the two sources apart.
  EXPECT_EQ(Text(f, "Text1_0"), " 0");
  StepDown(f, "VScroll1_0");  // 0 → 23
  EXPECT_EQ(hour(), 23);
  StepUp(f, "VScroll1_0");  // 23 → 0
  EXPECT_EQ(hour(), 0);
  Type(f, "Text1_0", "30");  // like 24: hour 0, the box shows the bound
  EXPECT_EQ(Text(f, "Text1_0"), "24");
  EXPECT_EQ(hour(), 0);
  Type(f, "Text1_0", "-5");
  EXPECT_EQ(Text(f, "Text1_0"), "0");
  Type(f, "Text1_0", "9");
  Type(f, "Text2_0", "75");  // like 60: minute 0 and one hour more
  EXPECT_EQ(Text(f, "Text2_0"), "60");
  EXPECT_EQ(minute(), 0);
  EXPECT_EQ(hour(), 10);
  EXPECT_EQ(Text(f, "Text1_0"), "9");  // the box keeps its typed hour
  Find<QScrollBar>(f, "VScroll2_0")->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(minute(), 15);
  // Showing the entry again stores and shows the spinner values.
  Insert(f, "中番");  // goes before the selected 遅番
  // Going to the other row and back refills the boxes. The hour box still said 9 while its spinner
  // had carried to 10; afterwards box and model both hold 10. 中番 took index 0, so 遅番 is now at
  // index 1.
  ClickRow(f, 0);
  ClickRow(f, 1);
  EXPECT_EQ(Text(f, "Text1_0"), " 10");
  EXPECT_EQ(m_.ShiftKinds[1].ShiftKindTimes[0], 10);
  EXPECT_EQ(m_.ShiftKinds[1].ShiftKindTimes[1], 15);
  // Typing a time with nothing selected warns and stores nothing.
  Insert(f, "夜勤");
  dialogs.ExpectMessage(
      "勤務が選択されていません。左のリストの中から勤務を選択してから記述を行ってください。");
  SetText(f, "Text1_3", "5");
  EXPECT_EQ(m_.ShiftKinds[0].ShiftKindTimes[6], 0);
  dialogs.ExpectMessage("データを保存しますか", Answer::No);
  Click(f, "Command6");
}

TEST_F(KindLists, TheUpperArrowOfAnHourRaisesIt) {
  test::ScriptedDialogs dialogs;
  frmKinmu f(m_);
  Insert(f, "日勤");
  ClickRow(f, 0);
  SetTime(f, 3, "17", "30");
  StepUp(f, "VScroll1_3");
  EXPECT_EQ(Text(f, "Text1_3"), " 18");
  StepDown(f, "VScroll2_3");
  EXPECT_EQ(Text(f, "Text2_3"), " 29");
  ClickRow(f, 0);  // shown again: what the arrows set is stored
  EXPECT_EQ(m_.ShiftKinds[0].ShiftKindTimes[6], 18);
  EXPECT_EQ(m_.ShiftKinds[0].ShiftKindTimes[7], 29);
  dialogs.ExpectMessage("データを保存しますか", Answer::No);
  Click(f, "Command6");
}

TEST_F(KindLists, DeletingTheOnlyKindShowsTheEmptiedEntry) {
  test::ScriptedDialogs dialogs;
  frmKinmu f(m_);
  Insert(f, "日勤");
  ClickRow(f, 0);
  SetTime(f, 0, "9", "0");
  SetTime(f, 3, "17", "0");
  Type(f, "Text4", "日");
  EXPECT_EQ(Find<QLabel>(f, "Label4")->text(), "8.");
  dialogs.ExpectMessage("本当に削除しますか？", Answer::Ok, platform::Buttons::OkCancel,
                        platform::Icon::Critical, "削除");
  Click(f, "cmdname_1");
  EXPECT_TRUE(Items(f, "List1").isEmpty());
  EXPECT_EQ(Find<QGroupBox>(f, "Frame1")->title(), "の勤務時間設定");
  EXPECT_EQ(Text(f, "Text4"), "");
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Text(f, QString("Text1_%1").arg(r).toUtf8().constData()), " 0") << r;
    EXPECT_EQ(Text(f, QString("Text2_%1").arg(r).toUtf8().constData()), " 0") << r;
  }
  EXPECT_EQ(Find<QLabel>(f, "Label4")->text(), ".");  // zero hours
  // Deleting is a change like any other, so even an empty list brings the save question.
  dialogs.ExpectMessage("データを保存しますか", Answer::No);
  Click(f, "Command6");
}

TEST_F(KindLists, TextTypedIntoTheShiftKindDepartmentComboHasNoEffect) {
  test::ScriptedDialogs dialogs;
  frmKinmu f(m_);
  f.show();
  auto* combo = Find<QComboBox>(f, "Combo1");
  ASSERT_TRUE(combo->isEditable());
  combo->lineEdit()->setFocus();
  combo->lineEdit()->selectAll();
  // The typed text is the name of the second entry: on Return an editable QComboBox would normally
  // switch to a matching entry, or append an unknown one. The index, the shown department and the
  // count of 2 check that neither happens.
  combo->lineEdit()->insert(QString::fromUtf8("支店"));  // typed
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(f.ShownDept(), 0);
  EXPECT_EQ(combo->count(), 2);
  Pick(f, "Combo1", 1);  // a picked entry switches
  EXPECT_EQ(f.ShownDept(), 1);
  Click(f, "Command6");
}

TEST_F(KindLists, ScreensCloseAtOnceWithoutADepartmentMaster) {
  std::filesystem::remove(dir_.DataRoot() / "rozive.dat");
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("先に部署を登録する必要があります。");
  frmKinmu f(m_);
  EXPECT_FALSE(f.Opened());
  EXPECT_EQ(settings::OpenScreen(f), QDialog::Rejected);
}

TEST_F(KindLists, ChildMachineCannotChooseAnotherDepartment) {
  m_.ChildMachine = 1;
  // A child machine is bound to the current department, so index 1 must come up although the
  // disabled combo offers no way to pick it.
  m_.CurDept = 1;
  test::ScriptedDialogs dialogs;
  frmJK f(m_);
  EXPECT_FALSE(Find<QComboBox>(f, "Combo1")->isEnabled());
  EXPECT_EQ(f.ShownDept(), 1);
}

TEST_F(KindLists, AFailedSaveKeepsTheScreenAndItsChanges) {
  test::ScriptedDialogs dialogs;
  frmKinmu f(m_);
  f.show();
  Insert(f, "日勤");
  // Removed only after the screen has opened, so that opening succeeds and the write is what
  // fails.
  std::filesystem::remove_all(dir_.DataRoot() / "本店");
  dialogs.ExpectMessage("データを保存しますか", Answer::Yes);
  dialogs.ExpectMessage(settings::kSaveFailed);
  Click(f, "Command6");
  EXPECT_TRUE(f.isVisible());
  // The dirty flag has to survive the failure; that is why the next Command6 asks again instead of
  // closing and losing the entry.
  EXPECT_EQ(f.ListDirty(), 1);
  dialogs.ExpectMessage("データを保存しますか", Answer::No);
  Click(f, "Command6");
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace settingstest
