// The bank master and the branch master, run headless on a bank database of
// their own.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>
#include <unordered_map>

#include "core/DataModel.h"
#include "platform/BankDatabase.h"
#include "support/DamagedBankDatabase.h"
#include "support/ModalScript.h"
#include "support/PlainSqlite.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"
#include "support/Typing.h"
#include "transfer/frmGinko.h"
#include "transfer/TransferWalk.h"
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
constexpr const char* kDamagedDatabase =
    "ファイル（db.sqlite）が壊れている可能性があるため読み込めませんでした。"
    "このファイルには書き込みません。システム管理者までご連絡ください。";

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

  std::string DbPath() const { return (dir_.Drive() / "db.sqlite").string(); }

  core::DataModel m_;
  test::TempDataDir dir_;
};

// Another program on the same database file.
using OtherProgram = test::PlainSqlite;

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

// One master's table as the tests below change it from outside.
struct MasterTable {
  const char* table;
  const char* kana;   // column and box txt + column
  const char* kanji;  // likewise
  const char* changed;
};
constexpr const char* kBankChanged =
    "表示中の銀行は他のプログラムで変更されていました。変更後の内容を表示します";
constexpr const char* kBranchChanged =
    "表示中の支店は他のプログラムで変更されていました。変更後の内容を表示します";
constexpr const char* kBankGone =
    "表示中の銀行は他のプログラムで削除されていました。一覧から外します";
constexpr const char* kBranchGone =
    "表示中の支店は他のプログラムで削除されていました。一覧から外します";
constexpr MasterTable kBankTable = {"金融機関コード", "カナ金融機関名", "漢字金融機関名",
                                    kBankChanged};
constexpr MasterTable kBranchTable = {"支店コード", "カナ支店名", "漢字支店名", kBranchChanged};

// A store writes a row only while it is as the screen read it: a change
// another program made meanwhile, even in a field the user never touched,
// is not undone. The store fails and says why, on a move and on closing.
TEST_F(Masters, AStoreOverARowChangedMeanwhileFailsAndKeepsTheOtherChange) {
  Banks({{5, "ｱ", "第一"}, {17, "ｲ", "第二"}});
  Branches(116, {{1, "ﾎﾝﾃﾝ", "本店"}, {2, "ｷﾀ", "北"}});
  OtherProgram other(DbPath());
  test::ScriptedDialogs dialogs;
  const auto column = [&](const MasterTable& t, const char* c, int rowid) {
    return other.Value(std::string("SELECT \"") + c + "\" FROM \"" + t.table +
                       "\" WHERE rowid = " + std::to_string(rowid));
  };
  // The other program changes the kana name of the shown row (rowid 1), the
  // user its kanji name, then moves with `button`.
  const auto changeMeanwhile = [&](QDialog& f, const MasterTable& t, const char* kana,
                                   const char* button) {
    other.Run(std::string("UPDATE \"") + t.table + "\" SET \"" + t.kana + "\" = '" + kana +
              "' WHERE rowid = 1");
    Type(f, (std::string("txt") + t.kanji).c_str(), "新名");
    dialogs.ExpectMessage(t.changed);
    if (button) {
      Click(f, button);
    } else {
      f.show();
      f.close();
    }
    EXPECT_EQ(column(t, t.kana, 1), kana);
    EXPECT_EQ(column(t, t.kanji, 1), t.table == kBankTable.table ? "第一" : "本店");
  };
  {
    transfer::frmGinko f(m_);
    ASSERT_EQ(Text(f, "txt金融機関コード"), "5");
    changeMeanwhile(f, kBankTable, "ｿﾄ", "cmdNext");
    EXPECT_EQ(Text(f, "txt金融機関コード"), "17");
    // Back on the bank, the screen shows what is stored now, and a change
    // made on it is stored.
    Click(f, "cmdPrevious");
    EXPECT_EQ(Text(f, "txtカナ金融機関名"), "ｿﾄ");
    Type(f, "txt漢字金融機関名", "第一");
    Click(f, "cmdNext");
    EXPECT_EQ(column(kBankTable, "漢字金融機関名", 1), "第一");
    // Nor is a bank deleted that was changed meanwhile.
    Click(f, "cmdPrevious");
    other.Run("UPDATE \"金融機関コード\" SET \"カナ金融機関名\" = 'ﾏﾀ' WHERE rowid = 1");
    dialogs.ExpectMessage(kDeleteQuestion, Answer::Yes);
    dialogs.ExpectMessage(kBankChanged);
    Click(f, "cmdDelete");
    EXPECT_EQ(Text(f, "txtカナ金融機関名"), "ﾏﾀ");
    EXPECT_EQ(other.Value("SELECT count(*) FROM \"金融機関コード\""), "2");
    changeMeanwhile(f, kBankTable, "ﾎｶ", nullptr);
  }
  {
    transfer::frmGinko2 f(m_);
    Type(f, "Text1", "116");
    ASSERT_EQ(Text(f, "txt支店コード"), "1");
    // The selection record changed meanwhile takes the new choice all the
    // same, and keeps the other program's branch.
    other.Run("UPDATE \"かり\" SET \"支店\" = 7");
    QTest::keyClick(Find<QLineEdit>(f, "Text1"), Qt::Key_Backspace);
    EXPECT_EQ(other.Value("SELECT \"銀行\" || ',' || \"支店\" FROM \"かり\""), "11,7");
    QTest::keyClicks(Find<QLineEdit>(f, "Text1"), "6");
    changeMeanwhile(f, kBranchTable, "ｿﾄ", "cmdLast");
    EXPECT_EQ(Text(f, "txt支店コード"), "2");
    Click(f, "cmdFirst");
    EXPECT_EQ(Text(f, "txtカナ支店名"), "ｿﾄ");
    changeMeanwhile(f, kBranchTable, "ﾎｶ", nullptr);
  }
}

