#pragma once
// UTF-8 text taken by characters (code points), and the characters of a
// number as a Japanese input method types them. Plain C++ below the screens:
// procedures and screen parts alike use it.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The code point that starts at byte `i`; moves `i` past it. A malformed or
// cut-off sequence is taken byte by byte, each byte as itself.
char32_t NextChar(std::string_view utf8, size_t& i);
// Appends the code point as UTF-8.
void AppendChar(std::string& out, char32_t c);

// The number of characters of a text.
int CharCount(std::string_view utf8);
// The width of a character as a Japanese print counts it, in half-width
// units: 1 for ASCII, the yen sign and half-width katakana, 2 for every
// other character (kana, ideographs, full-width forms), as CP932 gives them
// one byte or two.
int WidthUnits(char32_t c);
// The width of a text in half-width units: the sum of its characters'.
int WidthUnits(std::string_view utf8);
// The length in bytes of the first `n` characters (all of the text when shorter).
size_t BytesOfChars(std::string_view utf8, size_t n);
// The first `n` characters (all of the text when shorter).
std::string LeftChars(std::string_view utf8, int n);
// The last `n` characters (all of the text when shorter).
std::string RightChars(std::string_view utf8, int n);
// The text split into its characters; the views point into `utf8`.
std::vector<std::string_view> SplitChars(std::string_view utf8);

// The characters of a number as a Japanese input method types them, in
// their half-width forms: full-width digits, comma, period, plus and minus,
// the exponent's ｅ and Ｅ, and the ideographic comma 、 (a thousands
// separator there). Everything else stays as it is, and each character stays
// one character. Every box read as a number narrows with it, and so do the
// searches for an employee number (the number box of the employee screen
// stores the number narrowed by it).
std::string NarrowNumber(std::string_view utf8);

}  // namespace platform
