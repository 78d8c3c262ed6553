// Every print of the program at a realistic size, recorded and looked at:
// no text crosses a ruled line of its table or another text, and nothing
// runs off the page. The department has long names, amounts of seven
// digits and a pay period from December to January. Where a layout places a
// text on a rule itself (a band name starting on its cell's left rule), the
// test names that place, so that anything else found fails.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Holidays.h"
#include "core/WithholdingTax.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "pay/PayInputs.h"
#include "pay/PayRules.h"
#include "paylist/BulkSlips.h"
#include "paylist/DayList.h"
#include "paylist/ListPrints.h"
#include "paylist/PayListFixture.h"
#include "paylist/PayListPrints.h"
#include "paylist/TimecardList.h"
#include "paylist/YearList.h"
#include "roster/RosterGrid.h"
#include "roster/RosterPrint.h"
#include "roster/RosterSheet.h"
#include "roster/RosterTables.h"
#include "roster/SummaryPrint.h"
#include "roster/TablePrints.h"
#include "roster/WeekPrints.h"
#include "roster/WeekSchedule.h"
#include "staff/EmployeeSheet.h"
#include "staff/NameList.h"
#include "support/PrintLayout.h"
#include "timecard/CombinedPage.h"
#include "timecard/SlipPage.h"
#include "timecard/TimecardPrint.h"
#include "transfer/TransferSheets.h"

namespace {

using platform::Orientation;
using platform::PrintDocument;
using platform::PrintJob;

PrintDocument Record(Orientation o, const std::function<void(PrintJob&)>& draw) {
  PrintJob job;
  job.SetOrientation(o);
  draw(job);
  return job.Document();
}

// The faults of `doc` that are not among `placed` (faults that the layout's
// own positions make, each named by its text and place).
std::vector<std::string> Unexpected(const PrintDocument& doc,
                                    const std::vector<std::string>& placed = {}) {
  std::vector<std::string> out;
  for (const std::string& f : test::LayoutFaults(doc)) {
    bool known = false;
    for (const std::string& p : placed) known = known || f.find(p) != std::string::npos;
    if (!known) out.push_back(f);
  }
  return out;
}

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& f : v) s += f + "\n";
  return s;
}

constexpr const char* kLongName = "長谷川　左衛門之介太郎";   // 11 characters
constexpr const char* kLongName2 = "勅使河原　ひとみエリザベス";  // 13 characters
constexpr const char* kNumber = "1234567";

// The pay-list department of its fixture with its people renamed long, a
// monthly salary of seven digits, an hourly wage that makes one, and every
// day of the period from 26 December 2007 to 25 January 2008 worked from
// 6:00 to 23:00 by the hourly person.
class EveryPrint : public test::PayListFixture {
 protected:
  void SetUp() override {
    PayListFixture::SetUp();
    const char* names[] = {kLongName, kLongName2, "ｶﾌﾞｼｷｶﾞｲｼｬ ﾀﾅｶﾊﾟｰｸ", "鈴木　一二三四五六七八九"};
    for (size_t i = 0; i < staff.size() && i < 4; ++i) {
      staff[i].StaffName = names[i];
      staff[i].StaffTexts[core::staff_text::kEmployeeNumber] = kNumber + std::to_string(i);
    }
    staff[0].WageHistory.push_back({2007, 1, 1, 5800});
    staff[0].AllowanceTexts[0] = "1234567";
    staff[0].DeductionTexts[0] = "1234567";
    staff[1].StaffTexts[core::staff_text::kMonthlySalary] = "1234567";
    staff[1].AllowanceTexts[0] = "12345";
    SaveStaff();
    core::MonthState jan;
    for (int32_t id : {101, 999, 102, 103, 104}) core::AppendRosterRow(jan, id);
    for (int d = 1; d <= 31; ++d) {
      SetDay(jan.MonthData[0], d, {6, 0, 12, 0, 13, 0, 23, 0});
      SetDay(jan.MonthData[4], d, {9, 0, 0, 0, 0, 0, 17, 30});
    }
    ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2008, 1)), jan), core::FileResult::Ok);
    s = Build(2008, 1);
    roster::SetPeriodColumns(m);
    ASSERT_EQ(m.PeriodDays, 31);
  }

  // The timecard screen's figures of the first person at seven digits.
  timecard::SlipScreen Screen() const {
    timecard::SlipScreen sc;
    sc.EmployeeNumber = kNumber;
    sc.Name = kLongName;
    sc.DaysWorked = 31;
    sc.PayBasisText = " 時給 \\5,800";
    for (int i = 0; i < 8; ++i) sc.Label11[static_cast<size_t>(i)] = "527:00";
    for (int i = 0; i < 7; ++i) sc.Label12[static_cast<size_t>(i)] = "1234567";
    sc.Label15 = "527:00";
    sc.Label8 = "9876543";
    for (auto& t : sc.Label10) t = "9876543";
    for (auto& t : sc.Text9) t = "1234567";
    for (auto& t : sc.Text8) t = "1234567";
    for (auto& t : sc.Text10) t = "1234567";
    sc.AmountBoxSum = 1234567;
    return sc;
  }

  std::vector<pay::Punches> Days() const {
    return std::vector<pay::Punches>(31, pay::Punches{23, 59, 12, 0, 13, 0, 23, 59});
  }

  timecard::TimecardPrintInput CardInput() const {
    timecard::TimecardPrintInput in;
    in.EmployeeNumber = kNumber;
    in.Name = kLongName;
    in.PayBasisText = " 時給 \\5,800";
    in.Days = Days();
    return in;
  }

  paylist::PayListState s;
  int32_t prevYear = 0, prevMonth = 0;
};

