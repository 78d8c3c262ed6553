// The monthly pay list's build: rows, subtotals, totals, captions, the
// confirmed and calculated rows, the text forms, and damaged files.
#include <gtest/gtest.h>

#include "core/FileTexts.h"
#include "pay/PayTexts.h"
#include "pay/PeriodPay.h"
#include "paylist/PayListBuild.h"
#include "paylist/PayListPeriod.h"
#include "paylist/PayListTexts.h"
#include "paylist/PayListFixture.h"

namespace {

using paylist::RowKind;
using test::PayListFixture;

// The cases fit rounding to the whole second first and then dropping the seconds. 0.999995 of a
// day is 86399.57 seconds, becomes 86400 and shows 24: 00; 0.99999 is 86399.14 seconds, becomes
// 86399 and shows 23: 59. Rounding straight to the minute would show 24: 00 for both, and cutting
// without rounding would show 0.5208333 as 12: 29.
TEST(PayListTexts, DurationsOfStoredDayFractions) {
  struct Case {
    double days;
    const char* shown;
    const char* decimal;
  };
  for (const Case& c : {Case{6.75, " 162: 00", "162"}, Case{0.5208333, " 12: 30", "12.5"},
                        Case{0.3229167, " 7: 45", "7.75"}, Case{0.999995, " 24: 00", "24"},
                        Case{0.99999, " 23: 59", "23.98"}, Case{20.0 / 1440, " 0: 20", "0.33"},
                        Case{0, " 0: 00", "0"}}) {
    // Both texts are made from the same whole minutes, so the clock form and the decimal form
    // agree: 1439 minutes give 23: 59 and 23.98, the decimal cut to two places and without
    // trailing zeros.
    const int64_t minutes = pay::StoredDurationMinutes(c.days);
    EXPECT_EQ(paylist::ListDuration(minutes), c.shown) << c.days;
    EXPECT_EQ(paylist::DecimalHoursText(minutes), c.decimal) << c.days;
  }
}

// A float comes out with seven digits, so 1.0f / 3 shows no binary noise, while the double
// 12345678901.0 keeps its eleven digits and does not turn to an exponent.
TEST(PayListTexts, NumbersKeepTheirLeadingZero) {
  EXPECT_EQ(pay::AmountText(1.0f / 3), "0.3333333");
  EXPECT_EQ(pay::AmountText(0.3541667f), "0.3541667");
  EXPECT_EQ(pay::AmountText(22), "22");
  EXPECT_EQ(pay::AmountText(1234.5), "1234.5");
  EXPECT_EQ(pay::AmountText(-0.5), "-0.5");
  EXPECT_EQ(pay::AmountText(12345678901.0), "12345678901");
  EXPECT_EQ(paylist::MoneyText(10000), "\\10,000");
  // Zero money is the yen sign alone. Typed money keeps three cases apart: an empty field stays
  // empty, a typed 0 becomes the bare sign, and text that is not a plain number comes back as
  // typed.
  EXPECT_EQ(paylist::MoneyText(0), "\\");
  EXPECT_EQ(paylist::TypedMoneyText(""), "");
  EXPECT_EQ(paylist::TypedMoneyText("0"), "\\");
  EXPECT_EQ(paylist::TypedMoneyText("1万"), "1万");
}

// A subtotal follows the persons of its type, and a type without persons still gets its subtotal
// row. Whoever has no listed type, the removed person included, comes after the last subtotal and
// before the total. Rows 1 to 3 are therefore closed by row 4, and rows 5 and 6 are counted in row
// 7 only.
TEST_F(PayListFixture, RowsSubtotalsAndTotalsGroupedByType) {
  const paylist::PayListState s = Build(2007, 3);
  ASSERT_EQ(s.ListRowCount(), 8);
  const std::vector<RowKind> kinds = {RowKind::Subtotal, RowKind::Employee, RowKind::Employee,
                                      RowKind::Employee, RowKind::Subtotal, RowKind::Removed,
                                      RowKind::Employee, RowKind::Total};
  EXPECT_EQ(s.RowKinds, kinds);
  // The empty first type: its label, " 0名" and no values.
  EXPECT_EQ(s.Cells[0][0], "アルバイト計");
  EXPECT_EQ(s.TextTable[0][40], "アルバイト計");
  EXPECT_EQ(s.Cells[0][2], " 0名");
  for (int c = 4; c < paylist::kListColumns; ++c) EXPECT_EQ(s.Cells[0][c], "") << c;
  EXPECT_EQ(s.Cells[1][0], "山田");
  EXPECT_EQ(s.Cells[1][2], "社員");
  EXPECT_EQ(s.Cells[4][0], "社員計");
  EXPECT_EQ(s.Cells[4][2], " 3名");
  // Days and worked time of a calculated and a confirmed row summed together.
  EXPECT_EQ(s.Cells[4][6], "30");
  EXPECT_EQ(s.Cells[4][7], " 168: 30");
  EXPECT_EQ(s.Cells[4][35], "168.5");
  EXPECT_EQ(s.TextTable[4][5], " 168: 30");
  // The sum is also kept as whole minutes, 10110 here, beside its text and decimal forms.
  EXPECT_EQ(s.ZestValuesA[4][3], 168 * 60 + 30);
  EXPECT_EQ(s.Cells[5][0], "名簿削除");
  for (int c = 1; c < paylist::kListColumns; ++c) EXPECT_EQ(s.Cells[5][c], "") << c;
  EXPECT_EQ(s.Cells[6][0], "鈴木");
  EXPECT_EQ(s.Cells[6][2], "");
  EXPECT_EQ(s.Cells[7][0], "合計");
  EXPECT_EQ(s.Cells[7][2], " 5名");
  EXPECT_EQ(s.TextTable[7][1], "");
  EXPECT_EQ(s.Cells[7][6], "30");
  // The removed person counts as a person of the list but gets no pay slip, hence 5 against 4.
  // RowToStaff has one entry per person, not per list row, and -1 marks the removed one.
  EXPECT_EQ(s.ListPersonCount, 5);
  EXPECT_EQ(s.SlipRowCount, 4);
  EXPECT_EQ(s.SlipPersonIds, (std::vector<int32_t>{101, 102, 103, 104}));
  EXPECT_EQ(s.RowToStaff, (std::vector<int32_t>{0, -1, 1, 2, 3}));
}

// The period arrays count from 1. With 26 February as day 1, three days of February come first, so
// day 4 is 1 March and day 28 is the closing day, 25 March. PrevMonthYear stays 0 while both
// months lie in one year.
TEST_F(PayListFixture, CaptionAndPeriodFollowTheClosingDay) {
  paylist::PayListState s = Build(2007, 3);
  EXPECT_EQ(s.Caption, "本店  ：  2007 年  2 月～ 3 月");
  EXPECT_EQ(m.PeriodDays, 28);
  EXPECT_EQ(m.PeriodDayMonth[1], 2);
  EXPECT_EQ(m.PeriodDayNum[1], 26);
  EXPECT_EQ(m.PeriodDayNum[4], 1);
  EXPECT_EQ(m.PeriodDayNum[28], 25);
  EXPECT_EQ(s.PrevMonthNum, 2);
  EXPECT_EQ(s.PrevMonthYear, 0);

  // 21 December to 20 January is 11 + 20 = 31 days. As the period crosses the year end, the
  // caption names both years and PrevMonthYear holds the earlier one.
  SetClosingDay(20);
  s = Build(2007, 1);
  EXPECT_EQ(s.Caption, "本店  ：  2006 年  12 月～ 2007 年  1 月");
  EXPECT_EQ(s.PrevMonthYear, 2006);
  EXPECT_EQ(s.PrevMonthNum, 12);
  EXPECT_EQ(m.PeriodDays, 31);

  // With closing day 31 the period is the calendar month and the caption names one month. The
  // department is loaded by hand and Hyouji2 runs on the state of the January build, which shows
  // what a rebuild overwrites (PrevMonthYear) and what it leaves (PrevMonthNum).
  SetClosingDay(31);
  EXPECT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", m), core::FileResult::Ok);
  m.CurMonth = 3;
  ASSERT_TRUE(core::LoadDepartmentData(m, 0).Ok());
  paylist::Hyouji2(m, s);
  EXPECT_EQ(s.Caption, "本店  ：  2007 年  3 月");
  EXPECT_EQ(s.PrevMonthYear, 0);
  EXPECT_EQ(s.PrevMonthNum, 12);  // kept from the build before
  EXPECT_EQ(m.PeriodDays, 31);
}

// The hourly row follows from 20 days of eight hours: 160 hours at 1200 are 192000, commuting is
// 20 times 500, and together they make 202000. The slip holds the same time as a fraction of days,
// 160 / 24 = 6.666667.
TEST_F(PayListFixture, CalculatedRows) {
  const paylist::PayListState s = Build(2007, 3);
  const auto& y = s.Cells[1];  // 山田, hourly 1200, commuting 500 a day
  EXPECT_EQ(y[3], "計算");
  EXPECT_EQ(y[1], " 時給 \\1,200");
  EXPECT_EQ(y[5], "甲");
  EXPECT_EQ(y[6], "20");
  EXPECT_EQ(y[7], " 160: 00");
  EXPECT_EQ(y[35], "160");
  EXPECT_EQ(y[9], "192000");
  EXPECT_EQ(y[10], "10000");
  EXPECT_EQ(y[11], "");  // allowance left empty
  EXPECT_EQ(y[12], "0");
  EXPECT_EQ(y[14], "10000");
  EXPECT_EQ(y[15], "202000");
  EXPECT_EQ(y[21], "192000");  // commuting is not taxed
  EXPECT_NE(y[22], "");
  EXPECT_EQ(y[23], "0");
  EXPECT_EQ(y[31], " 160: 00");
  EXPECT_EQ(s.TextTable[1][31], "");  // band times are kept only as decimals
  EXPECT_EQ(s.TextTable[1][55], "160");
  const auto& slip = s.SlipTexts[0];
  EXPECT_EQ(slip[0], "0012");
  EXPECT_EQ(slip[2], "20");
  EXPECT_EQ(slip[5], "6.666667");
  EXPECT_EQ(slip[21], "\\10,000");
  EXPECT_EQ(slip[22], "");
  EXPECT_EQ(slip[23], "\\");
  EXPECT_EQ(slip[41], "");
  EXPECT_EQ(slip[51], " 時給 \\1,200");

  // A typed amount is shown as it stands, but sums take the number it begins with: "1万" adds 1, so
  // 200000 becomes 200001. The monthly salary is paid in full although no day is stamped.
  const auto& sato = s.Cells[2];  // monthly, commuting typed "1万"
  EXPECT_EQ(sato[5], "乙");
  EXPECT_EQ(sato[9], "(月) 200000");
  EXPECT_EQ(sato[10], "1万");
  EXPECT_EQ(sato[14], "1");
  EXPECT_EQ(sato[15], "200001");
  EXPECT_EQ(sato[21], "200000");
  // NetPayByEmp skips the removed person, as the slips do: entry 1 is staff 102, although the
  // removed one stands before him in RowToStaff.
  EXPECT_EQ(pay::AmountText(s.NetPayByEmp[0]), y[28]);
  EXPECT_EQ(pay::AmountText(s.NetPayByEmp[1]), sato[28]);
}

// Times in a confirmed record are fractions of a day: 0.3541667 is 8: 30 and 1.5 is 36: 00. The
// net pay is 80000 + 3000 - 2500 = 80500.
TEST_F(PayListFixture, ConfirmedRowShowsTheLaterRecord) {
  const paylist::PayListState s = Build(2007, 3);
  const auto& t = s.Cells[3];
  EXPECT_EQ(t[3], "確定給料");
  EXPECT_EQ(t[1], " 日給 \\8,000");
  EXPECT_EQ(t[4], "2");
  EXPECT_EQ(t[5], "乙");
  EXPECT_EQ(t[6], "10");
  EXPECT_EQ(t[7], " 8: 30");
  EXPECT_EQ(t[35], "8.5");
  EXPECT_EQ(t[10], "3000");  // paid " 日給 ": the amount times the days
  EXPECT_EQ(t[34], " 36: 00");
  EXPECT_EQ(t[28], "80500");
  EXPECT_EQ(t[22], "2500");
  EXPECT_DOUBLE_EQ(s.NetPayByEmp[2], 80500);
  const auto& slip = s.SlipTexts[2];
  EXPECT_EQ(slip[14], "\\5,000");
  EXPECT_EQ(slip[50], "\\2,000");
  EXPECT_EQ(slip[15], "0.3541667");
  EXPECT_EQ(slip[22], "\\");
  EXPECT_EQ(slip[52], "1.5");
}

// Staff 101 is stamped on 1 to 20 March. Days 5 to 13 of the period cover 25 February to 5 March,
// so five of those days remain, with commuting of 5 times 500. A confirmed row is a finished
// figure and is not cut to the chosen days.
TEST_F(PayListFixture, ChosenPeriodCountsOnlyItsDaysAndLeavesConfirmedRows) {
  SetClosingDay(20);
  const paylist::PayListState whole = Build(2007, 3);
  // 2/21..3/20: (2007/2/25, 2007/3/5) are period days 5 to 13.
  const paylist::ChosenRange r = paylist::CalcRange(whole.Period, {2007, 2, 25}, {2007, 3, 5});
  ASSERT_EQ(r.Check, paylist::RangeCheck::Ok);
  EXPECT_EQ(r.CalcFirstDay, 5);
  EXPECT_EQ(r.CalcLastDay, 13);
  const paylist::PayListState part = Build(2007, 3, r.CalcFirstDay, r.CalcLastDay);
  EXPECT_EQ(whole.Cells[1][6], "20");
  EXPECT_EQ(part.Cells[1][6], "5");  // 1..5 March
  EXPECT_EQ(part.Cells[1][10], "2500");
  EXPECT_EQ(part.Cells[3], whole.Cells[3]);  // the confirmed row
  EXPECT_EQ(part.SlipTexts[2], whole.SlipTexts[2]);
}

// Index 0 is the bar set of the first date, index 1 that of the last. Each starts on the period's
// own limit.
TEST(PayListPeriod, BarsAndChosenRanges) {
  const period::PayPeriod march20 = period::MakePayPeriod(2007, 3, 20);
  paylist::PeriodBars b = paylist::BarsFor(march20);
  EXPECT_EQ(b.Year[0].Value, 2007);
  EXPECT_EQ(b.Month[0].Value, 2);
  EXPECT_EQ(b.Day[0].Value, 21);
  EXPECT_EQ(b.Month[1].Value, 3);
  EXPECT_EQ(b.Day[1].Value, 20);
  EXPECT_EQ(b.Year[0].Min, 2007);
  EXPECT_EQ(b.Year[0].Max, 2007);
  EXPECT_EQ(b.Month[0].Min, 2);
  EXPECT_EQ(b.Month[0].Max, 3);
  EXPECT_EQ(b.Day[0].Max, 28);

  // A period across the year end needs months 12 and 1, which no narrow range can hold, so the
  // month bars open to 1 to 12.
  b = paylist::BarsFor(period::MakePayPeriod(2007, 1, 20));
  EXPECT_EQ(b.Year[0].Value, 2006);
  EXPECT_EQ(b.Month[0].Value, 12);
  EXPECT_EQ(b.Day[0].Value, 21);
  EXPECT_EQ(b.Year[0].Min, 2006);
  EXPECT_EQ(b.Year[1].Max, 2007);
  EXPECT_EQ(b.Month[1].Min, 1);
  EXPECT_EQ(b.Month[1].Max, 12);
  EXPECT_EQ(b.Day[1].Max, 31);

  // Closing day 30 after a February of 28 days: 1 to 30 March, the day bars reach 30.
  b = paylist::BarsFor(period::MakePayPeriod(2007, 3, 30));
  EXPECT_EQ(b.Month[0].Value, 3);
  EXPECT_EQ(b.Day[0].Value, 1);
  EXPECT_EQ(b.Day[1].Value, 30);
  EXPECT_EQ(b.Day[1].Max, 30);

  b = paylist::BarsFor(period::MakePayPeriod(2007, 3, 31));
  EXPECT_EQ(b.Day[0].Value, 1);
  EXPECT_EQ(b.Day[1].Value, 31);
  EXPECT_EQ(b.Month[0].Min, 3);
  EXPECT_EQ(b.Month[0].Max, 3);

  struct Case {
    std::array<int, 3> first, last;
    paylist::RangeCheck check;
    int a, z;
  };
  using paylist::RangeCheck;
  // Day numbers count from the period's first day: 21 February is 1, 1 March is 9, 20 March is 28.
  // The order is judged on real dates, so 2/31, which is 3 March, does not lie before 1 March. An
  // out-of-range choice still gets its numbers, 0 and 29 being just outside 1 to 28.
  for (const Case& c :
       {Case{{2007, 2, 21}, {2007, 3, 20}, RangeCheck::Ok, 1, 28},
        Case{{2007, 3, 1}, {2007, 2, 31}, RangeCheck::Ok, 9, 11},  // 2/31 is 3 March
        Case{{2007, 3, 5}, {2007, 3, 5}, RangeCheck::Ok, 13, 13},
        Case{{2007, 3, 5}, {2007, 3, 4}, RangeCheck::Reversed, 0, 0},
        Case{{2007, 2, 20}, {2007, 3, 1}, RangeCheck::OutOfRange, 0, 9},
        Case{{2007, 3, 1}, {2007, 3, 21}, RangeCheck::OutOfRange, 9, 29}}) {
    const paylist::ChosenRange r = paylist::CalcRange(march20, c.first, c.last);
    EXPECT_EQ(r.Check, c.check) << c.first[2] << " " << c.last[2];
    // For a reversed choice the day numbers are left unchecked; the zeros in its case are fillers.
    if (c.check != RangeCheck::Reversed) {
      EXPECT_EQ(r.CalcFirstDay, c.a);
      EXPECT_EQ(r.CalcLastDay, c.z);
    }
  }
}

TEST_F(PayListFixture, DamagedConfirmedPayIsNamedAndEveryRowCalculated) {
  // The file must be overwritten before Build reads it. Its name carries the month without a
  // leading zero.
  dir.WriteBytes(std::filesystem::path("qxvemo") / kDept / "kkd20073.dat", "x\r\n");
  const paylist::PayListState s = Build(2007, 3);
  ASSERT_EQ(s.Problems.size(), 1u);
  EXPECT_EQ(s.Problems[0], core::DamagedFileText("kkd20073.dat", core::FileResult::Damaged));
  EXPECT_EQ(s.Cells[3][3], "計算");
  EXPECT_DOUBLE_EQ(s.NetPayByEmp[2], 0);  // 田中 has no stamps
}

// A wage beyond what the pay takes used to end the program. No staff file
// holds one now (its reader refuses it); one that reaches the pay past every
// bound, here put in memory, names that person, his row keeps his name only,
// and every other row is listed.
TEST_F(PayListFixture, AWageThePayCannotTakeIsNamedAndTheOthersListed) {
  for (float wage : {3.4e38f, 1e20f}) {
    SCOPED_TRACE(wage);
    ASSERT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", m), core::FileResult::Ok);
    m.CurYear = 2007;
    m.CurMonth = 3;
    ASSERT_TRUE(core::LoadDepartmentData(m, 0).Ok());
    // Set after the load, which each pass of the loop repeats, so that the second wage meets
    // freshly read staff.
    m.Staff[0].WageHistory[0].WageHourly = wage;
    paylist::PayListState s;
    s.CalcFirstDay = 1;
    s.CalcLastDay = 0;
    paylist::Hyouji2(m, s);
    ASSERT_EQ(s.Problems.size(), 1u);
    EXPECT_EQ(s.Problems[0], pay::PayRefusedText("山田", pay::PayRefusal::Wage));
    EXPECT_EQ(s.Cells[1][0], "山田");
    EXPECT_EQ(s.Cells[1][28], "");
    EXPECT_EQ(s.Cells[2][9], "(月) 200000");
    // The refused person keeps his place in NetPayByEmp, so entry 1 still belongs to staff 102.
    EXPECT_EQ(s.Cells[2][28], pay::AmountText(s.NetPayByEmp[1]));
    EXPECT_EQ(s.Cells[3][3], "確定給料");
  }
}

// The last guard: a figure that reaches the pay past every bound (here an
// overtime premium of 1E20 put in memory, which jikan.dat and its screen
// refuse) and overflows it names the person it overflows for; the others,
// without overtime, are listed.
TEST_F(PayListFixture, APayThatOverflowsIsNamedAndTheOthersListed) {
  core::MonthState march;
  ASSERT_EQ(core::LoadMonthData(DeptPath(core::MonthFile(2007, 3)), march), core::FileResult::Ok);
  // 9:00 to 18:00 without a break is nine hours, one above eight, so the premium enters this
  // person's pay. The stamp has to be saved before LoadDepartmentData reads the month.
  SetDay(march.MonthData[0], 1, {9, 0, 0, 0, 0, 0, 18, 0});  // 山田: an hour over 8
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2007, 3)), march), core::FileResult::Ok);
  ASSERT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", m), core::FileResult::Ok);
  m.CurYear = 2007;
  m.CurMonth = 3;
  ASSERT_TRUE(core::LoadDepartmentData(m, 0).Ok());
  // Set after both loads, so that neither can put the stored premium back.
  m.OvertimePremium = 1e20f;
  paylist::PayListState s;
  paylist::Hyouji2(m, s);
  ASSERT_EQ(s.Problems.size(), 1u);
  EXPECT_EQ(s.Problems[0], pay::PayRefusedText("山田", pay::PayRefusal::Overflow));
  EXPECT_EQ(s.Cells[1][28], "");
  EXPECT_EQ(s.Cells[2][9], "(月) 200000");
  EXPECT_NE(s.Cells[2][28], "");
}

}  // namespace
