// The first-start guidance on a fresh machine, the rename dialogs, and the
// bank database with its recordsets and its converter.
#include <QLabel>
#include <QProcess>
#include <QPushButton>

#include "SettingsFixture.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/TimeBandFile.h"
#include "settings/FirstStartGuide.h"
#include "settings/RenameDialog.h"
#include "settings/frmcalender.h"

namespace settingstest {
namespace {

using platform::Answer;

// The fixture scripts one run from two sides: ScriptScreens acts as the user in the modal forms,
// ExpectGuidance lists the message boxes around them. Both have to be in place before the guidance
// starts, because it opens its dialogs one after another without giving control back to the test.
class FirstStart : public SettingsFixture {
 protected:
  // The user's way through the three screens of the guidance.
  void ScriptScreens(test::ModalScript& modal) {
    modal.Once("frmtenpo", [](QDialog& d) {
      Click(d, "Command6");  // closed at once: nothing registered yet
      return QDialog::Rejected;
    });
    // The department form is scripted twice under the same name and the entries are used in order.
    // Closing it empty the first time leads to the second prompt and this second visit.
    modal.Once("frmtenpo", [](QDialog& d) {
      Find<QLineEdit>(d, "Text1")->setText("本店");
      Click(d, "cmdname_0");
      Click(d, "Command6");
      return QDialog::Rejected;
    });
    modal.Once("frmKinmu", [](QDialog& d) {
      Find<QLineEdit>(d, "Text3")->setText("日勤");
      Click(d, "cmdname_0");
      // The new shift is selected before its times are typed, so that they belong to it.
      Find<QListWidget>(d, "List1")->setCurrentRow(0);
      // Hour and minute pairs for four rows: row r takes values[2r] and values[2r + 1], giving
      // 9:00, 12:00, 13:00 and 18:00. The saved array uses the same flat order, so ExpectSaved
      // finds 18 at index 6.
      const char* values[8] = {"9", "0", "12", "0", "13", "0", "18", "0"};
      for (int r = 0; r < 4; ++r) {
        Find<QLineEdit>(d, QString("Text1_%1").arg(r))->setText(values[2 * r]);
        Find<QLineEdit>(d, QString("Text2_%1").arg(r))->setText(values[2 * r + 1]);
      }
      // 9 to 12 is 3 hours and 13 to 18 is 5, so the total is 8; the label keeps the decimal point
      // even with no digits after it.
      EXPECT_EQ(Find<QLabel>(d, "Label4")->text(), "8.");
      Click(d, "Command6");  // answered データを保存しますか: はい
      return QDialog::Rejected;
    });
    // The suffix of each field is its index in the saved settings: Text6_4 ends up in BandNames[4]
    // and Text5_3 in PremiumValue[3].
    modal.Once("frmJiSet2", [](QDialog& d) {
      Find<QLineEdit>(d, "Text6_4")->setText("深夜");
      Find<QLineEdit>(d, "Text5_3")->setText("25");
      Click(d, "Command1");
      return QDialog::Accepted;
    });
  }
  // The guidance's messages in order; the first department master closed
  // empty, the second with a department.
  static void ExpectGuidance(test::ScriptedDialogs& dialogs, bool masterAsks,
                             const char* timeBandMessage) {
    dialogs.ExpectMessage("まず部署を登録してください。");
    dialogs.ExpectMessage("部署を登録してください");
    // The question comes at most once although the form closes twice, since the first visit
    // changes nothing.
    if (masterAsks)
      dialogs.ExpectMessage("部署（支払い元）データに変更があります。保存しますか？", Answer::Yes);
    dialogs.ExpectMessage("続いて勤務の設定をしてください。");
    dialogs.ExpectMessage("データを保存しますか", Answer::Yes);
    dialogs.ExpectMessage(QString::fromUtf8(timeBandMessage));
    dialogs.ExpectMessage(
        "従業員を登録すればシフト表、タイムカードなどがご利用いただけます。"
        "これまでの設定もあとでの変更も可能です。");
  }
  // Reads the files back into fresh objects instead of looking at m_, so data held only in memory
  // would not pass. A failed ASSERT leaves just this helper and not the calling test, which is why
  // both tests call it last.
  void ExpectSaved() {
    core::DataModel d;
    ASSERT_EQ(core::LoadDepartments(dir_.DataRoot() / "rozive.dat", d), core::FileResult::Ok);
    EXPECT_EQ(d.DeptNames, std::vector<std::string>{"本店"});
    core::ShiftKindTable kinds;
    // The department's name is also the name of the folder that holds its shift and time band
    // files.
    ASSERT_EQ(core::LoadShiftKinds(dir_.DataRoot() / "本店" / "kinmu.dat", kinds),
              core::FileResult::Ok);
    ASSERT_EQ(kinds.ShiftKindCount(), 1);
    EXPECT_EQ(kinds.ShiftKinds[0].ShiftKindName, "日勤");
    EXPECT_EQ(kinds.ShiftKinds[0].ShiftKindTimes[6], 18);
    core::TimeBandSettings bands;
    ASSERT_EQ(core::LoadTimeBands(dir_.DataRoot() / "本店" / "jikan.dat", bands),
              core::FileResult::Ok);
    EXPECT_EQ(bands.BandNames[4], "深夜");
    EXPECT_EQ(bands.PremiumValue[3], 25);
    // The script never types this hour; 22 has to come from the defaults saved along with the
    // edited fields.
    EXPECT_EQ(bands.BandStartHour[4], 22);
  }
};

TEST_F(FirstStart, TheMainWindowsGuidanceRunsToTheEndAndLeavesEverythingSaved) {
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  ScriptScreens(modal);
  ExpectGuidance(dialogs, false, settings::kMainTimeBandMessage);
  int screens = 0;
  settings::FirstStartGuideOptions options;
  options.firstRunSetup = true;
  options.timeBandMessage = settings::kMainTimeBandMessage;
  // The callback gets true when a screen opens, and only those calls are counted.
  options.aroundScreen = [&](bool opening) {
    if (opening) ++screens;
  };
  settings::RunFirstStartGuide(m_, nullptr, options);
  // Two visits to the department form, one to the shift form and one to the time band form.
  EXPECT_EQ(screens, 4);
  EXPECT_EQ(m_.FirstRunSetup, 0);
  ExpectSaved();
}

TEST_F(FirstStart, TheCalendarRunsTheGuidanceThenShowsTheNewDepartment) {
  // The date is fixed before the form is built because it decides the month file's name: 2026 and
  // 8 give mt20268.dat, with no zero before the month.
  m_.TodayYear = 2026;
  m_.TodayMonth = 8;
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  ScriptScreens(modal);
  // The calendar's department master asks its usual question.
  ExpectGuidance(dialogs, true, settings::kTimeBandMessage);
  // The constructor itself runs the whole guidance, so the scripts above must already be set.
  frmcalender f(m_);
  EXPECT_EQ(Items(f, "Combo2"), QStringList{"本店"});
  EXPECT_TRUE(Exists("本店/mt20268.dat"));
  ExpectSaved();
}

TEST_F(FirstStart, RenameDialogsReturnTheTypedTextOrTheCurrentName) {
  m_.EmploymentTypes.push_back({1, "パート", "パ"});
  m_.ShiftKinds.push_back(core::ShiftKind{2, "早番", "早", {}});
  // The same index picks the entry to rename in each of the three lists used below.
  m_.EditIndex = 0;
  struct Case {
    QString typed;
    const char* button;
    std::string expected;
  };
  // Typed text is taken whole, comma included; an empty field or the other button gives back the
  // current name.
  for (const Case& c : {Case{"社員, 正", "Command1", "社員, 正"}, Case{"", "Command1", "パート"},
                        Case{"別名", "Command2", "パート"}}) {
    // Each case starts from パート again, even after another name was entered: the dialog only
    // reports through EnteredName and leaves the list as it was.
    frmMeibo3 d(m_, frmMeibo3::List::EmpTypes);
    EXPECT_EQ(Find<QLineEdit>(d, "Text1")->text(), "パート");
    Find<QLineEdit>(d, "Text1")->setText(c.typed);
    Click(d, c.button);
    EXPECT_EQ(m_.EnteredName, c.expected) << c.typed.toStdString();
  }
  frmMeibo3 kinds(m_, frmMeibo3::List::ShiftKinds);
  EXPECT_EQ(Find<QLineEdit>(kinds, "Text1")->text(), "早番");
  m_.Departments.push_back({});
  m_.Departments[0].DeptName = "本店";
  frmMeibo dept(m_);
  EXPECT_EQ(Find<QLineEdit>(dept, "Text1")->text(), "本店");
  // Escape also keeps the current name. EnteredName last held パート from the loop, so 本店 can only
  // come from this dialog.
  QTest::keyClick(&dept, Qt::Key_Escape);
  EXPECT_EQ(m_.EnteredName, "本店");
}

class BankDb : public SettingsFixture {
 protected:
  // The banks go in unsorted, and branch code 1 exists under both bank 9 and bank 5, so codes need
  // to be unique only within a bank. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(db_.Open((dir_.Drive() / "bank.sqlite").string()));
    ASSERT_TRUE(db_.InsertBank(9, "ﾐﾂｲ", "三井住友"));
    ASSERT_TRUE(db_.InsertBank(5, "ﾐﾂﾋﾞｼ", "三菱ＵＦＪ"));
    ASSERT_TRUE(db_.InsertBank(116, "ﾎｸﾘｸ", "北陸"));
    ASSERT_TRUE(db_.InsertBranch(9, 1, "ﾎﾝﾃﾝ", "本店"));
    ASSERT_TRUE(db_.InsertBranch(9, 2, "ｼﾌﾞﾔ", "渋谷"));
    ASSERT_TRUE(db_.InsertBranch(5, 1, "ﾎﾝﾃﾝ", "本店"));
  }
  platform::BankDatabase db_;
};

TEST_F(BankDb, RecordsetSortsFindsAndStoresThePendingChangeOnMove) {
  platform::Recordset& rs = db_.rsBKCMD();
  ASSERT_EQ(rs.RecordCount(), 3);
  // The order is numeric, 5, 9, 116; sorted as text, 116 would come first.
  rs.Sort("金融機関コード");
  rs.MoveFirst();
  EXPECT_EQ(rs.IntValue("金融機関コード"), 5);
  rs.MoveLast();
  EXPECT_EQ(rs.Value("漢字金融機関名"), "北陸");
  rs.MoveFirst();
  EXPECT_TRUE(rs.FindInt("金融機関コード", 116));
  // Positions count from zero, so the third row is 2.
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  rs.MoveFirst();
  EXPECT_FALSE(rs.FindPrefix("漢字金融機関名", "み"));
  EXPECT_TRUE(rs.IsEOF());
  // The failed search left the cursor past the last row, so it has to go back before the next one.
  rs.MoveFirst();
  EXPECT_TRUE(rs.FindPrefix("漢字金融機関名", "三井"));
  rs.SetValue("カナ金融機関名", "ﾐﾂｲｽﾐﾄﾓ");
  EXPECT_TRUE(rs.MoveNext());  // the pending change is written
  // A second bank with an existing code is refused and stays pending.
  rs.AddNew();
  rs.SetValue("金融機関コード", "5");
  EXPECT_FALSE(rs.Update());
  rs.CancelUpdate();
  // A second connection to the same file sees only what was really written, not the first
  // recordset's own copy.
  platform::BankDatabase other;
  ASSERT_TRUE(other.Open((dir_.Drive() / "bank.sqlite").string()));
  platform::Recordset& again = other.rsBKCMD();
  ASSERT_TRUE(again.FindInt("金融機関コード", 9));
  EXPECT_EQ(again.Value("カナ金融機関名"), "ﾐﾂｲｽﾐﾄﾓ");
  EXPECT_EQ(again.RecordCount(), 3);
}

TEST_F(BankDb, BranchQueryFollowsParam1AndReopensOnlyWhenClosed) {
  db_.SetParam1(9);
  ASSERT_TRUE(db_.OpenCHSUBCMD());
  EXPECT_EQ(db_.rsCHSUBCMD().RecordCount(), 2);
  db_.SetParam1(5);
  EXPECT_FALSE(db_.OpenCHSUBCMD());  // still open
  // A changed Param1 takes effect only after the query is closed and opened again.
  db_.CloseCHSUBCMD();
  ASSERT_TRUE(db_.OpenCHSUBCMD());
  EXPECT_EQ(db_.rsCHSUBCMD().RecordCount(), 1);
  // A new branch takes the bank of Param1; a duplicate code within the bank is refused.
  platform::Recordset& rs = db_.rsCHSUBCMD();
  rs.AddNew();
  rs.SetValue("支店コード", "1");
  EXPECT_FALSE(rs.Update());
  // The refused record is still pending, so correcting its code is enough to store it.
  rs.SetValue("支店コード", "7");
  rs.SetValue("漢字支店名", "新宿");
  EXPECT_TRUE(rs.Update());
  // LoadBranches can be called while the query is open; it now finds branches 1 and 7.
  db_.LoadBranches(5);
  EXPECT_EQ(db_.rsCHSUBCMD().RecordCount(), 2);
  // The selection record carries the last choice.
  db_.SetKariBank(9);
  db_.SetKariBranch(2);
  EXPECT_EQ(db_.KariBank(), 9);
  EXPECT_EQ(db_.KariBranch(), 2);
}

TEST_F(BankDb, ConverterStoresEveryBankAndBranchWithHalfWidthKana) {
  const std::filesystem::path js = dir_.Drive() / "zengin-data.js";
  dir_.WriteBytes("zengin-data.js",
                  "module.exports = {\n  \"0005\": {\"code\": \"0005\", \"name\": \"三菱ＵＦＪ\","
                  " \"kana\": \"ミツビシユーエフジエイ\", \"branches\": {\"001\": {\"code\": "
                  "\"001\", \"name\": \"本店\", \"kana\": \"ホンテン\"}, \"135\": {\"code\": "
                  "\"135\", \"name\": \"新宿中央\", \"kana\": \"シンジユクチユウオウ\"}}},\n"
                  "  \"0310\": {\"code\": \"0310\", \"name\": \"ＧＭＯあおぞら\", \"kana\": "
                  "\"ジーエムオーアオゾラネツト\", \"branches\": {}},\n"
                  // Longer than a Zengin kana name: left out, or the program
                  // would refuse the whole database.
                  "  \"0009\": {\"code\": \"0009\", \"name\": \"長い\", \"kana\": "
                  "\"アイウエオカキクケコサシスセソタ\", \"branches\": {}}\n};\n");
  const std::filesystem::path out = dir_.Drive() / "db2.sqlite";
  const QString tool = QString(QXVEMO_PROGRAM_DIR) + "/../tools/bank_convert";
  QProcess p;
  p.start(tool, {QString::fromStdString(js.string()), QString::fromStdString(out.string())});
  // The exit code means something only once the process has ended.
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  platform::BankDatabase db;
  ASSERT_TRUE(db.Open(out.string()));
  platform::Recordset& banks = db.rsBKCMD();
  // Length is counted after conversion, where a voiced mark takes a place of its own: the 13 kana
  // of bank 310 become 15 and are kept, while the 16 of bank 9 are too many. A bank without
  // branches is stored too.
  ASSERT_EQ(banks.RecordCount(), 2);
  ASSERT_TRUE(banks.FindInt("金融機関コード", 5));
  EXPECT_EQ(banks.Value("カナ金融機関名"), "ﾐﾂﾋﾞｼﾕｰｴﾌｼﾞｴｲ");
  EXPECT_EQ(banks.Value("漢字金融機関名"), "三菱ＵＦＪ");
  db.LoadBranches(5);
  ASSERT_EQ(db.rsCHSUBCMD().RecordCount(), 2);
  ASSERT_TRUE(db.rsCHSUBCMD().FindInt("支店コード", 135));
  EXPECT_EQ(db.rsCHSUBCMD().Value("カナ支店名"), "ｼﾝｼﾞﾕｸﾁﾕｳｵｳ");
  // A newly converted database holds no earlier selection, which reads as 0.
  EXPECT_EQ(db.KariBank(), 0);
}

}  // namespace
}  // namespace settingstest
