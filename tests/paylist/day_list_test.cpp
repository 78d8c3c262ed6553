// The daily list without widgets: who is listed, the grouping by type with
// subtotal rows, persons of no listed type, the total row.
#include <gtest/gtest.h>

#include "paylist/DayList.h"
#include "paylist/ListFixture.h"

namespace {

using RowKind = paylist::DayList::RowKind;

constexpr std::array<int16_t, 8> kWithLunch = {9, 0, 12, 0, 13, 0, 18, 0};
constexpr std::array<int16_t, 8> kLate = {9, 0, 0, 0, 0, 0, 17, 30};
constexpr std::array<int16_t, 8> kNight = {22, 0, 0, 0, 0, 0, 6, 0};

class DayListTest : public test::ListFixture {
 protected:
  paylist::DayList Build(int day = 7) {
    Load();
    paylist::BuildNotices notices;
    month = paylist::LoadDayListMonth(m, 2007, 6, notices);
    EXPECT_TRUE(notices.Texts().empty());
    return paylist::BuildDayList(m, month, day, table);
  }
  period::LoadedPayPeriod month;
};

TEST_F(DayListTest, PersonsByTypeWithSubtotalsThenTheRest) {
  WriteMonth(2007, 6, {101, 102, 103},
             {{0, 7, kWithLunch}, {1, 7, kLate}, {2, 7, kNight}, {0, 8, kLate}});
  const paylist::DayList list = Build();
  ASSERT_EQ(list.Rows(), 6);
  EXPECT_EQ(list.Kinds, (std::vector<RowKind>{RowKind::Person, RowKind::Person, RowKind::Subtotal,
                                               RowKind::Subtotal, RowKind::Person, RowKind::Total}));
  EXPECT_EQ(list.ListedCount, 3);
  const paylist::TextTable grid = paylist::DayGridCells(list);
  using Row = std::vector<std::string>;
  EXPECT_EQ(grid[0], (Row{"山田", "社員", "", " 8: 00", " 1: 00", "8000", " 0: 00", " 0: 00",
                          " 8: 00", " 0: 00", " 0: 00", " 0: 00"}));
  EXPECT_EQ(grid[1], (Row{"佐藤", "社員", "", " 8: 30", " 0: 00", "(月) 0", " 0: 00", " 0: 00",
                          " 8: 30", " 0: 00", " 0: 00", " 0: 30"}));
  EXPECT_EQ(grid[2], (Row{"社員計", " 2名", "", " 16: 30", " 1: 00", "8000", "", "", " 16: 30",
                          "", "", " 0: 30"}));
  EXPECT_EQ(grid[3], (Row{"パート計", " 0名", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(grid[4], (Row{"田中", "", "", " 8: 00", " 0: 00", "7200", " 2: 00", " 1: 00", " 0: 00",
                          " 0: 00", " 5: 00", " 0: 00"}));
  EXPECT_EQ(grid[5], (Row{"合計", " 3名", "", " 24: 30", " 1: 00", "15200", " 2: 00", " 1: 00",
                          " 16: 30", "", " 5: 00", " 0: 30"}));
  // The kept texts: the employee number, the subtotal label in its place.
  EXPECT_EQ(list.Text[0][paylist::kDayCodeNumber], "0012");
  EXPECT_EQ(list.Text[2][paylist::kDayCodeNumber], "社員計");
  EXPECT_EQ(list.Text[2][0], "");
  EXPECT_EQ(list.Text[2][1], " 2名");
  EXPECT_EQ(list.Text[5][1], "");
  // Band hours in minutes for the print: a subtotal holds its group's sums.
  EXPECT_EQ(list.Zest[2][3], 16 * 60 + 30);
  EXPECT_EQ(list.Zest[2][6], 30);
  EXPECT_EQ(list.Zest[3][3], 0);
  EXPECT_EQ(list.ZestTotals[5], 5 * 60);
}

TEST_F(DayListTest, NobodyWorkedLeavesSubtotalsAndAnEmptyTotal) {
  WriteMonth(2007, 6, {101, 102, 103}, {{0, 8, kLate}});
  const paylist::TextTable grid = paylist::DayGridCells(Build());
  ASSERT_EQ(grid.size(), 3u);
  EXPECT_EQ(grid[0][1], " 0名");
  EXPECT_EQ(grid[1][0], "パート計");
  EXPECT_EQ(grid[2][0], "合計");
  EXPECT_EQ(grid[2][1], " 0名");
  EXPECT_EQ(grid[2][3], "");
}

TEST_F(DayListTest, WithoutTypesEveryoneFollowsInRosterOrder) {
  WriteMonth(2007, 6, {103, 101, 101}, {{0, 7, kNight}, {1, 7, kLate}, {2, 7, kLate}});
  Load();
  m.EmploymentTypes.clear();
  paylist::BuildNotices notices;
  month = paylist::LoadDayListMonth(m, 2007, 6, notices);
  const paylist::TextTable grid =
      paylist::DayGridCells(paylist::BuildDayList(m, month, 7, table));
  // Two rows of one person are one line, told once.
  ASSERT_EQ(grid.size(), 3u);
  EXPECT_EQ(grid[0][0], "田中");
  EXPECT_EQ(grid[1][0], "山田");
  EXPECT_EQ(grid[2][1], " 2名");
  EXPECT_EQ(notices.Texts(),
            (std::vector<std::string>{
                "2007年6月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。\n"
                "山田"}));
}

// A month file at its 1,001 rows has no room for 田中: the list goes on
// without him and tells who is missing from it.
TEST_F(DayListTest, APersonAFullMonthRosterHasNoRoomForIsNamed) {
  std::vector<int32_t> ids = {101, 102};
  for (int32_t id = 5000; ids.size() < 1001; ++id) ids.push_back(id);  // no longer employed
  WriteMonth(2007, 6, ids, {{0, 7, kWithLunch}});
  Load();
  paylist::BuildNotices notices;
  month = paylist::LoadDayListMonth(m, 2007, 6, notices);
  period::RosterCompletion tanaka;
  tanaka.NotAdded = {"田中"};
  EXPECT_EQ(notices.Texts(), (std::vector<std::string>{period::NotAddedText(tanaka)}));
  EXPECT_EQ(month.Ids.size(), 1001u);
  const paylist::TextTable grid =
      paylist::DayGridCells(paylist::BuildDayList(m, month, 7, table));
  ASSERT_EQ(grid[0][0], "山田");
  for (const auto& row : grid) EXPECT_NE(row[0], "田中");
}

TEST_F(DayListTest, DailyWageAndCaption) {
  staff[0].PayType() = 2;
  staff[0].StaffTexts[core::staff_text::kDailyWage] = "8000";
  SaveStaff();
  WriteMonth(2007, 6, {101}, {{0, 7, kWithLunch}});
  const paylist::DayList list = Build();
  EXPECT_EQ(list.Text[0][4], "(日) 8000");
  EXPECT_EQ(list.Text[1][4], "8000");  // the subtotal sums the amount
  EXPECT_EQ(paylist::DayCaption(m, 2007, 6, 7), "本店  ：  2007 年  6 月 7 日");
  EXPECT_EQ(paylist::DayGridHeadings(m)[6], "早朝1");
}

}  // namespace

namespace {

// A wage beyond what the pay takes, which reaches it past every bound (no
// staff file holds one: its reader refuses it), here put in memory: that
// person is named and left out of the day's list, the others listed.
TEST_F(DayListTest, AWageThePayCannotTakeIsNamedAndTheOthersListed) {
  WriteMonth(2007, 6, {101, 102, 103}, {{0, 7, kWithLunch}, {1, 7, kLate}, {2, 7, kNight}});
  Load();
  m.Staff[0].WageHistory[0].WageHourly = 1e20f;
  paylist::BuildNotices loaded;
  month = paylist::LoadDayListMonth(m, 2007, 6, loaded);
  EXPECT_TRUE(loaded.Texts().empty());
  const paylist::DayList list = paylist::BuildDayList(m, month, 7, table);
  EXPECT_EQ(list.Notices.Texts(),
            std::vector<std::string>{pay::PayRefusedText("山田", pay::PayRefusal::Wage)});
  EXPECT_EQ(list.ListedCount, 2);
  const paylist::TextTable grid = paylist::DayGridCells(list);
  EXPECT_EQ(grid[0][0], "佐藤");
}

}  // namespace
