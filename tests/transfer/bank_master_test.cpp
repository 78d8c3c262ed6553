// The bank master and the branch master, run headless on a bank database of
// their own.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "core/DataModel.h"
#include "platform/BankDatabase.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"
#include "transfer/frmGinko.h"
#include "transfer/frmGinko2.h"

namespace transfertest {
namespace {

using platform::Answer;
using test::Click;
using test::Find;
using transfer::MasterForm;

constexpr const char* kBankDuplicate = "銀行コードが重複していたのでデータは更新されません";
constexpr const char* kBranchDuplicate = "支店コードが重複していたのでデータは更新されません";
constexpr const char* kDeleteQuestion = "表示中の銀行を削除します。よろしいですか";

class Masters : public ::testing::Test {
 protected:
  Masters() : dir_(m_) { platform::SetBankDatabasePath((dir_.Drive() / "db.sqlite").string()); }
  ~Masters() override { platform::SetBankDatabasePath({}); }

  void Banks(std::initializer_list<std::tuple<int, const char*, const char*>> banks) {
    platform::BankDatabase& db = platform::DEMain();
    for (auto [code, kana, kanji] : banks) ASSERT_TRUE(db.InsertBank(code, kana, kanji));
  }
  void Branches(int bank, std::initializer_list<std::tuple<int, const char*, const char*>> rows) {
    platform::BankDatabase& db = platform::DEMain();
    for (auto [code, kana, kanji] : rows) ASSERT_TRUE(db.InsertBranch(bank, code, kana, kanji));
  }
  static QString Text(QWidget& f, const char* name) { return Find<QLineEdit>(f, name)->text(); }
  static void Type(QWidget& f, const char* name, const QString& text) {
    QLineEdit* e = Find<QLineEdit>(f, name);
    e->selectAll();
    e->del();
    // Key by key where the keyboard has the keys (each is one change);
    // Japanese arrives from the input method as one text.
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii)
      QTest::keyClicks(e, text);
    else
      e->insert(text);
  }
  static bool Enabled(QWidget& f, const char* name) {
    return Find<QPushButton>(f, name)->isEnabled();
  }
  static void Menu(QWidget& f, const char* action) { Find<QAction>(f, action)->trigger(); }

  core::DataModel m_;
  test::TempDataDir dir_;
};

// The menu bar is as tall as its font needs: in a bar cut lower the menus
// fold away behind the overflow button and the search seems missing.
TEST_F(Masters, BothMenusStandInTheBarAboveTheButtons) {
  test::ScriptedDialogs dialogs;
  transfer::frmGinko banks(m_);
  transfer::frmGinko2 branches(m_);
  for (QDialog* f : {static_cast<QDialog*>(&banks), static_cast<QDialog*>(&branches)}) {
    f->show();
    QMenuBar* bar = Find<QMenuBar>(*f, "MenuBar");
    ASSERT_NE(bar, nullptr);
    for (const char* menu : {"mnuEdit", "msort"}) {
      const QRect r = bar->actionGeometry(Find<QMenu>(*f, menu)->menuAction());
      EXPECT_FALSE(r.isEmpty()) << menu;
      EXPECT_TRUE(bar->rect().contains(r)) << menu;
      EXPECT_GE(bar->sizeHint().height(), r.height()) << menu;
    }
    EXPECT_GE(bar->height(), bar->sizeHint().height());
    EXPECT_GE(Find<QPushButton>(*f, "cmdFirst")->y(), bar->geometry().bottom());
    f->close();
  }
}

TEST_F(Masters, AnEmptyBankTableOffersOnlyANewBankWithCode1) {
  test::ScriptedDialogs dialogs;
  transfer::frmGinko f(m_);
  EXPECT_EQ(f.CurrentState(), MasterForm::State::None);
  for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdUpdate",
                        "cmdCancel", "cmdDelete"})
    EXPECT_FALSE(Enabled(f, b)) << b;
  Click(f, "cmdAdd");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "1");
  EXPECT_EQ(f.CurrentState(), MasterForm::State::Adding);
  Type(f, "txt漢字金融機関名", "みずほ");
  // Closing while adding stores the bank.
  f.show();
  f.close();
  platform::Recordset& rs = platform::DEMain().rsBKCMD();
  ASSERT_EQ(rs.RecordCount(), 1);
  rs.MoveFirst();
  EXPECT_EQ(rs.Value("漢字金融機関名"), "みずほ");
}

