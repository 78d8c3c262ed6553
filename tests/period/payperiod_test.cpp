#include "period/PayPeriod.h"
#include "period/PeriodRoom.h"
#include "period/PeriodTitle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileTexts.h"
#include "core/Helpers.h"
#include "core/Holidays.h"
#include "core/Paths.h"
#include "core/files/DayFlagFile.h"
#include "core/files/MonthFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using core::FileResult;
using core::RosterRecord;
using period::PeriodOptions;

// The day items of a month-file row carry where they came from: the month
// and day in the shift kind, the person in the planned clock-in hour.
int32_t Tag(int month, int day) {
  return month * 100 + day;
}

RosterRecord TaggedRow(int month, int32_t id) {
  RosterRecord r;
  for (int d = 1; d <= 31; ++d) {
    r.DayKind[d] = Tag(month, d);
    r.PlanInHour[d] = static_cast<int16_t>(id % 1000);
    r.PlanLeaveMinute[d] = static_cast<int16_t>(d);
    r.CardLeaveMinute[d] = static_cast<int16_t>(month);
    r.RosterSpareLong1[d] = id;      // stored only
    r.RosterSpareBlocks[0][d] = 77;  // stored only
    r.HandEdited[d][7] = d % 2 == 1;
  }
  r.ClockInHour = static_cast<int16_t>(month);
  r.ClockInMinute = static_cast<int16_t>(id % 60);
  r.ClockStateValue = 1;
  return r;
}

const QString kDamagedSave = QStringLiteral(
    "ファイル「%1」が壊れているため読み込めませんでした。\nデータを守るため保存を中止しました。");
const QString kWriteFailed = QStringLiteral(
    "ファイル「%1」に保存できませんでした。\nディスクの空き容量や書き込み禁止を確認してください。");

class PayPeriodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_.DeptNames = {"本店"};
    m_.CurDept = 0;
  }

  // Staff of (ID, left) pairs.
  void SetStaff(std::vector<std::pair<int32_t, int16_t>> staff) {
    m_.Staff.clear();
    for (auto [id, left] : staff) {
      core::StaffRecord s;
      s.StaffId = id;
      s.Retired = left;
      m_.Staff.push_back(s);
    }
  }

  void WriteMonth(int year, int month, const std::vector<int32_t>& ids, std::string name = {}) {
    core::MonthState month_;
    for (int32_t id : ids) {
      core::AppendRosterRow(month_, id);
      month_.MonthData.back() = TaggedRow(month, id);
    }
    if (name.empty()) name = core::MonthFile(year, month);
    ASSERT_EQ(core::SaveMonthData(folder_ / name, month_), FileResult::Ok);
  }

  // Day flags with `value` on every day, the calendar's Saturdays as 2.
  void WriteFlags(int year, int month, int16_t value, int16_t plan = 0, std::string name = {}) {
    core::MonthState flags;
    for (int d = 1; d <= 31; ++d) {
      const bool saturday =
          core::IsValidDate(year, month, d) && core::WeekdayOf(year, month, d) == 7;
      flags.MonthDayFlags[d] = saturday && value == 0 ? 2 : value;
    }
    flags.PlanToTimecardSaved = plan;
    if (name.empty()) name = core::DayFlagFile(year, month);
    ASSERT_EQ(core::SaveDayFlags(folder_ / name, flags), FileResult::Ok);
  }

  period::PeriodResult Load(int year, int month, int closing, const PeriodOptions& o) {
    m_.CurYear = year;
    m_.CurMonth = month;
    m_.MonthDays = static_cast<int16_t>(core::DaysInMonth(year, month));
    m_.ClosingDay = static_cast<int16_t>(closing);
    return period::BuildPayPeriod(m_, o);
  }

  PeriodOptions Roster() {
    return period::RosterOptions(off_, undo_, noFlags1_, noFlags2_,
                                 [this](bool checked) { checkBox_ = checked ? 1 : 0; });
  }

  std::string Bytes(const std::string& name) {
    return dir_.ReadBytes(fs::path("qxvemo") / "本店" / name);
  }
  // Staff 1..`staying` and `sinceJune` (named 新人 and their ID), all
  // employed; May's month file with rows for 1..`staying` and 1001, no
  // longer employed; June's with rows for them all. The period ending in
  // June, closing day 15, loaded as the roster loads it. The two rosters.
  std::pair<std::vector<int32_t>, std::vector<int32_t>> LoadMayAndJune(
      int32_t staying, const std::vector<int32_t>& sinceJune) {
    std::vector<std::pair<int32_t, int16_t>> ids;
    std::vector<int32_t> may, june;
    for (int32_t id = 1; id <= staying; ++id) {
      ids.push_back({id, 0});
      may.push_back(id);
      june.push_back(id);
    }
    may.push_back(1001);
    for (int32_t id : sinceJune) {
      ids.push_back({id, 0});
      june.push_back(id);
    }
    SetStaff(ids);
    for (core::StaffRecord& s : m_.Staff)
      if (s.StaffId > staying) s.StaffName = "新人" + std::to_string(s.StaffId);
    WriteMonth(2023, 5, may);
    WriteMonth(2023, 6, june);
    EXPECT_TRUE(Load(2023, 6, 15, Roster()).Ok());
    return {may, june};
  }

  // The rows of the roster in the model as its file would read them back.
  int ReadBackRows() {
    const fs::path path = folder_ / "back.dat";
    if (core::SaveMonthData(path, m_) != FileResult::Ok) return -1;
    core::MonthState s;
    return core::LoadMonthData(path, s) == FileResult::Ok ? s.RosterCount : -1;
  }
  core::MonthState ReadMonth(int year, int month) {
    core::MonthState s;
    EXPECT_EQ(core::LoadMonthData(folder_ / core::MonthFile(year, month), s), FileResult::Ok);
    return s;
  }

  core::DataModel m_;
  test::TempDataDir dir_{m_};
  fs::path folder_ = dir_.MakeDeptFolder("本店");
  test::ScriptedDialogs dialogs_;
  std::vector<RosterRecord> off_;
  std::vector<RosterRecord> undo_;
  int16_t noFlags1_ = -1;
  int16_t noFlags2_ = -1;
  int checkBox_ = -1;
};

// ------------------------------------------------------------ roster completion

class RecordingProgress : public period::ProgressSink {
 public:
  void Begin() override { log.push_back(-1); }
  void Step(float percent) override { log.push_back(percent); }
  void End() override { log.push_back(-2); }
  std::vector<float> log;
};

