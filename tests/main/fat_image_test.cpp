// The export onto a real FAT file system, a disk image mounted through FUSE:
// files the disk holds in capitals are replaced under their names, never
// deleted as files the export did not copy.
#include <gtest/gtest.h>

#include <string>

#include "main/Exchange.h"
#include "main/ExchangeFixture.h"
#include "support/DiskKinds.h"
#include "support/FatImage.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

TEST(FatImageTest, AnExportReplacesFilesInCapitalsAndDeletesOnlyWhatItDidNotCopy) {
  core::DataModel m;
  test::TempDataDir dir{m};
  // The image takes ASCII names only.
  test::WriteDepartmentTable(dir.DataRoot(), {"Shop"});
  ASSERT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", m), core::FileResult::Ok);
  test::WriteDeptFiles(dir.DataRoot() / "Shop", 1);
  const std::vector<mainwin::YearMonth> months = mainwin::ExportMonths(2026, 1);
  for (const mainwin::YearMonth& ym : months)
    test::WriteMonthFiles(dir.DataRoot() / "Shop", ym.Year, ym.Month, ym.Month);

  const fs::path usb = dir.Drive() / "usb";
  std::map<std::string, std::string> tree;
  bool written = false;
  {
    test::FatImage stick(dir.Drive() / "fat.img", usb);
    if (stick.FuseMissing()) GTEST_SKIP() << stick.Why();
    ASSERT_TRUE(stick.Mounted()) << stick.Why();
    dir.WriteBytes("usb/qxvemo/Shop/MEIBO.DAT", "the staff in capitals");
    dir.WriteBytes("usb/qxvemo/Shop/KINMU.DAT", "the kinds in capitals");
    dir.WriteBytes("usb/qxvemo/Shop/VEM20259.DAT", "a month of no export");
    written = mainwin::WriteExport(m, usb / "qxvemo", 0, months, [] { return false; }).Copied;
    tree = test::CaseBlind(test::Tree(usb / "qxvemo" / "Shop"));
  }
  ASSERT_TRUE(written);

  std::map<std::string, std::string> expected;
  for (const std::string& f : mainwin::ExportDeptFiles(months))
    if (fs::exists(dir.DataRoot() / "Shop" / f)) expected[f] = test::Bytes(dir.DataRoot() / "Shop" / f);
  EXPECT_EQ(tree, expected);
}

}  // namespace
