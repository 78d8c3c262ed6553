#include "core/SeqFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <iconv.h>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

#include "core/FileBounds.h"
#include "core/Paths.h"
#include "platform/Cp932.h"
#include "platform/FileSystem.h"

namespace {

std::string Cp932Bytes(const std::filesystem::path& p) {
  std::string s;
  platform::ReadWholeFile(p, s, core::LargestFileSize(p.filename().string()));
  return s;
}

class SeqFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("seqfile_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SeqFileTest, WritesGoldenBytesInCp932WithCrLf) {
  core::SeqWriter w;
  w.WriteAll(std::string("部署A"), int16_t{-3}, int32_t{39240}, 0.5f, 2.25, true, false,
             std::string("a,b"), std::string(""), std::string("ｱｲ"));
  ASSERT_EQ(w.Save(dir_ / "x.dat"), core::FileResult::Ok);
  const std::string expected =
      "\"\x95\x94\x8f\x90"
      "A\"\r\n-3\r\n39240\r\n.5\r\n2.25\r\n#TRUE#\r\n#FALSE#\r\n"
      "\"a,b\"\r\n\"\"\r\n\"\xb1\xb2\"\r\n";
  EXPECT_EQ(Cp932Bytes(dir_ / "x.dat"), expected);
}

TEST_F(SeqFileTest, ReadsBackEveryForm) {
  core::SeqReader r;
  ASSERT_EQ(r.OpenBytes("\"a,b\"\r\n\"\"\r\n.5\r\n0.5\r\n-3\r\n1E+20\r\n#TRUE#\r\n2.5,3.5\r\n"
                        "  7  \r\n\"say \"\"hi\"\"\"\r\n"),
            core::FileResult::Ok);
  std::string s1, s2, s3;
  float f1 = 0, f2 = 0;
  int16_t i1 = 0, i2 = 0, i3 = 0;
  int32_t l = 0;
  double d = 0;
  bool b = false;
  ASSERT_TRUE(r.ReadAll(s1, s2, f1, f2, i1, d, b, i2, i3, l, s3));
  EXPECT_EQ(s1, "a,b");
  EXPECT_EQ(s2, "");
  EXPECT_EQ(f1, 0.5f);
  EXPECT_EQ(f2, 0.5f);
  EXPECT_EQ(i1, -3);
  EXPECT_EQ(d, 1e20);
  EXPECT_TRUE(b);
  EXPECT_EQ(i2, 2);  // half to even
  EXPECT_EQ(i3, 4);
  EXPECT_EQ(l, 7);
  EXPECT_EQ(s3, "say \"hi\"");
  EXPECT_TRUE(r.AtEnd());
}

TEST_F(SeqFileTest, AFailedReadLeavesTheVariableAndPosition) {
  core::SeqReader r;
  ASSERT_EQ(r.OpenBytes("\"text\"\r\n"), core::FileResult::Ok);
  int32_t v = 42;
  EXPECT_FALSE(r.Read(v));
  EXPECT_EQ(v, 42);
  std::string s;
  EXPECT_TRUE(r.Read(s));
  EXPECT_EQ(s, "text");
  EXPECT_FALSE(r.Read(v));
  EXPECT_EQ(v, 42);
}

// A Single field holds what a Single can: a larger number is no Single (the
// read fails as an Integer out of range does). INF and NAN are no number any
// writer of ours gives: no Single, Double or Boolean reads them, and the
// value stays as it was.
TEST_F(SeqFileTest, ASingleFieldBeyondASinglesRangeIsNotRead) {
  core::SeqReader r;
  ASSERT_EQ(r.OpenBytes("1E+39\r\n-1E+39\r\n3.402823E+38\r\nINF\r\n-INF\r\nNAN\r\n"),
            core::FileResult::Ok);
  float f = 7;
  EXPECT_FALSE(r.Read(f));
  EXPECT_EQ(f, 7);
  double d = 0;
  EXPECT_TRUE(r.Read(d));  // the same field, as a Double
  EXPECT_EQ(d, 1e39);
  EXPECT_FALSE(r.Read(f));
  EXPECT_TRUE(r.Read(d));
  EXPECT_TRUE(r.Read(f));
  EXPECT_EQ(f, 3.402823E+38f);
  for (const char* text : {"INF", "-INF", "NAN"}) {
    f = 7;
    d = 8;
    bool b = false;
    EXPECT_FALSE(r.Read(f)) << text;
    EXPECT_FALSE(r.Read(d)) << text;
    EXPECT_FALSE(r.Read(b)) << text;
    EXPECT_EQ(f, 7);
    EXPECT_EQ(d, 8);
    EXPECT_FALSE(b);
    EXPECT_TRUE(r.Skip());
  }
  EXPECT_TRUE(r.AtEnd());
}

TEST_F(SeqFileTest, MissingAndDamagedAreTold) {
  core::SeqReader r;
  EXPECT_EQ(r.Open(dir_ / "none.dat"), core::FileResult::Missing);
  std::ofstream(dir_ / "bad.dat", std::ios::binary) << "\"\x81\"\r\n";  // a lone lead byte
  EXPECT_EQ(r.Open(dir_ / "bad.dat"), core::FileResult::Damaged);
}

TEST_F(SeqFileTest, AFileLargerThanItsKindCanBeIsDamagedAndNotRead) {
  // Sparse: a file of 2 GiB that takes no room and is refused by its size.
  std::ofstream(dir_ / "kkd20261.dat", std::ios::binary) << "1\r\n";
  std::filesystem::resize_file(dir_ / "kkd20261.dat", 2ull << 30);
  core::SeqReader r;
  EXPECT_EQ(r.Open(dir_ / "kkd20261.dat"), core::FileResult::Damaged);
  // At its bound it is read; one byte more and it is damaged.
  const uint64_t bound = core::LargestFileSize("mt20261.dat");
  std::ofstream(dir_ / "mt20261.dat", std::ios::binary) << "1\r\n";
  std::filesystem::resize_file(dir_ / "mt20261.dat", bound);
  EXPECT_EQ(r.Open(dir_ / "mt20261.dat"), core::FileResult::Ok);
  std::filesystem::resize_file(dir_ / "mt20261.dat", bound + 1);
  EXPECT_EQ(r.Open(dir_ / "MT20261.DAT"), core::FileResult::Damaged);
}

TEST(FileBounds, EachKindHasItsBoundWhateverTheLetterCase) {
  constexpr uint64_t MiB = 1024 * 1024;
  const std::pair<const char*, uint64_t> cases[] = {
      {"vem20261.dat", 64 * MiB},  {"KKD202512.DAT", 64 * MiB}, {"kiroku20261.dat", 64 * MiB},
      {"mt20261.dat", 64 * 1024},  {"202512kt.dat", 1 * MiB},   {"meibo.dat", 128 * MiB},
      {"rozive.dat", 16 * MiB},    {"kinmu.dat", 8 * MiB},      {"ttid.dat", 64 * 1024},
      {"kkJikan.dat", 1 * MiB},    {"Sitem.dat", 128 * MiB},
      // Not a month file: no digits, or more after them.
      {"vem.dat", 128 * MiB},      {"vem2026x.dat", 128 * MiB}, {"tax.csv", 128 * MiB},
  };
  for (const auto& [name, bound] : cases) EXPECT_EQ(core::LargestFileSize(name), bound) << name;
}

TEST_F(SeqFileTest, FindsFilesRegardlessOfCaseAndReplacesThatFile) {
  std::ofstream(dir_ / "KKJIKAN.DAT", std::ios::binary) << "5\r\n";
  core::SeqReader r;
  ASSERT_EQ(r.Open(dir_ / "kkjikan.dat"), core::FileResult::Ok);
  int16_t v = 0;
  ASSERT_TRUE(r.Read(v));
  EXPECT_EQ(v, 5);
  core::SeqWriter w;
  w.Write(int16_t{6});
  ASSERT_EQ(w.Save(dir_ / "kkJikan.dat"), core::FileResult::Ok);
  EXPECT_EQ(Cp932Bytes(dir_ / "KKJIKAN.DAT"), "6\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "kkJikan.dat") &&
               std::filesystem::exists(dir_ / "KKJIKAN.DAT") &&
               !std::filesystem::equivalent(dir_ / "kkJikan.dat", dir_ / "KKJIKAN.DAT"));
}

TEST_F(SeqFileTest, UnencodableTextWritesNothing) {
  std::ofstream(dir_ / "keep.dat", std::ios::binary) << "\"old\"\r\n";
  // An emoji has no CP932 form; a tag character is dropped by the converter
  // without an error, which would lose it unseen.
  for (const char* text : {"\xF0\x9F\x98\x80", "a\U000E0041b"}) {
    core::SeqWriter w;
    w.Write(std::string(text));
    EXPECT_EQ(w.Save(dir_ / "keep.dat"), core::FileResult::Unencodable) << text;
    EXPECT_EQ(Cp932Bytes(dir_ / "keep.dat"), "\"old\"\r\n");
  }
}

// Text in pieces is written as the pieces joined would be: ASCII as it
// stands, anything else converted whole, also a character cut between two
// pieces; an unencodable piece writes nothing.
TEST_F(SeqFileTest, TextInPiecesIsWrittenAsTheJoinedText) {
  using Piece = core::SeqTextPiece;
  const std::filesystem::path file = dir_ / "pieces.dat";
  const Piece ascii[] = {{"2\r\n"}, {"7\r\n40000\r\n", true}, {""}, {"#TRUE#\r\n"}};
  ASSERT_EQ(core::WriteSeqText(file, ascii), core::FileResult::Ok);
  EXPECT_EQ(Cp932Bytes(file), "2\r\n7\r\n40000\r\n#TRUE#\r\n");
  const Piece cut[] = {{"\"\xE9\x83"}, {"\xA8\xE7\xBD\xB2"}, {"A\"\r\n", true}};
  ASSERT_EQ(core::WriteSeqText(file, cut), core::FileResult::Ok);
  EXPECT_EQ(Cp932Bytes(file), "\"\x95\x94\x8f\x90" "A\"\r\n");
  const Piece tagged[] = {{"1\r\n", true}, {"\"a\U000E0041b\"\r\n"}};
  EXPECT_EQ(core::WriteSeqText(file, tagged), core::FileResult::Unencodable);
  EXPECT_EQ(Cp932Bytes(file), "\"\x95\x94\x8f\x90" "A\"\r\n");
}

TEST(Cp932StoredForm, TextIsKeptAsTheFileGivesItBack) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: cannot be stored
  } cases[] = {{"店舗〜駅前", "店舗～駅前"}, {"¥100", "\\100"},  {"1−2", "1－2"},
               {"A—B", "A―B"},              {"‖", "∥"},           {"¢£¬", "￠￡￢"},
               {"‾", "~"},                  {"ｶﾅ漢字", "ｶﾅ漢字"}, {"x\U000E0001", nullptr},
               {"\U0001F363", nullptr}};
  for (const Case& c : cases) {
    std::string stored;
    EXPECT_EQ(platform::Cp932StoredForm(c.typed, stored), c.stored != nullptr) << c.typed;
    if (c.stored) {
      EXPECT_EQ(stored, c.stored) << c.typed;
      EXPECT_EQ(platform::ComesBackUnchanged(c.typed), stored == c.typed) << c.typed;
      EXPECT_TRUE(platform::ComesBackUnchanged(stored)) << c.typed;
    }
  }
}