TEST_F(PayPeriodTest, AppendsTheActiveEmployeesMissingFromTheRoster) {
  SetStaff({{5, 0}, {7, 1}, {9, 0}, {5, 0}});
  core::AppendRosterRow(m_, 9);
  core::AppendRosterRow(m_, 42);
  m_.MonthData[0].DayKind[3] = 11;
  RecordingProgress progress;
  period::AppendMissingStaff(m_, &progress);
  EXPECT_EQ(m_.RosterIds, (std::vector<int32_t>{9, 42, 5}));
  EXPECT_EQ(m_.RosterCount, 3);
  ASSERT_EQ(m_.MonthData.size(), 3u);
  EXPECT_EQ(m_.MonthData[0].DayKind[3], 11);
  EXPECT_TRUE(m_.MonthData[2] == RosterRecord{});
  EXPECT_EQ(progress.log, (std::vector<float>{-1, 25, 50, 75, 100, -2}));

  // A completed roster gains nothing; no employees, nothing at all.
  period::AppendMissingStaff(m_);
  EXPECT_EQ(m_.RosterCount, 3);
  m_.Staff.clear();
  core::LoadMonthData(folder_ / "none.dat", m_);
  period::AppendMissingStaff(m_);
  EXPECT_EQ(m_.RosterCount, 0);
}

// The month file holds at most 1,001 rows: a full roster takes nobody more,
// drops no row (not even the empty one of a person no longer employed), and
// names who found no room.
TEST_F(PayPeriodTest, AFullRosterTakesNoOneMoreAndNamesWhoFoundNoRoom) {
  std::vector<std::pair<int32_t, int16_t>> ids;
  for (int32_t id = 1; id <= 999; ++id) ids.push_back({id, 0});
  ids.push_back({2001, 0});
  ids.push_back({2003, 1});  // left the company: never appended
  ids.push_back({2002, 0});
  SetStaff(ids);
  m_.Staff[999].StaffName = "新人一";
  m_.Staff[1001].StaffName = "新人二";
  for (int32_t id = 1; id <= 1000; ++id) core::AppendRosterRow(m_, id);  // 1000: deleted
  m_.MonthData[5].CardInHour[3] = 9;

  const period::RosterCompletion first = period::AppendMissingStaff(m_);
  EXPECT_EQ(first.NotAdded, (std::vector<std::string>{"新人二"}));
  EXPECT_EQ(m_.RosterCount, 1001);
  EXPECT_EQ(m_.RosterIds[999], 1000);
  EXPECT_EQ(m_.RosterIds[1000], 2001);
  EXPECT_EQ(m_.MonthData[5].CardInHour[3], 9);
  EXPECT_EQ(period::NotAddedText(first),
            "この月のシフト表に登録できる人数の上限（1001人）に達しているため、次の人を追加できませ"
            "んでした。\n新人二");
  // Again: the same one is named, nothing changes.
  EXPECT_EQ(period::AppendMissingStaff(m_).NotAdded, first.NotAdded);
  EXPECT_EQ(m_.RosterCount, 1001);
  EXPECT_EQ(ReadBackRows(), 1001);

  // Many are named by the first ten and how many more.
  period::RosterCompletion many;
  for (int i = 1; i <= 12; ++i) many.NotAdded.push_back("人" + std::to_string(i));
  const std::string text = period::NotAddedText(many);
  EXPECT_NE(text.find("\n人10\nほか2人"), std::string::npos);
  EXPECT_EQ(text.find("人11"), std::string::npos);
  EXPECT_EQ(period::NotAddedText({}), "");
}

// A two-month period whose month before is full: a period row that brings
// nothing to that month gets no row there; one that holds days of it finds no
// room, and the save stores everything else and names him with those days.
TEST_F(PayPeriodTest, ASaveIntoAFullMonthBeforeStoresTheRestAndNamesTheDaysWithoutRoom) {
  const auto [may, june] = LoadMayAndJune(1000, {2000});
  ASSERT_EQ(m_.PeriodIds.back(), 2000);

  m_.PeriodData[0].DayKind[20] = 4321;  // 4 June
  const period::PeriodResult first = period::SavePayPeriod(m_, &off_);
  ASSERT_TRUE(first.Ok());
  EXPECT_EQ(period::SaveProblemText(first), "");
  EXPECT_EQ(ReadMonth(2023, 5).RosterIds, may);
  EXPECT_EQ(ReadMonth(2023, 6).MonthData[0].DayKind[4], 4321);

  const std::string mayBytes = Bytes("vem20235.dat");
  core::RosterRecord& newcomer = m_.PeriodData.back();
  newcomer.DayKind[1] = 7;     // 16 May, for the person employed since June
  newcomer.CardInHour[2] = 9;  // 17 May
  newcomer.DayKind[17] = 8;    // 1 June
  m_.PeriodData[1].DayKind[18] = 5;  // 2 June, for another
  const period::PeriodResult r = period::SavePayPeriod(m_, &off_);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(period::SaveProblemText(r),
            "2023年5月のシフト表に登録できる人数の上限（1001人）に達しているため、次の人を追加でき"
            "ませんでした。\n新人2000（5月16日、5月17日）\nこれらの日の入力は保存できませんでした。"
            "ほかの変更は保存しました。");
  EXPECT_FALSE(period::IsWriteFailure(r));
  EXPECT_TRUE(Bytes("vem20235.dat") == mayBytes);
  const core::MonthState saved = ReadMonth(2023, 6);
  EXPECT_EQ(saved.RosterIds, june);
  EXPECT_EQ(saved.MonthData.back().DayKind[1], 8);
  EXPECT_EQ(saved.MonthData[1].DayKind[2], 5);
}

// Whether a day may be entered for a period row: always in the closing month
// and where the person has a row; in a month before without his row, only
// while the save can still give him one. Two newcomers share May's last free
// row: the first to enter a day of May keeps it.
TEST_F(PayPeriodTest, ADayOfTheMonthBeforeMayBeEnteredOnlyWhileThereIsARowForIt) {
  LoadMayAndJune(999, {2000, 2001});  // May holds 1,000 rows
  ASSERT_EQ(m_.PeriodIds[999], 2000);
  ASSERT_EQ(m_.PeriodIds[1000], 2001);

  for (const auto& [row, column] : std::vector<std::pair<int, int>>{
           {0, 1}, {999, 1}, {999, 16}, {1000, 1}, {999, 17}, {1000, 31}})
    EXPECT_TRUE(period::RoomForDay(m_, row, column).Ok) << row << "/" << column;

  m_.PeriodData[1000].CardInHour[3] = 9;  // 新人2001 takes the free row: 18 May
  const period::DayRoom refused = period::RoomForDay(m_, 999, 1);
  EXPECT_FALSE(refused.Ok);
  EXPECT_EQ(refused.Text,
            "2023年5月のシフト表に登録できる人数の上限（1001人）に達しているため、次の人を追加でき"
            "ませんでした。\n新人2000\nこの人のこの月の入力は保存できないため、取り消しました。");
  EXPECT_FALSE(period::RoomForDay(m_, 999, 16).Ok);
  EXPECT_TRUE(period::RoomForDay(m_, 999, 17).Ok);   // 1 June
  EXPECT_TRUE(period::RoomForDay(m_, 1000, 2).Ok);   // his own row
  EXPECT_TRUE(period::RoomForDay(m_, 0, 5).Ok);

  const period::PeriodResult saved = period::SavePayPeriod(m_, &off_);
  ASSERT_TRUE(saved.Ok());
  EXPECT_EQ(period::SaveProblemText(saved), "");
  const core::MonthState after = ReadMonth(2023, 5);
  ASSERT_EQ(after.RosterCount, 1001);
  EXPECT_EQ(after.RosterIds.back(), 2001);
  EXPECT_EQ(after.MonthData.back().CardInHour[18], 9);

  // A calendar month has no month before: every day may be entered.
  ASSERT_TRUE(Load(2023, 6, 31, Roster()).Ok());
  EXPECT_TRUE(period::RoomForDay(m_, 999, 1).Ok);
}