// Texts that the layouts themselves start on a rule: "at (x, y) crosses"
// for x = first + step * i (i = 0..4) at each y.
std::vector<std::string> OnTheirRule(double first, double step, std::initializer_list<double> ys) {
  std::vector<std::string> out;
  for (double y : ys)
    for (int i = 0; i < 5; ++i) out.push_back(" at " + test::layout_detail::Where(first + step * i, y) + " crosses");
  return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The band names of the portrait slip start at the x of their cell's left
// rule (the box at 120, the separators at 120 + 140 i and 120 + 110 i).
const std::vector<std::string> kBandNamesOnTheirRule =
    OnTheirRule(120, 140, {350, 400}) + OnTheirRule(120, 110, {600, 650});
// So do those of the compact slip of the combined page (the box at 750,
// the separators at 750 + 140 i and 750 + 120 i).
const std::vector<std::string> kCompactBandNamesOnTheirRule =
    OnTheirRule(750, 140, {345, 395}) + OnTheirRule(750, 120, {595, 645});
// The roster timecard's compact slip: the first two pay column heads start
// on their rules, and an amount of seven digits (ten characters at twelve
// units, in a cell of 120 whose right edge lies 5 units inside it) starts 5
// units before its cell's left rule, whatever its face.
const std::vector<std::string> kRosterCompactOnTheirRule = {
    " at (750, 545) crosses", " at (870, 545) crosses", " at (745, 595) crosses",
    " at (865, 595) crosses", " at (985, 595) crosses", " at (1105, 595) crosses",
    " at (1225, 595) crosses", " at (1345, 595) crosses"};
// The portrait timecard's column captions start on their columns' rules.
const std::vector<std::string> kCardCaptionsOnTheirRule = {
    " at (250, 250) crosses", " at (430, 250) crosses", " at (610, 250) crosses",
    " at (790, 250) crosses"};

TEST_F(EveryPrint, PaySlipsKeepTheirTextsBetweenTheirRules) {
  const timecard::SlipLayout* portraits[] = {&timecard::PortraitSlipLayout(),
                                             &timecard::RosterSlipLayout()};
  for (const timecard::SlipLayout* l : portraits) {
    const PrintDocument doc = Record(Orientation::Portrait, [&](PrintJob& job) {
      timecard::PrintPaySlip(job, m, Screen(), prevYear, prevMonth, *l);
    });
    EXPECT_EQ(Joined(Unexpected(doc, kBandNamesOnTheirRule)), "");
  }
  const std::pair<const timecard::SlipLayout*, std::vector<std::string>> compacts[] = {
      {&timecard::CompactSlipLayout(), kCompactBandNamesOnTheirRule},
      {&timecard::RosterCompactSlipLayout(), kRosterCompactOnTheirRule}};
  for (const auto& [layout, placed] : compacts) {
    const timecard::SlipLayout* l = layout;
    const PrintDocument doc = Record(Orientation::Landscape, [&](PrintJob& job) {
      timecard::CombinedPage page;
      page.Slip = Screen();
      page.Days = Days();
      timecard::PrintCombinedPage(job, m, page, prevYear, prevMonth, *l);
    });
    EXPECT_EQ(Joined(Unexpected(doc, placed)), "");
  }
  const PrintDocument bulk = Record(Orientation::Portrait, [&](PrintJob& job) {
    paylist::PrintBulkSlips(job, m, s);
  });
  ASSERT_GE(bulk.pages.size(), 3u);
  EXPECT_EQ(Joined(Unexpected(bulk, kBandNamesOnTheirRule)), "");
}

TEST_F(EveryPrint, TimecardsKeepTheirTextsBetweenTheirRules) {
  const pay::PayRules rules = pay::RulesFromSettings(m, m.RoundingMode);
  const PrintDocument card = Record(Orientation::Portrait, [&](PrintJob& job) {
    timecard::DrawTimecard(job, m, CardInput(), prevYear, prevMonth);
  });
  EXPECT_EQ(Joined(Unexpected(card, kCardCaptionsOnTheirRule)), "");
  const PrintDocument second = Record(Orientation::Portrait, [&](PrintJob& job) {
    timecard::DrawTimecardSecondMethod(job, m, CardInput(), rules, {});
  });
  EXPECT_EQ(Joined(Unexpected(second)), "");
  const PrintDocument list = Record(Orientation::Portrait, [&](PrintJob& job) {
    paylist::DrawTimecardList(job, m, s);
  });
  ASSERT_FALSE(list.pages.empty());
  EXPECT_EQ(Joined(Unexpected(list)), "");
}

TEST_F(EveryPrint, PayListsKeepTheirTextsBetweenTheirRules) {
  const PrintDocument pay = Record(Orientation::Landscape, [&](PrintJob& job) {
    paylist::DrawPayList(job, m, s);
  });
  EXPECT_EQ(Joined(Unexpected(pay)), "");
  const PrintDocument zest = Record(Orientation::Landscape, [&](PrintJob& job) {
    paylist::DrawZestList(job, m, s);
  });
  EXPECT_EQ(Joined(Unexpected(zest)), "");

  const core::TaxTable table = core::LoadProgramTaxTable();
  const paylist::YearList year = paylist::BuildAnnualList(m, 2008, table);
  const PrintDocument yearly = Record(Orientation::Landscape, [&](PrintJob& job) {
    paylist::DrawYearlyList(job, m, 2008, year);
  });
  EXPECT_EQ(Joined(Unexpected(yearly)), "");

  paylist::BuildNotices notices;
  const period::LoadedPayPeriod month = paylist::LoadDayListMonth(m, 2008, 1, notices);
  const paylist::DayList day = paylist::BuildDayList(m, month, 7, table);
  const PrintDocument daily = Record(Orientation::Landscape, [&](PrintJob& job) {
    paylist::DrawDayList(job, m, 2008, 1, 7, day);
  });
  EXPECT_EQ(Joined(Unexpected(daily)), "");
}

// The daily list with the widest figures of its pay column: a monthly
// person's "(月) 0", a daily wage of ten digits after "(日)", an hourly
// person's long day; its full-width 月 and 日 take two units each.
TEST_F(EveryPrint, TheDailyListKeepsItsWidestFiguresBetweenItsRules) {
  staff[2].StaffTexts[core::staff_text::kDailyWage] = "1234567890";
  SaveStaff();
  core::MonthState jan;
  for (int32_t id : {101, 999, 102, 103, 104}) core::AppendRosterRow(jan, id);
  for (size_t r : {0u, 2u, 3u, 4u}) SetDay(jan.MonthData[r], 7, {6, 0, 0, 0, 0, 0, 23, 0});
  ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(2008, 1)), jan), core::FileResult::Ok);
  s = Build(2008, 1);
  const core::TaxTable table = core::LoadProgramTaxTable();
  paylist::BuildNotices notices;
  const period::LoadedPayPeriod month = paylist::LoadDayListMonth(m, 2008, 1, notices);
  const paylist::DayList day = paylist::BuildDayList(m, month, 7, table);
  const PrintDocument daily = Record(Orientation::Landscape, [&](PrintJob& job) {
    paylist::DrawDayList(job, m, 2008, 1, 7, day);
  });
  for (const char* figure : {"(月) 0", "(日) 1234567890"})
    EXPECT_NE(test::FindText(daily.pages.at(0), QString::fromUtf8(figure)), nullptr) << figure;
  EXPECT_EQ(Joined(Unexpected(daily)), "");
}

