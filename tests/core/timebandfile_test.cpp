// jikan.dat: the 122-value layout, the defaults and the immediate rewrite
// of an older, shorter file.
#include "core/files/TimeBandFile.h"

#include <gtest/gtest.h>

#include "files1_samples.h"

namespace {

namespace fs = std::filesystem;
using core::FileResult;

const fs::path kGolden = fs::path(QXVEMO_TEST_DATA) / "files1_golden";

std::vector<std::string> Values(const std::string& bytes) {
  std::vector<std::string> v;
  for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    v.push_back(bytes.substr(start, end - start));
  return v;
}

std::string Join(const std::vector<std::string>& v, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += v[i] + "\r\n";
  return s;
}

class TimeBandFileTest : public files1::TempFolderTest {
 protected:
  // The golden file cut after its first n values, as the department's jikan.dat.
  fs::path GoldenCut(size_t n) {
    const fs::path p = dir_ / "jikan.dat";
    WriteBytes(p, Join(Values(Bytes(kGolden / "jikan.dat")), n));
    return p;
  }
};

TEST_F(TimeBandFileTest, GoldenFileLoadsEveryGroupAndSavesToTheSameBytes) {
  const fs::path golden = kGolden / "jikan.dat";
  core::TimeBandSettings t;
  ASSERT_EQ(core::LoadTimeBands(golden, t), FileResult::Ok);
  EXPECT_EQ(t.BandStartHour[1], 6);
  EXPECT_EQ(t.BandStartMinute[1], 30);
  EXPECT_EQ(t.PremiumValue[3], 25);
  EXPECT_EQ(t.PremiumValue[4], 35);  // holiday
  EXPECT_EQ(t.PremiumValue[5], 20);  // Saturday
  EXPECT_EQ(t.BandStartHour[5], 3);
  EXPECT_EQ(t.NoIncomeTax, 1);
  EXPECT_EQ(t.HolidayPremiumUnit, 1);
  EXPECT_EQ(t.PremiumSwitches[0], 1);
  EXPECT_EQ(t.PremiumSwitches[1], 0);
  EXPECT_EQ(t.SaturdayPremiumUnit, 0);
  EXPECT_EQ(t.BandStartMinute[7], 45);
  EXPECT_EQ(t.PremiumValue[12], 42);
  EXPECT_EQ(t.JikanSpare1, 9);
  EXPECT_EQ(t.JikanSpare2, -2);
  EXPECT_EQ(t.PremiumValue[22], 62);
  EXPECT_EQ(t.BandStartHour[30], 30);
  EXPECT_EQ(t.BandNames[3], "夜間");
  EXPECT_EQ(t.BandNames[5], "予備");
  EXPECT_EQ(t.AutoBreakAfter[0], 0.25);
  EXPECT_EQ(t.AutoBreakMinutes[2], 60);
  EXPECT_NEAR(t.OvertimeThreshold, 1.0 / 3, 1e-14);
  EXPECT_EQ(t.OvertimePremium, 25.5f);

  ASSERT_EQ(core::SaveTimeBands(dir_ / "jikan.dat", t), FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "jikan.dat"), Bytes(golden));
}

TEST_F(TimeBandFileTest, FirstGroupOnlyGetsDefaultNamesAndIsRewrittenOnceInFull) {
  const fs::path p = GoldenCut(18);
  core::TimeBandSettings t = files1::SampleTimeBands();
  ASSERT_EQ(core::LoadTimeBands(p, t), FileResult::Ok);
  EXPECT_EQ(t.BandStartHour[4], 22);
  EXPECT_EQ(t.PremiumValue[5], 20);
  EXPECT_EQ(t.BandNames,
            (std::array<std::string, 6>{"早朝1", "早朝2", "普通", "夜間", "深夜", ""}));
  EXPECT_EQ(t.NoIncomeTax, 0);
  EXPECT_EQ(t.PremiumSwitches, (std::array<int16_t, 3>{0, 0, 0}));
  EXPECT_EQ(t.BandStartHour[6], 0);
  EXPECT_EQ(t.AutoBreakMinutes, (std::array<int16_t, 5>{}));
  EXPECT_EQ(t.OvertimePremium, 0);
  EXPECT_EQ(Values(Bytes(p)).size(), 122u);

  // The rewritten file is whole: a second load reads it and leaves it alone.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(p, old);
  core::TimeBandSettings again;
  ASSERT_EQ(core::LoadTimeBands(p, again), FileResult::Ok);
  EXPECT_EQ(again, t);
  EXPECT_EQ(fs::last_write_time(p), old);
}