// May's last free row goes to whoever entered a day of May first, also when
// a day of another newcomer, earlier in period order, was put there without
// asking; the save names his day. After the save the room is judged by May
// as written: the row given is his, and the month is full for the other.
TEST_F(PayPeriodTest, TheFreeRowsGoInTheOrderTheDaysWereEnteredAndASaveIsSeenAfterIt) {
  LoadMayAndJune(999, {2000, 2001});  // May holds 1,000 rows
  ASSERT_EQ(m_.PeriodIds[999], 2000);
  ASSERT_TRUE(period::RoomForDay(m_, 1000, 1).Ok);
  m_.PeriodData[1000].DayKind[1] = 7;     // 16 May for 2001
  m_.PeriodData[999].CardInHour[2] = 9;  // 17 May for 2000, put there without asking
  const period::PeriodResult saved = period::SavePayPeriod(m_, &off_);
  ASSERT_TRUE(saved.Ok());
  EXPECT_EQ(period::SaveProblemText(saved),
            "2023年5月のシフト表に登録できる人数の上限（1001人）に達しているため、次の人を追加でき"
            "ませんでした。\n新人2000（5月17日）\nこれらの日の入力は保存できませんでした。"
            "ほかの変更は保存しました。");
  const core::MonthState may = ReadMonth(2023, 5);
  ASSERT_EQ(may.RosterCount, 1001);
  EXPECT_EQ(may.RosterIds.back(), 2001);
  EXPECT_EQ(may.MonthData.back().DayKind[16], 7);

  m_.PeriodData[999].CardInHour[2] = 0;
  m_.PeriodData[1000].DayKind[1] = 0;  // 2001 keeps the row the save gave him
  EXPECT_FALSE(period::RoomForDay(m_, 999, 1).Ok);
  EXPECT_TRUE(period::RoomForDay(m_, 1000, 3).Ok);
  EXPECT_EQ(m_.LoadedPeriod.RowsBefore, 1001);
}

// ------------------------------------------------------------ loads as values

// A yearly list loads twelve periods; the shared model stays as it was.
TEST_F(PayPeriodTest, TwelveLoadsLeaveTheModelUntouched) {
  SetStaff({{5, 0}, {6, 0}});
  for (int month = 1; month <= 12; ++month) WriteMonth(2023, month, {6, 5});
  WriteFlags(2023, 3, 1);
  ASSERT_TRUE(Load(2023, 7, 20, Roster()).Ok());
  m_.PeriodData[0].CardInHour[4] = 23;  // an edit on screen, not saved
  const core::MonthState before = static_cast<const core::MonthState&>(m_);
  const std::string dataPath = m_.DataPath;
  for (int month = 1; month <= 12; ++month) {
    period::LoadOptions o;
    o.HandFlags = true;
    const period::LoadedPayPeriod p = period::LoadPayPeriod(m_, 2023, month, o);
    ASSERT_TRUE(p.Result.Ok()) << month;
    ASSERT_EQ(p.Ids, (std::vector<int32_t>{6, 5}));
    // Column 1 is the 21st of the month before, the last column the 20th.
    EXPECT_EQ(p.Rows[1].DayKind[1], month == 1 ? 0 : Tag(month - 1, 21)) << month;
    EXPECT_EQ(p.Rows[1].DayKind[p.Result.Period.Columns()], Tag(month, 20)) << month;
    EXPECT_EQ(p.Source.MonthFileRead[0], core::MonthFile(2023, month));
  }
  // March's flags were written as holidays: April's period shows them.
  const period::LoadedPayPeriod april = period::LoadPayPeriod(m_, 2023, 4, {});
  EXPECT_EQ(april.DayKind[1], 1);   // 21 March
  EXPECT_EQ(april.OffDayKind[20], 1);
  EXPECT_TRUE(static_cast<const core::MonthState&>(m_) == before);
  EXPECT_EQ(m_.DataPath, dataPath);
}

// ------------------------------------------------------------ column mapping

struct MappingCase {
  int year, month, closing;
};

// The data of each column and of each out-of-period day comes from the day
// of the month file that the column names; day kinds follow the same way.
TEST_F(PayPeriodTest, ColumnsHoldTheDaysTheyName) {
  const MappingCase cases[] = {{2024, 3, 20}, {2023, 3, 20}, {2024, 1, 15}, {2023, 2, 30},
                               {2023, 3, 30}, {2023, 4, 30}, {2024, 3, 29}, {2023, 5, 0},
                               {2023, 4, 31}, {2023, 7, 1}};
  SetStaff({{3, 0}, {70000, 0}});
  for (const MappingCase& c : cases) {
    const period::PayPeriod pp = period::MakePayPeriod(c.year, c.month, c.closing);
    WriteMonth(pp.PrevYear, pp.PrevMonth, {70000, 3});
    WriteMonth(c.year, c.month, {3, 70000});
    WriteFlags(pp.PrevYear, pp.PrevMonth, 1);
    WriteFlags(c.year, c.month, 0);
    const std::string label = std::to_string(c.year) + "/" + std::to_string(c.month) + " closing " +
                              std::to_string(c.closing);
    const period::PeriodResult loaded = Load(c.year, c.month, c.closing, Roster());
    ASSERT_TRUE(loaded.Ok()) << label;
    EXPECT_EQ(m_.CurYear, c.year);
    EXPECT_EQ(m_.CurMonth, c.month);
    ASSERT_EQ(m_.PeriodRowCount, 2);
    EXPECT_EQ(m_.PeriodIds, (std::vector<int32_t>{3, 70000}));
    ASSERT_EQ(m_.PeriodDays, pp.Columns()) << label;
    for (int c2 = 1; c2 <= m_.PeriodDays; ++c2) {
      const period::PeriodDay& day = pp.Days[static_cast<size_t>(c2 - 1)];
      EXPECT_EQ(m_.PeriodDayYear[c2], day.Year);
      EXPECT_EQ(m_.PeriodDayMonth[c2], day.Month);
      EXPECT_EQ(m_.PeriodDayNum[c2], day.Day);
      for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(m_.PeriodData[r].DayKind[c2], Tag(day.Month, day.Day)) << label << " col " << c2;
        EXPECT_EQ(m_.PeriodData[r].PlanInHour[c2], m_.PeriodIds[r] % 1000);
      }
      const bool prev = day.Month != c.month;
      const bool saturday = core::WeekdayOf(day.Year, day.Month, day.Day) == 7;
      EXPECT_EQ(m_.PeriodDayKind[c2], prev ? 1 : (saturday ? 2 : 0)) << label << " col " << c2;
      EXPECT_EQ(loaded.Period.Days[static_cast<size_t>(c2 - 1)].Kind, m_.PeriodDayKind[c2]);
    }
    for (int c2 = m_.PeriodDays + 1; c2 <= 31; ++c2)
      EXPECT_EQ(m_.PeriodData[0].DayKind[c2], 0) << label;
    // Out-of-period days by day of month.
    for (int d = 1; d <= 31; ++d) {
      int32_t want = 0;
      int16_t kind = 0;
      if (pp.TwoMonths && pp.PrevColumns > 0 && d <= pp.PrevLastOff) {
        want = Tag(pp.PrevMonth, d);
        kind = 1;
      } else if (pp.TwoMonths && d > pp.CurColumns && d <= pp.MonthDays) {
        want = Tag(c.month, d);
        kind = core::WeekdayOf(c.year, c.month, d) == 7 ? 2 : 0;
      }
      EXPECT_EQ(off_[1].DayKind[d], want) << label << " day " << d;
      EXPECT_EQ(m_.OffPeriodDayKind[d], kind) << label << " day " << d;
    }
  }
}