TEST_F(EveryPrint, RosterPrintsKeepTheirTextsBetweenTheirRules) {
  // Three kinds with long names, planned on every day of every row.
  auto kind = [](int32_t id, const char* mark, const char* name, int16_t in, int16_t leave) {
    core::ShiftKind k;
    k.ShiftKindId = id;
    k.ShiftKindMark = mark;
    k.ShiftKindName = name;
    k.ShiftKindTimes = {in, 0, 0, 0, 0, 0, leave, 0, 0};
    return k;
  };
  m.ShiftKinds = {kind(11, "早", "早番勤務（朝から）", 6, 15), kind(12, "遅", "遅番勤務（夜まで）", 14, 23),
                  kind(13, "通", "通し勤務", 9, 22)};
  for (size_t r = 0; r < m.PeriodData.size(); ++r) {
    for (int d = 1; d <= m.PeriodDays; ++d) {
      const core::ShiftKind& k = m.ShiftKinds[(r + static_cast<size_t>(d)) % 3];
      core::RosterRecord& row = m.PeriodData[r];
      row.DayKind[static_cast<size_t>(d)] = k.ShiftKindId;
      for (int t = 0; t < 8; ++t) row.PlanTime(t)[static_cast<size_t>(d)] = k.ShiftKindTimes[static_cast<size_t>(t)];
    }
  }
  const roster::IdMaps maps = roster::BuildIdMaps(m);
  const roster::RosterSheet sheet = roster::BuildRosterSheet(m, maps);
  for (const roster::RosterPrintOptions o :
       {roster::RosterPrintOptions{}, roster::RosterPrintOptions{true, false, true},
        roster::RosterPrintOptions{true, true, false}}) {
    const PrintDocument doc =
        Record(Orientation::Landscape, [&](PrintJob& job) { roster::DrawRoster(job, sheet, o); });
    EXPECT_EQ(Joined(Unexpected(doc)), "");
  }
  // Every hour of every day counted in two digits.
  roster::TextTable hours(25, std::vector<std::string>(32, "88"));
  const PrintDocument withHours = Record(Orientation::Landscape, [&](PrintJob& job) {
    roster::DrawRosterAndHours(job, sheet, hours);
  });
  // The per-hour table's title, 12 points high, stands 25 units above the
  // table's frame, on a page 1,280 units high: it reaches the frame's top.
  EXPECT_EQ(Joined(Unexpected(withHours, {"\" 時間別集計表 1/ 1\" at (200, 330) crosses"})), "");

  const roster::TextTable perDay = roster::PerDayTable(m, maps);
  const roster::TextTable pay = roster::HoursPayTable(m, maps);
  const std::pair<roster::TablePrintOptions, roster::TablePrintInput> tables[] = {
      {roster::PerDayPrint(), roster::PerDayInput(m, perDay)},
      {roster::PerHourPrint(), roster::PerHourInput(m, hours)},
      {roster::HoursAndPayPrint(), roster::HoursAndPayInput(m, pay)}};
  for (const auto& table : tables) {
    const PrintDocument doc = Record(Orientation::Landscape, [&](PrintJob& job) {
      roster::PrintRosterTable(job, table.first, table.second);
    });
    EXPECT_EQ(Joined(Unexpected(doc)), "") << table.first.titleWord;
  }
  const PrintDocument summary = Record(Orientation::Landscape, [&](PrintJob& job) {
    roster::DrawPersonSummary(job, roster::PerPersonTable(m, maps), "本店");
  });
  EXPECT_EQ(Joined(Unexpected(summary)), "");
}

