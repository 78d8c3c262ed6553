// The weekly schedule's data: the two mappings between planned times and
// hour marks, the week read from the month files and written back, and the
// two prints drawn from it (recorded operations).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "core/FileTexts.h"
#include "core/Holidays.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/MonthFile.h"
#include "platform/ui/PrintJob.h"
#include "roster/WeekPrints.h"
#include "roster/WeekSchedule.h"
#include "support/FolderFiles.h"
#include "support/TempDataDir.h"

namespace {

using core::FileResult;
using core::RosterRecord;
using platform::PrintOp;
using roster::HourMarks;

// QString::fromStdString reads its bytes as UTF-8, which the Japanese literals need before they
// can be compared with the text of a print operation. Plain ASCII such as "9" is passed to TextOp
// without it.
QString U8(const std::string& s) {
  return QString::fromStdString(s);
}

// Both ends of a run are included, so {9, 16} marks eight hours and stands for a plan of 9 to 17.
// Hours from 24 on belong to the next morning: 25 is 1時 of the following day.
HourMarks Marks(std::initializer_list<std::pair<int, int>> runs) {
  HourMarks m{};
  for (auto [from, to] : runs)
    for (int h = from; h <= to; ++h) m[static_cast<size_t>(h)] = true;
  return m;
}

// The four planned hours of one day in the order start, end of the first span, start of the
// second, end of the day. A day with one span keeps 0 in the two middle values, so {9, 0, 0, 17}
// is 9 to 17 without a break. The defaulted == lets EXPECT_EQ compare a whole day at once.
struct Planned {
  int in, goOut, back, out;
  bool operator==(const Planned&) const = default;
};

// Takes the hours alone; a test that cares about minutes has to check those fields itself.
Planned PlannedOf(const RosterRecord& r, int d) {
  return {r.PlanInHour[d], r.PlanOutHour[d], r.PlanBackHour[d], r.PlanLeaveHour[d]};
}

// Fills one day of a roster row, where d is the day of the month. The minutes of the two middle
// times are not touched, and the casts are there because the record keeps 16-bit values.
void Plan(RosterRecord& r, int d, Planned p, int inMinute = 0, int outMinute = 0) {
  r.PlanInHour[d] = static_cast<int16_t>(p.in);
  r.PlanOutHour[d] = static_cast<int16_t>(p.goOut);
  r.PlanBackHour[d] = static_cast<int16_t>(p.back);
  r.PlanLeaveHour[d] = static_cast<int16_t>(p.out);
  r.PlanInMinute[d] = static_cast<int16_t>(inMinute);
  r.PlanLeaveMinute[d] = static_cast<int16_t>(outMinute);
}

// ---------------------------------------------------------------- mappings

struct MarkCase {
  // Added to each failure message, since one loop runs through the whole table and a line number
  // alone would not tell which case failed.
  const char* what;
  HourMarks marks;
  Planned stored;
  const char* text;
  // Kept apart from marks because storing can lose something: a day holds two spans at most, so
  // the third run of 15 to 16 is gone when the day is shown again.
  HourMarks shownAgain;
};

// A stored end is the hour after the last mark, less 24 once it passes midnight: marks 22 to 28
// end at 29, stored as 5. The start of the first span stays as marked, even 25, while a second
// span's start is reduced too, so 26 is stored as 2. Reading back adds the 24 again where a time
// lies before the one it follows: 5 is less than 22 and becomes 29, which gives marks 22 to 28.
TEST(WeekMapping, MarksAreStoredAsWholeHoursAndShownAgain) {
  const MarkCase cases[] = {
      {"one run 9-16", Marks({{9, 16}}), {9, 0, 0, 17}, "9～17", Marks({{9, 16}})},
      {"two runs", Marks({{9, 11}, {13, 17}}), {9, 12, 13, 18}, "9～12 13～18",
       Marks({{9, 11}, {13, 17}})},
      {"three runs keep two", Marks({{8, 9}, {11, 12}, {15, 16}}), {8, 10, 11, 13},
       "8～10 11～13", Marks({{8, 9}, {11, 12}})},
      {"from 0時", Marks({{0, 2}}), {0, 0, 0, 3}, "0～3", Marks({{0, 2}})},
      {"into the next morning", Marks({{22, 28}}), {22, 0, 0, 5}, "22～5", Marks({{22, 28}})},
      {"the next morning only", Marks({{25, 27}}), {25, 0, 0, 4}, "25～4", Marks({{25, 27}})},
      {"second span the next morning", Marks({{22, 24}, {26, 28}}), {22, 1, 2, 5},
       "22～1 2～5", Marks({{22, 24}, {26, 28}})},
      // The second span starts before the first ends: the next morning too.
      {"early hours and the next morning", Marks({{0, 2}, {25, 27}}), {0, 3, 1, 4},
       "0～3 1～4", Marks({{0, 2}, {25, 27}})},
      {"marked up to 6時 of the next morning", Marks({{25, 30}}), {25, 0, 0, 7}, "25～7",
       Marks({{25, 30}})},
      {"nothing", Marks({}), {0, 0, 0, 0}, "0～0", Marks({})},
  };
  for (const MarkCase& c : cases) {
    RosterRecord r;
    // The day starts out with other hours and with minutes, so the check shows that StoreMarks
    // overwrites all of it. Had the minutes 30 and 45 been left in place, the sum below would be
    // 75; the "nothing" case likewise has to clear 3, 4, 5, 6 to zeros.
    Plan(r, 12, {3, 4, 5, 6}, 30, 45);
    roster::StoreMarks(c.marks, r, 12);
    EXPECT_EQ(PlannedOf(r, 12), c.stored) << c.what;
    EXPECT_EQ(r.PlanInMinute[12] + r.PlanOutMinute[12] + r.PlanBackMinute[12] +
                  r.PlanLeaveMinute[12],
              0)
        << c.what;
    const roster::PlannedDayView v = roster::ShowPlannedDay(r, 12);
    EXPECT_EQ(v.Text, c.text) << c.what;
    // The text separates two spans by a space and has no other space, so looking for one tells
    // what the flag should be.
    EXPECT_EQ(v.TwoSpans, std::string(c.text).find(' ') != std::string::npos) << c.what;
    EXPECT_EQ(v.Marks, c.shownAgain) << c.what;
  }
}

// Covers values that marks alone would not produce, such as minutes or an end before the start. An
// end exactly one hour before the start gives text but no marks, so 9 to 8 is not taken for 23
// hours. In the night with a break, 2, 3 and 6 become 26, 27 and 30, hence marks 22 to 25 and 27
// to 29.
TEST(WeekMapping, PlannedTimesFromTheRosterShowAsTheirHours) {
  struct Case {
    const char* what;
    Planned p;
    int inMinute, outMinute;
    const char* text;
    HourMarks marks;
  } cases[] = {
      {"minutes are not shown", {9, 0, 0, 17}, 30, 45, "9～17", Marks({{9, 16}})},
      // An end one hour before the start is no span into the next morning.
      {"9 to 8", {9, 0, 0, 8}, 0, 0, "9～8", Marks({})},
      {"8 to 7 as well", {8, 0, 0, 7}, 0, 0, "8～7", Marks({})},
      {"a night with a break", {22, 2, 3, 6}, 0, 0, "22～2 3～6", Marks({{22, 25}, {27, 29}})},
  };
  for (const Case& c : cases) {
    RosterRecord r;
    Plan(r, 3, c.p, c.inMinute, c.outMinute);
    const roster::PlannedDayView v = roster::ShowPlannedDay(r, 3);
    EXPECT_EQ(v.Text, c.text) << c.what;
    EXPECT_EQ(v.Marks, c.marks) << c.what;
  }
}

// 3 June 2007 is a Sunday. The three inputs cover the middle of the week and both its ends: Sunday
// has to map to itself and Saturday the 9th back by six days, not on to the next Sunday.
TEST(WeekMapping, TheWeekStartsOnTheSundayOnOrBeforeToday) {
  const int32_t wednesday = core::DayNumberOf(2007, 6, 6);
  const int32_t sunday = core::DayNumberOf(2007, 6, 3);
  EXPECT_EQ(roster::WeekStartOf(wednesday), sunday);
  EXPECT_EQ(roster::WeekStartOf(sunday), sunday);
  EXPECT_EQ(roster::WeekStartOf(core::DayNumberOf(2007, 6, 9)), sunday);
  EXPECT_EQ(roster::WeekCaption(sunday), "2007年6月3日 ～ 2007年6月9日");
  EXPECT_EQ(roster::DayCaption(sunday, 0), "2007年6月3日(日)");
  EXPECT_EQ(roster::DayCaption(sunday, 6), "2007年6月9日(土)");
  // The short form drops everything up to and including 月; the list print uses it for its day
  // headings.
  EXPECT_EQ(roster::AfterMonth(roster::DayCaption(sunday, 0)), "3日(日)");
}

// ---------------------------------------------------------------- month files

// 本店 with 山田 (1), 佐藤 (2), 鈴木 (3, left) and the week of 2007-06-03.
class WeekFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the table has to be on disk before LoadDepartments reads it. CurDept 0
    // then means 本店, the first name in the table, and that is the folder the month files below are
    // written to.
    test::WriteDepartmentTable(dir_.DataRoot(), {"本店", "支店"});
    ASSERT_EQ(core::LoadDepartments(core::GlobalFile(m_, "rozive.dat"), m_), FileResult::Ok);
    dir_.MakeDeptFolder("本店");
    m_.CurDept = 0;
    m_.Staff = {Person(1, "山田"), Person(2, "佐藤"), Person(3, "鈴木", 1)};
    w_.WeekStart = core::DayNumberOf(2007, 6, 3);
  }

  // A value other than 0 in left marks the person as having left, which keeps 鈴木 out of the rows
  // added from the staff list. He still appears where a month file already holds his id.
  static core::StaffRecord Person(int32_t id, const std::string& name, int16_t left = 0) {
    core::StaffRecord s;
    s.StaffId = id;
    s.StaffName = name;
    s.Retired = left;
    return s;
  }

  std::filesystem::path File(int y, int mo) const {
    return dir_.DataRoot() / "本店" / core::MonthFile(y, mo);
  }

  // Writes a month file with the rows in the given order, which is also the order the week shows
  // them in. A null fill leaves the row as AppendRosterRow made it. The ASSERT ends this helper
  // alone; the calling test runs on after a failure.
  void Write(int y, int mo, std::vector<std::pair<int32_t, std::function<void(RosterRecord&)>>> rows) {
    core::MonthState s;
    for (auto& [id, fill] : rows) {
      const int32_t r = core::AppendRosterRow(s, id);
      if (fill) fill(s.MonthData[static_cast<size_t>(r)]);
    }
    ASSERT_EQ(core::SaveMonthData(File(y, mo), s), FileResult::Ok);
  }

  // Uses EXPECT because a gtest ASSERT returns without a value and so cannot stand in a function
  // that returns one.
  core::MonthState Read(int y, int mo) const {
    core::MonthState s;
    EXPECT_EQ(core::LoadMonthData(File(y, mo), s), FileResult::Ok);
    return s;
  }

  // The raw file, for tests that must show it was not rewritten at all. The path is relative and
  // names the folder qxvemo itself, whereas File starts from DataRoot().
  std::string Bytes(int y, int mo) const {
    return dir_.ReadBytes(std::filesystem::path("qxvemo") / "本店" / core::MonthFile(y, mo));
  }

  // Marks hours h1..h2 of person row r on day i and saves, as one mouse edit does.
  std::vector<roster::WeekProblem> Edit(int i, int r, int h1, int h2, bool on = true) {
    // The save has to come before Hyouji, which builds the week again from the month files. The
    // problems of both calls are returned together, those of the save first, so an empty result
    // means that neither reported any.
    roster::MarkHours(w_, i, r, r, h1, h2, on);
    std::vector<roster::WeekProblem> p = roster::SaveWeekMonth(m_, w_);
    std::vector<roster::WeekProblem> shown = roster::Hyouji(m_, w_);
    p.insert(p.end(), shown.begin(), shown.end());
    return p;
  }

  // Must be declared before dir_, whose initializer takes it: members are built in the order of
  // declaration and destroyed in reverse, so the model also outlives the folder object.
  core::DataModel m_;
  test::TempDataDir dir_{m_};
  roster::WeekState w_;
};

