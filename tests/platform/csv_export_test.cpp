// The CSV export every screen shares and its line builder; the screen opener
// by form name and the default button of a message box.
#include <gtest/gtest.h>

#include <QDialog>

#include "platform/CsvLines.h"
#include "platform/Cp932.h"
#include "platform/ui/Modal.h"
#include "platform/ui/CsvExport.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace {

using platform::CsvOutcome;

// The flow tests pass these texts to ExpectMessage, so changing the wording of a message in the
// export means changing it here too.
const char* const kExists = "そのファイルは存在します。書き換えますか？";
const char* const kDone = "ﾌｧｲﾙ処理に成功しました";
const char* const kFull = "ディスクが一杯か何かの理由でファイルを書き込めません";

// Gives the bytes expected on disk for a UTF-8 literal of this source. A failed conversion fails
// the running test but still returns, so the comparison after it may fail as well.
std::string Cp932(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(platform::Utf8ToCp932(utf8, out));
  return out;
}

QString Q(const std::filesystem::path& p) {
  return QString::fromStdString(p.string());
}

TEST(CsvLines, CellsJoinedAndRawLines) {
  platform::CsvLines csv;
  // Joined puts commas only between cells, while Cells ends every cell with one: three cells with
  // an empty middle give "山田,,1000,".
  csv.Line("本店").Joined({"名前", "給料"}).Cells({"山田", "", "1000"});
  // Raw adds its text without a comma, so EndLine closes "a,b"; an empty Line still gives a blank
  // line.
  csv.Cell("a").Raw("b").EndLine().Line("");
  csv.Cells(std::vector<std::string>{"x"}).Joined(std::vector<std::string>{"y", "z"});
  EXPECT_EQ(csv.Text(), "本店\r\n名前,給料\r\n山田,,1000,\r\na,b\r\n\r\nx,\r\ny,z\r\n");
  // Only the final CR LF goes; the blank line in the middle and the comma after x stay.
  EXPECT_EQ(csv.TextWithoutLastBreak(), "本店\r\n名前,給料\r\n山田,,1000,\r\na,b\r\n\r\nx,\r\ny,z");
  EXPECT_EQ(platform::CsvLines().TextWithoutLastBreak(), "");
}

class CsvExportFlow : public ::testing::Test {
 protected:
  // Must stay declared before file_, whose initializer calls dir_.Drive(); members are built in
  // declaration order.
  test::TempDataDir dir_{false};
  test::ScriptedDialogs dialogs_;
  std::filesystem::path file_ = dir_.Drive() / "out.csv";
};

TEST_F(CsvExportFlow, WritesCp932WithTheClosingLineEndAndOpensInMyDocuments) {
  platform::CsvExport e;
  e.initialDir = platform::CsvInitialFolder(dir_.Drive());
  EXPECT_EQ(e.initialDir, dir_.Drive());  // no "My Documents" folder on this drive
  // Writing a file inside is what brings the folder into being, so the same call now answers
  // differently.
  dir_.WriteBytes("My Documents/keep", "");
  e.initialDir = platform::CsvInitialFolder(dir_.Drive());
  EXPECT_EQ(e.initialDir, dir_.Drive() / "My Documents");
  dialogs_.ExpectSaveFile(Q(file_)).ExpectMessage(kDone);
  // The text goes in without a final line end and the file gains one. The comma in "\1,234" is not
  // quoted: the caller's text is taken as finished CSV.
  EXPECT_EQ(platform::ExportCsv(e, "氏名,\\1,234\r\nｱ"), CsvOutcome::Written);
  EXPECT_EQ(dir_.ReadBytes("out.csv"), Cp932("氏名,\\1,234\r\nｱ\r\n"));
  const auto& shown = dialogs_.ShownDialogs()[0];
  EXPECT_EQ(shown.filter.filter, "csvﾌｧｲﾙ (*.csv)");
  EXPECT_EQ(shown.filter.initialDir, Q(dir_.Drive() / "My Documents"));
}

