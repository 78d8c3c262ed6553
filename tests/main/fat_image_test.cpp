// The export onto a real FAT file system, mounted from a disk image where
// the machine allows it: files the disk holds in capitals are replaced under
// their names, never deleted as files the export did not copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "main/Exchange.h"
#include "main/ExchangeFixture.h"
#include "support/DiskKinds.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

// Why a FAT image cannot be mounted here, or "" when it can.
std::string WhyNoFatImage() {
  if (::geteuid() != 0) return "mounting a disk image needs root";
  std::ifstream known("/proc/filesystems");
  std::string line;
  bool vfat = false;
  while (std::getline(known, line)) vfat = vfat || line.ends_with("vfat");
  if (!vfat) return "this kernel has no vfat file system (/proc/filesystems)";
  if (std::system("command -v mkfs.vfat >/dev/null 2>&1") != 0)
    return "mkfs.vfat (dosfstools) is not installed";
  return "";
}

std::string Quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

TEST(FatImageTest, AnExportReplacesFilesInCapitalsAndDeletesOnlyWhatItDidNotCopy) {
  if (const std::string why = WhyNoFatImage(); !why.empty()) GTEST_SKIP() << why;
  core::DataModel m;
  test::TempDataDir dir{m};
  test::WriteDepartmentTable(dir.DataRoot(), {"本店"});
  ASSERT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", m), core::FileResult::Ok);
  test::WriteDeptFiles(dir.DataRoot() / "本店", 1);
  const std::vector<mainwin::YearMonth> months = mainwin::ExportMonths(2026, 1);
  for (const mainwin::YearMonth& ym : months)
    test::WriteMonthFiles(dir.DataRoot() / "本店", ym.Year, ym.Month, ym.Month);

  const fs::path image = dir.Drive() / "fat.img", usb = dir.Drive() / "usb";
  fs::create_directories(usb);
  ASSERT_EQ(std::system(("truncate -s 32M " + Quoted(image) + " && mkfs.vfat " + Quoted(image) +
                         " >/dev/null")
                            .c_str()),
            0);
  const std::string mount = "mount -o loop,utf8 " + Quoted(image) + " " + Quoted(usb);
  if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "this failed: " << mount;
  dir.WriteBytes("usb/qxvemo/本店/MEIBO.DAT", "the staff in capitals");
  dir.WriteBytes("usb/qxvemo/本店/KINMU.DAT", "the kinds in capitals");
  dir.WriteBytes("usb/qxvemo/本店/VEM20259.DAT", "a month of no export");
  const bool written =
      mainwin::WriteExport(m, usb / "qxvemo", 0, months, [] { return false; });
  const auto tree = test::CaseBlind(test::Tree(usb / "qxvemo" / "本店"));
  EXPECT_EQ(std::system(("umount " + Quoted(usb)).c_str()), 0);
  ASSERT_TRUE(written);

  std::map<std::string, std::string> expected;
  for (const std::string& f : mainwin::ExportDeptFiles(months))
    if (fs::exists(dir.DataRoot() / "本店" / f)) expected[f] = test::Bytes(dir.DataRoot() / "本店" / f);
  EXPECT_EQ(tree, expected);
}

}  // namespace