// ------------------------------------------------------------ load, save, load

// A period saved unchanged writes back exactly the files it was loaded from,
// and a second round gives the same files again.
TEST_F(PayPeriodTest, SavingAnUnchangedPeriodRewritesTheSameFiles) {
  const MappingCase cases[] = {{2024, 3, 20}, {2024, 1, 25}, {2023, 4, 30}, {2023, 6, 0}};
  SetStaff({{3, 0}, {4, 0}});
  for (const MappingCase& c : cases) {
    for (bool timecard : {false, true}) {
      const period::PayPeriod pp = period::MakePayPeriod(c.year, c.month, c.closing);
      WriteMonth(pp.PrevYear, pp.PrevMonth, {4, 8, 3});
      WriteMonth(c.year, c.month, {3, 4});
      WriteFlags(pp.PrevYear, pp.PrevMonth, 0, 1);
      WriteFlags(c.year, c.month, 1, 1);
      const std::vector<std::string> names = {
          core::MonthFile(pp.PrevYear, pp.PrevMonth), core::DayFlagFile(pp.PrevYear, pp.PrevMonth),
          core::MonthFile(c.year, c.month), core::DayFlagFile(c.year, c.month)};
      std::vector<std::string> before;
      for (const auto& n : names) before.push_back(Bytes(n));

      for (int round = 0; round < 2; ++round) {
        const PeriodOptions o = timecard ? period::TimecardOptions(off_) : Roster();
        ASSERT_TRUE(Load(c.year, c.month, c.closing, o).Ok());
        ASSERT_TRUE(period::SavePayPeriod(m_, &off_).Ok());
        for (size_t i = 0; i < names.size(); ++i)
          EXPECT_EQ(Bytes(names[i]), before[i]) << names[i] << " round " << round;
      }
      EXPECT_EQ(m_.CurYear, c.year);
      EXPECT_EQ(m_.CurMonth, c.month);
    }
  }
}