// The conversion works from tables and ASCII runs for speed; iconv itself
// is the reference for every character and for what it refuses.
std::optional<std::string> IconvText(const char* to, const char* from, std::string_view in) {
  iconv_t cd = iconv_open(to, from);
  std::string out(in.size() * 4 + 16, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - dstLeft);
  return out;
}

TEST(Cp932Conversion, EveryCharacterConvertsAsIconvConvertsIt) {
  int checked = 0;
  for (int lead = 0; lead < 256; ++lead)
    for (int trail = -1; trail < 256; ++trail) {
      std::string bytes(1, static_cast<char>(lead));
      if (trail >= 0) {
        if (lead < 0x80) break;
        bytes += static_cast<char>(trail);
      }
      const std::optional<std::string> expected = IconvText("UTF-8", "CP932", bytes);
      std::string utf8 = "left over";
      ASSERT_EQ(platform::Cp932ToUtf8(bytes, utf8), expected.has_value()) << lead << " " << trail;
      // The check alone agrees, at the end of a text and before more of it.
      EXPECT_EQ(platform::IsCp932(bytes), expected.has_value()) << lead << " " << trail;
      EXPECT_EQ(platform::IsCp932("a" + bytes + "a"),
                IconvText("UTF-8", "CP932", "a" + bytes + "a").has_value())
          << lead << " " << trail;
      EXPECT_EQ(utf8, expected.value_or("")) << lead << " " << trail;
      if (expected) {
        const std::optional<std::string> encoded = IconvText("CP932", "UTF-8", utf8);
        std::string back;
        EXPECT_EQ(platform::Utf8ToCp932(utf8, back), encoded.has_value());
        EXPECT_EQ(back, encoded.value_or(""));
      }
      ++checked;
    }
  EXPECT_GT(checked, 256 * 128);
}

