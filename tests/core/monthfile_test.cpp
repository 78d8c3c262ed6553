#include "core/files/MonthFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/FileBounds.h"
#include "platform/FileSystem.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using core::FileResult;
using core::MonthState;
using core::RosterRecord;

const fs::path kGolden = fs::path(QXVEMO_TEST_DATA) / "period_vem_golden.dat";

// The values of the golden file: row i, day d, Integer block n.
int16_t Value(int i, int d, int n) {
  return static_cast<int16_t>((i * 37 + d * 5 + n * 3) % 61 - ((d + n) % 7 == 0 ? 5 : 0));
}

MonthState GoldenMonth() {
  MonthState m;
  const int32_t ids[] = {7, 40000};
  for (int i = 0; i < 2; ++i) {
    RosterRecord& r = m.MonthData[static_cast<size_t>(core::AppendRosterRow(m, ids[i]))];
    for (int d = 1; d <= 31; ++d) {
      r.DayKind[d] = 100 * (i + 1) + d;
      r.RosterSpareLong1[d] = -d;
      r.RosterSpareLong2[d] = 70000 + d * (i + 1);
      for (int n = 6; n <= 29; ++n) r.IntBlock(n)[d] = Value(i, d, n);
      for (int c = 0; c < 8; ++c) r.HandEdited[d][c] = (d + c + i) % 5 == 0;
    }
    r.ClockInHour = static_cast<int16_t>(8 + i);
    r.ClockInMinute = static_cast<int16_t>(30 + i);
    r.ClockStateValue = static_cast<int16_t>(1 + i);
  }
  return m;
}

std::string ReadBytes(const fs::path& p) {
  std::string s;
  platform::ReadWholeFile(p, s, core::LargestFileSize(p.filename().string()));
  return s;
}

// The first `values` lines of the golden file.
std::string Cut(size_t values) {
  const std::string all = ReadBytes(kGolden);
  size_t pos = 0;
  for (size_t i = 0; i < values; ++i) pos = all.find("\r\n", pos) + 2;
  return all.substr(0, pos);
}

class MonthFileTest : public ::testing::Test {
 protected:
  test::TempDataDir dir_;
  fs::path File(const std::string& name = "vem20076.dat") { return dir_.Drive() / name; }
};

TEST_F(MonthFileTest, WritesTheGoldenFileAndReadsItBack) {
  const MonthState golden = GoldenMonth();
  ASSERT_EQ(core::SaveMonthData(File(), golden), FileResult::Ok);
  EXPECT_EQ(ReadBytes(File()), ReadBytes(kGolden));

  MonthState loaded;
  ASSERT_EQ(core::LoadMonthData(kGolden, loaded), FileResult::Ok);
  EXPECT_EQ(loaded.RosterCount, 2);
  EXPECT_EQ(loaded.RosterIds, (std::vector<int32_t>{7, 40000}));
  EXPECT_TRUE(loaded.MonthData == golden.MonthData);
}

TEST_F(MonthFileTest, OneRowHoldsTheCountTheIdAndTheRest) {
  MonthState m;
  core::AppendRosterRow(m, 12);
  ASSERT_EQ(core::SaveMonthData(File(), m), FileResult::Ok);
  const std::string bytes = ReadBytes(File());
  size_t lines = 0;
  for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2))
    ++lines;
  EXPECT_EQ(lines, 1090u);
  EXPECT_EQ(bytes.substr(0, 7), "1\r\n12\r\n");
}

