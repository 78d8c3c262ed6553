// The Qt side of the dialogs as the program shows them: the input boxes'
// buttons and Qt's own texts in Japanese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/Dialogs.h"
#include "platform/QtTranslation.h"

namespace {

// Answers the next input box with Cancel after noting its buttons and echo mode.
struct InputBoxSeen {
  QStringList buttons;
  QLineEdit::EchoMode echo = QLineEdit::Normal;
  bool seen = false;
};

void CancelNextInputBox(InputBoxSeen& seen) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box) return;
    for (QAbstractButton* b : box->findChild<QDialogButtonBox*>()->buttons())
      seen.buttons << b->text();
    seen.echo = box->textEchoMode();
    seen.seen = true;
    box->reject();
    poll->deleteLater();
  });
  poll->start(10);
}

TEST(QtDialogs, InputBoxesHaveJapaneseButtonsAndThePasswordBoxMasks) {
  platform::Dialogs* scripted = platform::SetDialogs(nullptr);  // the Qt dialogs
  for (const bool masked : {true, false}) {
    SCOPED_TRACE(masked ? "masked" : "plain");
    InputBoxSeen seen;
    CancelNextInputBox(seen);
    const auto answer = masked ? platform::dialogs().InputMasked(QStringLiteral("パスワード"))
                               : platform::dialogs().Input(QStringLiteral("名前"));
    EXPECT_FALSE(answer.has_value());
    ASSERT_TRUE(seen.seen);
    seen.buttons.sort();
    EXPECT_EQ(seen.buttons, (QStringList{"OK", "キャンセル"}));
    EXPECT_EQ(seen.echo, masked ? QLineEdit::Password : QLineEdit::Normal);
  }
  platform::SetDialogs(scripted);
}

// A message box gives the activation back to the window it was shown over.
// A window manager does so; without one (a bare X server) the activation
// stays wherever it went while the box was open, and the window's boxes
// then see neither the user leaving them nor entering them again.
TEST(QtDialogs, AMessageBoxGivesTheActivationBackToItsWindow) {
  platform::Dialogs* scripted = platform::SetDialogs(nullptr);  // the Qt dialogs
  QWidget screen;
  QWidget elsewhere;
  screen.show();
  elsewhere.show();
  QApplication::setActiveWindow(&screen);
  ASSERT_EQ(QApplication::activeWindow(), &screen);
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &elsewhere] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    QApplication::setActiveWindow(&elsewhere);  // where the activation went meanwhile
    box->buttons().front()->click();  // OK
    poll->deleteLater();
  });
  poll->start(10);
  EXPECT_EQ(platform::MsgBox(QStringLiteral("確認")), platform::Answer::Ok);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &screen);
  platform::SetDialogs(scripted);
}

TEST(QtDialogs, QtsOwnTextsAreJapanese) {
  ASSERT_TRUE(platform::InstallQtTranslation());
  EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
  EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

}  // namespace
