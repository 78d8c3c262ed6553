#include "platform/ui/Picture.h"

#include <QDir>
#include <QStandardPaths>

#include <QImageReader>

namespace platform {

std::optional<QImage> LoadPicture(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  QImageReader reader(path);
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