// A month without a file is no problem to report: its rows come from the staff who have not left,
// with empty times. Showing and saving without an edit must not create the file; the first edit
// then writes the whole roster shown, not just the edited person.
TEST_F(WeekFiles, AMissingMonthShowsTheActiveEmployeesAndIsWrittenOnlyByAnEdit) {
  EXPECT_TRUE(roster::Hyouji(m_, w_).empty());
  for (const roster::WeekDay& day : w_.Days) {
    ASSERT_EQ(day.Rows.size(), 2u);
    EXPECT_EQ(day.Rows[0].Name, "山田");
    EXPECT_EQ(day.Rows[1].Shown.Text, "0～0");
  }
  // 100 and 0 are the values for a week without marks. With first above last, the range is empty,
  // and any real column lowers the one and raises the other.
  EXPECT_EQ(w_.FirstMarkedCol, 100);
  EXPECT_EQ(w_.LastMarkedCol, 0);
  EXPECT_TRUE(roster::SaveWeekMonth(m_, w_).empty());
  EXPECT_FALSE(std::filesystem::exists(File(2007, 6)));

  EXPECT_TRUE(Edit(3, 1, 9, 16).empty());  // 佐藤, Wednesday 6 June
  const core::MonthState s = Read(2007, 6);
  EXPECT_EQ(s.RosterIds, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(PlannedOf(s.MonthData[1], 6), (Planned{9, 0, 0, 17}));
  EXPECT_EQ(w_.Days[3].Rows[1].Shown.Text, "9～17");
  // A column is the hour plus 2: the first mark at 9 gives 11, the last at 16 gives 18.
  EXPECT_EQ(w_.FirstMarkedCol, 11);
  EXPECT_EQ(w_.LastMarkedCol, 18);
  EXPECT_EQ(roster::MarkCount(w_.Days[3], 11), 1);
  EXPECT_EQ(w_.DayEdited, (std::array<int16_t, 7>{}));
}

// Rows 1 and 2 hold plans that would not survive a trip through the marks: 9:30 to 17:45 would
// lose its minutes, and 9 to 8, which has no marks, would turn into zeros. Both come back
// unchanged only if the save stores the marks of edited rows and leaves the others as read. The
// edited row in turn keeps its DayKind.
TEST_F(WeekFiles, AnEditRewritesOnlyTheRowsItChanged) {
  Write(2007, 6, {{1, [](RosterRecord& r) { Plan(r, 6, {9, 0, 0, 17}, 30, 45); }},
                  {2, [](RosterRecord& r) { Plan(r, 6, {9, 0, 0, 8}); }},
                  {3, [](RosterRecord& r) { r.DayKind[6] = 11; }}});
  roster::Hyouji(m_, w_);
  ASSERT_EQ(w_.Days[3].Rows.size(), 3u);
  EXPECT_EQ(w_.Days[3].Rows[2].Name, "鈴木");  // in the file, though left
  EXPECT_TRUE(Edit(3, 2, 13, 14).empty());
  const core::MonthState s = Read(2007, 6);
  EXPECT_EQ(PlannedOf(s.MonthData[0], 6), (Planned{9, 0, 0, 17}));
  EXPECT_EQ(s.MonthData[0].PlanInMinute[6], 30);
  EXPECT_EQ(s.MonthData[0].PlanLeaveMinute[6], 45);
  EXPECT_EQ(PlannedOf(s.MonthData[1], 6), (Planned{9, 0, 0, 8}));
  EXPECT_EQ(PlannedOf(s.MonthData[2], 6), (Planned{13, 0, 0, 15}));
  EXPECT_EQ(s.MonthData[2].DayKind[6], 11);
}

TEST_F(WeekFiles, AMonthFileChangedSinceItWasReadIsReadAgain) {
  Write(2007, 6, {{1, [](RosterRecord& r) { Plan(r, 6, {9, 0, 0, 17}); }}});
  roster::Hyouji(m_, w_);
  EXPECT_EQ(w_.Days[3].Rows[0].Shown.Text, "9～17");
  Write(2007, 6, {{1, [](RosterRecord& r) { Plan(r, 6, {10, 0, 0, 12}); }}, {5, nullptr}});
  roster::Hyouji(m_, w_);
  // The new file holds ids 1 and 5, and 佐藤 is added after them, which makes three. Id 5 is not in
  // the staff list, so its row is kept under the name 名簿削除.
  ASSERT_EQ(w_.Days[3].Rows.size(), 3u);
  EXPECT_EQ(w_.Days[3].Rows[0].Shown.Text, "10～12");
  EXPECT_EQ(w_.Days[3].Rows[1].Name, "名簿削除");
}

// A file system keeps times coarsely: a file replaced within the same tick
// by one of the same size is another file all the same.
TEST_F(WeekFiles, AMonthFileReplacedWithTheSameSizeAndTimeIsReadAgain) {
  Write(2007, 6, {{1, [](RosterRecord& r) { Plan(r, 6, {9, 0, 0, 17}); }}});
  roster::Hyouji(m_, w_);
  EXPECT_EQ(w_.Days[3].Rows[0].Shown.Text, "9～17");
  const auto time = std::filesystem::last_write_time(File(2007, 6));
  const auto size = std::filesystem::file_size(File(2007, 6));
  Write(2007, 6, {{1, [](RosterRecord& r) { Plan(r, 6, {8, 0, 0, 16}); }}});
  // Putting the old time back, with the size asserted equal below, leaves nothing but the content
  // to tell the two files apart. A check by time and size alone would go on showing 9～17.
  std::filesystem::last_write_time(File(2007, 6), time);
  ASSERT_EQ(std::filesystem::file_size(File(2007, 6)), size);
  roster::Hyouji(m_, w_);
  EXPECT_EQ(w_.Days[3].Rows[0].Shown.Text, "8～16");
}

// Both days fall in June and are edited before a single save. Day 0 is the 3rd and day 6 the 9th;
// saving one must not start from a copy of the month that lacks the other.
TEST_F(WeekFiles, TwoEditedDaysOfOneMonthAreBothKept) {
  roster::Hyouji(m_, w_);
  roster::MarkHours(w_, 0, 0, 0, 9, 11, true);
  roster::MarkHours(w_, 6, 1, 1, 13, 17, true);
  EXPECT_TRUE(roster::SaveWeekMonth(m_, w_).empty());
  const core::MonthState s = Read(2007, 6);
  EXPECT_EQ(PlannedOf(s.MonthData[0], 3), (Planned{9, 0, 0, 12}));
  EXPECT_EQ(PlannedOf(s.MonthData[1], 9), (Planned{13, 0, 0, 18}));
}

// The week runs from 29 June to 5 July 2008: days 0 and 1 belong to June, days 2 to 6 to July. Row
// numbers therefore mean different people by month: June shows 佐藤, 山田, while July shows 名簿削除, 山田,
// 佐藤. In each month the rows of the file come first and the missing staff after them.
TEST_F(WeekFiles, AWeekOverTwoMonthsReadsEachDayFromItsOwnMonth) {
  w_.WeekStart = core::DayNumberOf(2008, 6, 29);
  Write(2008, 6, {{2, [](RosterRecord& r) { Plan(r, 30, {10, 0, 0, 12}); }}});
  Write(2008, 7, {{7, nullptr}, {1, [](RosterRecord& r) { Plan(r, 5, {8, 0, 0, 9}); }}});
  roster::Hyouji(m_, w_);
  EXPECT_EQ(w_.Days[1].Rows[0].Name, "佐藤");
  EXPECT_EQ(w_.Days[1].Rows[0].Shown.Text, "10～12");
  EXPECT_EQ(w_.Days[1].Rows[1].Name, "山田");
  EXPECT_EQ(w_.Days[2].Day, 1);
  EXPECT_EQ(w_.Days[2].Rows[0].Name, "名簿削除");
  EXPECT_EQ(w_.Days[6].Rows[1].Shown.Text, "8～9");
  EXPECT_EQ(w_.Days[6].Rows[2].Name, "佐藤");
  // The range covers the whole week, across both months: column 10 comes from 8時 on 5 July, column
  // 13 from 11時 on 30 June.
  EXPECT_EQ(w_.FirstMarkedCol, 10);
  EXPECT_EQ(w_.LastMarkedCol, 13);

  // An edit on 1 July writes July alone, with the rows the week showed.
  const std::string june = Bytes(2008, 6);
  EXPECT_TRUE(Edit(2, 2, 9, 9).empty());
  EXPECT_EQ(Bytes(2008, 6), june);
  EXPECT_EQ(Read(2008, 7).RosterIds, (std::vector<int32_t>{7, 1, 2}));
  EXPECT_EQ(PlannedOf(Read(2008, 7).MonthData[2], 1), (Planned{9, 0, 0, 10}));
}

// A week shown again with its month files unchanged takes both months as
// they were read, though the model was read over by the other month since.
TEST_F(WeekFiles, AWeekShownAgainShowsAndWritesEachMonthAsItsFileHoldsIt) {
  w_.WeekStart = core::DayNumberOf(2008, 6, 29);
  Write(2008, 6, {{2, [](RosterRecord& r) { Plan(r, 30, {10, 0, 0, 12}, 15, 45); }}});
  Write(2008, 7, {{7, nullptr}, {1, [](RosterRecord& r) { Plan(r, 5, {8, 0, 0, 9}); }}});
  roster::Hyouji(m_, w_);
  // Shown twice more without a change on disk, so that a mix-up of the two months that appears
  // only on a later pass is caught as well.
  for (int again = 0; again < 2; ++again) {
    EXPECT_TRUE(roster::Hyouji(m_, w_).empty());
    EXPECT_EQ(w_.Days[1].Rows[0].Shown.Text, "10～12");
    EXPECT_EQ(w_.Days[1].Rows[1].Name, "山田");
    EXPECT_EQ(w_.Days[6].Rows[1].Shown.Text, "8～9");
    EXPECT_EQ(w_.Days[6].Rows[0].Name, "名簿削除");
  }

  const std::string july = Bytes(2008, 7);
  EXPECT_TRUE(Edit(1, 1, 9, 9).empty());  // 山田, 30 June
  EXPECT_EQ(Bytes(2008, 7), july);
  const core::MonthState june = Read(2008, 6);
  // 山田 was shown in June without being in its file; editing him appends his row behind 佐藤, whose
  // minutes 15 and 45 must stay as they were.
  EXPECT_EQ(june.RosterIds, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(PlannedOf(june.MonthData[0], 30), (Planned{10, 0, 0, 12}));
  EXPECT_EQ(june.MonthData[0].PlanInMinute[30], 15);
  EXPECT_EQ(june.MonthData[0].PlanLeaveMinute[30], 45);
  EXPECT_EQ(PlannedOf(june.MonthData[1], 30), (Planned{9, 0, 0, 10}));
  EXPECT_EQ(w_.Days[6].Rows[1].Shown.Text, "8～9");
}

// A month that cannot be read still shows the staff with empty times, but an edit there is
// dropped: the flag goes back to 0, the marks vanish and the bytes on disk stay. This differs from
// a failed write, where the edit is kept.
TEST_F(WeekFiles, ADamagedMonthIsNamedOnceAndNeverWritten) {
  dir_.WriteBytes(std::filesystem::path("qxvemo") / "本店" / core::MonthFile(2007, 6), "x\r\n");
  std::vector<roster::WeekProblem> p = roster::Hyouji(m_, w_);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].Status, FileResult::Damaged);
  EXPECT_EQ(roster::WeekProblemText(p[0]), core::DamagedFileText("vem20076.dat", FileResult::Damaged));

  // An empty result here also shows that the damage, already reported by the first Hyouji, is not
  // reported again by the save or by the second one.
  EXPECT_TRUE(Edit(2, 0, 9, 12).empty());
  EXPECT_EQ(Bytes(2007, 6), "x\r\n");
  EXPECT_EQ(w_.DayEdited[2], 0);
  EXPECT_EQ(w_.Days[2].Rows[0].Shown.Text, "0～0");
  EXPECT_EQ(w_.FirstMarkedCol, 100);
}

