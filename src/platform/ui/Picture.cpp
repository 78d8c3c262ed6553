#include "platform/ui/Picture.h"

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

}  // namespace platform