// A file cut after a pass loads the passes before it and leaves the rest 0;
// a file cut inside its head (count and pass 1) is damaged.
TEST_F(MonthFileTest, CutFilesLoadTheirEarlierPasses) {
  const MonthState golden = GoldenMonth();
  const size_t head = 1 + 2 * 466;
  struct Cutting {
    size_t values;
    FileResult result;
    int passes;  // complete passes loaded
  };
  const Cutting cuts[] = {
      {0, FileResult::Damaged, 0},           {1, FileResult::Damaged, 0},
      {head - 1, FileResult::Damaged, 0},    {head, FileResult::Ok, 1},
      {head + 248, FileResult::Ok, 2},       {head + 496, FileResult::Ok, 3},
      {head + 744, FileResult::Ok, 4},       {head + 750, FileResult::Ok, 5},
      {head + 750 + 496, FileResult::Ok, 6},
  };
  for (const Cutting& c : cuts) {
    dir_.WriteBytes("cut.dat", Cut(c.values));
    MonthState m;
    core::AppendRosterRow(m, 99);  // something that must not survive
    ASSERT_EQ(core::LoadMonthData(File("cut.dat"), m), c.result) << c.values;
    if (c.result != FileResult::Ok) {
      EXPECT_EQ(m.RosterCount, 0);
      EXPECT_TRUE(m.MonthData.empty());
      continue;
    }
    ASSERT_EQ(m.RosterCount, 2);
    for (int i = 0; i < 2; ++i) {
      const RosterRecord& got = m.MonthData[static_cast<size_t>(i)];
      const RosterRecord& want = golden.MonthData[static_cast<size_t>(i)];
      EXPECT_EQ(got.DayKind, want.DayKind);
      EXPECT_EQ(got.RosterSpareLong2, want.RosterSpareLong2);
      for (int n : {6, 7, 8, 9, 14, 21}) EXPECT_EQ(got.IntBlock(n), want.IntBlock(n));
      auto expectPass = [&](int pass, bool loaded) {
        const std::vector<int> blocks[] = {{22, 23, 24, 25}, {26, 27, 28, 29}, {10, 11, 12, 13}};
        for (int n : blocks[pass - 2])
          EXPECT_EQ(got.IntBlock(n), loaded ? want.IntBlock(n) : core::DayInts{})
              << "cut " << c.values << " block " << n;
      };
      expectPass(2, c.passes >= 2);
      expectPass(3, c.passes >= 3);
      expectPass(4, c.passes >= 4);
      EXPECT_EQ(got.ClockStateValue, c.passes >= 5 ? want.ClockStateValue : 0);
      EXPECT_EQ(got.HandEdited == want.HandEdited, c.passes >= 6);
      EXPECT_EQ(got.ClockStateCopies, (std::array<int16_t, 6>{}));
    }
  }
}

// A file that ends inside a pass of its tail, or holds a value there that
// cannot be read, was damaged, not written by an earlier version: it loads
// up to the damage for viewing and says so.
TEST_F(MonthFileTest, TailCutInsideAPassOrUnreadableIsDamageKeepingWhatWasRead) {
  const size_t head = 1 + 2 * 466;
  dir_.WriteBytes("cut.dat", Cut(head + 10));
  MonthState m;
  ASSERT_EQ(core::LoadMonthData(File("cut.dat"), m), FileResult::TailDamaged);
  ASSERT_EQ(m.RosterCount, 2);
  const RosterRecord& row = m.MonthData[0];
  EXPECT_EQ(row.CardInHour[1], Value(0, 1, 22));
  EXPECT_EQ(row.CardInHour[3], Value(0, 3, 22));
  EXPECT_EQ(row.CardInMinute[3], Value(0, 3, 23));
  EXPECT_EQ(row.CardOutHour[3], 0);  // value 11 of the pass

  for (size_t cut : {head + 248 + 1, head + 744 + 3, head + 750 + 495}) {
    dir_.WriteBytes("cut.dat", Cut(cut));
    EXPECT_EQ(core::LoadMonthData(File("cut.dat"), m), FileResult::TailDamaged) << cut;
  }

  // A whole file with text where pass 5 holds a clock state.
  const std::string bytes =
      Cut(head + 744) + "\"x\"\r\n" + ReadBytes(kGolden).substr(Cut(head + 745).size());
  dir_.WriteBytes("bad.dat", bytes);
  ASSERT_EQ(core::LoadMonthData(File("bad.dat"), m), FileResult::TailDamaged);
  EXPECT_EQ(m.MonthData[1].CardLeaveMinute, GoldenMonth().MonthData[1].CardLeaveMinute);
  EXPECT_EQ(m.MonthData[0].ClockStateValue, 0);
}

