// The yearly lists without widgets: the twelve pay months, a confirmed month
// against a calculated one, the texts and totals, the pay periods of the
// months, and what a build tells about files it could not read.
#include <gtest/gtest.h>

#include <fstream>

#include "core/FileTexts.h"
#include "paylist/YearList.h"
#include "support/FolderFiles.h"
#include "paylist/ListFixture.h"

namespace {

using paylist::BuildAnnualList;
using paylist::BuildPersonYear;
using paylist::YearList;

constexpr std::array<int16_t, 8> Day(int inH, int inM, int outH, int outM) {
  return {static_cast<int16_t>(inH), static_cast<int16_t>(inM), 0, 0, 0, 0,
          static_cast<int16_t>(outH), static_cast<int16_t>(outM)};
}

core::ConfirmedPayRecord Confirmed(int32_t id, const char* basis) {
  core::ConfirmedPayRecord r;
  r.StaffId = id;
  r.WorkDays = 20;
  r.DependantCount = 1;
  r.KouDeclared = 1;
  r.CategoryHours[2] = static_cast<float>(160.0 / 24.0);
  r.CategoryHours[5] = 3;  // holiday time overlaps the bands: not counted again
  r.CategoryOutHours[2] = static_cast<float>(1.0 / 24.0);
  r.SalaryAmount = 200000;
  r.AllowanceAmounts = {500, 0, 0, 0, 0};
  r.AllowanceSum = 500;
  r.GrossPay = 200500;
  r.InsuranceAmounts = {1000, 0, 0, 0, 0};
  r.InsuranceSum = 1000;
  r.TaxableAmount = 199000;
  r.IncomeTax = 4000;
  r.NetPay = 195500;
  r.PayBasis = basis;
  return r;
}

class YearListTest : public test::ListFixture {
 protected:
  // January 2007: 山田 works the 1st to the 20th, the 20th five minutes
  // longer; 佐藤 the 5th. 佐藤's February to June are confirmed, February
  // still under the hourly label he had then.
  void WriteYear() {
    std::vector<Work> work;
    for (int d = 1; d <= 19; ++d) work.push_back({0, d, Day(9, 0, 17, 0)});
    work.push_back({0, 20, Day(9, 0, 17, 5)});
    work.push_back({1, 5, Day(9, 0, 17, 0)});
    WriteMonth(2007, 1, {101, 102, 103}, work);
    WriteConfirmed(2007, 2, {Confirmed(102, " 時給 \\1,000")});
    for (int mo = 3; mo <= 6; ++mo) WriteConfirmed(2007, mo, {Confirmed(102, " 月給 \\200,000")});
  }
};

TEST(PayMonths, PayInTheMonthAfterStartsInDecember) {
  const auto after = paylist::PayMonthsOf(2007, 1);
  EXPECT_EQ(after[0].Year, 2006);
  EXPECT_EQ(after[0].Month, 12);
  for (int k = 1; k < 12; ++k) {
    EXPECT_EQ(after[k].Year, 2007);
    EXPECT_EQ(after[k].Month, k);
  }
  const auto same = paylist::PayMonthsOf(2007, 0);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(same[k].Year, 2007);
    EXPECT_EQ(same[k].Month, k + 1);
  }
  EXPECT_EQ(paylist::MonthLabel(after[0]), " 2006年 12月");
  EXPECT_EQ(paylist::MonthLabel(after[3]), " 2007年 3月");
}

