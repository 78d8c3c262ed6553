// abc.dat, ttid.dat, tcdt.dat, opt.dat, kkjikan.dat and fkts.dat: the
// value positions and the partial files their readers must accept.
#include "core/files/GlobalFiles.h"

#include <gtest/gtest.h>

#include "core/files/BreakTableFiles.h"
#include "files1_samples.h"

namespace {

using core::FileResult;
using files1::Lines;

// Adds nothing to the fixture but a suite name of its own, which also goes into the folder names.
class GlobalFilesTest : public files1::TempFolderTest {};

// The 9 in third place is read past and comes back as 0, while the values after it keep their
// places: ChildMachine is the fourth line, not the third.
TEST_F(GlobalFilesTest, InstallInfoWritesZeroAsItsThirdValueWhateverWasRead) {
  WriteBytes(dir_ / "abc.dat", Lines({"39240", "7", "9", "1", "#TRUE#", "#FALSE#"}));
  core::InstallRecord r;
  ASSERT_EQ(core::LoadInstallInfo(dir_ / "abc.dat", r), FileResult::Ok);
  EXPECT_EQ(r.InstallSpare, 7);
  EXPECT_EQ(r.ChildMachine, 1);
  EXPECT_TRUE(r.PrintTimesInRoster);
  EXPECT_FALSE(r.PrintHalfMonth);
  ASSERT_EQ(core::SaveInstallInfo(dir_ / "abc.dat", r), FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "abc.dat"), Lines({"39240", "7", "0", "1", "#TRUE#", "#FALSE#"}));
}

// The other five lines are absent, and the reader still answers Ok and leaves those fields at 0
// and false.
TEST_F(GlobalFilesTest, InstallInfoWithOnlyItsDateIsAParentWithBothPrintOptionsOff) {
  WriteBytes(dir_ / "abc.dat", Lines({"39240"}));
  core::InstallRecord r;
  ASSERT_EQ(core::LoadInstallInfo(dir_ / "abc.dat", r), FileResult::Ok);
  EXPECT_EQ(r.InstallDate, 39240);
  EXPECT_EQ(r.ChildMachine, 0);
  EXPECT_FALSE(r.PrintTimesInRoster);
  EXPECT_FALSE(r.PrintHalfMonth);
}

TEST_F(GlobalFilesTest, IdCountersOfAShortFileLoadWhatItHoldsAndKeepTheRest) {
  WriteBytes(dir_ / "ttid.dat", Lines({"11", "12", "13", "14"}));
  // Starts from filled counters, so one that the four lines do not reach must still hold its
  // sample value, not 0.
  core::IdCounters c = files1::SampleIds();
  ASSERT_EQ(core::LoadIdCounters(dir_ / "ttid.dat", c), FileResult::Ok);
  const core::IdCounters s = files1::SampleIds();
  EXPECT_EQ(c.LastStaffId, 11);
  EXPECT_EQ(c.SpareIdCounter2, 12);
  EXPECT_EQ(c.SpareIdCounter3, 13);
  EXPECT_EQ(c.LastKindId, 14);
  EXPECT_EQ(c.SpareIdCounter5, s.SpareIdCounter5);
  EXPECT_EQ(c.LastDeptId, s.LastDeptId);
}

// An empty or unreadable ttid.dat must not pass for counters at 0: the
// start-up would then issue IDs that are already in use.
TEST_F(GlobalFilesTest, IdCountersFileWithoutAnyCounterIsDamaged) {
  // No bytes at all, a text where a number belongs, and a single empty line.
  for (const std::string& bytes : {std::string(), Lines({"\"abc\""}), std::string("\r\n")}) {
    WriteBytes(dir_ / "ttid.dat", bytes);
    core::IdCounters c = files1::SampleIds();
    EXPECT_EQ(core::LoadIdCounters(dir_ / "ttid.dat", c), FileResult::Damaged);
    // The caller's counters must also be left as they were when the load fails.
    EXPECT_EQ(c, files1::SampleIds());
  }
}

// 70,000 does not fit in 16 bits, and 2,000,000,000 is close to the 32-bit limit of 2,147,483,647.
TEST_F(GlobalFilesTest, IdCountersHoldThirtyTwoBitIds) {
  core::IdCounters c;
  c.LastStaffId = 2000000000;
  c.LastKindId = 70000;
  ASSERT_EQ(core::SaveIdCounters(dir_ / "ttid.dat", c), FileResult::Ok);
  core::IdCounters back;
  ASSERT_EQ(core::LoadIdCounters(dir_ / "ttid.dat", back), FileResult::Ok);
  EXPECT_EQ(back, c);
}