TEST_F(Masters, ANewBankTakesTheLastCodePlusOneAndLeavesTheCodeSort) {
  Banks({{17, "ｱ", "第一"}, {116, "ｲ", "第二"}, {5, "ｳ", "第三"}});
  test::ScriptedDialogs dialogs;
  transfer::frmGinko f(m_);
  Menu(f, "mnuSort_1");  // by kana name
  EXPECT_EQ(Text(f, "txt金融機関コード"), "17");
  Click(f, "cmdAdd");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "117");
  Click(f, "cmdCancel");
  // After the cancel: the last bank in code order, and the code sort kept.
  EXPECT_EQ(Text(f, "txt金融機関コード"), "116");
  Click(f, "cmdFirst");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "5");
}

TEST_F(Masters, ADuplicateCodeOnMovingIsToldAndTheBankKeepsItsValues) {
  Banks({{5, "ｱ", "第一"}, {17, "ｲ", "第二"}});
  test::ScriptedDialogs dialogs;
  transfer::frmGinko f(m_);
  Type(f, "txt漢字金融機関名", "新名");
  Click(f, "cmdNext");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "17");
  Click(f, "cmdPrevious");
  EXPECT_EQ(Text(f, "txt漢字金融機関名"), "新名");

  dialogs.ExpectMessage(kBankDuplicate);
  Type(f, "txt金融機関コード", "17");
  Type(f, "txt漢字金融機関名", "別名");
  Click(f, "cmdNext");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "17");
  Click(f, "cmdFirst");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "5");
  EXPECT_EQ(Text(f, "txt漢字金融機関名"), "新名");

  // Registering a duplicate new bank discards it.
  Click(f, "cmdAdd");
  Type(f, "txt金融機関コード", "5");
  dialogs.ExpectMessage(kBankDuplicate);
  Click(f, "cmdUpdate");
  EXPECT_EQ(f.CurrentState(), MasterForm::State::Exist);
  EXPECT_EQ(platform::DEMain().rsBKCMD().RecordCount(), 2);
}

TEST_F(Masters, DeletingShowsThePredecessorOrTheNewFirstOrNothing) {
  Banks({{1, "ｱ", "一"}, {2, "ｲ", "二"}, {3, "ｳ", "三"}});
  test::ScriptedDialogs dialogs;
  transfer::frmGinko f(m_);
  Click(f, "cmdLast");
  dialogs.ExpectMessage(kDeleteQuestion, Answer::No, platform::Buttons::YesNo,
                        platform::Icon::Question, "銀行削除");
  Click(f, "cmdDelete");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "3");
  EXPECT_EQ(dialogs.ShownDialogs().back().defaultButton, platform::DefaultButton::Second);
  dialogs.ExpectMessage(kDeleteQuestion, Answer::Yes);
  Click(f, "cmdDelete");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "2");
  Click(f, "cmdFirst");
  dialogs.ExpectMessage(kDeleteQuestion, Answer::Yes);
  Click(f, "cmdDelete");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "2");
  dialogs.ExpectMessage(kDeleteQuestion, Answer::Yes);
  Click(f, "cmdDelete");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "");
  EXPECT_EQ(f.CurrentState(), MasterForm::State::None);
  EXPECT_TRUE(Enabled(f, "cmdAdd"));
  EXPECT_FALSE(Enabled(f, "cmdFirst"));
}

TEST_F(Masters, SearchFindsCodesAsNumbersAndNamesByTheirBeginning) {
  Banks({{5, "ｱ", "第一*"}, {116, "ｲ", "第二"}, {17, "ｳ", "第三"}});
  test::ScriptedDialogs dialogs;
  transfer::frmGinko f(m_);
  dialogs.ExpectInput(QString("0116"), QString("銀行番号を入力してください"));
  Menu(f, "mnuEditFind_0");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "116");
  dialogs.ExpectInput(QString("999"));
  dialogs.ExpectMessage("該当する銀行が見つかりません。", Answer::Ok, platform::Buttons::Ok,
                        std::nullopt, "銀行検索");
  Menu(f, "mnuEditFind_0");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "116");
  dialogs.ExpectInput(QString("第一*"), QString("銀行名を入力してください"));
  Menu(f, "mnuEditFind_1");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "5");
  dialogs.ExpectInput(QString("第*"));
  dialogs.ExpectMessage("該当する銀行が見つかりません。");
  Menu(f, "mnuEditFind_1");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "5");
}

