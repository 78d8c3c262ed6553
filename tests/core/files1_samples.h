/*
 * Supplies records, a scratch folder and expected bytes to tests that save and load core's data
 * files. The sample functions build their record afresh on each call, so a test can save one and
 * call the function again for the value it expects back. TempFolderTest makes the folder `dir_`
 * before the test body runs and removes it afterwards; WriteBytes plants raw content there and
 * Bytes reads back what a writer produced. Lines turns UTF-8 values into CP932 file content,
 * either to plant or to compare.
 */
#pragma once
// Filled records for the settings-file tests: every field holds a value that
// differs from its default, so a value lost or moved on the way through a
// file shows up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "core/FileBounds.h"
#include "core/records/BreakTables.h"
#include "core/records/DepartmentRecord.h"
#include "core/records/DeptSettings.h"
#include "core/records/GlobalRecords.h"
#include "core/records/LearnedLists.h"
#include "core/records/TimeBandSettings.h"
#include "platform/Cp932.h"
#include "platform/FileSystem.h"

namespace files1 {

// Five members for the six lines of abc.dat: the file's third value has no member here.
inline core::InstallRecord SampleInstall() {
  return {39240, 7, 1, true, true};
}

// No two counters are equal, so a pair swapped between writer and reader fails the comparison.
inline core::IdCounters SampleIds() {
  return {1001, 2, 3, 4004, 5, 6, 7, 8, 300};
}

inline core::TimecardSettings SampleTimecard() {
  core::TimecardSettings t;
  // Row in the tens and column in the units: [2][3] holds 24, which makes the order of the values
  // in the file readable.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 4; ++j) t.TimecardTable[i][j] = static_cast<int16_t>(10 * i + j + 1);
  t.RoundingMode = 2;
  return t;
}

inline core::OptionValues SampleOptions() {
  return {5.5f, -3};
}

// The folder name holds a comma, so a reader that split the line there would lose its end.
inline core::ExchangeSettings SampleExchange() {
  return {"/media/usb, 1", 1};
}

inline core::DepartmentTable SampleDepartments() {
  core::DepartmentTable t;
  for (int i = 0; i < 2; ++i) {
    core::DepartmentRecord d;
    const std::string n = std::to_string(i + 1);
    d.DeptName = "店舗" + n;
    d.DeptId = 10 + i;
    d.AddressPrefecture = "東京都";
    d.AddressCity = "港区" + n;
    d.AddressTown = "芝" + n;
    d.AddressRest = "1-2-" + n;
    d.Telephone = "03-0000-000" + n;
    d.Fax = "03-9999-999" + n;
    d.PostalCode = "105000" + n;
    d.TransferKind = static_cast<int16_t>(1 + i);
    d.CompanyCode = "123456789" + n;
    d.CompanyKanaName = "ｶ)ﾃﾝﾎﾟ" + n;
    d.BankName = "銀行" + n;
    d.BankCode = "000" + n;
    d.BranchName = "支店" + n;
    d.BranchCode = "10" + n;
    // Gives -1 and then 0, so a negative number passes through the file too.
    d.AccountType = static_cast<int16_t>(i - 1);
    d.AccountNumber = "765432" + n;
    for (int k = 0; k < core::kPayItemCount; ++k)
      d.ItemNames[k] = "項目" + n + "-" + std::to_string(k);
    t.Departments.push_back(d);
  }
  // Called after the loop, because it gets nothing but the table and can work only on departments
  // already in it.
  core::CopyDepartmentLists(t);
  return t;
}

// The lists differ in length, so a count applied to the wrong level shows up. Prefecture 0 has one
// city with 2 towns, prefecture 1 has two cities with 2 and 3. Town values carry their position:
// prefecture 1, city 1, town 2 holds 112.5.
inline core::AddressLists SampleAddresses() {
  core::AddressLists a;
  for (int p = 0; p < 2; ++p) {
    core::PrefEntry pref{"県" + std::to_string(p), {}};
    for (int c = 0; c < p + 1; ++c) {
      core::CityEntry city{"市" + std::to_string(p) + std::to_string(c), {}};
      for (int t = 0; t < c + 2; ++t)
        city.Towns.push_back({"町" + std::to_string(p) + std::to_string(c) + std::to_string(t),
                              static_cast<float>(p * 100 + c * 10 + t) + 0.5f});
      pref.Cities.push_back(city);
    }
    a.Prefectures.push_back(pref);
  }
  return a;
}

// Bank 0 has one branch and bank 1 has two. The fractions are quarters, which binary holds
// exactly, so the record can be compared for equality after a round trip.
inline core::GkItems SampleGk() {
  core::GkItems g;
  g.AccountTypeNames = {"普通", "当座"};
  for (int b = 0; b < 2; ++b) {
    core::BankItem bank{"銀行" + std::to_string(b), {}};
    for (int r = 0; r < b + 1; ++r)
      bank.Branches.push_back(
          {"支店" + std::to_string(b) + std::to_string(r), {b + r + 0.25, b * 2.0 + r + 1}});
    g.BankItems.push_back(bank);
  }
  return g;
}

inline core::BreakTable SampleBreaks() {
  core::BreakTable b;
  for (int r = 0; r < core::kBreakTableRows; ++r) {
    b.BreakTableHour[r] = static_cast<int16_t>(r + 4);
    b.BreakTableMinute[r] = static_cast<int16_t>(r * 5);
    b.BreakTableMinutes[r] = static_cast<int16_t>(15 * (r + 1));
  }
  return b;
}

// Column in the thousands, row below it, and a half on odd rows: [4][33] is 4033.5. Whole and
// fractional figures both get written.
inline core::TransferFeeTable SampleFees() {
  core::TransferFeeTable f;
  for (int c = 0; c < core::kFeeColumns; ++c)
    for (int r = 0; r < core::kFeeRows; ++r)
      f.TransferFees[c][r] = static_cast<float>(c * 1000 + r) + (r % 2 ? 0.5f : 0.f);
  return f;
}

inline core::ShiftKindTable SampleKinds() {
  core::ShiftKindTable t;
  for (int k = 0; k < 3; ++k) {
    core::ShiftKind s;
    s.ShiftKindId = 100 + k;
    s.ShiftKindName = "早番" + std::to_string(k);
    s.ShiftKindMark = "早" + std::to_string(k);
    for (int i = 0; i < core::kShiftKindTimeCount; ++i)
      s.ShiftKindTimes[i] = static_cast<int16_t>(k * 10 + i + 1);
    t.ShiftKinds.push_back(s);
  }
  return t;
}

// Mixes a name containing a comma with half-width kana, which take one byte in CP932 where the
// kanji take two.
inline core::EmpTypeTable SampleEmpTypes() {
  core::EmpTypeTable t;
  t.EmploymentTypes = {{7, "正社員", "正"}, {9, "パート, 午前", "ﾊﾟ"}};
  return t;
}

inline core::PayDaySetting SamplePayDay() {
  return {25, 1};
}
inline core::ClosingDays SampleClosing() {
  return {20, 15, 10, 5};
}

inline core::TimeBandSettings SampleTimeBands() {
  core::TimeBandSettings t;
  for (int i = 0; i < core::kTimeBandSlots; ++i) {
    // Hours wrap after 24 slots and run from 1 to 24, so none is 0. Slot 3 gets hour 4, minute 7
    // and premium 33.
    t.BandStartHour[i] = static_cast<int16_t>(i % 24 + 1);
    t.BandStartMinute[i] = static_cast<int16_t>(i * 2 + 1);
    t.PremiumValue[i] = static_cast<int16_t>(i * 10 + 3);
  }
  t.BandPremiumUnit = 1;
  t.HolidayPremiumUnit = 1;
  t.SaturdayPremiumUnit = 1;
  t.HolidayBandPremiumUnit = 1;
  t.JikanSpare1 = 11;
  t.SaturdayBandPremiumUnit = 1;
  t.JikanSpare2 = -12;
  t.NoIncomeTax = 1;
  t.PremiumSwitches = {1, 1, 0};
  t.BandNames = {"早い", "朝", "昼", "夜", "深い", "予備"};
  // Fractions of a day, from 0.25 = 6 hours to 0.75 = 18 hours, all exact in binary.
  t.AutoBreakAfter = {0.25, 0.375, 0.5, 0.625, 0.75};
  t.AutoBreakMinutes = {15, 30, 45, 60, 75};
  t.OvertimeThreshold = 0.3125;  // 7.5 hours
  t.OvertimePremium = 25.5f;
  t.OvertimePremiumUnit = 1;
  return t;
}

// A fresh temporary folder for one test, removed afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("files1_") + info->test_suite_name() + "_" + info->name();
    // Parameterised tests have a slash in their suite and test names. Left in, it would nest
    // folders, and TearDown would remove only the innermost one.
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / name;
    // Clears what an interrupted run may have left, so that a test does not read old files.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Bytes(const std::filesystem::path& p) const {
    std::string s;
    // The size limit depends on the bare file name, so tests use the program's own names.
    platform::ReadWholeFile(p, s, core::LargestFileSize(p.filename().string()));
    return s;
  }
  void WriteBytes(const std::filesystem::path& p, const std::string& bytes) const {
    // Binary mode keeps CR LF exactly as given.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(out.good()) << p;
  }
  std::filesystem::path dir_;
};

// The CP932 bytes of values given in UTF-8, one per line with CR LF.
inline std::string Lines(std::initializer_list<std::string> values) {
  std::string text;
  for (const std::string& v : values) text += v + "\r\n";
  std::string bytes;
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(platform::Utf8ToCp932(text, bytes));
  return bytes;
}

}  // namespace files1
