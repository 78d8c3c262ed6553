// The login dialogs on their own: captions and notes, the first login that
// stores the typed password, the close button and a fresh start each showing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/login/LoginFiles.h"
#include "app/frmLogin.h"
#include "app/frmLogin2.h"
#include "main/CaptionsFit.h"
#include "platform/ui/Modal.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace {

// Checks the two login dialogs by what they leave behind: their texts, the OK flag, the
// limited-user mark in the data model and the password file. Where a dialog is shown, the test
// first sets the model, then registers a script under the dialog's name, and only then calls
// ShowModal, which runs the script in the user's place. The model is declared before the data
// folder because the folder is constructed from it.
class LoginTest : public ::testing::Test {
 protected:
  core::DataModel m;
  test::TempDataDir dir{m};
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
};

// Runs again under ja_JP.UTF-8.
TEST_F(LoginTest, CaptionsAndNotes) {
  core::frmLogin login(m);
  EXPECT_EQ(login.windowTitle(), QString::fromUtf8("ﾛｸﾞｵﾝ"));
  EXPECT_EQ(
      test::Find<QLabel>(login, "Label1")->text(),
      QString::fromUtf8("初回にだけ表示される、この前の画面で入力したパスワードが今回からのパス"
                        "ワードになりますので、絶対に覚えておいてください。"));
  EXPECT_EQ(
      test::Find<QLabel>(login, "Label2")->text(),
      QString::fromUtf8("キャンセルをクリックした場合はタイムカード機能だけが使用できるようにな"
                        "ります。"));
  EXPECT_EQ(test::Find<QLabel>(login, "Label1")->palette().color(QPalette::WindowText),
            QColor(255, 0, 0));
  core::frmLogin2 child(m);
  EXPECT_EQ(child.objectName(), QString("frmLogin2"));
  EXPECT_EQ(
      test::Find<QLabel>(child, "Label1")->text(),
      QString::fromUtf8("初回に入力したパスワードが次回からのパスワードになりますので、絶対に覚"
                        "えておいてください。"));
  test::ExpectCaptionsFit(login);
  test::ExpectCaptionsFit(child);
}

TEST_F(LoginTest, FirstLoginStoresTheTypedPassword) {
  // With this flag set there is no record to compare against, so whatever is typed is accepted and
  // becomes the password.
  m.NoPasswordFile = 1;
  modal.Once("frmLogin", [](QDialog& d) {
    test::Find<QLineEdit>(d, "txtPassword")->setText("neu");
    test::Click(d, "cmdOK");
    return d.result();
  });
  core::frmLogin login(m);
  platform::ShowModal(login);
  EXPECT_EQ(login.OK, 1);
  std::string record;
  // Read back from disk, not from the model, so the test fails if the password was accepted but
  // not saved.
  ASSERT_EQ(core::LoadPassword(dir.DataRoot() / "passw.dat", record), core::FileResult::Ok);
  EXPECT_TRUE(core::PasswordMatches("neu", record));
  EXPECT_FALSE(core::PasswordMatches("Neu", record));
}

TEST_F(LoginTest, CloseButtonLeavesLimitedUserAlone) {
  m.LoginPassword = core::MakePasswordRecord("pw");
  modal.Once("frmLogin2", [](QDialog& d) {
    // Closing the window is not the same as cmdCancel: both leave without a login, but only
    // cancelling sets LimitedUser to 1.
    d.close();
    return d.result();
  });
  core::frmLogin2 login(m);
  platform::ShowModal(login);
  EXPECT_EQ(login.OK, 0);
  EXPECT_EQ(m.LimitedUser, 0);
}

TEST_F(LoginTest, EveryShowingStartsEmpty) {
  m.LoginPassword = core::MakePasswordRecord("pw");
  core::frmLogin login(m);
  // On rather than Once, because the same script has to serve both showings of the one dialog
  // object.
  modal.On("frmLogin", [](QDialog& d) {
    QLineEdit* box = test::Find<QLineEdit>(d, "txtPassword");
    EXPECT_TRUE(box->text().isEmpty());
    // Text left behind here would trip the isEmpty check on the second showing if the box were not
    // cleared.
    box->setText("left over");
    test::Click(d, "cmdCancel");
    return d.result();
  });
  platform::ShowModal(login);
  platform::ShowModal(login);
  EXPECT_EQ(m.LimitedUser, 1);
  EXPECT_EQ(modal.Opened("frmLogin"), 2);
}

// The start-up's work runs while a hashed password is checked on another
// thread, at every check, whatever the outcome; a plain record of an
// earlier version, checked at once, and a first login run no work.
TEST_F(LoginTest, WorkRunsWhileAHashedPasswordIsChecked) {
  // The hashed case counts 2 works, one for the wrong password and one for the right; the other
  // two cases count 0.
  const struct Case {
    const char* what;
    std::string record;
    int16_t noPasswordFile;
    int works;  // wrong password, then the right one
  } cases[] = {
      {"hashed", core::MakePasswordRecord("pw"), 0, 2},
      {"plain", "pw", 0, 0},
      {"first login", "", 1, 0},
  };
  for (const Case& c : cases) {
    m.LoginPassword = c.record;
    m.NoPasswordFile = c.noPasswordFile;
    int works = 0;
    bool acceptedDuringWork = false;
    core::frmLogin login(m);
    login.SetWhileChecking([&] {
      ++works;
      // Stays true once set, so an OK seen during either check is still caught after the dialog
      // closes.
      acceptedDuringWork = acceptedDuringWork || login.OK == 1;
    });
    // A first login accepts what is typed, so it gets no wrong attempt and no message to expect.
    if (c.noPasswordFile == 0)
      dialogs.ExpectMessage(
          QString::fromUtf8("ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !"));
    modal.Once("frmLogin", [&](QDialog& d) {
      QLineEdit* box = test::Find<QLineEdit>(d, "txtPassword");
      if (c.noPasswordFile == 0) {
        box->setText("wrong");
        test::Click(d, "cmdOK");
        // A refused password must leave the dialog open, since the right one is typed into the
        // same showing.
        EXPECT_TRUE(d.isVisible()) << c.what;
        EXPECT_EQ(login.OK, 0) << c.what;
      }
      box->setText("pw");
      test::Click(d, "cmdOK");
      return d.result();
    });
    platform::ShowModal(login);
    EXPECT_EQ(login.OK, 1) << c.what;
    EXPECT_EQ(works, c.works) << c.what;
    EXPECT_FALSE(acceptedDuringWork) << c.what;
  }
}

}  // namespace