TEST_F(MonthFileTest, MissingAndDamagedFilesAreToldApart) {
  MonthState m = GoldenMonth();
  EXPECT_EQ(core::LoadMonthData(File("none.dat"), m), FileResult::Missing);
  EXPECT_EQ(m.RosterCount, 0);
  EXPECT_TRUE(m.RosterIds.empty());

  for (const char* bytes : {"", "-1\r\n", "abc\r\n", "2\r\n7\r\n\"x\"\r\n"}) {
    dir_.WriteBytes("bad.dat", bytes);
    m = GoldenMonth();
    EXPECT_EQ(core::LoadMonthData(File("bad.dat"), m), FileResult::Damaged) << bytes;
    EXPECT_EQ(m.RosterCount, 0);
  }
  // An empty month is a count of 0 and nothing else.
  dir_.WriteBytes("empty.dat", "0\r\n");
  EXPECT_EQ(core::LoadMonthData(File("empty.dat"), m), FileResult::Ok);
  EXPECT_EQ(m.RosterCount, 0);
}

TEST_F(MonthFileTest, LoadingAnotherMonthLeavesNothingOfTheFirst) {
  MonthState m;
  ASSERT_EQ(core::LoadMonthData(kGolden, m), FileResult::Ok);
  // Month B: one row, written by an older version without the tail.
  MonthState b = GoldenMonth();
  b.RosterIds.resize(1);
  b.MonthData.resize(1);
  b.RosterCount = 1;
  ASSERT_EQ(core::SaveMonthData(File("full.dat"), b), FileResult::Ok);
  dir_.WriteBytes("b.dat", ReadBytes(File("full.dat")).substr(0, Cut(1 + 466).size()));
  ASSERT_EQ(core::LoadMonthData(File("b.dat"), m), FileResult::Ok);
  ASSERT_EQ(m.RosterCount, 1);
  EXPECT_EQ(m.MonthData[0].CardInHour, core::DayInts{});
  EXPECT_EQ(m.MonthData[0].ClockStateValue, 0);
  EXPECT_EQ(m.MonthData[0].DayKind, b.MonthData[0].DayKind);
}

TEST_F(MonthFileTest, IdsKeepAllThirtyTwoBits) {
  MonthState m;
  for (int32_t id : {32767, 32768, 65536, 2000000000}) core::AppendRosterRow(m, id);
  ASSERT_EQ(core::SaveMonthData(File(), m), FileResult::Ok);
  MonthState back;
  ASSERT_EQ(core::LoadMonthData(File(), back), FileResult::Ok);
  EXPECT_EQ(back.RosterIds, (std::vector<int32_t>{32767, 32768, 65536, 2000000000}));
  EXPECT_EQ(core::FindRosterRow(back, 65536), 2);
  EXPECT_EQ(core::FindRosterRow(back, 0), -1);
}

TEST_F(MonthFileTest, AppendingAfterTheCountWasResetStartsAfresh) {
  MonthState m = GoldenMonth();
  m.RosterCount = 0;  // as a screen empties the month
  EXPECT_EQ(core::FindRosterRow(m, 7), -1);
  EXPECT_EQ(core::AppendRosterRow(m, 5), 0);
  EXPECT_EQ(m.RosterIds, (std::vector<int32_t>{5}));
  EXPECT_TRUE(m.MonthData[0] == RosterRecord{});
}