TEST_F(Masters, BranchScreenWaitsForABankThenLoadsEveryTypedCode) {
  Banks({{1, "ｱ", "一"}, {11, "ｲ", "十一"}, {116, "ｳ", "百十六"}});
  Branches(116, {{1, "ﾎﾝﾃﾝ", "本店"}, {2, "ｷﾀ", "北"}, {10, "ﾐﾅﾐ", "南"}});
  Branches(1, {{7, "ｲﾁ", "一支店"}});
  test::ScriptedDialogs dialogs;
  transfer::frmGinko2 f(m_);
  for (const char* b : {"cmdFirst", "cmdAdd", "cmdUpdate", "cmdCancel", "cmdDelete"})
    EXPECT_FALSE(Enabled(f, b)) << b;
  dialogs.ExpectMessage("銀行を選択してください");
  Menu(f, "mnuEditFind_0");
  dialogs.ExpectMessage("銀行を選択してください");
  Menu(f, "mnuSort_0");

  QTest::keyClicks(Find<QLineEdit>(f, "Text1"), "1");
  EXPECT_EQ(Text(f, "txt漢字支店名"), "一支店");
  QTest::keyClicks(Find<QLineEdit>(f, "Text1"), "16");
  EXPECT_EQ(platform::DEMain().KariBank(), 116);
  EXPECT_EQ(f.CurrentState(), MasterForm::State::Exist);
  EXPECT_EQ(Text(f, "txt漢字支店名"), "本店");
  Click(f, "cmdAdd");
  EXPECT_EQ(Text(f, "txt支店コード"), "11");
  EXPECT_EQ(Text(f, "txt金融機関コード"), "116");
  Type(f, "txt漢字支店名", "西");
  Click(f, "cmdUpdate");
  EXPECT_EQ(platform::DEMain().rsCHSUBCMD().RecordCount(), 4);

  // The bank list puts its code into the box and loads that bank.
  auto* combo = Find<QComboBox>(f, "DataCombo1");
  ASSERT_EQ(combo->count(), 3);
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  EXPECT_EQ(Text(f, "Text1"), "11");
  EXPECT_EQ(f.CurrentState(), MasterForm::State::None);
  Click(f, "cmdAdd");
  EXPECT_EQ(Text(f, "txt支店コード"), "1");
  Click(f, "cmdCancel");
  EXPECT_EQ(Text(f, "txt漢字支店名"), "");
}

// The code box and the bank list show one bank: a typed code picks its bank
// in the list, a code of no bank leaves the list blank.
TEST_F(Masters, ATypedCodeShowsItsBankInTheList) {
  Banks({{1, "ｱ", "一"}, {11, "ｲ", "十一"}, {116, "ｳ", "百十六"}});
  platform::DEMain().SetKariBank(11);
  test::ScriptedDialogs dialogs;
  transfer::frmGinko2 f(m_);
  auto* combo = Find<QComboBox>(f, "DataCombo1");
  EXPECT_EQ(combo->currentText(), "十一");
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"1", "一"}, Case{"116", "百十六"}, Case{"9", ""}, Case{" 1 1", "十一"},
                        Case{"", ""}}) {
    Type(f, "Text1", c.typed);
    EXPECT_EQ(combo->currentText(), c.shown) << c.typed;
  }
}

TEST_F(Masters, ABranchChangeThatCannotBeStoredIsToldBeforeItIsDropped) {
  Banks({{116, "ｳ", "百十六"}});
  Branches(116, {{1, "ﾎﾝﾃﾝ", "本店"}, {2, "ｷﾀ", "北"}});
  test::ScriptedDialogs dialogs;
  transfer::frmGinko2 f(m_);
  Type(f, "Text1", "116");
  Click(f, "cmdLast");
  Type(f, "txt支店コード", "1");
  dialogs.ExpectMessage(kBranchDuplicate);
  Click(f, "cmdFirst");
  Click(f, "cmdLast");
  EXPECT_EQ(Text(f, "txt支店コード"), "2");
  // Before a reload, and on closing, a refused change is named too.
  Type(f, "txt支店コード", "1");
  dialogs.ExpectMessage(kBranchDuplicate);
  Type(f, "Text1", "11");
  Type(f, "Text1", "116");
  Click(f, "cmdLast");
  Type(f, "txt支店コード", "1");
  dialogs.ExpectMessage(kBranchDuplicate);
  f.show();
  f.close();
  platform::BankDatabase& db = platform::DEMain();
  db.LoadBranches(116);
  db.rsCHSUBCMD().Sort("支店コード");
  db.rsCHSUBCMD().MoveLast();
  EXPECT_EQ(db.rsCHSUBCMD().Value("支店コード"), "2");
}

}  // namespace
}  // namespace transfertest