// June's file at its 1,001 rows has no room for 佐藤: the week names him
// once, shows the rows the file holds, and an edit writes them back, 1,001.
TEST_F(WeekFiles, AFullMonthRosterNamesWhoFoundNoRoomOnceAndStaysReadable) {
  std::vector<std::pair<int32_t, std::function<void(RosterRecord&)>>> rows = {{1, nullptr}};
  // Ids from 5000 up match nobody in the staff list, so 山田 is the one known person in the file. 佐藤
  // is then the only active employee left without a row; 鈴木 has left and is not missed.
  for (int32_t id = 5000; rows.size() < 1001; ++id) rows.push_back({id, nullptr});
  Write(2007, 6, rows);
  std::vector<roster::WeekProblem> p = roster::Hyouji(m_, w_);
  ASSERT_EQ(p.size(), 1u);
  period::RosterCompletion sato;
  sato.NotAdded = {"佐藤"};
  EXPECT_EQ(roster::WeekProblemText(p[0]), period::NotAddedText(sato));
  EXPECT_EQ(w_.Days[3].Rows.size(), 1001u);
  EXPECT_TRUE(roster::Hyouji(m_, w_).empty());  // named once

  EXPECT_TRUE(Edit(3, 0, 9, 16).empty());
  const core::MonthState s = Read(2007, 6);
  EXPECT_EQ(s.RosterCount, 1001);
  EXPECT_EQ(PlannedOf(s.MonthData[0], 6), (Planned{9, 0, 0, 17}));
}

