// One offscreen QApplication for every test executable. Outside a test's own
// scripts, any dialog, print or modal form fails the running test at once
// (offscreen, a real one would wait forever), and the per-user settings store
// lives in a temporary folder, never in the user's home.
//
// A run that selects no test fails (a filter naming a renamed test would
// otherwise pass with nothing checked), and a run that passed but skipped a
// test ends with kSkippedExit, which CTest reports as skipped.
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include "screenkit/FormKit.h"
#include "platform/FileSystem.h"
#include "platform/FolderRemoval.h"
#include "platform/ui/Modal.h"
#include "platform/SettingsStore.h"
#include "support/ScriptedDialogs.h"

namespace {

// Each test starts as a fresh run of the program: no folder taken for a
// mounted disk by the removal's seam, and no file changed between the reads
// of a copy.
class FreshRun : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    platform::TreatAsOtherDeviceForTests({});
    platform::BetweenReadsForTests({});
  }
};

constexpr int kSkippedExit = 77;

// The run's verdict, beside gtest's own `result` (0 when nothing failed).
int Verdict(int result) {
  if (GTEST_FLAG_GET(list_tests)) return result;
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  if (run.test_to_run_count() == 0) {
    std::fprintf(stderr, "No test matches the filter \"%s\": nothing was checked.\n",
                 GTEST_FLAG_GET(filter).c_str());
    return 1;
  }
  if (result == 0 && run.skipped_test_count() > 0) return kSkippedExit;
  return result;
}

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
  return Verdict(result);
}
