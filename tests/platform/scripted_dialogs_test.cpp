// The scripted dialogs are what every screen test relies on to see messages,
// so they must fail loudly on anything unexpected.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "core/Helpers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Neither buttons, icon nor title are passed to MsgBox, so this also pins its defaults: an OK
// button, no icon and the program title. The expected text is spelled out instead of reusing
// core::kRoundDigitsText, so a change to that constant fails here.
TEST(ScriptedDialogs, AMessageIsCheckedWithItsButtonsIconAndTitle) {
  test::ScriptedDialogs dialogs;
  dialogs.ExpectMessage("桁数は1以上にして下さい", Answer::Ok, Buttons::Ok, Icon::None,
                        QString::fromUtf8(platform::kProgramTitle));
  platform::MsgBox(QString::fromUtf8(core::kRoundDigitsText));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0], "桁数は1以上にして下さい");
}

TEST(ScriptedDialogs, AnswersComeBackInOrder) {
  test::ScriptedDialogs dialogs;
  // One queue holds all kinds of dialogs, so the calls below must come in exactly this order. For
  // the dialogs that return a value, std::nullopt stands for the user cancelling.
  dialogs.ExpectMessage("保存しますか", Answer::No)
      .ExpectInput(QString("新しい名前"), QString("名前を入力"))
      .ExpectInput(std::nullopt)
      .ExpectSaveFile(QString("/tmp/x.csv"))
      .ExpectOpenFile(std::nullopt)
      .ExpectPickFolder(QString("/media/usb"))
      .ExpectPrinter(std::nullopt);
  EXPECT_EQ(platform::MsgBox("保存しますか", Buttons::YesNoCancel), Answer::No);
  EXPECT_EQ(platform::dialogs().Input("名前を入力", {}, "旧"), QString("新しい名前"));
  EXPECT_EQ(platform::dialogs().Input("もう一度", {}, {}), std::nullopt);
  EXPECT_EQ(platform::dialogs().SaveFile("保存", {}), QString("/tmp/x.csv"));
  EXPECT_EQ(platform::dialogs().OpenFile("開く", {}), std::nullopt);
  EXPECT_EQ(platform::dialogs().PickFolder("フォルダ", "/"), QString("/media/usb"));
  EXPECT_EQ(platform::dialogs().Printer(), std::nullopt);
  EXPECT_EQ(dialogs.Remaining(), 0u);
  ASSERT_EQ(dialogs.ShownDialogs().size(), 7u);
  // Index 1 is the first input box, shown after the message; "旧" is the third argument of that
  // Input call.
  EXPECT_EQ(dialogs.ShownDialogs()[1].initial, "旧");
}

TEST(ScriptedDialogs, UnexpectedMessageFailsAndIsDismissed) {
  // Starts as Yes so that the No checked at the end can only have come from the dismissed box.
  Answer answer = Answer::Yes;
  // The macro wants exactly one non-fatal failure containing the given text. The script is built
  // inside the block so that whatever its destructor reports is caught too.
  EXPECT_NONFATAL_FAILURE(
      {
        test::ScriptedDialogs dialogs;
        answer = platform::MsgBox("削除しますか", Buttons::YesNo);
      },
      "unexpected message box \"削除しますか\"");
  EXPECT_EQ(answer, Answer::No);
}

// The two texts differ only in the closing "？", so a match on the beginning is not enough. The
// mismatch must also use up the expectation, since a leftover one would add a second failure.
TEST(ScriptedDialogs, DifferentTextFails) {
  EXPECT_NONFATAL_FAILURE(
      {
        test::ScriptedDialogs dialogs;
        dialogs.ExpectMessage("データを保存しますか", Answer::Yes);
        platform::MsgBox("データを保存しますか？", Buttons::YesNo);
      },
      "text differs");
}

