// The exchange-folder dialog: its two modes, the folder picker and OK
// without a folder.
#include "main/frmDS.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/Paths.h"
#include "core/files/GlobalFiles.h"
#include "main/CaptionsFit.h"
#include "platform/ui/Modal.h"
#include "support/ModalScript.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace {

class FolderDialogTest : public ::testing::Test {
 protected:
  // Opens the dialog and runs `drive` on it; returns DialogOk.
  int Run(std::function<void(QDialog&)> drive) {
    // Cleared before each run, so a 1 left by an earlier OK in the same test can't be taken for
    // this run's result; a run ended with Command2 returns 0.
    m.DialogOk = 0;
    // The script has to be in place before ShowModal, which returns only after the dialog has
    // closed. That is also why capturing `drive` by reference holds.
    modal.Once("frmDS", [&](QDialog& d) {
      drive(d);
      return d.result();
    });
    mainwin::frmDS ds(m);
    platform::ShowModal(ds);
    return m.DialogOk;
  }

  // Declared before `dir`, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  core::DataModel m;
  test::TempDataDir dir{m};
  test::ScriptedDialogs dialogs;
  test::ModalScript modal;
};

// Runs again under ja_JP.UTF-8.
TEST_F(FolderDialogTest, EveryCaptionCanBeReadWholeInBothModes) {
  // 0 shows the box for a new folder, -1 is import mode with the check box instead.
  for (int16_t reading : {0, -1}) {
    m.ExchangeReading = reading;
    Run([](QDialog& d) { test::ExpectCaptionsFit(d); });
  }
}

TEST_F(FolderDialogTest, OkWithoutAFolderStaysOpen) {
  // The message belongs to the first Command1, pressed while no folder is picked; the picker's
  // answer is used by Command3 after it.
  dialogs.ExpectMessage(QString::fromUtf8("フォルダが選択されていません"));
  dialogs.ExpectPickFolder(QString("/media/usb"));
  const int ok = Run([](QDialog& d) {
    test::Click(d, "Command1");
    EXPECT_TRUE(d.isVisible());
    test::Click(d, "Command3");
    test::Find<QLineEdit>(d, "Text1")->setText(QString::fromUtf8("転送"));
    test::Click(d, "Command1");
  });
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(m.SelectedDrive, "/media/usb");
  EXPECT_EQ(m.ExchangeSubFolder, "転送");
  // Read into a fresh struct, so the check covers what OK wrote to fcset.dat and not what is in
  // `m`.
  core::ExchangeSettings e;
  ASSERT_EQ(core::LoadExchangeSettings(dir.DataRoot() / "fcset.dat", e), core::FileResult::Ok);
  EXPECT_EQ(e.LastExchangeFolder, "/media/usb");
}

// In a QDialog, Return in a line edit can press a default or auto-default button, so the key could
// reach Command3 or close the dialog.
TEST_F(FolderDialogTest, EnterInTheNewFolderBoxOpensNoPicker) {
  dialogs.ExpectPickFolder(QString("/media/usb"));
  const int ok = Run([](QDialog& d) {
    test::Click(d, "Command3");
    auto* box = test::Find<QLineEdit>(d, "Text1");
    box->setFocus();
    box->setText(QString::fromUtf8("転送"));
    QTest::keyClick(box, Qt::Key_Return);  // an unexpected picker would fail here
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(test::Find<QLabel>(d, "Label1")->text(), QString("/media/usb"));
    test::Click(d, "Command1");
  });
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(m.SelectedDrive, "/media/usb");
}

TEST_F(FolderDialogTest, CancelledPickerShowsTheInitialFolder) {
  m.LastExchangeFolder = "/media/old";
  // The answers are used in order: the first Command3 picks /media/new, the second is cancelled.
  // The label then shows /media/old from LastExchangeFolder, not the folder picked just before.
  dialogs.ExpectPickFolder(QString("/media/new")).ExpectPickFolder(std::nullopt);
  Run([](QDialog& d) {
    test::Click(d, "Command3");
    test::Click(d, "Command3");
    EXPECT_EQ(test::Find<QLabel>(d, "Label1")->text(), QString("/media/old"));
    test::Click(d, "Command2");
  });
  EXPECT_EQ(m.DialogOk, 0);
}

TEST_F(FolderDialogTest, ImportModeHidesTheNewFolderAndKeepsTheCheckBox) {
  m.ExchangeReading = -1;
  m.LastExchangeFolder = "/media/old";
  m.ReceiveSlipData = 1;
  dialogs.ExpectPickFolder(QString("/media/usb"));
  Run([](QDialog& d) {
    EXPECT_FALSE(test::Find<QLineEdit>(d, "Text1")->isVisible());
    QCheckBox* check = test::Find<QCheckBox>(d, "Check1");
    EXPECT_TRUE(check->isVisible());
    EXPECT_TRUE(check->isChecked());
    // ReceiveSlipData 1 opened the box ticked, so this click unticks it and OK saves 0.
    test::Click(d, "Check1");
    test::Click(d, "Command3");
    test::Click(d, "Command1");
  });
  EXPECT_EQ(m.ExchangeSubFolder, "");
  core::ExchangeSettings e;
  ASSERT_EQ(core::LoadExchangeSettings(dir.DataRoot() / "fcset.dat", e), core::FileResult::Ok);
  EXPECT_EQ(e.ReceiveSlipData, 0);
}

TEST_F(FolderDialogTest, NewFolderNameMustBeAFolderName) {
  dialogs.ExpectPickFolder(QString("/media/usb"))
      .ExpectMessage(QString::fromUtf8("フォルダ名に使用できない文字が含まれています。"));
  Run([](QDialog& d) {
    test::Click(d, "Command3");
    // The separator and the ".." would lead out of the picked folder.
    test::Find<QLineEdit>(d, "Text1")->setText(QString("../x"));
    test::Click(d, "Command1");
    EXPECT_TRUE(d.isVisible());
    test::Click(d, "Command2");
  });
  EXPECT_EQ(m.DialogOk, 0);
}

}  // namespace