TEST(Cp932Conversion, LongMixedTextsRoundTripAndBadBytesFailWhole) {
  // ASCII runs of every length around the eight-byte steps and some long
  // ones, between characters of each width, well past the internal buffers.
  std::string utf8;
  const char* others[] = {"漢", "ｶ", "～", "①", "\\", "髙"};
  for (int i = 0; i < 3000; ++i) {
    const size_t run = static_cast<size_t>(i % 19 + (i % 97 == 0 ? 100 : 0));
    utf8 += std::string(run, static_cast<char>('a' + i % 26));
    utf8 += others[i % 6];
  }
  std::string cp932;
  ASSERT_TRUE(platform::Utf8ToCp932(utf8, cp932));
  EXPECT_EQ(cp932, IconvText("CP932", "UTF-8", utf8).value());
  std::string back;
  ASSERT_TRUE(platform::Cp932ToUtf8(cp932, back));
  EXPECT_EQ(back, utf8);

  std::string out = "x";
  EXPECT_FALSE(platform::Cp932ToUtf8(cp932 + "\x82", out));  // a lead byte at the end
  EXPECT_TRUE(platform::IsCp932(cp932));
  EXPECT_FALSE(platform::IsCp932(cp932 + "\x82"));
  EXPECT_FALSE(platform::IsCp932("abc\x82\x20" + cp932));
  EXPECT_FALSE(platform::IsCp932(cp932.substr(0, cp932.rfind("\x8A\xBF") + 1)));  // 漢 cut in two
  EXPECT_EQ(out, "");
  EXPECT_FALSE(platform::Cp932ToUtf8("abc\x82\x20" + cp932, out));  // a trail byte it lacks
  EXPECT_FALSE(platform::Utf8ToCp932(utf8 + "\xE6\xBC", out));     // a character cut short
  EXPECT_FALSE(platform::Utf8ToCp932("a\xE6\xBC" "b", out));
  EXPECT_EQ(out, "");
}

