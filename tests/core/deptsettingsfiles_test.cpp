// kinmu.dat, jpt.dat, kyday.dat and simebi.dat.
#include "core/files/DeptSettingsFiles.h"

#include <gtest/gtest.h>

#include "files1_samples.h"

namespace {

using core::FileResult;
using files1::Lines;

class DeptSettingsFilesTest : public files1::TempFolderTest {};

TEST_F(DeptSettingsFilesTest, ShiftKindsOfAnEarlierVersionLoadWithTheirLaterTimesAtZero) {
  // Each kind has its id, name, mark and five times here, and the file ends where the remaining
  // four times of each kind would begin.
  WriteBytes(dir_ / "kinmu.dat", Lines({"2", "101", "\"早番\"", "\"早\"", "7", "0", "12", "0", "13",
                                        "102", "\"遅番\"", "\"遅\"", "13", "30", "18", "0", "18"}));
  // Starts with the sample kinds, so the count of 2 and the zeros below must come from this load.
  core::ShiftKindTable t = files1::SampleKinds();
  ASSERT_EQ(core::LoadShiftKinds(dir_ / "kinmu.dat", t), FileResult::Ok);
  ASSERT_EQ(t.ShiftKindCount(), 2);
  EXPECT_EQ(t.ShiftKinds[0].ShiftKindId, 101);
  EXPECT_EQ(t.ShiftKinds[1].ShiftKindName, "遅番");
  EXPECT_EQ(t.ShiftKinds[1].ShiftKindMark, "遅");
  EXPECT_EQ(t.ShiftKinds[1].ShiftKindTimes,
            (std::array<int16_t, core::kShiftKindTimeCount>{13, 30, 18, 0, 18, 0, 0, 0, 0}));
}

TEST_F(DeptSettingsFilesTest, ShiftKindsAreWrittenInTwoPasses) {
  core::ShiftKindTable t;
  t.ShiftKinds.push_back({5, "A", "a", {1, 2, 3, 4, 5, 6, 7, 8, 9}});
  t.ShiftKinds.push_back({6, "B", "b", {11, 12, 13, 14, 15, 16, 17, 18, 19}});
  ASSERT_EQ(core::SaveShiftKinds(dir_ / "kinmu.dat", t), FileResult::Ok);
  // The first pass holds the count and, for each kind, id, name, mark and times 1 to 5; the second
  // holds times 6 to 9 of each kind. That makes 1 + 2 * 8 + 2 * 4 = 25 values. Writing all nine
  // times together would shift each value that a reader of the first pass expects.
  EXPECT_EQ(
      Bytes(dir_ / "kinmu.dat"),
      Lines({"2",  "5",  "\"A\"", "\"a\"", "1", "2", "3", "4", "5",  "6",  "\"B\"", "\"b\"", "11",
             "12", "13", "14",    "15",    "6", "7", "8", "9", "16", "17", "18",    "19"}));
}

TEST_F(DeptSettingsFilesTest, NoShiftKindsIsTheSingleValueZero) {
  ASSERT_EQ(core::SaveShiftKinds(dir_ / "kinmu.dat", core::ShiftKindTable{}), FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "kinmu.dat"), Lines({"0"}));
  // Filled before the load, so the count 0 has to empty the table and not just leave it alone.
  core::ShiftKindTable t = files1::SampleKinds();
  ASSERT_EQ(core::LoadShiftKinds(dir_ / "kinmu.dat", t), FileResult::Ok);
  EXPECT_EQ(t.ShiftKindCount(), 0);
}