TEST_F(YearListTest, AnnualListAddsConfirmedAndCalculatedMonths) {
  WriteYear();
  Load();
  const YearList list = BuildAnnualList(m, 2007, table);
  EXPECT_TRUE(list.Notices.Texts().empty());
  ASSERT_EQ(list.Values.size(), 3u);
  ASSERT_EQ(list.Text.size(), 4u);
  EXPECT_EQ(list.TotalRow, 3);

  // 山田: one calculated month with work, eleven without.
  const auto& y = list.Values[0];
  EXPECT_EQ(y[paylist::kSlotConfirmed], 0);
  EXPECT_EQ(y[3], 20);
  EXPECT_EQ(y[6], 19 * 8000 + 8083);
  EXPECT_EQ(y[paylist::kSlotCommuting], 20 * 500);
  EXPECT_EQ(y[paylist::kSlotAllowance1], 12 * 1000);
  EXPECT_EQ(y[paylist::kSlotAllowanceTotal], 10000 + 12 * 1000);
  EXPECT_EQ(y[paylist::kSlotInsurance1], 12 * 2000);
  EXPECT_EQ(y[paylist::kSlotInsuranceTotal], 12 * 2000);
  EXPECT_EQ(y[paylist::kSlotDeduction1], 12 * 300);
  EXPECT_EQ(y[paylist::kSlotDeductionTotal], 12 * 300);
  EXPECT_EQ(y[12], 19 * 8000 + 8083 + 10000 + 12 * 1000);
  const std::vector<std::string>& yt = list.Text[0];
  EXPECT_EQ(yt[0], "山田(社)");
  EXPECT_EQ(yt[1], "2");
  EXPECT_EQ(yt[2], "甲");
  EXPECT_EQ(yt[4], " 160: 5");
  EXPECT_EQ(yt[5], " 0: 0");
  EXPECT_EQ(yt[7], "10000");

  // 佐藤: five confirmed months, seven calculated ones at his salary; the
  // commuting of each confirmed month follows its own label.
  const auto& s = list.Values[1];
  EXPECT_EQ(s[paylist::kSlotConfirmed], 5);
  EXPECT_EQ(s[3], 1 + 5 * 20);
  EXPECT_EQ(s[6], 12 * 200000);
  EXPECT_EQ(s[paylist::kSlotCommuting], 10000 + 4 * 500 + 7 * 500);
  EXPECT_EQ(list.Text[1][4], " 808: 0");  // 8 hours and 5 × 160 hours
  EXPECT_EQ(list.Text[1][5], " 5: 0");
  EXPECT_EQ(list.Text[1][6], "2400000");
  EXPECT_EQ(list.Text[1][2], "乙");

  // 田中: no listed type, nothing earned: zeros, and "()" after the name.
  EXPECT_EQ(list.Text[2][0], "田中()");
  EXPECT_EQ(list.Text[2][6], "0");
  EXPECT_EQ(list.Text[2][4], " 0: 0");

  // The total row: no count, dependants or 甲/乙; a zero sum stays empty.
  const std::vector<std::string>& t = list.Text[3];
  EXPECT_EQ(t[0], "合計");
  EXPECT_EQ(t[1], "");
  EXPECT_EQ(t[2], "");
  EXPECT_EQ(t[3], "121");
  EXPECT_EQ(t[4], " 968: 5");
  EXPECT_EQ(t[9], "");  // 手当て2: nobody has one
  EXPECT_EQ(list.Text[0][9], "0");
  EXPECT_EQ(t[6], std::to_string(19 * 8000 + 8083 + 12 * 200000));

  // The grid shows the confirmed months in its column 1, the total row none.
  const paylist::TextTable grid = paylist::YearGridCells(list, false);
  ASSERT_EQ(grid.size(), 4u);
  EXPECT_EQ(grid[1][1], "5");
  EXPECT_EQ(grid[0][1], "0");
  EXPECT_EQ(grid[3][1], "");
  EXPECT_EQ(grid[1][5], " 808: 0");
  EXPECT_EQ(paylist::YearGridHeadings(m, false)[1], "確定データ数");
  EXPECT_EQ(paylist::YearGridHeadings(m, false)[9], "手当て1");
}

TEST_F(YearListTest, RebuildingTheSameYearGivesTheSameList) {
  WriteYear();
  Load();
  const YearList first = BuildAnnualList(m, 2007, table);
  BuildAnnualList(m, 2008, table);
  EXPECT_EQ(BuildAnnualList(m, 2007, table).Text, first.Text);
}

