#include "platform/Cp932.h"

#include <QList>
#include <QString>

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  out.resize(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  size_t used = 0;
  bool ok = true;
  while (srcLeft > 0) {
    char* dst = out.data() + used;
    size_t dstLeft = out.size() - used;
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    used = out.size() - dstLeft;
    if (rc == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
        continue;
      }
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  out.resize(ok ? used : 0);
  return ok;
}

// U+E0000..U+E007F in UTF-8: F3 A0 80 xx or F3 A0 81 xx.
bool HoldsTagCharacter(std::string_view utf8) {
  const char* p = utf8.data();
  const char* end = p + utf8.size();
  while (p < end) {
    p = static_cast<const char*>(std::memchr(p, '\xF3', static_cast<size_t>(end - p)));
    if (p == nullptr || end - p < 4) return false;
    if (static_cast<unsigned char>(p[1]) == 0xA0 &&
        (static_cast<unsigned char>(p[2]) == 0x80 || static_cast<unsigned char>(p[2]) == 0x81))
      return true;
    ++p;
  }
  return false;
}

}  // namespace

bool Utf8ToCp932(std::string_view utf8, std::string& out) {
  if (HoldsTagCharacter(utf8)) {
    out.clear();
    return false;
  }
  return Convert("CP932", "UTF-8", utf8, out);
}

bool Cp932ToUtf8(std::string_view cp932, std::string& out) {
  return Convert("UTF-8", "CP932", cp932, out);
}

bool Cp932StoredForm(std::string_view utf8, std::string& stored) {
  std::string bytes;
  return Utf8ToCp932(utf8, bytes) && Cp932ToUtf8(bytes, stored);
}

bool ComesBackUnchanged(std::string_view utf8) {
  std::string stored;
  return Cp932StoredForm(utf8, stored) && stored == utf8;
}

std::string WithoutUnstorable(const std::string& typed, bool& refused) {
  refused = false;
  std::string stored;
  if (Cp932StoredForm(typed, stored)) return stored;
  std::string kept;
  const QString text = QString::fromStdString(typed);
  for (const uint codePoint : text.toUcs4()) {
    const std::string one =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1).toStdString();
    if (Cp932StoredForm(one, stored))
      kept += stored;
    else
      refused = true;
  }
  return kept;
}

}  // namespace platform