TEST_F(WeekFiles, AFailedWriteKeepsTheEditForTheNextSave) {
  Write(2007, 6, {{1, nullptr}, {2, nullptr}});
  roster::Hyouji(m_, w_);
  // A folder in the place of the temporary file: the month cannot be replaced.
  const std::filesystem::path block = dir_.DataRoot() / "本店" / ".vem20076.dat.tmp";
  // The entry inside makes the folder non-empty, so a plain remove of that name fails as well and
  // the save cannot get past it.
  std::filesystem::create_directories(block / "x");
  std::vector<roster::WeekProblem> p = Edit(4, 0, 9, 16);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].Status, FileResult::WriteFailed);
  EXPECT_EQ(p[0].File, "vem20076.dat");
  // The folder in the way is named.
  EXPECT_EQ(roster::WeekProblemText(p[0]),
            "ファイル「vem20076.dat」に保存できませんでした。\n"
            "ディスクの空き容量や書き込み禁止を確認してください。\n"
            "保存に使う名前のフォルダ（" + block.string() +
                "）があるため書き込めません。中を確認して、別の場所へ移すか削除してください。");
  // -1 means that the day still waits to be saved. The marks are still there although Edit ran
  // Hyouji after the failed save, so showing the week again must not replace unsaved marks with
  // the file's.
  EXPECT_EQ(w_.DayEdited[4], -1);
  EXPECT_EQ(w_.Days[4].Rows[0].Marks, Marks({{9, 16}}));
  EXPECT_EQ(w_.LastMarkedCol, 18);

  std::filesystem::remove_all(block);
  // The same edit is written without being marked again; the flag returns to 0 only now. Day 4 of
  // the week is 7 June, hence index 7 in the month's row.
  EXPECT_TRUE(roster::SaveWeekMonth(m_, w_).empty());
  EXPECT_EQ(w_.DayEdited[4], 0);
  EXPECT_EQ(PlannedOf(Read(2007, 6).MonthData[0], 7), (Planned{9, 0, 0, 17}));
}