TEST_F(YearListTest, OnePersonsYearAssignsEachMonthRow) {
  WriteYear();
  Load();
  const YearList list = BuildPersonYear(m, 2007, 1, table);
  ASSERT_EQ(list.Text.size(), 14u);
  EXPECT_EQ(list.DataRows, 12);
  EXPECT_EQ(list.TotalRow, 13);
  EXPECT_EQ(list.Text[0][0], " 2006年 12月");
  EXPECT_EQ(list.Text[11][0], " 2007年 11月");
  // January is calculated: his own dependants and column.
  EXPECT_EQ(list.Values[1][3], 1);
  EXPECT_EQ(list.Text[1][1], "0");
  EXPECT_EQ(list.Text[1][2], "乙");
  EXPECT_EQ(list.Text[1][7], "500");
  // February is confirmed: the record's dependants and column, its label's commuting.
  EXPECT_EQ(list.Values[2][paylist::kSlotConfirmed], 1);
  EXPECT_EQ(list.Text[2][1], "1");
  EXPECT_EQ(list.Text[2][2], "甲");
  EXPECT_EQ(list.Text[2][7], "10000");
  EXPECT_EQ(list.Text[3][7], "500");
  EXPECT_EQ(list.Text[2][4], " 160: 0");
  EXPECT_EQ(list.Text[2][19], "4000");
  // Row 12 stays empty; the totals are in row 13.
  EXPECT_EQ(list.Text[12], std::vector<std::string>(paylist::kYearTextColumns));
  EXPECT_EQ(list.Text[13][0], "合計");
  EXPECT_EQ(list.Text[13][6], "2400000");
  const paylist::TextTable grid = paylist::YearGridCells(list, true);
  ASSERT_EQ(grid.size(), 13u);
  EXPECT_EQ(grid[1][1], "計算");
  EXPECT_EQ(grid[2][1], "確定給料");
  EXPECT_EQ(grid[12][0], "合計");
  EXPECT_EQ(paylist::YearGridHeadings(m, true)[0], "労働月");
  EXPECT_EQ(paylist::YearGridHeadings(m, true)[1], "データ種別");
}

// Each month's days come from the one pay period: closing day 30 gives
// March 1-30 (April takes the 31st) and February up to its 28th; closing
// day 20 gives 21 February to 20 March.
TEST_F(YearListTest, EachMonthTakesTheDaysOfItsPayPeriod) {
  SetPayDay(25, 0);
  WriteMonth(2007, 2, {101}, {{0, 20, Day(9, 0, 10, 0)}, {0, 21, Day(9, 0, 10, 0)},
                              {0, 28, Day(9, 0, 10, 0)}});
  WriteMonth(2007, 3, {101}, {{0, 20, Day(9, 0, 10, 0)}, {0, 29, Day(9, 0, 10, 0)},
                              {0, 30, Day(9, 0, 10, 0)}, {0, 31, Day(9, 0, 10, 0)}});
  const struct {
    int16_t closingDay;
    std::array<int, 3> febMarApr;
  } cases[] = {{30, {3, 3, 1}}, {20, {1, 3, 3}}, {31, {3, 4, 0}}};
  for (const auto& c : cases) {
    SetClosingDay(c.closingDay);
    Load();
    const YearList list = BuildPersonYear(m, 2007, 0, table);
    EXPECT_EQ(list.Values[1][3], c.febMarApr[0]) << c.closingDay;
    EXPECT_EQ(list.Values[2][3], c.febMarApr[1]) << c.closingDay;
    EXPECT_EQ(list.Values[3][3], c.febMarApr[2]) << c.closingDay;
  }
}

// A person ID above 32767 finds its roster row like any other.
TEST_F(YearListTest, LargePersonIdsMatchTheirRosterRow) {
  staff[0].StaffId = 40000;
  SaveStaff();
  WriteMonth(2007, 1, {40000}, {{0, 9, Day(9, 0, 17, 0)}});
  Load();
  EXPECT_EQ(BuildAnnualList(m, 2007, table).Values[0][3], 1);
  EXPECT_EQ(BuildPersonYear(m, 2007, 0, table).Values[1][3], 1);
}

