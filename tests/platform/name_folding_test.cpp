// The one comparison of names apart from letter case, as a stick compares
// them: every script's letters, checked against a real exFAT disk for every
// character a department name can hold; and the lookups and the FAT seam
// that decide by it.
#include "platform/NameFolding.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Cp932.h"
#include "platform/FileSystem.h"
#include "platform/ForeignFolder.h"
#include "platform/Text.h"
#include "support/DiskKinds.h"
#include "support/ExfatImage.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

TEST(NameFolding, LettersOfEveryScriptAreOneApartFromCaseAndNothingElseIs) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"Shop", "SHOP", true}, {"shop", "ShOp", true}, {"Shop", "Shop2", false},
      // Full-width letters fold among themselves, never onto ASCII ones.
      {"ＳＨＯＰ", "ｓｈｏｐ", true}, {"店Ａ１", "店ａ１", true}, {"ＳＨＯＰ", "SHOP", false},
      {"＠", "｀", false}, {"［", "｛", false},
      // Latin-1 and Latin Extended, Greek, Cyrillic, Roman numerals and
      // circled letters, as exFAT's up-case table folds them.
      {"Ä", "ä", true}, {"Ÿ", "ÿ", true}, {"Ł", "ł", true}, {"Ǆ", "ǆ", true},
      {"Αチーム", "αチーム", true}, {"ΣΩ", "σω", true}, {"Москва", "МОСКВА", true},
      {"Ёлка", "ёЛКА", true}, {"Ⅰ工場", "ⅰ工場", true}, {"Ⅻ", "ⅻ", true}, {"Ⓐ", "ⓐ", true},
      // No case: kana of either width, ideographs, digits, signs.
      {"ｶ", "ｶ", true}, {"ｶ", "カ", false}, {"あ", "ア", false}, {"本店", "支店", false},
      {"①", "⑴", false}, {"ß", "ss", false}, {"Α", "A", false},
      // Bytes that are no UTF-8 fold onto no letter.
      {"\xC1\x81", "a", false}, {"\xE3", "\xC3", false}, {"a\xFF", "A\xFF", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::SameNameIgnoringCase(c.a, c.b), c.same) << c.a << " " << c.b;
    EXPECT_EQ(platform::SameNameIgnoringCase(c.b, c.a), c.same) << c.b << " " << c.a;
    EXPECT_EQ(platform::FoldedName(c.a) == platform::FoldedName(c.b), c.same) << c.a << " " << c.b;
  }
}

// Looking a name up, and the seam that makes the test's disk act as a stick,
// go by the same comparison.
TEST(NameFolding, LookupsAndTheStickSeamFindAGreekNameInEitherCase) {
  test::TempDataDir dir;
  dir.WriteBytes("qxvemo/Αチーム/meibo.dat", "staff");
  std::vector<platform::FolderEntry> entries;
  ASSERT_TRUE(platform::ListFolder(dir.DataRoot(), entries));
  const platform::FolderEntry* found = platform::FindEntry(entries, "αチーム");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Name, "Αチーム");
  EXPECT_EQ(platform::ResolveCaseInsensitive(dir.DataRoot() / "МОСКВА"), dir.DataRoot() / "МОСКВА");
  EXPECT_EQ(platform::ResolveCaseInsensitive(dir.DataRoot() / "αチーム"), dir.DataRoot() / "Αチーム");

  test::DiskKindSeam stick(test::DiskKind::Fat);
  EXPECT_TRUE(platform::FileExists(dir.DataRoot() / "αチーム/MEIBO.DAT"));
  ASSERT_TRUE(platform::WriteFileAtomically(dir.DataRoot() / "αチーム/meibo.dat", "new staff"));
  EXPECT_EQ(dir.ReadBytes("qxvemo/Αチーム/meibo.dat"), "new staff");
  EXPECT_FALSE(fs::exists(dir.DataRoot() / "αチーム"));
}