// Edits of period columns, of out-of-period days and of day kinds go back to
// the day of the month file they came from.
TEST_F(PayPeriodTest, EditsGoBackToTheirDays) {
  SetStaff({{3, 0}, {4, 0}});
  WriteMonth(2024, 2, {4, 3});
  WriteMonth(2024, 3, {3, 4});
  WriteFlags(2024, 2, 0);
  WriteFlags(2024, 3, 0);
  ASSERT_TRUE(Load(2024, 3, 20, period::TimecardOptions(off_)).Ok());
  // Column 1 is 21 February, column 10 is 1 March (February 2024 has 29 days).
  m_.PeriodData[0].DayKind[1] = 5001;
  m_.PeriodData[0].CardInHour[10] = 9;
  m_.PeriodData[0].HandEdited[10][0] = true;
  m_.PeriodData[1].ClockStateCopies[2] = 3;  // slot 965: February's clock state
  m_.PeriodData[1].ClockStateCopies[5] = 2;  // slot 968: March's
  off_[0].DayKind[5] = 5005;                 // 5 February
  off_[1].CardOutMinute[25] = 45;            // 25 March
  m_.PeriodDayKind[1] = 1;
  m_.OffPeriodDayKind[25] = 1;
  m_.PlanToTimecardSaved = 1;
  ASSERT_TRUE(period::SavePayPeriod(m_, &off_).Ok());

  const core::MonthState feb = ReadMonth(2024, 2);
  const core::MonthState mar = ReadMonth(2024, 3);
  ASSERT_EQ(feb.RosterIds, (std::vector<int32_t>{4, 3}));
  EXPECT_EQ(feb.MonthData[1].DayKind[21], 5001);
  EXPECT_EQ(feb.MonthData[1].DayKind[5], 5005);
  EXPECT_EQ(feb.MonthData[0].ClockStateValue, 3);
  EXPECT_EQ(feb.MonthData[0].RosterSpareBlocks[0][5], 77);
  EXPECT_EQ(mar.MonthData[0].CardInHour[1], 9);
  EXPECT_TRUE(mar.MonthData[0].HandEdited[1][0]);
  EXPECT_EQ(mar.MonthData[1].CardOutMinute[25], 45);
  EXPECT_EQ(mar.MonthData[1].ClockStateValue, 2);

  core::MonthState flags;
  ASSERT_EQ(core::LoadDayFlags(folder_ / "mt20242.dat", flags), FileResult::Ok);
  EXPECT_EQ(flags.MonthDayFlags[21], 1);
  EXPECT_EQ(flags.PlanToTimecardSaved, 1);
  ASSERT_EQ(core::LoadDayFlags(folder_ / "mt20243.dat", flags), FileResult::Ok);
  EXPECT_EQ(flags.MonthDayFlags[25], 1);
  EXPECT_EQ(flags.PlanToTimecardSaved, 1);
  // The month state holds the closing month after the save.
  EXPECT_EQ(m_.RosterIds, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(m_.DataPath, (folder_ / "mt20243.dat").string());
}

TEST_F(PayPeriodTest, HandEditFlagsTravelOnlyWithTheTimecard) {
  SetStaff({{3, 0}});
  WriteMonth(2023, 5, {3});
  WriteMonth(2023, 6, {3});
  ASSERT_TRUE(Load(2023, 6, 15, Roster()).Ok());
  for (const auto& day : m_.PeriodData[0].HandEdited)
    for (bool f : day) EXPECT_FALSE(f);
  // The roster leaves every file's flags as they are.
  m_.PeriodData[0].HandEdited[2][0] = true;
  ASSERT_TRUE(period::SavePayPeriod(m_, &off_).Ok());
  EXPECT_TRUE(ReadMonth(2023, 5).MonthData[0].HandEdited == TaggedRow(5, 3).HandEdited);

  ASSERT_TRUE(Load(2023, 6, 15, period::TimecardOptions(off_)).Ok());
  // Column 1 is 16 May; odd days carry flag 7.
  EXPECT_FALSE(m_.PeriodData[0].HandEdited[1][7]);
  EXPECT_TRUE(m_.PeriodData[0].HandEdited[2][7]);
  EXPECT_TRUE(off_[0].HandEdited[1][7]);
}

TEST_F(PayPeriodTest, ClockStateSlotsByKindOfPeriod) {
  SetStaff({{3, 0}});
  WriteMonth(2023, 5, {3});
  WriteMonth(2023, 6, {3});
  ASSERT_TRUE(Load(2023, 6, 15, Roster()).Ok());
  const RosterRecord& two = m_.PeriodData[0];
  EXPECT_EQ(two.Slot(960), 0);
  EXPECT_EQ(two.Slot(962), 0);
  EXPECT_EQ(two.Slot(963), 5);
  EXPECT_EQ(two.Slot(964), 3);
  EXPECT_EQ(two.Slot(966), 6);
  EXPECT_EQ(two.Slot(968), 1);

  ASSERT_TRUE(Load(2023, 6, 31, Roster()).Ok());
  EXPECT_EQ(m_.PeriodData[0].Slot(960), 6);
  EXPECT_EQ(m_.PeriodData[0].Slot(962), 1);
  for (int n = 963; n <= 968; ++n) EXPECT_EQ(m_.PeriodData[0].Slot(n), 0);

  ASSERT_TRUE(Load(2023, 6, 15, period::PayListOptions()).Ok());
  for (int n = 960; n <= 968; ++n) EXPECT_EQ(m_.PeriodData[0].Slot(n), 0);
}

TEST_F(PayPeriodTest, RosterLoadSnapshotsUndoAndSetsTheCheckBox) {
  SetStaff({{3, 0}});
  WriteMonth(2023, 5, {3});
  WriteMonth(2023, 6, {3});
  WriteFlags(2023, 6, 0, 1);
  ASSERT_TRUE(Load(2023, 6, 20, Roster()).Ok());
  EXPECT_EQ(checkBox_, 1);
  ASSERT_EQ(undo_.size(), 1u);
  RosterRecord expected;
  for (int d = 1; d <= 31; ++d) {
    expected.DayKind[d] = m_.PeriodData[0].DayKind[d];
    for (int n = 6; n <= 13; ++n) expected.IntBlock(n)[d] = m_.PeriodData[0].IntBlock(n)[d];
  }
  EXPECT_TRUE(undo_[0] == expected);
  EXPECT_EQ(m_.PlanToTimecardSaved, 1);

  WriteFlags(2023, 6, 0, 7);
  ASSERT_TRUE(Load(2023, 6, 20, Roster()).Ok());
  EXPECT_EQ(checkBox_, 0);
}

// ------------------------------------------------------------ rows and IDs

TEST_F(PayPeriodTest, RowsMatchThePreviousMonthByPersonId) {
  // 5 twice in May (his rows joined into his first, the later row's 20 May
  // standing), 8 only in May (not loaded), 4 only in June (no May days), 6
  // active but in neither file (appended).
  SetStaff({{5, 0}, {4, 0}, {6, 0}, {8, 1}});
  {
    core::MonthState may;
    for (int32_t id : {8, 5, 5}) {
      core::AppendRosterRow(may, id);
      may.MonthData.back() = TaggedRow(5, id);
    }
    may.MonthData[2].DayKind[20] = 9999;
    ASSERT_EQ(core::SaveMonthData(folder_ / "vem20235.dat", may), FileResult::Ok);
  }
  WriteMonth(2023, 6, {5, 4});
  const period::PeriodResult load = Load(2023, 6, 15, Roster());
  ASSERT_TRUE(load.Ok());
  EXPECT_NE(load.JoinedText.find("2023年5月"), std::string::npos);
  EXPECT_NE(load.JoinedText.find("5月20日"), std::string::npos);
  // The load wrote May with 5 on one row at the place of his first.
  RosterRecord joined = TaggedRow(5, 5);
  joined.DayKind[20] = 9999;
  EXPECT_EQ(ReadMonth(2023, 5).RosterIds, (std::vector<int32_t>{8, 5}));
  EXPECT_TRUE(ReadMonth(2023, 5).MonthData[1] == joined);
  EXPECT_EQ(m_.PeriodIds, (std::vector<int32_t>{5, 4, 6}));
  EXPECT_EQ(m_.PeriodData[0].DayKind[5], 9999);  // column 5 = 20 May
  EXPECT_EQ(m_.PeriodData[0].DayKind[4], Tag(5, 19));
  EXPECT_EQ(m_.PeriodData[1].DayKind[5], 0);
  EXPECT_EQ(m_.PeriodData[1].DayKind[17], Tag(6, 1));
  EXPECT_EQ(m_.PeriodData[2].DayKind[17], 0);

  // Saving: 5's row takes the edits, 8's is written back as read; 4 and 6
  // get rows of their own in May so their May columns are kept.
  m_.PeriodData[0].DayKind[5] = 1234;
  m_.PeriodData[1].DayKind[5] = 2345;
  m_.PeriodData[2].DayKind[1] = 3456;
  ASSERT_TRUE(period::SavePayPeriod(m_, &off_).Ok());
  const core::MonthState may = ReadMonth(2023, 5);
  EXPECT_EQ(may.RosterIds, (std::vector<int32_t>{8, 5, 4, 6}));
  EXPECT_EQ(may.MonthData[1].DayKind[20], 1234);
  EXPECT_EQ(may.MonthData[1].DayKind[19], Tag(5, 19));
  EXPECT_TRUE(may.MonthData[0] == TaggedRow(5, 8));
  EXPECT_EQ(may.MonthData[2].DayKind[20], 2345);
  EXPECT_EQ(may.MonthData[3].DayKind[16], 3456);
  EXPECT_EQ(ReadMonth(2023, 6).RosterIds, (std::vector<int32_t>{5, 4, 6}));

  const period::PeriodResult again = Load(2023, 6, 15, Roster());
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again.JoinedText, "");
  EXPECT_EQ(m_.PeriodData[1].DayKind[5], 2345);
  EXPECT_EQ(m_.PeriodData[2].DayKind[1], 3456);
}

// The roster-row viewer: the period rows are the stored rows; the missing
// active employees follow with empty rows, also on the month before's days.
TEST_F(PayPeriodTest, TheRosterRowViewerAppendsTheMissingAfterThePeriod) {
  SetStaff({{5, 0}, {4, 0}, {6, 0}});
  WriteMonth(2023, 5, {8, 5, 6});
  WriteMonth(2023, 6, {5, 4});
  ASSERT_TRUE(Load(2023, 6, 15, period::RosterRowViewerOptions()).Ok());
  EXPECT_EQ(m_.PeriodIds, (std::vector<int32_t>{5, 4}));
  EXPECT_EQ(m_.PeriodRowCount, 2);
  EXPECT_EQ(m_.RosterIds, (std::vector<int32_t>{5, 4, 6}));
  EXPECT_EQ(m_.RosterCount, 3);
  ASSERT_EQ(m_.PeriodData.size(), 3u);
  ASSERT_EQ(m_.MonthData.size(), 3u);
  EXPECT_EQ(m_.PeriodData[0].DayKind[5], Tag(5, 20));
  EXPECT_TRUE(m_.PeriodData[2] == RosterRecord{});
  // Neither hand-edit flags nor clock states travel.
  EXPECT_FALSE(m_.PeriodData[0].HandEdited[17][7]);
  EXPECT_EQ(m_.PeriodData[0].Slot(960), 0);
  EXPECT_EQ(m_.PeriodDays, 31);
  EXPECT_EQ(m_.CurMonth, 6);
}

