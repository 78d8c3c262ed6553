// The employee list screen and the employee screen, driven as a user would.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QDir>
#include <limits>
#include <QStandardPaths>
#include <QTabWidget>
#include <array>
#include <QTest>
#include <QTabBar>

#include "core/FileBounds.h"
#include "core/ListRules.h"
#include "core/files/GlobalFiles.h"
#include "core/files/LearnedListFiles.h"
#include "core/files/StaffFile.h"
#include "staff/Meibo.h"
#include "staff/StaffFixture.h"
#include "staff/frmbusyo.h"
#include "staff/frmpers.h"
#include "support/AmountBounds.h"
#include "support/DamagedBankDatabase.h"
#include "support/Typing.h"

namespace stafftest {
namespace {

using platform::Answer;
using test::Click;

const QString kDeleteQuestion = QString::fromUtf8(
    "削除するとその人の出勤データもすべて削除されます。退社した場合は個人データで退社処理ができま"
    "す。本当に削除しますか？");

class EmployeeRegister : public StaffFixture {
 protected:
  // Both questions of a deletion answered OK.
  static void ExpectDeletionAnswered(test::ScriptedDialogs& dialogs) {
    dialogs.ExpectMessage(kDeleteQuestion, Answer::Ok)
        .ExpectMessage(QString::fromUtf8("本当に削除しますか？"), Answer::Ok);
  }
  QStringList ListNames(QWidget& form, const char* list) {
    QStringList names;
    auto* l = Find<QListWidget>(form, list);
    for (int i = 0; i < l->count(); ++i) names << l->item(i)->text();
    return names;
  }
  // 変更・表示 opens the first person; `edit` works on the employee screen,
  // shown as the active window, which 戻る then closes; 名簿の保存 writes
  // meibo.dat.
  void EditFirstPersonAndSave(const std::function<void(QDialog&)>& edit) {
    test::ModalScript modal;
    staff::frmbusyo busyo(m_);
    busyo.show();
    modal.Once("frmpers", [&](QDialog& d) {
      test::ShowActive(d);
      edit(d);
      Click(d, "Command9");
      return QDialog::Accepted;
    });
    Click(busyo, "cmdname_2");
    Click(busyo, "Command5");
  }
  void ClickRow(QWidget& form, int row) {
    auto* l = Find<QListWidget>(form, "List1");
    QListWidgetItem* item = l->item(row);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
  }
};

TEST_F(EmployeeRegister, NewEmployeeIsTypedInSavedAndFoundAgainAfterARestart) {
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  {
    staff::frmbusyo busyo(m_);
    ASSERT_TRUE(busyo.Loaded());
    busyo.show();
    modal.Once("frmpers", [](QDialog& d) {
      EXPECT_EQ(Find<QLabel>(d, "Label9_0")->text(), "1/1");
      Type(d, "Text1_55", "山田太郎");
      Type(d, "Text1_0", "ﾔﾏﾀﾞﾀﾛｳ");
      Type(d, "Text1_1", "A12");
      Click(d, "Option2_1");  // 月給
      Type(d, "Text1_14", "250,000");
      EXPECT_EQ(Find<QLineEdit>(d, "Text1_14")->text(), "250000");
      Click(d, "Check2");
      Type(d, "Text6", "2");
      Find<QComboBox>(d, "Combo3_1")->setCurrentIndex(0);  // Monday: 出勤不可
      Find<QPlainTextEdit>(d, "Text2_0")->setPlainText("一行目\n二行目,続き");
      Click(d, "Command9");
      return QDialog::Accepted;
    });
    Click(busyo, "cmdname_3");
    EXPECT_EQ(ListNames(busyo, "List1"), QStringList{"山田太郎"});
    EXPECT_EQ(m_.StaffDirty, 1);
    Click(busyo, "Command5");
    EXPECT_EQ(m_.StaffDirty, 0);
    Click(busyo, "Command6");  // nothing to ask any more
  }

  // A restart: a fresh model reads the files again.
  const auto lines = Lines(core::DeptFile(m_, "本店", "meibo.dat"));
  ASSERT_GE(lines.size(), 160u);
  const auto line = [&](size_t n) { return lines[n - 1]; };
  EXPECT_EQ(line(1), "1");
  EXPECT_EQ(line(2), "\"山田太郎\"");
  EXPECT_EQ(line(3), "2");  // LastStaffId 0, no one else: 0 + 1, then one above
  EXPECT_EQ(line(5), "\"一行目∨∧二行目、続き\"");
  EXPECT_EQ(line(10), "1");     // PayType 月給
  EXPECT_EQ(line(17), "2026");  // joined today
  EXPECT_EQ(line(18), "12");
  EXPECT_EQ(line(19), "16");
  EXPECT_EQ(line(20), "1");  // birth year 1 with today's month and day
  EXPECT_EQ(line(50), "5");  // へび
  EXPECT_EQ(line(53), "1");  // 平成
  EXPECT_EQ(line(71), "\"ﾔﾏﾀﾞﾀﾛｳ\"");
  EXPECT_EQ(line(72), "\"A12\"");
  EXPECT_EQ(line(85), "\"250000\"");
  EXPECT_EQ(line(141), "0");     // Sunday: no pattern
  EXPECT_EQ(line(142), "9999");  // Monday: 出勤不可
  EXPECT_EQ(line(148), "0");     // no wage history
  EXPECT_EQ(line(149), "1");     // 甲申告
  EXPECT_EQ(line(150), "2");     // dependants
  EXPECT_EQ(line(151), "1");     // ホステス式課税 of every new person

  core::DataModel restarted;
  restarted.DataDrive = m_.DataDrive;
  core::IdCounters counters;
  ASSERT_EQ(core::LoadIdCounters(core::GlobalFile(restarted, "ttid.dat"), counters),
            core::FileResult::Ok);
  EXPECT_EQ(counters.LastStaffId, 2);
  std::vector<core::StaffRecord> staff;
  ASSERT_EQ(core::LoadStaff(core::DeptFile(restarted, "本店", "meibo.dat"), staff),
            core::FileResult::Ok);
  ASSERT_EQ(staff.size(), 1u);
  EXPECT_EQ(core::RemarkFromStored(staff[0].Remarks[0]), "一行目\r\n二行目、続き");
}

TEST_F(EmployeeRegister, SavingDropsOnlyNeverSavedBlankNamesAndTellsAboutKeptOnes) {
  WriteStaff("本店", {Person("佐藤", 3), Person("鈴木", 4)});
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  staff::frmbusyo busyo(m_);
  busyo.show();
  // Two new persons left without a name, one with six full-width blanks,
  // and the name of a saved person cleared.
  modal.Once("frmpers", [](QDialog& d) {
    Click(d, "Command6");
    Click(d, "Command6");
    Type(d, "Text1_55", "　　　　　　");
    Click(d, "Command9");
    return QDialog::Accepted;
  });
  Click(busyo, "cmdname_3");
  modal.Once("frmpers", [](QDialog& d) {
    Type(d, "Text1_55", "");
    Click(d, "Command9");
    return QDialog::Accepted;
  });
  ClickRow(busyo, 1);
  Click(busyo, "cmdname_2");
  ASSERT_EQ(m_.StaffCount(), 5);
  dialogs.ExpectMessage(
      "氏名が空白の登録済みの人がいます。その人のデータは削除せずに保存しました。氏名を入力してくだ"
      "さい。");
  Click(busyo, "Command5");
  const auto saved = ReadStaff("本店");
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0].StaffName, "佐藤");
  EXPECT_EQ(saved[1].StaffName, "");
  EXPECT_EQ(saved[1].StaffId, 4);
  EXPECT_EQ(saved[2].StaffName, "　　　　　　");
  EXPECT_EQ(Find<QListWidget>(busyo, "List1")->count(), 3);
}

TEST_F(EmployeeRegister, ACharacterTheFilesCannotHoldIsRefusedWhereItIsTyped) {
  WriteStaff("本店", {Person("佐藤", 3)});
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  staff::frmbusyo busyo(m_);
  busyo.show();
  modal.Once("frmpers", [&dialogs](QDialog& d) {
    dialogs.ExpectMessage("使用できない文字が含まれています。その文字は入力できません。");
    Type(d, "Text1_55", "𠮷田");  // 𠮷 is outside CP932
    EXPECT_EQ(Find<QLineEdit>(d, "Text1_55")->text(), QString::fromUtf8("田"));
    dialogs.ExpectMessage("使用できない文字が含まれています。その文字は入力できません。");
    Find<QPlainTextEdit>(d, "Text2_0")->setPlainText(QString::fromUtf8("メモ𠮷"));
    EXPECT_EQ(Find<QPlainTextEdit>(d, "Text2_0")->toPlainText(), QString::fromUtf8("メモ"));
    Click(d, "Command9");
    return QDialog::Accepted;
  });
  Click(busyo, "cmdname_3");
  ASSERT_EQ(m_.Staff.size(), 2u);
  EXPECT_EQ(m_.Staff[1].StaffName, "田");
  Click(busyo, "Command5");
  EXPECT_EQ(m_.StaffDirty, 0);
}

