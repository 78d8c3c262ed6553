#include "core/Narrow.h"

#include <array>

namespace core {
namespace {

// Half-width forms of the katakana U+30A1 (ァ) .. U+30F6 (ヶ); an empty entry
// has none (ヮ, ヰ, ヱ, ヵ, ヶ) and stays as it is.
constexpr std::array<const char*, 0x30F6 - 0x30A1 + 1> kKatakana = {
    "ｧ",  "ｱ",  "ｨ",  "ｲ",  "ｩ",  "ｳ",  "ｪ",  "ｴ",  "ｫ",  "ｵ",  "ｶ",  "ｶﾞ", "ｷ",  "ｷﾞ", "ｸ",
    "ｸﾞ", "ｹ",  "ｹﾞ", "ｺ",  "ｺﾞ", "ｻ",  "ｻﾞ", "ｼ",  "ｼﾞ", "ｽ",  "ｽﾞ", "ｾ",  "ｾﾞ", "ｿ",  "ｿﾞ",
    "ﾀ",  "ﾀﾞ", "ﾁ",  "ﾁﾞ", "ｯ",  "ﾂ",  "ﾂﾞ", "ﾃ",  "ﾃﾞ", "ﾄ",  "ﾄﾞ", "ﾅ",  "ﾆ",  "ﾇ",  "ﾈ",
    "ﾉ",  "ﾊ",  "ﾊﾞ", "ﾊﾟ", "ﾋ",  "ﾋﾞ", "ﾋﾟ", "ﾌ",  "ﾌﾞ", "ﾌﾟ", "ﾍ",  "ﾍﾞ", "ﾍﾟ", "ﾎ",  "ﾎﾞ",
    "ﾎﾟ", "ﾏ",  "ﾐ",  "ﾑ",  "ﾒ",  "ﾓ",  "ｬ",  "ﾔ",  "ｭ",  "ﾕ",  "ｮ",  "ﾖ",  "ﾗ",  "ﾘ",  "ﾙ",
    "ﾚ",  "ﾛ",  "",   "ﾜ",  "",   "",   "ｦ",  "ﾝ",  "ｳﾞ", "",   ""};

// Decodes the code point at `i` and moves `i` past it; a malformed byte is
// taken as itself.
char32_t Next(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  if (i + len > s.size()) len = 1;
  char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return c;
}

const char* Single(char32_t c) {
  switch (c) {
    case 0x3000: return " ";
    case 0x3001: return "､";
    case 0x3002: return "｡";
    case 0x300C: return "｢";
    case 0x300D: return "｣";
    case 0x309B: return "ﾞ";
    case 0x309C: return "ﾟ";
    case 0x30FB: return "･";
    case 0x30FC: return "ｰ";
    case 0xFFE5: return "\\";
    default: return nullptr;
  }
}

// The code point as UTF-8.
void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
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

// Full-size forms of the small half-width katakana U+FF67 (ｧ) .. U+FF6F (ｯ).
constexpr std::array<char32_t, 9> kFullSize = {0xFF71, 0xFF72, 0xFF73, 0xFF74, 0xFF75,
                                               0xFF94, 0xFF95, 0xFF96, 0xFF82};

bool InBankSet(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return true;
  switch (c) {
    case ' ': case '(': case ')': case '-': case '.': case '/': case ',': case '\\':
    case 0x00A5:  // ¥: CP932 stores it as the backslash
    case 0xFF62:  // ｢
    case 0xFF63:  // ｣
    case 0xFF66:  // ｦ
    case 0xFF70:  // ｰ
      return true;
    default: return c >= 0xFF71 && c <= 0xFF9F;  // ｱ .. ﾝ, ﾞ, ﾟ
  }
}

}  // namespace

std::string NarrowForBank(std::string_view utf8) {
  const std::string narrow = Narrow(utf8);
  std::string out;
  out.reserve(narrow.size());
  for (size_t i = 0; i < narrow.size();) {
    const size_t start = i;
    const char32_t c = Next(narrow, i);
    if (c >= 'a' && c <= 'z') {
      out.push_back(static_cast<char>(c - 'a' + 'A'));
    } else if (c >= 0xFF67 && c <= 0xFF6F) {
      Append(out, kFullSize[c - 0xFF67]);
    } else {
      out.append(narrow, start, i - start);
    }
  }
  return out;
}

bool InBankCharacterSet(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();)
    if (!InBankSet(Next(utf8, i))) return false;
  return true;
}

std::string Narrow(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    const char32_t c = Next(utf8, i);
    if (c >= 0xFF01 && c <= 0xFF5E) {
      out.push_back(static_cast<char>(c - 0xFF01 + 0x21));
    } else if (c >= 0x30A1 && c <= 0x30F6 && *kKatakana[c - 0x30A1]) {
      out += kKatakana[c - 0x30A1];
    } else if (const char* s = Single(c)) {
      out += s;
    } else {
      out.append(utf8.substr(start, i - start));
    }
  }
  return out;
}

std::string NarrowNumber(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    const char32_t c = Next(utf8, i);
    if (c >= 0xFF10 && c <= 0xFF19)
      out.push_back(static_cast<char>('0' + (c - 0xFF10)));
    else if (c == 0xFF0C || c == 0x3001)
      out.push_back(',');
    else if (c == 0xFF0E)
      out.push_back('.');
    else if (c == 0xFF0D)
      out.push_back('-');
    else
      out.append(utf8.substr(start, i - start));
  }
  return out;
}

int CharCount(std::string_view utf8) {
  int n = 0;
  for (char ch : utf8)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

std::string LeftChars(std::string_view utf8, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < utf8.size(); ++k) Next(utf8, i);
  return std::string(utf8.substr(0, i));
}

std::string RightChars(std::string_view utf8, int n) {
  const int drop = CharCount(utf8) - n;
  size_t i = 0;
  for (int k = 0; k < drop && i < utf8.size(); ++k) Next(utf8, i);
  return std::string(utf8.substr(i));
}

}  // namespace core