// A person listed twice in a month of the period is one period row: his
// rows are joined where the month is read, the later row's day standing
// where both hold one, and the month is written so at the load. Closing
// days 31 and 15, his second June row or his second May row, his days on
// his first row only, his later row only, or both.
TEST_F(PayPeriodTest, APersonListedTwiceInAMonthIsOnePeriodRow) {
  SetStaff({{5, 0}, {6, 0}});
  const struct Case {
    int closing;
    int twiceIn;                    // the month listing him twice
    std::vector<int> first, later;  // days of that month on his two rows
  } cases[] = {
      {31, 6, {3, 4}, {}},   {31, 6, {}, {9}},    {31, 6, {3, 9}, {9, 10}},
      {15, 6, {3}, {}},      {15, 6, {}, {3, 4}}, {15, 6, {3, 4}, {4}},
      {15, 5, {24, 25}, {}}, {15, 5, {}, {26}},   {15, 5, {24, 26}, {26, 27}},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.closing) + "/" + std::to_string(c.twiceIn) + "/" +
                             std::to_string(c.first.size()) + std::to_string(c.later.size());
    for (const int month : {5, 6}) {
      core::MonthState rows;
      const bool twice = month == c.twiceIn;
      for (const int32_t id : twice ? std::vector<int32_t>{5, 6, 5} : std::vector<int32_t>{5, 6})
        core::AppendRosterRow(rows, id);
      if (twice) {
        for (const int d : c.first) rows.MonthData[0].DayKind[d] = 100 + d;
        for (const int d : c.later) rows.MonthData[2].DayKind[d] = 200 + d;
      } else if (month == 5) {
        rows.MonthData[0].DayKind[20] = 520;  // his one May row
      }
      ASSERT_EQ(core::SaveMonthData(folder_ / core::MonthFile(2023, month), rows), FileResult::Ok);
    }
    const period::PeriodResult load = Load(2023, 6, c.closing, period::TimecardOptions(off_));
    ASSERT_TRUE(load.Ok()) << what;
    EXPECT_FALSE(load.JoinedText.empty()) << what;
    ASSERT_EQ(m_.PeriodIds, (std::vector<int32_t>{5, 6})) << what;
    const period::PayPeriod pp = load.Period;
    auto column = [&](int d) { return c.twiceIn == 6 ? pp.ColumnOfDay(d) : pp.ColumnOfPrevDay(d); };
    // Every day of his, once, on his one row; the later row's where both hold it.
    for (int d = 1; d <= 31; ++d) {
      const bool later = std::find(c.later.begin(), c.later.end(), d) != c.later.end();
      const bool first = std::find(c.first.begin(), c.first.end(), d) != c.first.end();
      const int32_t want = later ? 200 + d : first ? 100 + d : 0;
      const int col = column(d);
      const int32_t got = col > 0 ? m_.PeriodData[0].DayKind[col] : off_[0].DayKind[d];
      EXPECT_EQ(got, want) << what << " day " << d;
    }
    EXPECT_EQ(ReadMonth(2023, c.twiceIn).RosterIds, (std::vector<int32_t>{5, 6})) << what;
    if (c.twiceIn == 6 && pp.TwoMonths) {
      // His May day beside his joined June days, once.
      EXPECT_EQ(m_.PeriodData[0].DayKind[pp.ColumnOfPrevDay(20)], 520) << what;
      EXPECT_EQ(m_.PeriodData[1].DayKind[pp.ColumnOfPrevDay(20)], 0) << what;
    }

    // An edit on his row is stored on his one row and comes back.
    const int d = c.twiceIn == 6 ? 2 : 28;
    const int col = column(d);
    m_.PeriodData[0].DayKind[col] = 4242;
    m_.PeriodData[0].CardInHour[col] = 8;
    ASSERT_TRUE(period::SavePayPeriod(m_, &off_).Ok()) << what;
    const core::MonthState saved = ReadMonth(2023, c.twiceIn);
    ASSERT_EQ(saved.RosterIds, (std::vector<int32_t>{5, 6})) << what;
    EXPECT_EQ(saved.MonthData[0].DayKind[d], 4242) << what;
    EXPECT_EQ(saved.MonthData[0].CardInHour[d], 8) << what;
    const period::PeriodResult again = Load(2023, 6, c.closing, period::TimecardOptions(off_));
    EXPECT_EQ(again.JoinedText, "") << what;
    EXPECT_EQ(m_.PeriodData[0].DayKind[col], 4242) << what;
  }
}

TEST_F(PayPeriodTest, MissingFilesGiveTheActiveEmployeesAndBuiltDayFlags) {
  SetStaff({{9, 0}, {7, 1}, {40000, 0}});
  ASSERT_TRUE(Load(2024, 1, 15, Roster()).Ok());
  EXPECT_EQ(m_.PeriodIds, (std::vector<int32_t>{9, 40000}));
  EXPECT_EQ(m_.RosterIds, (std::vector<int32_t>{9, 40000}));
  EXPECT_TRUE(m_.PeriodData[0] == RosterRecord{});
  EXPECT_EQ(noFlags1_, 1);
  EXPECT_EQ(noFlags2_, 1);
  // Both months' day-flag files now exist, with Sundays and holidays.
  EXPECT_FALSE(Bytes("mt202312.dat").empty());
  EXPECT_FALSE(Bytes("mt20241.dat").empty());
  // Column 1 is 16 December 2023 (Saturday), column 8 is 23 December (Saturday),
  // column 9 is 24 December (Sunday), column 17 is 1 January (元日).
  EXPECT_EQ(m_.PeriodDayKind[1], 2);
  EXPECT_EQ(m_.PeriodDayKind[9], 1);
  EXPECT_EQ(m_.PeriodDayKind[17], 1);
  EXPECT_EQ(m_.PeriodDayKind[18], 0);
  EXPECT_EQ(m_.FileYear, 2024);
  EXPECT_EQ(m_.FileMonth, 1);
  EXPECT_EQ(m_.DataPath, (folder_ / "mt20241.dat").string());

  ASSERT_TRUE(Load(2024, 1, 15, Roster()).Ok());
  EXPECT_EQ(noFlags1_, 0);
  EXPECT_EQ(noFlags2_, 0);
}

// ------------------------------------------------------------ names and rules

TEST_F(PayPeriodTest, ReadsTheOldNamesWithBlanksAndSavesUnderThePlainName) {
  SetStaff({{3, 0}});
  WriteMonth(2007, 6, {3}, "vem 2007 6.dat");
  WriteFlags(2007, 6, 1, 0, "mt 2007 6.dat");
  const std::string oldMonth = Bytes("vem 2007 6.dat");
  const std::string oldFlags = Bytes("mt 2007 6.dat");
  ASSERT_TRUE(Load(2007, 6, 0, Roster()).Ok());
  EXPECT_EQ(m_.PeriodData[0].DayKind[7], Tag(6, 7));
  EXPECT_EQ(m_.PeriodDayKind[9], 1);  // a Saturday marked 1 stays 1
  EXPECT_EQ(noFlags1_, 0);
  m_.PeriodData[0].DayKind[7] = 4242;
  ASSERT_TRUE(period::SavePayPeriod(m_, &off_).Ok());
  EXPECT_EQ(ReadMonth(2007, 6).MonthData[0].DayKind[7], 4242);
  EXPECT_EQ(ReadMonth(2007, 6).MonthData[0].RosterSpareLong1[7], 3);
  EXPECT_EQ(Bytes("vem 2007 6.dat"), oldMonth);
  EXPECT_EQ(Bytes("mt 2007 6.dat"), oldFlags);
  EXPECT_FALSE(Bytes("mt20076.dat").empty());
}

