// kiroku<year><month>.dat and <year><month>kt.dat.
#include "core/files/ClockLogFiles.h"

#include "files2_TestFiles.h"
#include "platform/FileSystem.h"

namespace {

using core::ClockLogEntry;
using core::FileResult;
using core::TransferRecord;
using files2::Bytes;

// 7 June 2007 09:05, the button 再入.
const ClockLogEntry kJune7 = {17, 39240.0 + (9 * 60 + 5) / 1440.0, 7, 9, 5, 2};

class ClockLogFileTest : public files2::ScratchTest {};

// The first line is the number of entries; the six after it are the fields of the entry, in the
// order id, time, day, hour, minute, action. Each value stands on a line of its own ended by CR
// LF.
TEST_F(ClockLogFileTest, OneEntryIsSevenValuesAndReadsBack) {
  const auto path = dir_ / "kiroku20076.dat";
  ASSERT_EQ(core::SaveClockLog(path, {kJune7}), FileResult::Ok);
  EXPECT_EQ(Bytes(path), "1\r\n17\r\n39240.3784722222\r\n7\r\n9\r\n5\r\n2\r\n");
  std::vector<ClockLogEntry> log;
  ASSERT_EQ(core::LoadClockLog(path, log), FileResult::Ok);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].ClockLogEmpId, 17);
  // 545 minutes are 545/1440 = 0.37847222... of a day, which the file holds as 39240.3784722222,
  // about 2e-11 short. The time therefore compares within 1e-9, while the whole numbers compare
  // exactly.
  EXPECT_NEAR(log[0].ClockLogTime, kJune7.ClockLogTime, 1e-9);
  EXPECT_EQ(log[0].ClockLogDay, 7);
  EXPECT_EQ(log[0].ClockLogHour, 9);
  EXPECT_EQ(log[0].ClockLogMinute, 5);
  EXPECT_EQ(log[0].ClockLogAction, 2);
}

TEST_F(ClockLogFileTest, SavingALoadedLogGivesItsBytes) {
  const std::string bytes =
      "2\r\n17\r\n39240.3784722222\r\n7\r\n9\r\n5\r\n2\r\n"
      "18\r\n39241.25\r\n8\r\n6\r\n0\r\n3\r\n";
  std::vector<ClockLogEntry> log;
  ASSERT_EQ(core::LoadClockLog(Put("kiroku20076.dat", bytes), log), FileResult::Ok);
  // The copy goes to a second name, so its bytes come from the save and not from the file just
  // loaded.
  ASSERT_EQ(core::SaveClockLog(dir_ / "again.dat", log), FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "again.dat"), bytes);
}

TEST_F(ClockLogFileTest, LoadingAnotherMonthLeavesNothingOfThePrevious) {
  // Three entries go in and the file holds one, so a load that added to the vector would end with
  // four.
  std::vector<ClockLogEntry> log(3, kJune7);
  ASSERT_EQ(
      core::LoadClockLog(Put("kiroku20077.dat", "1\r\n5\r\n39270\r\n1\r\n0\r\n0\r\n0\r\n"), log),
      FileResult::Ok);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (ClockLogEntry{5, 39270, 1, 0, 0, 0}));
}

TEST_F(ClockLogFileTest, LogCutShortIsDamagedWithTheWholeEntriesRead) {
  std::vector<ClockLogEntry> log;
  // The head promises three entries. The first has its six values, the second only its id 18, so
  // the first is kept and the broken-off one is dropped.
  const auto path = Put("kiroku20076.dat", "3\r\n17\r\n39240.5\r\n7\r\n12\r\n0\r\n0\r\n18\r\n");
  EXPECT_EQ(core::LoadClockLog(path, log), FileResult::Damaged);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].ClockLogHour, 12);
}

TEST_F(ClockLogFileTest, MissingLogIsMissingAndEmpty) {
  // Starts with one entry, so the empty result shows that a missing file clears the log.
  std::vector<ClockLogEntry> log(1);
  EXPECT_EQ(core::LoadClockLog(dir_ / "kiroku20076.dat", log), FileResult::Missing);
  EXPECT_TRUE(log.empty());
}

