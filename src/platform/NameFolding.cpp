#include "platform/NameFolding.h"

#include <QChar>

#include "platform/Text.h"

namespace platform {
namespace {

char AsciiFolded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAscii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string FoldedName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  std::string encoded;
  for (size_t i = 0; i < name.size();) {
    if (static_cast<unsigned char>(name[i]) < 0x80) {
      out.push_back(AsciiFolded(name[i++]));
      continue;
    }
    const size_t at = i;
    const char32_t c = NextChar(name, i);
    // A byte that begins no character, or an overlong form of one, is kept
    // as it is: it is no letter, and no well-formed name folds onto it.
    encoded.clear();
    AppendChar(encoded, c);
    if (encoded != name.substr(at, i - at)) {
      out.append(name.substr(at, i - at));
      continue;
    }
    AppendChar(out, QChar::toCaseFolded(c));
  }
  return out;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  // Most names are ASCII: compared in place, nothing built.
  if (IsAscii(a) && IsAscii(b)) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (AsciiFolded(a[i]) != AsciiFolded(b[i])) return false;
    return true;
  }
  return FoldedName(a) == FoldedName(b);
}

}  // namespace platform
