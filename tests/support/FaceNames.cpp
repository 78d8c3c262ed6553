/*
 * Reads the raw name table of the face a font resolves to and collects its family names, each
 * once, in table order. Numbers are read big-endian through U16, which gives 0 outside the table,
 * so a missing table yields an empty list.
 */
#include "support/FaceNames.h"

#include <QRawFont>
#include <QStringDecoder>

namespace test {

namespace {

quint16 U16(const QByteArray& b, qsizetype at) {
  if (at < 0 || at + 2 > b.size()) return 0;
  return static_cast<quint16>((static_cast<quint8>(b[at]) << 8) | static_cast<quint8>(b[at + 1]));
}

}  // namespace

QStringList FaceFamilyNames(const QFont& font) {
  const QByteArray name = QRawFont::fromFont(font).fontTable("name");
  const quint16 count = U16(name, 2);
  const qsizetype strings = U16(name, 4);
  QStringList names;
  for (qsizetype i = 0; i < count; ++i) {
    // Records of 12 bytes follow a 6-byte header: record 2 starts at 30, with its name ID at 36.
    const qsizetype rec = 6 + 12 * i;
    const quint16 platform = U16(name, rec);
    const quint16 id = U16(name, rec + 6);
    const qsizetype length = U16(name, rec + 8);
    const qsizetype offset = strings + U16(name, rec + 10);
    if ((id != 1 && id != 16) || offset + length > name.size()) continue;
    const QByteArray raw = name.mid(offset, length);
    // Windows and Unicode records are UTF-16BE; Macintosh ones, for the
    // Latin names looked for, ASCII.
    QString text = platform == 1 ? QString::fromLatin1(raw)
                                 : QStringDecoder(QStringDecoder::Utf16BE).decode(raw);
    if (!names.contains(text)) names.append(text);
  }
  return names;
}

}  // namespace test