TEST_F(ClockLogFileTest, FirstStampOfAMonthCreatesTheLog) {
  const auto path = dir_ / "kiroku20264.dat";
  std::vector<ClockLogEntry> log;
  ASSERT_EQ(core::AppendClockLog(path, kJune7, log), FileResult::Ok);
  ASSERT_EQ(core::LoadClockLog(path, log), FileResult::Ok);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ClockLogFileTest, StampsAreAppendedInTheirOrder) {
  const auto path = dir_ / "kiroku20264.dat";
  std::vector<ClockLogEntry> log;
  // Both stamps carry the same time, so only the order of the calls can decide their places. A
  // fraction of .375 is exact in binary, which lets the loaded times compare equal.
  const ClockLogEntry in = {3, 46113.375, 1, 9, 0, 0};
  const ClockLogEntry out = {3, 46113.375, 1, 9, 0, 3};  // the same minute
  ASSERT_EQ(core::AppendClockLog(path, in, log), FileResult::Ok);
  // The log passed in already holds the first entry, and the result has it once: the vector ends
  // as the file's entries plus the new one.
  ASSERT_EQ(core::AppendClockLog(path, out, log), FileResult::Ok);
  EXPECT_EQ(log, (std::vector<ClockLogEntry>{in, out}));
  std::vector<ClockLogEntry> loaded;
  ASSERT_EQ(core::LoadClockLog(path, loaded), FileResult::Ok);
  EXPECT_EQ(loaded, log);
}

TEST_F(ClockLogFileTest, DamagedLogIsNeverWrittenOver) {
  // Two entries are promised and one is present. An append that went on would replace the file by
  // what could be read and the new stamp, so it stops before writing.
  const std::string damaged = "2\r\n17\r\n39240.5\r\n7\r\n12\r\n0\r\n0\r\n";
  const auto path = Put("kiroku20076.dat", damaged);
  std::vector<ClockLogEntry> log;
  EXPECT_EQ(core::AppendClockLog(path, kJune7, log), FileResult::Damaged);
  EXPECT_EQ(Bytes(path), damaged);
}

TEST_F(ClockLogFileTest, FailedSaveLeavesMemoryAsOnDisk) {
  std::vector<ClockLogEntry> log;
  const ClockLogEntry odd = {1, 0, 1, 0, 0, 0};
  // The folder "gone" does not exist, so the write fails. The new entry must then not stay in the
  // vector, or memory would show a stamp the disk lacks.
  EXPECT_EQ(core::AppendClockLog(dir_ / "gone" / "kiroku20076.dat", odd, log),
            FileResult::WriteFailed);
  EXPECT_TRUE(log.empty());
}

TEST_F(ClockLogFileTest, LogGrowsBeyondTenThousandEntries) {
  // A shop of 100 people stamping four times a day passes 10,001 in a month.
  const auto path = dir_ / "kiroku20265.dat";
  // 400 stamps a day make 10,000 after 25 days, so the 26th day passes this size. The append
  // brings the count to 10,002, which must be written and read back whole.
  std::vector<ClockLogEntry> log(10001, kJune7);
  ASSERT_EQ(core::SaveClockLog(path, log), FileResult::Ok);
  ASSERT_EQ(core::AppendClockLog(path, {99, 39241, 8, 10, 30, 1}, log), FileResult::Ok);
  std::vector<ClockLogEntry> loaded;
  ASSERT_EQ(core::LoadClockLog(path, loaded), FileResult::Ok);
  ASSERT_EQ(loaded.size(), 10002u);
  EXPECT_EQ(loaded.back().ClockLogEmpId, 99);
}