TEST_F(CsvExportFlow, NoToTheOverwriteQuestionOpensTheDialogAgain) {
  dir_.WriteBytes("out.csv", "old");
  const auto other = dir_.Drive() / "new.csv";
  // The script follows the expected order: first name, question, No, second name, success. The
  // second name is a new file, so no question follows it.
  dialogs_.ExpectSaveFile(Q(file_))
      .ExpectMessage(kExists, platform::Answer::No, platform::Buttons::YesNo,
                     platform::Icon::Question, QString("上書確認"))
      .ExpectSaveFile(Q(other))
      .ExpectMessage(kDone);
  std::filesystem::path chosen;
  EXPECT_EQ(platform::ExportCsv({},
                                [&](const std::filesystem::path& p) {
                                  chosen = p;
                                  return std::optional<std::string>("x");
                                }),
            CsvOutcome::Written);
  // The builder gets the path finally settled on, not the one refused.
  EXPECT_EQ(chosen, other);
  EXPECT_EQ(dir_.ReadBytes("out.csv"), "old");
  EXPECT_EQ(dir_.ReadBytes("new.csv"), "x\r\n");
}

TEST_F(CsvExportFlow, CancelOrAnEmptyNameWritesNothingAndSaysNothing) {
  dir_.WriteBytes("out.csv", "old");
  bool built = false;
  // Shared by the three cancelled exports below, so one flag shows that none of them got as far as
  // building the text.
  const auto build = [&](const std::filesystem::path&) {
    built = true;
    return std::optional<std::string>("x");
  };
  dialogs_.ExpectSaveFile(std::nullopt);
  EXPECT_EQ(platform::ExportCsv({}, build), CsvOutcome::Cancelled);
  dialogs_.ExpectSaveFile(QString());
  EXPECT_EQ(platform::ExportCsv({}, build), CsvOutcome::Cancelled);
  // Cancel at the overwrite question's second round.
  dialogs_.ExpectSaveFile(Q(file_)).ExpectMessage(kExists, platform::Answer::No).ExpectSaveFile(
      std::nullopt);
  EXPECT_EQ(platform::ExportCsv({}, build), CsvOutcome::Cancelled);
  EXPECT_FALSE(built);
  // A text that cannot be built ends silently too.
  dialogs_.ExpectSaveFile(Q(dir_.Drive() / "b.csv"));
  // An empty optional from the builder counts as Cancelled, not Failed, and no message is scripted
  // for it; an optional holding "" would be a different answer.
  EXPECT_EQ(platform::ExportCsv({}, [](const std::filesystem::path&) {
              return std::optional<std::string>();
            }),
            CsvOutcome::Cancelled);
  EXPECT_FALSE(std::filesystem::exists(dir_.Drive() / "b.csv"));
  EXPECT_EQ(dir_.ReadBytes("out.csv"), "old");
}

TEST_F(CsvExportFlow, AFailedWriteKeepsTheOldFileAndSaysSo) {
  dir_.WriteBytes("out.csv", "old");
  platform::CsvExport e;
  std::string attempted;
  e.write = [&](const std::filesystem::path&, std::string_view bytes) {
    // Copies the bytes, since the view need not outlive the call.
    attempted = bytes;
    return false;  // a full disk
  };
  dialogs_.ExpectSaveFile(Q(file_)).ExpectMessage(kExists, platform::Answer::Yes).ExpectMessage(
      kFull);
  EXPECT_EQ(platform::ExportCsv(e, "new"), CsvOutcome::Failed);
  // The closing line end is already in the bytes handed to the writer, so a replacement writer
  // must not add its own.
  EXPECT_EQ(attempted, "new\r\n");
  EXPECT_EQ(dir_.ReadBytes("out.csv"), "old");
  // A character the file cannot hold is a failed write as well, with the real writer.
  dialogs_.ExpectSaveFile(Q(file_)).ExpectMessage(kExists, platform::Answer::Yes).ExpectMessage(
      kFull);
  // One UTF-8 character of four bytes that CP932 has no code for. The user sees the same message
  // as for a full disk.
  EXPECT_EQ(platform::ExportCsv({}, "\xF0\x9F\x98\x80"), CsvOutcome::Failed);
  EXPECT_EQ(dir_.ReadBytes("out.csv"), "old");
}