// The larger value is chosen counter by counter, not by taking one whole set. The first goes from
// 5 to the disk's 8, the third keeps its own 9 against 2, and the ninth is 7 on both sides.
TEST_F(GlobalFilesTest, MergedCountersTakeTheLargerValueEach) {
  core::IdCounters own{5, 0, 9, 100, 1, 2, 3, 4, 7};
  const core::IdCounters disk{8, 1, 2, 99, 1, 5, 0, 6, 7};
  core::TakeLargerIdCounters(own, disk);
  EXPECT_EQ(own, (core::IdCounters{8, 1, 9, 100, 1, 5, 3, 6, 7}));
}

// 5 rows of 4 give twenty values, with 1 to 4 from row 0 and 11 to 14 from row 1. The closing 2 is
// RoundingMode, the twenty-first value.
TEST_F(GlobalFilesTest, TimecardTableIsWrittenWithTheSecondIndexFastestThenTheRounding) {
  ASSERT_EQ(core::SaveTimecardSettings(dir_ / "tcdt.dat", files1::SampleTimecard()),
            FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "tcdt.dat"),
            Lines({"1",  "2",  "3",  "4",  "11", "12", "13", "14", "21", "22", "23",
                   "24", "31", "32", "33", "34", "41", "42", "43", "44", "2"}));
}

// Unlike ttid.dat, an empty opt.dat is no damage: the load answers Ok and the values set
// beforehand stay.
TEST_F(GlobalFilesTest, EmptyOptionsFileIsReadAndChangesNothing) {
  WriteBytes(dir_ / "opt.dat", "");
  core::OptionValues o{1.5f, 2};
  ASSERT_EQ(core::LoadOptions(dir_ / "opt.dat", o), FileResult::Ok);
  EXPECT_EQ(o, (core::OptionValues{1.5f, 2}));
}

// Six rows of hour, minute and break minutes. Row 1 therefore fills the fourth to sixth values: 6,
// 30, 45.
TEST_F(GlobalFilesTest, BreakTableHoldsEighteenValuesRowByRow) {
  core::BreakTable b;
  b.BreakTableHour[1] = 6;
  b.BreakTableMinute[1] = 30;
  b.BreakTableMinutes[1] = 45;
  ASSERT_EQ(core::SaveBreakTable(dir_ / "kkjikan.dat", b), FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "kkjikan.dat"), Lines({"0", "0", "0", "6", "30", "45", "0", "0", "0", "0",
                                                "0", "0", "0", "0", "0", "0", "0", "0"}));
}

// Saved with a capital J and loaded without it. On a file system that tells case apart, no file
// has the exact name asked for, so the reader has to search for it.
TEST_F(GlobalFilesTest, BreakTableIsFoundWhateverTheLetterCaseOfItsName) {
  ASSERT_EQ(core::SaveBreakTable(dir_ / "kkJikan.dat", files1::SampleBreaks()), FileResult::Ok);
  core::BreakTable b;
  ASSERT_EQ(core::LoadBreakTable(dir_ / "kkjikan.dat", b), FileResult::Ok);
  EXPECT_EQ(b, files1::SampleBreaks());
}

// Two fees in different columns fix the layout: fee [c][r] is value c * 41 + r, so [1][0] is value
// 41 and [4][34] is value 198.
TEST_F(GlobalFilesTest, TransferFeesAreWrittenColumnByColumn) {
  core::TransferFeeTable f;
  f.TransferFees[1][0] = 30000;
  f.TransferFees[4][34] = 432.5f;
  ASSERT_EQ(core::SaveTransferFees(dir_ / "fkts.dat", f), FileResult::Ok);
  const std::string bytes = Bytes(dir_ / "fkts.dat");
  std::vector<std::string> values;
  // Cuts the bytes at each CR LF; text after the last one would not be counted.
  for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    values.push_back(bytes.substr(start, end - start));
  // 6 columns of 41 rows. It has to be an ASSERT, since the lines below index into the list.
  ASSERT_EQ(values.size(), 246u);
  EXPECT_EQ(values[41], "30000");
  EXPECT_EQ(values[4 * 41 + 34], "432.5");
  // The other 246 - 2 = 244 fees must be written as a plain 0, so a fee written in a second place
  // would be noticed.
  EXPECT_EQ(std::count(values.begin(), values.end(), "0"), 244);
}

}  // namespace