// A figure an amount box refuses is told by the message of the bound it
// passes (test::kRefusedSingles, kRefusedTexts), and puts the box and the
// record back to what they held when the box was entered: the box stores
// every key, so on the way to 16777215 the record already held 1677721.
// The save then writes the file as it was. Typed as a user types, key by
// key or committed by the input method, and left with Tab.
TEST_F(EmployeeRegister, ARefusedAmountPutsBackWhatTheBoxHeldWhenEntered) {
  core::StaffRecord p = Person("山田", 1);
  p.InsurancePremiums = {12000, 0, -500, 0};
  p.AllowanceTexts[1] = "5000";
  WriteStaff("本店", {p});
  const std::string file = dir_->ReadBytes("qxvemo/本店/meibo.dat");
  struct Case {
    const char* box;
    test::RefusedAmount typed;
    const char* shown;  // the box after Tab
  };
  std::vector<Case> cases;
  for (const test::RefusedAmount& a : test::kRefusedSingles) cases.push_back({"Text7_0", a, "12000"});
  // -500 shows as an empty box: the record keeps -500 all the same.
  cases.push_back({"Text7_2", test::kRefusedSingles[1], ""});
  for (const test::RefusedAmount& a : test::kRefusedTexts) cases.push_back({"Text9_1", a, "5000"});
  test::ScriptedDialogs dialogs;
  EditFirstPersonAndSave([&](QDialog& d) {
    const core::StaffRecord& r = m_.Staff[0];
    for (const Case& c : cases) {
      auto* box = Find<QLineEdit>(d, c.box);
      dialogs.ExpectMessage(c.typed.Message());
      test::EnterAndType(box, QString::fromUtf8(c.typed.typed), c.typed.commit);
      EXPECT_EQ(dialogs.Remaining(), 0u) << c.typed.typed;
      EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.typed.typed;
      QTest::keyClick(box, Qt::Key_Tab);
      EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.typed.typed;
      EXPECT_EQ(r.InsurancePremiums, p.InsurancePremiums) << c.typed.typed;
      EXPECT_EQ(r.AllowanceTexts, p.AllowanceTexts) << c.typed.typed;
    }
    // What the box held at entry is what was taken when it was last left,
    // not what the screen showed at first.
    auto* health = Find<QLineEdit>(d, "Text7_0");
    const struct {
      const char* typed;
      bool refused;
      float held;
    } again[] = {{"15000", false, 15000}, {"16777215", true, 15000}, {"12000", false, 12000}};
    for (const auto& c : again) {
      if (c.refused)
        dialogs.ExpectMessage(QString::fromStdString(test::kAboveSingle + test::kPutBack));
      test::EnterAndType(health, QString::fromUtf8(c.typed));
      EXPECT_TRUE(health->hasFocus());
      QTest::keyClick(health, Qt::Key_Tab);
      EXPECT_EQ(r.InsurancePremiums[0], c.held) << c.typed;
    }
  });
  EXPECT_EQ(dir_->ReadBytes("qxvemo/本店/meibo.dat"), file);
  EXPECT_EQ(dialogs.Remaining(), 0u);
}

// The largest figures the boxes take (test::kTakenSingles, kTakenTexts) are
// kept exactly, on the screen, in the record and in the file.
TEST_F(EmployeeRegister, TheLargestAmountsTheBoxesTakeAreSavedExactly) {
  WriteStaff("本店", {Person("山田", 1)});
  test::ScriptedDialogs dialogs;
  std::vector<std::pair<std::string, const char*>> typed;
  for (size_t i = 0; i < test::kTakenSingles.size(); ++i)
    typed.push_back({"Text7_" + std::to_string(i), test::kTakenSingles[i]});
  for (size_t i = 0; i < test::kTakenTexts.size(); ++i)
    typed.push_back({"Text10_" + std::to_string(i), test::kTakenTexts[i]});
  EditFirstPersonAndSave([&](QDialog& d) {
    for (const auto& [name, figure] : typed) {
      auto* box = Find<QLineEdit>(d, name.c_str());
      test::EnterAndType(box, QString::fromUtf8(figure));
      QTest::keyClick(box, Qt::Key_Tab);
      EXPECT_EQ(box->text(), QString::fromUtf8(figure));
    }
  });
  core::StaffRecord expected = Person("山田", 1);
  for (size_t i = 0; i < test::kTakenSingles.size(); ++i)
    expected.InsurancePremiums[i] = std::stof(test::kTakenSingles[i]);
  for (size_t i = 0; i < test::kTakenTexts.size(); ++i)
    expected.DeductionTexts[i] = test::kTakenTexts[i];
  EXPECT_EQ(m_.Staff[0].InsurancePremiums, expected.InsurancePremiums);
  EXPECT_EQ(m_.Staff[0].DeductionTexts, expected.DeductionTexts);
  ASSERT_EQ(core::SaveStaff(dir_->Drive() / "expected.dat", {expected}), core::FileResult::Ok);
  EXPECT_EQ(dir_->ReadBytes("qxvemo/本店/meibo.dat"), dir_->ReadBytes("expected.dat"));
  EXPECT_EQ(dialogs.Remaining(), 0u);
}

TEST_F(EmployeeRegister, ANameTheFilesCannotHoldIsNamedAsSuchAndTheFileIsKept) {
  // A record that reached memory by another way than typing (no screen lets
  // one through) still never fails silently or blames the disk.
  WriteStaff("本店", {Person("佐藤", 3)});
  const auto before = Lines(core::DeptFile(m_, "本店", "meibo.dat"));
  test::ScriptedDialogs dialogs;
  staff::frmbusyo busyo(m_);
  busyo.show();
  m_.Staff[0].StaffName = "𠮷田";
  m_.StaffDirty = 1;
  dialogs.ExpectMessage(
      "保存できない文字が含まれているため保存できませんでした。入力した文字を確認してください。");
  Click(busyo, "Command5");
  EXPECT_EQ(m_.StaffDirty, 1);
  EXPECT_EQ(Lines(core::DeptFile(m_, "本店", "meibo.dat")), before);
}

// A meibo.dat cut short is never replaced by the part of it that could be
// read: the list says so, and neither 名簿の保存 nor the question on leaving
// writes the file.
TEST_F(EmployeeRegister, ADamagedEmployeeFileIsToldAndNoSaveWritesIt) {
  WriteStaff("本店", {Person("一", 1), Person("二", 2)});
  const auto path = core::DeptFile(m_, "本店", "meibo.dat");
  std::string whole;
  ASSERT_TRUE(
      platform::ReadWholeFile(path, whole, core::LargestFileSize(path.filename().string())));
  struct Damage {
    const char* what;
    size_t bytes;  // kept of the whole file
    QString told;
    QStringList shown;
  };
  const QString head =
      "ファイル（meibo.dat）が壊れている可能性があるため読み込めませんでした。このファイルには書き"
      "込みません。システム管理者までご連絡ください。";
  const QString tail =
      "ファイル（meibo.dat）の後半が壊れている可能性があるため、途中までしか読み込めませんでした"
      "。このファイルには書き込みません。システム管理者までご連絡ください。";
  const Damage cases[] = {
      {"cut to half, inside the names", whole.size() / 2, head, {}},
      {"cut inside a later pass", whole.size() - 9, tail, {"一", "二"}},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string damaged = whole.substr(0, c.bytes);
    ASSERT_TRUE(platform::WriteFileAtomically(path, damaged));
    test::ScriptedDialogs dialogs;
    dialogs.ExpectMessage(c.told, Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation);
    staff::frmbusyo busyo(m_);
    busyo.show();
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_EQ(ListNames(busyo, "List1"), c.shown);

    dialogs.ExpectMessage(c.told);
    Click(busyo, "Command5");  // 名簿の保存
    m_.StaffDirty = 1;
    dialogs.ExpectMessage("データを保存しますか", Answer::Yes).ExpectMessage(c.told);
    Click(busyo, "Command6");
    EXPECT_TRUE(busyo.isVisible());
    dialogs.ExpectMessage("データを保存しますか", Answer::No);
    Click(busyo, "Command6");
    EXPECT_FALSE(busyo.isVisible());
    std::string after;
    ASSERT_TRUE(
        platform::ReadWholeFile(path, after, core::LargestFileSize(path.filename().string())));
    EXPECT_EQ(after, damaged);
  }
}

