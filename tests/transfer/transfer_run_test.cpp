// The transfer run as the user meets it: the fee pattern and transfer-date
// dialogs, the fee table screen, the Zengin command with its closing
// questions, and the two sheets.
#include <functional>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <sqlite3.h>

#include "TransferFixture.h"
#include "core/files/BreakTableFiles.h"
#include "core/files/StaffFile.h"
#include "core/FileTexts.h"
#include "support/DamagedBankDatabase.h"
#include "support/PdfText.h"
#include "support/Typing.h"
#include "transfer/TransferSheets.h"
#include "transfer/TransferWalk.h"
#include "transfer/ZenginExport.h"
#include "transfer/frmSelTes.h"
#include "transfer/frmTesuu.h"
#include "transfer/jiset.h"

namespace transfertest {
namespace {

using platform::Answer;

constexpr const char* kDamagedDatabase =
    "ファイル（db2.sqlite）が壊れている可能性があるため読み込めませんでした。"
    "このファイルには書き込みません。システム管理者までご連絡ください。";

class DateDialog : public TransferFixture {
 protected:
  int Month(QWidget& d) { return Find<QScrollBar>(d, "VSm")->value(); }
  int Day(QWidget& d) { return Find<QScrollBar>(d, "VSd")->value(); }
  QString Weekday(QWidget& d) { return Find<QLabel>(d, "Label12")->text(); }
  // The upper and the lower arrow of a bar, clicked where they are drawn.
  static void Up(QWidget& d, const char* bar) { test::ClickArrow(d, bar, true); }
  static void Down(QWidget& d, const char* bar) { test::ClickArrow(d, bar, false); }
};

TEST_F(DateDialog, ImpossibleDaysMoveToTheLastDayOrTheNextMonth) {
  m_.CurYear = 2026;
  m_.CurMonth = 4;
  m_.TransferMonth = 4;
  m_.TransferDay = 31;
  transfer::jiset d(m_);
  EXPECT_EQ(m_.TransferDlgCancelled, 1);
  EXPECT_EQ(Month(d), 4);
  EXPECT_EQ(Day(d), 30);
  EXPECT_EQ(Find<QLineEdit>(d, "txd")->text(), "30");
  EXPECT_EQ(Weekday(d), "木");
  Up(d, "VSd");  // 30 April, up: 1 May
  EXPECT_EQ(Month(d), 5);
  EXPECT_EQ(Day(d), 1);
  Down(d, "VSd");  // back to the last day of April
  EXPECT_EQ(Month(d), 4);
  EXPECT_EQ(Day(d), 30);
  Down(d, "VSm");
  Down(d, "VSm");
  Down(d, "VSm");
  EXPECT_EQ(Month(d), 1);
  Down(d, "VSm");  // January, down: December
  EXPECT_EQ(Month(d), 12);
  EXPECT_EQ(Find<QLineEdit>(d, "txm")->text(), "12");
}

// One step across the end of a month or of the year, by arrow and by a
// click in the trough, lands on a real date, which OK returns.
TEST_F(DateDialog, ATrackClickJumpsToTheEndAndTheArrowKeysStepAsDrawn) {
  m_.CurYear = 2026;
  m_.CurMonth = 4;
  struct Case {
    const char* bar;
    bool up;
    bool track;  // a click in the trough; else on the arrow
    int fromMonth, fromDay;
    int month, day;
  } cases[] = {
      {"VSm", true, true, 6, 15, 1, 15},    // to the top: January
      {"VSm", false, true, 6, 15, 12, 15},  // to the bottom: December
      {"VSd", true, true, 6, 15, 7, 1},     // the 1st of the next month
      {"VSd", false, true, 6, 15, 5, 31},   // the last day of the previous month
      {"VSd", false, false, 1, 1, 12, 31},  // 1 January, down: 31 December
      {"VSd", false, true, 1, 1, 12, 31},
      {"VSd", true, false, 12, 31, 1, 1},   // 31 December, up: 1 January
      {"VSd", true, true, 12, 31, 1, 1},
      {"VSd", false, false, 3, 1, 2, 28},   // 1 March 2026, down: 28 February
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bar) + (c.up ? " up" : " down") + (c.track ? " track " : " arrow ") +
                 std::to_string(c.fromMonth) + "/" + std::to_string(c.fromDay));
    m_.TransferMonth = static_cast<int16_t>(c.fromMonth);
    m_.TransferDay = static_cast<int16_t>(c.fromDay);
    transfer::jiset d(m_);
    d.show();
    ASSERT_TRUE(c.track ? test::ClickTrack(d, c.bar, c.up) : test::ClickArrow(d, c.bar, c.up));
    EXPECT_EQ(Month(d), c.month);
    EXPECT_EQ(Day(d), c.day);
    EXPECT_EQ(Find<QLineEdit>(d, "txm")->text(), QString::number(c.month));
    EXPECT_EQ(Find<QLineEdit>(d, "txd")->text(), QString::number(c.day));
    EXPECT_FALSE(Weekday(d).isEmpty());
    Click(d, "Command6");
    EXPECT_EQ(m_.TransferDlgCancelled, 0);
    EXPECT_EQ(m_.TransferMonth, c.month);
    EXPECT_EQ(m_.TransferDay, c.day);
  }
  m_.TransferMonth = 6;
  m_.TransferDay = 15;
  transfer::jiset d(m_);
  d.show();
  QTest::keyClick(Find<QScrollBar>(d, "VSm"), Qt::Key_Up);
  EXPECT_EQ(Month(d), 7);
  QTest::keyClick(Find<QScrollBar>(d, "VSd"), Qt::Key_Down);
  EXPECT_EQ(Day(d), 14);
  EXPECT_EQ(Weekday(d), "火");  // 14 July 2026
  Click(d, "Command6");
  EXPECT_EQ(m_.TransferMonth, 7);
  EXPECT_EQ(m_.TransferDay, 14);
}