// A month loaded from a file that holds exactly the writer's text of it,
// unchanged since and with no row appended, needs no write; any other file
// (another form of the same values, an older version's, one changed since
// the load) is left to the save, which writes what it must.
TEST_F(MonthFileTest, OnlyAFileReadAsWrittenAndUnchangedNeedsNoSave) {
  const std::string golden = ReadBytes(kGolden);
  const size_t head = 1 + 2 * 466;
  const std::string flag = "#TRUE#\r\n";
  const size_t lastFlag = golden.rfind(flag);
  ASSERT_NE(lastFlag, std::string::npos);
  const struct Case {
    const char* what;
    std::string bytes;
    bool unchanged;
  } cases[] = {
      {"the writer's text", golden, true},
      {"a blank line after it", golden + "\r\n", false},
      {"an end-of-file mark after it", golden + "\x1a", false},
      {"a leading zero in the tail", Cut(head + 2) + "0" + golden.substr(Cut(head + 2).size()),
       false},
      {"a flag as a number", golden.substr(0, lastFlag) + "1\r\n" +
                                 golden.substr(lastFlag + flag.size()),
       false},
      {"an older version's file", Cut(head + 744), false},
      {"a damaged tail", Cut(head + 745), false},
  };
  for (const Case& c : cases) {
    dir_.WriteBytes("vem20076.dat", c.bytes);
    MonthState m;
    core::MonthFileSeen seen;
    core::LoadMonthData(File(), m, seen);
    EXPECT_EQ(core::UnchangedSinceLoad(File(), seen, m.RosterCount), c.unchanged) << c.what;
    if (!c.unchanged) continue;
    // What a save would have written is indeed the file as it stands.
    ASSERT_EQ(core::SaveMonthData(File("again.dat"), m), FileResult::Ok);
    EXPECT_EQ(ReadBytes(File("again.dat")), c.bytes);
    // A row appended, or the file replaced since the load: a save must decide.
    EXPECT_FALSE(core::UnchangedSinceLoad(File(), seen, m.RosterCount + 1));
    ASSERT_TRUE(platform::WriteFileAtomically(File(), c.bytes));
    EXPECT_FALSE(core::UnchangedSinceLoad(File(), seen, m.RosterCount));
  }
  MonthState m;
  core::MonthFileSeen seen;
  EXPECT_EQ(core::LoadMonthData(File("none.dat"), m, seen), FileResult::Missing);
  EXPECT_FALSE(core::UnchangedSinceLoad(File("none.dat"), seen, 0));
}