// A record another program deleted meanwhile is not written back: it leaves
// the list and the screen says so, whether it was being changed or deleted.
// Its bank's code stays open for branches.
TEST_F(Masters, ARecordDeletedMeanwhileLeavesTheListAndIsNamed) {
  Banks({{5, "ｱ", "第一"}, {9, "ｷ", "第九"}, {17, "ｲ", "第二"}});
  Branches(9, {{1, "ﾎﾝﾃﾝ", "本店"}, {2, "ｷﾀ", "北"}});
  OtherProgram other(DbPath());
  test::ScriptedDialogs dialogs;
  const auto banks = [&] { return other.Value("SELECT count(*) FROM \"金融機関コード\""); };
  {
    transfer::frmGinko f(m_);
    Click(f, "cmdNext");
    ASSERT_EQ(Text(f, "txt金融機関コード"), "9");
    // Changed, then a move: told, gone from the list, its neighbour shown.
    other.Run("DELETE FROM \"金融機関コード\" WHERE \"金融機関コード\" = 9");
    Type(f, "txt漢字金融機関名", "三つ目");
    dialogs.ExpectMessage(kBankGone);
    Click(f, "cmdNext");
    EXPECT_EQ(Text(f, "txt金融機関コード"), "5");
    EXPECT_EQ(banks(), "2");
    Click(f, "cmdLast");
    EXPECT_EQ(Text(f, "txt金融機関コード"), "17");
    Click(f, "cmdFirst");
    Click(f, "cmdNext");
    EXPECT_EQ(Text(f, "txt金融機関コード"), "17");  // two banks left in the list
    // Deleted: 銀行削除 says so, and the list loses it.
    other.Run("DELETE FROM \"金融機関コード\" WHERE \"金融機関コード\" = 17");
    dialogs.ExpectMessage(kDeleteQuestion, Answer::Yes);
    dialogs.ExpectMessage(kBankGone);
    Click(f, "cmdDelete");
    EXPECT_EQ(Text(f, "txt金融機関コード"), "5");
    EXPECT_EQ(f.CurrentState(), MasterForm::State::Exist);
    // The last one gone: the screen has no banks.
    other.Run("DELETE FROM \"金融機関コード\"");
    dialogs.ExpectMessage(kDeleteQuestion, Answer::Yes);
    dialogs.ExpectMessage(kBankGone);
    Click(f, "cmdDelete");
    EXPECT_EQ(f.CurrentState(), MasterForm::State::None);
    EXPECT_EQ(Text(f, "txt金融機関コード"), "");
  }
  // The branches of the deleted bank 9 are still there and take a new one.
  transfer::frmGinko2 f(m_);
  Type(f, "Text1", "9");
  ASSERT_EQ(Text(f, "txt支店コード"), "1");
  other.Run("DELETE FROM \"支店コード\" WHERE \"支店コード\" = 1");
  Type(f, "txt漢字支店名", "南");
  dialogs.ExpectMessage(kBranchGone);
  Click(f, "cmdLast");
  EXPECT_EQ(Text(f, "txt支店コード"), "2");
  EXPECT_EQ(f.CurrentState(), MasterForm::State::Exist);
  Click(f, "cmdAdd");
  EXPECT_EQ(Text(f, "txt支店コード"), "3");
  Click(f, "cmdUpdate");
  EXPECT_EQ(other.Value("SELECT group_concat(\"支店コード\") FROM \"支店コード\" WHERE "
                        "\"金融機関コード\" = 9"),
            "2,3");
}