TEST_F(EmployeeRegister, MovesAndDeleteChangeTheOrderAndAskBeforeLeaving) {
  WriteStaff("本店",
             {Person("一", 1), Person("二", 2), Person("三", 3), Person("四", 4), Person("五", 5)});
  test::ScriptedDialogs dialogs;
  staff::frmbusyo busyo(m_);
  busyo.show();
  EXPECT_FALSE(Find<QPushButton>(busyo, "cmdname_1")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(busyo, "Command4_2")->isEnabled());
  ClickRow(busyo, 3);
  Click(busyo, "Command4_2");  // ≫
  EXPECT_EQ(ListNames(busyo, "List1"), (QStringList{"四", "一", "二", "三", "五"}));
  EXPECT_EQ(Find<QListWidget>(busyo, "List1")->currentRow(), 0);
  Click(busyo, "Command4_0");  // ∧ on the first moves nothing
  ClickRow(busyo, 2);
  Click(busyo, "Command4_3");  // ≪
  EXPECT_EQ(ListNames(busyo, "List1"), (QStringList{"四", "一", "三", "五", "二"}));

  // Deleting asks twice; Cancel at the second keeps the person.
  ClickRow(busyo, 0);
  dialogs
      .ExpectMessage(kDeleteQuestion, Answer::Ok, platform::Buttons::OkCancel,
                     platform::Icon::Critical, QString("削除"))
      .ExpectMessage("本当に削除しますか？", Answer::Cancel, platform::Buttons::OkCancel,
                     platform::Icon::Exclamation, QString("再確認"));
  Click(busyo, "cmdname_1");
  EXPECT_EQ(m_.StaffCount(), 5);
  ExpectDeletionAnswered(dialogs);
  Click(busyo, "cmdname_1");
  EXPECT_EQ(ListNames(busyo, "List1"), (QStringList{"一", "三", "五", "二"}));
  EXPECT_FALSE(Find<QPushButton>(busyo, "cmdname_1")->isEnabled());

  // Leaving: Cancel stays, Yes writes the new order.
  dialogs.ExpectMessage("データを保存しますか", Answer::Cancel, platform::Buttons::YesNoCancel,
                        platform::Icon::Question, QString("確認"));
  Click(busyo, "Command6");
  EXPECT_TRUE(busyo.isVisible());
  dialogs.ExpectMessage("データを保存しますか", Answer::Yes);
  Click(busyo, "Command6");
  EXPECT_FALSE(busyo.isVisible());
  const auto saved = ReadStaff("本店");
  ASSERT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved[3].StaffName, "二");
}

// A folder standing at the staff file's temporary name (left there by
// hand or by another program) makes the save fail: the message names it,
// and the file stays as it was. An empty one there is no obstacle: it goes.
TEST_F(EmployeeRegister, AFolderAtTheSavesTemporaryNameIsNamedInTheFailedSave) {
  WriteStaff("本店", {Person("一", 1), Person("二", 2)});
  const std::filesystem::path file = core::DeptFile(m_, "本店", "meibo.dat");
  const std::filesystem::path blocker = file.parent_path() / ".meibo.dat.tmp";
  std::filesystem::create_directories(blocker / "memo");
  const auto before = Lines(file);
  test::ScriptedDialogs dialogs;
  staff::frmbusyo busyo(m_);
  busyo.show();
  ClickRow(busyo, 1);
  Click(busyo, "Command4_0");  // ∧
  dialogs.ExpectMessage(QString::fromStdString(
      std::string(core::kSaveFailed) + "\n保存に使う名前のフォルダ（" + blocker.string() +
      "）があるため書き込めません。中を確認して、別の場所へ移すか削除してください。"));
  Click(busyo, "Command5");
  EXPECT_EQ(Lines(file), before);
  EXPECT_TRUE(std::filesystem::is_directory(blocker / "memo"));

  std::filesystem::remove(blocker / "memo");
  Click(busyo, "Command5");
  EXPECT_EQ(ReadStaff("本店")[0].StaffName, "二");
  EXPECT_FALSE(std::filesystem::exists(blocker));
}

TEST_F(EmployeeRegister, ArrowKeysChooseAPersonAsAClickDoes) {
  WriteStaff("本店", {Person("一", 1), Person("二", 2), Person("三", 3)});
  test::ScriptedDialogs dialogs;
  staff::frmbusyo busyo(m_);
  busyo.show();
  auto* list = Find<QListWidget>(busyo, "List1");
  ClickRow(busyo, 0);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_TRUE(Find<QPushButton>(busyo, "cmdname_1")->isEnabled());
  Click(busyo, "Command4_2");  // ≫ moves the person the keys chose
  EXPECT_EQ(ListNames(busyo, "List1"), (QStringList{"二", "一", "三"}));
  // After the list is refilled nothing is chosen until a person is.
  ExpectDeletionAnswered(dialogs);
  Click(busyo, "cmdname_1");
  EXPECT_EQ(ListNames(busyo, "List1"), (QStringList{"一", "三"}));
  EXPECT_FALSE(Find<QPushButton>(busyo, "cmdname_1")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(busyo, "Command4_0")->isEnabled());
}

TEST_F(EmployeeRegister, EnterInTheListPressesNoButton) {
  WriteStaff("本店", {Person("一", 1), Person("二", 2)});
  const std::string before = dir_->ReadBytes("qxvemo/本店/meibo.dat");
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;  // an opened screen would fail the test
  staff::frmbusyo busyo(m_);
  busyo.show();
  auto* list = Find<QListWidget>(busyo, "List1");
  ClickRow(busyo, 0);
  Click(busyo, "Command4_1");  // ∨: the list is changed, not saved
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_TRUE(busyo.isVisible());
  EXPECT_EQ(m_.StaffDirty, 1);  // 名簿の保存 did not run
  EXPECT_EQ(dir_->ReadBytes("qxvemo/本店/meibo.dat"), before);
  EXPECT_TRUE(modal.Openings().empty());
  m_.StaffDirty = 0;
}

TEST_F(EmployeeRegister, DepartmentSwitchAsksAndCancelKeepsTheEdits) {
  AddDepartment("支店", 2);
  WriteStaff("本店", {Person("一", 1)});
  WriteStaff("支店", {Person("乙", 7)});
  auto person = Person("退", 8);
  person.Retired = 1;
  WriteStaff("支店", {Person("乙", 7), person});
  test::ScriptedDialogs dialogs;
  staff::frmbusyo busyo(m_);
  busyo.show();
  auto* combo = Find<QComboBox>(busyo, "Combo1");
  ClickRow(busyo, 0);
  Click(busyo, "Command4_1");  // ∨ on the last: no move, but a change
  dialogs.ExpectMessage("データを保存しますか", Answer::Cancel);
  combo->setCurrentIndex(1);
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(m_.StaffDirty, 1);
  dialogs.ExpectMessage("データを保存しますか", Answer::No);
  combo->setCurrentIndex(1);
  EXPECT_EQ(m_.CurDept, 1);
  EXPECT_EQ(ListNames(busyo, "List1"), (QStringList{"乙", "退"}));
  EXPECT_EQ(ListNames(busyo, "List2"), QStringList{"乙"});
  EXPECT_EQ(busyo.windowTitle(), "支店のデータを表示しています");
}

TEST_F(EmployeeRegister, AChildMachineKeepsToItsDepartment) {
  AddDepartment("支店", 2);
  m_.ChildMachine = 1;
  m_.CurDept = 1;
  staff::frmbusyo busyo(m_);
  auto* combo = Find<QComboBox>(busyo, "Combo1");
  EXPECT_FALSE(combo->isEnabled());
  EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(EmployeeRegister, AnUnreadableDepartmentFileClosesTheScreen) {
  std::filesystem::remove(core::GlobalFile(m_, "rozive.dat"));
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("先に部署を登録する必要があります。");
  staff::frmbusyo busyo(m_);
  EXPECT_FALSE(busyo.Loaded());
  // It closes without showing, not even for a moment.
  struct ShowCounter : QObject {
    int shown = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show) ++shown;
      return false;
    }
  } counter;
  busyo.installEventFilter(&counter);
  EXPECT_EQ(busyo.exec(), QDialog::Rejected);
  EXPECT_EQ(counter.shown, 0);
}

TEST_F(EmployeeRegister, TheTitleIsInTheScreensOwnBoldFont) {
  test::ScriptedDialogs dialogs;
  staff::frmbusyo busyo(m_);
  const QFont f = Find<QLabel>(busyo, "Label1_0")->font();
  EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.75);
  EXPECT_TRUE(f.bold());
}

TEST_F(EmployeeRegister, ChangeOrShowOpensTheSelectedTheFirstOrANewPerson) {
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  const auto shows = [&](const char* label) {
    modal.Once("frmpers", [label](QDialog& d) {
      EXPECT_EQ(Find<QLabel>(d, "Label9_0")->text(), label);
      Click(d, "Command9");
      return QDialog::Accepted;
    });
  };
  {
    // No meibo.dat yet: an empty list, and 変更・表示 opens a new person.
    staff::frmbusyo busyo(m_);
    busyo.show();
    EXPECT_EQ(Find<QListWidget>(busyo, "List1")->count(), 0);
    shows("1/1");
    Click(busyo, "cmdname_2");
    EXPECT_EQ(m_.StaffCount(), 1);
    dialogs.ExpectMessage("データを保存しますか", Answer::No);
    Click(busyo, "Command6");
  }
  WriteStaff("本店", {Person("一", 1), Person("二", 2), Person("三", 3)});
  staff::frmbusyo busyo(m_);
  busyo.show();
  shows("1/3");
  Click(busyo, "cmdname_2");  // nothing selected: the first person
  shows("3/3");
  auto* list = Find<QListWidget>(busyo, "List1");
  const QPoint third = list->visualItemRect(list->item(2)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third);
  EXPECT_EQ(modal.Opened("frmpers"), 3);
  EXPECT_EQ(m_.StaffDirty, 0);
}

// ---- the employee screen on its own ----

class EmployeeScreen : public StaffFixture {
 protected:
  void SetUp() override {
    StaffFixture::SetUp();
    m_.ShiftKinds = {{11, "早番", "早", {}}, {12, "遅番", "遅", {}}};
    m_.EmploymentTypes = {{21, "正社員", "正"}, {22, "パート", "パ"}};
  }
  static int SSTabIndex(QWidget& form) { return Find<QTabWidget>(form, "SSTab1")->currentIndex(); }
  void Open(int index) {
    m_.StaffEditIndex = index;
    m_.StaffIsNew = 0;
    m_.Populating = 1;
  }
};