// A save formats again only the rows that changed since the last one: after
// each change the file must hold exactly what a save that formats every row
// writes (a save on a new thread, which has formatted nothing yet).
TEST_F(MonthFileTest, SavingAgainAfterAChangeWritesWhatAFreshSaveWrites) {
  MonthState m = GoldenMonth();
  for (int32_t id : {11, 12, 13}) {
    RosterRecord& r = m.MonthData[static_cast<size_t>(core::AppendRosterRow(m, id))];
    r = m.MonthData[0];
    r.CardInHour[id - 10] = static_cast<int16_t>(id);
  }
  struct Change {
    const char* what;
    std::function<void(MonthState&)> apply;
  };
  const Change changes[] = {
      {"nothing", [](MonthState&) {}},
      {"a card time", [](MonthState& s) { s.MonthData[2].CardLeaveMinute[28] = 45; }},
      {"a planned Long", [](MonthState& s) { s.MonthData[0].DayKind[31] = 9999; }},
      {"a spare block", [](MonthState& s) { s.MonthData[1].RosterSpareBlocks[7][1] = -3; }},
      {"a planned back time", [](MonthState& s) { s.MonthData[3].PlanBackMinute[5] = 59; }},
      {"the clock state", [](MonthState& s) { s.MonthData[4].ClockStateValue = 3; }},
      {"a hand-edit flag", [](MonthState& s) { s.MonthData[4].HandEdited[9][7] = true; }},
      {"a memory-only slot", [](MonthState& s) { s.MonthData[1].ClockStateCopies[2] = 8; }},
      {"the change undone", [](MonthState& s) { s.MonthData[2].CardLeaveMinute[28] = 0; }},
      {"an ID", [](MonthState& s) { s.RosterIds[1] = 40001; }},
      {"two rows swapped",
       [](MonthState& s) {
         std::swap(s.MonthData[0], s.MonthData[3]);
         std::swap(s.RosterIds[0], s.RosterIds[3]);
       }},
      {"a row appended", [](MonthState& s) { core::AppendRosterRow(s, 99); }},
      {"the count lowered", [](MonthState& s) { s.RosterCount = 3; }},
      {"the count restored", [](MonthState& s) { s.RosterCount = 6; }},
      {"fewer IDs than rows", [](MonthState& s) { s.RosterIds.resize(4); }},
      {"a row removed",
       [](MonthState& s) {
         s.RosterIds = {7, 40001, 13};
         s.MonthData.erase(s.MonthData.begin() + 2, s.MonthData.end() - 1);
         s.RosterCount = 3;
       }},
      {"every row emptied", [](MonthState& s) { s.RosterCount = 0; }},
      {"a row again", [](MonthState& s) { s.RosterCount = 1; }},
  };
  // Other months are saved in between, as a period's save writes two months
  // and a third one may follow: each file still gets its own rows' text.
  MonthState other = GoldenMonth();
  other.MonthData[0].CardInHour[3] = 7;
  const auto expectFreshBytes = [&](const char* name, const MonthState& month, const char* what) {
    ASSERT_EQ(core::SaveMonthData(File(name), month), FileResult::Ok) << what;
    FileResult saved = FileResult::WriteFailed;
    std::thread([&] { saved = core::SaveMonthData(File("fresh.dat"), month); }).join();
    ASSERT_EQ(saved, FileResult::Ok) << what;
    const std::string again = ReadBytes(File(name));
    const std::string fresh = ReadBytes(File("fresh.dat"));
    const auto differ = std::mismatch(again.begin(), again.end(), fresh.begin(), fresh.end());
    EXPECT_TRUE(again == fresh) << what << " (" << name << "): from byte "
                                << (differ.first - again.begin());
  };
  int round = 0;
  for (const Change& c : changes) {
    c.apply(m);
    expectFreshBytes("again.dat", m, c.what);
    if (++round % 2 == 0) expectFreshBytes("before.dat", other, c.what);
    if (round % 5 == 0) expectFreshBytes("third.dat", GoldenMonth(), c.what);
    other.MonthData[1].CardOutMinute[round] = static_cast<int16_t>(round);
  }
  // The golden file itself, after all that.
  ASSERT_EQ(core::SaveMonthData(File(), GoldenMonth()), FileResult::Ok);
  EXPECT_EQ(ReadBytes(File()), ReadBytes(kGolden));
}

