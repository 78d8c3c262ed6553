// One offscreen QApplication for every test executable. Outside a test's own
// scripts, any dialog, print or modal form fails the running test at once
// (offscreen, a real one would wait forever), and the per-user settings store
// lives in a temporary folder, never in the user's home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include "core/FileTexts.h"
#include "platform/ui/FormKit.h"
#include "platform/ui/Modal.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedDialogs.h"

namespace {

// Each test starts as a fresh run of the program: no damaged file told yet.
class FreshRun : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { core::ForgetToldDamage(); }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  platform::UseScreenFont();  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
  QTemporaryDir settings;
  platform::SetSettingsFolder(settings.path());
  platform::SetFallbackModalHandler([](QDialog& d) {
    ADD_FAILURE() << "unexpected modal form " << d.objectName().toStdString();
    return static_cast<int>(QDialog::Rejected);
  });
  int result = 0;
  {
    test::ScriptedDialogs noDialogsExpected;
    result = RUN_ALL_TESTS();
  }
  platform::SetFallbackModalHandler({});
  platform::SetSettingsFolder({});
  return result;
}
