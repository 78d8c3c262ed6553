/*
 * Converts UTF-8 text to half-width forms character by character and tests text against the bank's
 * set. Narrow tries the full-width ASCII block, then the katakana table, then Single, and copies
 * what none of them covers. NarrowForBank runs Narrow first, so a full-width ァ reaches its second
 * pass as ｧ and leaves as ｱ. InBankCharacterSet converts nothing, so full-width text fails it
 * until narrowed.
 */
#include "core/Narrow.h"

#include <array>

#include "platform/Text.h"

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

// Full-size forms of the small half-width katakana U+FF67 (ｧ) .. U+FF6F (ｯ).
constexpr std::array<char32_t, 9> kFullSize = {0xFF71, 0xFF72, 0xFF73, 0xFF74, 0xFF75,
                                               0xFF94, 0xFF95, 0xFF96, 0xFF82};

// Small kana U+FF67 to U+FF6F fall between ｦ and ｰ and match no case, so they are refused, as are
// lower-case letters.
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
    const char32_t c = platform::NextChar(narrow, i);
    if (c >= 'a' && c <= 'z') {
      out.push_back(static_cast<char>(c - 'a' + 'A'));
    } else if (c >= 0xFF67 && c <= 0xFF6F) {
      // The table follows code point order: ｬ (U+FF6C) has index 5 and gives U+FF94, ﾔ.
      platform::AppendChar(out, kFullSize[c - 0xFF67]);
    } else {
      out.append(narrow, start, i - start);
    }
  }
  return out;
}

bool InBankCharacterSet(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();)
    if (!InBankSet(platform::NextChar(utf8, i))) return false;
  // Empty text passes.
  return true;
}

std::string Narrow(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    // NextChar moves i past the character, so start must be kept first to copy its original bytes.
    const size_t start = i;
    const char32_t c = platform::NextChar(utf8, i);
    if (c >= 0xFF01 && c <= 0xFF5E) {
      // Ａ (U+FF21) gives 0x20 + 0x21 = 0x41, A.
      out.push_back(static_cast<char>(c - 0xFF01 + 0x21));
    } else if (c >= 0x30A1 && c <= 0x30F6 && *kKatakana[c - 0x30A1]) {
      // ガ (U+30AC) is entry 11, ｶﾞ: two characters, so the text can grow in characters and bytes.
      out += kKatakana[c - 0x30A1];
    } else if (const char* s = Single(c)) {
      out += s;
    } else {
      out.append(utf8.substr(start, i - start));
    }
  }
  return out;
}

}  // namespace core