// Text that is all ASCII is written without conversion; that must be exactly
// where the conversion gives the same bytes, with one byte above 0x7F (a tag
// character, a yen sign, a kanji) anywhere, also around the steps in which
// long text is checked, sending it through the conversion.
TEST(Cp932Conversion, OnlyAllAsciiTextIsStoredAsItIs) {
  std::string everyAscii;
  for (int b = 0; b < 0x80; ++b) everyAscii += static_cast<char>(b);
  std::vector<std::string> texts = {"",       "0\r\n", everyAscii, "\\~", "a\U000E0041b",
                                    "\u00A5", "\u6F22"};
  for (size_t at : {0, 1, 7, 8, 9, 15, 17, 255, 256, 257, 519, 700})
    texts.push_back(std::string(at, '7') + "\xE6\xBC\xA2" + std::string(at % 300, '1'));
  texts.push_back(std::string(5000, '9') + everyAscii);
  for (const std::string& text : texts) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    EXPECT_EQ(platform::StoredAsItIs(text), ascii) << text;
    std::string bytes;
    ASSERT_EQ(platform::Utf8ToCp932(text, bytes), text.find("\xF3\xA0") == std::string::npos)
        << text;
    if (ascii) {
      EXPECT_EQ(bytes, text);
    }
  }
}