// A file that exists but cannot be read is named once; the list shows what
// was read and writes nothing over it.
TEST_F(YearListTest, UnreadableFilesAreNamedOnceAndLeftAlone) {
  SetClosingDay(20);
  WriteYear();
  std::ofstream(DeptPath(core::ConfirmedPayFile(2007, 4)), std::ios::binary) << "\"";
  std::ofstream(DeptPath(core::MonthFile(2007, 5)), std::ios::binary) << "\"";
  Load();
  const auto before = test::Tree(dir.DataRoot() / kDept);
  const YearList list = BuildAnnualList(m, 2007, table);
  EXPECT_EQ(list.Notices.Texts(),
            (std::vector<std::string>{
                core::DamagedFileText(core::ConfirmedPayFile(2007, 4), core::FileResult::Damaged),
                core::DamagedFileText(core::MonthFile(2007, 5), core::FileResult::Damaged)}));
  EXPECT_EQ(list.Values[1][paylist::kSlotConfirmed], 4);  // April could not be read
  const auto after = test::Tree(dir.DataRoot() / kDept);
  EXPECT_EQ(after.at(core::ConfirmedPayFile(2007, 4)), before.at(core::ConfirmedPayFile(2007, 4)));
  EXPECT_EQ(after.at(core::MonthFile(2007, 5)), before.at(core::MonthFile(2007, 5)));
}

// The tables grow with the department: 1,001 employees still get their 合計 row.
TEST_F(YearListTest, AThousandAndOneEmployeesKeepTheirTotalRow) {
  staff.resize(1);
  for (int32_t id = 1; id <= 1000; ++id) AddStaff(1000 + id, "社員", "", 1);
  SaveStaff();
  Load();
  const YearList list = BuildAnnualList(m, 2007, table);
  ASSERT_EQ(list.Text.size(), 1002u);
  EXPECT_EQ(list.Text[1001][0], "合計");
  EXPECT_EQ(list.Text[1001][8], std::to_string(12 * 1000));  // 山田's allowance alone
}

// Without tax.csv the 乙 tax of a calculated month is 0, told once.
TEST_F(YearListTest, AMissingTaxTableIsToldOnce) {
  std::vector<Work> work;
  for (int d = 1; d <= 25; ++d) work.push_back({2, d, Day(8, 0, 18, 0)});
  WriteMonth(2007, 1, {101, 102, 103}, work);
  WriteMonth(2007, 2, {101, 102, 103}, work);
  Load();
  table = core::TaxTable{};
  const YearList list = BuildAnnualList(m, 2007, table);
  EXPECT_EQ(list.Notices.Texts(), std::vector<std::string>{pay::kTaxTableUnreadText});
  EXPECT_EQ(list.Values[2][19], 0);
}

}  // namespace

namespace {

// An allowance within its bound can still make a taxable amount the tax
// cannot be computed for: told once, and no tax taken, never a tax on an
// amount cut down to fit.
TEST_F(YearListTest, ATaxableAmountTooLargeForTheTaxIsToldOnce) {
  std::vector<Work> work;
  for (int d = 1; d <= 5; ++d) work.push_back({0, d, Day(9, 0, 17, 0)});
  WriteMonth(2007, 1, {101, 102, 103}, work);
  WriteMonth(2007, 2, {101, 102, 103}, work);
  staff[0].AllowanceTexts[1] = "3000000000";
  SaveStaff();
  Load();
  const YearList list = BuildAnnualList(m, 2007, table);
  EXPECT_EQ(list.Notices.Texts(), std::vector<std::string>{pay::kTaxableTooLargeText});
}

// A wage beyond what the pay takes, which reaches it past every bound (no
// staff file holds one: its reader refuses it), here put in memory: that
// person is named once for the year, his calculated months stay empty, and
// the others' months are listed.
TEST_F(YearListTest, AWageThePayCannotTakeIsNamedOnceAndTheOthersListed) {
  WriteYear();
  Load();
  m.Staff[0].WageHistory[0].WageHourly = 3.4e38f;
  const YearList list = BuildAnnualList(m, 2007, table);
  EXPECT_EQ(list.Notices.Texts(),
            std::vector<std::string>{pay::PayRefusedText("山田", pay::PayRefusal::Wage)});
  EXPECT_EQ(list.Values[0][6], 0);
  EXPECT_GT(list.Values[1][6], 0);
}

}  // namespace