TEST_F(EmployeeScreen, ShowingAPersonChangesNothing) {
  core::StaffRecord r = Person("山田", 5);
  r.FixedAcrossBands = 1;     // the two flags differ
  r.WeeklyPattern[2] = 4711;  // a kind that no longer exists
  r.StaffChoices[4] = 99;     // an employment type that no longer exists
  r.PhotoPath = (dir_->Drive() / "gone.jpg").string();
  r.StaffTexts[5] = "03,1234";
  m_.Staff = {r, Person("佐藤", 6)};
  m_.PremiumSwitches[1] = 1;
  test::ScriptedDialogs dialogs;  // no message: a missing photo shows no picture
  staff::frmpers& pers = Screen(0);
  EXPECT_EQ(Find<QLineEdit>(pers, "txy_0")->text(), "0");
  EXPECT_EQ(Find<QComboBox>(pers, "Combo3_2")->currentIndex(), -1);
  EXPECT_EQ(Find<QComboBox>(pers, "Combo1_4")->currentIndex(), -1);
  EXPECT_TRUE(Find<QCheckBox>(pers, "Check5")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(pers, "Check7")->isChecked());
  Click(pers, "Command3");
  Click(pers, "Command2");
  EXPECT_EQ(m_.StaffDirty, 0);
  const core::StaffRecord& after = m_.Staff[0];
  EXPECT_EQ(after.StaffDateYear, r.StaffDateYear);
  EXPECT_EQ(after.StaffDateDay, r.StaffDateDay);
  EXPECT_EQ(after.FixedAcrossWeekdays, 0);
  EXPECT_EQ(after.WeeklyPattern, r.WeeklyPattern);
  EXPECT_EQ(after.EmpTypeId(), 99);
  EXPECT_EQ(after.PhotoPath, r.PhotoPath);
  EXPECT_EQ(after.StaffTexts[5], "03,1234");
  EXPECT_EQ(after.StaffDateYear[4], 0);  // the wage-entry date boxes show today only
  EXPECT_EQ(Find<QLineEdit>(pers, "txy_4")->text(), "2026");
}

TEST_F(EmployeeScreen, MenuBarsShowEveryMenuRatherThanAnOverflowArrow) {
  m_.Staff = {Person("山田", 5)};
  test::ScriptedDialogs dialogs;
  Open(0);
  staff::frmpers pers(m_);
  staff::Meibo list(m_);
  for (QDialog* form : {static_cast<QDialog*>(&pers), static_cast<QDialog*>(&list)}) {
    form->show();
    auto* bar = form->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // A bar lower than its captions hides them all behind "»".
    EXPECT_GE(bar->height(), bar->sizeHint().height()) << form->objectName().toStdString();
    for (QAction* a : bar->actions())
      EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(a))) << a->text().toStdString();
  }
}

TEST_F(EmployeeScreen, FieldEditorsConvertAndLimitWhatIsTyped) {
  m_.Staff = {Person("山田", 5)};
  m_.PremiumSwitches[1] = 1;
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  const core::StaffRecord& r = m_.Staff[0];

  Type(pers, "Text9_0", "1,500");
  EXPECT_EQ(Find<QLineEdit>(pers, "Text9_0")->text(), "1500");
  EXPECT_EQ(r.AllowanceTexts[0], "1500");
  Type(pers, "Text10_1", "abc");
  EXPECT_EQ(r.DeductionTexts[1], "0");
  Type(pers, "Text7_2", "12.5");
  EXPECT_FLOAT_EQ(r.InsurancePremiums[2], 12.5f);

  struct {
    const char* typed;
    const char* shown;
    double stored;
  } dependants[] = {{"9", "7", 7}, {"-1", "0", 0}, {"3", "3", 3}};
  for (const auto& c : dependants) {
    Type(pers, "Text6", c.typed);
    EXPECT_EQ(Find<QLineEdit>(pers, "Text6")->text(), c.shown);
    EXPECT_EQ(r.Dependants, c.stored);
  }

  Click(pers, "Check5");
  EXPECT_TRUE(Find<QCheckBox>(pers, "Check7")->isChecked());
  EXPECT_EQ(r.FixedAcrossBands, 1);
  EXPECT_EQ(r.FixedAcrossWeekdays, 1);

  Type(pers, "Text4_0", "12");
  Type(pers, "Text8_0", "75");
  EXPECT_DOUBLE_EQ(r.PersonalBreakFrom[0], (13 * 60 + 15) / 1440.0);

  auto* pattern = Find<QComboBox>(pers, "Combo3_0");
  pattern->setCurrentIndex(2);
  EXPECT_EQ(r.WeeklyPattern[0], 12);
  Click(pers, "Command8_0");
  EXPECT_EQ(r.WeeklyPattern[0], 0);

  Find<QComboBox>(pers, "Combo1_4")->setCurrentIndex(1);
  EXPECT_EQ(r.EmpTypeId(), 22);
  Click(pers, "Option3_1");
  EXPECT_EQ(r.PaymentMethod, 1);
  EXPECT_FALSE(Find<QWidget>(pers, "FrameBank")->isVisible());
  Click(pers, "Check4");  // 新規振込み者 cleared
  EXPECT_EQ(r.FirstTransferState, 1);
  EXPECT_EQ(m_.StaffDirty, 1);
}

// Amounts beyond what their field holds exactly are refused where they are
// typed: a number text past 15 digits would be written as "1e+20", a Single
// beyond 16,777,210 would pass the pay's bound or come back as another
// number of yen, one of more than 7 significant digits too (the file writes
// a Single with 7). The box shows what the record held before.
TEST_F(EmployeeScreen, AmountsTheFileCannotHoldExactlyAreRefusedWhereTyped) {
  core::StaffRecord p = Person("山田", 1);
  p.AllowanceTexts[1] = "5000";
  p.InsurancePremiums[1] = 12000;
  m_.Staff = {p};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  const core::StaffRecord& r = m_.Staff[0];
  const std::string back = test::kPutBack;
  dialogs.ExpectMessage(QString::fromStdString(test::kAboveText + back));
  Type(pers, "Text9_1", "99999999999999999999");
  EXPECT_EQ(Find<QLineEdit>(pers, "Text9_1")->text(), "5000");
  EXPECT_EQ(r.AllowanceTexts[1], "5000");
  dialogs.ExpectMessage(QString::fromStdString(test::kAboveSingle + back));
  Type(pers, "Text7_1", "99999999999");
  EXPECT_EQ(Find<QLineEdit>(pers, "Text7_1")->text(), "12000");
  EXPECT_EQ(r.InsurancePremiums[1], 12000.0f);
  // Above 16,777,210 is above the largest figure the field holds, 2^24
  // itself too: the file would keep 16,777,220.
  const struct {
    const char* typed;
    const std::string& bound;
  } refused[] = {{"16777216", test::kAboveSingle},
                 {"16777215", test::kAboveSingle},
                 {"10000001", test::kSevenDigits},
                 {"1234.5678", test::kSevenDigits}};
  for (const auto& c : refused) {
    dialogs.ExpectMessage(QString::fromStdString(c.bound + back));
    Type(pers, "Text7_1", c.typed);
    EXPECT_EQ(Find<QLineEdit>(pers, "Text7_1")->text(), "12000") << c.typed;
    EXPECT_EQ(r.InsurancePremiums[1], 12000.0f) << c.typed;
  }
  EXPECT_EQ(dialogs.Remaining(), 0u);
  // The largest amounts that fit are kept exactly, also in the file.
  Type(pers, "Text9_1", "999999999999999");
  EXPECT_EQ(r.AllowanceTexts[1], "999999999999999");
  Type(pers, "Text7_1", "9999999");
  EXPECT_EQ(r.InsurancePremiums[1], 9999999.0f);
  Type(pers, "Text7_2", "16770000");
  EXPECT_EQ(r.InsurancePremiums[2], 16770000.0f);
  Type(pers, "Text7_3", "1234.5");
  EXPECT_EQ(r.InsurancePremiums[3], 1234.5f);
  const std::filesystem::path file = dir_->Drive() / "meibo.dat";
  ASSERT_EQ(core::SaveStaff(file, m_.Staff), core::FileResult::Ok);
  std::vector<core::StaffRecord> read;
  ASSERT_EQ(core::LoadStaff(file, read), core::FileResult::Ok);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].InsurancePremiums, r.InsurancePremiums);
  // So is the hourly wage of a new wage entry, refused at 追加: nothing was
  // stored, and the box keeps what was typed.
  dialogs.ExpectMessage(QString::fromStdString(test::kAboveSingle));
  Type(pers, "Text5", "20000000");
  Click(pers, "Command11");
  dialogs.ExpectMessage(QString::fromStdString(test::kSevenDigits));
  Type(pers, "Text5", "1050.1234");
  Click(pers, "Command11");
  EXPECT_EQ(Find<QLineEdit>(pers, "Text5")->text(), "1050.1234");
  EXPECT_TRUE(r.WageHistory.empty());
  EXPECT_EQ(dialogs.Remaining(), 0u);
}

