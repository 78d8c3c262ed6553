// The engine's inputs made from the stored records, and a timecard period
// priced end to end from them.
#include <gtest/gtest.h>

#include "core/records/RosterRecord.h"
#include "core/records/StaffRecord.h"
#include "core/records/TimeBandSettings.h"
#include "pay/PayFixtures.h"
#include "pay/PayInputs.h"
#include "pay/PeriodPay.h"

using namespace pay;

namespace {

// Turns stored settings, staff records and roster rows into the inputs of the pay calculation,
// then prices whole periods from them. RulesFromSettings, PersonFromStaff and AmountsFromStaff are
// checked alone first, and then joined in a DeptPay that PayOfPeriodRow reads by staff ID for one
// row of a period. The tax table is loaded separately and handed in, so the tests also cover a
// table whose file is gone. The last test takes the full path, from a month file on disk through
// LoadPayPeriod to the figures.
core::TimeBandSettings DefaultSettings() {
  core::TimeBandSettings s;
  s.BandStartHour[0] = 3;
  s.BandStartHour[1] = 5;
  s.BandStartHour[2] = 8;
  s.BandStartHour[3] = 20;
  s.BandStartHour[4] = 22;
  s.BandStartHour[5] = 17;  // stored only: never a band
  s.PremiumValue[2] = 25;
  s.AutoBreakAfter[0] = 6.0 / 24;
  s.AutoBreakMinutes[0] = 45;
  s.OvertimeThreshold = 8.0 / 24;
  s.OvertimePremium = 25;
  s.PremiumSwitches = {1, 0, 1};
  return s;
}

// Stored durations are fractions of a day, so 6.0 / 24 becomes 360 minutes. 8.0 / 24 has no exact
// binary form, yet the threshold must come out as exactly 480, because overtime starts strictly
// above it. The rounding mode is not part of the settings and comes in as the second argument.
TEST(PayInputs, RulesTakeThresholdsAsMinutes) {
  const PayRules r = RulesFromSettings(DefaultSettings(), 2);
  EXPECT_EQ(r.AutoBreakAfterMinutes[0], 360);
  EXPECT_EQ(r.OvertimeThresholdMinutes, 480);
  EXPECT_EQ(r.BandStartHour[4], 22);
  EXPECT_EQ(r.PremiumValue[2], 25);
  EXPECT_EQ(r.PremiumSwitches[0], 1);
  EXPECT_EQ(r.RoundingMode, 2);
}

TEST(PayInputs, PersonAndAmountsFromTheEmployeeRecord) {
  core::StaffRecord s;
  s.PayType() = 2;
  s.StaffTexts[core::staff_text::kDailyWage] = "8000";
  s.StaffTexts[core::staff_text::kMonthlySalary] = "250000";
  s.WageHistory.push_back({2024, 4, 1, 1100});
  s.FixedAcrossWeekdays = 1;
  s.KouDeclared = 1;
  s.Dependants = 2;
  // The first text is the commuting amount and the next three are the allowances. A text is read
  // up to its first character that is no number, so "300円" gives 300 and "abc" gives 0.
  s.AllowanceTexts = {"500", "1000", "abc", "300円", "", ""};
  // The fifth text, 9, is left out of the sum: 100 + 50 = 150.
  s.DeductionTexts = {"100", "", "50", "", "9", ""};
  s.InsurancePremiums[0] = 1000;
  s.InsurancePremiums[3] = 250;
  s.InsurancePremiums[4] = 99999;  // stored only
  const PayPerson p = PersonFromStaff(s);
  EXPECT_EQ(p.PayType, 2);
  EXPECT_EQ(p.DailyWage, "8000");
  EXPECT_EQ(p.MonthlySalary, "250000");
  EXPECT_EQ(p.WageHistory.size(), 1u);
  EXPECT_EQ(p.FixedAcrossDays, 1);
  EXPECT_EQ(p.KouDeclared, 1);
  EXPECT_EQ(p.Dependants, 2);
  const PayAmounts a = AmountsFromStaff(s);
  EXPECT_EQ(a.Commuting, 500);
  EXPECT_EQ(a.Allowances, (std::array<double, 3>{1000, 0, 300}));
  EXPECT_EQ(a.Insurance, 1250);
  EXPECT_EQ(a.Deductions, 150);
}

// The month and roster arrays count days from 1, with index 0 as filler, while the returned list
// starts at 0: card[1] is day 2. By default the card times are read; the third argument switches
// to the planned ones. A lone going-out stamp is passed on as it is, with the other pairs left at
// 0:00.
TEST(PayInputs, PeriodDaysFromTheRosterRow) {
  core::MonthState m;
  m.PeriodDays = 2;
  m.PeriodDayYear = {0, 2024, 2024};
  m.PeriodDayMonth = {0, 4, 4};
  m.PeriodDayNum = {0, 30, 31};
  m.PeriodDayKind[2] = kHoliday;
  core::RosterRecord row;
  row.CardInHour[1] = 9;
  row.CardInMinute[1] = 5;
  row.CardLeaveHour[1] = 18;
  row.CardOutHour[2] = 12;
  row.PlanInHour[2] = 10;
  row.PlanOutHour[2] = 12;
  row.PlanBackHour[2] = 13;
  row.PlanLeaveHour[2] = 19;
  row.PlanLeaveMinute[2] = 30;
  m.PeriodData.push_back(row);
  const auto card = PeriodPayDays(m, 0);
  ASSERT_EQ(card.size(), 2u);
  EXPECT_EQ(card[0].Times, (Punches{9, 5, 0, 0, 0, 0, 18, 0}));
  EXPECT_EQ(card[1].Times, (Punches{0, 0, 12, 0, 0, 0, 0, 0}));
  EXPECT_EQ(card[1].Kind, kHoliday);
  EXPECT_EQ(card[1].Day, 31);
  const auto plan = PeriodPayDays(m, 0, true);
  EXPECT_EQ(plan[1].Times, (Punches{10, 0, 12, 0, 13, 0, 19, 30}));
}

// Day 1 is 10 h less 45 minutes, so 9:15 at 1,000 yen gives 9,250 and 1:15 of overtime at 25 %
// gives 312.5, counted as 312. Day 2 gives 1,000 for the normal hour and 2 × 1,250 for the night
// hours. Day 3 has no stamps and earns neither pay nor commuting, hence 2 × 400.
TEST(PayInputs, TimecardPeriodEndToEnd) {
  core::MonthState m;
  m.PeriodDays = 3;
  for (int d = 1; d <= 3; ++d) {
    m.PeriodDayYear[d] = 2024;
    m.PeriodDayMonth[d] = 5;
    m.PeriodDayNum[d] = static_cast<int16_t>(d);
  }
  core::RosterRecord row;
  row.CardInHour[1] = 9;  // 9:00-19:00: 45 min break, 1:15 overtime
  row.CardLeaveHour[1] = 19;
  row.CardInHour[2] = 19;  // 19:00-22:00: 普通 1 h, 夜間 2 h at 25 %
  row.CardLeaveHour[2] = 22;
  m.PeriodData.push_back(row);
  m.PeriodIds = {41};
  m.PeriodRowCount = 1;
  core::StaffRecord s;
  s.StaffId = 41;
  s.WageHistory.push_back({2024, 1, 1, 1000});
  s.AllowanceTexts[0] = "400";
  DeptPay dept;
  dept.Rules = RulesFromSettings(DefaultSettings(), 0);
  dept.ById[41] = {PersonFromStaff(s), AmountsFromStaff(s)};
  const core::TaxTable noTable = paytest::TableOf({});
  EXPECT_FALSE(PayOfPeriodRow(m, dept, 1, PayOptions{}, noTable));  // no such row
  const PeriodPay p = *PayOfPeriodRow(m, dept, 0, PayOptions{}, noTable);
  EXPECT_EQ(p.DaysWorked, 2);
  EXPECT_EQ(p.BandHourTotals[2], 9 * 60 + 15 + 60);
  EXPECT_EQ(p.BandOutTotals[2], 45);
  EXPECT_EQ(p.OvertimeTotal, 75);
  EXPECT_EQ(p.OvertimePayTotal, 312);
  EXPECT_EQ(p.BasePay, 9250 + 1000 + 2500 + 312);
  EXPECT_EQ(p.CommutingAmount, 800);
  EXPECT_EQ(p.Totals.GrossPay, 13062 + 800);
}

}  // namespace