// Whatever the second department's file is like, nothing of the first stays.
TEST_F(DeptSettingsFilesTest, AnotherDepartmentsMissingOrDamagedFileLeavesNoKindOrTypeBehind) {
  // Both files promise two records and break off inside the first, so there is no whole record to
  // keep.
  WriteBytes(dir_ / "kinmu.dat", Lines({"2", "1", "\"x\""}));
  WriteBytes(dir_ / "jpt.dat", Lines({"2", "1", "\"x\"", "\"y\""}));
  core::ShiftKindTable kinds = files1::SampleKinds();
  core::EmpTypeTable types = files1::SampleEmpTypes();
  EXPECT_EQ(core::LoadShiftKinds(dir_ / "none.dat", kinds), FileResult::Missing);
  EXPECT_EQ(core::LoadEmpTypes(dir_ / "none.dat", types), FileResult::Missing);
  EXPECT_TRUE(kinds.ShiftKinds.empty());
  EXPECT_TRUE(types.EmploymentTypes.empty());

  // The loads of the missing files have emptied both tables. They are filled again so that the
  // damaged files have something to clear.
  kinds = files1::SampleKinds();
  types = files1::SampleEmpTypes();
  EXPECT_EQ(core::LoadShiftKinds(dir_ / "kinmu.dat", kinds), FileResult::Damaged);
  EXPECT_EQ(core::LoadEmpTypes(dir_ / "jpt.dat", types), FileResult::Damaged);
  EXPECT_TRUE(kinds.ShiftKinds.empty());
  EXPECT_TRUE(types.EmploymentTypes.empty());
}

// A count above the capacity is damage (recordcounts_test).
TEST_F(DeptSettingsFilesTest, AsManyShiftKindsAsTheFileHoldsLoadWhole) {
  // The ids start at 40000, above the 32767 that 16 signed bits hold, and the marks are empty
  // texts. Both must come back unchanged for the tables to be equal.
  core::ShiftKindTable t;
  for (int k = 0; k < core::kMaxShiftKinds; ++k)
    t.ShiftKinds.push_back({40000 + k, "勤務" + std::to_string(k), "", {}});
  ASSERT_EQ(core::SaveShiftKinds(dir_ / "kinmu.dat", t), FileResult::Ok);
  core::ShiftKindTable back;
  ASSERT_EQ(core::LoadShiftKinds(dir_ / "kinmu.dat", back), FileResult::Ok);
  EXPECT_EQ(back, t);
}

TEST_F(DeptSettingsFilesTest, ClosingDaysWithTwoValuesKeepTheOtherTwoAsTheCallerSetThem) {
  WriteBytes(dir_ / "simebi.dat", Lines({"20", "15"}));
  // 7 and 8 stand for what the caller set beforehand. The file has only the first two of the four
  // values, so these two must still be there after the load.
  core::ClosingDays c{0, 0, 7, 8};
  ASSERT_EQ(core::LoadClosingDays(dir_ / "simebi.dat", c), FileResult::Ok);
  EXPECT_EQ(c, (core::ClosingDays{20, 15, 7, 8}));
}

TEST_F(DeptSettingsFilesTest, PayDayFileIsTwoValues) {
  ASSERT_EQ(core::SavePayDay(dir_ / "kyday.dat", {25, 1}), FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "kyday.dat"), Lines({"25", "1"}));
}