// A staff file brought in by an import may hold amounts no box can show
// (texts of 1E20 or beyond what a Double keeps, an insurance premium of
// 16,777,220, which a Single holds but no box takes): each such box shows
// empty, never "1.00000002004088e+20", and the person is told once; the
// record holds what is shown, and the file is not touched until the user
// saves. A Single shows its own digits ("1234.56", not the
// "1234.56005859375" of its binary value). INF, NAN and figures beyond a
// field's bound are no staff file at all: its reader refuses them.
TEST_F(EmployeeScreen, AmountsTheProgramCannotUseShowEmptyAndAreToldOnce) {
  core::StaffRecord p = Person("山田", 1);
  p.InsurancePremiums = {16777220.0f, -16777220.0f, 0, 1234.56f};
  p.AllowanceTexts = {"500", "1E20", "", "abc"};
  p.DeductionTexts = {"1E+400", "-1E+16", "999999999999999", "12.5"};
  core::StaffRecord q = Person("佐藤", 2);
  q.AllowanceTexts[0] = "1E20";
  q.InsurancePremiums[0] = 12000000;
  WriteStaff("本店", {p, q});
  const std::string file = dir_->ReadBytes("qxvemo/本店/meibo.dat");
  m_.Staff = ReadStaff("本店");
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage(
      "山田さんの「手当て1」「控除1」「控除2」「健康保険」「年金」は、"
      "このプログラムでは使えない値のため空欄で表示します。保存するまでファイルは変わりません。");
  staff::frmpers& pers = Screen(0);
  EXPECT_EQ(dialogs.Remaining(), 0u);
  const struct {
    const char* box;
    const char* shown;
  } shown[] = {{"Text7_0", ""},      {"Text7_1", ""},        {"Text7_2", ""},
               {"Text7_3", "1234.56"}, {"Text6", "0"},       {"Text9_0", "500"},
               {"Text9_1", ""},      {"Text9_3", "abc"},     {"Text10_0", ""},
               {"Text10_1", ""},     {"Text10_2", "999999999999999"}, {"Text10_3", "12.5"}};
  for (const auto& c : shown) EXPECT_EQ(Find<QLineEdit>(pers, c.box)->text(), c.shown) << c.box;
  const core::StaffRecord& r = m_.Staff[0];
  EXPECT_EQ(r.InsurancePremiums[0], 0.0f);
  EXPECT_EQ(r.InsurancePremiums[1], 0.0f);
  EXPECT_EQ(r.InsurancePremiums[3], 1234.56f);
  EXPECT_EQ(r.AllowanceTexts[1], "");
  EXPECT_EQ(r.DeductionTexts[2], "999999999999999");
  EXPECT_EQ(m_.StaffDirty, 0);
  EXPECT_EQ(dir_->ReadBytes("qxvemo/本店/meibo.dat"), file);
  // The next person: told of his own; back to the first: told no more.
  dialogs.ExpectMessage(
      "佐藤さんの「交通費」は、このプログラムでは使えない値のため空欄で表示します。"
      "保存するまでファイルは変わりません。");
  Click(pers, "Command3");
  EXPECT_EQ(Find<QLineEdit>(pers, "Text7_0")->text(), "12000000");
  Click(pers, "Command2");
  EXPECT_EQ(dialogs.Remaining(), 0u);
  EXPECT_EQ(Find<QLineEdit>(pers, "Text7_3")->text(), "1234.56");
  EXPECT_EQ(dir_->ReadBytes("qxvemo/本店/meibo.dat"), file);
}

// Each box's whole text typed over key by key; the box then shows `shown`.
struct TypedBox {
  const char* box;
  const char* typed;
  const char* shown;
};
void TypeOverBoxes(QWidget& form, std::initializer_list<TypedBox> cases) {
  for (const TypedBox& c : cases) {
    auto* box = Find<QLineEdit>(form, c.box);
    box->selectAll();
    test::TypeText(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.box;
  }
}

// Blanks typed into an amount, half- or full-width, are no part of it: the
// salary and wage boxes drop them as they drop commas, and the allowance
// and deduction boxes store the amount read.
TEST_F(EmployeeScreen, AnAmountTypedWithBlanksIsStoredWhole) {
  m_.Staff = {Person("山田", 5)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  const core::StaffRecord& r = m_.Staff[0];
  TypeOverBoxes(pers, {{"Text1_14", "250 000", "250000"},
                       {"Text1_10", "9　000", "9000"},
                       {"Text9_1", "1 500", "1 500"},
                       {"Text10_0", "3 00", "3 00"}});
  EXPECT_EQ(r.StaffTexts[core::staff_text::kMonthlySalary], "250000");
  EXPECT_EQ(r.StaffTexts[core::staff_text::kDailyWage], "9000");
  EXPECT_EQ(r.AllowanceTexts[1], "1500");
  EXPECT_EQ(r.DeductionTexts[0], "300");
  // Other texts keep their blanks.
  auto* note = Find<QLineEdit>(pers, "Text1_13");
  test::TypeText(note, QString::fromUtf8("1 2"));
  EXPECT_EQ(r.StaffTexts[core::staff_text::kEmergencyNote], "1 2");
}

// A Japanese input method types digits full-width: every box read as a
// number takes them as the half-width digits it then shows, so the amount
// stored is the one seen; a box of text keeps them as typed.
TEST_F(EmployeeScreen, FullWidthDigitsTypedIntoNumberBoxesAreStoredAsShown) {
  m_.Staff = {Person("山田", 5)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  const core::StaffRecord& r = m_.Staff[0];
  TypeOverBoxes(pers, {
      {"Text7_0", "５００", "500"},        {"Text9_1", "１，２００", "1200"},
      {"Text10_0", "－３０", "-30"},       {"Text10_1", "１、０００．５", "1000.5"},
      {"Text6", "２", "2"},               {"Text4_0", "１２", "12"},
      {"Text5", "１０５０", "1050"},       {"Text1_14", "２０００００", "200000"},
      {"Text8_0", "３０", "30"},          {"Text1_13", "１２番", "１２番"},
      {"Text1_22", "１２３４５６７", "1234567"}, {"Text1_1", "０４２", "042"},
  });
  EXPECT_FLOAT_EQ(r.InsurancePremiums[0], 500);
  EXPECT_EQ(r.AllowanceTexts[1], "1200");
  EXPECT_EQ(r.DeductionTexts[0], "-30");
  EXPECT_EQ(r.DeductionTexts[1], "1000.5");
  EXPECT_EQ(r.Dependants, 2);
  EXPECT_EQ(r.StaffTexts[core::staff_text::kMonthlySalary], "200000");
  EXPECT_DOUBLE_EQ(r.PersonalBreakFrom[0], (12 * 60 + 30) / 1440.0);
  EXPECT_EQ(r.StaffTexts[core::staff_text::kEmergencyNote], "１２番");
  // The account number and the employee number go into the bank's digit fields.
  EXPECT_EQ(r.StaffTexts[core::staff_text::kAccountNumber], "1234567");
  EXPECT_EQ(r.StaffTexts[core::staff_text::kEmployeeNumber], "042");
}

TEST_F(EmployeeScreen, DateEditorCarriesAndRepairs) {
  core::StaffRecord r = Person("山田", 5);
  r.StaffDateYear[0] = 2007;
  r.StaffDateMonth[0] = 12;
  r.StaffDateDay[0] = 31;
  m_.Staff = {r};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  const core::StaffRecord& s = m_.Staff[0];
  Find<QTabWidget>(pers, "SSTab1")->setCurrentIndex(2);
  test::ClickArrow(pers, "VSd_0", true);  // the upper arrow, where it is drawn
  EXPECT_EQ(s.StaffDateYear[0], 2008);
  EXPECT_EQ(s.StaffDateMonth[0], 1);
  EXPECT_EQ(s.StaffDateDay[0], 1);
  EXPECT_EQ(Find<QLineEdit>(pers, "txy_0")->text(), " 2008");
  EXPECT_EQ(Find<QLineEdit>(pers, "txd_0")->text(), " 1");

  Type(pers, "txm_0", "4");
  Type(pers, "txd_0", "31");  // 31 April is 1 May
  EXPECT_EQ(Find<QLineEdit>(pers, "txd_0")->text(), "31");
  EXPECT_EQ(Find<QLineEdit>(pers, "txm_0")->text(), " 5");
  EXPECT_EQ(s.StaffDateMonth[0], 5);
  EXPECT_EQ(s.StaffDateDay[0], 1);
  Type(pers, "txm_0", "13");  // ignored
  EXPECT_EQ(s.StaffDateMonth[0], 5);
  Type(pers, "txd_0", "45");
  EXPECT_EQ(Find<QLineEdit>(pers, "txd_0")->text(), "31");

  test::ClickArrow(pers, "VSd_0", false);  // the lower arrow: 31 May back to 30 May
  EXPECT_EQ(s.StaffDateDay[0], 30);
  EXPECT_EQ(s.StaffDateMonth[0], 5);

  // The birth year recomputes the zodiac sign.
  Find<QComboBox>(pers, "Combo1_3")->setCurrentIndex(0);  // 昭和
  Type(pers, "txy_1", "60");
  EXPECT_EQ(Find<QComboBox>(pers, "Combo1_0")->currentIndex(), 1);  // うし
  EXPECT_EQ(s.ZodiacIndex(), 1);
  // A sign chosen by the user stays through steps within the year; a new
  // year in the year box recomputes it, as a typed one does.
  Find<QComboBox>(pers, "Combo1_0")->setCurrentIndex(5);
  Type(pers, "txm_1", "6");
  Type(pers, "txd_1", "15");
  test::ClickArrow(pers, "VSd_1", true);
  test::ClickArrow(pers, "VSm_1", false);
  EXPECT_EQ(s.ZodiacIndex(), 5);
  test::ClickArrow(pers, "VSy_1", true);  // 昭和61: とら
  EXPECT_EQ(s.StaffDateYear[1], 61);
  EXPECT_EQ(s.ZodiacIndex(), 2);
}

TEST_F(EmployeeScreen, EachBreakBoxPairWritesOnlyItsOwnField) {
  core::StaffRecord r = Person("山田", 5);
  r.PersonalBreakFrom[0] = 12.0 / 24;
  r.PersonalBreakUntil[0] = 1 + 1.0 / 24;  // 25:00, one day and an hour
  m_.Staff = {r};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  const core::StaffRecord& s = m_.Staff[0];
  EXPECT_EQ(Find<QLineEdit>(pers, "Text11_0")->text(), "1");
  Type(pers, "Text8_0", "30");  // 12:30 from
  EXPECT_DOUBLE_EQ(s.PersonalBreakFrom[0], 12.5 / 24);
  EXPECT_DOUBLE_EQ(s.PersonalBreakUntil[0], 1 + 1.0 / 24);  // the day part stays
  Type(pers, "Text12_0", "15");  // until 1:15
  EXPECT_DOUBLE_EQ(s.PersonalBreakUntil[0], (1 + 15.0 / 60) / 24);
  EXPECT_DOUBLE_EQ(s.PersonalBreakFrom[0], 12.5 / 24);
}

TEST_F(EmployeeScreen, AnAccountChangeSetByAnExportShowsPartlyChecked) {
  core::StaffRecord r = Person("山田", 5);
  r.PaymentMethod = 0;
  r.AccountChangedState = 2;
  m_.Staff = {r, Person("田中", 6)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  auto* check6 = Find<QCheckBox>(pers, "Check6");
  EXPECT_EQ(check6->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(m_.Staff[0].AccountChangedState, 2);
  EXPECT_EQ(m_.StaffDirty, 0);
  check6->click();  // a click makes it a plain tick
  EXPECT_EQ(check6->checkState(), Qt::Checked);
  EXPECT_EQ(m_.Staff[0].AccountChangedState, 1);
  check6->click();
  EXPECT_EQ(check6->checkState(), Qt::Unchecked);
  EXPECT_EQ(m_.Staff[0].AccountChangedState, 0);
  Click(pers, "Command3");  // the next person: a plain box again
  EXPECT_EQ(check6->checkState(), Qt::Unchecked);
}

TEST_F(EmployeeScreen, WageHistoryAddsInDateOrderAndRefusesNoWage) {
  m_.Staff = {Person("山田", 5)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  Click(pers, "Option2_0");
  const auto add = [&](const char* y, const char* mo, const char* d, const char* wage) {
    Type(pers, "txy_4", y);
    Type(pers, "txm_4", mo);
    Type(pers, "txd_4", d);
    Type(pers, "Text5", wage);
    Click(pers, "Command11");
  };
  add("2007", "4", "1", "850");
  add("2006", "10", "1", "1,000");
  EXPECT_EQ(Find<QLineEdit>(pers, "Text5")->text(), "1000");
  dialogs.ExpectMessage("時給が入力されていません");
  add("2008", "1", "1", "abc");
  dialogs.ExpectMessage("時給は0円より大きい金額を入力してください");
  add("2008", "1", "1", "-5");
  const auto& history = m_.Staff[0].WageHistory;
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].WageYear, 2006);
  EXPECT_EQ(history[1].WageHourly, 850);
  auto* list = Find<QListWidget>(pers, "List1");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), " 2007年 4月 1日～ 850円");
  EXPECT_EQ(list->item(1)->text(), " 2006年 10月 1日～ 1000円");

  // Deleting the bottom row, chosen with the arrow keys, removes the oldest entry.
  auto* remove = Find<QPushButton>(pers, "Command10");
  Click(pers, "Command10");  // disabled until a row is chosen
  EXPECT_FALSE(remove->isEnabled());
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_TRUE(remove->isEnabled());
  Click(pers, "Command10");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].WageYear, 2007);
  EXPECT_FALSE(remove->isEnabled());
}