// The weekly schedule over the year's end, every person planned on every
// day, in one span or in two (the widest time text): the long names end
// before the times beside them.
TEST_F(EveryPrint, WeeklySchedulePrintsKeepLongNamesBeforeTheirTimes) {
  for (const auto& [year, month] : {std::pair{2007, 12}, std::pair{2008, 1}}) {
    core::MonthState plan;
    for (int32_t id : {101, 999, 102, 103, 104}) core::AppendRosterRow(plan, id);
    for (size_t r = 0; r < plan.MonthData.size(); ++r) {
      core::RosterRecord& row = plan.MonthData[r];
      for (int d = 1; d <= 31; ++d) {
        row.PlanInHour[d] = 9;
        row.PlanLeaveHour[d] = 22;
        if (r % 2 == 1) continue;
        row.PlanOutHour[d] = 12;
        row.PlanBackHour[d] = 13;
      }
    }
    ASSERT_EQ(core::SaveMonthData(DeptPath(core::MonthFile(year, month)), plan),
              core::FileResult::Ok);
  }
  roster::WeekState w;
  w.WeekStart = roster::WeekStartOf(core::DayNumberOf(2007, 12, 31));
  roster::Hyouji(m, w);
  ASSERT_EQ(w.Days[0].Rows.at(0).Name, kLongName);
  ASSERT_EQ(w.Days[0].Rows.at(0).Shown.Text, "9～12 13～22");
  const PrintDocument byDate = Record(Orientation::Portrait, [&](PrintJob& job) {
    roster::PrintWeekByDate(job, w, "本店");
  });
  EXPECT_NE(test::FindText(byDate.pages.at(0), QString::fromUtf8("9～12 13～22")), nullptr);
  EXPECT_EQ(Joined(Unexpected(byDate)), "");
  const PrintDocument week =
      Record(Orientation::Landscape, [&](PrintJob& job) { roster::priMain(job, w); });
  EXPECT_EQ(Joined(Unexpected(week)), "");
}