TEST_F(DateDialog, TheYearWrapsWithTheTransferAndFebruaryCountsBack) {
  m_.CurYear = 2026;
  m_.CurMonth = 12;
  m_.TransferMonth = 12;
  m_.TransferDay = 31;
  transfer::jiset d(m_);
  Up(d, "VSd");  // 31 December, up: 1 January of the next year
  EXPECT_EQ(Month(d), 1);
  EXPECT_EQ(Day(d), 1);
  EXPECT_EQ(Weekday(d), "金");  // 1 January 2027
  Find<QLineEdit>(d, "txd")->setText("31");
  Up(d, "VSm");  // February 2027 with 31: 28
  EXPECT_EQ(Month(d), 2);
  EXPECT_EQ(Day(d), 28);

  m_.CurYear = 2028;
  m_.CurMonth = 1;
  m_.TransferMonth = 1;
  m_.TransferDay = 31;
  transfer::jiset leap(m_);
  Up(leap, "VSm");
  EXPECT_EQ(Day(leap), 29);

  // 1 January is the bars' own value: the weekday shows all the same.
  m_.CurYear = 2026;
  m_.TransferDay = 1;
  transfer::jiset first(m_);
  EXPECT_EQ(Weekday(first), "木");
}

TEST_F(DateDialog, TypedTextLosesCommasAndDaysStayWithin31) {
  m_.TransferMonth = 3;
  m_.TransferDay = 5;
  transfer::jiset d(m_);
  EXPECT_EQ(Weekday(d), "木");
  Find<QLineEdit>(d, "txm")->setText("12,");
  EXPECT_EQ(Find<QLineEdit>(d, "txm")->text(), "12");
  EXPECT_EQ(Month(d), 12);
  Find<QLineEdit>(d, "txm")->setText("0");  // changes nothing
  EXPECT_EQ(Month(d), 12);
  Find<QLineEdit>(d, "txd")->setText("45");
  EXPECT_EQ(Find<QLineEdit>(d, "txd")->text(), "31");
  EXPECT_EQ(Day(d), 31);
  EXPECT_EQ(Month(d), 12);
  // OK returns the bars' values.
  Click(d, "Command6");
  EXPECT_EQ(m_.TransferDlgCancelled, 0);
  EXPECT_EQ(m_.TransferMonth, 12);
  EXPECT_EQ(m_.TransferDay, 31);
}

// An input method types the digits full-width: they count as typed, so the
// day is not read as 0 (which would roll the month back once per key).
TEST_F(DateDialog, FullWidthDigitsAreNarrowedAsTyped) {
  m_.CurYear = 2026;
  m_.CurMonth = 12;
  m_.TransferMonth = 12;
  m_.TransferDay = 10;
  transfer::jiset d(m_);
  d.show();
  QLineEdit* txd = Find<QLineEdit>(d, "txd");
  txd->selectAll();
  test::TypeText(txd, QString::fromUtf8("２５"));
  EXPECT_EQ(txd->text(), "25");
  EXPECT_EQ(Month(d), 12);
  EXPECT_EQ(Day(d), 25);
  QLineEdit* txm = Find<QLineEdit>(d, "txm");
  txm->selectAll();
  test::TypeText(txm, QString::fromUtf8("１１"));
  EXPECT_EQ(txm->text(), "11");
  EXPECT_EQ(Month(d), 11);
  EXPECT_EQ(Day(d), 25);
  Click(d, "Command6");
  EXPECT_EQ(m_.TransferMonth, 11);
  EXPECT_EQ(m_.TransferDay, 25);
}

