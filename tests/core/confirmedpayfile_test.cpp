// kkd<year><month>.dat: the golden file, round trips, files of earlier
// versions and damaged heads.
#include "core/files/ConfirmedPayFile.h"

#include "files2_TestFiles.h"

namespace {

using core::ConfirmedPayRecord;
using core::FileResult;
using files2::Bytes;
using files2::FirstLines;
using files2::Golden;

const char* const kGolden = "kkd20076.dat";
// Lines after which each part of the golden file (two records) ends: the
// count, then passes 1 to 5.
constexpr size_t kPassEnds[] = {1, 659, 673, 675, 679, 683};

// Sets what the given pass carries back to empty, as a file that ends before that pass leaves it.
// Pass 1 has no case because a file without it does not load. Pass 4 brings only slot 7 of the two
// category arrays; the test never clears slots 0 to 6.
void ClearPass(ConfirmedPayRecord& c, int pass) {
  switch (pass) {
    case 2:
      c.CategoryOutHours = {};
      break;
    case 3:
      c.PayBasis.clear();
      break;
    case 4:
      c.CategoryHours[7] = 0;
      c.CategoryPay[7] = 0;
      break;
    case 5:
      c.OvertimePayYen = 0;
      c.ConfirmedSpare = 0;
      break;
  }
}

class ConfirmedPayFileTest : public files2::ScratchTest {};

TEST_F(ConfirmedPayFileTest, GoldenFileLoadsEveryFieldInItsPlace) {
  std::vector<ConfirmedPayRecord> pay;
  ASSERT_EQ(core::LoadConfirmedPay(Golden(kGolden), pay), FileResult::Ok);
  ASSERT_EQ(pay.size(), 2u);
  const ConfirmedPayRecord& a = pay[0];
  EXPECT_EQ(a.StaffId, 17);
  EXPECT_EQ(a.DependantCount, 2);
  EXPECT_EQ(a.KouDeclared, 1);
  EXPECT_EQ(a.WorkDays, 20);
  EXPECT_EQ(a.SalaryAmount, 200000);
  EXPECT_EQ(a.AllowanceSum, 16000);
  EXPECT_EQ(a.GrossPay, 216000);
  EXPECT_EQ(a.InsuranceSum, 30000);
  EXPECT_EQ(a.TaxableAmount, 186000);
  EXPECT_EQ(a.IncomeTax, 4500);
  EXPECT_EQ(a.DeductionSum, 500);
  EXPECT_EQ(a.NetPay, 181000);
  // These fractions are exact in binary, so the floats can be compared without a tolerance. Slot 7
  // comes from pass 4, apart from the other seven.
  EXPECT_EQ(a.CategoryHours,
            (std::array<float, 8>{.25f, .5f, .75f, 1, 1.25f, 1.5f, 1.75f, .0625f}));
  EXPECT_EQ(a.CategoryPay, (std::array<float, 8>{1000.5f, 2000.5f, 3000.5f, 4000.5f, 5000.5f,
                                                 6000.5f, 7000.5f, 1312.5f}));
  EXPECT_EQ(a.AllowanceAmounts, (std::array<float, 5>{1, 101, 201, 301, 0}));
  EXPECT_EQ(a.InsuranceAmounts, (std::array<float, 5>{2, 202, 402, 602, 0}));
  EXPECT_EQ(a.DeductionAmounts, (std::array<float, 5>{3, 303, 603, 903, 0}));
  // Nine rows of 32, with zeros in row 8 and column 0. The pattern differs between neighbouring
  // cells, so a table read one place off would show: row 7, column 31 is (49 + 31) % 60 = 20.
  for (int v = 0; v <= 8; ++v)
    for (int r = 0; r <= 31; ++r)
      EXPECT_EQ(a.DayClockValues[v][r], v < 8 && r > 0 ? (v * 7 + r) % 60 : 0) << v << "," << r;
  EXPECT_EQ(a.CategoryOutHours, (std::array<float, 7>{0, .125f, .25f, .375f, .5f, .625f, .75f}));
  // The trailing space belongs to the text and must survive the load.
  EXPECT_EQ(a.PayBasis, "1,050 時給 ");
  EXPECT_EQ(a.OvertimePayYen, 1313);
  EXPECT_EQ(a.ConfirmedSpare, 0);

  EXPECT_EQ(pay[1].StaffId, 18);
  EXPECT_EQ(pay[1].WorkDays, 1);
  // Net pay can be below zero, so the sign has to come through.
  EXPECT_EQ(pay[1].NetPay, -5);
}

TEST_F(ConfirmedPayFileTest, SavingTheLoadedGoldenFileGivesItsBytes) {
  std::vector<ConfirmedPayRecord> pay;
  ASSERT_EQ(core::LoadConfirmedPay(Golden(kGolden), pay), FileResult::Ok);
  ASSERT_EQ(core::SaveConfirmedPay(dir_ / kGolden, pay), FileResult::Ok);
  // Equal bytes also cover number formats, quotes and line ends, which a comparison of loaded
  // records would miss.
  EXPECT_EQ(Bytes(dir_ / kGolden), Bytes(Golden(kGolden)));
}

TEST_F(ConfirmedPayFileTest, OneRecordIs342Values) {
  ASSERT_EQ(core::SaveConfirmedPay(dir_ / kGolden, {ConfirmedPayRecord{}}), FileResult::Ok);
  // One count and 341 values for the record: 329 in pass 1, then 7, 1, 2 and 2. kPassEnds says the
  // same for two records: (673 - 659) / 2 = 7 for pass 2, and 1 + 2 * 341 = 683 at the end.
  EXPECT_EQ(files2::CountLines(Bytes(dir_ / kGolden)), 342u);
}

TEST_F(ConfirmedPayFileTest, FileEndingAfterAnyPassLoadsTheEarlierPasses) {
  const std::string whole = Bytes(Golden(kGolden));
  std::vector<ConfirmedPayRecord> full;
  ASSERT_EQ(core::LoadConfirmedPay(Golden(kGolden), full), FileResult::Ok);
  for (int pass = 1; pass <= 5; ++pass) {
    SCOPED_TRACE("file ends after pass " + std::to_string(pass));
    std::vector<ConfirmedPayRecord> expected = full;
    // When the file ends after pass 3, for example, the fields of passes 4 and 5 are expected
    // empty and the others as in the whole file.
    for (ConfirmedPayRecord& c : expected)
      for (int later = pass + 1; later <= 5; ++later) ClearPass(c, later);
    // Start from another month's full table.
    std::vector<ConfirmedPayRecord> pay = full;
    // Four records go in and two must come out, so surplus records or values of a later pass left
    // from before would break the comparison.
    pay.resize(4);
    // Entry 0 of kPassEnds is the count line, so pass is the index of its own end. A cut exactly
    // there gives Ok, not Damaged.
    ASSERT_EQ(core::LoadConfirmedPay(Put(kGolden, FirstLines(whole, kPassEnds[pass])), pay),
              FileResult::Ok);
    EXPECT_EQ(pay, expected);
  }
}

TEST_F(ConfirmedPayFileTest, HeadThatCannotBeReadIsDamagedAndLeavesNoRecords) {
  const std::string whole = Bytes(Golden(kGolden));
  const std::pair<const char*, std::string> cases[] = {
      {"empty file", ""},
      {"pass 1 cut in the clock values", FirstLines(whole, 300)},
      {"pass 1 cut in the second record", FirstLines(whole, 400)},
      {"negative count", "-2\r\n"},
      {"text where a Long is", "1\r\n17\r\n0\r\n0\r\n0\r\n\"x\"\r\n"},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    std::vector<ConfirmedPayRecord> pay(1);
    EXPECT_EQ(core::LoadConfirmedPay(Put(kGolden, bytes), pay), FileResult::Damaged);
    EXPECT_TRUE(pay.empty());
  }
}

TEST_F(ConfirmedPayFileTest, MissingFileIsAMonthWithoutConfirmedPay) {
  // Missing is a result apart from Damaged, yet the vector is emptied just the same.
  std::vector<ConfirmedPayRecord> pay(1);
  EXPECT_EQ(core::LoadConfirmedPay(dir_ / "kkd20261.dat", pay), FileResult::Missing);
  EXPECT_TRUE(pay.empty());
}

TEST_F(ConfirmedPayFileTest, FullMonthOfALargeShopRoundTrips) {
  std::vector<ConfirmedPayRecord> pay(1001);
  for (size_t i = 0; i < pay.size(); ++i) {
    pay[i].StaffId = static_cast<int32_t>(i + 1);
    pay[i].NetPay = static_cast<int32_t>(i * 1000 + 7);
    pay[i].DayClockValues[7][31] = static_cast<int16_t>(i % 60);
    pay[i].PayBasis = "1,000 日給 ";
    // Most multiples of 0.1 have no exact binary form, so the exact comparison below asks that a
    // float be written with enough digits to read back as the same float.
    pay[i].CategoryOutHours[6] = 0.1f * static_cast<float>(i % 7);
  }
  ASSERT_EQ(core::SaveConfirmedPay(dir_ / kGolden, pay), FileResult::Ok);
  std::vector<ConfirmedPayRecord> loaded;
  ASSERT_EQ(core::LoadConfirmedPay(dir_ / kGolden, loaded), FileResult::Ok);
  EXPECT_EQ(loaded, pay);
}

}  // namespace
