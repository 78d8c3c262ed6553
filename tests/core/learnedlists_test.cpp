// Sitem.dat, GKitem.dat, KenAll.csv and the postal-code lookup.
#include <gtest/gtest.h>

#include "core/SeqFile.h"
#include "core/files/LearnedListFiles.h"
#include "files1_samples.h"

namespace {

using core::FileResult;
using files1::Lines;

class LearnedListsTest : public files1::TempFolderTest {
 protected:
  // A table already holding five rows, for loads that must replace them.
  core::PostalCodeTable FiveRows() {
    const std::vector<core::PostalCodeRecord> rows(5, {"1000001", "東京都", "千代田区", ""});
    core::PostalCodeTable t;
    EXPECT_EQ(core::SavePostalCodes(dir_ / "old.csv", rows), FileResult::Ok);
    EXPECT_EQ(core::LoadPostalCodes(dir_ / "old.csv", t), FileResult::Ok);
    return t;
  }
};

// The screens save these lists whenever they close: a half-read list would
// cut the learned names short on the next save.
TEST_F(LearnedListsTest, DamagedListFilesLeaveTheListsAsTheyWere) {
  WriteBytes(dir_ / "Sitem.dat", Lines({"1", "\"県\"", "2", "\"市\"", "0"}));
  core::AddressLists a = files1::SampleAddresses();
  EXPECT_EQ(core::LoadAddressLists(dir_ / "Sitem.dat", a), FileResult::Damaged);
  EXPECT_EQ(a, files1::SampleAddresses());

  // The last case: a count far beyond what the file holds is damage, not a
  // list to make room for.
  for (const std::string& bytes :
       {Lines({"1", "2", "\"銀行\"", "1", "\"支店\"", "1.5"}),
        Lines({"1", "2000000000", "\"銀行\"", "1", "\"支店\"", "1.5"})}) {
    WriteBytes(dir_ / "GKitem.dat", bytes);
    core::GkItems g = files1::SampleGk();
    EXPECT_EQ(core::LoadGkItems(dir_ / "GKitem.dat", g), FileResult::Damaged);
    EXPECT_EQ(g, files1::SampleGk());
  }
}

TEST_F(LearnedListsTest, LearnedTownKeepsItsPosition) {
  core::AddressLists a = files1::SampleAddresses();
  a.Prefectures[1].Cities[1].Towns[2].TownName = "新町";
  ASSERT_EQ(core::SaveAddressLists(dir_ / "Sitem.dat", a), FileResult::Ok);
  core::AddressLists back;
  ASSERT_EQ(core::LoadAddressLists(dir_ / "Sitem.dat", back), FileResult::Ok);
  EXPECT_EQ(back.Prefectures[1].Cities[1].Towns[2].TownName, "新町");
  EXPECT_EQ(back.Prefectures[1].Cities[1].Towns[2].TownValue, 112.5f);
}

TEST_F(LearnedListsTest, GkItemsWithoutAccountTypesHoldNoNumbers) {
  core::GkItems g;
  g.BankItems.push_back({"銀行", {{"本店", {}}, {"支店", {}}}});
  ASSERT_EQ(core::SaveGkItems(dir_ / "GKitem.dat", g), FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "GKitem.dat"), Lines({"1", "0", "\"銀行\"", "2", "\"本店\"", "\"支店\""}));
  core::GkItems back;
  ASSERT_EQ(core::LoadGkItems(dir_ / "GKitem.dat", back), FileResult::Ok);
  EXPECT_EQ(back, g);
}

TEST_F(LearnedListsTest, GkItemsGiveEveryBranchOneNumberPerAccountType) {
  core::GkItems g;
  g.AccountTypeNames = {"普通", "当座"};
  g.BankItems.push_back({"銀行", {{"本店", {}}, {"支店", {1, 2, 3}}}});
  ASSERT_EQ(core::SaveGkItems(dir_ / "GKitem.dat", g), FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "GKitem.dat"), Lines({"1", "2", "\"銀行\"", "2", "\"本店\"", "0", "0",
                                               "\"支店\"", "1", "2", "\"普通\"", "\"当座\""}));
}