// The bars take the focus by Tab and by click, so the arrow keys reach them.
TEST_F(DateDialog, TheBarsTakeTheFocusAndTheArrowKeys) {
  m_.CurYear = 2026;
  m_.CurMonth = 4;
  m_.TransferMonth = 6;
  m_.TransferDay = 15;
  transfer::jiset d(m_);
  d.show();
  auto* txm = Find<QLineEdit>(d, "txm");
  txm->setFocus();
  QTest::keyClick(txm, Qt::Key_Tab);
  EXPECT_EQ(d.focusWidget(), Find<QScrollBar>(d, "VSm"));
  QTest::keyClick(d.focusWidget(), Qt::Key_Up);
  EXPECT_EQ(Month(d), 7);
  Down(d, "VSd");
  EXPECT_EQ(d.focusWidget(), Find<QScrollBar>(d, "VSd"));
  QTest::keyClick(d.focusWidget(), Qt::Key_Down);
  EXPECT_EQ(Day(d), 13);
}

TEST_F(DateDialog, TheCloseBoxAndCancelLeaveTheDialogCancelled) {
  m_.TransferMonth = 3;
  m_.TransferDay = 5;
  {
    transfer::jiset d(m_);
    d.show();
    d.close();
    EXPECT_EQ(m_.TransferDlgCancelled, 1);
  }
  transfer::frmSelTes s(m_);
  s.show();
  QTest::keyClick(&s, Qt::Key_Escape);
  EXPECT_EQ(m_.TransferDlgCancelled, 1);
  transfer::frmSelTes s2(m_);
  Click(s2, "Command2_6");
  EXPECT_EQ(m_.TransferDlgCancelled, 0);
  EXPECT_EQ(m_.FeePattern, 6);
}

class FeeScreen : public TransferFixture {};

TEST_F(FeeScreen, ShowsPlainDigitsAndStoresTypedGroupingCommasAsOneNumber) {
  m_.TransferFees[1][4] = 10000000;
  m_.TransferFees[2][3] = 105.5f;
  transfer::frmTesuu f(m_);
  EXPECT_EQ(Find<QLineEdit>(f, "Text1_4")->text(), "10000000");
  EXPECT_EQ(Find<QLineEdit>(f, "Text2_3")->text(), "105.5");
  EXPECT_EQ(Find<QWidget>(f, "Picture1_0")->x(), 33);
  Find<QTabBar>(f, "TabStrip1")->setCurrentIndex(2);  // パターン3: rows 10..14
  EXPECT_EQ(Find<QWidget>(f, "Picture1_2")->x(), 33);
  EXPECT_GT(Find<QWidget>(f, "Picture1_0")->x(), 1000);
  EXPECT_EQ(Find<QLineEdit>(f, "Text1_10")->parentWidget()->objectName(), "Picture1_2");
  Find<QLineEdit>(f, "Text1_10")->setText("10,000");
  Find<QLineEdit>(f, "Text4_34")->setText("1万");
  Find<QLineEdit>(f, "Text2_3")->setText("");
  Click(f, "Command1");
  EXPECT_EQ(m_.TransferFees[1][10], 10000);
  EXPECT_EQ(m_.TransferFees[4][34], 1);
  EXPECT_EQ(m_.TransferFees[2][3], 0);
  EXPECT_EQ(m_.TransferFees[1][4], 10000000);
  core::TransferFeeTable read;
  ASSERT_EQ(core::LoadTransferFees(dir_.DataRoot() / "fkts.dat", read), core::FileResult::Ok);
  EXPECT_EQ(read, static_cast<const core::TransferFeeTable&>(m_));
}

TEST_F(FeeScreen, EscAndTheWindowManagerCannotCloseItOnlyOkWhichSaves) {
  transfer::frmTesuu f(m_);
  f.show();
  EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  auto* fee = Find<QLineEdit>(f, "Text2_0");
  fee->setFocus();
  fee->selectAll();
  QTest::keyClicks(fee, "250");
  QTest::keyClick(fee, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.close());  // Alt+F4: the window manager's close request
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(std::filesystem::exists(dir_.DataRoot() / "fkts.dat"));
  Click(f, "Command1");
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Accepted);
  core::TransferFeeTable read;
  ASSERT_EQ(core::LoadTransferFees(dir_.DataRoot() / "fkts.dat", read), core::FileResult::Ok);
  EXPECT_EQ(read.TransferFees[2][0], 250);
}