// ---------------------------------------------------------------- prints

std::vector<const PrintOp*> OpsOf(const platform::PrintPage& page, PrintOp::Kind kind) {
  // Holds pointers into page.ops, in drawing order. They stay valid as long as the page lives and
  // its operations are not changed, so the job must outlive the result.
  std::vector<const PrintOp*> out;
  for (const PrintOp& op : page.ops)
    if (op.kind == kind) out.push_back(&op);
  return out;
}

// Returns the first operation whose text matches exactly, or null if there is none; the tests use
// null to show that something was not printed.
const PrintOp* TextOp(const platform::PrintPage& page, const QString& text) {
  for (const PrintOp* op : OpsOf(page, PrintOp::Kind::Text))
    if (op->text() == text) return op;
  return nullptr;
}

// The right end of the first horizontal line that starts at x 90, or -1 if the page has none. It
// shows how far the hour scale reaches.
double RuleEnd(const platform::PrintPage& page) {
  for (const PrintOp* op : OpsOf(page, PrintOp::Kind::Line))
    if (op->x1 == 90 && op->y1 == op->y2) return op->x2;
  return -1;
}

// A week of the given days: each row a name, planned times and their marks.
roster::WeekState Week(std::vector<std::vector<std::pair<std::string, Planned>>> days) {
  roster::WeekState w;
  w.WeekStart = core::DayNumberOf(2007, 6, 3);
  // A caller may give fewer than seven days; the rest become days with nobody.
  days.resize(7);
  for (int i = 0; i < 7; ++i) {
    // Ids start again at 1 on each day, so the same position on two days is the same person. The
    // list print, which matches rows by id, depends on that.
    int32_t id = 1;
    for (const auto& [name, p] : days[static_cast<size_t>(i)]) {
      RosterRecord r;
      Plan(r, 1, p);
      roster::WeekRow row;
      row.Id = id++;
      row.Name = name;
      // Text and marks come from the same mapping the program uses, by way of day 1 of a scratch
      // record, so a row cannot show one thing and mark another.
      row.Shown = roster::ShowPlannedDay(r, 1);
      row.Marks = row.Shown.Marks;
      w.Days[static_cast<size_t>(i)].Rows.push_back(row);
    }
    // Has to run once the day's rows are in place, because it works out the marked columns from
    // them; the prints take their hour scale from that range.
    roster::keisan(w, i);
  }
  return w;
}