// The code boxes take digits only: the input method is off, full-width
// digits that still arrive are narrowed as typed, and a text that is no
// whole number of at most 4 (branch: 3) digits is refused before it is
// stored, with the change dropped. A code of 0 and leading zeros are taken;
// a sign is not.
TEST_F(Masters, ACodeBoxStoresOnlyAWholeNumberOfItsDigits) {
  constexpr const char* kBankCode = "金融機関コードは4桁までの数字で入力してください。データは更新されません";
  constexpr const char* kBranchCode = "支店コードは3桁までの数字で入力してください。データは更新されません";
  struct Case {
    bool branch;
    const char* typed;
    const char* shown;  // the box after typing
    int stored;         // the new code; -1: refused
  } cases[] = {
      {false, "９９９８", "9998", 9998}, {false, "0042", "0042", 42}, {false, "0", "0", 0},
      {false, "inf", "inf", -1},         {false, "nan", "nan", -1},   {false, "1e99", "1e99", -1},
      {false, "-1e9", "-1e9", -1},       {false, "－１", "-1", -1},    {false, "+12", "+12", -1},
      {false, "1.5", "1.5", -1},         {false, "ab", "ab", -1},     {false, "", "", -1},
      {false, "12345", "1234", 1234},    {true, "９９９", "999", 999}, {true, "007", "007", 7},
      {true, "inf", "inf", -1},          {true, "nan", "nan", -1},    {true, "1e9", "1e9", -1},
      {true, "-5", "-5", -1},            {true, "x", "x", -1},
  };
  Banks({{116, "ｳ", "百十六"}});
  Branches(116, {{1, "ﾎﾝﾃﾝ", "本店"}});
  OtherProgram other(DbPath());
  test::ScriptedDialogs dialogs;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.branch ? "branch " : "bank ") + c.typed);
    const std::string table = c.branch ? "支店コード" : "金融機関コード";
    const std::string count = "SELECT count(*) FROM \"" + table + "\"";
    const std::string before = other.Value(count);
    std::unique_ptr<QDialog> f;
    if (c.branch) {
      f = std::make_unique<transfer::frmGinko2>(m_);
      Type(*f, "Text1", "116");
    } else {
      f = std::make_unique<transfer::frmGinko>(m_);
    }
    const char* box = c.branch ? "txt支店コード" : "txt金融機関コード";
    EXPECT_FALSE(Find<QLineEdit>(*f, box)->testAttribute(Qt::WA_InputMethodEnabled));
    Click(*f, "cmdAdd");
    QLineEdit* e = Find<QLineEdit>(*f, box);
    e->selectAll();
    e->del();
    test::TypeText(e, QString::fromUtf8(c.typed));
    EXPECT_EQ(e->text(), QString::fromUtf8(c.shown));
    if (c.stored < 0) dialogs.ExpectMessage(c.branch ? kBranchCode : kBankCode);
    Click(*f, "cmdUpdate");
    if (c.stored < 0) {
      EXPECT_EQ(other.Value(count), before);
      EXPECT_EQ(static_cast<MasterForm*>(f.get())->CurrentState(), MasterForm::State::Exist);
      continue;
    }
    EXPECT_EQ(other.Value(count), std::to_string(std::stoi(before) + 1));
    EXPECT_EQ(other.Value("SELECT max(\"" + std::string(c.branch ? "支店コード" : "金融機関コード") +
                          "\") FROM \"" + table + "\" WHERE rowid = (SELECT max(rowid) FROM \"" +
                          table + "\")"),
              std::to_string(c.stored));
    other.Run("DELETE FROM \"" + table + "\" WHERE rowid = (SELECT max(rowid) FROM \"" + table +
              "\")");
  }
  // An existing bank's code changed to no code: refused on the move, the
  // bank keeps its code; the bank-code box of the branch screen narrows too.
  platform::SetBankDatabasePath(DbPath());  // the lists as stored now
  {
    transfer::frmGinko f(m_);
    ASSERT_EQ(Text(f, "txt金融機関コード"), "116");
    test::TypeText(Find<QLineEdit>(f, "txt金融機関コード"), "e");
    dialogs.ExpectMessage(kBankCode);
    Click(f, "cmdLast");
    EXPECT_EQ(Text(f, "txt金融機関コード"), "116");
    // A code searched for in full-width digits is found.
    dialogs.ExpectInput(QString::fromUtf8("０１１６"));
    Menu(f, "mnuEditFind_0");
    EXPECT_EQ(Text(f, "txt金融機関コード"), "116");
  }
  transfer::frmGinko2 f(m_);
  EXPECT_FALSE(Find<QLineEdit>(f, "Text1")->testAttribute(Qt::WA_InputMethodEnabled));
  Find<QLineEdit>(f, "Text1")->clear();
  test::TypeText(Find<QLineEdit>(f, "Text1"), "１１６");
  EXPECT_EQ(Text(f, "Text1"), "116");
  EXPECT_EQ(Text(f, "txt支店コード"), "1");
}

