// meibo.dat: the golden file, round trips, files of earlier versions and
// damaged heads.
#include "core/files/StaffFile.h"

#include <functional>

#include "files2_TestFiles.h"

namespace {

using core::FileResult;
using core::StaffRecord;
using files2::Bytes;
using files2::FirstLines;
using files2::Golden;

// Lines after which each part of the golden file ends: the count, then
// passes 1 to 17 for its two employees (3 and 0 wage entries).
constexpr size_t kPassEnds[] = {1,   279, 293, 307, 311, 335, 337, 339, 351,
                                363, 365, 373, 375, 377, 379, 381, 383, 391};

// Resets the fields that pass `pass` carries, as a load that never reached it leaves them.
void ClearPass(StaffRecord& s, int pass) {
  // The array fields are reset from a default record, so their expected blanks follow the defaults
  // of StaffRecord rather than a second copy kept here.
  const StaffRecord empty;
  // Pass 1 has no case because the caller starts at pass + 1, which is 2 at the lowest. A pass
  // added to the file needs a case here, an entry in kPassEnds and a higher bound in the loops
  // that run to 17.
  switch (pass) {
    case 2:
      s.WeeklyPattern = empty.WeeklyPattern;
      break;
    case 3:
      s.WageHistory.clear();
      break;
    case 4:
      s.KouDeclared = 0;
      s.Dependants = 0;
      break;
    case 5:
      s.HostessTaxation = 0;
      s.InsurancePremiums = empty.InsurancePremiums;
      break;
    case 6:
      s.StaffSpareSingle1 = 0;
      break;
    case 7:
      s.StaffSpareInt1 = 0;
      break;
    case 8:
      s.AllowanceTexts = empty.AllowanceTexts;
      break;
    case 9:
      s.DeductionTexts = empty.DeductionTexts;
      break;
    case 10:
      s.StaffSpareSingle2 = 0;
      break;
    case 11:
      s.PayeeBankName.clear();
      s.PayeeBranchName.clear();
      s.PayeeAccountKind.clear();
      s.StaffSpareText.clear();
      break;
    case 12:
      s.PaymentMethod = 0;
      break;
    case 13:
      s.FirstTransferState = 0;
      break;
    case 14:
      s.AccountChangedState = 0;
      break;
    case 15:
      s.FixedAcrossBands = 0;
      break;
    case 16:
      s.FixedAcrossWeekdays = 0;
      break;
    case 17:
      s.PersonalBreakFrom = {};
      s.PersonalBreakUntil = {};
      break;
  }
}

class StaffFileTest : public files2::ScratchTest {};

TEST_F(StaffFileTest, GoldenFileLoadsEveryFieldInItsPlace) {
  std::vector<StaffRecord> staff;
  ASSERT_EQ(core::LoadStaff(Golden("meibo.dat"), staff), FileResult::Ok);
  ASSERT_EQ(staff.size(), 2u);
  const StaffRecord& a = staff[0];
  EXPECT_EQ(a.StaffName, "山田 太郎");
  EXPECT_EQ(a.StaffId, 17);
  EXPECT_EQ(a.PhotoPath, "写真a.jpg");
  // Loading keeps a remark in its stored form: the ∨∧ mark stays in the text, and RemarkFromStored
  // is what turns it into a line break.
  EXPECT_EQ(a.Remarks[0], "一行目∨∧二行目、メモ");
  EXPECT_EQ(a.Remarks[3], "r3");
  EXPECT_EQ(a.Gender(), 1);
  EXPECT_EQ(a.StaffOptions[1], 11);
  EXPECT_EQ(a.PayType(), 0);
  EXPECT_EQ(a.StaffOptions[5], -15);
  EXPECT_EQ(a.StaffDateYear[0], 2000);
  EXPECT_EQ(a.StaffDateMonth[1], 2);
  EXPECT_EQ(a.StaffDateDay[10], 20);
  EXPECT_EQ(a.ZodiacIndex(), 100);
  EXPECT_EQ(a.EmpTypeId(), 104);
  // Choice 19 holds 119 while the two accessors above give 100 and 104, so a value read one slot
  // off would show.
  EXPECT_EQ(a.StaffChoices[19], 119);
  EXPECT_EQ(a.KanriName, "管理A");
  EXPECT_EQ(a.StaffTexts[core::staff_text::kFurigana], "ﾔﾏﾀﾞ ﾀﾛｳ");
  EXPECT_EQ(a.StaffTexts[core::staff_text::kMonthlySalary], "250,000");
  EXPECT_EQ(a.StaffTexts[core::staff_text::kAccountNumber], "1234567");
  EXPECT_EQ(a.StaffTexts[60], "t60");
  EXPECT_EQ(a.HomePrefecture, "東京都");
  EXPECT_EQ(a.EmergencySpare, "es");
  // Pass 2 takes 14 lines for two employees, 7 each, so the eighth entry is not in the file and
  // keeps its default 0.
  EXPECT_EQ(a.WeeklyPattern, (std::array<int16_t, 8>{1, 2, 9999, 0, 5, 6, 7, 0}));
  ASSERT_EQ(a.WageCount(), 3);
  // A wage entry takes four values, which makes pass 3 of this file 14 lines: 1 + 3 × 4 for the
  // first employee and a lone count of 0 for the second.
  EXPECT_EQ(a.WageHistory[1], (core::WageEntry{2021, 4, 1, 1050.5f}));
  EXPECT_EQ(a.WageHistory[2].WageMonth, 10);
  EXPECT_EQ(a.KouDeclared, 1);
  EXPECT_EQ(a.Dependants, 2.0);
  EXPECT_EQ(a.HostessTaxation, 1);
  // Exact comparison works for the fractions in this test because each one, such as 1000.5 or
  // 0.5625, has an exact binary form.
  EXPECT_EQ(a.InsurancePremiums[0], 1000.5f);
  EXPECT_EQ(a.InsurancePremiums[10], 11.0f);
  EXPECT_EQ(a.StaffSpareSingle1, 0.25f);
  EXPECT_EQ(a.StaffSpareInt1, -7);
  EXPECT_EQ(a.AllowanceTexts[3], "5000");
  EXPECT_EQ(a.DeductionTexts[3], "400");
  EXPECT_EQ(a.StaffSpareSingle2, 1.5f);
  EXPECT_EQ(a.PayeeBankName, "みずほ銀行");
  EXPECT_EQ(a.PayeeAccountKind, "普通");
  EXPECT_EQ(a.FirstTransferState, 2);
  EXPECT_EQ(a.AccountChangedState, 1);
  EXPECT_EQ(a.FixedAcrossBands, 1);
  EXPECT_EQ(a.PersonalBreakFrom, (std::array<double, 2>{0.5, 0.75}));
  EXPECT_EQ(a.PersonalBreakUntil, (std::array<double, 2>{0.5625, 0.8125}));

  // Each pass runs through both employees before the next begins, so right values here also show
  // that the reader moved on correctly from the first employee, whose wage list has another
  // length.
  const StaffRecord& b = staff[1];
  EXPECT_EQ(b.StaffId, 18);
  EXPECT_EQ(b.Retired, 1);
  EXPECT_EQ(b.PayType(), 2);
  EXPECT_EQ(b.WageCount(), 0);
  EXPECT_EQ(b.PaymentMethod, 1);
  EXPECT_EQ(b.FirstTransferState, 1);
  EXPECT_EQ(b.FixedAcrossWeekdays, 1);
}

TEST_F(StaffFileTest, SavingTheLoadedGoldenFileGivesItsBytes) {
  std::vector<StaffRecord> staff;
  ASSERT_EQ(core::LoadStaff(Golden("meibo.dat"), staff), FileResult::Ok);
  ASSERT_EQ(core::SaveStaff(dir_ / "meibo.dat", staff), FileResult::Ok);
  // Comparing whole files also covers the fields that the loading test doesn't name, along with
  // number formatting, quoting and line ends.
  EXPECT_EQ(Bytes(dir_ / "meibo.dat"), Bytes(Golden("meibo.dat")));
}

TEST_F(StaffFileTest, OneEmployeeWithThreeWagesIs202Values) {
  std::vector<StaffRecord> staff;
  ASSERT_EQ(core::LoadStaff(Golden("meibo.dat"), staff), FileResult::Ok);
  staff.resize(1);
  ASSERT_EQ(core::SaveStaff(dir_ / "meibo.dat", staff), FileResult::Ok);
  // The count takes 1 line, pass 1 takes 139 (278 / 2), pass 3 takes 13 for three wages, and the
  // other passes take 49 together: 1 + 139 + 13 + 49 = 202.
  EXPECT_EQ(files2::CountLines(Bytes(dir_ / "meibo.dat")), 202u);
}

TEST_F(StaffFileTest, EmptyDepartmentIsTheSingleValueZero) {
  ASSERT_EQ(core::SaveStaff(dir_ / "meibo.dat", {}), FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "meibo.dat"), "0\r\n");
  // Three leftover records show that a count of 0 empties the table instead of leaving it alone.
  std::vector<StaffRecord> staff(3);
  EXPECT_EQ(core::LoadStaff(dir_ / "meibo.dat", staff), FileResult::Ok);
  EXPECT_TRUE(staff.empty());
}