TEST_F(CsvExportFlow, EveryMessageIsShownInsideTheScreensHook) {
  dir_.WriteBytes("out.csv", "old");
  int showing = 0;
  std::vector<int> during;
  platform::CsvExport e;
  // Counts up when a message is about to show and down after it, so the value during a message is
  // the nesting depth.
  e.aroundMessage = [&](bool on) { showing += on ? 1 : -1; };
  dialogs_.OnMessage([&](const QString&) { during.push_back(showing); });
  dialogs_.ExpectSaveFile(Q(file_))
      .ExpectMessage(kExists, platform::Answer::Yes)
      .ExpectMessage(kDone);
  EXPECT_EQ(platform::ExportCsv(e, "new"), CsvOutcome::Written);
  e.write = [](const std::filesystem::path&, std::string_view) { return false; };
  dialogs_.ExpectSaveFile(Q(file_))
      .ExpectMessage(kExists, platform::Answer::Yes)
      .ExpectMessage(kFull);
  EXPECT_EQ(platform::ExportCsv(e, "newer"), CsvOutcome::Failed);
  // Two exports with a question and a result each make four messages, each seen at depth 1. The
  // final 0 shows that every entry was matched by an exit, after the failed export too.
  EXPECT_EQ(during, std::vector<int>(4, 1));
  EXPECT_EQ(showing, 0);
}

class Named : public QDialog {
 public:
  // The object name is the same string the test registers and scripts the screen under.
  explicit Named(QWidget* parent) : QDialog(parent) { setObjectName("timecard2"); }
};

TEST(OpenScreen, OpensWhatTheEntryRegisteredByName) {
  test::ModalScript modal;
  // An unknown name gives the same result as a dialog the user dismissed, so callers cannot tell
  // the two apart by it.
  EXPECT_EQ(platform::OpenScreen("timecard2"), QDialog::Rejected);  // nothing registered
  EXPECT_EQ(modal.Opened("timecard2"), 0);
  int made = 0;
  platform::RegisterScreen("timecard2", [&](QWidget* parent) {
    ++made;
    return std::make_unique<Named>(parent);
  });
  EXPECT_TRUE(platform::ScreenRegistered("timecard2"));
  modal.Once("timecard2", [](QDialog&) { return QDialog::Accepted; });
  EXPECT_EQ(platform::OpenScreen("timecard2"), QDialog::Accepted);
  EXPECT_EQ(made, 1);
  // An empty factory takes the registration back. It has to go before the test ends, because the
  // lambda holds a reference to the local made.
  platform::RegisterScreen("timecard2", {});
  EXPECT_FALSE(platform::ScreenRegistered("timecard2"));
}

TEST(MessageBox, TheDefaultButtonIsPassedOn) {
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("削除しますか", platform::Answer::No).ExpectMessage("保存しますか",
                                                                             platform::Answer::Yes);
  platform::MsgBox("削除しますか", platform::Buttons::YesNo, platform::Icon::Question, {},
                   platform::DefaultButton::Second);
  // Leaves the default button out, which must come through as First.
  platform::MsgBox("保存しますか", platform::Buttons::YesNo);
  EXPECT_EQ(dialogs.ShownDialogs()[0].defaultButton, platform::DefaultButton::Second);
  EXPECT_EQ(dialogs.ShownDialogs()[1].defaultButton, platform::DefaultButton::First);
}

}  // namespace