TEST_F(LearnedListsTest, PostalCodesCountCompleteRowsOnly) {
  struct Row {
    std::string bytes;
    int32_t count;
  };
  const Row cases[] = {
      {"1000001,\"東京都\",\"千代田区\",\"千代田\"\r\n"
       "\"0600000\",\"北海道\",\"札幌市中央区\",\"\"\r\n"
       "9071801,\"沖縄県\",\"八重山郡与那国町\",\"与那国\"\r\n",
       3},
      {"1000001,\"東京都\",\"千代田区\",\"千代田\"\r\n"
       "1000002,\"東京都\",\"千代田区\",\"皇居外苑\"\r\n"
       "1000003,\"東京都\"\r\n",
       2},
      {"1000001,\"東京都\",\"千代田区\",\"千代田\"", 1},  // no line end after the last row
      {"", 0},
  };
  for (const Row& c : cases) {
    std::string bytes;
    ASSERT_TRUE(platform::Utf8ToCp932(c.bytes, bytes));
    WriteBytes(dir_ / "KenAll.csv", bytes);
    core::PostalCodeTable t = FiveRows();
    EXPECT_EQ(core::LoadPostalCodes(dir_ / "KenAll.csv", t), FileResult::Ok);
    EXPECT_EQ(t.PostalCodeCount(), c.count) << c.bytes;
  }
}

// The table is split into rows in two halves at once; whatever lies at the
// cut (a line end inside quotes, blank lines, an end mark, a row cut short),
// the rows are those a sequential read of four values at a time gives.
TEST_F(LearnedListsTest, PostalRowsAreThoseOfASequentialRead) {
  const std::string row = "1000001,\"東京都\",\"千代田区\",\"千代田\"\r\n";
  std::string many;
  for (int i = 0; i < 8; ++i) many += row;
  const std::string cases[] = {
      many + "1000002,\"東京都\",\"千代田区\",\"二行\r\nの町\"\r\n" + many,
      many + "\"1,0\"\"0\",\"a\r\n\r\n\r\nb\",\"c\",\"d\"\r\n" + many,
      many + "\r\n\r\n  \r\n" + many,
      many + "1000003,\"東京都\"\r\n" + many,  // a short row: the next rows shift
      many + "\x1a" + many,                     // the end mark stops the table
      many + many + "1000004,\"東京都\",\"途中",
      many + many + "1000005,\"東京都\",\"千代田区\",\"行末なし\"",  // no line end at the end
  };
  for (const std::string& utf8 : cases) {
    std::string bytes;
    ASSERT_TRUE(platform::Utf8ToCp932(utf8, bytes));
    WriteBytes(dir_ / "KenAll.csv", bytes);
    std::vector<core::PostalCodeRecord> expected;
    core::SeqReader in;
    ASSERT_EQ(in.Open(dir_ / "KenAll.csv"), FileResult::Ok);
    for (core::PostalCodeRecord r; in.ReadAll(r.PostalCode, r.Prefecture, r.City, r.Town);)
      expected.push_back(r);
    core::PostalCodeTable t;
    ASSERT_EQ(core::LoadPostalCodes(dir_ / "KenAll.csv", t), FileResult::Ok);
    EXPECT_EQ(t.PostalCodeRows(), expected) << utf8;
  }
}

TEST_F(LearnedListsTest, PostalCodesReadBackAsWritten) {
  const std::vector<core::PostalCodeRecord> rows = {
      {"0600000", "北海道", "札幌市中央区", ""},
      {"1000001", "東京都", "千代田区", "千代田"},
      {"9071801", "沖縄県", "八重山郡与那国町", "与那国"},
  };
  ASSERT_EQ(core::SavePostalCodes(dir_ / "KenAll.csv", rows), FileResult::Ok);
  std::string expected;
  ASSERT_TRUE(
      platform::Utf8ToCp932("0600000,\"北海道\",\"札幌市中央区\",\"\"\r\n"
                            "1000001,\"東京都\",\"千代田区\",\"千代田\"\r\n"
                            "9071801,\"沖縄県\",\"八重山郡与那国町\",\"与那国\"\r\n",
                            expected));
  EXPECT_EQ(Bytes(dir_ / "KenAll.csv"), expected);
  core::PostalCodeTable t;
  ASSERT_EQ(core::LoadPostalCodes(dir_ / "KenAll.csv", t), FileResult::Ok);
  EXPECT_EQ(t.PostalCodeRows(), rows);
}