// A file that ends exactly after a group is an older one and is completed;
// one that ends inside a group was damaged: it is shown, named, and kept.
TEST_F(TimeBandFileTest, FileCutInsideTheNamesIsDamageShownWithDefaultNamesAndKept) {
  const fs::path p = GoldenCut(18 + 6 + 45 + 4 + 30 + 2);
  // Rename the two stored names so that a default cannot pass for them.
  core::TimeBandSettings t;
  std::vector<std::string> v = Values(Bytes(p));
  v[103] = "\"AM1\"";
  v[104] = "\"AM2\"";
  const std::string cut = Join(v, v.size());
  WriteBytes(p, cut);
  ASSERT_EQ(core::LoadTimeBands(p, t), FileResult::TailDamaged);
  EXPECT_EQ(t.BandNames, (std::array<std::string, 6>{"AM1", "AM2", "普通", "夜間", "深夜", ""}));
  EXPECT_EQ(t.JikanSpare1, 9);
  EXPECT_EQ(t.BandStartHour[30], 30);
  EXPECT_EQ(Bytes(p), cut);
}

TEST_F(TimeBandFileTest, FileEndingAfterAnyGroupIsCompletedAndRewritten) {
  for (size_t end : {18u, 24u, 69u, 73u, 103u, 109u, 119u}) {
    SCOPED_TRACE(end);
    const fs::path p = GoldenCut(end);
    core::TimeBandSettings t;
    ASSERT_EQ(core::LoadTimeBands(p, t), FileResult::Ok);
    const std::vector<std::string> rewritten = Values(Bytes(p));
    ASSERT_EQ(rewritten.size(), 122u);
    EXPECT_EQ(Join(rewritten, end), Join(Values(Bytes(kGolden / "jikan.dat")), end));
  }
}

TEST_F(TimeBandFileTest, EmptyNameOfAWholeFileStaysEmpty) {
  std::vector<std::string> v = Values(Bytes(kGolden / "jikan.dat"));
  v[104] = "\"\"";  // band 1
  const fs::path p = dir_ / "jikan.dat";
  WriteBytes(p, Join(v, v.size()));
  core::TimeBandSettings t;
  ASSERT_EQ(core::LoadTimeBands(p, t), FileResult::Ok);
  EXPECT_EQ(t.BandNames[1], "");
  EXPECT_EQ(Bytes(p), Join(v, v.size()));
}

TEST_F(TimeBandFileTest, MissingOrDamagedFileLeavesNothingOfTheDepartmentLoadedBefore) {
  core::TimeBandSettings t = files1::SampleTimeBands();
  EXPECT_EQ(core::LoadTimeBands(dir_ / "none.dat", t), FileResult::Missing);
  EXPECT_EQ(t, core::TimeBandSettings{});

  t = files1::SampleTimeBands();
  const fs::path p = GoldenCut(10);
  EXPECT_EQ(core::LoadTimeBands(p, t), FileResult::Damaged);
  EXPECT_EQ(t, core::TimeBandSettings{});
  EXPECT_EQ(Values(Bytes(p)).size(), 10u);
}

// An overtime premium the pay cannot take (1E20 overflowed the pay of
// everyone with overtime) is a value the tail cannot read: the file is
// damaged and kept as it is, and the premium is not loaded. The largest the
// screen takes, 2^24, is written as 1.677722E+07 and read back.
TEST_F(TimeBandFileTest, AnOvertimePremiumThePayCannotTakeIsTailDamageAndNotLoaded) {
  constexpr size_t kPremium = 18 + 6 + 45 + 4 + 30 + 6 + 10 + 1;  // after the threshold
  struct Case {
    const char* premium;
    FileResult result;
    float loaded;
  };
  for (const Case& c : {Case{"1E+20", FileResult::TailDamaged, 0},
                        Case{"3.4E+38", FileResult::TailDamaged, 0},
                        Case{"-16777222", FileResult::TailDamaged, 0},
                        Case{"1.677722E+07", FileResult::Ok, 16777220}}) {
    const fs::path p = GoldenCut(122);
    std::vector<std::string> v = Values(Bytes(p));
    ASSERT_EQ(v.size(), 122u);
    v[kPremium] = c.premium;
    const std::string bytes = Join(v, v.size());
    WriteBytes(p, bytes);
    core::TimeBandSettings t;
    EXPECT_EQ(core::LoadTimeBands(p, t), c.result) << c.premium;
    EXPECT_EQ(t.OvertimePremium, c.loaded) << c.premium;
    EXPECT_EQ(t.OvertimePremiumUnit, std::stoi(v[kPremium + 1])) << c.premium;
    EXPECT_EQ(Bytes(p), bytes) << c.premium;
  }
}

}  // namespace
