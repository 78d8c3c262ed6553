// The count at the head of a record file: one above the capacity of its
// list is damage, refused before a record is read, even when every record it
// counts is there (an import reads such a file from an exchange disk); one
// beyond what the rest of the file can hold is damage too, whatever the list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/files/ClockLogFiles.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/LearnedListFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "files1_samples.h"

namespace {

using core::FileResult;
namespace fs = std::filesystem;

class RecordCountsTest : public files1::TempFolderTest {};

struct Kind {
  const char* file;
  int capacity;
  // Writes a file of `n` records as the program's writer does.
  std::function<void(const fs::path&, int n)> write;
  std::function<FileResult(const fs::path&)> load;
};

std::vector<Kind> Kinds() {
  return {
      {"meibo.dat", 1001,
       [](const fs::path& p, int n) {
         std::vector<core::StaffRecord> staff(static_cast<size_t>(n));
         ASSERT_EQ(core::SaveStaff(p, staff), FileResult::Ok);
       },
       [](const fs::path& p) {
         std::vector<core::StaffRecord> staff;
         return core::LoadStaff(p, staff);
       }},
      {"vem20261.dat", 1001,
       [](const fs::path& p, int n) {
         core::MonthState m;
         for (int i = 0; i < n; ++i) core::AppendRosterRow(m, i + 1);
         ASSERT_EQ(core::SaveMonthData(p, m), FileResult::Ok);
       },
       [](const fs::path& p) {
         core::MonthState m;
         return core::LoadMonthData(p, m);
       }},
      {"kkd20261.dat", 1001,
       [](const fs::path& p, int n) {
         std::vector<core::ConfirmedPayRecord> pay(static_cast<size_t>(n));
         ASSERT_EQ(core::SaveConfirmedPay(p, pay), FileResult::Ok);
       },
       [](const fs::path& p) {
         std::vector<core::ConfirmedPayRecord> pay;
         return core::LoadConfirmedPay(p, pay);
       }},
      {"rozive.dat", 301,
       [](const fs::path& p, int n) {
         core::DepartmentTable t;
         t.Departments.resize(static_cast<size_t>(n));
         ASSERT_EQ(core::SaveDepartments(p, t), FileResult::Ok);
       },
       [](const fs::path& p) {
         core::DepartmentTable t;
         return core::LoadDepartments(p, t);
       }},
      {"kanri.dat", 301,
       [](const fs::path& p, int n) {
         std::string text = std::to_string(n) + "\r\n";
         for (int i = 0; i < n; ++i) text += "\"管理\"\r\n" + std::to_string(i) + "\r\n";
         std::string bytes;
         ASSERT_TRUE(platform::Utf8ToCp932(text, bytes));
         ASSERT_TRUE(platform::WriteFileAtomically(p, bytes));
       },
       [](const fs::path& p) {
         core::KanriList k;
         return core::LoadKanriList(p, k);
       }},
      {"kinmu.dat", 2001,
       [](const fs::path& p, int n) {
         core::ShiftKindTable t;
         t.ShiftKinds.resize(static_cast<size_t>(n));
         ASSERT_EQ(core::SaveShiftKinds(p, t), FileResult::Ok);
       },
       [](const fs::path& p) {
         core::ShiftKindTable t;
         return core::LoadShiftKinds(p, t);
       }},
      {"jpt.dat", 101,
       [](const fs::path& p, int n) {
         core::EmpTypeTable t;
         t.EmploymentTypes.resize(static_cast<size_t>(n));
         ASSERT_EQ(core::SaveEmpTypes(p, t), FileResult::Ok);
       },
       [](const fs::path& p) {
         core::EmpTypeTable t;
         return core::LoadEmpTypes(p, t);
       }},
      {"sitem.dat (towns of a city)", 81,
       [](const fs::path& p, int n) {
         core::AddressLists a;
         a.Prefectures.resize(1);
         a.Prefectures[0].Cities.resize(1);
         a.Prefectures[0].Cities[0].Towns.resize(static_cast<size_t>(n));
         ASSERT_EQ(core::SaveAddressLists(p, a), FileResult::Ok);
       },
       [](const fs::path& p) {
         core::AddressLists a;
         return core::LoadAddressLists(p, a);
       }},
      {"gkitem.dat (banks)", 51,
       [](const fs::path& p, int n) {
         core::GkItems g;
         g.BankItems.resize(static_cast<size_t>(n));
         ASSERT_EQ(core::SaveGkItems(p, g), FileResult::Ok);
       },
       [](const fs::path& p) {
         core::GkItems g;
         return core::LoadGkItems(p, g);
       }},
  };
}

TEST_F(RecordCountsTest, ACountAboveTheCapacityOfItsListIsDamageEvenWithEveryRecordThere) {
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.file);
    const fs::path path = dir_ / "file.dat";
    k.write(path, k.capacity);
    EXPECT_EQ(k.load(path), FileResult::Ok);
    k.write(path, k.capacity + 1);
    EXPECT_EQ(k.load(path), FileResult::Damaged);
  }
}

// A count of two billion over a few records is refused by the bytes left,
// before a loop or an allocation takes it at its word; so is one that
// exceeds them by a single value.
TEST_F(RecordCountsTest, ACountTheRestOfTheFileCannotHoldIsRefusedAtOnce) {
  const fs::path log = dir_ / "kiroku20261.dat";
  // Six values an entry: 6 bytes can hold one entry at most.
  for (const auto& [bytes, result] : std::vector<std::pair<std::string, FileResult>>{
           {"1\r\n1,2,3,4,5,6", FileResult::Ok},
           {"2\r\n1,2,3,4,5,6", FileResult::Damaged},
           {"2000000000\r\n1,2,3,4,5,6\r\n", FileResult::Damaged}}) {
    SCOPED_TRACE(bytes);
    WriteBytes(log, bytes);
    std::vector<core::ClockLogEntry> entries;
    EXPECT_EQ(core::LoadClockLog(log, entries), result);
  }
  const fs::path staff = dir_ / "meibo.dat";
  WriteBytes(staff, "1000\r\n\"名\"\r\n");
  std::vector<core::StaffRecord> people;
  EXPECT_EQ(core::LoadStaff(staff, people), FileResult::Damaged);
  EXPECT_TRUE(people.empty());
}

// A wage history above its capacity ends the load in its pass, as any value
// its tail cannot read: the people are kept, their histories empty.
TEST_F(RecordCountsTest, AWageHistoryAboveItsCapacityEndsTheLoadInItsPass) {
  std::vector<core::StaffRecord> staff(1);
  staff[0].StaffId = 7;
  staff[0].WageHistory.resize(1002);
  const fs::path path = dir_ / "meibo.dat";
  ASSERT_EQ(core::SaveStaff(path, staff), FileResult::Ok);
  std::vector<core::StaffRecord> back;
  EXPECT_EQ(core::LoadStaff(path, back), FileResult::TailDamaged);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].StaffId, 7);
  EXPECT_TRUE(back[0].WageHistory.empty());
  staff[0].WageHistory.resize(1001);
  ASSERT_EQ(core::SaveStaff(path, staff), FileResult::Ok);
  EXPECT_EQ(core::LoadStaff(path, back), FileResult::Ok);
  EXPECT_EQ(back[0].WageHistory.size(), 1001u);
}

}  // namespace