TEST_F(StaffFileTest, MemoryOnlyEntriesAreNotStored) {
  std::vector<StaffRecord> staff(1);
  staff[0].StaffName = "a";
  // The entries set here lie just past the stored ones or further on: the golden file fills text
  // 60 and choice 19, and the weekly pattern stores indexes 0 to 6.
  staff[0].StaffTexts[61] = "x";
  staff[0].StaffTexts[70] = "y";
  staff[0].StaffChoices[20] = 5;
  staff[0].WeeklyPattern[7] = 9;
  ASSERT_EQ(core::SaveStaff(dir_ / "meibo.dat", staff), FileResult::Ok);
  // Loading into the same vector also checks that the old records are replaced, since values left
  // over from before the save would fail below.
  ASSERT_EQ(core::LoadStaff(dir_ / "meibo.dat", staff), FileResult::Ok);
  ASSERT_EQ(staff.size(), 1u);
  EXPECT_EQ(staff[0].StaffTexts[61], "");
  EXPECT_EQ(staff[0].StaffTexts[70], "");
  EXPECT_EQ(staff[0].StaffChoices[20], 0);
  EXPECT_EQ(staff[0].WeeklyPattern[7], 0);
}

// A file of an earlier version ends after some pass: it loads silently, the
// passes present as in the whole file, every later field empty, for everyone.
TEST_F(StaffFileTest, FileEndingAfterAnyPassLoadsTheEarlierPasses) {
  const std::string whole = Bytes(Golden("meibo.dat"));
  std::vector<StaffRecord> full;
  ASSERT_EQ(core::LoadStaff(Golden("meibo.dat"), full), FileResult::Ok);
  for (int pass = 1; pass <= 17; ++pass) {
    SCOPED_TRACE("file ends after pass " + std::to_string(pass));
    // Entry 0 of kPassEnds is the count, so the pass number indexes it directly: pass 3 keeps 307
    // lines. At pass 17 the file is whole and nothing is cleared from the expected records.
    const auto path = Put("meibo.dat", FirstLines(whole, kPassEnds[pass]));
    std::vector<StaffRecord> expected = full;
    for (StaffRecord& s : expected)
      for (int later = pass + 1; later <= 17; ++later) ClearPass(s, later);
    // Start from a full table, as after loading another department.
    std::vector<StaffRecord> staff = full;
    // The table grows from 2 to 5 records, so the load must drop the extra three as well as blank
    // the later fields of the first two.
    staff.resize(5);
    ASSERT_EQ(core::LoadStaff(path, staff), FileResult::Ok);
    EXPECT_EQ(staff, expected);
  }
}