// Another program that holds the database for a moment is waited for.
TEST_F(Masters, AStoreWaitsForAMomentaryLockOfAnotherProgram) {
  Banks({{5, "ｱ", "第一"}, {17, "ｲ", "第二"}});
  test::ScriptedDialogs dialogs;
  transfer::frmGinko f(m_);
  OtherProgram other(DbPath());
  other.Run("BEGIN IMMEDIATE");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.Run("COMMIT");
  });
  Type(f, "txt漢字金融機関名", "新名");
  Click(f, "cmdNext");
  release.join();
  EXPECT_EQ(Text(f, "txt金融機関コード"), "17");
  EXPECT_EQ(other.Value("SELECT \"漢字金融機関名\" FROM \"金融機関コード\" WHERE rowid = 1"),
            "新名");
}

// A bank database is outside input: one that holds more than the program's
// tables, or more than the bounds, is refused as one that cannot be opened
// (no banks in the lists), named as a damaged file by the first screen that
// uses it, and nothing in it runs or is changed.
TEST_F(Masters, ABankDatabaseThatIsNotOursIsRefusedAndNothingInItRuns) {
  const std::string many = [] {
    std::string sql = "BEGIN;";
    for (int i = 0; i <= platform::kMaxBanks; ++i)
      sql += "INSERT INTO \"金融機関コード\" VALUES (" + std::to_string(100 + i) + ", 'ｱ', '銀');";
    return sql + "COMMIT;";
  }();
  const std::string branches = [] {
    std::string sql = "BEGIN;";
    for (int i = 2; i <= platform::kMaxBranchesPerBank + 1; ++i)  // besides 本店, 1
      sql += "INSERT INTO \"支店コード\" VALUES (5, " + std::to_string(i) + ", 'ｱ', '支店');";
    return sql + "COMMIT;";
  }();
  const struct {
    const char* what;
    std::string sql;
  } cases[] = {
      {"a trigger on かり that deletes the banks",
       "CREATE TRIGGER t AFTER UPDATE ON \"かり\" BEGIN DELETE FROM \"金融機関コード\"; END"},
      {"a view", "CREATE VIEW v AS SELECT * FROM \"金融機関コード\""},
      {"another table", "CREATE TABLE other (x)"},
      {"another column", "ALTER TABLE \"支店コード\" ADD COLUMN x"},
      {"an index on an expression",
       "CREATE INDEX e ON \"金融機関コード\" (lower(\"カナ金融機関名\"))"},
      {"10,001 banks", many},
      {"1,001 branches of one bank", branches},
      {"a kana name of 16 characters",
       "UPDATE \"金融機関コード\" SET \"カナ金融機関名\" = 'ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀ'"},
      {"a kanji name of 256 characters",
       "UPDATE \"支店コード\" SET \"漢字支店名\" = replace(hex(zeroblob(128)), '0', '銀')"},
      {"a row of 8 MB",
       "UPDATE \"金融機関コード\" SET \"漢字金融機関名\" = CAST(zeroblob(8000000) AS TEXT)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(DbPath());
    platform::SetBankDatabasePath(DbPath());
    Banks({{5, "ｱ", "第一"}});
    Branches(5, {{1, "ﾎﾝﾃﾝ", "本店"}});
    platform::DEMain().KariBank();  // the selection record
    {
      OtherProgram other(DbPath());
      other.Run(c.sql);
    }
    platform::SetBankDatabasePath(DbPath());
    test::ScriptedDialogs dialogs;
    dialogs.ExpectMessage(kDamagedDatabase);
    {
      transfer::frmGinko banks(m_);
      EXPECT_EQ(banks.CurrentState(), MasterForm::State::None);
      EXPECT_EQ(Text(banks, "txt金融機関コード"), "");
    }
    {
      transfer::frmGinko2 f(m_);
      EXPECT_EQ(Find<QComboBox>(f, "DataCombo1")->count(), 0);
      QTest::keyClicks(Find<QLineEdit>(f, "Text1"), "5");  // writes the selection record
      EXPECT_EQ(f.CurrentState(), MasterForm::State::None);
    }
    OtherProgram other(DbPath());
    EXPECT_EQ(other.Value("SELECT count(*) FROM \"金融機関コード\" WHERE \"金融機関コード\" = 5"),
              "1");
    EXPECT_EQ(other.Value("SELECT \"銀行\" FROM \"かり\""), "0");
  }
}

// A database whose schema is whole but whose pages are damaged (as a
// recovery brings one back from a bad backup) reads as sound, yet a bank
// edited in it is written into the damaged tree: a row stored beside it is
// overwritten, or an index left lacking a row. Such a file fails SQLite's own
// check and is refused at its opening like any damaged one: the first screen
// names it, the lists stay empty, and neither the bank master's edit nor the
// branch master's choice of a bank writes a byte into it.
TEST_F(Masters, ADatabaseWithDamagedPagesIsRefusedAndNeverWritten) {
  using test::BankDamage;
  const struct {
    const char* what;
    BankDamage damage;
    bool quickCheckSees;  // else only the full check finds it
  } cases[] = {
      {"free-block chain off the page", BankDamage::FreeSpace, true},
      {"a row lying in the free space", BankDamage::RowInFreeSpace, true},
      {"a bank missing from the code index", BankDamage::IndexLacksRow, false},
      {"the free list naming the bank page", BankDamage::FreeListHoldsLivePage, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(DbPath());
    platform::SetBankDatabasePath(DbPath());
    Banks({{1, "ｱ", "第一"}, {2, "ｲ", "第二"}, {3, "ｳ", "第三"}});
    Branches(1, {{1, "ﾎﾝﾃﾝ", "本店"}});
    platform::DEMain().KariBank();  // the selection record
    platform::SetBankDatabasePath({});
    test::DamageBankDatabase(DbPath(), c.damage);
    EXPECT_NE(test::SqliteCheck(DbPath(), "integrity_check"), "ok");
    EXPECT_EQ(test::SqliteCheck(DbPath(), "quick_check") != "ok", c.quickCheckSees);
    const std::string before = dir_.ReadBytes("db.sqlite");

    platform::SetBankDatabasePath(DbPath());
    test::ScriptedDialogs dialogs;
    dialogs.ExpectMessage(kDamagedDatabase);
    {
      transfer::frmGinko f(m_);
      f.show();
      EXPECT_EQ(f.CurrentState(), MasterForm::State::None);
      EXPECT_EQ(Text(f, "txt漢字金融機関名"), "");
      EXPECT_FALSE(Enabled(f, "cmdAdd"));
      // The kana name of the bank shown made longer, then stored by moving on
      // and by closing.
      Type(f, "txtカナ金融機関名", "ﾀﾞｲｲﾁｷﾞﾝｺｳ");
      Click(f, "cmdNext");
      Type(f, "txtカナ金融機関名", "ﾀﾞｲｲﾁ");
      f.close();
    }
    {
      // Named once: the branch master opened next says nothing more.
      transfer::frmGinko2 f(m_);
      f.show();
      QTest::keyClicks(Find<QLineEdit>(f, "Text1"), "1");  // stores the selection record
      EXPECT_EQ(f.CurrentState(), MasterForm::State::None);
      EXPECT_FALSE(Enabled(f, "cmdAdd"));
      f.close();
    }
    platform::SetBankDatabasePath({});
    EXPECT_TRUE(dir_.ReadBytes("db.sqlite") == before) << "the damaged file was written";
    for (const char* journal : {"-journal", "-wal", "-shm"})
      EXPECT_FALSE(std::filesystem::exists(DbPath() + journal)) << journal;
  }
}

// A file that is there is never given tables; where none is, an empty
// database is made.
// A replaced db2.sqlite may hold a NUL inside a name. Every reader takes a
// text the one way, up to that NUL: the branch master, the transfer walk's
// one pass over the branch table and the account lookup give the same names,
// so the walk finds the employee of that branch; and the row can still be
// changed and deleted (it is compared as it was read).
TEST_F(Masters, ANameWithANulInsideIsReadAlikeByEveryReader) {
  Banks({{9, "ﾐﾂｲ", "三井"}});
  Branches(9, {{1, "ﾎﾝﾃﾝ", "本店"}, {2, "ｼﾌﾞﾔ", "渋谷"}});
  {
    OtherProgram other(DbPath());
    // 本店 NUL 東 and ﾎﾝﾃﾝ NUL ｱ, written as UTF-8 bytes.
    other.Run("UPDATE \"支店コード\" SET \"漢字支店名\" = CAST(X'E69CACE5BA9700E69DB1' AS TEXT), "
              "\"カナ支店名\" = CAST(X'EFBE8EEFBE9DEFBE83EFBE9D00EFBDB1' AS TEXT) "
              "WHERE \"支店コード\" = 1");
  }
  platform::BankDatabase& db = platform::DEMain();
  db.LoadBranches(9);
  platform::Recordset& branches = db.rsCHSUBCMD();
  ASSERT_EQ(branches.RecordCount(), 2);
  branches.MoveFirst();
  EXPECT_EQ(branches.Value("漢字支店名"), "本店");
  EXPECT_EQ(branches.Value("カナ支店名"), "ﾎﾝﾃﾝ");

  std::unordered_map<int64_t, std::vector<platform::BankDatabase::BranchRow>> all;
  ASSERT_TRUE(db.ReadBranches([](int64_t, std::string_view) { return true; }, all));
  ASSERT_EQ(all[9].size(), 2u);
  for (size_t i = 0; i < all[9].size(); ++i) {
    branches.MoveTo(static_cast<int>(i));
    EXPECT_EQ(all[9][i].Kanji, branches.Value("漢字支店名")) << i;
    EXPECT_EQ(all[9][i].Kana, branches.Value("カナ支店名")) << i;
    EXPECT_EQ(all[9][i].Code, branches.IntValue("支店コード")) << i;
  }

  core::StaffRecord s;
  s.PayeeBankName = "三井";
  s.PayeeBranchName = "本店";  // as the branch master offers it
  const auto walked = transfer::TransferWalk(db, {s});
  ASSERT_TRUE(walked);
  ASSERT_EQ(walked->size(), 1u);
  EXPECT_EQ((*walked)[0].Branch.Kanji, "本店");
  EXPECT_EQ((*walked)[0].Branch.Kana, "ﾎﾝﾃﾝ");
  const auto account = transfer::FindAccountRows(db, "三井", "本店");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->Branch.Kana, (*walked)[0].Branch.Kana);

  db.LoadBranches(9);
  branches.MoveFirst();
  branches.SetValue("カナ支店名", "ﾎﾝﾃﾝ2");
  EXPECT_TRUE(branches.Update()) << branches.LastError();
  EXPECT_EQ(OtherProgram(DbPath()).Value(
                "SELECT \"カナ支店名\" FROM \"支店コード\" WHERE \"支店コード\" = 1"),
            "ﾎﾝﾃﾝ2");
  EXPECT_TRUE(branches.Delete()) << branches.LastError();
  db.LoadBranches(9);
  EXPECT_EQ(db.rsCHSUBCMD().RecordCount(), 1);
}

TEST_F(Masters, AFileThatIsThereIsNotGivenTables) {
  dir_.WriteBytes("empty.sqlite", "");
  const std::string empty = (dir_.Drive() / "empty.sqlite").string();
  platform::BankDatabase db;
  EXPECT_FALSE(db.Open(empty));
  EXPECT_EQ(std::filesystem::file_size(empty), 0u);

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &raw), SQLITE_OK);
  sqlite3_exec(raw, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  EXPECT_FALSE(db.Open(DbPath()));
  EXPECT_EQ(OtherProgram(DbPath()).Value("SELECT count(*) FROM sqlite_schema"), "1");

  const std::string fresh = (dir_.Drive() / "fresh.sqlite").string();
  EXPECT_TRUE(db.Open(fresh));
  db.Close();
  EXPECT_TRUE(db.Open(fresh));
}

