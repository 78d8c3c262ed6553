#pragma once
// Conversion between the UTF-8 strings held in memory and the CP932 bytes of
// every data and export file. glibc's "SHIFT_JIS" refuses characters such as
// U+FF5E that the titles use, so the conversion is always "CP932".
#include <string>
#include <string_view>

namespace platform {

// False when a character has no CP932 form; `out` is then unspecified.
bool Utf8ToCp932(std::string_view utf8, std::string& out);
// False when the bytes are not valid CP932; `out` is then unspecified.
bool Cp932ToUtf8(std::string_view cp932, std::string& out);

// True when every character of the text can be stored in a data file.
bool IsCp932Encodable(std::string_view utf8);
// The typed text without the characters a data file cannot hold; `refused`
// tells whether any was dropped.
std::string WithoutUnstorable(const std::string& typed, bool& refused);

}  // namespace platform
