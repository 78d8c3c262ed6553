/*
 * Walks UTF-8 one character at a time. CharBytes sizes the sequence at an offset, and counting,
 * cutting, splitting and decoding all advance by that size, so they agree on where characters
 * begin even in malformed text. The offset must lie inside the text, which the loops here check
 * before each step.
 */
#include "platform/Text.h"

namespace platform {
namespace {

// The length of a well-formed sequence starting at `i`; 1 for a malformed one.
size_t CharBytes(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the length: 0xE3 >> 4 is 14, so three bytes. A stray
  // continuation byte such as 0x80 matches no pattern and counts as 1.
  const size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  // This also keeps the loop below from reading past the end.
  if (i + len > s.size()) return 1;
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return len;
}

}  // namespace

char32_t NextChar(std::string_view s, size_t& i) {
  const size_t len = CharBytes(s, i);
  const auto b = static_cast<unsigned char>(s[i]);
  // Length 1 keeps the whole byte, so a lone 0xE3 comes out as U+00E3. For E3 81 82 the value goes
  // 3, 0xC1, 0x3042.
  char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return c;
}

void AppendChar(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00A5 becomes C2 A5: the upper bits go in the lead byte, the low six in the next.
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

size_t BytesOfChars(std::string_view utf8, size_t n) {
  size_t i = 0;
  for (; n > 0 && i < utf8.size(); --n) i += CharBytes(utf8, i);
  return i;
}

int CharCount(std::string_view utf8) {
  int n = 0;
  for (size_t i = 0; i < utf8.size(); i += CharBytes(utf8, i)) ++n;
  return n;
}

int WidthUnits(char32_t c) {
  const bool half = c < 0x80 || c == U'\u00A5' || (c >= U'\uFF61' && c <= U'\uFF9F');
  return half ? 1 : 2;
}

int WidthUnits(std::string_view utf8) {
  int n = 0;
  for (size_t i = 0; i < utf8.size();) n += WidthUnits(NextChar(utf8, i));
  return n;
}

std::string LeftChars(std::string_view utf8, int n) {
  return std::string(utf8.substr(0, BytesOfChars(utf8, n > 0 ? static_cast<size_t>(n) : 0)));
}

std::string RightChars(std::string_view utf8, int n) {
  // Of five characters with n = 2, three are dropped. A negative n asks to drop more than there
  // are; BytesOfChars stops at the end, so the result is empty.
  const int drop = CharCount(utf8) - n;
  return std::string(utf8.substr(BytesOfChars(utf8, drop > 0 ? static_cast<size_t>(drop) : 0)));
}

std::vector<std::string_view> SplitChars(std::string_view utf8) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t n = CharBytes(utf8, i);
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

std::string NarrowNumber(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    // NextChar moves i on, so the start is kept to copy the original bytes; encoding c again would
    // alter malformed ones.
    const size_t start = i;
    const char32_t c = NextChar(utf8, i);
    if (c >= 0xFF10 && c <= 0xFF19)
      out.push_back(static_cast<char>('0' + (c - 0xFF10)));
    else if (c == 0xFF0C || c == 0x3001)
      out.push_back(',');
    else if (c == 0xFF0E)
      out.push_back('.');
    else if (c == 0xFF0D)
      out.push_back('-');
    else if (c == 0xFF0B)
      out.push_back('+');
    else if (c == 0xFF45)  // ｅ and Ｅ: the exponent
      out.push_back('e');
    else if (c == 0xFF25)
      out.push_back('E');
    else
      out.append(utf8.substr(start, i - start));
  }
  return out;
}

}  // namespace platform
