#include "platform/ui/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImageReader>
#include <QStandardPaths>
#include <string>

#include "platform/FileSystem.h"

namespace platform {

namespace {

// The path is stored in the employee file, which an import brings in from an
// exchange disk: it may name anything. A photo larger than this (a camera's
// uncompressed picture is a few tens of megabytes) is not read.
constexpr uint64_t kLargestPicture = 64 * 1024 * 1024;

}  // namespace

std::optional<QImage> LoadPicture(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  // Read as a regular file within its bound first: a pipe, device or huge
  // file named there is refused before the decoder sees a byte.
  std::string bytes;
  if (!ReadWholeFile(path.toStdString(), bytes, kLargestPicture)) return std::nullopt;
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

QString PicturesFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QDir(pictures).exists()) return pictures;
  return QDir::homePath();
}

}  // namespace platform