// A short day file is no damage: the values it holds are read, the others
// keep what the caller set (the screens set 0 and show 31). A value that
// cannot be read is damage: nothing when it is the first, the values before
// it otherwise.
TEST_F(DeptSettingsFilesTest, ShortDayFilesLoadWhatTheyHoldAndUnreadableValuesAreDamage) {
  struct Case {
    const char* file;
    std::string bytes;
    FileResult read;
    std::vector<int16_t> days;  // PayDay, PayDayMonth; or the four closing days
  };
  // 99999 is a number but does not fit in int16_t, so it counts as unreadable; as the first value
  // it makes the file Damaged, and the good 1 behind it is not taken. After an unreadable value
  // nothing more is read: in 20, 15, x, 10 the 10 is ignored, the last two days keep 5 and 6, and
  // the result is TailDamaged because two values came before.
  const std::vector<Case> cases = {
      {"kyday.dat", "", FileResult::Ok, {3, 4}},
      {"kyday.dat", Lines({"25"}), FileResult::Ok, {25, 4}},
      {"kyday.dat", Lines({"x"}), FileResult::Damaged, {3, 4}},
      {"kyday.dat", Lines({"25", "x"}), FileResult::TailDamaged, {25, 4}},
      {"kyday.dat", Lines({"99999", "1"}), FileResult::Damaged, {3, 4}},
      {"simebi.dat", "", FileResult::Ok, {3, 4, 5, 6}},
      {"simebi.dat", Lines({"20"}), FileResult::Ok, {20, 4, 5, 6}},
      {"simebi.dat", Lines({"20", "15", "25"}), FileResult::Ok, {20, 15, 25, 6}},
      {"simebi.dat", Lines({"\"x\"", "15"}), FileResult::Damaged, {3, 4, 5, 6}},
      {"simebi.dat", Lines({"20", "15", "x", "10"}), FileResult::TailDamaged, {20, 15, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " holding \"" + c.bytes + "\"");
    WriteBytes(dir_ / c.file, c.bytes);
    std::vector<int16_t> days;
    FileResult r;
    if (std::string(c.file) == "kyday.dat") {
      // The preset values 3 to 6 occur in none of the files, so a day that shows one of them was
      // left alone by the load.
      core::PayDaySetting p{3, 4};
      r = core::LoadPayDay(dir_ / c.file, p);
      days = {p.PayDay, p.PayDayMonth};
    } else {
      core::ClosingDays d{3, 4, 5, 6};
      r = core::LoadClosingDays(dir_ / c.file, d);
      // Both kinds of file end up in one list in the order of their values, so a single comparison
      // serves all cases.
      days = {d.ClosingDay, d.CashClosingDay, d.PayClosingDay, d.CreditClosingDay};
    }
    EXPECT_EQ(r, c.read);
    EXPECT_EQ(days, c.days);
    // Loading must not repair or complete the file, whatever it holds.
    EXPECT_EQ(Bytes(dir_ / c.file), c.bytes);
  }
}

TEST_F(DeptSettingsFilesTest, LookupByIdGivesThePositionOrMinusOne) {
  const core::ShiftKindTable t = files1::SampleKinds();  // IDs 100, 101, 102
  // The result is a position in the table and not an id: 101 is the second of 100, 101 and 102, so
  // it gives 1. Position 0 is a valid hit, which is why a failed search gives -1.
  EXPECT_EQ(core::FindShiftKind(t.ShiftKinds, 101), 1);
  EXPECT_EQ(core::FindShiftKind(t.ShiftKinds, 0), -1);
  // The map gives the same positions as the search, for callers that look up many ids. An id
  // without a kind is simply not in it. It holds positions, so it must be built again when the
  // table changes.
  const auto index = core::ShiftKindIndexById(t.ShiftKinds);
  EXPECT_EQ(index.at(102), 2);
  EXPECT_FALSE(index.contains(9999));
  const core::EmpTypeTable e = files1::SampleEmpTypes();  // IDs 7, 9
  EXPECT_EQ(core::FindEmpType(e.EmploymentTypes, 9), 1);
  EXPECT_EQ(core::FindEmpType(e.EmploymentTypes, 8), -1);
  EXPECT_EQ(core::EmpTypeIndexById(e.EmploymentTypes).at(7), 0);
}

}  // namespace

// ---- the department load of the list and timecard screens ----

#include <fstream>

#include "core/DepartmentData.h"
#include "core/Paths.h"
#include "core/files/StaffFile.h"
#include "support/TempDataDir.h"

