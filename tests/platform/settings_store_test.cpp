// The per-user settings store keeps the main window's position between runs.
#include <gtest/gtest.h>

#include <QFile>

#include "platform/SettingsStore.h"
#include "support/TempDataDir.h"

namespace {

TEST(SettingsStore, ValuesSurviveUnderTheSettingsSection) {
  test::TempDataDir dir;  // keeps the store inside the test's folder
  // A key not yet saved gives the caller's default, or an empty string when none is passed.
  EXPECT_EQ(platform::GetSetting("MainLeft", "100"), "100");
  EXPECT_EQ(platform::GetSetting("MainTop"), "");
  platform::SaveSetting("MainLeft", "1500");
  platform::SaveSetting("MainWidth", "12000");
  EXPECT_EQ(platform::GetSetting("MainLeft", "100"), "1500");
  EXPECT_EQ(platform::GetSetting("MainWidth"), "12000");
  // Overwrites 1500; a stored "0" must come back as it is and not be taken for a missing value,
  // which would give 100.
  platform::SaveSetting("MainLeft", "0");
  EXPECT_EQ(platform::GetSetting("MainLeft", "100"), "0");

  // Reads the file directly, so the values must already be on disk under their section, not just
  // held in memory.
  QFile file(QString::fromStdString((dir.Drive() / "settings" / "qxvemo.conf").string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains("[Settings]")) << text.toStdString();
  EXPECT_TRUE(text.contains("MainWidth=12000")) << text.toStdString();
}

}  // namespace
