/*
 * Swaps U+005C and U+00A5 one for one, leaving text length unchanged.
 */
#include "platform/Display.h"

namespace platform {

QString ForDisplay(std::string_view utf8) {
  return ForDisplay(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

QString ForDisplay(const QString& text) {
  QString s = text;
  s.replace(QChar(0x5C), QChar(0xA5));
  return s;
}

std::string FromDisplay(const QString& shown) {
  QString s = shown;
  // A U+00A5 already in the text before ForDisplay also becomes U+005C.
  s.replace(QChar(0xA5), QChar(0x5C));
  return s.toStdString();
}

}  // namespace platform
