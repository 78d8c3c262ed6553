#pragma once
// The one picture loader of the employee screen and the employee data sheet.
#include <QImage>
#include <QString>
#include <optional>

namespace platform {

// The picture in the file at `path` (any format Qt reads: BMP, JPEG, PNG,
// GIF); nullopt when the file is missing or not a picture.
std::optional<QImage> LoadPicture(const QString& path);

// Where a picture is chosen from: the user's pictures folder when it exists,
// else the home folder.
QString PicturesFolder();

}  // namespace platform
