// Replacing a damaged data file: the damaged file is kept beside itself,
// byte for byte, under a name no reader opens and the start's sweep leaves;
// then the new data take its place. A step that fails changes nothing.
#include <gtest/gtest.h>

#include "core/DamagedCopy.h"
#include "core/Leftovers.h"
#include "core/SeqFile.h"
#include "core/files/DeptSettingsFiles.h"
#include "files1_samples.h"
#include "support/DiskKinds.h"

namespace {

namespace fs = std::filesystem;
using core::FileResult;
using core::Replacement;

const std::string kDamaged = "3\r\n101\r\n\"早番\"\r\n";  // ends inside its first kind

class DamagedCopyTest : public files1::TempFolderTest,
                        public ::testing::WithParamInterface<test::DiskKind> {
 protected:
  void TearDown() override {
    platform::FailNthWriteForTests(0);
    files1::TempFolderTest::TearDown();
  }
  test::DiskKindSeam seam{GetParam()};
  // What the screen would write: one shift kind.
  static FileResult SaveOneKind(const fs::path& p) {
    core::ShiftKindTable t;
    t.ShiftKinds.push_back({7, "遅番", "遅", {}});
    return core::SaveShiftKinds(p, t);
  }
  std::string OneKindBytes() {
    const fs::path p = dir_ / "expected" / "kinmu.dat";
    fs::create_directories(p.parent_path());
    EXPECT_EQ(SaveOneKind(p), FileResult::Ok);
    return Bytes(p);
  }
};

TEST_P(DamagedCopyTest, TheDamagedFileIsKeptByteForByteAndTheNewDataTakeItsPlace) {
  WriteBytes(dir_ / "kinmu.dat", kDamaged);
  const fs::path kept = core::DamagedCopyPath(dir_ / "kinmu.dat");
  EXPECT_EQ(kept, dir_ / "kinmu.dat.damaged");
  const core::ReplaceResult r = core::KeepAsideAndReplace(dir_ / "kinmu.dat", kept, SaveOneKind);
  EXPECT_EQ(r.Outcome, Replacement::Replaced);
  EXPECT_EQ(r.Written, FileResult::Ok);
  EXPECT_EQ(Bytes(dir_ / "kinmu.dat"), OneKindBytes());
  EXPECT_EQ(Bytes(kept), kDamaged);
  // A second damaged file of that name is kept beside the first.
  WriteBytes(dir_ / "kinmu.dat", "garbage");
  const fs::path second = core::DamagedCopyPath(dir_ / "kinmu.dat");
  EXPECT_EQ(second, dir_ / "kinmu.dat.damaged2");
  EXPECT_EQ(core::KeepAsideAndReplace(dir_ / "kinmu.dat", second, SaveOneKind).Outcome,
            Replacement::Replaced);
  EXPECT_EQ(Bytes(second), "garbage");
  EXPECT_EQ(Bytes(kept), kDamaged);
}

// The file is found and named as it stands on disk, whatever letter case the
// program asks for it in; the new file takes its place, no second one beside.
TEST_P(DamagedCopyTest, AFileNamedInCapitalsIsKeptUnderItsOwnName) {
  WriteBytes(dir_ / "KINMU.DAT", kDamaged);
  const fs::path kept = core::DamagedCopyPath(dir_ / "kinmu.dat");
  EXPECT_EQ(kept, dir_ / "KINMU.DAT.damaged");
  EXPECT_EQ(core::KeepAsideAndReplace(dir_ / "kinmu.dat", kept, SaveOneKind).Outcome,
            Replacement::Replaced);
  EXPECT_EQ(Bytes(kept), kDamaged);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"KINMU.DAT", "KINMU.DAT.damaged"}));
  EXPECT_EQ(Bytes(dir_ / "KINMU.DAT"), OneKindBytes());
}

TEST_P(DamagedCopyTest, AWriteThatFailsOrATakenNameChangesNothing) {
  WriteBytes(dir_ / "kinmu.dat", kDamaged);
  const fs::path kept = core::DamagedCopyPath(dir_ / "kinmu.dat");
  // The copy of a FAT disk is a write of its own: the write after it fails.
  platform::FailNthWriteForTests(GetParam() == test::DiskKind::Fat ? 2 : 1);
  const core::ReplaceResult r = core::KeepAsideAndReplace(dir_ / "kinmu.dat", kept, SaveOneKind);
  EXPECT_EQ(r.Outcome, Replacement::NotWritten);
  EXPECT_EQ(r.Written, FileResult::WriteFailed);
  EXPECT_EQ(Bytes(dir_ / "kinmu.dat"), kDamaged);
  EXPECT_FALSE(fs::exists(kept));
  platform::FailNthWriteForTests(0);
  // A name taken since it was chosen is not written over.
  WriteBytes(kept, "someone else's");
  EXPECT_EQ(core::KeepAsideAndReplace(dir_ / "kinmu.dat", kept, SaveOneKind).Outcome,
            Replacement::NotKeptAside);
  EXPECT_EQ(Bytes(dir_ / "kinmu.dat"), kDamaged);
  EXPECT_EQ(Bytes(kept), "someone else's");
}

// A kept copy is no data file: the reader of the file it was does not find
// it, not even by the lookup that ignores letter case, and the start's sweep
// of what killed writes left keeps it.
TEST_P(DamagedCopyTest, AKeptCopyIsReadByNoReaderAndLeftByTheStartsSweep) {
  WriteBytes(dir_ / "kinmu.dat.damaged", kDamaged);
  WriteBytes(dir_ / "KYDAY.DAT.damaged2", "25\r\n1\r\n");
  core::ShiftKindTable kinds;
  EXPECT_EQ(core::LoadShiftKinds(dir_ / "kinmu.dat", kinds), FileResult::Missing);
  core::PayDaySetting pay{};
  EXPECT_EQ(core::LoadPayDay(dir_ / "kyday.dat", pay), FileResult::Missing);
  core::RemoveTempFilesBelow(dir_);
  EXPECT_EQ(Bytes(dir_ / "kinmu.dat.damaged"), kDamaged);
  EXPECT_EQ(Bytes(dir_ / "KYDAY.DAT.damaged2"), "25\r\n1\r\n");
}

INSTANTIATE_TEST_SUITE_P(EveryDisk, DamagedCopyTest, test::kEveryDiskKind, test::DiskKindName);

TEST(DamagedCopyName, OnlyAKeptCopyIsOne) {
  for (const char* name : {"kinmu.dat.damaged", "MT20268.DAT.DAMAGED", "rozive.dat.damaged12"})
    EXPECT_TRUE(core::IsDamagedCopyName(name)) << name;
  for (const char* name : {"kinmu.dat", "mt20268.dat", ".damaged", "kinmu.dat.damaged.tmp",
                           "kinmu.dat.damagedx", "damaged.dat"})
    EXPECT_FALSE(core::IsDamagedCopyName(name)) << name;
}

}  // namespace
