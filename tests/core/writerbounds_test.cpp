// A writer never writes what its reader refuses: each bounded file's writer
// takes its list up to the capacity its reader takes, which reads back
// whole; one more is refused (TooLarge) and the file on disk stays as it was,
// byte for byte. The same holds for the size a file's reader takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/FileBounds.h"
#include "core/SeqFile.h"
#include "core/files/ConfirmedPayFile.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/DeptSettingsFiles.h"
#include "core/files/LearnedListFiles.h"
#include "core/files/MonthFile.h"
#include "core/files/StaffFile.h"
#include "files1_samples.h"
#include "platform/Cp932.h"
#include "platform/FileSystem.h"

namespace {

using core::FileResult;
namespace fs = std::filesystem;

class WriterBoundsTest : public files1::TempFolderTest {};

struct Bounded {
  const char* what;
  const char* file;
  int capacity;
  // Saves a list of `n` entries with the program's writer.
  std::function<FileResult(const fs::path&, int n)> save;
  // Reads the file back: the number of entries read, -1 when it is refused
  // or not read whole.
  std::function<int(const fs::path&)> readBack;
};

template <typename T>
std::vector<T> Many(int n) {
  return std::vector<T>(static_cast<size_t>(n));
}

// The size of `list` after `load`, when it read the file whole.
template <typename List>
int Whole(FileResult r, const List& list) {
  return r == FileResult::Ok ? static_cast<int>(list.size()) : -1;
}

std::vector<Bounded> Files() {
  return {
      {"employees", "meibo.dat", 1001,
       [](const fs::path& p, int n) { return core::SaveStaff(p, Many<core::StaffRecord>(n)); },
       [](const fs::path& p) {
         std::vector<core::StaffRecord> s;
         return Whole(core::LoadStaff(p, s), s);
       }},
      {"a wage history", "meibo.dat", 1001,
       [](const fs::path& p, int n) {
         std::vector<core::StaffRecord> s(2);
         s[1].WageHistory.resize(static_cast<size_t>(n));
         return core::SaveStaff(p, s);
       },
       [](const fs::path& p) {
         std::vector<core::StaffRecord> s;
         const FileResult r = core::LoadStaff(p, s);
         return r == FileResult::Ok && s.size() == 2 ? Whole(r, s[1].WageHistory) : -1;
       }},
      {"month roster rows", "vem20261.dat", 1001,
       [](const fs::path& p, int n) {
         core::MonthState m;
         for (int i = 0; i < n; ++i) core::AppendRosterRow(m, i + 1);
         return core::SaveMonthData(p, m);
       },
       [](const fs::path& p) {
         core::MonthState m;
         return Whole(core::LoadMonthData(p, m), m.RosterIds);
       }},
      {"confirmed pay", "kkd20261.dat", 1001,
       [](const fs::path& p, int n) {
         return core::SaveConfirmedPay(p, Many<core::ConfirmedPayRecord>(n));
       },
       [](const fs::path& p) {
         std::vector<core::ConfirmedPayRecord> c;
         return Whole(core::LoadConfirmedPay(p, c), c);
       }},
      {"departments", "rozive.dat", 301,
       [](const fs::path& p, int n) {
         core::DepartmentTable t;
         t.Departments = Many<core::DepartmentRecord>(n);
         return core::SaveDepartments(p, t);
       },
       [](const fs::path& p) {
         core::DepartmentTable t;
         return Whole(core::LoadDepartments(p, t), t.Departments);
       }},
      {"shift kinds", "kinmu.dat", 2001,
       [](const fs::path& p, int n) {
         core::ShiftKindTable t;
         t.ShiftKinds = Many<core::ShiftKind>(n);
         return core::SaveShiftKinds(p, t);
       },
       [](const fs::path& p) {
         core::ShiftKindTable t;
         return Whole(core::LoadShiftKinds(p, t), t.ShiftKinds);
       }},
      {"employment types", "jpt.dat", 101,
       [](const fs::path& p, int n) {
         core::EmpTypeTable t;
         t.EmploymentTypes = Many<core::EmploymentType>(n);
         return core::SaveEmpTypes(p, t);
       },
       [](const fs::path& p) {
         core::EmpTypeTable t;
         return Whole(core::LoadEmpTypes(p, t), t.EmploymentTypes);
       }},
      {"prefectures", "Sitem.dat", 51,
       [](const fs::path& p, int n) {
         core::AddressLists a;
         a.Prefectures = Many<core::PrefEntry>(n);
         return core::SaveAddressLists(p, a);
       },
       [](const fs::path& p) {
         core::AddressLists a;
         return Whole(core::LoadAddressLists(p, a), a.Prefectures);
       }},
      {"cities of a prefecture", "Sitem.dat", 51,
       [](const fs::path& p, int n) {
         core::AddressLists a;
         a.Prefectures.resize(1);
         a.Prefectures[0].Cities = Many<core::CityEntry>(n);
         return core::SaveAddressLists(p, a);
       },
       [](const fs::path& p) {
         core::AddressLists a;
         const FileResult r = core::LoadAddressLists(p, a);
         return a.Prefectures.size() == 1 ? Whole(r, a.Prefectures[0].Cities) : -1;
       }},
      {"towns of a city", "Sitem.dat", 81,
       [](const fs::path& p, int n) {
         core::AddressLists a;
         a.Prefectures.resize(1);
         a.Prefectures[0].Cities.resize(1);
         a.Prefectures[0].Cities[0].Towns = Many<core::TownEntry>(n);
         return core::SaveAddressLists(p, a);
       },
       [](const fs::path& p) {
         core::AddressLists a;
         const FileResult r = core::LoadAddressLists(p, a);
         return a.Prefectures.size() == 1 && a.Prefectures[0].Cities.size() == 1
                    ? Whole(r, a.Prefectures[0].Cities[0].Towns)
                    : -1;
       }},
      {"banks", "GKitem.dat", 51,
       [](const fs::path& p, int n) {
         core::GkItems g;
         g.BankItems = Many<core::BankItem>(n);
         return core::SaveGkItems(p, g);
       },
       [](const fs::path& p) {
         core::GkItems g;
         return Whole(core::LoadGkItems(p, g), g.BankItems);
       }},
      {"branches of a bank", "GKitem.dat", 51,
       [](const fs::path& p, int n) {
         core::GkItems g;
         g.BankItems.resize(1);
         g.BankItems[0].Branches = Many<core::BranchItem>(n);
         return core::SaveGkItems(p, g);
       },
       [](const fs::path& p) {
         core::GkItems g;
         const FileResult r = core::LoadGkItems(p, g);
         return g.BankItems.size() == 1 ? Whole(r, g.BankItems[0].Branches) : -1;
       }},
      {"account types", "GKitem.dat", 4,
       [](const fs::path& p, int n) {
         core::GkItems g;
         g.AccountTypeNames = Many<std::string>(n);
         return core::SaveGkItems(p, g);
       },
       [](const fs::path& p) {
         core::GkItems g;
         return Whole(core::LoadGkItems(p, g), g.AccountTypeNames);
       }},
  };
}

TEST_F(WriterBoundsTest, TheLargestListReadsBackWholeAndOneMoreIsRefusedWithTheFileUnchanged) {
  for (const Bounded& b : Files()) {
    SCOPED_TRACE(std::string(b.file) + ": " + b.what);
    const fs::path path = dir_ / b.file;
    ASSERT_EQ(b.save(path, b.capacity), FileResult::Ok);
    EXPECT_EQ(b.readBack(path), b.capacity);
    const std::string before = Bytes(path);
    EXPECT_EQ(b.save(path, b.capacity + 1), FileResult::TooLarge);
    EXPECT_TRUE(Bytes(path) == before);
    // Nothing is written where there was no file either.
    fs::remove(path);
    EXPECT_EQ(b.save(path, b.capacity + 1), FileResult::TooLarge);
    EXPECT_FALSE(fs::exists(path));
  }
}

// The size its reader takes bounds every writer too, for a text of numbers
// written as it stands and for one converted to CP932 alike.
TEST_F(WriterBoundsTest, ATextLargerThanItsReaderTakesIsRefusedWithTheFileUnchanged) {
  const fs::path path = dir_ / "mt20261.dat";
  const uint64_t largest = core::LargestFileSize(path.filename().string());
  // "山" is 2 bytes in CP932 and 3 in UTF-8: the bound counts the file's bytes.
  for (const std::string& unit : {std::string("0\r\n"), std::string("\"山\"\r\n")}) {
    SCOPED_TRACE(unit);
    std::string cp932Unit;
    ASSERT_TRUE(platform::Utf8ToCp932(unit, cp932Unit));
    std::string text;
    while (text.size() / unit.size() * cp932Unit.size() + cp932Unit.size() <= largest) text += unit;
    // Filled up to the bound with blanks before the last line end.
    const size_t fileSize = text.size() / unit.size() * cp932Unit.size();
    text.insert(text.size() - 2, largest - fileSize, ' ');
    ASSERT_EQ(core::WriteSeqText(path, text), FileResult::Ok);
    EXPECT_EQ(fs::file_size(path), largest);
    core::SeqReader r;
    EXPECT_EQ(r.Open(path), FileResult::Ok);
    const std::string before = Bytes(path);
    EXPECT_EQ(core::WriteSeqText(path, text + "0\r\n"), FileResult::TooLarge);
    EXPECT_TRUE(Bytes(path) == before);
  }
}

}  // namespace