// Yes exists in both button sets of the first case, so only the differing set can fail. In the
// second, the box has just its default OK button, which leaves Yes impossible.
TEST(ScriptedDialogs, WrongButtonsOrImpossibleAnswerFails) {
  EXPECT_NONFATAL_FAILURE(
      {
        test::ScriptedDialogs dialogs;
        dialogs.ExpectMessage("確認", Answer::Yes, Buttons::YesNo);
        platform::MsgBox("確認", Buttons::YesNoCancel);
      },
      "expected YesNo");
  EXPECT_NONFATAL_FAILURE(
      {
        test::ScriptedDialogs dialogs;
        dialogs.ExpectMessage("完了しました", Answer::Yes);
        platform::MsgBox("完了しました");
      },
      "cannot be answered");
}

TEST(ScriptedDialogs, WrongKindOfDialogFails) {
  EXPECT_NONFATAL_FAILURE(
      {
        test::ScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(QString("/tmp/a.csv"));
        platform::MsgBox("先にファイル名", Buttons::Ok);
        dialogs.ClearExpectations();
      },
      "expected a save-file dialog");
}

// The check happens when the script goes out of scope, which is why the block shows no dialog at
// all.
TEST(ScriptedDialogs, LeftoverExpectationsFailAtTheEnd) {
  EXPECT_NONFATAL_FAILURE(
      {
        test::ScriptedDialogs dialogs;
        dialogs.ExpectMessage("一度も出ない");
      },
      "never shown:\n  message box \"一度も出ない\"");
}

TEST(ScriptedDialogs, RestoresThePreviousDialogs) {
  test::ScriptedDialogs outer;
  {
    test::ScriptedDialogs inner;
    EXPECT_EQ(&platform::dialogs(), &inner);
  }
  // The inner script's destructor has to put back the one it replaced, not some default.
  EXPECT_EQ(&platform::dialogs(), &outer);
}

TEST(ModalScript, HandlerDrivesTheFormAndItsResultIsReturned) {
  test::ModalScript modal;
  QDialog form;
  form.setObjectName("frmTest");
  auto* ok = new QPushButton("OK", &form);
  ok->setObjectName("Command1");
  QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
  // The handler is found by the form's object name and runs while the form is open. The click
  // reaches accept(), which sets the result that the handler then hands to ShowModal.
  modal.Once("frmTest", [](QDialog& d) {
    EXPECT_TRUE(d.isVisible());
    test::Click(d, "Command1");
    return d.result();
  });
  EXPECT_EQ(platform::ShowModal(form), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(modal.Opened("frmTest"), 1);
}

TEST(ModalScript, AnUnexpectedFormFailsInsteadOfBlocking) {
  QDialog form;
  form.setObjectName("frmSurprise");
  // -1 is neither Accepted nor Rejected, so the last check proves that ShowModal returned a value.
  int result = -1;
  EXPECT_NONFATAL_FAILURE(
      {
        test::ModalScript modal;
        result = platform::ShowModal(form);
      },
      "unexpected modal form frmSurprise");
  EXPECT_EQ(result, QDialog::Rejected);
}

// Without any script of its own, a test that opens a dialog or a form fails
// instead of waiting for a user who is not there.
TEST(TestGuards, DialogsAndFormsOutsideScriptsFail) {
  EXPECT_NONFATAL_FAILURE(platform::MsgBox("誰も見ていない"), "unexpected message box");
  QDialog form;
  form.setObjectName("frmAlone");
  EXPECT_NONFATAL_FAILURE(platform::ShowModal(form), "unexpected modal form frmAlone");
}

// Once is also a demand: a handler still unused when the script ends is a failure.
TEST(ModalScript, AOnceHandlerNotUsedFails) {
  EXPECT_NONFATAL_FAILURE(
      {
        test::ModalScript modal;
        modal.Once("frmNever", [](QDialog&) { return 1; });
      },
      "frmNever was expected to open 1 more time");
}

}  // namespace
