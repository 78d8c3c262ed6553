#include "period/MonthJoin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/FileBounds.h"
#include "core/files/MonthFile.h"
#include "platform/FileSystem.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using core::FileResult;
using core::MonthState;
using core::RosterRecord;

std::string ReadBytes(const fs::path& p) {
  std::string s;
  platform::ReadWholeFile(p, s, core::LargestFileSize(p.filename().string()));
  return s;
}

std::vector<core::StaffRecord> Staff() {
  core::StaffRecord s;
  s.StaffId = 5;
  s.StaffName = "山田";
  return {s};
}

// November: 山田 (5) on rows 1 and 3, his 24 to 26 Nov on the first, 26 and
// 27 Nov on the later (26 Nov differently); 9, known to no staff list, on
// rows 2 and 4 with a day each.
MonthState November() {
  MonthState m;
  for (const int32_t id : {5, 9, 5, 9}) core::AppendRosterRow(m, id);
  for (const int d : {24, 25, 26}) m.MonthData[0].DayKind[d] = 1;
  m.MonthData[2].DayKind[26] = 2;
  m.MonthData[2].DayKind[27] = 2;
  m.MonthData[1].CardInHour[3] = 9;
  m.MonthData[3].CardInHour[4] = 9;
  return m;
}

const std::string kJoinedText =
    "2026年11月のシフトに同じ人が複数の行で登録されていたため、1行にまとめました。\n"
    "山田（11月26日は行ごとに内容が違ったため、後の行の内容にしました）\n"
    "ID 9";

class MonthJoinTest : public ::testing::Test {
 protected:
  test::TempDataDir dir_;
  fs::path File() { return dir_.Drive() / "vem202611.dat"; }
};

// A month read for use comes out with each person on one row and is written
// so at once, told once; the next read finds one row each and tells nothing.
TEST_F(MonthJoinTest, AJoinedMonthIsWrittenBackAndToldOnce) {
  ASSERT_EQ(core::SaveMonthData(File(), November()), FileResult::Ok);
  MonthState m;
  period::JoinedMonth joined;
  core::MonthFileSeen seen;
  ASSERT_EQ(period::ReadMonthForUse(File(), 2026, 11, m, joined, &seen), FileResult::Ok);
  EXPECT_EQ(m.RosterIds, (std::vector<int32_t>{5, 9}));
  EXPECT_EQ(m.MonthData[0].DayKind[26], 2);
  EXPECT_EQ(m.MonthData[0].DayKind[24], 1);
  EXPECT_EQ(m.MonthData[0].DayKind[27], 2);
  EXPECT_EQ(period::JoinedRowsText(Staff(), {joined}), kJoinedText);
  EXPECT_EQ(joined.Written, FileResult::Ok);
  // The file is exactly what the writer writes of the joined month.
  ASSERT_EQ(core::SaveMonthData(dir_.Drive() / "want.dat", m), FileResult::Ok);
  EXPECT_EQ(ReadBytes(File()), ReadBytes(dir_.Drive() / "want.dat"));
  EXPECT_TRUE(core::UnchangedSinceLoad(File(), seen, m.RosterCount));

  MonthState again;
  ASSERT_EQ(period::ReadMonthForUse(File(), 2026, 11, again, joined), FileResult::Ok);
  EXPECT_TRUE(again == m);
  EXPECT_EQ(period::JoinedRowsText(Staff(), {joined}), "");
}

// What writes nothing: a month with everyone once (the file keeps its
// identity), a damaged tail (joined for viewing only), and a write that
// fails, which is told and keeps the file as it was.
TEST_F(MonthJoinTest, WhatIsNotWrittenBackKeepsTheFileAsItWas) {
  MonthState once;
  for (const int32_t id : {5, 9}) core::AppendRosterRow(once, id);
  once.MonthData[0].DayKind[3] = 7;
  ASSERT_EQ(core::SaveMonthData(dir_.Drive() / "once.dat", once), FileResult::Ok);
  ASSERT_EQ(core::SaveMonthData(dir_.Drive() / "twice.dat", November()), FileResult::Ok);
  const std::string twice = ReadBytes(dir_.Drive() / "twice.dat");
  const struct Case {
    const char* what;
    std::string bytes;
    bool blocked;  // a folder stands where the writer puts its new file
    FileResult read;
    std::string text;
  } cases[] = {
      {"everyone once", ReadBytes(dir_.Drive() / "once.dat"), false, FileResult::Ok, ""},
      {"a damaged tail", twice.substr(0, twice.size() - 9), false, FileResult::TailDamaged, ""},
      {"a failed write", twice, true, FileResult::Ok,
       kJoinedText + "\nファイル（vem202611.dat）に書き込めなかったため、ファイルは元のままです。"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::WriteFileAtomically(File(), c.bytes)) << c.what;
    const fs::path blocker = dir_.Drive() / ".vem202611.dat.tmp";
    if (c.blocked) dir_.WriteBytes(".vem202611.dat.tmp/x", "x");
    const platform::FileIdentity before = platform::IdentityOf(File());
    MonthState m;
    period::JoinedMonth joined;
    EXPECT_EQ(period::ReadMonthForUse(File(), 2026, 11, m, joined), c.read) << c.what;
    EXPECT_EQ(ReadBytes(File()), c.bytes) << c.what;
    EXPECT_TRUE(platform::IdentityOf(File()) == before) << c.what;
    const std::string text = period::JoinedRowsText(Staff(), {joined});
    EXPECT_EQ(text.substr(0, c.text.size()), c.text) << c.what;
    EXPECT_EQ(text.empty(), c.text.empty()) << c.what;
    if (c.read == FileResult::Ok) EXPECT_EQ(m.RosterCount, 2) << c.what;
    std::error_code ec;
    fs::remove(blocker / "x", ec);
    fs::remove(blocker, ec);
  }
}

}  // namespace