// The up-case table that mkfs.exfat writes onto a new disk, read from the
// image: for each character of the Basic Multilingual Plane, the capital the
// disk compares it by (a table of runs: 0xFFFF and a count stand for that
// many characters that are their own capitals).
std::vector<char32_t> UpCaseTableOfANewExfatDisk(const fs::path& image) {
  std::string make = "truncate -s 40M '" + image.string() + "' && { /usr/sbin/mkfs.exfat '" +
                     image.string() + "' || mkfs.exfat '" + image.string() + "'; } >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) return {};
  std::ifstream in(image, std::ios::binary);
  auto read = [&in](uint64_t at, size_t n) {
    std::string bytes(n, '\0');
    in.seekg(static_cast<std::streamoff>(at));
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes;
  };
  auto number = [](const std::string& b, size_t at, size_t size) {
    uint64_t v = 0;
    for (size_t i = size; i-- > 0;) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  const std::string boot = read(0, 512);
  const uint64_t sector = uint64_t{1} << static_cast<unsigned char>(boot[108]);
  const uint64_t cluster = sector << static_cast<unsigned char>(boot[109]);
  const uint64_t heap = number(boot, 88, 4) * sector;
  auto at = [&](uint64_t n) { return heap + (n - 2) * cluster; };
  const std::string root = read(at(number(boot, 96, 4)), static_cast<size_t>(cluster));
  for (size_t e = 0; e + 32 <= root.size(); e += 32) {
    if (static_cast<unsigned char>(root[e]) != 0x82) continue;
    const std::string table =
        read(at(number(root, e + 20, 4)), static_cast<size_t>(number(root, e + 24, 8)));
    std::vector<char32_t> capital;
    for (size_t i = 0; i + 1 < table.size() && capital.size() < 0x10000; i += 2) {
      const auto v = static_cast<char32_t>(number(table, i, 2));
      if (v == 0xFFFF && i + 3 < table.size()) {
        for (uint64_t n = number(table, i + 2, 2); n > 0; --n)
          capital.push_back(static_cast<char32_t>(capital.size()));
        i += 2;
      } else {
        capital.push_back(v);
      }
    }
    while (capital.size() < 0x10000) capital.push_back(static_cast<char32_t>(capital.size()));
    return capital;
  }
  return {};
}

// Names of the user's own files may hold any character: every two that a
// new exFAT disk makes one are one for the comparison as well.
TEST(ExfatNames, EveryPairTheUpCaseTableOfANewDiskFoldsIsOneForTheComparison) {
  test::TempDataDir dir;
  const std::vector<char32_t> capital = UpCaseTableOfANewExfatDisk(dir.Drive() / "exfat.img");
  ASSERT_EQ(capital.size(), 0x10000u) << "mkfs.exfat (exfatprogs) made no readable disk";
  std::map<char32_t, std::string> foldedOfCapital;
  std::vector<std::string> missed;
  size_t pairs = 0;
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;  // halves of a pair, no characters
    std::string name;
    platform::AppendChar(name, c);
    const auto [first, fresh] = foldedOfCapital.emplace(capital[c], name);
    if (fresh) continue;
    ++pairs;
    if (!platform::SameNameIgnoringCase(first->second, name)) missed.push_back(first->second + name);
  }
  EXPECT_EQ(missed, std::vector<std::string>{});
  EXPECT_GT(pairs, 800u);
}

// Every character CP932 holds (a department name holds no other), as our
// own converter gives it, once each in the order of its code.
std::vector<std::string> Cp932Characters() {
  std::vector<std::string> chars;
  std::set<std::string> seen;
  auto take = [&](std::string_view code) {
    std::string utf8;
    if (platform::Cp932ToUtf8(code, utf8) && !utf8.empty() && seen.insert(utf8).second)
      chars.push_back(utf8);
  };
  for (int b = 0x20; b <= 0x7E; ++b) take(std::string(1, static_cast<char>(b)));
  for (int b = 0xA1; b <= 0xDF; ++b) take(std::string(1, static_cast<char>(b)));
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      if (trail != 0x7F) take(std::string{static_cast<char>(lead), static_cast<char>(trail)});
  }
  return chars;
}

// A real exFAT disk (mkfs.exfat, mounted through exfat-fuse) and the
// comparison, asked of every CP932 character in one pass: each is created as
// a name on the disk, holding its own bytes, unless the disk already has it.
// Where the disk says it has it, the file it opens is the one of a name the
// comparison finds the same; where the disk takes it as new, no name before
// it is the same for the comparison. On these characters the two agree
// exactly: the comparison folds more than the disk only outside CP932.
TEST(ExfatNames, TheDiskAndTheComparisonAgreeOnEveryCharacterOfADepartmentName) {
  test::TempDataDir dir;
  const fs::path disk = dir.Drive() / "stick";
  test::ExfatImage stick(dir.Drive() / "exfat.img", disk, 128);
  if (stick.Unavailable()) GTEST_SKIP() << stick.Why();
  ASSERT_TRUE(stick.Mounted()) << stick.Why();

  const std::vector<std::string> chars = Cp932Characters();
  ASSERT_GT(chars.size(), 9000u);
  std::map<std::string, std::string> firstOfFolded;
  std::vector<std::string> refused, diskFoldsLess;
  size_t folded = 0;
  for (const std::string& c : chars) {
    if (c == "/" || c == ".") continue;
    const fs::path name = disk / c;
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ASSERT_EQ(::write(fd, c.data(), c.size()), static_cast<ssize_t>(c.size()));
      ::close(fd);
      const auto [first, fresh] = firstOfFolded.emplace(platform::FoldedName(c), c);
      if (!fresh) diskFoldsLess.push_back(first->second + c);
      continue;
    }
    const int error = errno;
    if (error != EEXIST) {
      EXPECT_TRUE(platform::NameRefused(name, error)) << c << ": " << error;
      refused.push_back(c);
      continue;
    }
    std::string other;
    ASSERT_TRUE(platform::ReadWholeFile(name, other, 16)) << c;
    EXPECT_TRUE(platform::SameNameIgnoringCase(c, other)) << "the disk holds " << c << " as " << other;
    ++folded;
  }
  EXPECT_EQ(refused, (std::vector<std::string>{"\"", "*", ":", "<", ">", "?", "\\", "|"}));
  EXPECT_EQ(diskFoldsLess, std::vector<std::string>{});
  // ASCII, full-width Latin, Greek and Cyrillic letters, Roman numerals.
  EXPECT_EQ(folded, 26u + 26u + 24u + 33u + 10u);
}

}  // namespace