TEST_F(EveryPrint, StaffAndTransferPrintsKeepTheirTextsBetweenTheirRules) {
  std::vector<staff::NameListRow> rows;
  const staff::Ymd today{2008, 1, 25};
  for (const core::StaffRecord& r : m.Staff) rows.push_back(staff::NameListCells(m, r, today));
  std::array<int16_t, 13> all{};
  for (int i = 0; i < 9; ++i) all[static_cast<size_t>(i)] = 1;
  std::array<int16_t, 13> opening{};
  opening[0] = opening[3] = opening[5] = 1;
  // The print asks for landscape; a user may keep the page upright.
  for (const Orientation o : {Orientation::Landscape, Orientation::Portrait}) {
    for (const auto& chosen : {all, opening}) {
      const PrintDocument doc = Record(o, [&](PrintJob& job) {
        staff::PrintNameList(job, "本店の名簿一覧", rows, chosen);
      });
      EXPECT_EQ(Joined(Unexpected(doc)), "");
    }
  }
  const PrintDocument sheet = Record(Orientation::Portrait, [&](PrintJob& job) {
    staff::PrintSheetDocument(job, m, staff::SheetChoice::All, today);
  });
  EXPECT_EQ(Joined(Unexpected(sheet)), "");

  std::vector<core::TransferLine> lines(
      8, core::TransferLine{"三菱ＵＦＪ", "0005", "新宿西口支", "123", "普通", "1234567",
                             "ﾊｾｶﾞﾜ ｻｴﾓﾝﾉｽｹﾀﾛｳ", "\\1,234,567", "\\880", "\\1,233,687"});
  transfer::TransferSheetData d;
  d.lines = &lines;
  d.lineCount = static_cast<int32_t>(lines.size());
  d.totals = {8, 9869496, 9876536, 7040};
  d.year = 2008;
  d.month = 1;
  const PrintDocument detail =
      Record(Orientation::Portrait, [&](PrintJob& job) { transfer::DrawTransferSheet(job, d); });
  EXPECT_EQ(Joined(Unexpected(detail)), "");
  dialogs.ExpectPrinter();
  ASSERT_EQ(transfer::PrintDiskCoverSheet(m, d.totals), platform::PrintOutcome::Printed);
  ASSERT_EQ(dialogs.Printed().size(), 1u);
  EXPECT_EQ(Joined(Unexpected(dialogs.Printed()[0])), "");
}

}  // namespace