// The rules end at 600 plus the number of columns times their width. Columns 11 to 19 are nine of
// 80, which gives 1320; 31 columns are narrowed to 44 and end at 1964. Few columns are not widened
// beyond 80, and without marks the rule stops at 600.
TEST(WeekPrintByDate, TheHourScaleSpansTheWeeksMarkedColumns) {
  struct Case {
    const char* what;
    Planned p;
    int first, last;
    double width, ruleEnd;
  } cases[] = {
      {"9時 to 17時", {9, 0, 0, 18}, 11, 19, 80, 1320},
      {"0時 to 6時 of the next morning", {0, 0, 0, 31}, 2, 32, 44, 1964},
      {"two columns", {9, 0, 0, 11}, 11, 12, 80, 760},
      {"one column", {9, 0, 0, 10}, 11, 11, 80, 680},
      {"no marks", {9, 0, 0, 8}, 100, 0, 80, 600},
  };
  for (const Case& c : cases) {
    roster::WeekState w = Week({{{"山田", c.p}}});
    EXPECT_EQ(w.FirstMarkedCol, c.first) << c.what;
    EXPECT_EQ(w.LastMarkedCol, c.last) << c.what;
    platform::PrintJob job;
    roster::PrintWeekByDate(job, w, "本店");
    ASSERT_EQ(job.Pages().size(), 1u) << c.what;
    const platform::PrintPage& page = job.Pages()[0];
    EXPECT_EQ(RuleEnd(page), c.ruleEnd) << c.what;
    const auto boxes = OpsOf(page, PrintOp::Kind::FilledBox);
    // One box is drawn per marked hour. Each case has one person and one unbroken span, so the
    // count equals the width of the range in columns; first above last stands for none.
    const size_t marked = c.first <= c.last ? static_cast<size_t>(c.last - c.first + 1) : 0;
    ASSERT_EQ(boxes.size(), marked) << c.what;
    // A plan without marks, 9 to 8, is still printed as text; it merely has no boxes.
    if (marked == 0) {
      EXPECT_EQ(TextOp(page, U8("9～8")) != nullptr, true) << c.what;
      continue;
    }
    EXPECT_EQ(boxes[0]->x1, 600) << c.what;
    EXPECT_EQ(boxes[0]->x2, 600 + c.width) << c.what;
    EXPECT_EQ(boxes[0]->color(), QColor(0, 0, 255)) << c.what;
    // Sunday: caption at line 0, hours at line 1, 山田 at line 2.
    EXPECT_DOUBLE_EQ(boxes[0]->y1, 345 + 45 * 2.3) << c.what;
    EXPECT_DOUBLE_EQ(boxes[0]->y2, 345 + 45 * 2.7) << c.what;
  }
}