// A job's month reads give what LoadMonthData gives, for every file state;
// a file written since it was read is read again, and a month read for one
// period is still there for the next (the three used last are kept).
TEST_F(MonthFileTest, AJobsMonthReadsGiveWhatTheFilesHold) {
  const auto expectSame = [](const MonthState& got, const MonthState& want, const char* what) {
    EXPECT_EQ(got.RosterCount, want.RosterCount) << what;
    EXPECT_EQ(got.RosterIds, want.RosterIds) << what;
    EXPECT_TRUE(got.MonthData == want.MonthData) << what;
  };
  ASSERT_EQ(core::SaveMonthData(File("vem20074.dat"), GoldenMonth()), FileResult::Ok);
  MonthState may = GoldenMonth();
  may.MonthData[1].CardInHour[9] = 11;
  ASSERT_EQ(core::SaveMonthData(File("vem20075.dat"), may), FileResult::Ok);
  std::string cut = Cut(200);
  ASSERT_TRUE(platform::WriteFileAtomically(File("vem20076.dat"), cut));
  ASSERT_TRUE(platform::WriteFileAtomically(File("vem20077.dat"), "x\r\n"));

  core::MonthReads reads;
  // Each period reads its month, then the month before: 4, 5 (and 4), 6 (and 5), ...
  const char* order[] = {"vem20074.dat", "vem20075.dat", "vem20074.dat", "vem20076.dat",
                         "vem20075.dat", "vem20077.dat", "vem20076.dat", "vem20078.dat",
                         "vem20077.dat", "vem20074.dat"};
  for (const char* name : order) {
    MonthState want, got;
    got.RosterCount = 99;  // nothing of an earlier state stays
    const FileResult r = core::LoadMonthData(File(name), want);
    EXPECT_EQ(reads.Load(File(name), got), r) << name;
    expectSame(got, want, name);
  }

  // Written in between: the job reads what it wrote.
  may.MonthData[0].CardLeaveHour[3] = 21;
  ASSERT_EQ(core::SaveMonthData(File("vem20075.dat"), may), FileResult::Ok);
  MonthState got;
  EXPECT_EQ(reads.Load(File("vem20075.dat"), got), FileResult::Ok);
  expectSame(got, may, "after the write");
  // Changed by another program with the same size: still told apart.
  ASSERT_TRUE(platform::WriteFileAtomically(File("vem20076.dat"), cut.replace(0, 1, "1")));
  MonthState want;
  const FileResult r = core::LoadMonthData(File("vem20076.dat"), want);
  EXPECT_EQ(reads.Load(File("vem20076.dat"), got), r);
  expectSame(got, want, "another program's write");
}

// A month only read (the month before a period) is handed over as the job
// keeps it, not copied: read again unchanged, it is the same rows; a month
// loaded to be worked on gets rows of its own, whose changes the kept rows
// never see; a file written since is read again.
TEST_F(MonthFileTest, AJobHandsOverTheRowsItKeepsWithoutACopy) {
  ASSERT_EQ(core::SaveMonthData(File("vem20074.dat"), GoldenMonth()), FileResult::Ok);
  core::MonthReads reads;
  const auto first = reads.Read(File("vem20074.dat"));
  ASSERT_EQ(first->Result, FileResult::Ok);
  EXPECT_EQ(first->RosterIds, GoldenMonth().RosterIds);
  EXPECT_TRUE(first->MonthData == GoldenMonth().MonthData);
  EXPECT_EQ(reads.Read(File("vem20074.dat")), first);

  MonthState worked;
  ASSERT_EQ(reads.Load(File("vem20074.dat"), worked), FileResult::Ok);
  worked.MonthData[0].CardInHour[1] = 23;
  worked.RosterIds[1] = 777;
  EXPECT_TRUE(reads.Read(File("vem20074.dat"))->MonthData == GoldenMonth().MonthData);
  EXPECT_EQ(reads.Read(File("vem20074.dat"))->RosterIds, GoldenMonth().RosterIds);

  ASSERT_EQ(core::SaveMonthData(File("vem20074.dat"), worked), FileResult::Ok);
  const auto again = reads.Read(File("vem20074.dat"));
  EXPECT_NE(again, first);
  EXPECT_EQ(again->RosterIds, worked.RosterIds);
  EXPECT_EQ(again->MonthData[0].CardInHour[1], 23);
  // What was handed over before stays as it was read.
  EXPECT_TRUE(first->MonthData == GoldenMonth().MonthData);

  // A missing file is told as LoadMonthData tells it, and kept nowhere.
  EXPECT_EQ(reads.Read(File("vem20079.dat"))->Result, FileResult::Missing);
  EXPECT_EQ(reads.Read(File("vem20079.dat"))->RosterCount, 0);
}

