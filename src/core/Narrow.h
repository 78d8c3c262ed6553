#pragma once
// Half-width forms of typed text, as the bank's fixed-length records need
// them: full-width digits, Latin letters, symbols and spaces become ASCII,
// full-width katakana becomes half-width katakana (a voiced or semi-voiced
// letter becomes two characters: the letter and its mark). Hiragana, kanji
// and anything else stay as they are.
#include <string>
#include <string_view>

namespace core {

std::string Narrow(std::string_view utf8);

// Narrow, then as banks take names: small half-width katakana (ｧｨｩｪｫｯｬｭｮ)
// become their full-size forms (ｱｲｳｴｵﾂﾔﾕﾖ) and lower-case letters upper-case.
// The number of characters does not change.
std::string NarrowForBank(std::string_view utf8);
// True when every character is one a bank's fixed-length record takes:
// half-width katakana without small kana, the voiced and semi-voiced marks,
// digits, upper-case letters, space and ( ) - . / , ¥ (as \ or ¥) ｢ ｣. The
// long-vowel mark ｰ is taken too: whether the set holds it is not settled,
// and a name is not stopped for it.
bool InBankCharacterSet(std::string_view utf8);

}  // namespace core