TEST(WeekPrintByDate, HeadingHoursAndADayWithNobody) {
  roster::WeekState w = Week({{{"山田", {9, 0, 0, 18}}, {"佐藤", {0, 0, 0, 0}}}});
  platform::PrintJob job;
  roster::PrintWeekByDate(job, w, "本店");
  const platform::PrintPage& page = job.Pages()[0];
  const PrintOp* dept = TextOp(page, U8("本店"));
  ASSERT_NE(dept, nullptr);
  EXPECT_EQ(dept->x1, 100);
  EXPECT_EQ(dept->font().size, 12);
  // The title ends in a full-width space, which the exact match in TextOp needs.
  const PrintOp* title = TextOp(page, U8("2007年6月3日 ～ 2007年6月9日週間予定表　"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x1, 550);
  const PrintOp* sunday = TextOp(page, U8("2007年6月3日(日)"));
  ASSERT_NE(sunday, nullptr);
  EXPECT_EQ(sunday->y1, 350);
  EXPECT_EQ(sunday->font().size, 10);
  const PrintOp* nine = TextOp(page, "9");
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->x1, 620);
  EXPECT_EQ(nine->y1, 395);
  EXPECT_EQ(TextOp(page, U8("佐藤")), nullptr);  // 0～0 is left out
  EXPECT_EQ(TextOp(page, U8("9～18"))->x1, 400);

  // Monday, nobody: caption at line 4 (after 山田 and the empty line), its
  // hour line at 5 between two rules, dotted lines one line high.
  const PrintOp* monday = TextOp(page, U8("2007年6月4日(月)"));
  ASSERT_NE(monday, nullptr);
  EXPECT_EQ(monday->y1, 350 + 45 * 4);
  // x 600 is the left edge of the first hour column, so each day adds one dotted line here. Its
  // height tells how many lines the day takes below its caption.
  std::vector<double> dotted;
  for (const PrintOp* op : OpsOf(page, PrintOp::Kind::Line))
    if (op->drawStyle() == platform::DrawStyle::Dot && op->x1 == 600) dotted.push_back(op->y2 - op->y1);
  ASSERT_EQ(dotted.size(), 7u);
  EXPECT_EQ(dotted[0], 90);  // Sunday: the hour line and 山田
  EXPECT_EQ(dotted[1], 45);
  std::vector<double> rules;
  for (const PrintOp* op : OpsOf(page, PrintOp::Kind::Line))
    if (op->x1 == 90 && op->y1 == op->y2) rules.push_back(op->y1);
  // The hour line of the empty Monday is closed above and below, at 570 and 615, as it would be if
  // people followed.
  EXPECT_NE(std::find(rules.begin(), rules.end(), 345 + 45 * 5), rules.end());
  EXPECT_NE(std::find(rules.begin(), rules.end(), 345 + 45 * 6), rules.end());
}

TEST(WeekPrintByDate, ALongDayGoesOnOnTheNextPageUnderItsHourLine) {
  std::vector<std::pair<std::string, Planned>> many;
  for (int k = 0; k < 60; ++k) many.push_back({"人" + std::to_string(k), {9, 0, 0, 18}});
  roster::WeekState w = Week({many});
  platform::PrintJob job;
  roster::PrintWeekByDate(job, w, "本店");
  ASSERT_EQ(job.Pages().size(), 2u);
  // Lines 2..54 hold 53 people; 人53 opens page 2 under the heading and the hours.
  EXPECT_NE(TextOp(job.Pages()[0], U8("人52")), nullptr);
  const platform::PrintPage& next = job.Pages()[1];
  EXPECT_NE(TextOp(next, U8("本店")), nullptr);
  EXPECT_EQ(TextOp(next, "9")->y1, 350);
  EXPECT_EQ(TextOp(next, U8("人53"))->y1, 395);
}

// ---------------------------------------------------------------- list

std::vector<double> FrameBottoms(const platform::PrintPage& page) {
  // Collects the thick horizontal lines over the full width of the table. The one at 195 is the
  // top of the frame and is left out, so one value per page is expected.
  std::vector<double> ys;
  for (const PrintOp* op : OpsOf(page, PrintOp::Kind::Line))
    if (op->drawWidth() == 6 && op->x1 == 130 && op->x2 == 1845 && op->y1 == op->y2 && op->y1 != 195)
      ys.push_back(op->y1);
  return ys;
}