TEST_F(FeeScreen, ADamagedFeeFileIsNeverWrittenOver) {
  dir_.WriteBytes("qxvemo/fkts.dat", "1\r\n2\r\n");
  m_.TransferFeesDamaged = 1;
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage(QString::fromStdString(
      core::DamagedFileText("fkts.dat", core::FileResult::Damaged)));
  transfer::frmTesuu f(m_);
  Find<QLineEdit>(f, "Text1_0")->setText("500");
  Click(f, "Command1");
  EXPECT_EQ(dir_.ReadBytes("qxvemo/fkts.dat"), "1\r\n2\r\n");
  EXPECT_EQ(m_.TransferFees[1][0], 500);  // used for this run
}

// The Zengin command from the pay list, with its dialogs answered.
class ZenginRun : public TransferFixture {
 protected:
  ZenginRun() {
    m_.TodayYear = 2026;
    m_.TodayMonth = 3;
  }
  void ScriptDialogs(test::ModalScript& modal, int pattern = 0) {
    modal.Once("frmSelTes", [pattern](QDialog& d) {
      Click(d, QString("Command2_%1").arg(pattern));
      return QDialog::Accepted;
    });
    modal.Once("jiset", [](QDialog& d) {
      Click(d, "Command6");
      return QDialog::Accepted;
    });
  }
  transfer::ZenginCommand Command() {
    transfer::ZenginCommand c;
    c.NetPayByEmp = &net_;
    c.ClearLeftOut = [this] { leftOut_.clear(); };
    c.ShowLeftOut = [this](const std::vector<transfer::LeftOutRow>& rows) { leftOut_ = rows; };
    return c;
  }
  QString Path() const { return QString::fromStdString((dir_.Drive() / "furikomi.dat").string()); }
  // Each export names the bank database as damaged, its one text after the
  // first steps, and writes no file.
  void ZenginNamesTheDamagedDatabase() {
    test::ScriptedDialogs dialogs;
    test::ModalScript modal;
    ScriptDialogs(modal);
    dialogs.ExpectSaveFile(Path());
    dialogs.ExpectMessage(
        "各データの間に改行を入れますか？入れる場合は「はい」をクリックして下さい。", Answer::No);
    dialogs.ExpectMessage(kDamagedDatabase);
    transfer::zengin(m_, Command());
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir_.Drive() / "furikomi.dat"));
  }
  void ListNamesTheDamagedDatabase() {
    test::ScriptedDialogs dialogs;
    dialogs.ExpectSaveFile(Path());
    dialogs.ExpectMessage(kDamagedDatabase);
    transfer::ExportTransferList(m_, net_, "本店  ： 2026 年 3 月の給料振込み一覧");
    EXPECT_EQ(dialogs.Remaining(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir_.Drive() / "furikomi.dat"));
  }
  std::vector<transfer::LeftOutRow> leftOut_;
};

TEST_F(ZenginRun, WritesTheFileThenMovesTheStatesOfThoseWrittenAndAsksFourQuestions) {
  m_.Staff[3].FirstTransferState = 0;
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  ScriptDialogs(modal);
  dialogs.ExpectSaveFile(Path());
  dialogs.ExpectMessage("各データの間に改行を入れますか？入れる場合は「はい」をクリックして下さい。",
                        Answer::No, platform::Buttons::YesNo, platform::Icon::Question, "改行指示");
  dialogs.ExpectMessage(QString::fromStdString(transfer::kZenginDoneText));
  dialogs.ExpectMessage(
      "初回振込みの確定を行いますか？再度ファイルを作成する場合は「いいえ」を選択し、最終的に「はい」"
      "をクリックしてください。",
      Answer::No);
  dialogs.ExpectMessage("このデータを確定データとして残しますか？確定データは集計時に表示されます。",
                        Answer::Yes, platform::Buttons::YesNo, platform::Icon::Question, "確定確認");
  dialogs.ExpectMessage("振込み集計表を印刷しますか？", Answer::Yes);
  dialogs.ExpectPrinter();
  dialogs.ExpectMessage("フロッピーディスク添付書を印刷しますか？", Answer::Yes);
  dialogs.ExpectPrinter();
  transfer::zengin(m_, Command());

  std::string want;
  want += FixtureHeader();
  for (const std::string& r : FixtureRecords()) want += r;
  want += FixtureTrailer() + EndRecord() + "\r\n";
  EXPECT_EQ(dir_.ReadBytes("furikomi.dat"), Cp932(want));
  EXPECT_EQ(m_.TransferMonth, 3);
  EXPECT_EQ(m_.TransferDay, 5);
  // Written: 山田 0 → 2, 佐藤's change 1 → 2; 田中, left out, keeps his.
  EXPECT_EQ(m_.Staff[0].FirstTransferState, 2);
  EXPECT_EQ(m_.Staff[1].AccountChangedState, 2);
  EXPECT_EQ(m_.Staff[3].FirstTransferState, 0);
  EXPECT_EQ(leftOut_.size(), 1u);
  EXPECT_EQ(m_.TransferLineCount(), 3);
  EXPECT_FALSE(dir_.ReadBytes("qxvemo/本店/20263kt.dat").empty());
  EXPECT_EQ(dialogs.Printed().size(), 2u);
}

