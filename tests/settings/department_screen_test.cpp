// The department master: departments inserted, renamed, moved and deleted
// with their folders; the Zengin details; the address and postal lookup.
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QRadioButton>

#include "SettingsFixture.h"
#include "core/DeptRename.h"
#include "core/files/GlobalFiles.h"
#include "core/files/LearnedListFiles.h"
#include "screenkit/FormKit.h"
#include "settings/SettingsRules.h"
#include "settings/frmtenpo.h"
#include "support/DamagedBankDatabase.h"
#include "support/Typing.h"

namespace settingstest {
namespace {

using platform::Answer;

class DepartmentScreen : public SettingsFixture {
 protected:
  core::DataModel Saved() {
    core::DataModel d;
    EXPECT_EQ(core::LoadDepartments(dir_.DataRoot() / "rozive.dat", d), core::FileResult::Ok);
    return d;
  }
  void Insert(frmtenpo& f, const QString& name) {
    Type(f, "Text1", name);
    ASSERT_TRUE(Find<QPushButton>(f, "cmdname_0")->isEnabled());
    Click(f, "cmdname_0");
  }
  // The box emptied with keys and `text` typed into it key by key.
  static void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    test::TypeText(box, text);
  }
  // 挿入 of `name` as a user types it.
  static void InsertTyped(frmtenpo& f, const QString& name) {
    TypeInto(Find<QLineEdit>(f, "Text1"), name);
    QTest::mouseClick(Find<QPushButton>(f, "cmdname_0"), Qt::LeftButton);
  }
  // What refuses a name that is `other`'s apart from letter case.
  static QString TwinOf(const QString& other) {
    return QString::fromUtf8("「") + other +
           QString::fromUtf8(
               "」と大文字・小文字だけが違う名前があります。USBメモリなどでは同じ名前として扱われるため、"
               "この名前は使えません。");
  }
};

TEST_F(DepartmentScreen, InsertCreatesFoldersAndPutsTheNewDepartmentBeforeTheSelectedOne) {
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  EXPECT_TRUE(Items(f, "List1").isEmpty());
  Insert(f, "本店");
  EXPECT_EQ(Items(f, "List1"), QStringList{"本店"});
  // The first department is selected and shown after the list is rebuilt.
  Insert(f, "駅前店");
  EXPECT_EQ(Items(f, "List1"), (QStringList{"駅前店", "本店"}));
  EXPECT_TRUE(Exists("本店"));
  EXPECT_TRUE(Exists("駅前店"));
  EXPECT_EQ(m_.Departments[1].DeptId, 2);
  EXPECT_EQ(m_.Departments[0].DeptId, 4);  // IDs two apart
  EXPECT_EQ(m_.LastDeptId, 4);
  EXPECT_EQ(f.ListDirty(), 1);
  EXPECT_TRUE(Text(f, "Text1").isEmpty());
  // Closing asks, and Yes writes the master and the counters.
  dialogs.ExpectMessage("部署（支払い元）データに変更があります。保存しますか？", Answer::Yes,
                        platform::Buttons::YesNoCancel, platform::Icon::Question, "保存確認");
  Click(f, "Command6");
  EXPECT_EQ(Saved().DeptNames, (std::vector<std::string>{"駅前店", "本店"}));
  core::IdCounters ids;
  ASSERT_EQ(core::LoadIdCounters(dir_.DataRoot() / "ttid.dat", ids), core::FileResult::Ok);
  EXPECT_EQ(ids.LastDeptId, 4);
}

TEST_F(DepartmentScreen, RefusesDuplicateAndUnsafeNamesWithoutChangingAnything) {
  MakeDepartments({"本店"});
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  struct Case {
    QString name;
    const char* message;
  };
  for (const Case& c :
       {Case{"本店", settings::kSameName}, Case{"../外", settings::kBadFolderName},
        Case{"a/b", settings::kBadFolderName}, Case{"店 ", settings::kBadFolderName},
        // rozive.dat could not hold it: refused before a folder is made.
        Case{"寿司\U0001F363店", settings::kUnencodableName}}) {
    dialogs.ExpectMessage(QString::fromUtf8(c.message));
    Insert(f, c.name);
    EXPECT_EQ(Items(f, "List1"), QStringList{"本店"}) << c.name.toStdString();
  }
  EXPECT_EQ(f.ListDirty(), 0);
  EXPECT_FALSE(Exists("寿司\U0001F363店"));
  // A comma typed into the name box is removed at once.
  Type(f, "Text1", "東,京，店");
  EXPECT_EQ(Text(f, "Text1"), "東京店");
}

TEST_F(DepartmentScreen, NamesAreKeptAsTheFilesGiveThemBackOrRefused) {
  // CP932 gives nine characters back as others and cannot hold tag
  // characters: the folder must carry the name rozive.dat gives back.
  struct Case {
    const char* typed;
    const char* kept;  // nullptr: refused with `message`
    const char* message;
  };
  const Case cases[] = {
      {"店舗〜駅前", "店舗～駅前", nullptr},  {"A−B", "A－B", nullptr},
      {"A—B", "A―B", nullptr},                {"A‖B", "A∥B", nullptr},
      {"¢店", "￠店", nullptr},               {"£店", "￡店", nullptr},
      {"¬店", "￢店", nullptr},               {"‾店", "~店", nullptr},
      {"¥店", nullptr, settings::kBadFolderName},  // stored as "\\"
      {"店\U000E0041", nullptr, settings::kUnencodableName}};
  test::ScriptedDialogs dialogs;
  {
    frmtenpo f(m_);
    for (const Case& c : cases) {
      if (c.message) dialogs.ExpectMessage(QString::fromUtf8(c.message));
      Insert(f, QString::fromUtf8(c.typed));
    }
    dialogs.ExpectMessage("部署（支払い元）データに変更があります。保存しますか？", Answer::Yes,
                          platform::Buttons::YesNoCancel, platform::Icon::Question, "保存確認");
    Click(f, "Command6");
  }
  // The next start: every department read back has its folder.
  const core::DataModel saved = Saved();
  size_t kept = 0;
  for (const Case& c : cases) {
    if (!c.kept) continue;
    ++kept;
    EXPECT_NE(std::find(saved.DeptNames.begin(), saved.DeptNames.end(), c.kept),
              saved.DeptNames.end())
        << c.typed;
    EXPECT_TRUE(Exists(c.kept)) << c.typed;
    EXPECT_FALSE(Exists(c.typed)) << c.typed;
  }
  EXPECT_EQ(saved.DeptNames.size(), kept);
}

TEST_F(DepartmentScreen, NewIdIsTheLargerOfCounterAndHighestIdPlusTwo) {
  struct Case {
    int32_t last, highest, expected;
  };
  for (const Case& c : {Case{7, 4, 9}, Case{3, 10, 12}, Case{0, 0, 2}}) {
    core::DataModel m;
    m.LastDeptId = c.last;
    core::DepartmentRecord d;
    d.DeptId = c.highest;
    m.Departments.push_back(d);
    EXPECT_EQ(settings::IssueDeptId(m), c.expected);
    EXPECT_EQ(m.LastDeptId, c.expected);
  }
}

TEST_F(DepartmentScreen, ButtonsWaitForAClickAndMovesCarryTheWholeRecord) {
  MakeDepartments({"A", "B", "C"});
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  EXPECT_EQ(f.SelectedIndex(), 0);
  EXPECT_FALSE(Find<QPushButton>(f, "cmdname_1")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>(f, "Command4_0")->isEnabled());
  ClickRow(f, 2);
  EXPECT_TRUE(Find<QPushButton>(f, "cmdname_1")->isEnabled());
  Type(f, "Text2_1", "03-1234");
  Click(f, "Command4_2");  // ≫ to the top
  EXPECT_EQ(Items(f, "List1"), (QStringList{"C", "A", "B"}));
  EXPECT_EQ(f.SelectedIndex(), 0);
  EXPECT_EQ(m_.Departments[0].DeptId, 3);
  EXPECT_EQ(m_.Departments[0].Telephone, "03-1234");
  EXPECT_EQ(Text(f, "Text2_1"), "03-1234");
  Click(f, "Command4_1");  // ∨
  EXPECT_EQ(Items(f, "List1"), (QStringList{"A", "C", "B"}));
  Click(f, "Command4_3");  // ≪
  EXPECT_EQ(Items(f, "List1"), (QStringList{"A", "B", "C"}));
  Click(f, "Command4_1");  // ∨ on the last: nothing moves, still changed
  EXPECT_EQ(Items(f, "List1"), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(f.ListDirty(), 1);
  // いいえ then はい drops every change.
  dialogs.ExpectMessage("部署（支払い元）データに変更があります。保存しますか？", Answer::No);
  dialogs.ExpectMessage("本当に保存しませんか？保存しない場合は「はい」を押してください",
                        Answer::Yes);
  Click(f, "Command6");
  EXPECT_EQ(m_.DeptNames, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(m_.Departments[2].Telephone, "");
}

// An input method types digits full-width: the Zengin header's digit fields
// and the branch code take them half-width as they are typed, so the
// department file, the Zengin file and the transfer list carry the same
// digits; the telephone stays as typed.
TEST_F(DepartmentScreen, FullWidthDigitsInTheNumberBoxesAreStoredHalfWidth) {
  MakeDepartments({"A"});
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  ClickRow(f, 0);
  struct {
    const char* box;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"Text3", "１２３４５６７８９０", "1234567890"},  // 会社コード
      {"Text6", "１２３４５６７", "1234567"},           // 口座番号
      {"Text5", "０１０", "010"},                       // 支店コード
      {"Text2_1", "０３－１２３４", "０３－１２３４"},  // the telephone
  };
  for (const auto& c : cases) {
    auto* box = Find<QLineEdit>(f, c.box);
    box->selectAll();
    test::TypeText(box, QString::fromUtf8(c.typed));
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.box;
  }
  ASSERT_TRUE(f.Hozon());
  const core::DepartmentRecord d = Saved().Departments[0];
  EXPECT_EQ(d.CompanyCode, "1234567890");
  EXPECT_EQ(d.AccountNumber, "1234567");
  EXPECT_EQ(d.BranchCode, "010");
  EXPECT_EQ(d.Telephone, "０３－１２３４");
}

TEST_F(DepartmentScreen, RenameMovesTheFolderAndSavesAtOnce) {
  MakeDepartments({"A", "B"});
  dir_.WriteBytes("qxvemo/B/meibo.dat", "0\r\n");
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  frmtenpo f(m_);
  ClickRow(f, 1);
  dialogs.ExpectMessage(
      "名前を変更しても過去のデータはそのまま維持されます\r"
      "異なる項目にする場合は「削除」「挿入」を行ってください。",
      Answer::Ok);
  modal.Once("frmMeibo", [](QDialog& d) {
    EXPECT_EQ(Find<QLineEdit>(d, "Text1")->text(), "B");
    Find<QLineEdit>(d, "Text1")->setText("新B");
    Click(d, "Command1");
    return QDialog::Accepted;
  });
  Click(f, "cmdname_2");
  EXPECT_EQ(Items(f, "List1"), (QStringList{"A", "新B"}));
  EXPECT_FALSE(Exists("B"));
  EXPECT_TRUE(Exists("新B/meibo.dat"));
  EXPECT_EQ(Saved().DeptNames, (std::vector<std::string>{"A", "新B"}));
  // The screen counts as changed again, so closing asks once more.
  EXPECT_EQ(f.ListDirty(), 1);

  // A rename onto another department's name, or a name that cannot be a
  // folder, changes nothing.
  ClickRow(f, 0);
  dialogs.ExpectMessage("これまでの変更を保存します。よろしいですか？", Answer::Yes);
  dialogs.ExpectMessage(
      "名前を変更しても過去のデータはそのまま維持されます\r"
      "異なる項目にする場合は「削除」「挿入」を行ってください。",
      Answer::Ok);
  dialogs.ExpectMessage(settings::kBadFolderName);
  modal.Once("frmMeibo", [](QDialog& d) {
    Find<QLineEdit>(d, "Text1")->setText("x:y");
    Click(d, "Command1");
    return QDialog::Accepted;
  });
  Click(f, "cmdname_2");
  EXPECT_TRUE(Exists("A"));
  EXPECT_EQ(m_.DeptNames[0], "A");
}

// A USB stick does not tell letter case apart, ASCII or full-width: a name
// that is another department's there is refused where it is typed, new or
// renamed. Full-width letters are other letters than ASCII ones, and a
// department may change the case of its own name.
TEST_F(DepartmentScreen, ANameThatIsAnothersApartFromLetterCaseIsRefused) {
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  frmtenpo f(m_);
  auto insert = [&](const QString& name) { InsertTyped(f, name); };
  auto twinOf = [](const char* other) { return TwinOf(QString::fromUtf8(other)); };
  auto typeInto = TypeInto;
  insert("Shop");
  dialogs.ExpectMessage(twinOf("Shop"));
  insert("SHOP");
  dialogs.ExpectMessage(twinOf("Shop"));
  insert("shop");
  insert("ＳＨＯＰ");
  dialogs.ExpectMessage(twinOf("ＳＨＯＰ"));
  insert("ｓｈｏｐ");
  dialogs.ExpectMessage(twinOf("ＳＨＯＰ"));
  insert("Ｓｈｏｐ");
  EXPECT_EQ(Items(f, "List1"), (QStringList{"ＳＨＯＰ", "Shop"}));
  for (const char* name : {"SHOP", "shop", "ｓｈｏｐ", "Ｓｈｏｐ"}) EXPECT_FALSE(Exists(name)) << name;

  // Renamed: ＳＨＯＰ to "sHoP" is refused; Shop to "SHOP" is its own name.
  const QString warning = QString::fromUtf8(
      "名前を変更しても過去のデータはそのまま維持されます\r"
      "異なる項目にする場合は「削除」「挿入」を行ってください。");
  auto rename = [&](int row, const QString& name) {
    ClickRow(f, row);
    modal.Once("frmMeibo", [&typeInto, name](QDialog& d) {
      typeInto(Find<QLineEdit>(d, "Text1"), name);
      QTest::mouseClick(Find<QPushButton>(d, "Command1"), Qt::LeftButton);
      return QDialog::Accepted;
    });
    QTest::mouseClick(Find<QPushButton>(f, "cmdname_2"), Qt::LeftButton);
  };
  dialogs.ExpectMessage("これまでの変更を保存します。よろしいですか？", Answer::Yes)
      .ExpectMessage(warning, Answer::Ok)
      .ExpectMessage(twinOf("Shop"));
  rename(0, "sHoP");
  EXPECT_EQ(Items(f, "List1"), (QStringList{"ＳＨＯＰ", "Shop"}));
  EXPECT_TRUE(Exists("ＳＨＯＰ"));
  dialogs.ExpectMessage("これまでの変更を保存します。よろしいですか？", Answer::Yes)
      .ExpectMessage(warning, Answer::Ok);
  rename(1, "SHOP");
  EXPECT_EQ(Items(f, "List1"), (QStringList{"ＳＨＯＰ", "SHOP"}));
  EXPECT_EQ(Saved().DeptNames, (std::vector<std::string>{"ＳＨＯＰ", "SHOP"}));
  EXPECT_TRUE(Exists("SHOP"));
  EXPECT_FALSE(Exists("Shop"));
}

// Letters of every script that a stick folds (exFAT's up-case table):
// Greek, Roman numerals and Cyrillic as CP932 holds them.
TEST_F(DepartmentScreen, ANameThatIsAnothersApartFromCaseInAnyScriptIsRefused) {
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  const std::pair<const char*, const char*> pairs[] = {
      {"Αチーム", "αチーム"}, {"Ⅰ工場", "ⅰ工場"}, {"Москва", "МОСКВА"}};
  QStringList taken;
  for (const auto& [first, second] : pairs) {
    InsertTyped(f, QString::fromUtf8(first));
    taken.prepend(QString::fromUtf8(first));
    dialogs.ExpectMessage(TwinOf(QString::fromUtf8(first)));
    InsertTyped(f, QString::fromUtf8(second));
    EXPECT_EQ(Items(f, "List1"), taken) << second;
    EXPECT_FALSE(Exists(second)) << second;
  }
}

// A deleted department's folder stays, and is copied with the data folder:
// a new name apart from its by case only would be one folder with it on a
// stick, and is refused naming it. Its very name takes it over, as before.
TEST_F(DepartmentScreen, AFolderADeletedDepartmentLeftRefusesItsCaseVariantsAndIsTakenOver) {
  MakeDepartments({"Shop", "本店"});
  dir_.WriteBytes("qxvemo/Shop/meibo.dat", "0\r\n");
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  ClickRow(f, 0);
  dialogs.ExpectMessage("削除すると給料計算等のデータも変わってしまいます。本当に削除しますか？",
                        Answer::Ok)
      .ExpectMessage("本当に削除しますか？", Answer::Ok);
  QTest::mouseClick(Find<QPushButton>(f, "cmdname_1"), Qt::LeftButton);
  ASSERT_EQ(Items(f, "List1"), QStringList{"本店"});
  const QString folderTwin = QString::fromUtf8(
      "「Shop」と大文字・小文字だけが違う名前のフォルダがデータフォルダにあります。USBメモリなどでは"
      "同じ名前として扱われるため、この名前は使えません。");
  for (const char* variant : {"SHOP", "shop"}) {
    dialogs.ExpectMessage(folderTwin);
    InsertTyped(f, variant);
    EXPECT_EQ(Items(f, "List1"), QStringList{"本店"}) << variant;
    EXPECT_FALSE(Exists(variant)) << variant;
  }
  InsertTyped(f, "Shop");
  EXPECT_EQ(Items(f, "List1"), (QStringList{"Shop", "本店"}));
  EXPECT_EQ(dir_.ReadBytes("qxvemo/Shop/meibo.dat"), "0\r\n");
}

TEST_F(DepartmentScreen, ARenameCutShortIsFinishedOrUndoneAtTheNextStart) {
  MakeDepartments({"A", "B"});
  dir_.WriteBytes("qxvemo/B/meibo.dat", "0\r\n");
  struct Case {
    settings::RenameStop stop;
    bool finished;  // rozive.dat was saved with the new name
  };
  for (const Case& c : {Case{settings::RenameStop::Recorded, false},
                        Case{settings::RenameStop::FolderMoved, false},
                        Case{settings::RenameStop::Saved, true}}) {
    core::DataModel m;
    m.DataDrive = m_.DataDrive;
    ASSERT_EQ(settings::LoadDepartmentTable(m), core::FileResult::Ok);
    const std::string before = m.DeptNames[1];
    const std::string after = before + "x";
    core::FileResult saved;
    ASSERT_EQ(settings::RenameDepartment(m, 1, after, saved, c.stop), settings::DeptChange::Done);
    EXPECT_TRUE(Exists(core::kDeptRenameFile));
    core::FinishDeptRename(m);  // the next start
    const std::string kept = c.finished ? after : before;
    EXPECT_EQ(Saved().DeptNames[1], kept) << static_cast<int>(c.stop);
    EXPECT_TRUE(Exists(kept + "/meibo.dat")) << static_cast<int>(c.stop);
    EXPECT_FALSE(Exists(c.finished ? before : after)) << static_cast<int>(c.stop);
    EXPECT_FALSE(Exists(core::kDeptRenameFile));
  }
  // A rename that runs whole leaves no record behind.
  ASSERT_EQ(settings::LoadDepartmentTable(m_), core::FileResult::Ok);
  core::FileResult saved;
  ASSERT_EQ(settings::RenameDepartment(m_, 0, "C", saved), settings::DeptChange::Done);
  EXPECT_EQ(saved, core::FileResult::Ok);
  EXPECT_FALSE(Exists(core::kDeptRenameFile));
}

TEST_F(DepartmentScreen, DeleteAsksTwiceAndKeepsTheFolder) {
  MakeDepartments({"A", "B"});
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  ClickRow(f, 0);
  dialogs.ExpectMessage("削除すると給料計算等のデータも変わってしまいます。本当に削除しますか？",
                        Answer::Ok, platform::Buttons::OkCancel, platform::Icon::Critical, "削除");
  dialogs.ExpectMessage("本当に削除しますか？", Answer::Cancel);
  Click(f, "cmdname_1");
  EXPECT_EQ(Items(f, "List1"), (QStringList{"A", "B"}));
  dialogs.ExpectMessage("削除すると給料計算等のデータも変わってしまいます。本当に削除しますか？",
                        Answer::Ok);
  dialogs.ExpectMessage("本当に削除しますか？", Answer::Ok);
  Click(f, "cmdname_1");
  EXPECT_EQ(Items(f, "List1"), QStringList{"B"});
  EXPECT_TRUE(Exists("A"));
  // A department of the same name inserted later takes the old folder over.
  Insert(f, "A");
  EXPECT_EQ(Items(f, "List1"), (QStringList{"A", "B"}));
  dialogs.ExpectMessage("部署（支払い元）データに変更があります。保存しますか？", Answer::Cancel);
  Click(f, "Command6");
  EXPECT_EQ(f.ListDirty(), 1);
  EXPECT_TRUE(Saved().DeptNames.size() == 2);  // the file was never rewritten
}

TEST_F(DepartmentScreen, DetailsAreStoredIntoTheShownDepartmentAndWarnWithoutOne) {
  MakeDepartments({"A", "B"});
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  ClickRow(f, 0);
  Type(f, "Text3", "12345678901");  // at most 10 characters
  Type(f, "Text6", "1234567");
  Type(f, "Text2_5", "ｶ)ﾃｽﾄ,");
  Click(f, "Option1_1");
  Pick(f, "Combo1", 1);
  ClickRow(f, 1);
  const core::DepartmentRecord& a = m_.Departments[0];
  EXPECT_EQ(a.CompanyCode, "1234567890");
  EXPECT_EQ(a.AccountNumber, "1234567");
  EXPECT_EQ(a.CompanyKanaName, "ｶ)ﾃｽﾄ");
  EXPECT_EQ(a.TransferKind, 2);
  EXPECT_EQ(a.AccountType, 1);
  // B, never given a kind, keeps the option shown before and stores it when left.
  EXPECT_TRUE(Find<QRadioButton>(f, "Option1_1")->isChecked());
  ClickRow(f, 0);
  EXPECT_EQ(m_.Departments[1].TransferKind, 2);
}

TEST_F(DepartmentScreen, DetailClicksWarnWhenTheListIsEmpty) {
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  dialogs.ExpectMessage(
      "部署が選択されていません。左のリストの中から部署を選択してから記述を行ってください。");
  QTest::mouseClick(Find<QLineEdit>(f, "Text3"), Qt::LeftButton);
  dialogs.ExpectMessage(
      "部署が選択されていません。左のリストの中から部署を選択してから記述を行ってください。");
  Click(f, "Option1_0");
  // Typing into the bank and branch names starts with a click into their text.
  for (const char* combo : {"DataCombo1", "DataCombo5"}) {
    dialogs.ExpectMessage(
        "部署が選択されていません。左のリストの中から部署を選択してから記述を行ってください。");
    QTest::mouseClick(Find<QComboBox>(f, combo)->lineEdit(), Qt::LeftButton);
  }
}

TEST_F(DepartmentScreen, BankAndBranchCombosFillTheCodeBoxes) {
  {
    platform::BankDatabase db;
    ASSERT_TRUE(db.Open((dir_.Drive() / "db2.sqlite").string()));
    ASSERT_TRUE(db.InsertBank(5, "ﾐﾂﾋﾞｼ", "三菱"));
    ASSERT_TRUE(db.InsertBank(9, "ﾐﾂｲ", "三井"));
    ASSERT_TRUE(db.InsertBranch(9, 101, "ﾎﾝﾃﾝ", "本店"));
    ASSERT_TRUE(db.InsertBranch(9, 102, "ｼﾌﾞﾔ", "渋谷"));
    ASSERT_TRUE(db.InsertBranch(5, 1, "ﾎﾝﾃﾝ", "本店"));
  }
  platform::ResetDEMain();
  MakeDepartments({"A"});
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  ClickRow(f, 0);
  EXPECT_EQ(Items(f, "DataCombo1"), (QStringList{"三菱", "三井"}));
  Pick(f, "DataCombo1", 1);
  EXPECT_EQ(Text(f, "Text4"), "9");
  EXPECT_EQ(Items(f, "DataCombo5"), (QStringList{"本店", "渋谷"}));
  Pick(f, "DataCombo5", 1);
  EXPECT_EQ(Text(f, "Text5"), "102");
  EXPECT_EQ(platform::DEMain().KariBank(), 9);
  EXPECT_EQ(platform::DEMain().KariBranch(), 102);
  // A code typed by hand reloads the branch list.
  Type(f, "Text4", "5");
  EXPECT_EQ(Items(f, "DataCombo5"), QStringList{"本店"});
  ASSERT_TRUE(f.Hozon());
  EXPECT_EQ(Saved().Departments[0].BankName, "三井");
  EXPECT_EQ(Saved().Departments[0].BankCode, "5");
  EXPECT_EQ(Saved().Departments[0].BranchCode, "102");
}

// A bank database whose pages are damaged (its schema whole) is named when
// the screen opens; its lists stay empty, and neither a bank code typed
// (which stores the last choice in it) nor the department's save writes into
// the file. The code typed is kept in the department.
TEST_F(DepartmentScreen, ABankDatabaseWithDamagedPagesIsNamedAndNeverWritten) {
  const std::string path = (dir_.Drive() / "db2.sqlite").string();
  {
    platform::BankDatabase db;
    ASSERT_TRUE(db.Open(path));
    ASSERT_TRUE(db.InsertBank(5, "ﾐﾂﾋﾞｼ", "三菱"));
    ASSERT_TRUE(db.InsertBank(9, "ﾐﾂｲ", "三井"));
    ASSERT_TRUE(db.InsertBranch(9, 101, "ﾎﾝﾃﾝ", "本店"));
    db.KariBank();  // the selection record
  }
  platform::ResetDEMain();
  test::DamageBankDatabase(path, test::BankDamage::RowInFreeSpace);
  const std::string before = dir_.ReadBytes("db2.sqlite");
  MakeDepartments({"A"});
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage(
      "ファイル（db2.sqlite）が壊れている可能性があるため読み込めませんでした。"
      "このファイルには書き込みません。システム管理者までご連絡ください。");
  {
    frmtenpo f(m_);
    ClickRow(f, 0);
    EXPECT_EQ(Items(f, "DataCombo1"), QStringList{});
    Type(f, "Text4", "9");
    EXPECT_EQ(Items(f, "DataCombo5"), QStringList{});
    ASSERT_TRUE(f.Hozon());
  }
  EXPECT_EQ(Saved().Departments[0].BankCode, "9");
  platform::ResetDEMain();
  EXPECT_TRUE(dir_.ReadBytes("db2.sqlite") == before) << "the damaged file was written";
}

TEST_F(DepartmentScreen, PostalLookupFillsTheAddressAndUnknownCodesAreTold) {
  ASSERT_EQ(core::SavePostalCodes(dir_.ProgramFolder() / "KenAll.csv",
                                  {{"1000001", "東京都", "千代田区", "千代田"},
                                   {"0600000", "北海道", "札幌市中央区", ""},
                                   {"1000001", "重複", "重複", "重複"}}),
            core::FileResult::Ok);
  MakeDepartments({"A"});
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  ClickRow(f, 0);
  for (const QString typed : {"〒100-0001", "1000001"}) {
    Type(f, "Text2_3", typed);
    QTest::keyClick(Find<QLineEdit>(f, "Text2_3"), Qt::Key_Return);
    EXPECT_EQ(Find<QComboBox>(f, "Combo2_0")->currentText(), "東京都");
    EXPECT_EQ(Find<QComboBox>(f, "Combo2_1")->currentText(), "千代田区");
    EXPECT_EQ(Find<QComboBox>(f, "Combo2_2")->currentText(), "千代田");
  }
  Type(f, "Text2_3", "060-0000");
  Click(f, "Command1");
  EXPECT_EQ(Find<QComboBox>(f, "Combo2_1")->currentText(), "札幌市中央区");
  dialogs.ExpectMessage("その郵便番号は使われていません");
  Type(f, "Text2_3", "１０００００１");  // full-width digits are not digits
  Click(f, "Command1");
  EXPECT_EQ(Find<QComboBox>(f, "Combo2_0")->currentText(), "北海道");
  ASSERT_TRUE(f.Hozon());
  EXPECT_EQ(Saved().Departments[0].AddressCity, "札幌市中央区");
  EXPECT_EQ(f.ListDirty(), 0);
}

// Leaving the prefecture box after a lookup, by a click or by Enter, learns
// the name and keeps the city and town that the master then stores.
TEST_F(DepartmentScreen, LeavingThePrefectureBoxKeepsCityAndTown) {
  ASSERT_EQ(core::SavePostalCodes(dir_.ProgramFolder() / "KenAll.csv",
                                  {{"5300001", "大阪府", "大阪市北区", "梅田"}}),
            core::FileResult::Ok);
  MakeDepartments({"A"});
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  f.show();
  QApplication::setActiveWindow(&f);
  ClickRow(f, 0);
  auto* pref = Find<QComboBox>(f, "Combo2_0");
  auto* tel = Find<QLineEdit>(f, "Text2_1");
  Type(f, "Text2_3", "5300001");
  Click(f, "Command1");
  for (int round = 0; round < 2; ++round) {
    pref->setFocus(Qt::TabFocusReason);
    if (round == 0) QTest::mouseClick(tel, Qt::LeftButton);
    else QTest::keyClick(pref, Qt::Key_Return);
    EXPECT_EQ(Find<QComboBox>(f, "Combo2_1")->currentText(), "大阪市北区") << round;
    EXPECT_EQ(Find<QComboBox>(f, "Combo2_2")->currentText(), "梅田") << round;
  }
  EXPECT_EQ(Items(f, "Combo2_0"), QStringList{"大阪府"});
  ASSERT_TRUE(f.Hozon());
  EXPECT_EQ(Saved().Departments[0].AddressCity, "大阪市北区");
  EXPECT_EQ(Saved().Departments[0].AddressTown, "梅田");
}

TEST_F(DepartmentScreen, TypedPlaceNamesAreLearnedAndSavedWithTheMaster) {
  MakeDepartments({"A"});
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  ClickRow(f, 0);
  auto* pref = Find<QComboBox>(f, "Combo2_0");
  pref->setEditText("大阪府");
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);  // leaving the box learns the name
  QApplication::sendEvent(pref, &leave);
  ASSERT_EQ(m_.Prefectures.size(), 1u);
  EXPECT_EQ(m_.Prefectures[0].PrefName, "大阪府");
  EXPECT_EQ(Items(f, "Combo2_0"), QStringList{"大阪府"});
  ASSERT_TRUE(f.Hozon());
  core::AddressLists saved;
  ASSERT_EQ(core::LoadAddressLists(dir_.DataRoot() / "Sitem.dat", saved), core::FileResult::Ok);
  ASSERT_EQ(saved.Prefectures.size(), 1u);
  EXPECT_EQ(saved.Prefectures[0].PrefName, "大阪府");
}

TEST_F(DepartmentScreen, ADamagedSitemIsNamedOnceAndLeftAsItIsBySave) {
  MakeDepartments({"A"});
  const std::string cut = "1\r\n\"A\"\r\n2\r\n\"B\"\r\n";  // ends inside its list
  dir_.WriteBytes("qxvemo/Sitem.dat", cut);
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage(
      "設定ファイル（Sitem.dat）が壊れている可能性があるため読み込めませんでした。"
      "上書きしないよう、保存するときに壊れたファイルを別の名前で残すかどうかを確認します。");
  frmtenpo f(m_);
  Insert(f, "B");
  // The save asks before anything takes its place; the master is saved either way.
  dialogs.ExpectMessage(
      "設定ファイル（Sitem.dat）が壊れている可能性があるため、このままでは保存できません。\r"
      "壊れたファイルを「Sitem.dat.damaged」という名前で同じフォルダに残し、"
      "画面の内容で置き換えて保存しますか？\r"
      "「いいえ」を押すと、このファイルには保存しません。",
      Answer::No);
  Click(f, "Command5");  // 保存
  EXPECT_EQ(f.ListDirty(), 0);
  EXPECT_EQ(Saved().DeptNames, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(dir_.ReadBytes("qxvemo/Sitem.dat"), cut);
  Click(f, "Command6");
  EXPECT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_FALSE(Exists("Sitem.dat.damaged"));
}

TEST_F(DepartmentScreen, FailedFolderOrSaveIsToldAndChangesNothing) {
  MakeDepartments({"A"});
  dir_.WriteBytes("qxvemo/B", "a file where the folder would go");
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  dialogs.ExpectMessage(settings::kFolderFailed);
  Insert(f, "B");
  EXPECT_EQ(Items(f, "List1"), QStringList{"A"});
  EXPECT_EQ(m_.LastDeptId, 0);
  // rozive.dat cannot be replaced: the save says so and the screen stays changed.
  Insert(f, "C");
  std::filesystem::remove(dir_.DataRoot() / "rozive.dat");
  std::filesystem::create_directories(dir_.DataRoot() / "rozive.dat");
  dialogs.ExpectMessage(settings::kSaveFailed);
  EXPECT_FALSE(f.Hozon());
  EXPECT_EQ(f.ListDirty(), 1);
  dialogs.ExpectMessage("部署（支払い元）データに変更があります。保存しますか？", Answer::Yes);
  dialogs.ExpectMessage(settings::kSaveFailed);
  Click(f, "Command6");
  EXPECT_EQ(f.ListDirty(), 1);
}

// Discarding on closing takes an inserted department out of memory too, also
// when rozive.dat cannot be read again (damaged, or not there yet); its new
// folder stays on disk.
TEST_F(DepartmentScreen, DiscardAfterAnInsertLeavesNoDepartmentInMemory) {
  const QString damaged = QString::fromUtf8(
      "設定ファイル（rozive.dat）が壊れている可能性があるため読み込めませんでした。"
      "上書きしないよう、保存するときに壊れたファイルを別の名前で残すかどうかを確認します。");
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "missing" : "damaged");
    std::filesystem::remove_all(dir_.DataRoot());
    std::filesystem::create_directories(dir_.DataRoot());
    static_cast<core::DepartmentTable&>(m_) = core::DepartmentTable{};
    std::vector<std::string> before;
    if (!missing) {
      MakeDepartments({"A"});
      ASSERT_EQ(core::LoadDepartments(dir_.DataRoot() / "rozive.dat", m_), core::FileResult::Ok);
      dir_.WriteBytes("qxvemo/rozive.dat", "2\r\n\"A\"\r\n");
      before = {"A"};
    }
    test::ScriptedDialogs dialogs;
    if (!missing) dialogs.ExpectMessage(damaged);
    {
      frmtenpo f(m_);
      Insert(f, "B");
      EXPECT_EQ(m_.DeptCount(), missing ? 1 : 2);
      dialogs.ExpectMessage("部署（支払い元）データに変更があります。保存しますか？", Answer::No)
          .ExpectMessage("本当に保存しませんか？保存しない場合は「はい」を押してください",
                         Answer::Yes);
      if (!missing) dialogs.ExpectMessage(damaged);
      Click(f, "Command6");
    }
    EXPECT_EQ(m_.DeptNames, before);
    EXPECT_EQ(m_.DeptCount(), static_cast<int>(before.size()));
    EXPECT_TRUE(Exists("B"));
  }
}

TEST_F(DepartmentScreen, CharactersTheFileCannotHoldAreRefusedWhereTheyAreTyped) {
  MakeDepartments({"A"});
  test::ScriptedDialogs dialogs;
  frmtenpo f(m_);
  ClickRow(f, 0);
  for (const char* box : {"Text2_0", "Text2_5", "Text3"}) {
    dialogs.ExpectMessage(core::kUnstorableCharacter);
    Type(f, box, QString::fromUtf8("駅前\U0001F3E2ビル"));
    EXPECT_EQ(Text(f, box), "駅前ビル") << box;
  }
  dialogs.ExpectMessage(core::kUnstorableCharacter);
  Find<QComboBox>(f, "Combo2_1")->setEditText(QString::fromUtf8("港区\U0001F3E2"));
  EXPECT_EQ(Find<QComboBox>(f, "Combo2_1")->currentText(), "港区");
  Click(f, "Command5");
  EXPECT_EQ(Saved().Departments[0].AddressRest, "駅前ビル");
  EXPECT_EQ(Saved().Departments[0].CompanyCode, "駅前ビル");
  EXPECT_EQ(dialogs.Remaining(), 0u);
}

}  // namespace
}  // namespace settingstest