TEST_F(StaffFileTest, TailBrokenInsideAPassIsDamageKeepingWhatWasRead) {
  // Pass 3 cut after the first employee's count and two wage entries.
  const std::string whole = Bytes(Golden("meibo.dat"));
  // This keeps 293 + 1 + 8 + 2 = 304 lines: the count, two entries of four values, and half of the
  // third entry. The end falls inside pass 3, which is what separates damage from an older file.
  const auto path = Put("meibo.dat", FirstLines(whole, kPassEnds[2] + 1 + 8 + 2));
  std::vector<StaffRecord> staff;
  ASSERT_EQ(core::LoadStaff(path, staff), FileResult::TailDamaged);
  ASSERT_EQ(staff.size(), 2u);
  // The stored count says 3, but the half-read third entry is dropped, so the list holds complete
  // entries only.
  EXPECT_EQ(staff[0].WageCount(), 2);
  EXPECT_EQ(staff[0].WeeklyPattern[2], 9999);
  EXPECT_EQ(staff[1].WageCount(), 0);
  // The whole file gives 1 here, so 0 shows that nothing was taken for pass 4.
  EXPECT_EQ(staff[0].KouDeclared, 0);
}

TEST_F(StaffFileTest, TailValueOfTheWrongKindIsDamageEndingTheLoadThere) {
  // A text where pass 4 holds a number: everything from pass 4 on stays empty.
  std::string bytes = FirstLines(Bytes(Golden("meibo.dat")), kPassEnds[3]) + "\"x\"\r\n2\r\n";
  std::vector<StaffRecord> staff;
  ASSERT_EQ(core::LoadStaff(Put("meibo.dat", bytes), staff), FileResult::TailDamaged);
  ASSERT_EQ(staff.size(), 2u);
  EXPECT_EQ(staff[0].WageCount(), 3);
  EXPECT_EQ(staff[0].KouDeclared, 0);
  // The 2 after the bad text would fit as this employee's value, yet it stays 0: the load stops at
  // the first bad value and doesn't skip over it.
  EXPECT_EQ(staff[0].Dependants, 0);
}