TEST_F(ZenginRun, AFailedWriteOrADataErrorMovesNoState) {
  const std::vector<core::StaffRecord> before = m_.Staff;
  {
    test::ScriptedDialogs dialogs;
    test::ModalScript modal;
    ScriptDialogs(modal);
    dialogs.ExpectSaveFile(QString::fromStdString((dir_.Drive() / "none" / "z.dat").string()));
    dialogs.ExpectMessage("各データの間に改行を入れますか？入れる場合は「はい」をクリックして下さい。",
                          Answer::Yes);
    dialogs.ExpectMessage(transfer::kDiskFullText);
    transfer::zengin(m_, Command());
  }
  EXPECT_EQ(m_.Staff, before);
  // Data errors, each told before any file is written.
  struct Case {
    const char* what;
    std::function<void()> change;
    QString message;
  };
  const Case cases[] = {
      {"holder of 121 bytes",
       [this] { m_.Staff[2].StaffTexts[core::staff_text::kAccountHolder] = "山"; },
       QString(transfer::kRecordErrorText) + "7"},
      {"amount wider than its field", [this] { net_[0] = 20'000'000'000; },
       QString(transfer::kAmountTooLargeText) + "123"},
  };
  for (const Case& c : cases) {
    const std::vector<double> net = net_;
    c.change();
    {
      test::ScriptedDialogs dialogs;
      test::ModalScript modal;
      ScriptDialogs(modal);
      dialogs.ExpectSaveFile(Path());
      dialogs.ExpectMessage("各データの間に改行を入れますか？入れる場合は「はい」をクリックして下さい。",
                            Answer::Yes);
      dialogs.ExpectMessage(c.message);
      transfer::zengin(m_, Command());
    }
    EXPECT_EQ(m_.Staff[0].FirstTransferState, 0) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir_.Drive() / "furikomi.dat")) << c.what;
    EXPECT_EQ(m_.TransferLineCount(), 0) << c.what;
    m_.Staff = before;
    net_ = net;
  }
}

// Names with small kana and lower-case letters reach the bank as it takes
// them; a character it refuses stops the export before any file is written.
TEST_F(ZenginRun, NamesAreWrittenAsTheBankTakesThemAndARefusedCharacterWritesNoFile) {
  auto run = [this](const QString& path, const QString& stop) {
    test::ScriptedDialogs dialogs;
    test::ModalScript modal;
    ScriptDialogs(modal);
    dialogs.ExpectSaveFile(path);
    dialogs.ExpectMessage("各データの間に改行を入れますか？入れる場合は「はい」をクリックして下さい。",
                          Answer::No);
    if (!stop.isEmpty()) {
      dialogs.ExpectMessage(stop);
    } else {
      dialogs.ExpectMessage(QString::fromStdString(transfer::kZenginDoneText));
      dialogs.ExpectMessage(
          "初回振込みの確定を行いますか？再度ファイルを作成する場合は「いいえ」を選択し、最終的に"
          "「はい」をクリックしてください。",
          Answer::No);
      dialogs.ExpectMessage("このデータを確定データとして残しますか？確定データは集計時に表示されます。",
                            Answer::No);
      dialogs.ExpectMessage("振込み集計表を印刷しますか？", Answer::No);
      dialogs.ExpectMessage("フロッピーディスク添付書を印刷しますか？", Answer::No);
    }
    transfer::zengin(m_, Command());
  };
  using core::staff_text::kAccountHolder;
  m_.Departments[0].CompanyKanaName = "ｶ)ﾃｽﾄｼｮｳｶｲ";
  m_.Staff[0].StaffTexts[kAccountHolder] = "yamada ｼﾞｮｳ";
  run(Path(), "");
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  std::string want =
      replaced(FixtureHeader(), "ｶ)ﾃｽﾄ" + Spaces(35), "ｶ)ﾃｽﾄｼﾖｳｶｲ" + Spaces(30));
  const std::vector<std::string> records = FixtureRecords();
  want += records[0] + records[1];
  want += replaced(records[2], "ﾔﾏﾀﾞ ﾀﾛｳ" + Spaces(22), "YAMADA ｼﾞﾖｳ" + Spaces(19));
  want += FixtureTrailer() + EndRecord() + "\r\n";
  EXPECT_EQ(dir_.ReadBytes("furikomi.dat"), Cp932(want));

  const std::vector<core::StaffRecord> before = m_.Staff;
  const QString refused = QString::fromStdString((dir_.Drive() / "refused.dat").string());
  m_.Staff[1].StaffTexts[kAccountHolder] = "ｻﾄｳ･ﾊﾅｺ";
  run(refused, QString(transfer::kRecordErrorText) + "45");
  m_.Staff[1].StaffTexts[kAccountHolder] = "";
  run(refused, QString(transfer::kRecordErrorText) + "45");
  m_.Staff[1] = before[1];
  m_.Departments[0].CompanyKanaName = "ｶ)ﾃｽﾄ･ｼｮｳｶｲ";
  run(refused, transfer::kHeaderErrorText);
  EXPECT_FALSE(std::filesystem::exists(dir_.Drive() / "refused.dat"));
  EXPECT_EQ(m_.Staff[0].FirstTransferState, before[0].FirstTransferState);
}