// The last period of a job reads its closing month without keeping it: the
// months kept for the job stay, and the month is read as it is.
TEST_F(MonthFileTest, AMonthLoadedNotToBeKeptLeavesTheKeptMonthsAlone) {
  ASSERT_EQ(core::SaveMonthData(File("vem20074.dat"), GoldenMonth()), FileResult::Ok);
  core::MonthReads reads;
  const auto kept = reads.Read(File("vem20074.dat"));
  for (const char* name : {"vem20075.dat", "vem20076.dat", "vem20077.dat"}) {
    ASSERT_EQ(core::SaveMonthData(File(name), GoldenMonth()), FileResult::Ok);
    MonthState got;
    ASSERT_EQ(reads.Load(File(name), got, false), FileResult::Ok) << name;
    EXPECT_TRUE(got.MonthData == GoldenMonth().MonthData) << name;
    EXPECT_EQ(got.RosterIds, GoldenMonth().RosterIds) << name;
  }
  EXPECT_EQ(reads.Read(File("vem20074.dat")), kept);
  // A month kept before is still taken from what was kept.
  MonthState again;
  ASSERT_EQ(reads.Load(File("vem20074.dat"), again, false), FileResult::Ok);
  EXPECT_TRUE(again.MonthData == GoldenMonth().MonthData);
}

TEST_F(MonthFileTest, FindsTheFileRegardlessOfLetterCase) {
  ASSERT_EQ(core::SaveMonthData(File("VEM20076.DAT"), GoldenMonth()), FileResult::Ok);
  MonthState m;
  EXPECT_EQ(core::LoadMonthData(File("vem20076.dat"), m), FileResult::Ok);
  EXPECT_EQ(m.RosterCount, 2);
}

}  // namespace

namespace {

// A row of person `id` holding days `days`, each day's values telling the
// row (`tag`) and the day apart, through every value a file stores of a day.
RosterRecord RowWithDays(const std::vector<int>& days, int tag) {
  RosterRecord r;
  for (const int d : days) {
    r.DayKind[d] = tag * 100 + d;
    r.RosterSpareLong2[d] = tag;
    for (int n = 6; n <= 29; ++n) r.IntBlock(n)[d] = static_cast<int16_t>(tag + n);
    r.HandEdited[d][3] = true;
  }
  return r;
}

}  // namespace