TEST_F(StaffFileTest, HeadThatCannotBeReadIsDamagedAndLeavesNoEmployees) {
  const std::string whole = Bytes(Golden("meibo.dat"));
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"only the count", FirstLines(whole, 1)},
      {"pass 1 cut inside the first employee", FirstLines(whole, 50)},
      {"pass 1 cut inside the second employee", FirstLines(whole, 200)},
      {"count is text", "\"2\"\r\n"},
      {"negative count", "-1\r\n"},
      {"text where the ID is", "2\r\n\"a\"\r\n\"b\"\r\n"},
      {"count above the employees present", FirstLines(whole, kPassEnds[1]).replace(0, 1, "3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The vector starts with two records so that an empty result proves the load cleared it.
    std::vector<StaffRecord> staff(2);
    EXPECT_EQ(core::LoadStaff(Put("meibo.dat", c.bytes), staff), FileResult::Damaged);
    EXPECT_TRUE(staff.empty());
  }
}

TEST_F(StaffFileTest, MissingFileIsMissing) {
  std::vector<StaffRecord> staff(1);
  EXPECT_EQ(core::LoadStaff(dir_ / "meibo.dat", staff), FileResult::Missing);
  // A missing file clears the table too, so employees of a department loaded earlier can't remain
  // on view.
  EXPECT_TRUE(staff.empty());
}

TEST_F(StaffFileTest, NameFoundRegardlessOfLetterCase) {
  // Where the file system tells letter case apart, the load must search the folder for the name,
  // since opening the path as given would find nothing.
  Put("MEIBO.DAT", Bytes(Golden("meibo.dat")));
  std::vector<StaffRecord> staff;
  EXPECT_EQ(core::LoadStaff(dir_ / "meibo.dat", staff), FileResult::Ok);
  EXPECT_EQ(staff.size(), 2u);
}

// A count above the capacity is damage (recordcounts_test).
TEST_F(StaffFileTest, AsManyEmployeesAsTheFileHoldsLoadWhole) {
  std::vector<StaffRecord> staff(core::kStaffCapacity);
  // Different IDs make a lost, repeated or reordered record show up in the comparison; all other
  // fields keep their defaults.
  for (size_t i = 0; i < staff.size(); ++i) staff[i].StaffId = static_cast<int32_t>(i + 1);
  ASSERT_EQ(core::SaveStaff(dir_ / "meibo.dat", staff), FileResult::Ok);
  std::vector<StaffRecord> loaded;
  ASSERT_EQ(core::LoadStaff(dir_ / "meibo.dat", loaded), FileResult::Ok);
  EXPECT_EQ(loaded, staff);
}

TEST_F(StaffFileTest, UnstorableCharacterKeepsTheOldFile) {
  const std::string old = Bytes(Golden("meibo.dat"));
  const auto path = Put("meibo.dat", old);
  std::vector<StaffRecord> staff(1);
  staff[0].StaffName = "\xF0\x9F\x98\x80";  // an emoji has no CP932 form
  EXPECT_EQ(core::SaveStaff(path, staff), FileResult::Unencodable);
  // The text must be converted before the old file is touched, or a failed save would leave it cut
  // short or gone.
  EXPECT_EQ(Bytes(path), old);
}

TEST_F(StaffFileTest, WriteToAMissingFolderFails) {
  // An empty list has nothing that can fail to encode, so the result comes from the path alone.
  // Saving doesn't create the folder.
  EXPECT_EQ(core::SaveStaff(dir_ / "no-such-folder" / "meibo.dat", {}), FileResult::WriteFailed);
}

TEST(StaffRemark, TwoLinesAreStoredOnOneLineAndComeBack) {
  const std::string typed = "一行目\r\n二行目, あ，い";
  const std::string stored = core::RemarkToStored(typed);
  // The line break becomes ∨∧, and both the ASCII comma and the full-width one become 、 while the
  // space after the first stays.
  EXPECT_EQ(stored, "一行目∨∧二行目、 あ、い");
  // Only the line break is restored. The commas stay 、 because the stored text no longer tells
  // which kind was typed.
  EXPECT_EQ(core::RemarkFromStored(stored), "一行目\r\n二行目、 あ、い");
}

}  // namespace