TEST(WeekListPrint, SeventeenLinesAPageInAFrameThatEndsAtTheLastLine) {
  std::vector<std::pair<std::string, Planned>> people;
  for (int k = 0; k < 18; ++k) people.push_back({"人" + std::to_string(k), {9, 0, 0, 17}});
  // Sunday and Saturday hold the same 18 ids, and the list still has 18 lines, not 36: a person
  // found on both days is listed once.
  roster::WeekState w = Week({people, {}, {}, {}, {}, {}, people});
  platform::PrintJob job;
  roster::priMain(job, w);
  ASSERT_EQ(job.Pages().size(), 2u);
  // The lines begin at 255 and are 30 high, so 17 of them end at 765, and the single one left for
  // page 2 ends at 285.
  EXPECT_EQ(FrameBottoms(job.Pages()[0]), (std::vector<double>{765}));
  EXPECT_EQ(FrameBottoms(job.Pages()[1]), (std::vector<double>{285}));
  const PrintOp* last = TextOp(job.Pages()[1], U8("人17"));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->x1, 150);
  EXPECT_EQ(last->y1, 260);
  const PrintOp* day = TextOp(job.Pages()[0], U8("3日(日)"));
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->x1, 430);
  EXPECT_EQ(day->y1, 200);
  EXPECT_NE(TextOp(job.Pages()[1], U8("2007年6月3日 ～ 2007年6月9日週間予定表　")), nullptr);
}

// Two spans are set in size 11 instead of 12, and they start at 428, a little left of the day
// heading's 430. A person without times keeps a line with the name, but 0～0 is not printed.
TEST(WeekListPrint, TwoSpansAreSmallerAndADayWithoutTimesStaysEmpty) {
  std::vector<std::pair<std::string, Planned>> day = {{"山田", {9, 12, 13, 18}},
                                                      {"佐藤", {9, 0, 0, 17}},
                                                      {"名簿削除", {0, 0, 0, 0}}};
  roster::WeekState w = Week({day, {}, {}, {}, {}, {}, day});
  platform::PrintJob job;
  roster::priMain(job, w);
  const platform::PrintPage& page = job.Pages()[0];
  const PrintOp* two = TextOp(page, U8("9～12 13～18"));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->font().size, 11);
  EXPECT_EQ(two->x1, 428);
  const PrintOp* one = TextOp(page, U8("9～17"));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->font().size, 12);
  EXPECT_EQ(one->y1, 290);
  EXPECT_NE(TextOp(page, U8("名簿削除")), nullptr);
  EXPECT_EQ(TextOp(page, U8("0～0")), nullptr);
}

TEST(WeekListPrint, AWeekOverTwoMonthsMatchesEachDayByPerson) {
  // June's roster: 山田 (1), 佐藤 (2); July's: 鈴木 (3), 佐藤 (2).
  roster::WeekState w;
  w.WeekStart = core::DayNumberOf(2008, 6, 29);
  // Like a row in Week, but with the id given by the caller, since here the two months list
  // different people at the same position.
  auto row = [](int32_t id, const char* name, Planned p) {
    RosterRecord r;
    Plan(r, 1, p);
    roster::WeekRow wr;
    wr.Id = id;
    wr.Name = name;
    wr.Shown = roster::ShowPlannedDay(r, 1);
    wr.Marks = wr.Shown.Marks;
    return wr;
  };
  // Row 0 is 山田 in June and 鈴木 in July. Matching by position would put 山田's 8～9 on 鈴木's line;
  // matching by id gives each a line of their own.
  for (int i = 0; i < 2; ++i)
    w.Days[static_cast<size_t>(i)].Rows = {row(1, "山田", {8, 0, 0, 9}), row(2, "佐藤", {10, 0, 0, 11})};
  for (int i = 2; i < 7; ++i)
    w.Days[static_cast<size_t>(i)].Rows = {row(3, "鈴木", {12, 0, 0, 13}), row(2, "佐藤", {14, 0, 0, 15})};
  platform::PrintJob job;
  roster::priMain(job, w);
  const platform::PrintPage& page = job.Pages()[0];
  // July's roster sets the order, and whoever is found only in June follows after it.
  EXPECT_EQ(TextOp(page, U8("鈴木"))->y1, 260);
  EXPECT_EQ(TextOp(page, U8("佐藤"))->y1, 290);
  EXPECT_EQ(TextOp(page, U8("山田"))->y1, 320);
  // 佐藤 in June and July, 山田 in June only, 鈴木 in July only.
  const std::pair<const char*, double> cells[] = {{"10～11", 290}, {"14～15", 290}, {"8～9", 320},
                                                  {"12～13", 260}};
  for (const auto& [text, y] : cells) {
    int found = 0;
    for (const PrintOp* op : OpsOf(page, PrintOp::Kind::Text))
      if (op->text() == U8(text)) {
        EXPECT_EQ(op->y1, y) << text;
        ++found;
      }
    // June covers two days of this week and July five, so 佐藤's line holds 10～11 twice and 14～15
    // five times, a full seven days.
    EXPECT_EQ(found, std::string(text) == "10～11" || std::string(text) == "8～9" ? 2 : 5) << text;
  }
  // Three people, so the frame ends at 345, after the third line.
  EXPECT_EQ(FrameBottoms(page), (std::vector<double>{285 + 30 * 2}));
}

}  // namespace
