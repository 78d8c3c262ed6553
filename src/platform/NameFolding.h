#pragma once
// Names as a disk that does not tell letter case apart compares them. exFAT
// (SD cards, sticks over 32 GB) and NTFS compare each character by its
// capital from an up-case table, and so do FAT's long names under Windows:
// every letter with a capital counts, Latin (Latin-1 and Extended included),
// full-width, Greek, Cyrillic, Roman numerals (Ⅰ and ⅰ), circled letters.
// Here each character is taken by its simple case folding in the Unicode
// data Qt carries, which folds every pair such a table folds (a Greek
// letter with ypogegrammeni and its titlecase form included, which a
// character's simple capital alone misses). Where it folds more than a
// disk's own table (letters newer than the table, ß with ẞ, ſ with s, µ
// with μ), two names are taken as one that the disk would keep apart: for
// refusing a name or leaving a file out, that is the safe side.
#include <string>
#include <string_view>

namespace platform {

// The one comparison of names apart from letter case. Two names it finds the
// same are one file or folder on such a disk: it decides for file lookups,
// for every copy and for department names alike. Full-width letters are
// other letters than ASCII ones (Ａ is not A), as on those disks.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// `name` with every character case-folded: two names are the same apart
// from letter case exactly when their folded names are equal. Bytes that
// begin no UTF-8 character are kept as they are.
std::string FoldedName(std::string_view name);

}  // namespace platform
