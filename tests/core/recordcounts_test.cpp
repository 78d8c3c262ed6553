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
  // The bytes of a file of `n` records, every record there: the writers
  // refuse more than the capacity, an import meets such files all the same.
  std::function<std::string(int n)> bytes;
  std::function<FileResult(const fs::path&)> load;
};

// `k` values of 0, which a value of every kind reads as (a text "0").
std::string Zeros(size_t k) {
  std::string s;
  for (size_t i = 0; i < k; ++i) s += "0\r\n";
  return s;
}

std::string Lines(std::initializer_list<std::string> values) {
  std::string s;
  for (const std::string& v : values) s += v + "\r\n";
  return s;
}

// How many values a record of the file takes in all its passes, as the
// program's writer gives them.
size_t ValuesEach(const std::function<void(const fs::path&, int)>& save, const fs::path& dir) {
  auto lines = [&](int n) {
    const fs::path p = dir / ("values" + std::to_string(n) + ".dat");
    save(p, n);
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(p, bytes, 1 << 20));
    size_t count = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
      ++count;
    return count;
  };
  return lines(2) - lines(1);
}

// A list file of records alone: the count, then every record whole.
std::function<std::string(int)> RecordsOf(size_t each) {
  return
      [each](int n) { return Lines({std::to_string(n)}) + Zeros(static_cast<size_t>(n) * each); };
}

std::vector<Kind> Kinds(const fs::path& dir) {
  const size_t staffEach = ValuesEach(
      [](const fs::path& p, int n) {
        ASSERT_EQ(core::SaveStaff(p, std::vector<core::StaffRecord>(static_cast<size_t>(n))),
                  FileResult::Ok);
      },
      dir);
  const size_t rowEach = ValuesEach(
      [](const fs::path& p, int n) {
        core::MonthState m;
        for (int i = 0; i < n; ++i) core::AppendRosterRow(m, i + 1);
        ASSERT_EQ(core::SaveMonthData(p, m), FileResult::Ok);
      },
      dir);
  const size_t payEach = ValuesEach(
      [](const fs::path& p, int n) {
        ASSERT_EQ(core::SaveConfirmedPay(
                      p, std::vector<core::ConfirmedPayRecord>(static_cast<size_t>(n))),
                  FileResult::Ok);
      },
      dir);
  const size_t deptEach = ValuesEach(
      [](const fs::path& p, int n) {
        core::DepartmentTable t;
        t.Departments.resize(static_cast<size_t>(n));
        ASSERT_EQ(core::SaveDepartments(p, t), FileResult::Ok);
      },
      dir);
  const size_t kindEach = ValuesEach(
      [](const fs::path& p, int n) {
        core::ShiftKindTable t;
        t.ShiftKinds.resize(static_cast<size_t>(n));
        ASSERT_EQ(core::SaveShiftKinds(p, t), FileResult::Ok);
      },
      dir);
  return {
      {"meibo.dat", 1001, RecordsOf(staffEach),
       [](const fs::path& p) {
         std::vector<core::StaffRecord> staff;
         return core::LoadStaff(p, staff);
       }},
      {"vem20261.dat", 1001, RecordsOf(rowEach),
       [](const fs::path& p) {
         core::MonthState m;
         return core::LoadMonthData(p, m);
       }},
      {"kkd20261.dat", 1001, RecordsOf(payEach),
       [](const fs::path& p) {
         std::vector<core::ConfirmedPayRecord> pay;
         return core::LoadConfirmedPay(p, pay);
       }},
      {"rozive.dat", 301, RecordsOf(deptEach),
       [](const fs::path& p) {
         core::DepartmentTable t;
         return core::LoadDepartments(p, t);
       }},
      {"kanri.dat", 301, RecordsOf(2),
       [](const fs::path& p) {
         core::KanriList k;
         return core::LoadKanriList(p, k);
       }},
      {"kinmu.dat", 2001, RecordsOf(kindEach),
       [](const fs::path& p) {
         core::ShiftKindTable t;
         return core::LoadShiftKinds(p, t);
       }},
      {"jpt.dat", 101, RecordsOf(3),
       [](const fs::path& p) {
         core::EmpTypeTable t;
         return core::LoadEmpTypes(p, t);
       }},
      // One prefecture of one city, then its towns of a name and a value.
      {"sitem.dat (towns of a city)", 81,
       [](int n) {
         return Lines({"1", "0", "1", "0", std::to_string(n)}) + Zeros(2 * n);
       },
       [](const fs::path& p) {
         core::AddressLists a;
         return core::LoadAddressLists(p, a);
       }},
      // Banks of a name and no branches, and no account types.
      {"gkitem.dat (banks)", 51,
       [](int n) {
         return Lines({std::to_string(n), "0"}) + Zeros(2 * n);
       },
       [](const fs::path& p) {
         core::GkItems g;
         return core::LoadGkItems(p, g);
       }},
  };
}

TEST_F(RecordCountsTest, ACountAboveTheCapacityOfItsListIsDamageEvenWithEveryRecordThere) {
  for (const Kind& k : Kinds(dir_)) {
    SCOPED_TRACE(k.file);
    const fs::path path = dir_ / "file.dat";
    WriteBytes(path, k.bytes(k.capacity));
    EXPECT_EQ(k.load(path), FileResult::Ok);
    WriteBytes(path, k.bytes(k.capacity + 1));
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
  staff[0].WageHistory.resize(1001);
  const fs::path path = dir_ / "meibo.dat";
  ASSERT_EQ(core::SaveStaff(path, staff), FileResult::Ok);
  std::vector<core::StaffRecord> back;
  EXPECT_EQ(core::LoadStaff(path, back), FileResult::Ok);
  EXPECT_EQ(back[0].WageHistory.size(), 1001u);
  // One entry more, as no writer of the program leaves it: the count of the
  // history follows the count, the first pass and the weekly pattern.
  std::string bytes = Bytes(path);
  size_t at = 0;
  for (int line = 0; line < 1 + 139 + 7; ++line) at = bytes.find("\r\n", at) + 2;
  ASSERT_EQ(bytes.substr(at, 6), "1001\r\n");
  bytes.replace(at, 6, "1002\r\n" + Zeros(4));
  WriteBytes(path, bytes);
  EXPECT_EQ(core::LoadStaff(path, back), FileResult::TailDamaged);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].StaffId, 7);
  EXPECT_TRUE(back[0].WageHistory.empty());
}

}  // namespace
