// The one picture loader of the employee screen and the data sheet.
#include "platform/ui/Picture.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support/TempDataDir.h"

namespace {

TEST(LoadPicture, ReadsPicturesAndRefusesEverythingElse) {
  test::TempDataDir dir;
  const QString folder = QString::fromStdString(dir.Drive().string());
  QImage red(4, 3, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(folder + "/photo.jpg"));
  ASSERT_TRUE(red.save(folder + "/写真.bmp"));
  dir.WriteBytes("notes.jpg", "not a picture");

  for (const char* name : {"/photo.jpg", "/写真.bmp"}) {
    const auto loaded = platform::LoadPicture(folder + QString::fromUtf8(name));
    ASSERT_TRUE(loaded.has_value()) << name;
    EXPECT_EQ(loaded->size(), QSize(4, 3));
  }
  EXPECT_FALSE(platform::LoadPicture(folder + "/notes.jpg").has_value());
  EXPECT_FALSE(platform::LoadPicture(folder + "/missing.png").has_value());
  EXPECT_FALSE(platform::LoadPicture({}).has_value());
}

}  // namespace
