// The one picture loader of the employee screen and the data sheet.
#include "platform/ui/Picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <string>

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

// The photo's path comes from the employee file, which an import brings in:
// a pipe, a device or a file far larger than a photo named there is not
// read (a pipe with no writer would hold the screen for good).
TEST(LoadPicture, ReadsOnlyARegularFileOfAPicturesSize) {
  test::TempDataDir dir;
  const std::filesystem::path folder = dir.Drive();
  QImage red(4, 3, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString((folder / "huge.bmp").string())));
  // The picture whole at its start, then zeros: a decoder reads the picture.
  std::filesystem::resize_file(folder / "huge.bmp", 100 * 1024 * 1024);
  ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0644), 0);
  for (const std::string& path : {(folder / "huge.bmp").string(), (folder / "pipe.png").string(),
                                  std::string("/dev/zero"), std::string("/dev/urandom")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(platform::LoadPicture(QString::fromStdString(path)).has_value());
  }
}

}  // namespace