// A bank database that holds more than the program's tables (here a trigger
// that empties the bank table when a choice is stored) is refused and named,
// the one text of the export, which stops there and writes nothing.
TEST_F(ZenginRun, ARefusedBankDatabaseIsTheOneTextOfTheExport) {
  const std::string path = (dir_.Drive() / "db2.sqlite").string();
  platform::DEMain().KariBank();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TRIGGER t AFTER UPDATE ON \"かり\" BEGIN DELETE FROM "
                         "\"金融機関コード\"; END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  platform::SetBankDatabasePath(path);
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  ScriptDialogs(modal);
  dialogs.ExpectSaveFile(Path());
  dialogs.ExpectMessage("各データの間に改行を入れますか？入れる場合は「はい」をクリックして下さい。",
                        Answer::No);
  dialogs.ExpectMessage(kDamagedDatabase);
  transfer::zengin(m_, Command());
  EXPECT_FALSE(std::filesystem::exists(dir_.Drive() / "furikomi.dat"));
  platform::DEMain().SetKariBank(9);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT count(*) FROM \"金融機関コード\"", -1, &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 2);
  sqlite3_finalize(st);
  sqlite3_close(raw);
}

// A bank database whose pages are damaged (its schema whole) is refused the
// same way where the transfer first uses it: the Zengin export and the
// transfer list name it, write no file, and leave it byte for byte as it was.
TEST_F(ZenginRun, ABankDatabaseWithDamagedPagesIsNamedAndTheExportsWriteNothing) {
  const std::string path = (dir_.Drive() / "db2.sqlite").string();
  platform::DEMain().KariBank();
  platform::SetBankDatabasePath({});
  test::DamageBankDatabase(path, test::BankDamage::RowInFreeSpace);
  const std::string before = dir_.ReadBytes("db2.sqlite");

  platform::SetBankDatabasePath(path);
  ZenginNamesTheDamagedDatabase();
  EXPECT_EQ(m_.Staff[1].FirstTransferState, 1);

  platform::SetBankDatabasePath(path);  // a new run: the list is the first use
  ListNamesTheDamagedDatabase();
  platform::SetBankDatabasePath({});
  EXPECT_TRUE(dir_.ReadBytes("db2.sqlite") == before) << "the damaged file was written";
}

// The bank database fails under the running program between the two reads
// of one export: the paying account's branch still reads (through the bank
// code index), the walk over all branches does not. Both exports name the
// file and write nothing; 全銀データ作成 moves no state and keeps no
// confirmed transfers.
TEST_F(ZenginRun, ABranchReadFailingAfterTheAccountWasFoundIsNamedAndWritesNothing) {
  test::SpreadBranchesOverPages(platform::DEMain());
  ASSERT_EQ(transfer::TransferWalk(platform::DEMain(), m_.Staff)->size(), 3u);  // sound until now
  test::DamageLastBranchPage((dir_.Drive() / "db2.sqlite").string());
  const std::vector<core::StaffRecord> before = m_.Staff;
  leftOut_ = {transfer::LeftOutRow{}};
  ZenginNamesTheDamagedDatabase();
  EXPECT_EQ(m_.Staff, before);
  EXPECT_TRUE(leftOut_.empty());  // cleared at the start, no list of the failed run
  EXPECT_EQ(m_.TransferLineCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_.Drive() / "qxvemo/本店/20263kt.dat"));
  ListNamesTheDamagedDatabase();
}