TEST_F(EmployeeScreen, NewPersonGetsTheDefaultsAndTheNextId) {
  core::StaffRecord shown = Person("山田", 10);
  shown.PayType() = 2;
  shown.FixedAcrossBands = 1;
  shown.WageHistory.push_back({2007, 4, 1, 850});
  m_.Staff = {shown, Person("佐藤", 3), Person("鈴木", 4)};
  m_.LastStaffId = 10;
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  Click(pers, "Command6");
  EXPECT_EQ(m_.StaffCount(), 4);
  EXPECT_EQ(m_.StaffEditIndex, 3);
  EXPECT_EQ(Find<QLabel>(pers, "Label9_0")->text(), "4/4");
  const core::StaffRecord& r = m_.Staff[3];
  EXPECT_EQ(r.StaffId, 12);
  EXPECT_EQ(m_.LastStaffId, 12);
  EXPECT_EQ(r.PayType(), 0);
  EXPECT_EQ(r.FixedAcrossBands, 0);
  EXPECT_TRUE(r.WageHistory.empty());
  EXPECT_EQ(r.HostessTaxation, 1);
  EXPECT_EQ(r.BirthEra(), 1);
  EXPECT_EQ(r.ZodiacIndex(), 5);
  EXPECT_FALSE(Find<QRadioButton>(pers, "Option2_2")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>(pers, "Option2_0")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(pers, "Check5")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(pers, "Check4")->isChecked());
  EXPECT_EQ(Find<QComboBox>(pers, "Combo1_3")->currentText(), "平成");
  // 通勤形態: the record's 0 is 車, shown as the person will show when met
  // again and as the data sheet prints it.
  EXPECT_EQ(Find<QComboBox>(pers, "Combo1_2")->currentText(), "車");
  EXPECT_EQ(r.CommuteKind(), 0);
  Click(pers, "Command4");
  Click(pers, "Command5");
  EXPECT_EQ(Find<QLabel>(pers, "Label9_0")->text(), "4/4");
  EXPECT_EQ(Find<QComboBox>(pers, "Combo1_2")->currentText(), "車");
  EXPECT_EQ(Find<QLineEdit>(pers, "txy_1")->text(), "1");
  EXPECT_EQ(m_.StaffDirty, 1);
  Click(pers, "Command6");
  EXPECT_EQ(m_.Staff[4].StaffId, 14);
}

TEST_F(EmployeeScreen, NavigationAndSearchKeepToThePersonShown) {
  core::StaffRecord a = Person("山田", 1), b = Person("田中", 2), c = Person("佐藤", 3);
  a.StaffTexts[1] = "1";
  b.StaffTexts[1] = "10";
  c.StaffTexts[1] = "21";
  b.Retired = 1;
  m_.Staff = {a, b, c, Person("高橋", 4), Person("伊藤", 5)};
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  staff::frmpers& pers = Screen(2);
  auto* label = Find<QLabel>(pers, "Label9_0");
  EXPECT_EQ(label->text(), "3/5");
  Click(pers, "Command5");
  EXPECT_EQ(label->text(), "5/5");
  Click(pers, "Command3");
  EXPECT_EQ(label->text(), "5/5");
  Click(pers, "Command4");
  EXPECT_EQ(Find<QLineEdit>(pers, "Text1_55")->text(), "山田");

  // 田 finds 山田 and 田中 in list order; clicking 田中 shows that person.
  dialogs.ExpectInput(QString("田"), QString("名前を入力してください。"));
  modal.Once("frmkekka", [](QDialog& d) {
    auto* list = Find<QListWidget>(d, "List1");
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "1 ; 山田");
    EXPECT_EQ(list->item(1)->text(), "10 ; 田中");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    return d.result();
  });
  pers.Search(0);
  EXPECT_EQ(label->text(), "2/5");

  // From the keyboard: the arrow keys move to a row, Enter chooses it.
  dialogs.ExpectInput(QString("田"), QString("名前を入力してください。"));
  modal.Once("frmkekka", [](QDialog& d) {
    auto* list = Find<QListWidget>(d, "List1");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    return d.result();
  });
  pers.Search(0);
  EXPECT_EQ(label->text(), "1/5");

  // Closed without a click: the screen stays where it was.
  dialogs.ExpectInput(QString("1"), QString("社員番号を入力してください。"));
  modal.Once("frmkekka", [](QDialog& d) {
    EXPECT_EQ(Find<QListWidget>(d, "List1")->count(), 3);
    return static_cast<int>(QDialog::Rejected);
  });
  pers.Search(1);
  EXPECT_EQ(label->text(), "1/5");
  // Typed by an input method, the number finds the same people.
  dialogs.ExpectInput(QString::fromUtf8("１"), QString("社員番号を入力してください。"));
  modal.Once("frmkekka", [](QDialog& d) {
    EXPECT_EQ(Find<QListWidget>(d, "List1")->count(), 3);
    return static_cast<int>(QDialog::Rejected);
  });
  pers.Search(1);

  dialogs.ExpectInput(QString("ア"));
  dialogs.ExpectMessage("データが見つかりません");
  pers.Search(0);
  dialogs.ExpectInput(std::nullopt);
  pers.Search(0);
  EXPECT_EQ(m_.StaffDirty, 0);
}