TEST_F(PayPeriodTest, ReadsAPreviousMonthUnderItsOldNameForTheSave) {
  SetStaff({{3, 0}});
  WriteMonth(2007, 5, {3}, "vem 2007 5.dat");
  WriteMonth(2007, 6, {3});
  ASSERT_TRUE(Load(2007, 6, 20, Roster()).Ok());
  EXPECT_EQ(m_.PeriodData[0].DayKind[1], Tag(5, 21));
  m_.PeriodData[0].DayKind[1] = 5021;
  ASSERT_TRUE(period::SavePayPeriod(m_, &off_).Ok());
  const core::MonthState may = ReadMonth(2007, 5);
  ASSERT_EQ(may.RosterIds, (std::vector<int32_t>{3}));
  EXPECT_EQ(may.MonthData[0].DayKind[21], 5021);
  EXPECT_EQ(may.MonthData[0].DayKind[3], Tag(5, 3));  // the days outside the period kept
  EXPECT_EQ(may.MonthData[0].RosterSpareBlocks[0][3], 77);
}

TEST_F(PayPeriodTest, SaturdayRule) {
  SetStaff({{3, 0}});
  // June 2007: Saturdays 2, 9, 16, 23, 30; day 31 does not exist.
  core::MonthState flags;
  flags.MonthDayFlags[9] = 1;
  flags.MonthDayFlags[31] = 0;
  flags.MonthDayFlags[4] = 0;
  ASSERT_EQ(core::SaveDayFlags(folder_ / "mt20076.dat", flags), FileResult::Ok);
  ASSERT_TRUE(Load(2007, 6, 31, period::CalendarMonthOptions()).Ok());
  EXPECT_EQ(m_.PeriodDayKind[2], 2);
  EXPECT_EQ(m_.PeriodDayKind[9], 1);
  EXPECT_EQ(m_.PeriodDayKind[30], 2);
  EXPECT_EQ(m_.PeriodDayKind[31], 0);
  EXPECT_EQ(m_.PeriodDayKind[3], 0);  // a Sunday the file holds as a weekday
  EXPECT_EQ(m_.MonthDayFlags[16], 2);
}

TEST_F(PayPeriodTest, OneCalendarMonthWhateverTheClosingDay) {
  SetStaff({{3, 0}, {4, 0}});
  WriteMonth(2023, 5, {4});
  WriteMonth(2023, 6, {4});
  m_.PeriodIds = {77};
  m_.PeriodRowCount = 1;
  ASSERT_TRUE(Load(2023, 6, 20, period::CalendarMonthOptions()).Ok());
  EXPECT_EQ(m_.RosterIds, (std::vector<int32_t>{4, 3}));
  EXPECT_EQ(m_.PeriodIds, (std::vector<int32_t>{77}));
  EXPECT_EQ(m_.PeriodDays, 30);
  EXPECT_EQ(m_.PeriodData[0].DayKind[1], Tag(6, 1));
  EXPECT_EQ(m_.PeriodData[0].DayKind[30], Tag(6, 30));
  EXPECT_EQ(m_.PeriodData[0].DayKind[31], 0);
  EXPECT_EQ(m_.PeriodData[0].Slot(960), 0);
  EXPECT_EQ(m_.OffPeriodDayKind, (std::array<int16_t, 32>{}));
  // Nothing to save from a calendar-month view.
  EXPECT_EQ(period::SavePayPeriod(m_, nullptr).Status, FileResult::Missing);
}

TEST_F(PayPeriodTest, ThePreviousPayPeriodLeavesTheShownDayKindsAlone) {
  SetStaff({{3, 0}});
  WriteMonth(2023, 1, {3});
  WriteMonth(2023, 2, {3});
  WriteMonth(2023, 3, {3});
  ASSERT_TRUE(Load(2023, 3, 25, Roster()).Ok());
  const auto kinds = m_.PeriodDayKind;
  const auto offKinds = m_.OffPeriodDayKind;
  const int32_t days = m_.PeriodDays;
  period::PeriodOptions previous = period::PreviousPeriodOptions();
  previous.OffPeriodData = &off_;
  const period::PeriodResult r = Load(2023, 3, 25, previous);
  ASSERT_TRUE(r.Ok());
  // 26 January .. 25 February: 31 columns, columns 1..6 from January.
  EXPECT_EQ(r.Period.Columns(), 31);
  EXPECT_EQ(m_.PeriodData[0].DayKind[1], Tag(1, 26));
  EXPECT_EQ(m_.PeriodData[0].DayKind[7], Tag(2, 1));
  EXPECT_EQ(m_.PeriodData[0].DayKind[31], Tag(2, 25));
  EXPECT_EQ(off_[0].DayKind[25], Tag(1, 25));
  EXPECT_EQ(off_[0].DayKind[26], Tag(2, 26));
  EXPECT_EQ(m_.PeriodDayKind, kinds);
  EXPECT_EQ(m_.OffPeriodDayKind, offKinds);
  EXPECT_EQ(m_.PeriodDays, days);
  EXPECT_EQ(m_.CurYear, 2023);
  EXPECT_EQ(m_.CurMonth, 3);
  // Its load cannot be saved as if it were the shown period.
  EXPECT_EQ(period::SavePayPeriod(m_, &off_).Status, FileResult::Missing);
}

// ------------------------------------------------------------ damaged files and failures

TEST_F(PayPeriodTest, ADamagedFileLoadsAsMissingButBlocksTheSave) {
  struct DamageCase {
    std::string file;
    std::string bytes;
  };
  const DamageCase cases[] = {
      {"vem20236.dat", "3\r\n5\r\n"},
      {"vem20235.dat", "\"x\"\r\n"},
      {"mt20236.dat", "1\r\n1\r\n"},
      {"mt20235.dat", "1\r\n\"x\"\r\n"},
  };
  SetStaff({{5, 0}});
  for (const DamageCase& c : cases) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    WriteMonth(2023, 5, {5});
    WriteMonth(2023, 6, {5});
    WriteFlags(2023, 5, 0);
    WriteFlags(2023, 6, 0);
    dir_.WriteBytes(fs::path("qxvemo") / "本店" / c.file, c.bytes);
    const period::PeriodResult r = Load(2023, 6, 15, Roster());
    EXPECT_EQ(r.Status, FileResult::Damaged) << c.file;
    EXPECT_EQ(r.File, c.file);
    EXPECT_EQ(m_.PeriodIds, (std::vector<int32_t>{5}));

    m_.UnsavedChanges = 0;
    const period::PeriodResult saved = period::SavePayPeriod(m_, &off_);
    EXPECT_EQ(saved.Status, FileResult::Damaged);
    EXPECT_EQ(QString::fromStdString(period::SaveProblemText(saved)),
              kDamagedSave.arg(QString::fromStdString(c.file)));
    EXPECT_EQ(m_.UnsavedChanges, 1);
    EXPECT_EQ(Bytes(c.file), c.bytes) << c.file;

    EXPECT_EQ(
        QString::fromStdString(period::DamagedLoadText(r)),
        QStringLiteral(
            "ファイル「%"
            "1」が壊れているため読み込めませんでした。\nこの期間のデータは保存できません。")
            .arg(QString::fromStdString(c.file)));
  }
}