TEST_F(ZenginRun, CancellingThePatternChangesNothingAndThePickedPatternStays) {
  m_.ChosenFeePattern = 3;
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
  modal.Once("frmSelTes", [](QDialog& d) {
    Click(d, "Command1");
    return QDialog::Rejected;
  });
  leftOut_ = {transfer::LeftOutRow{}};
  transfer::zengin(m_, Command());
  EXPECT_EQ(m_.TransferDlgCancelled, 0);
  EXPECT_EQ(m_.ChosenFeePattern, 3);
  EXPECT_EQ(leftOut_.size(), 1u);
  // Cancelled in the date dialog: the pattern is kept, the list cleared.
  modal.Once("frmSelTes", [](QDialog& d) {
    Click(d, "Command2_1");
    return QDialog::Accepted;
  });
  modal.Once("jiset", [](QDialog& d) {
    Click(d, "Command1");
    return QDialog::Rejected;
  });
  transfer::zengin(m_, Command());
  EXPECT_EQ(m_.ChosenFeePattern, 1);
  EXPECT_EQ(m_.TransferDlgCancelled, 0);
  EXPECT_TRUE(leftOut_.empty());
}

TEST_F(ZenginRun, TheTransferListIsWrittenOncePerEmployeeAfterTheTitle) {
  // 三菱 holds the branch name 東京 twice: 山田 is still listed once.
  ASSERT_TRUE(platform::DEMain().InsertBranch(5, 718, "ﾄｳｷﾖｳ", "東京"));
  test::ScriptedDialogs dialogs;
  dialogs.ExpectSaveFile(Path());
  dialogs.ExpectMessage("ﾌｧｲﾙ処理に成功しました");
  transfer::ExportTransferList(m_, net_, "本店  ： 2026 年 3 月の給料振込み一覧");
  EXPECT_EQ(dir_.ReadBytes("furikomi.dat"),
            Cp932("本店  ： 2026 年 3 月の給料振込み一覧\r\n"
                  "従業員名,銀行名,支店名,口座,口座番号,口座名義,振込み額(手数料引き済み),手数料\r\n"
                  "鈴木,三井住友,本店,貯蓄,1111111,ｽｽﾞｷ ｼﾞﾛｳ,149900,100\r\n"
                  "佐藤,三井住友,渋谷,当座,7654321,ｻﾄｳ ﾊﾅｺ,199790,210\r\n"
                  "山田,三菱,東京,普通,12345,ﾔﾏﾀﾞ ﾀﾛｳ,8895,105\r\n\r\n"));
  EXPECT_EQ(m_.Staff[0].FirstTransferState, 0);  // a report: no state moves
}

class Sheets : public TransferFixture {
 protected:
  // The single document printed.
  platform::PrintDocument PrintRows(int rows) {
    m_.TransferLines.clear();
    for (int i = 0; i < rows; ++i)
      m_.TransferLines.push_back(
          {"R" + std::to_string(i), "9", "本店", "10", "普通", "1", "ｽｽﾞｷ", "9000", "105", "8895"});
    test::ScriptedDialogs dialogs;
    dialogs.ExpectPrinter();
    EXPECT_EQ(transfer::PrintTransferSheet(m_), platform::PrintOutcome::Printed);
    return dialogs.Printed().empty() ? platform::PrintDocument{} : dialogs.Printed()[0];
  }
  static const platform::PrintOp* TextOp(const platform::PrintPage& p, const QString& t) {
    for (const auto& op : p.ops)
      if (op.kind == platform::PrintOp::Kind::Text && op.text() == t) return &op;
    return nullptr;
  }
  static int RowsOn(const platform::PrintPage& p) {
    int n = 0;
    for (const auto& op : p.ops)
      if (op.kind == platform::PrintOp::Kind::Text && op.text().startsWith("R")) ++n;
    return n;
  }
};