// A database made by another program with the given table definitions, and
// bank 5 with its head office in it.
void MakeDatabase(const std::string& path, const std::string& schema) {
  sqlite3* made = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &made), SQLITE_OK);
  sqlite3_close(made);
  OtherProgram other(path);
  other.Run(schema);
  other.Run("INSERT INTO \"金融機関コード\" VALUES (5, 'ｱ', '第一')");
  other.Run("INSERT INTO \"支店コード\" VALUES (5, 1, 'ﾎﾝﾃﾝ', '本店')");
}

// The program's own table definitions, as the database it makes holds them.
std::string OwnSchema(const std::string& scratch) {
  {
    platform::BankDatabase db;
    EXPECT_TRUE(db.Open(scratch));
  }
  OtherProgram own(scratch);
  std::string sql;
  for (const char* table : {"金融機関コード", "支店コード", "かり"})
    sql +=
        own.Value(std::string("SELECT sql FROM sqlite_schema WHERE name = '") + table + "'") + ";";
  return sql;
}

// A key whose conflict clause says REPLACE deletes the bank or branch that
// holds a code when another is stored with it: such a database is refused,
// and in the program's own a second bank or branch of a code is a duplicate.
TEST_F(Masters, AKeyThatReplacesInsteadOfRefusingADuplicateIsNotOurs) {
  const std::string own = OwnSchema((dir_.Drive() / "own.sqlite").string());
  auto replaced = [&own](const std::string& key) {
    std::string sql = own;
    const size_t at = sql.find(key);
    EXPECT_NE(at, std::string::npos) << key;
    return sql.insert(at + key.size(), " ON CONFLICT REPLACE");
  };
  const struct {
    const char* what;
    std::string schema;
    bool ours;
  } cases[] = {
      {"the program's own", own, true},
      {"the bank key replaces", replaced("INTEGER NOT NULL UNIQUE"), false},
      {"the branch key replaces", replaced("UNIQUE (\"金融機関コード\", \"支店コード\")"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(DbPath());
    MakeDatabase(DbPath(), c.schema);
    platform::BankDatabase db;
    ASSERT_EQ(db.Open(DbPath()), c.ours);
    if (c.ours) {
      EXPECT_FALSE(db.InsertBank(5, "ｲ", "別"));
      EXPECT_FALSE(db.InsertBranch(5, 1, "ｲ", "別"));
    }
    db.Close();
    OtherProgram other(DbPath());
    EXPECT_EQ(other.Value("SELECT \"漢字金融機関名\" FROM \"金融機関コード\""), "第一");
    EXPECT_EQ(other.Value("SELECT \"漢字支店名\" FROM \"支店コード\""), "本店");
  }
}

// The database's name is never followed as a link (its folder may be one:
// the data folder may be kept elsewhere), and a file refused is closed
// without a byte written into it, a write-ahead log it brought included.
TEST_F(Masters, TheDatabaseFollowsNoLinkAndARefusedFileIsNeverWritten) {
  const std::string own = OwnSchema((dir_.Drive() / "own.sqlite").string());
  const std::filesystem::path elsewhere = dir_.Drive() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  const std::string other = (elsewhere / "db2.sqlite").string();
  MakeDatabase(other, own);
  const std::string before = dir_.ReadBytes("elsewhere/db2.sqlite");
  std::filesystem::create_symlink(other, DbPath());
  {
    platform::BankDatabase db;
    EXPECT_FALSE(db.Open(DbPath()));
  }
  EXPECT_EQ(dir_.ReadBytes("elsewhere/db2.sqlite"), before);
  // Through a linked folder the file itself is opened.
  std::filesystem::create_directory_symlink(elsewhere, dir_.Drive() / "linked");
  {
    platform::BankDatabase db;
    EXPECT_TRUE(db.Open((dir_.Drive() / "linked" / "db2.sqlite").string()));
  }

  // A file in write-ahead mode whose log holds a table of its own.
  const std::string wal = (dir_.Drive() / "wal.sqlite").string();
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(wal.c_str(), &raw), SQLITE_OK);
    int set = 0;
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &set);
    for (const std::string& sql :
         {std::string("PRAGMA journal_mode = WAL"), std::string("PRAGMA wal_autocheckpoint = 0"),
          own, std::string("CREATE TABLE other (x)")})
      ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(raw);
  }
  ASSERT_TRUE(std::filesystem::exists(wal + "-wal"));
  const std::string file = dir_.ReadBytes("wal.sqlite");
  const std::string log = dir_.ReadBytes("wal.sqlite-wal");
  {
    platform::BankDatabase db;
    EXPECT_FALSE(db.Open(wal));
  }
  EXPECT_EQ(dir_.ReadBytes("wal.sqlite"), file);
  EXPECT_EQ(dir_.ReadBytes("wal.sqlite-wal"), log);
}