// A person on several rows of a month comes out on one row, at the place of
// his first: every day any of them holds, the later row's day where two hold
// one day differently (those days told), the later row's clock state where
// it has one. The others keep their rows and order; a joined file is not as
// the writer writes it, and a job's month reads tell the same.
TEST_F(MonthFileTest, APersonOnSeveralRowsIsReadAsOneRowAtHisFirst) {
  const struct Case {
    const char* what;
    std::vector<int> first, later;          // days of his two rows (tag 1 and 2)
    std::vector<int> fromFirst, fromLater;  // where each joined day comes from
    std::vector<int> conflicts;
  } cases[] = {
      {"his days on his first row", {24, 25, 26}, {}, {24, 25, 26}, {}, {}},
      {"his days on his later row", {}, {2, 3}, {}, {2, 3}, {}},
      {"on both, one day in conflict", {2, 3, 9}, {3, 10}, {2, 9}, {3, 10}, {3}},
      {"one day the same on both", {5}, {5}, {5}, {}, {}},
  };
  for (const Case& c : cases) {
    MonthState file;
    core::AppendRosterRow(file, 5);
    file.MonthData[0] = RowWithDays(c.first, 1);
    core::AppendRosterRow(file, 6);
    file.MonthData[1] = RowWithDays({1, 2, 3}, 6);
    core::AppendRosterRow(file, 5);
    file.MonthData[2] = RowWithDays(c.later, 2);
    if (std::string(c.what) == "one day the same on both") file.MonthData[2] = file.MonthData[0];
    file.MonthData[2].ClockStateValue = 2;
    file.MonthData[2].ClockInHour = 9;
    core::AppendRosterRow(file, 7);
    file.MonthData[3] = RowWithDays({31}, 7);
    ASSERT_EQ(core::SaveMonthData(File(), file), FileResult::Ok);

    MonthState m;
    core::MonthFileSeen seen;
    ASSERT_EQ(core::LoadMonthData(File(), m, seen), FileResult::Ok) << c.what;
    EXPECT_EQ(m.RosterCount, 3) << c.what;
    EXPECT_EQ(m.RosterIds, (std::vector<int32_t>{5, 6, 7})) << c.what;
    EXPECT_TRUE(m.MonthData[1] == file.MonthData[1]) << c.what;
    EXPECT_TRUE(m.MonthData[2] == file.MonthData[3]) << c.what;
    RosterRecord want;
    for (const int d : c.fromFirst) core::CopyStoredDay(file.MonthData[0], want, d);
    for (const int d : c.fromLater) core::CopyStoredDay(file.MonthData[2], want, d);
    want.ClockStateValue = 2;
    want.ClockInHour = 9;
    EXPECT_TRUE(m.MonthData[0] == want) << c.what;
    ASSERT_EQ(seen.Joined.size(), 1u) << c.what;
    EXPECT_EQ(seen.Joined[0], (core::RowJoin{5, 2, c.conflicts})) << c.what;
    EXPECT_EQ(seen.Rows, 3) << c.what;
    EXPECT_FALSE(core::UnchangedSinceLoad(File(), seen, m.RosterCount)) << c.what;

    core::MonthReads reads;
    MonthState loaded;
    std::vector<core::RowJoin> joined;
    EXPECT_EQ(reads.Load(File(), loaded, true, &joined), FileResult::Ok);
    EXPECT_EQ(joined, seen.Joined) << c.what;
    EXPECT_TRUE(loaded.MonthData == m.MonthData) << c.what;
    EXPECT_EQ(reads.Read(File())->Joined, seen.Joined) << c.what;
    EXPECT_EQ(core::MonthReads::ReadOnce(File())->RosterIds, m.RosterIds) << c.what;
  }
}

// Three rows of one person, the last over the others; the join also holds
// in what a damaged tail leaves readable, and a file without a second row
// of anyone joins nothing.
TEST_F(MonthFileTest, EveryLaterRowOfAPersonGoesOverHisFirst) {
  MonthState file;
  for (const int tag : {1, 2, 3}) {
    core::AppendRosterRow(file, 40000);
    file.MonthData.back() = RowWithDays({tag, 10}, tag);
  }
  ASSERT_EQ(core::SaveMonthData(File(), file), FileResult::Ok);
  MonthState m;
  core::MonthFileSeen seen;
  ASSERT_EQ(core::LoadMonthData(File(), m, seen), FileResult::Ok);
  ASSERT_EQ(m.RosterIds, (std::vector<int32_t>{40000}));
  EXPECT_EQ(m.MonthData[0].DayKind[1], 101);
  EXPECT_EQ(m.MonthData[0].DayKind[2], 202);
  EXPECT_EQ(m.MonthData[0].DayKind[3], 303);
  EXPECT_EQ(m.MonthData[0].DayKind[10], 310);
  EXPECT_EQ(seen.Joined, (std::vector<core::RowJoin>{{40000, 3, {10}}}));

  std::string bytes = ReadBytes(File());
  ASSERT_TRUE(platform::WriteFileAtomically(File(), bytes.substr(0, bytes.size() - 5)));
  EXPECT_EQ(core::LoadMonthData(File(), m, seen), FileResult::TailDamaged);
  EXPECT_EQ(m.RosterIds, (std::vector<int32_t>{40000}));
  EXPECT_EQ(seen.Joined.size(), 1u);

  ASSERT_EQ(core::SaveMonthData(File(), GoldenMonth()), FileResult::Ok);
  EXPECT_EQ(core::LoadMonthData(File(), m, seen), FileResult::Ok);
  EXPECT_TRUE(seen.Joined.empty());
  EXPECT_TRUE(core::UnchangedSinceLoad(File(), seen, m.RosterCount));
}
