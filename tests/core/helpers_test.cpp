// The shared helpers and the conversions of the old runtime that the pay
// rules rely on.
#include "core/Helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/Narrow.h"
#include "platform/Text.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "platform/FileSystem.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace {

TEST(DaysInMonth, GregorianLengths) {
  const struct {
    int year, month, days;
  } cases[] = {
      {2008, 2, 29}, {2007, 2, 28}, {2100, 2, 28}, {2000, 2, 29},  {2007, 12, 31},
      {2007, 4, 30}, {2007, 1, 31}, {2007, 6, 30}, {2007, 11, 30}, {2024, 2, 29},
  };
  for (const auto& c : cases)
    EXPECT_EQ(core::DaysInMonth(c.year, c.month), c.days) << c.year << "/" << c.month;
}

TEST(RoundHalfUp, RaisesFromPointFortyFiveOfTheLastKeptUnit) {
  const struct {
    float value;
    int n;
    float result;
  } cases[] = {
      {2.44f, 1, 2.0f},    {2.46f, 1, 3.0f},    {2.5f, 1, 3.0f},    {7.44f, 2, 7.4f},
      {7.46f, 2, 7.5f},    {2.25f, 2, 2.3f},    {-2.46f, 1, -2.0f}, {-2.6f, 1, -3.0f},
      {7.446f, 2, 7.5f},   {7.444f, 2, 7.4f},   {0.0f, 2, 0.0f},    {3.0f, 1, 3.0f},
      {1.2344f, 3, 1.23f}, {1.2346f, 3, 1.24f}, {0.125f, 2, 0.1f},  {0.375f, 2, 0.4f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(core::RoundHalfUp(c.value, c.n), c.result) << c.value << " n=" << c.n;
}

// The one half-up rounding of the program and of the pay's period sums.
TEST(RoundHalfUp, DoubleSumsRoundTheSameWay) {
  const struct {
    double value;
    int n;
    double result;
  } cases[] = {
      {7.44, 2, 7.4},       {7.446, 2, 7.5},   {999.96, 2, 1000.0}, {30540, 2, 30540},
      {1e12 + 0.45, 2, 1e12 + 0.5}, {-2.46, 1, -2.0}, {2.25, 2, 2.3},     {0.0, 2, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(core::RoundHalfUpDigits(c.value, c.n), c.result) << c.value << " n=" << c.n;
}

TEST(RoundHalfUp, NoDigitsGivesZeroAndTellsNothing) {
  test::ScriptedDialogs dialogs;  // any message would fail the test
  EXPECT_EQ(core::RoundHalfUp(123.4f, 0), 0.0f);
  EXPECT_STREQ(core::kRoundDigitsText, "桁数は1以上にして下さい");
}

TEST(StripCommas, DropsHalfAndFullWidthCommas) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"1,234，5", "12345"}, {"", ""}, {"abc", "abc"}, {",，,", ""}, {"東京都，港区", "東京都港区"},
      {"\\1,234", "\\1234"},  // the backslash stays here
  };
  for (const auto& c : cases) EXPECT_EQ(core::StripCommas(c.in), c.out) << c.in;
}

TEST(NarrowNumber, TakesTheNumberCharactersOfAnInputMethodOnly) {
  const struct {
    const char* typed;
    const char* narrowed;
  } cases[] = {
      {"５００", "500"},
      {"－１，２３４．５", "-1,234.5"},
      {"１、０００", "1,000"},
      {"12３", "123"},
      {"１２番地　ア", "12番地　ア"},  // only the number characters change
      {"", ""},
      // The sign and the exponent of a number as the input method types them.
      {"＋５", "+5"},
      {"１．２ｅ＋０７", "1.2e+07"},
      {"１．２Ｅ－３", "1.2E-3"},
      {"ｅＥ＋－．", "eE+-."},
      {"ａｂｃ", "ａｂｃ"},  // other letters stay full-width
  };
  for (const auto& c : cases) EXPECT_EQ(platform::NarrowNumber(c.typed), c.narrowed) << c.typed;
  EXPECT_EQ(core::Val(core::StripCommas(platform::NarrowNumber("１，０００"))), 1000);
  // Each narrowed character is one character, so a box keeps its cursor.
  for (const char* typed : {"＋－．ｅＥ１", "１ｅ５"})
    EXPECT_EQ(platform::CharCount(platform::NarrowNumber(typed)), platform::CharCount(typed));
  // Read as their half-width forms.
  const struct {
    const char* typed;
    double v;
  } read[] = {{"＋５", 5}, {"－５", -5}, {"１．５", 1.5}, {"１ｅ３", 1000},
              {"１．２Ｅ＋０７", 12000000}, {"＋－５", 0}};
  for (const auto& c : read) EXPECT_EQ(core::Val(platform::NarrowNumber(c.typed)), c.v) << c.typed;
}

TEST(StripCommasAndBackslashes, YenAmountsBecomePlainDigits) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\\1,234", "1234"},
      {"", ""},
      {"-\\12,345,678", "-12345678"},
      {"a\\b,c", "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::StripCommasAndBackslashes(c.in), c.out) << c.in;
}

TEST(WriteCsvText, WritesTheTextAndOneCrLfInCp932) {
  test::TempDataDir dir;
  core::StoreState s;
  s.DataPath = (dir.Drive() / "out.csv").string();
  s.CsvText = "";
  ASSERT_EQ(core::WriteCsvText(s), core::FileResult::Ok);
  EXPECT_EQ(dir.ReadBytes("out.csv"), "\r\n");

  s.CsvText = "氏名,\\1,234\r\nｱ";
  ASSERT_EQ(core::WriteCsvText(s), core::FileResult::Ok);
  EXPECT_EQ(dir.ReadBytes("out.csv"), "\x8E\x81\x96\xBC,\\1,234\r\n\xB1\r\n");

  s.DataPath = (dir.Drive() / "zengin.txt").string();
  s.ZenginText = "1";
  ASSERT_EQ(core::WriteZenginText(s), core::FileResult::Ok);
  EXPECT_EQ(dir.ReadBytes("zengin.txt"), "1\r\n");
}

TEST(WriteCsvText, FailuresAreReportedAndKeepTheOldFile) {
  test::TempDataDir dir;
  core::StoreState s;
  s.DataPath = (dir.Drive() / "no-such-folder" / "out.csv").string();
  s.CsvText = "x";
  EXPECT_EQ(core::WriteCsvText(s), core::FileResult::WriteFailed);

  dir.WriteBytes("old.csv", "old\r\n");
  s.DataPath = (dir.Drive() / "old.csv").string();
  s.CsvText = "♥ not in CP932 \xF0\x9F\x98\x80";
  EXPECT_EQ(core::WriteCsvText(s), core::FileResult::Unencodable);
  EXPECT_EQ(dir.ReadBytes("old.csv"), "old\r\n");
}

TEST(Runtime, StoringIntoIntegerAndLongRoundsHalfToEven) {
  const struct {
    double v;
    int16_t i;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2},     {-3.5, -4},      {2.4999, 2},
               {0.5, 0}, {1.5, 2}, {40000, 32767}, {-40000, -32768}};
  for (const auto& c : cases) EXPECT_EQ(core::ToInteger(c.v), c.i) << c.v;
  EXPECT_EQ(core::ToLong(2.5), 2);
  EXPECT_EQ(core::ToLong(39240.5), 39240);
  EXPECT_EQ(core::ToLong(39241.5), 39242);
  EXPECT_EQ(core::ToLong(3e10), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(core::ToInteger(std::nan("")), 0);
}

// A computed figure is stored only where it fits: the checked forms round
// as the store does and give nothing past the range, never the clamp.
TEST(Runtime, CheckedStoresGiveNothingPastTheRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double v;
    std::optional<int32_t> asLong;
    std::optional<int16_t> asInteger;
  } cases[] = {
      {2.5, 2, 2},
      {2147483647.4, 2147483647, std::nullopt},
      {2147483647.5, std::nullopt, std::nullopt},
      {-2147483648.5, -2147483648, std::nullopt},  // half to even: -2147483648
      {-2147483649, std::nullopt, std::nullopt},
      {32767.5, 32768, std::nullopt},
      {-32768.5, -32768, -32768},
      {123456789012345, std::nullopt, std::nullopt},
      {inf, std::nullopt, std::nullopt},
      {-inf, std::nullopt, std::nullopt},
      {std::nan(""), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(core::LongIfFits(c.v), c.asLong) << c.v;
    EXPECT_EQ(core::IntegerIfFits(c.v), c.asInteger) << c.v;
  }
}

TEST(Runtime, IntFloorsAndFixTruncates) {
  const struct {
    double v, intv, fixv;
  } cases[] = {{-2.5, -3, -2}, {2.5, 2, 2}, {-0.1, -1, 0}, {7, 7, 7}, {-7, -7, -7}};
  for (const auto& c : cases) {
    EXPECT_EQ(core::IntFloor(c.v), c.intv) << c.v;
    EXPECT_EQ(core::Fix(c.v), c.fixv) << c.v;
  }
}

TEST(Runtime, ValReadsTheNumberAtTheStart) {
  const struct {
    const char* text;
    double v;
  } cases[] = {{"12abc", 12}, {"abc", 0}, {"", 0},  {"  -3.5", -3.5}, {".5", 0.5},
               {"1,234", 1},  {"+7", 7},  {"-", 0}, {"3.", 3},        {"\t42 ", 42}};
  for (const auto& c : cases) EXPECT_EQ(core::Val(c.text), c.v) << '"' << c.text << '"';
}

// One sign starts a number; a second one ends it before any digit.
TEST(Runtime, ValStopsAtASecondSign) {
  const struct {
    const char* text;
    double v;
  } cases[] = {{"+-5", 0}, {"-+5", 0}, {"--5", 0}, {"++5", 0}, {" + - 5", 0},
               {"+5", 5},  {"-5", -5}, {"+.5", 0.5}, {"-5-3", -5}, {"1e+-5", 1}};
  for (const auto& c : cases) EXPECT_EQ(core::Val(c.text), c.v) << '"' << c.text << '"';
}

// Blanks, full-width blanks, tabs and line feeds are passed over wherever
// they stand, inside the number too; any other character ends it.
TEST(Runtime, ValPassesOverBlanksAnywhere) {
  const struct {
    const char* text;
    double v;
  } cases[] = {
      {"1 500", 1500},
      {"250 000", 250000},
      {"1\u3000500", 1500},       // a full-width blank
      {"\u30001\u30002\u3000", 12},
      {"1\t5\n00", 1500},
      {" + 5", 5},
      {"- 3 . 5", -3.5},
      {"1 . 2 E + 0 7", 12000000},
      {"1.2E +", 1.2},
      {"1 500円", 1500},
      {"12 abc 3", 12},
      {"1,500", 1},               // a comma is no blank
      {"1\r\n500", 1},            // a carriage return ends the number
      {"1\xE3\x80\x81" "5", 1},     // 、 shares the blank's first bytes
      {"   ", 0},
      {"\u3000", 0},
      {" abc 5", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(core::Val(c.text), c.v) << '"' << c.text << '"';
}

// A Single of ten million or more is shown in exponent form; read back, it
// is the same number. An exponent counts only with its digits.
TEST(Runtime, ValReadsAnExponent) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    double v;
  } cases[] = {
      {"1.2E+07", 12000000},   {"1.234568E+14", 123456800000000}, {"1E+07", 10000000},
      {"2e3", 2000},           {"-2.5e-1x", -0.25},               {"1.2E", 1.2},
      {"1.2E+", 1.2},          {"1.2E-", 1.2},                    {"1.2Ex7", 1.2},
      {"E+07", 0},             {"e5", 0},                         {".E5", 0},
      {"12abc", 12},           {"1.5E+2円", 150},                  {"1E+400", inf},
      {"-1E+400", -inf},       {"1E-400", 0},                     {"0E+999", 0},
      {"0.000E+99999999999999999999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(core::Val(c.text), c.v) << '"' << c.text << '"';
  // A Single of seven significant digits, written as a box or CSV shows it,
  // reads back as itself.
  for (float f : {12000000.0f, 1.234568E+14f, -9.99E+09f, 1E-05f, 2.5E+20f})
    EXPECT_EQ(static_cast<float>(core::Val(core::FormatSingle(f))), f) << core::FormatSingle(f);
}

TEST(Runtime, NumTextHasALeadingBlankForNonNegativeNumbers) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{5, " 5"}, {-5, "-5"}, {0, " 0"}, {2.5, " 2.5"}, {0.5, " .5"}, {2007, " 2007"}};
  for (const auto& c : cases) EXPECT_EQ(core::NumText(c.v), c.text) << c.v;
}

TEST(Runtime, YenFormats) {
  const struct {
    double v;
    const char* yen;
    const char* yenZero;
  } cases[] = {
      {0, "\\", "\\0"},
      {1234, "\\1,234", "\\1,234"},
      {999, "\\999", "\\999"},
      {1000000, "\\1,000,000", "\\1,000,000"},
      {-1234, "-\\1,234", "-\\1,234"},
      {1234.5, "\\1,235", "\\1,235"},  // whole yen, half away from zero
      {0.4, "\\", "\\0"},
      // Beyond a 64-bit integer every digit of the value itself.
      {1e20, "\\100,000,000,000,000,000,000", "\\100,000,000,000,000,000,000"},
      {-9.3e18, "-\\9,300,000,000,000,000,000", "-\\9,300,000,000,000,000,000"},
      {1e30, "\\1,000,000,000,000,000,019,884,624,838,656",
       "\\1,000,000,000,000,000,019,884,624,838,656"},
      {std::numeric_limits<double>::infinity(), "INF", "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF", "-INF"},
      {std::nan(""), "NAN", "NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(core::FormatYen(c.v), c.yen) << c.v;
    EXPECT_EQ(core::FormatYenZero(c.v), c.yenZero) << c.v;
  }
  const std::string largest = core::FormatGrouped(std::numeric_limits<double>::max(), true);
  EXPECT_EQ(largest.substr(0, 8), "179,769,");
  EXPECT_EQ(largest.size(), 309u + 102u);
}

// Every number text has a text for a value that is no number, the one the
// data files hold.
TEST(Runtime, NumberTextsOfInfinityAndNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  for (auto [v, text] : {std::pair{inf, "INF"}, {-inf, "-INF"}, {std::nan(""), "NAN"},
                         {-std::nan(""), "NAN"}}) {
    EXPECT_EQ(core::FormatDouble(v), text);
    EXPECT_EQ(core::FormatSingle(static_cast<float>(v)), text);
    EXPECT_EQ(core::WholeDigits(v), text);
  }
  EXPECT_EQ(core::NumText(inf), " INF");
}

}  // namespace