// The check alone reads 64 bytes at a time: a wrong byte, a lead byte
// without its trail or a pair split anywhere around the 64-byte steps is
// found exactly where decoding fails.
TEST(Cp932Conversion, TheCheckAgreesWithDecodingAroundEveryBlockEdge) {
  std::string utf8;
  for (int i = 0; i < 40; ++i) utf8 += i % 3 == 0 ? "漢字かなｶﾅ" : i % 3 == 1 ? "ab,\"東京都\"," : "①～髙";
  std::string cp932;
  ASSERT_TRUE(platform::Utf8ToCp932(utf8, cp932));
  ASSERT_GT(cp932.size(), 200u);
  const char bad[] = {'\x80', '\x81', '\x85', '\xA0', '\xEB', '\xFC', '\xFD', '\x7F', '\x40', '\x20'};
  std::string out;
  for (size_t at = 0; at < 200; ++at)
    for (const char b : bad) {
      std::string changed = cp932;
      changed[at] = b;
      EXPECT_EQ(platform::IsCp932(changed), platform::Cp932ToUtf8(changed, out))
          << "byte " << at << " set to " << static_cast<int>(static_cast<unsigned char>(b));
      const std::string cut = cp932.substr(0, at);
      EXPECT_EQ(platform::IsCp932(cut), platform::Cp932ToUtf8(cut, out)) << "cut at " << at;
    }
}

TEST(SeqFileNumbers, SixtyFourBitIntegersReadExactlyOrAreRefused) {
  struct Case {
    const char* field;
    std::optional<int64_t> value;
  } cases[] = {
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9007199254740993", 9007199254740993},  // 2^53 + 1: a double drops the 1
      {"+5", 5},
      {" 42", 42},
      {"1E+18", 1000000000000000000},
      {"2.5", 2},  // a fraction rounds half to even
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"9.2233720368547758E+18", std::nullopt},  // 2^63 exactly
      {"1E+19", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const Case& c : cases) {
    core::SeqReader r;
    ASSERT_EQ(r.OpenBytes(std::string(c.field) + "\r\n"), core::FileResult::Ok);
    int64_t v = -7;
    EXPECT_EQ(r.Read(v), c.value.has_value()) << c.field;
    EXPECT_EQ(v, c.value.value_or(-7)) << c.field;
    if (!c.value) {  // the field stays for the next read
      std::string text;
      EXPECT_TRUE(r.Read(text));
      EXPECT_EQ(text, c.field);
    }
  }
}