TEST_F(EmployeeScreen, ClosingWritesTheLearnedLists) {
  m_.Staff = {Person("山田", 1)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  Click(pers, "Command9");
  EXPECT_TRUE(std::filesystem::exists(core::GlobalFile(m_, "Sitem.dat")));
  EXPECT_TRUE(std::filesystem::exists(core::GlobalFile(m_, "GKitem.dat")));
  EXPECT_EQ(m_.StaffDirty, 0);
}

TEST_F(EmployeeScreen, ClosingLeavesDamagedLearnedListsAsTheyAre) {
  m_.Staff = {Person("山田", 1)};
  // Each file is cut inside its last entry: damaged in its tail.
  const std::string sitem = "1\r\n\"A\"\r\n2\r\n\"B\"\r\n";
  const std::string gkitem = "1\r\n1\r\n\"";
  dir_->WriteBytes("qxvemo/Sitem.dat", sitem);
  dir_->WriteBytes("qxvemo/GKitem.dat", gkitem);
  {
    test::ScriptedDialogs dialogs;
    // Sitem.dat is read here and named once; GKitem.dat was named by the
    // main window, which reads it.
    dialogs.ExpectMessage(QString::fromUtf8(
        "ファイル（Sitem.dat）が壊れている可能性があるため読み込めませんでした。"
        "このファイルには書き込みません。システム管理者までご連絡ください。"));
    Open(0);
    staff::frmpers pers(m_);
    pers.show();
    Click(pers, "Command9");
  }
  EXPECT_EQ(dir_->ReadBytes("qxvemo/Sitem.dat"), sitem);
  EXPECT_EQ(dir_->ReadBytes("qxvemo/GKitem.dat"), gkitem);
}

TEST_F(EmployeeScreen, EnterInABoxPressesNoButton) {
  m_.Staff = {Person("山田", 1), Person("田中", 2)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  for (const char* name : {"Text4_0", "Text7_3", "Text6"}) {
    QWidget* box = Find<QWidget>(pers, name);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(pers.isVisible()) << name;  // 戻る was not pressed
    EXPECT_EQ(Find<QLabel>(pers, "Label9_0")->text(), "1/2") << name;
    EXPECT_EQ(m_.StaffCount(), 2) << name;  // nor 新規追加
  }
}

TEST_F(EmployeeScreen, LeavingABlankNameWarnsAndKeepsIt) {
  m_.Staff = {Person("山田", 1)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  QApplication::setActiveWindow(&pers);
  auto* name = Find<QLineEdit>(pers, "Text1_55");
  name->setFocus();
  Type(pers, "Text1_55", "　　");
  dialogs.ExpectMessage("氏名欄が空白のままではデータは保存されません");
  Find<QLineEdit>(pers, "Text1_0")->setFocus();
  EXPECT_EQ(m_.Staff[0].StaffName, "　　");
  EXPECT_EQ(dialogs.Remaining(), 0u);
}

TEST_F(EmployeeScreen, BankPickFillsTheCodesAndListsThatBanksBranches) {
  {
    platform::BankDatabase db;
    ASSERT_TRUE(db.Open(platform::BankDatabasePath()));
    ASSERT_TRUE(db.Begin());
    db.InsertBank(1, "ﾐｽﾞﾎ", "みずほ銀行");
    db.InsertBank(5, "ﾐﾂﾋﾞｼ", "三菱銀行");
    db.InsertBranch(1, 100, "ﾎﾝﾃﾝ", "本店");
    db.InsertBranch(1, 110, "ﾏﾙﾉｳﾁ", "丸の内");
    db.InsertBranch(5, 200, "ｵｵｻｶ", "大阪");
    ASSERT_TRUE(db.Commit());
  }
  platform::ResetDEMain();
  m_.Staff = {Person("山田", 1)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  auto* bank = Find<QComboBox>(pers, "DataCombo1");
  ASSERT_EQ(bank->count(), 2);
  const int mizuho = bank->findText("みずほ銀行");
  bank->setCurrentIndex(mizuho);
  emit bank->activated(mizuho);
  const core::StaffRecord& r = m_.Staff[0];
  EXPECT_EQ(Find<QLineEdit>(pers, "Text1_20")->text(), "1");
  EXPECT_EQ(r.StaffTexts[20], "1");
  EXPECT_EQ(r.PayeeBankName, "みずほ銀行");
  auto* branch = Find<QComboBox>(pers, "DataCombo5");
  ASSERT_EQ(branch->count(), 2);
  const int marunouchi = branch->findText("丸の内");
  ASSERT_GE(marunouchi, 0);
  branch->setCurrentIndex(marunouchi);
  emit branch->activated(marunouchi);
  EXPECT_EQ(r.StaffTexts[19], "110");
  EXPECT_EQ(r.PayeeBranchName, "丸の内");
  // A code typed by hand lists that bank's branches.
  Type(pers, "Text1_20", "5");
  ASSERT_EQ(branch->count(), 1);
  EXPECT_EQ(branch->itemText(0), "大阪");
  // Account kinds: the first use of a kind is learned.
  auto* kind = Find<QComboBox>(pers, "cmbGK_2");
  kind->setCurrentIndex(1);
  emit kind->activated(1);
  EXPECT_EQ(r.PayeeAccountKind, "当座");
  EXPECT_EQ(m_.StaffDirty, 1);
}

// A bank database whose pages are damaged (its schema whole) is named when
// the screen first uses it; its lists stay empty, a code typed is kept for
// the person, and nothing is written into the file.
TEST_F(EmployeeScreen, ABankDatabaseWithDamagedPagesIsNamedAndNeverWritten) {
  {
    platform::BankDatabase db;
    ASSERT_TRUE(db.Open(platform::BankDatabasePath()));
    ASSERT_TRUE(db.InsertBank(1, "ﾐｽﾞﾎ", "みずほ銀行"));
    ASSERT_TRUE(db.InsertBank(5, "ﾐﾂﾋﾞｼ", "三菱銀行"));
    ASSERT_TRUE(db.InsertBranch(5, 200, "ｵｵｻｶ", "大阪"));
  }
  platform::ResetDEMain();
  test::DamageBankDatabase(platform::BankDatabasePath(), test::BankDamage::RowInFreeSpace);
  const std::string before = dir_->ReadBytes("db2.sqlite");
  m_.Staff = {Person("山田", 1)};
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage(
      "ファイル（db2.sqlite）が壊れている可能性があるため読み込めませんでした。"
      "このファイルには書き込みません。システム管理者までご連絡ください。");
  staff::frmpers& pers = Screen(0);
  EXPECT_EQ(Find<QComboBox>(pers, "DataCombo1")->count(), 0);
  Type(pers, "Text1_20", "5");
  EXPECT_EQ(Find<QComboBox>(pers, "DataCombo5")->count(), 0);
  EXPECT_EQ(m_.Staff[0].StaffTexts[20], "5");
  platform::ResetDEMain();
  EXPECT_TRUE(dir_->ReadBytes("db2.sqlite") == before) << "the damaged file was written";
}

TEST_F(EmployeeScreen, PostalCodeFillsTheHomeAddress) {
  ASSERT_EQ(core::SavePostalCodes(core::ProgramFolder() / "KenAll.csv",
                                  {{"1000005", "東京都", "千代田区", "丸の内"}}),
            core::FileResult::Ok);
  m_.Staff = {Person("山田", 1)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  Type(pers, "Text1_15", "〒100-0005");
  Click(pers, "Command7");
  const core::StaffRecord& r = m_.Staff[0];
  EXPECT_EQ(r.HomePrefecture, "東京都");
  EXPECT_EQ(r.HomeCity, "千代田区");
  EXPECT_EQ(r.HomeTown, "丸の内");
  EXPECT_EQ(r.StaffTexts[15], "〒100-0005");
  dialogs.ExpectMessage("その郵便番号は使われていません");
  Type(pers, "Text1_15", "９９９");
  QTest::keyClick(Find<QLineEdit>(pers, "Text1_15"), Qt::Key_Return);
  EXPECT_EQ(r.HomeTown, "丸の内");
  auto* home = Find<QComboBox>(pers, "Combo2_0");
  EXPECT_TRUE(pers.focusWidget() == home || pers.focusWidget() == home->lineEdit());
}

// Leaving the prefecture box only learns its name: the city and town stay,
// on screen and in the record, after the lookup and Enter, and after a saved
// address is shown.
TEST_F(EmployeeScreen, LeavingThePrefectureBoxKeepsCityAndTown) {
  ASSERT_EQ(core::SavePostalCodes(core::ProgramFolder() / "KenAll.csv",
                                  {{"5300001", "大阪府", "大阪市北区", "梅田"}}),
            core::FileResult::Ok);
  m_.Staff = {Person("山田", 1)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  QApplication::setActiveWindow(&pers);
  auto* postal = Find<QLineEdit>(pers, "Text1_15");
  auto* pref = Find<QComboBox>(pers, "Combo2_0");
  auto* tel = Find<QLineEdit>(pers, "Text1_5");
  postal->setFocus();
  Type(pers, "Text1_15", "5300001");
  QTest::keyClick(postal, Qt::Key_Return);
  ASSERT_TRUE(pers.focusWidget() == pref || pers.focusWidget() == pref->lineEdit());
  QTest::mouseClick(tel, Qt::LeftButton);
  ASSERT_EQ(pers.focusWidget(), tel);
  const core::StaffRecord& r = m_.Staff[0];
  EXPECT_EQ(r.HomePrefecture, "大阪府");
  EXPECT_EQ(r.HomeCity, "大阪市北区");
  EXPECT_EQ(r.HomeTown, "梅田");
  EXPECT_EQ(Find<QComboBox>(pers, "Combo2_1")->currentText(), "大阪市北区");
  EXPECT_EQ(Find<QComboBox>(pers, "Combo2_2")->currentText(), "梅田");
  ASSERT_EQ(m_.Prefectures.size(), 1u);  // the name was learned

}

TEST_F(EmployeeScreen, LeavingThePrefectureBoxOfASavedAddressChangesNothing) {
  core::AddressLists learned;
  learned.Prefectures.push_back({"大阪府", {}});
  ASSERT_EQ(core::SaveAddressLists(core::GlobalFile(m_, "Sitem.dat"), learned),
            core::FileResult::Ok);
  core::StaffRecord saved = Person("佐藤", 2);
  saved.HomePrefecture = "大阪府";
  saved.HomeCity = "大阪市北区";
  saved.HomeTown = "梅田";
  m_.Staff = {saved};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  QApplication::setActiveWindow(&pers);
  auto* pref = Find<QComboBox>(pers, "Combo2_0");
  pref->setFocus(Qt::MouseFocusReason);
  QTest::mouseClick(Find<QLineEdit>(pers, "Text1_5"), Qt::LeftButton);
  pref->setFocus(Qt::TabFocusReason);
  QTest::keyClick(pref, Qt::Key_Return);  // Enter moves on to the city
  EXPECT_EQ(m_.Staff[0].HomeCity, "大阪市北区");
  EXPECT_EQ(m_.Staff[0].HomeTown, "梅田");
  EXPECT_EQ(m_.StaffDirty, 0);

  // A real pick from the list still chooses the prefecture and empties below it.
  emit pref->activated(0);
  EXPECT_EQ(Find<QComboBox>(pers, "Combo2_1")->currentText(), "");
  EXPECT_EQ(m_.StaffDirty, 1);
}

TEST_F(EmployeeScreen, EnterMovesThroughTheFieldsInOrder) {
  m_.Staff = {Person("山田", 1)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  const auto enter = [&](const char* from) {
    QWidget* w = Find<QWidget>(pers, from);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
      w = combo->lineEdit();
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Return);
    QWidget* focus = pers.focusWidget();
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
  };
  EXPECT_EQ(enter("Text1_55"), "Text1_0");
  EXPECT_EQ(enter("Text1_1"), "txy_0");
  EXPECT_EQ(enter("txd_0"), "Combo1_3");
  EXPECT_EQ(enter("Text9_3"), "Text10_0");
  EXPECT_EQ(enter("Text7_3"), "Text1_55");
  EXPECT_EQ(enter("Text6"), "Combo3_0");
  EXPECT_EQ(enter("Combo3_5"), "Combo3_6");
  EXPECT_EQ(enter("Text1_19"), "Text1_20");
  EXPECT_EQ(enter("DataCombo1"), "DataCombo5");
  // The daily wage box is hidden unless 日給 is chosen: the focus stays.
  EXPECT_EQ(enter("Text1_9"), "Text1_9");
  Click(pers, "Option2_2");
  EXPECT_EQ(enter("Text1_9"), "Text1_10");
  EXPECT_EQ(SSTabIndex(pers), 0);
  // Enter in the remarks box starts a new line.
  auto* remarks = Find<QPlainTextEdit>(pers, "Text2_0");
  remarks->setFocus();
  QTest::keyClicks(remarks, "ab");
  QTest::keyClick(remarks, Qt::Key_Return);
  QTest::keyClicks(remarks, "cd");
  EXPECT_EQ(m_.Staff[0].Remarks[0], "ab∨∧cd");
}

// Each address group typed by keys alone: Enter in a level's combo moves on
// to the next level and, after the town, to the rest of the address; each box
// keeps what was typed in it, and each name is learned under the one above it.
TEST_F(EmployeeScreen, EnterInTheAddressCombosMovesOnAndEachKeepsItsName) {
  m_.Staff = {Person("山田", 1)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  QApplication::setActiveWindow(&pers);
  auto* tabs = Find<QTabWidget>(pers, "SSTab1");
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
  ASSERT_EQ(SSTabIndex(pers), 2);
  const auto focused = [&]() -> std::string {
    QWidget* focus = QApplication::focusWidget();
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    return focus ? focus->objectName().toStdString() : "";
  };
  struct Group {
    const char* combos;  // Combo2_0 .. _2
    const char* rest;    // the box after the town
    std::array<const char*, 3> names;
  } const groups[] = {
      {"Combo2", "Text1_6", {"Xpref", "Xcity", "Xtown"}},
      {"Combo22", "Text1_7", {"Ypref", "Ycity", "Ytown"}},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(g.combos);
    const auto combo = [&](int level) {
      return Find<QComboBox>(pers, (std::string(g.combos) + "_" + std::to_string(level)).c_str());
    };
    QTest::mouseClick(combo(0)->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(focused(), combo(0)->objectName().toStdString());
    for (int level = 0; level < 3; ++level) {
      QTest::keyClicks(QApplication::focusWidget(), g.names[level]);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_EQ(focused(), level < 2 ? combo(level + 1)->objectName().toStdString() : g.rest);
    }
    for (int level = 0; level < 3; ++level)
      EXPECT_EQ(combo(level)->currentText().toStdString(), g.names[level]) << level;
  }
  const core::StaffRecord& r = m_.Staff[0];
  EXPECT_EQ((std::array{r.HomePrefecture, r.HomeCity, r.HomeTown}),
            (std::array<std::string, 3>{"Xpref", "Xcity", "Xtown"}));
  EXPECT_EQ((std::array{r.EmergencyPrefecture, r.EmergencyCity, r.EmergencyTown}),
            (std::array<std::string, 3>{"Ypref", "Ycity", "Ytown"}));
  // Learned as the focus left each box: each name once, under the name
  // typed above it.
  const std::vector<core::PrefEntry> learned = {
      {"Xpref", {{"Xcity", {{"Xtown", 0}}}}},
      {"Ypref", {{"Ycity", {{"Ytown", 0}}}}},
  };
  EXPECT_EQ(m_.Prefectures, learned);
  EXPECT_EQ(m_.StaffDirty, 1);
}

TEST_F(EmployeeScreen, PhotoIsLoadedAndANonPictureIsIgnored) {
  const auto png = dir_->Drive() / "face.png";
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(png.string())));
  dir_->WriteBytes("notes.txt", "not a picture");
  m_.Staff = {Person("山田", 1)};
  test::ScriptedDialogs dialogs;
  staff::frmpers& pers = Screen(0);
  dialogs.ExpectOpenFile(QString::fromStdString((dir_->Drive() / "notes.txt").string()));
  Click(pers, "Command1");
  EXPECT_EQ(m_.Staff[0].PhotoPath, "");
  EXPECT_EQ(m_.StaffDirty, 0);
  dialogs.ExpectOpenFile(std::nullopt);
  Click(pers, "Command1");
  dialogs.ExpectOpenFile(QString::fromStdString(png.string()));
  Click(pers, "Command1");
  // The dialog starts in the user's pictures or home folder, not the working folder.
  const QString start = dialogs.ShownDialogs().back().filter.initialDir;
  EXPECT_TRUE(start == QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) ||
              start == QDir::homePath())
      << start.toStdString();
  EXPECT_TRUE(QDir(start).exists());
  EXPECT_EQ(m_.Staff[0].PhotoPath, png.string());
  EXPECT_FALSE(Find<QLabel>(pers, "Image1")->pixmap().isNull());
  EXPECT_EQ(m_.StaffDirty, 1);
}

TEST_F(EmployeeScreen, TheRosterOpensByStaffId) {
  core::StaffRecord b = Person("佐藤", 7);
  b.Remarks[0] = "一∨∧二";
  m_.Staff = {Person("山田", 3), b};
  test::ScriptedDialogs dialogs;
  m_.OpenedFromRoster = 1;
  m_.CurRow = 7;
  {
    staff::frmpers pers(m_);
    EXPECT_EQ(Find<QLabel>(pers, "Label9_0")->text(), "2/2");
    EXPECT_EQ(Find<QPlainTextEdit>(pers, "Text2_0")->toPlainText(), "一\n二");
  }
  m_.CurRow = core::StaffScreenState::OpenAsNewId;
  {
    staff::frmpers pers(m_);
    EXPECT_EQ(m_.StaffCount(), 3);
    EXPECT_EQ(Find<QLabel>(pers, "Label9_0")->text(), "3/3");
  }
  // An ID that no one has: what is typed there is not part of the list.
  m_.CurRow = 99;
  m_.StaffIsNew = 0;
  {
    staff::frmpers pers(m_);
    Type(pers, "Text1_55", "誰か");
    EXPECT_EQ(m_.StaffCount(), 3);
    EXPECT_EQ(m_.Staff[2].StaffName, "");
  }
}

}  // namespace
}  // namespace stafftest
