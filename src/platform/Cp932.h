#pragma once
// Conversion between the UTF-8 strings held in memory and the CP932 bytes of
// every data and export file. glibc's "SHIFT_JIS" refuses characters such as
// U+FF5E that the titles use, so the conversion is always "CP932".
#include <string>
#include <string_view>

namespace platform {

// False when a character has no CP932 form; `out` is then unspecified.
// glibc turns the tag characters U+E0000..U+E007F into nothing and calls it
// success; they count as having no form here, so nothing is lost unseen.
bool Utf8ToCp932(std::string_view utf8, std::string& out);
// True when Utf8ToCp932 would give `utf8` back byte for byte: it is all
// ASCII, which CP932 holds as the same bytes. A writer then needs no copy.
bool StoredAsItIs(std::string_view utf8);
// True when Utf8ToCp932 gives any all-ASCII text back byte for byte (the
// converter is there and agrees): StoredAsItIs for text known to be ASCII.
bool AsciiStoredAsItIs();
// True when Cp932ToUtf8 would give `cp932` back byte for byte: it is all
// ASCII (and the decoder agrees). A reader then takes the bytes as they are.
bool ReadAsItIs(std::string_view cp932);
// False when the bytes are not valid CP932; `out` is then unspecified.
bool Cp932ToUtf8(std::string_view cp932, std::string& out);
// True when Cp932ToUtf8 would take the bytes; nothing is converted.
bool IsCp932(std::string_view cp932);

// The text as a data file gives it back: CP932 stores nine characters as
// others ("〜" comes back as "～", "¥" as "\", "−" as "－", …). False, with
// `stored` unspecified, when a character cannot be stored at all. Every check
// of typed text uses it: a text is kept in the form it will be read back as.
bool Cp932StoredForm(std::string_view utf8, std::string& stored);

// True when the text comes back from a data file exactly as it is.
bool ComesBackUnchanged(std::string_view utf8);
// The typed text in the form a data file gives it back (Cp932StoredForm),
// without the characters it cannot hold; `refused` tells whether any was
// dropped. A character refused where it is typed never fails a save later.
std::string WithoutUnstorable(const std::string& typed, bool& refused);

}  // namespace platform