namespace {

// Starts each test with a model still full of another department's data and a folder for
// department 1 that holds kinmu.dat and meibo.dat only. LoadDepartmentData must then replace or
// clear all of it, whether a file is present, missing or damaged.
class DepartmentLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::make_unique<test::TempDataDir>(m_);
    m_.DeptNames = {"本店", "支店"};
    folder_ = dir_->MakeDeptFolder("支店");
    core::ShiftKindTable kinds;
    kinds.ShiftKinds.push_back({5, "早番", "早", {}});
    ASSERT_EQ(core::SaveShiftKinds(folder_ / "kinmu.dat", kinds), FileResult::Ok);
    core::StaffRecord r;
    r.StaffName = "山田";
    ASSERT_EQ(core::SaveStaff(folder_ / "meibo.dat", {r}), FileResult::Ok);
    // What the screen held before: another department's tables and roster.
    m_.Staff.resize(3);
    // Neither these types nor the roster, the month data and closing day 20 belong to the
    // department loaded next, so any of them seen after the load is a leftover.
    m_.EmploymentTypes.resize(2);
    m_.RosterCount = 1;
    m_.RosterIds = {9};
    m_.MonthData.resize(1);
    m_.ClosingDay = 20;
  }
  core::DataModel m_;
  // Declared after m_, which it was built from, and so destroyed before it.
  std::unique_ptr<test::TempDataDir> dir_;
  std::filesystem::path folder_;
};

TEST_F(DepartmentLoadTest, MissingFilesAreEmptyAndNothingIsNamed) {
  // jpt.dat and simebi.dat do not exist. That is normal for a department and does not count as
  // damage, so Ok() holds.
  const core::DepartmentLoad r = core::LoadDepartmentData(m_, 1);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(m_.CurDept, 1);
  EXPECT_EQ(m_.ClosingDay, 31);  // no closing day: the calendar month
  EXPECT_EQ(m_.RosterCount, 0);
  EXPECT_TRUE(m_.RosterIds.empty());
  EXPECT_TRUE(m_.MonthData.empty());
  EXPECT_TRUE(m_.EmploymentTypes.empty());
  ASSERT_EQ(m_.ShiftKindCount(), 1);
  ASSERT_EQ(m_.StaffCount(), 1);
  EXPECT_EQ(m_.Staff[0].StaffName, "山田");
}

TEST_F(DepartmentLoadTest, EachDamagedFileIsNamedAndItsTableLeftEmpty) {
  const auto damage = [&](const char* name) {
    // A single quote opens a text that never ends, which cannot be read as a number either. The
    // stream is a temporary, so the file is closed at the end of the statement, before the load
    // opens it.
    std::ofstream(folder_ / name, std::ios::binary) << "\"";
  };
  damage("meibo.dat");
  damage("simebi.dat");
  damage("jpt.dat");
  const core::DepartmentLoad r = core::LoadDepartmentData(m_, 1);
  // The names come in a fixed order and not in the order in which the files were damaged above:
  // closing days, employment types, then staff.
  EXPECT_EQ(r.Damaged, (std::vector<std::string>{"simebi.dat", "jpt.dat", "meibo.dat"}));
  // An unreadable closing day gives the same 31 as a missing one, and not the 20 of the department
  // before.
  EXPECT_EQ(m_.ClosingDay, 31);
  EXPECT_EQ(m_.StaffCount(), 0);
  EXPECT_EQ(m_.ShiftKindCount(), 1);  // the readable file still loads
}

TEST_F(DepartmentLoadTest, ANameThatCannotBeAFolderReadsNothing) {
  // ".." would lead out of the department's folder to the one above it. The load reads nothing,
  // and since no file was found damaged Ok() is still true; a caller cannot tell this case from an
  // empty department by Ok() alone.
  m_.DeptNames = {"..", "支店"};
  EXPECT_TRUE(core::LoadDepartmentData(m_, 0).Ok());
  EXPECT_EQ(m_.StaffCount(), 0);
  EXPECT_EQ(m_.ShiftKindCount(), 0);
  EXPECT_TRUE(core::LoadDepartmentData(m_, 5).Ok());
  // CurDept takes the index asked for even when it lies past the two names, so code that uses it
  // to look up a name has to check the range first.
  EXPECT_EQ(m_.CurDept, 5);
  EXPECT_EQ(m_.StaffCount(), 0);
}

}  // namespace