// A stamp keeps what it wrote; the file is read again only when it is not
// the file written, and the bytes are those of saving the whole log.
TEST_F(ClockLogFileTest, KeptLogIsReadOnlyWhenTheFileChanged) {
  // Times the file holds exactly, so that what is read back compares equal.
  const ClockLogEntry first = {17, 39240.375, 7, 9, 0, 2};
  const auto path = dir_ / "kiroku20076.dat";
  ASSERT_EQ(core::SaveClockLog(path, {first}), FileResult::Ok);
  std::vector<ClockLogEntry> log;
  // Handed to each append below together with the same log; it carries from one call to the next
  // what tells whether the file is still the one last written.
  core::ClockLogKept kept;
  std::vector<ClockLogEntry> all = {first};
  // An ASSERT that fails in here leaves only the lambda, not the test. whole.dat is saved in one
  // go from all, so equal bytes mean that the count line is right as well as the entries.
  const auto appendAndCompare = [&](const ClockLogEntry& e) {
    ASSERT_EQ(core::AppendClockLog(path, e, log, &kept), FileResult::Ok);
    all.push_back(e);
    EXPECT_EQ(log, all);
    ASSERT_EQ(core::SaveClockLog(dir_ / "whole.dat", all), FileResult::Ok);
    EXPECT_EQ(Bytes(path), Bytes(dir_ / "whole.dat"));
  };
  // kept is still empty, so this call has to read the file: log starts empty and must end with
  // first and the new entry.
  appendAndCompare({18, 39241.25, 8, 6, 0, 0});
  appendAndCompare({18, 39241.5, 8, 12, 0, 3});

  // Unchanged on disk: what memory holds is taken as the log, unread.
  log.push_back(first);
  // The extra entry in log was never saved. log has 3 + 1 entries before the call and 5 after it,
  // two more than the 3 in all; a fresh read would have dropped the extra one and left 4.
  ASSERT_EQ(core::AppendClockLog(path, {19, 39242, 9, 0, 0, 0}, log, &kept), FileResult::Ok);
  EXPECT_EQ(log.size(), all.size() + 2);
  // The extra entry now stands second to last, before the stamp just added. Taking it out brings
  // log and all level again.
  log.erase(log.end() - 2);
  all.push_back({19, 39242, 9, 0, 0, 0});

  // Another writer's entry (a restored backup, another program) is read.
  all.push_back({20, 39243, 10, 7, 30, 0});
  // This save does not go through kept, so the next append finds a file other than the one it
  // wrote and must take entry 20 from it.
  ASSERT_EQ(core::SaveClockLog(path, all), FileResult::Ok);
  appendAndCompare({21, 39243.5, 10, 12, 0, 3});

  // A damaged file is left as it is, and read again next time.
  const std::string damaged = "9\r\n17\r\n";
  Put("kiroku20076.dat", damaged);
  EXPECT_EQ(core::AppendClockLog(path, first, log, &kept), FileResult::Damaged);
  EXPECT_EQ(Bytes(path), damaged);
  ASSERT_EQ(core::SaveClockLog(path, all), FileResult::Ok);
  appendAndCompare(first);

  // A failed write keeps nothing: the next stamp reads the file again.
  platform::FailNthWriteForTests(1);
  EXPECT_EQ(core::AppendClockLog(path, {22, 39244, 11, 9, 0, 0}, log, &kept),
            FileResult::WriteFailed);
  // Ends the forced failure before the next real write. log must then equal all, without the stamp
  // that failed, so that stamping 22 again adds it once.
  platform::FailNthWriteForTests(0);
  EXPECT_EQ(log, all);
  appendAndCompare({22, 39244, 11, 9, 0, 0});
}

class ConfirmedTransferFileTest : public files2::ScratchTest {};

TEST_F(ConfirmedTransferFileTest, WritesTheCountAndSixValuesPerRecord) {
  const std::vector<TransferRecord> records = {{17, 181000.5f, 440, 180560, 1, 123},
                                               {18, 0.25f, 0, 0, 9, 5}};
  const auto path = dir_ / "20076kt.dat";
  ASSERT_EQ(core::SaveConfirmedTransfers(path, records), FileResult::Ok);
  // A fraction below 1 has no zero before the point: 0.25 is written as .25.
  EXPECT_EQ(Bytes(path),
            "2\r\n17\r\n181000.5\r\n440\r\n180560\r\n1\r\n123\r\n"
            "18\r\n.25\r\n0\r\n0\r\n9\r\n5\r\n");
}

TEST_F(ConfirmedTransferFileTest, LaterExportOfTheSameMonthReplacesTheFile) {
  const auto path = dir_ / "20076kt.dat";
  // Three records make 1 + 3 * 6 = 19 lines, so a remainder of them would show behind the 7 lines
  // of the next file. An empty list still writes a file, holding the count 0 alone.
  ASSERT_EQ(core::SaveConfirmedTransfers(path, std::vector<TransferRecord>(3)), FileResult::Ok);
  ASSERT_EQ(core::SaveConfirmedTransfers(path, {{5, 100, 0, 100, 1, 1}}), FileResult::Ok);
  EXPECT_EQ(Bytes(path), "1\r\n5\r\n100\r\n0\r\n100\r\n1\r\n1\r\n");
  ASSERT_EQ(core::SaveConfirmedTransfers(path, {}), FileResult::Ok);
  EXPECT_EQ(Bytes(path), "0\r\n");
}

}  // namespace
