/*
 * Checks how the 31 day flags of a month and the switch after them pass between the data model and
 * a department's monthly file. LoadOrBuildDayFlags reads the file if it exists and otherwise fills
 * the flags from the calendar and saves them; SaveDayFlags and LoadDayFlags do the plain writing
 * and reading. A missing file may be created, while a damaged one is reported and left as it is.
 * The department name must be in the model first, since the path is built from the department's
 * index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Paths.h"
#include "core/files/DayFlagFile.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using core::FileResult;

std::string Flags(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += std::to_string(v) + "\r\n";
  return s;
}

std::string ThirtyOne(int16_t value) {
  std::string s;
  for (int d = 1; d <= 31; ++d) s += std::to_string(value) + "\r\n";
  return s;
}

// The order of the members matters: dir_ is built from m_, and folder_ is made through dir_.
class DayFlagTest : public ::testing::Test {
 protected:
  core::DataModel m_;
  test::TempDataDir dir_{m_};
  fs::path folder_ = dir_.MakeDeptFolder("本店");
  void SetUp() override { m_.DeptNames = {"本店"}; }
  std::string Bytes(const std::string& name) {
    return dir_.ReadBytes(fs::path("qxvemo") / "本店" / name);
  }
};

TEST_F(DayFlagTest, SavesAndLoadsThirtyTwoValues) {
  // Slot 0 of MonthDayFlags is not written: 31 flags and the switch make the 32 lines.
  for (int d = 1; d <= 31; ++d) m_.MonthDayFlags[d] = static_cast<int16_t>(d % 3);
  m_.PlanToTimecardSaved = 1;
  ASSERT_EQ(core::SaveDayFlags(folder_ / "mt20076.dat", m_), FileResult::Ok);
  std::string expected;
  for (int d = 1; d <= 31; ++d) expected += std::to_string(d % 3) + "\r\n";
  EXPECT_EQ(Bytes("mt20076.dat"), expected + "1\r\n");

  core::MonthState back;
  ASSERT_EQ(core::LoadDayFlags(folder_ / "mt20076.dat", back), FileResult::Ok);
  EXPECT_EQ(back.MonthDayFlags, m_.MonthDayFlags);
  EXPECT_EQ(back.PlanToTimecardSaved, 1);
}

// Files built for months nobody has opened yet: Sundays and public holidays
// are 1, everything else (Saturdays and day 31 included) 0, the switch 0.
TEST_F(DayFlagTest, BuildsAMissingFileFromTheCalendar) {
  // holidays lists the days expected as 1. In September 2007 the 23rd is both a Sunday and the
  // autumnal equinox, so Monday the 24th is a substitute holiday and is listed too.
  struct MonthCase {
    int year, month;
    std::vector<int> holidays;
  };
  const MonthCase cases[] = {
      {2007, 6, {3, 10, 17, 24}},
      {2007, 5, {3, 4, 5, 6, 13, 20, 27}},
      {2007, 9, {2, 9, 16, 17, 23, 24, 30}},
      {2008, 2, {3, 10, 11, 17, 24}},
  };
  for (const MonthCase& c : cases) {
    // Values that no newly built month has, so a flag or switch left unset would show.
    m_.MonthDayFlags.fill(7);
    m_.PlanToTimecardSaved = 5;
    ASSERT_EQ(core::LoadOrBuildDayFlags(m_, 0, c.year, c.month), FileResult::Ok);
    const std::string name = core::DayFlagFile(c.year, c.month);
    EXPECT_EQ(m_.DataPath, (folder_ / name).string());
    std::string expected;
    // Runs to 31 in each month: February 2008 ends on the 29th, and its lines for 30 and 31 must
    // still be there as 0.
    for (int d = 1; d <= 31; ++d) {
      const bool holiday = std::find(c.holidays.begin(), c.holidays.end(), d) != c.holidays.end();
      EXPECT_EQ(m_.MonthDayFlags[d], holiday ? 1 : 0) << c.month << "/" << d;
      expected += holiday ? "1\r\n" : "0\r\n";
    }
    EXPECT_EQ(m_.PlanToTimecardSaved, 0);
    EXPECT_EQ(Bytes(name), expected + "0\r\n") << name;
  }
}

TEST_F(DayFlagTest, AnExistingFileIsReadAndNotRewritten) {
  // 31 flags without the switch: an older file; it loads with the switch 0.
  dir_.WriteBytes("qxvemo/本店/mt20076.dat", ThirtyOne(2));
  ASSERT_EQ(core::LoadOrBuildDayFlags(m_, 0, 2007, 6), FileResult::Ok);
  // 3 June 2007 is a Sunday, so the 2 shows that the calendar is not laid over a file that reads
  // well.
  EXPECT_EQ(m_.MonthDayFlags[3], 2);
  EXPECT_EQ(m_.PlanToTimecardSaved, 0);
  EXPECT_EQ(Bytes("mt20076.dat"), ThirtyOne(2));
}

// A file that exists but cannot be read is never written over: the caller is
// told, and sees the flags read with the calendar's holidays filled in.
TEST_F(DayFlagTest, AShortOrBrokenFileIsDamagedAndKept) {
  const std::string shortFile = Flags({2, 2, 2, 0, 0, 0, 0, 0, 0, 0});
  dir_.WriteBytes("qxvemo/本店/mt20076.dat", shortFile);
  EXPECT_EQ(core::LoadOrBuildDayFlags(m_, 0, 2007, 6), FileResult::Damaged);
  EXPECT_EQ(Bytes("mt20076.dat"), shortFile);
  EXPECT_EQ(m_.MonthDayFlags[1], 2);
  // The file gave this day a 2, which the calendar's 1 replaces; day 1, a Friday, keeps the 2 it
  // was read with.
  EXPECT_EQ(m_.MonthDayFlags[3], 1);   // Sunday
  EXPECT_EQ(m_.MonthDayFlags[17], 1);  // Sunday after the part read
  EXPECT_EQ(m_.MonthDayFlags[16], 0);

  dir_.WriteBytes("qxvemo/本店/mt20077.dat", "\"x\"\r\n");
  EXPECT_EQ(core::LoadDayFlags(folder_ / "mt20077.dat", m_), FileResult::Damaged);
  EXPECT_EQ(core::LoadDayFlags(folder_ / "mt20078.dat", m_), FileResult::Missing);
  // Nothing of June's flags is left after the two failed loads.
  EXPECT_EQ(m_.MonthDayFlags, (std::array<int16_t, 32>{}));
}

TEST_F(DayFlagTest, RefusesADepartmentNameThatIsNoFolderName) {
  // From the folder that holds the departments, ../x leads to x directly below the drive folder.
  // Index 3 lies past the single name. Both are turned away before anything is created.
  m_.DeptNames = {"../x"};
  EXPECT_EQ(core::LoadOrBuildDayFlags(m_, 0, 2007, 6), FileResult::Missing);
  EXPECT_EQ(core::LoadOrBuildDayFlags(m_, 3, 2007, 6), FileResult::Missing);
  EXPECT_FALSE(fs::exists(dir_.Drive() / "x"));
}

TEST_F(DayFlagTest, AFileThatCannotBeWrittenIsReported) {
  // A folder in the file's place cannot be replaced by a file.
  dir_.WriteBytes("qxvemo/本店/mt20076.dat/x", "x");
  EXPECT_EQ(core::LoadOrBuildDayFlags(m_, 0, 2007, 6), FileResult::WriteFailed);
  // The month can still be used in memory: the flags built from the calendar stay although the
  // save failed.
  EXPECT_EQ(m_.MonthDayFlags[3], 1);
}

}  // namespace
