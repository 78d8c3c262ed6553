#include "platform/Cp932.h"

#include <QList>
#include <QString>

#include <iconv.h>

#include <cerrno>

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

}  // namespace

bool Utf8ToCp932(std::string_view utf8, std::string& out) {
  return Convert("CP932", "UTF-8", utf8, out);
}

bool Cp932ToUtf8(std::string_view cp932, std::string& out) {
  return Convert("UTF-8", "CP932", cp932, out);
}

bool IsCp932Encodable(std::string_view utf8) {
  std::string ignored;
  return Utf8ToCp932(utf8, ignored);
}

std::string WithoutUnstorable(const std::string& typed, bool& refused) {
  refused = false;
  if (IsCp932Encodable(typed)) return typed;
  std::string kept;
  const QString text = QString::fromStdString(typed);
  for (const uint codePoint : text.toUcs4()) {
    const std::string one =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1).toStdString();
    if (IsCp932Encodable(one))
      kept += one;
    else
      refused = true;
  }
  return kept;
}

}  // namespace platform
