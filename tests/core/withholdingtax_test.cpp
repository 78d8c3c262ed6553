// The 乙 withholding tax: the computed ranges, the table lookup and the
// shipped table.
#include "core/WithholdingTax.h"

#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/Paths.h"
#include "files2_TestFiles.h"

namespace {

using core::FileResult;

int32_t Tax(int32_t amount) {
  int32_t tax = -12345;
  EXPECT_EQ(core::WithholdingTax(amount, tax), FileResult::Ok) << amount;
  return tax;
}

class WithholdingTaxTest : public files2::ScratchTest {
 protected:
  void TearDown() override {
    core::SetProgramFolder({});
    ScratchTest::TearDown();
  }
  // Rows (89,000: 3,200), (100,000: 3,500), (400,000: 99,999).
  void UseSmallTable() {
    core::SetProgramFolder(std::filesystem::path(QXVEMO_TEST_DATA) / "files2_taxtable");
  }
};

TEST_F(WithholdingTaxTest, ComputedRanges) {
  UseSmallTable();
  const std::pair<int32_t, int32_t> cases[] = {
      {0, 0},
      {1, 0},
      {33, 0},
      {34, 1},
      {87'999, 2'639},
      {1'010'000, 367'400},
      {1'010'001, 367'400},
      {1'010'003, 367'401},
      {1'110'000, 405'400},
      {INT32_MAX, 367'400 + (INT32_MAX - 1'010'000LL) * 38 / 100},
  };
  for (const auto& [amount, tax] : cases) EXPECT_EQ(Tax(amount), tax) << amount;
}

TEST_F(WithholdingTaxTest, AmountBelowZeroIsNeverTaxedNegative) {
  UseSmallTable();
  for (int32_t amount : {-1, -34, -100'000, INT32_MIN}) EXPECT_EQ(Tax(amount), 0) << amount;
}

TEST_F(WithholdingTaxTest, TableGivesTheFirstRowAboveTheAmount) {
  UseSmallTable();
  const std::pair<int32_t, int32_t> cases[] = {
      {88'000, 3'200}, {88'999, 3'200},   {89'000, 3'500},  // a bound takes the next row
      {99'999, 3'500}, {100'000, 99'999}, {399'999, 99'999},
      {400'000, 0},    {500'000, 0},      {1'009'999, 0},  // above the last bound
  };
  for (const auto& [amount, tax] : cases) EXPECT_EQ(Tax(amount), tax) << amount;
}

TEST_F(WithholdingTaxTest, TableIsReadAfreshAtEveryCall) {
  core::SetProgramFolder(dir_);
  Put("tax.csv", "1\r\n200000,1000\r\n");
  EXPECT_EQ(Tax(150'000), 1'000);
  Put("tax.csv", "1\r\n200000,2000\r\n");
  EXPECT_EQ(Tax(150'000), 2'000);
}

TEST_F(WithholdingTaxTest, TableNotNeededOutsideItsRange) {
  core::SetProgramFolder(dir_);  // no tax.csv here
  EXPECT_EQ(Tax(50'000), 1'500);
  EXPECT_EQ(Tax(2'000'000), 367'400 + 376'200);
}

TEST_F(WithholdingTaxTest, MissingOrDamagedTableIsReportedAndGivesNoTax) {
  core::SetProgramFolder(dir_);
  int32_t tax = 777;
  EXPECT_EQ(core::WithholdingTax(150'000, tax), FileResult::Missing);
  EXPECT_EQ(tax, 777);

  const std::pair<const char*, std::string> damaged[] = {
      {"empty", ""},
      {"count is text", "\"x\"\r\n"},
      {"negative count", "-1\r\n"},
      {"ends before a row above the amount", "3\r\n100000,10\r\n120000,20\r\n"},
      {"row is text", "2\r\n100000,10\r\n\"a\",20\r\n"},
      // A negative tax would be paid out as a refund.
      {"negative tax", "2\r\n100000,10\r\n200000,-1\r\n"},
      {"count far above the rows", "2000000000\r\n100000,10\r\n"},
  };
  for (const auto& [what, bytes] : damaged) {
    SCOPED_TRACE(what);
    Put("tax.csv", bytes);
    tax = 777;
    EXPECT_EQ(core::WithholdingTax(150'000, tax), FileResult::Damaged);
    EXPECT_EQ(tax, 777);
  }
}

TEST_F(WithholdingTaxTest, ShortTableStillAnswersFromARowBeforeItsEnd) {
  core::SetProgramFolder(dir_);
  Put("tax.csv", "5\r\n100000,10\r\n200000,20\r\n");
  EXPECT_EQ(Tax(150'000), 20);
  Put("tax.csv", "2\r\n100000,10\r\n200000,-1\r\n");
  EXPECT_EQ(Tax(99'999), 10);
}

// The shipped table: the official 乙 amounts of the monthly table in force
// from 2026, inside the formula ranges to the yen.
TEST_F(WithholdingTaxTest, ShippedTableGivesTheOfficialAmounts) {
  core::SetProgramFolder(QXVEMO_PROGRAM_DIR);
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(QXVEMO_PROGRAM_DIR) / "tax.csv"));
  const std::pair<int32_t, int32_t> cases[] = {
      {88'000, 2'695},    {88'018, 2'695},    {88'019, 2'696},    {88'051, 2'697},
      {104'999, 3'216},   {105'000, 3'800},   {150'000, 8'300},   {300'000, 53'600},
      {499'999, 144'100}, {500'000, 145'700}, {739'999, 257'700}, {740'000, 259'200},
      {740'002, 259'200}, {740'003, 259'201}, {800'500, 283'908}, {1'009'999, 369'467},
  };
  for (const auto& [amount, tax] : cases) EXPECT_EQ(Tax(amount), tax) << amount;
}

// Rows beyond an Integer's range are counted as a Long.
TEST_F(WithholdingTaxTest, RowCountIsALong) {
  std::string bytes = "40000\r\n";
  for (int i = 1; i <= 40000; ++i)
    bytes += std::to_string(88'000 + i) + "," + std::to_string(i) + "\r\n";
  core::SetProgramFolder(dir_);
  Put("tax.csv", bytes);
  const core::TaxTable table = core::LoadProgramTaxTable();
  EXPECT_EQ(table.State, FileResult::Ok);
  EXPECT_EQ(table.Taxes.size(), 40000u);
  int32_t tax = 0;
  EXPECT_EQ(core::WithholdingTax(table, 127'999, tax), FileResult::Ok);
  EXPECT_EQ(tax, 40000);
}

// Every amount from 88,000 to 1,009,999 against the official table (a copy
// kept with the tests): its rows, and its formulas (tax + rate × the
// excess, cut to the yen) worked in exact decimals.
TEST_F(WithholdingTaxTest, ShippedTableFollowsTheOfficialTableToTheYen) {
  const std::filesystem::path official =
      std::filesystem::path(QXVEMO_TEST_DATA) / "withholding-otsu-monthly-2026.csv";
  ASSERT_TRUE(std::filesystem::exists(official)) << official;
  core::SetProgramFolder(QXVEMO_PROGRAM_DIR);
  const core::TaxTable table = core::LoadProgramTaxTable();
  ASSERT_EQ(table.State, FileResult::Ok);
  std::ifstream in(official);
  std::string line;
  std::getline(in, line);
  struct Band {
    long long lower, tax, rateNum, rateDen;
  };
  std::vector<Band> bands;
  while (std::getline(in, line)) {
    std::stringstream ss(line);
    std::string a, b, c;
    std::getline(ss, a, ',');
    std::getline(ss, b, ',');
    std::getline(ss, c, ',');
    Band band{std::stoll(a), std::stoll(b), 0, 1};
    if (const size_t dot = c.find('.'); dot != std::string::npos) {
      const std::string digits = c.substr(dot + 1);
      band.rateNum = std::stoll(c.substr(0, dot) + digits);
      for (size_t i = 0; i < digits.size(); ++i) band.rateDen *= 10;
    }
    bands.push_back(band);
  }
  ASSERT_GT(bands.size(), 100u);
  size_t i = 0;
  int mismatches = 0;
  for (long long a = 88'000; a < 1'010'000; ++a) {
    while (i + 1 < bands.size() && bands[i + 1].lower <= a) ++i;
    const Band& b = bands[i];
    const long long expected = b.tax + (a - b.lower) * b.rateNum / b.rateDen;
    int32_t tax = -1;
    ASSERT_EQ(core::WithholdingTax(table, static_cast<int32_t>(a), tax), FileResult::Ok);
    if (tax != expected && ++mismatches <= 5) ADD_FAILURE() << a << ": " << tax << " != " << expected;
  }
  EXPECT_EQ(mismatches, 0);
}

// The converter that makes tax.csv refuses a number it cannot hold and a
// table whose taxes the program would read as damaged; nothing is written.
TEST_F(WithholdingTaxTest, ConverterRefusesOverlongNumbersAndTaxesAboveALong) {
  const std::string tool = std::string(QXVEMO_PROGRAM_DIR) + "/../tools/taxtable_convert";
  const auto run = [&](const std::string& table) {
    const auto in = Put("official.csv", "lower_limit_yen,tax_yen,rate_over_lower_limit\n" + table);
    const auto out = dir_ / "tax.csv";
    const int status =
        std::system((tool + " " + in.string() + " " + out.string() + " 2>/dev/null >/dev/null").c_str());
    return std::make_pair(WEXITSTATUS(status), std::filesystem::exists(out));
  };
  EXPECT_EQ(run("0,0,\n88000,100,0.5\n"), std::make_pair(0, true));
  std::filesystem::remove(dir_ / "tax.csv");
  // A rate of 0 keeps the band's tax to its end.
  EXPECT_EQ(run("0,0,\n88000,100,0\n"), std::make_pair(0, true));
  core::SetProgramFolder(dir_);
  EXPECT_EQ(Tax(1'009'999), 100);
  std::filesystem::remove(dir_ / "tax.csv");
  for (const char* table : {
           "0,99999999999999999999999,\n",       // wraps a 64-bit number
           "0,0,\n88000,100,0.12345678901234567\n",  // a rate of 17 decimals
           "0,0,\n88000,100,123456.5\n",
           "0,3000000000,\n",                       // above a Long
           "0,0,\n88000,2147480000,0.99\n",       // taxes that climb above a Long
       }) {
    EXPECT_EQ(run(table), std::make_pair(1, false)) << table;
  }
}

}  // namespace
