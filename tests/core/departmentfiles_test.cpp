// rozive.dat and kanri.dat.
#include "core/files/DepartmentFiles.h"

#include <gtest/gtest.h>

#include "core/SeqFile.h"
#include "files1_samples.h"

namespace {

namespace fs = std::filesystem;
using core::FileResult;
using files1::Lines;

// QXVEMO_TEST_DATA is a macro that the build has to define as the folder of the test data.
const fs::path kGolden = fs::path(QXVEMO_TEST_DATA) / "files1_golden";

class DepartmentFilesTest : public files1::TempFolderTest {};

TEST_F(DepartmentFilesTest, GoldenFileLoadsEveryPassAndSavesToTheSameBytes) {
  core::DepartmentTable t;
  ASSERT_EQ(core::LoadDepartments(kGolden / "rozive.dat", t), FileResult::Ok);
  ASSERT_EQ(t.DeptCount(), 2);
  const core::DepartmentRecord& a = t.Departments[0];
  const core::DepartmentRecord& b = t.Departments[1];
  EXPECT_EQ(a.DeptName, "本店");
  EXPECT_EQ(a.DeptId, 1);
  EXPECT_EQ(b.DeptName, "駅前店");
  EXPECT_EQ(b.DeptId, 7);
  EXPECT_EQ(a.AddressTown, "丸の内");
  EXPECT_EQ(b.AddressRest, "2-2-2 ﾋﾞﾙ3F");
  EXPECT_EQ(b.Fax, "");
  EXPECT_EQ(a.PostalCode, "1000005");
  EXPECT_EQ(b.PostalCode, "5300001");
  EXPECT_EQ(a.TransferKind, 1);
  EXPECT_EQ(a.CompanyKanaName, "ｶ)ﾎﾝﾃﾝ");
  EXPECT_EQ(a.BranchCode, "001");
  EXPECT_EQ(a.AccountType, 0);
  EXPECT_EQ(a.AccountNumber, "1234567");
  EXPECT_EQ(b.TransferKind, 3);
  // The second department has no account type, and the -1 must come through as a negative number.
  // An empty Fax likewise stays an empty text.
  EXPECT_EQ(b.AccountType, -1);
  EXPECT_EQ(a.ItemNames[0], "役職手当");
  EXPECT_EQ(a.ItemNames[11], "予備a");
  EXPECT_EQ(b.ItemNames[10], "労働保険");
  // DeptNames, DeptIds and PayItemNames repeat parts of Departments under the same index. The load
  // has to fill them along with the records, or code that uses only these lists would see another
  // table.
  EXPECT_EQ(t.DeptNames, (std::vector<std::string>{"本店", "駅前店"}));
  EXPECT_EQ(t.DeptIds, (std::vector<int32_t>{1, 7}));
  EXPECT_EQ(t.PayItemNames[0], a.ItemNames);

  ASSERT_EQ(core::SaveDepartments(dir_ / "rozive.dat", t), FileResult::Ok);
  // The save goes to the scratch folder, so the golden file stays untouched and can serve as the
  // measure for each byte.
  EXPECT_EQ(Bytes(dir_ / "rozive.dat"), Bytes(kGolden / "rozive.dat"));
}

TEST_F(DepartmentFilesTest, EmptyItemNamesUpToTenGetTheirDefaultsAndAreSavedWithThem) {
  core::DepartmentTable t = files1::SampleDepartments();
  // Only the first department loses its names; the second keeps its own and shows below that a
  // default does not replace a name that is there.
  for (std::string& n : t.Departments[0].ItemNames) n.clear();
  ASSERT_EQ(core::SaveDepartments(dir_ / "rozive.dat", t), FileResult::Ok);
  core::DepartmentTable back;
  ASSERT_EQ(core::LoadDepartments(dir_ / "rozive.dat", back), FileResult::Ok);
  const auto& names = back.Departments[0].ItemNames;
  // Slots 0 to 10 have defaults. From slot 11 on an empty name is a valid one and stays empty.
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(names[i], core::DefaultItemNames()[i]) << i;
  // Compared with the text itself, because the loop above would also pass if DefaultItemNames
  // changed.
  EXPECT_EQ(names[4], "控除2");
  for (int i = 11; i < core::kPayItemCount; ++i) EXPECT_EQ(names[i], "") << i;
  EXPECT_EQ(back.PayItemNames[0], names);
  EXPECT_EQ(back.Departments[1].ItemNames, t.Departments[1].ItemNames);

  // A second trip through the file: names that came from the defaults must be stored and read like
  // names that were typed in.
  ASSERT_EQ(core::SaveDepartments(dir_ / "rozive2.dat", back), FileResult::Ok);
  core::DepartmentTable again;
  ASSERT_EQ(core::LoadDepartments(dir_ / "rozive2.dat", again), FileResult::Ok);
  EXPECT_EQ(again.Departments[0].ItemNames[4], "控除2");
}

// A table read from an older file must not keep the address and bank data
// of whichever department sat at the same position before.
TEST_F(DepartmentFilesTest, FileWithNamesOnlyGivesDepartmentsWithEmptyFieldsAndDefaultItems) {
  // The count and one pair of name and id for each department, with none of the later passes. Such
  // a file is Ok, not damaged.
  WriteBytes(dir_ / "rozive.dat", Lines({"2", "\"A店\"", "5", "\"B店\"", "6"}));
  core::DepartmentTable t = files1::SampleDepartments();
  ASSERT_EQ(core::LoadDepartments(dir_ / "rozive.dat", t), FileResult::Ok);
  ASSERT_EQ(t.DeptCount(), 2);
  for (const core::DepartmentRecord& d : t.Departments) {
    EXPECT_EQ(d.AddressCity, "");
    EXPECT_EQ(d.PostalCode, "");
    EXPECT_EQ(d.BankName, "");
    EXPECT_EQ(d.AccountNumber, "");
    // The item names are absent from the file altogether, and slot 7 gets its default just as an
    // empty name does.
    EXPECT_EQ(d.ItemNames[7], "健康保険");
  }
  EXPECT_EQ(t.DeptNames, (std::vector<std::string>{"A店", "B店"}));
  EXPECT_EQ(t.DeptIds, (std::vector<int32_t>{5, 6}));
}

TEST_F(DepartmentFilesTest, CountZeroIsAnEmptyTable) {
  WriteBytes(dir_ / "rozive.dat", Lines({"0"}));
  core::DepartmentTable t = files1::SampleDepartments();
  ASSERT_EQ(core::LoadDepartments(dir_ / "rozive.dat", t), FileResult::Ok);
  EXPECT_EQ(t.DeptCount(), 0);
  // The lists beside Departments must shrink with it; the sample table had filled them before the
  // load.
  EXPECT_TRUE(t.DeptNames.empty());
  EXPECT_TRUE(t.PayItemNames.empty());
}

TEST_F(DepartmentFilesTest, DamagedHeadLeavesTheTableAsItWas) {
  // Three ways to spoil the head: a negative count, a count of 3 with two departments behind it,
  // and a text where the id belongs. In each the caller keeps its old table whole, so the load may
  // not change the table until the head has been read to its end.
  for (const std::string& bytes :
       {Lines({"-1"}), Lines({"3", "\"A\"", "1", "\"B\"", "2"}), Lines({"1", "\"A\"", "\"x\""})}) {
    WriteBytes(dir_ / "rozive.dat", bytes);
    // Built anew for each case, so that one case cannot hide what another did to the table.
    core::DepartmentTable t = files1::SampleDepartments();
    EXPECT_EQ(core::LoadDepartments(dir_ / "rozive.dat", t), FileResult::Damaged);
    EXPECT_EQ(t, files1::SampleDepartments());
  }
}

// A count above the capacity is damage (recordcounts_test).
TEST_F(DepartmentFilesTest, AsManyDepartmentsAsTheFileHoldsLoadWhole) {
  core::DepartmentTable t;
  for (int i = 0; i < core::kMaxDepartments; ++i) {
    core::DepartmentRecord d;
    d.DeptName = "部署" + std::to_string(i);
    // Ids from 100000 up do not fit in 16 bits, so a narrower id anywhere on the way would show in
    // the last comparison.
    d.DeptId = 100000 + i;
    t.Departments.push_back(d);
  }
  ASSERT_EQ(core::SaveDepartments(dir_ / "rozive.dat", t), FileResult::Ok);
  core::DepartmentTable back;
  ASSERT_EQ(core::LoadDepartments(dir_ / "rozive.dat", back), FileResult::Ok);
  ASSERT_EQ(back.DeptCount(), core::kMaxDepartments);
  EXPECT_EQ(back.DeptIds.back(), 100000 + core::kMaxDepartments - 1);
}

TEST_F(DepartmentFilesTest, KanriListReadsNamesAndIds) {
  // 70000 is beyond 16 bits as well, so the id must be read as a wider number.
  WriteBytes(dir_ / "kanri.dat", Lines({"2", "\"管理A\"", "3", "\"管理B\"", "70000"}));
  core::KanriList k;
  ASSERT_EQ(core::LoadKanriList(dir_ / "kanri.dat", k), FileResult::Ok);
  ASSERT_EQ(k.KanriEntries.size(), 2u);
  EXPECT_EQ(k.KanriEntries[1].KanriName, "管理B");
  EXPECT_EQ(k.KanriEntries[1].KanriId, 70000);

  EXPECT_EQ(core::LoadKanriList(dir_ / "none.dat", k), FileResult::Missing);
  // Two entries are promised and one is present. The list still has its two entries from the first
  // load afterwards: neither a missing nor a damaged file empties it.
  WriteBytes(dir_ / "kanri.dat", Lines({"2", "\"管理A\"", "3"}));
  EXPECT_EQ(core::LoadKanriList(dir_ / "kanri.dat", k), FileResult::Damaged);
  EXPECT_EQ(k.KanriEntries.size(), 2u);
}

}  // namespace