// A code that the reader took from quotes keeps its comma, quote or end
// blanks through a save: written plain it would split into other values.
TEST_F(LearnedListsTest, PostalCodeOtherThanDigitsIsSavedQuoted) {
  for (const char* code : {"250,000", "1\"2", " 100", "100 "}) {
    const std::vector<core::PostalCodeRecord> rows = {{code, "a", "b", "c"}, {"1", "d", "e", "f"}};
    ASSERT_EQ(core::SavePostalCodes(dir_ / "KenAll.csv", rows), FileResult::Ok);
    core::PostalCodeTable t;
    ASSERT_EQ(core::LoadPostalCodes(dir_ / "KenAll.csv", t), FileResult::Ok);
    EXPECT_EQ(t.PostalCodeRows(), rows) << code;
  }
  WriteBytes(dir_ / "KenAll.csv", "\"250,000\",\"a\",\"b\",\"c\"\r\n");
  core::PostalCodeTable t;
  ASSERT_EQ(core::LoadPostalCodes(dir_ / "KenAll.csv", t), FileResult::Ok);
  ASSERT_EQ(core::SavePostalCodes(dir_ / "KenAll.csv", t.PostalCodeRows()), FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "KenAll.csv"), "\"250,000\",\"a\",\"b\",\"c\"\r\n");
}

TEST_F(LearnedListsTest, MissingPostalTableIsMissingAndEmpty) {
  core::PostalCodeTable t = FiveRows();
  EXPECT_EQ(core::LoadPostalCodes(dir_ / "KenAll.csv", t), FileResult::Missing);
  EXPECT_EQ(t.PostalCodeCount(), 0);
  EXPECT_EQ(core::FindPostalCode(t, "1000001"), -1);
  // Bytes that are no CP932 text (a lead byte at the end): damaged, and empty.
  WriteBytes(dir_ / "KenAll.csv", "1000001,\"a\",\"b\",\"c\"\r\n1000002,\"\x81");
  t = FiveRows();
  EXPECT_EQ(core::LoadPostalCodes(dir_ / "KenAll.csv", t), FileResult::Damaged);
  EXPECT_EQ(t.PostalCodeCount(), 0);
  EXPECT_EQ(core::FindPostalCode(t, "1000001"), -1);
}

// The table is read the first time a screen needs it and kept for the run.
TEST_F(LearnedListsTest, PostalTableIsReadOnceARun) {
  core::PostalCodeTable t;
  EXPECT_EQ(core::LoadPostalCodesOnce(dir_ / "KenAll.csv", t), FileResult::Missing);
  ASSERT_EQ(core::SavePostalCodes(dir_ / "KenAll.csv", {{"1000001", "東京都", "千代田区", ""}}),
            FileResult::Ok);
  EXPECT_EQ(core::LoadPostalCodesOnce(dir_ / "KenAll.csv", t), FileResult::Ok);
  EXPECT_EQ(t.PostalCodeCount(), 0);

  core::PostalCodeTable fresh;
  ASSERT_EQ(core::LoadPostalCodesOnce(dir_ / "KenAll.csv", fresh), FileResult::Ok);
  ASSERT_EQ(core::SavePostalCodes(dir_ / "KenAll.csv", {}), FileResult::Ok);
  ASSERT_EQ(core::LoadPostalCodesOnce(dir_ / "KenAll.csv", fresh), FileResult::Ok);
  EXPECT_EQ(core::FindPostalCode(fresh, "100-0001"), 0);
}

TEST_F(LearnedListsTest, PostalLookupComparesTheTypedDigitsAsANumber) {
  // Out of order, as the index must not assume the file is sorted.
  ASSERT_EQ(core::SavePostalCodes(dir_ / "KenAll.csv",
                                  {
                                      {"1000002", "東京都", "千代田区", "皇居外苑"},
                                      {"1000001", "東京都", "千代田区", "千代田"},
                                      {"0600000", "北海道", "札幌市中央区", ""},
                                      {"1000001", "東京都", "千代田区", "二番目"},
                                  }),
            FileResult::Ok);
  core::PostalCodeTable codes;
  ASSERT_EQ(core::LoadPostalCodes(dir_ / "KenAll.csv", codes), FileResult::Ok);
  const struct {
    const char* typed;
    int32_t found;
  } cases[] = {
      {"1000001", 1},                    // the first of two rows with the code wins
      {"100-0002", 0},                   // hyphen dropped
      {"〒100-0002", 0},                 // so is the mark before it
      {" 1000002 ", 0},                  // and blanks
      {"0600000", 2},                    // leading zero
      {"600000", 2},                     // compared as numbers
      {"１０００００１", -1},            // full-width digits are not digits here
      {"1000009", -1},        {"", -1},  // empty is 0, which no row has
      {"0", -1},              {"99999999", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(core::FindPostalCode(codes, c.typed), c.found) << c.typed;
}

}  // namespace