// The first `n` values of a file, as a file.
std::string FirstValues(const std::string& bytes, size_t n) {
  size_t pos = 0;
  for (size_t i = 0; i < n; ++i) pos = bytes.find("\r\n", pos) + 2;
  return bytes.substr(0, pos);
}

// A month file cut inside pass 2 loads up to the cut for viewing, is named,
// and stays byte for byte; one that ends exactly after pass 1 is an earlier
// version's, which loads and saves as before.
TEST_F(PayPeriodTest, AMonthFileCutInsideItsTailIsNamedAndKeptWhileAnOlderOneSaves) {
  SetStaff({{5, 0}});
  const size_t pass1End = 1 + 466;
  for (size_t values : {pass1End + 7, pass1End}) {
    SCOPED_TRACE(values);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    WriteMonth(2023, 5, {5});
    WriteMonth(2023, 6, {5});
    const std::string cut = FirstValues(Bytes("vem20236.dat"), values);
    dir_.WriteBytes(fs::path("qxvemo") / "本店" / "vem20236.dat", cut);
    const period::PeriodResult r = Load(2023, 6, 15, Roster());
    // The planned kinds of pass 1 are there either way.
    ASSERT_EQ(m_.PeriodRowCount, 1);
    EXPECT_EQ(m_.PeriodData[0].DayKind[r.Period.ColumnOfDay(3)], Tag(6, 3));
    if (values == pass1End) {
      ASSERT_TRUE(r.Ok());
      EXPECT_TRUE(period::SavePayPeriod(m_, &off_).Ok());
      EXPECT_EQ(ReadMonth(2023, 6).MonthData[0].DayKind[3], Tag(6, 3));
      continue;
    }
    EXPECT_EQ(r.Status, FileResult::TailDamaged);
    EXPECT_EQ(r.File, "vem20236.dat");
    EXPECT_EQ(QString::fromStdString(period::DamagedLoadText(r)),
              QStringLiteral("ファイル「vem20236.dat」の後半が壊れているため、途中までし"
                             "か読み込めませんでした。\nこの期間のデータは保存できません。"));
    const period::PeriodResult saved = period::SavePayPeriod(m_, &off_);
    EXPECT_FALSE(saved.Ok());
    EXPECT_EQ(QString::fromStdString(period::SaveProblemText(saved)),
              kDamagedSave.arg("vem20236.dat"));
    EXPECT_EQ(Bytes("vem20236.dat"), cut);
  }
}

TEST_F(PayPeriodTest, AFileThatTurnedBadSinceTheLoadIsNotWrittenOver) {
  SetStaff({{5, 0}});
  for (const char* file : {"vem20235.dat", "vem20236.dat"}) {
    WriteMonth(2023, 5, {5});
    WriteMonth(2023, 6, {5});
    ASSERT_TRUE(Load(2023, 6, 15, Roster()).Ok());
    dir_.WriteBytes(fs::path("qxvemo") / "本店" / file, "2\r\n");
    const period::PeriodResult saved = period::SavePayPeriod(m_, &off_);
    EXPECT_EQ(saved.Status, FileResult::Damaged);
    EXPECT_EQ(QString::fromStdString(period::SaveProblemText(saved)), kDamagedSave.arg(file));
    EXPECT_EQ(Bytes(file), "2\r\n");
    // The screen's roster is still the one it loaded.
    EXPECT_EQ(m_.RosterIds, (std::vector<int32_t>{5})) << file;
    EXPECT_EQ(m_.RosterCount, 1) << file;
    EXPECT_EQ(m_.MonthData.size(), 1u) << file;
  }
}

TEST_F(PayPeriodTest, AFailedWriteIsReportedAndLeavesTheChangesUnsaved) {
  SetStaff({{5, 0}});
  WriteMonth(2023, 5, {5});
  ASSERT_TRUE(Load(2023, 6, 15, Roster()).Ok());
  // A folder in the month file's place: the file cannot be replaced.
  dir_.WriteBytes("qxvemo/本店/vem20236.dat/x", "x");
  m_.UnsavedChanges = 0;
  const period::PeriodResult r = period::SavePayPeriod(m_, &off_);
  EXPECT_EQ(r.Status, FileResult::WriteFailed);
  EXPECT_EQ(r.File, "vem20236.dat");
  EXPECT_EQ(QString::fromStdString(period::SaveProblemText(r)), kWriteFailed.arg("vem20236.dat"));
  EXPECT_EQ(m_.UnsavedChanges, 1);
}

TEST_F(PayPeriodTest, ADepartmentNameThatIsNoFolderReadsAndWritesNothing) {
  SetStaff({{5, 0}});
  m_.DeptNames = {"../外"};
  m_.PeriodIds = {5, 6};
  m_.PeriodRowCount = 2;
  EXPECT_EQ(Load(2023, 6, 15, Roster()).Status, FileResult::Missing);
  EXPECT_EQ(m_.RosterCount, 0);
  // No period row is left without its PeriodData row; the days are still named.
  EXPECT_EQ(m_.PeriodRowCount, 0);
  EXPECT_TRUE(m_.PeriodIds.empty());
  EXPECT_TRUE(m_.PeriodData.empty());
  EXPECT_EQ(m_.PeriodDays, 31);
  EXPECT_EQ(m_.PeriodDayMonth[1], 5);
  EXPECT_EQ(m_.PeriodDayNum[1], 16);
  EXPECT_EQ(period::SavePayPeriod(m_, &off_).Status, FileResult::Missing);
  EXPECT_FALSE(fs::exists(dir_.Drive() / "外"));
}

}  // namespace

TEST(PeriodTitle, OneTitleForEveryListPrintAndExport) {
  EXPECT_EQ(period::PeriodCaption("本店", 2007, 3, true), "本店  ：  2007 年  2 月～ 3 月");
  EXPECT_EQ(period::PeriodCaption("本店", 2007, 1, true),
            "本店  ：  2006 年  12 月～ 2007 年  1 月");
  EXPECT_EQ(period::PeriodCaption("本店", 2007, 3, false), "本店  ：  2007 年  3 月");
  EXPECT_EQ(period::PeriodText(2007, 3, false) + "分", " 2007 年  3 月分");
  for (const int day : {0, 31}) EXPECT_FALSE(period::SpansTwoMonths(day));
  for (const int day : {1, 20, 30}) EXPECT_TRUE(period::SpansTwoMonths(day));
}