// What the screens store stays within what the program reads again: at the
// bounds the file opens, and a bank beyond them is not stored.
TEST_F(Masters, AtItsBoundsTheDatabaseOpensAndTheScreenStoresNothingBeyond) {
  platform::BankDatabase& db = platform::DEMain();
  db.Begin();
  for (int i = 0; i < platform::kMaxBanks; ++i) db.InsertBank(i, "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ", "銀");
  for (int i = 0; i < platform::kMaxBranchesPerBank; ++i) db.InsertBranch(0, i, "ｱ", "支店");
  db.Commit();
  {
    OtherProgram other(DbPath());
    std::string kanji;
    for (int i = 0; i < platform::kMaxKanjiName; ++i) kanji += "銀";
    other.Run("UPDATE \"金融機関コード\" SET \"漢字金融機関名\" = '" + kanji + "' WHERE rowid = 1");
  }
  platform::SetBankDatabasePath(DbPath());
  ASSERT_TRUE(platform::DEMain().IsConnected());
  test::ScriptedDialogs dialogs;
  {
    transfer::frmGinko f(m_);
    EXPECT_EQ(f.CurrentState(), MasterForm::State::Exist);
    // Every code of 4 digits is taken: the next one has 5.
    Click(f, "cmdAdd");
    dialogs.ExpectMessage(
        "金融機関コードは4桁までの数字で入力してください。データは更新されません");
    Click(f, "cmdUpdate");
    // A typed name longer than the bound is cut at it.
    Click(f, "cmdFirst");
    Type(f, "txt漢字金融機関名", QString(300, QChar(0x9280)));
    Click(f, "cmdNext");
  }
  platform::SetBankDatabasePath(DbPath());
  EXPECT_TRUE(platform::DEMain().IsConnected());
  EXPECT_EQ(platform::DEMain().rsBKCMD().RecordCount(), platform::kMaxBanks);
}

}  // namespace
}  // namespace transfertest
