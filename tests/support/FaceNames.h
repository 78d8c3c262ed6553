#pragma once
// Which face a font resolves to, told by the face itself: the family names
// its own name table gives, in every language it has. fontconfig names a
// face by the locale's language first ("IPA Pゴシック" under ja_JP), so
// QFontInfo's family and exactMatch vary with the locale; these do not.
#include <QFont>
#include <QStringList>

namespace test {

// The family names (name IDs 1 and 16) of the face that `font` resolves to.
QStringList FaceFamilyNames(const QFont& font);

}  // namespace test