// Integer and Long fields in every form, read from a file of ASCII bytes (taken
// where they lie) and from one with a text in front (converted first): the
// plain whole numbers are parsed in place, every other form as a number.
TEST_F(SeqFileTest, IntegerAndLongFieldsInEveryForm) {
  struct Case {
    const char* field;
    std::optional<int16_t> integer;
    std::optional<int32_t> longValue;
  } cases[] = {
      {"32767", 32767, 32767},
      {"32768", std::nullopt, 32768},
      {"-32768", -32768, -32768},
      {"-32769", std::nullopt, -32769},
      {"-2147483649", std::nullopt, std::nullopt},
      {"007", 7, 7},
      {"+-5", -5, -5},
      {"-0", 0, 0},
      {"5 ", 5, 5},
      {"0000000000000000000000000007", 7, 7},
      {"1.5", 2, 2},  // a fraction rounds half to even
      {"2.5", 2, 2},
      {"1E3", 1000, 1000},
      {"99999999999999999999", std::nullopt, std::nullopt},
      {"12a", std::nullopt, std::nullopt},
      {"--5", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"\"5\"", std::nullopt, std::nullopt},
  };
  for (const bool ascii : {true, false}) {
    for (const Case& c : cases) {
      const std::string front = ascii ? "\"x\"" : "\"\x8E\x52\"";  // "山" in CP932
      const std::filesystem::path path = dir_ / "n.dat";
      std::ofstream(path, std::ios::binary) << front << "\r\n" << c.field << "\r\n"
                                            << c.field << "\r\n";
      core::SeqReader r;
      ASSERT_EQ(r.Open(path), core::FileResult::Ok);
      ASSERT_TRUE(r.Skip());
      int16_t i = -7;
      EXPECT_EQ(r.Read(i), c.integer.has_value()) << c.field;
      EXPECT_EQ(i, c.integer.value_or(-7)) << c.field;
      if (!c.integer) {
        EXPECT_TRUE(r.Skip());  // the field stays for the next read
      }
      int32_t l = -7;
      EXPECT_EQ(r.Read(l), c.longValue.has_value()) << c.field;
      EXPECT_EQ(l, c.longValue.value_or(-7)) << c.field;
      if (!c.longValue) {
        EXPECT_TRUE(r.Skip());
      }
      EXPECT_TRUE(r.AtEnd()) << c.field;
    }
  }
}

// A run of values read in one call reads what as many single reads give,
// in every form, and stops before the first value that cannot be read,
// leaving it for the next read.
TEST(SeqFileRuns, ARunReadsAsSingleReadsAndStopsBeforeTheFirstFailure) {
  const std::string text =
      "0\r\n7\r\n15\r\n05\r\n-3\r\n123\r\n32767\r\n 9 \r\n1.5\r\n8,9\r\n40000\r\n"
      "\"x\"\r\n";
  core::SeqReader single;
  ASSERT_EQ(single.OpenBytes(text), core::FileResult::Ok);
  std::vector<int16_t> want;
  for (int16_t v = 0; single.Read(v);) want.push_back(v);
  ASSERT_EQ(want, (std::vector<int16_t>{0, 7, 15, 5, -3, 123, 32767, 9, 2, 8, 9}));

  for (size_t n : {1u, 3u, 11u, 12u, 20u}) {
    core::SeqReader r;
    ASSERT_EQ(r.OpenBytes(text), core::FileResult::Ok);
    std::vector<int16_t> got(n, -1);
    const size_t read = r.ReadRun(got.data(), n);
    EXPECT_EQ(read, std::min(n, want.size())) << n;
    got.resize(read);
    EXPECT_EQ(got, std::vector<int16_t>(want.begin(), want.begin() + static_cast<long>(read)));
    int32_t next = 0;  // the value a run stopped at is left whole
    if (read == want.size()) {
      EXPECT_TRUE(r.Read(next));
      EXPECT_EQ(next, 40000);
    }
  }

  core::SeqReader flags;
  ASSERT_EQ(flags.OpenBytes("#TRUE#\r\n#FALSE#\r\n1\r\n#FALSE#,#TRUE#\r\nx\r\n"),
            core::FileResult::Ok);
  bool got[6] = {false, true, false, true, false, true};
  EXPECT_EQ(flags.ReadRun(got, 6), 5u);
  EXPECT_EQ((std::vector<bool>(got, got + 6)),
            (std::vector<bool>{true, false, true, false, true, true}));
}