TEST_F(Sheets, TheDetailSheetBreaksAtSlot47AndPutsTheTotalsUnderTheLastRow) {
  {
    const platform::PrintDocument doc = PrintRows(0);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.orientation, platform::Orientation::Portrait);
    const platform::PrintPage& p = doc.pages[0];
    bool box = false;
    for (const auto& op : p.ops)
      if (op.kind == platform::PrintOp::Kind::Box && op.y1 == 390 && op.y2 == 490) box = true;
    EXPECT_TRUE(box);
    ASSERT_TRUE(TextOp(p, "振り込み件数"));
    EXPECT_EQ(TextOp(p, "振り込み件数")->y1, 580);
    ASSERT_TRUE(TextOp(p, "0"));
    EXPECT_EQ(TextOp(p, "0")->x1, 180 - 6.5);
    EXPECT_TRUE(TextOp(p, "\\"));
    EXPECT_EQ(TextOp(p, " 2026年 3月　")->y1, 150);
  }
  {
    const platform::PrintDocument doc = PrintRows(42);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(TextOp(doc.pages[0], "振り込み件数")->y1, 4780);
    EXPECT_EQ(TextOp(doc.pages[0], "8895")->x1, 960 - 4 * 6.5);
  }
  {
    const platform::PrintDocument doc = PrintRows(43);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(TextOp(doc.pages[1], "R42")->y1, 200);
    EXPECT_EQ(TextOp(doc.pages[1], "振込銀行")->y1, 100);
    EXPECT_EQ(TextOp(doc.pages[1], "振り込み件数")->y1, 380);
    EXPECT_FALSE(TextOp(doc.pages[1], "振込み明細票"));
  }
  EXPECT_EQ(PrintRows(87).pages.size(), 2u);
  EXPECT_EQ(PrintRows(88).pages.size(), 3u);
  const platform::PrintDocument doc = PrintRows(1001);
  ASSERT_EQ(doc.pages.size(), 23u);
  EXPECT_EQ(RowsOn(doc.pages.back()), 14);
}

// The detail sheet's job is named after the day of the transfer in the
// transfer's own year, or after the month of the run without one.
TEST_F(Sheets, TheDetailSheetsJobNamesTheDayOfTheTransfer) {
  const struct {
    int month, day;
    const char* name;
  } cases[] = {{1, 25, "振込み明細票 2007年1月25日"},
               {12, 10, "振込み明細票 2006年12月10日"},
               {0, 0, "振込み明細票 2006年12月"},
               {2, 30, "振込み明細票 2006年12月"}};
  m_.CurYear = 2006;
  m_.CurMonth = 12;
  for (const auto& c : cases) {
    m_.TransferMonth = static_cast<int16_t>(c.month);
    m_.TransferDay = static_cast<int16_t>(c.day);
    EXPECT_EQ(PrintRows(1).docName, QString::fromUtf8(c.name)) << c.month << "/" << c.day;
  }
}

TEST_F(Sheets, TheCoverSheetNamesTheAccountAndTheWeekdayOfTheTransfersYear) {
  m_.CurYear = 2006;
  m_.CurMonth = 12;
  m_.TransferMonth = 1;
  m_.TransferDay = 25;
  m_.Departments[0].TransferKind = 0;
  test::ScriptedDialogs dialogs;
  dialogs.ExpectPrinter();
  transfer::PrintDiskCoverSheet(m_);
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  const platform::PrintPage& p = dialogs.Printed()[0].pages.at(0);
  QStringList texts;
  for (const auto& op : p.ops) texts << op.text();
  EXPECT_EQ(texts, (QStringList{"フロッピーディスク添付書", " 2006年 12月　", "三井住友本店 御中",
                                "委託者名(委託者コード)", "ｶ)ﾃｽﾄ(1234567890)",
                                "下記により振込、振替を依頼します。", "記", "種類", "", "引落日",
                                " 1月 25日(木)", "依頼総額", " 0件", "\\"}));
  EXPECT_TRUE(p.ops[0].font().underline);
  EXPECT_FALSE(p.ops[1].font().underline);
}

TEST_F(Sheets, TheDetailSheetReadsBackFromAPdf) {
  if (!test::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  m_.TransferLines = {{"三井住友", "9", "本店", "10", "普通", "1111111", "ｽｽﾞｷ", "150000", "100",
                       "149900"}};
  m_.TransferTotals = {1, 149900, 150000, 100};
  const auto pdf = dir_.Drive() / "sheet.pdf";
  test::ScriptedDialogs dialogs;
  platform::PrintTarget t;
  t.pdfPath = QString::fromStdString(pdf.string());
  dialogs.ExpectPrinter(t);
  transfer::PrintTransferSheet(m_);
  const QString text = test::PdfText(pdf);
  EXPECT_TRUE(text.contains("振込み明細票")) << text.toStdString();
  EXPECT_TRUE(text.contains("149900"));
  EXPECT_TRUE(text.contains("¥149,900"));
}

}  // namespace
}  // namespace transfertest