#include <filesystem>
#include <fstream>

#include "core/Paths.h"

namespace {

// A program folder of the test's own holding the given tax.csv.
class ProgramFolderWithTable {
 public:
  // Remembers the current program folder before replacing it, since the setting outlives this
  // object. The file is written in binary so that the line ends stay as given, and the stream
  // closes before the folder is made current.
  explicit ProgramFolderWithTable(const std::string& table)
      : previous_(core::ProgramFolder()),
        folder_(std::filesystem::temp_directory_path() /
                ("qxvemo_pay_tax_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()))) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "tax.csv", std::ios::binary) << table;
    core::SetProgramFolder(folder_);
  }
  // Puts the old folder back before deleting this one, so the setting never points at a removed
  // folder.
  ~ProgramFolderWithTable() {
    core::SetProgramFolder(previous_);
    std::filesystem::remove_all(folder_);
  }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

TEST(PayInputs, OtsuColumnFromTheProgramsTable) {
  // Bounds are exclusive, which makes 100000.5 a sharp case: it rounds to the even 100,000 and
  // finds 3,500, whereas 100,001 would already lie past the last row and give 0.
  ProgramFolderWithTable program("2\r\n89000,3200\r\n100001,3500\r\n");
  const core::TaxTable table = core::LoadProgramTaxTable();
  EXPECT_EQ(CalcIncomeTax(88000, 0, 0, table).Tax, 3200);
  EXPECT_EQ(CalcIncomeTax(100000.5, 0, 0, table).Tax, 3500);
  EXPECT_EQ(CalcIncomeTax(500000, 0, 0, table).Tax, 0);  // past the last row
  std::filesystem::remove(program.Folder() / "tax.csv");
  // Loaded once: the table in hand still answers.
  EXPECT_EQ(CalcIncomeTax(88000, 0, 0, table).Tax, 3200);
  const IncomeTaxResult missing = CalcIncomeTax(200000, 0, 0, core::LoadProgramTaxTable());
  EXPECT_EQ(missing.Tax, 0);
  EXPECT_EQ(missing.Table, core::FileResult::Missing);
}

}  // namespace

// ------------------------------------------------------------ the one entry point

#include "core/files/MonthFile.h"
#include "period/PayPeriod.h"
#include "support/TempDataDir.h"

namespace {

// A department on disk priced through the entry point: person by ID, the
// loaded period, the shipped table loaded once.
TEST(PayOfPeriodRow, JoinsPersonPeriodAndTable) {
  core::DataModel m;
  test::TempDataDir dir(m);
  ASSERT_TRUE(dir.CopyProgramFile("tax.csv"));
  m.DeptNames = {"本店"};
  m.CurDept = 0;
  // Assigns just the settings part of the model; the department names and the rest stay as they
  // are.
  static_cast<core::TimeBandSettings&>(m) = DefaultSettings();
  m.ClosingDay = 0;
  const auto folder = dir.MakeDeptFolder("本店");
  core::MonthState month;
  core::AppendRosterRow(month, 5);
  core::AppendRosterRow(month, 6);  // nobody of that ID is employed any more
  for (int d = 1; d <= 22; ++d) {
    month.MonthData[0].CardInHour[d] = 9;
    month.MonthData[0].CardLeaveHour[d] = 17;
  }
  ASSERT_EQ(core::SaveMonthData(folder / core::MonthFile(2026, 6), month), core::FileResult::Ok);
  core::StaffRecord s;
  s.StaffId = 5;
  s.WageHistory.push_back({2026, 1, 1, 1000});
  s.AllowanceTexts[0] = "500";
  s.InsurancePremiums[0] = 5000;
  m.Staff = {s};

  const period::LoadedPayPeriod june =
      period::LoadPayPeriod(m, 2026, 6, period::LoadOptions{});
  ASSERT_TRUE(june.Result.Ok());
  // Taken after the settings and staff are in place, because both go into it.
  const DeptPay dept = DeptPayOf(m);
  const core::TaxTable table = core::LoadProgramTaxTable();
  const std::optional<PeriodPay> p = PayOfPeriodRow(june, dept, 0, PayOptions{}, table);
  ASSERT_TRUE(p);
  // 22 days of 8 h less the 45-minute break at 1,000 yen.
  EXPECT_EQ(p->DaysWorked, 22);
  EXPECT_EQ(p->BasePay, 22 * 7250);
  EXPECT_EQ(p->CommutingAmount, 22 * 500);
  // Commuting is part of the gross pay but not taxed, so the 11,000 is added and taken off again,
  // leaving 154,500.
  EXPECT_EQ(p->Totals.TaxableAmount, 159500 + 11000 - 5000 - 11000);
  int32_t tax = 0;
  ASSERT_EQ(core::WithholdingTax(table, 154500, tax), core::FileResult::Ok);
  EXPECT_EQ(p->Totals.Tax.Tax, tax);
  // Guards the comparison above: two failed lookups would agree on 0.
  EXPECT_GT(tax, 0);
  EXPECT_FALSE(PayOfPeriodRow(june, dept, 1, PayOptions{}, table));  // not employed
  EXPECT_FALSE(PayOfPeriodRow(june, dept, 2, PayOptions{}, table));  // no such row
}

}  // namespace