// Only a text of the writer's own forms counts as written by it: the
// month file's writer uses it to leave a file alone that holds its text.
TEST(SeqFileRuns, OnlyTheWritersOwnFormsCountAsIt) {
  const struct Case {
    const char* text;
    bool writerForm;
    bool exactEnd;
  } cases[] = {
      {"0\r\n7\r\n15\r\n-3\r\n123\r\n-32768\r\n#TRUE#\r\n#FALSE#\r\n", true, true},
      {"0\r\n7\r\n15\r\n-3\r\n123\r\n-32768\r\n#TRUE#\r\n#FALSE#\r\n\r\n", true, false},
      {"0\r\n7\r\n15\r\n-3\r\n123\r\n-32768\r\n#TRUE#\r\n#FALSE#\r\n\x1a", true, false},
      {"0\r\n07\r\n15\r\n-3\r\n123\r\n-32768\r\n#TRUE#\r\n#FALSE#\r\n", false, true},
      {"0\r\n7\r\n15\r\n-0\r\n123\r\n-32768\r\n#TRUE#\r\n#FALSE#\r\n", false, true},
      {"0\r\n7\r\n15\r\n-3\r\n0123\r\n-32768\r\n#TRUE#\r\n#FALSE#\r\n", false, true},
      {"0\r\n7\n15\r\n-3\r\n123\r\n-32768\r\n#TRUE#\r\n#FALSE#\r\n", false, true},
      {"0,7\r\n15\r\n-3\r\n123\r\n-32768\r\n#TRUE#\r\n#FALSE#\r\n", false, true},
      {"0\r\n7\r\n+15\r\n-3\r\n123\r\n-32768\r\n#TRUE#\r\n#FALSE#\r\n", false, true},
      {"0\r\n7\r\n15\r\n-3\r\n123\r\n-32768\r\n1\r\n#FALSE#\r\n", false, true},
      {"0\r\n7\r\n15\r\n-3\r\n123\r\n-32768\r\n#TRUE#\r\n#FALSE#", false, true},
  };
  for (const Case& c : cases) {
    core::SeqReader r;
    ASSERT_EQ(r.OpenBytes(c.text), core::FileResult::Ok);
    int16_t ints[6] = {};
    bool flags[2] = {};
    ASSERT_EQ(r.ReadRun(ints, 6), 6u) << c.text;
    ASSERT_EQ(r.ReadRun(flags, 2), 2u) << c.text;
    EXPECT_EQ(r.InWriterForm(), c.writerForm) << c.text;
    EXPECT_EQ(r.AtExactEnd(), c.exactEnd) << c.text;
  }
  // A value of another kind is not checked: the text no longer counts.
  core::SeqReader r;
  ASSERT_EQ(r.OpenBytes("\"a\"\r\n1\r\n"), core::FileResult::Ok);
  std::string s;
  int16_t v = 0;
  ASSERT_TRUE(r.ReadAll(s, v));
  EXPECT_FALSE(r.InWriterForm());
}

TEST(SeqFileNumbers, FormsOfSingleAndDouble) {
  struct Case {
    double v;
    bool single;
    const char* text;
  } cases[] = {{0.5, true, ".5"},           {-0.5, true, "-.5"},        {5, true, "5"},
               {1e20, true, "1E+20"},       {123.25, false, "123.25"},  {0, false, "0"},
               {1.0 / 3, true, ".3333333"}, {39240.5, false, "39240.5"}};
  for (const auto& c : cases) {
    const std::string got =
        c.single ? core::FormatSingle(static_cast<float>(c.v)) : core::FormatDouble(c.v);
    EXPECT_EQ(got, c.text) << c.v;
  }
}

TEST(MonthFileNames, PlainDecimalWithoutLeadingZeros) {
  EXPECT_EQ(core::MonthFile(2008, 1), "vem20081.dat");
  EXPECT_EQ(core::MonthFile(2008, 11), "vem200811.dat");
  EXPECT_EQ(core::ConfirmedTransferFileName(2007, 6), "20076kt.dat");
  EXPECT_EQ(core::ClockLogFile(2007, 4), "kiroku20074.dat");
}

}  // namespace
