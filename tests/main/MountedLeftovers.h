#pragma once
// Staging folders, old sets and leftovers with a disk mounted inside, where a
// killed backup, recovery, automatic backup or export leaves them (a swap's
// named by its claim), and the operation that removes each: the start's
// sweep, the next backup, the next export. However the disk is mounted (for real, or as the removal's test
// seam stands for it), the operation leaves it with all it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Leftovers.h"
#include "core/Paths.h"
#include "main/Exchange.h"
#include "main/ExchangeFixture.h"
#include "main/ExportSwap.h"
#include "platform/FolderSwap.h"
#include "support/FolderFiles.h"
#include "support/TempDataDir.h"

namespace test {

struct MountedLeftover {
  const char* what;
  // The folder left behind, in which the disk is mounted.
  std::function<std::filesystem::path(const core::DataModel&, const std::filesystem::path& place)>
      leftover;
  // What then runs on it.
  std::function<void(core::DataModel&, const std::filesystem::path& place)> run;
};

inline std::vector<MountedLeftover> MountedLeftovers() {
  namespace fs = std::filesystem;
  auto sweep = [](core::DataModel& m, const fs::path&) { core::SweepLeftovers(m); };
  auto backUp = [](core::DataModel& m, const fs::path& place) {
    mainwin::BackUpDataFolder(m, place);
  };
  auto exportTo = [](core::DataModel& m, const fs::path& place) {
    mainwin::WriteExport(m, mainwin::DataFolderIn(m, place), 0, mainwin::ExportMonths(2026, 1),
                         [] { return false; });
  };
  // The places a killed swap into `target` claimed, its claim written.
  auto claimed = [](const platform::SwapPlaces& target) {
    return platform::ClaimSwap(target, "").value_or(target);
  };
  auto onMedium = [=](const core::DataModel& m, const fs::path& place) {
    return claimed(platform::MergePlaces(mainwin::DataFolderIn(m, place)));
  };
  return {
      {"the start's sweep: a recovery's staging beside the data folder",
       [=](const core::DataModel& m, const fs::path&) {
         return claimed(platform::MergePlaces(core::DataRoot(m))).Staging;
       },
       sweep},
      {"the start's sweep: the automatic backup's staging",
       [=](const core::DataModel& m, const fs::path&) {
         return claimed(platform::RefreshPlaces(core::BackupRoot(m))).Staging;
       },
       sweep},
      {"the start's sweep: the automatic backup's old set",
       [=](const core::DataModel& m, const fs::path&) {
         return claimed(platform::RefreshPlaces(core::BackupRoot(m))).Old;
       },
       sweep},
      {"the next backup: a staging on the medium",
       [=](const core::DataModel& m, const fs::path& place) { return onMedium(m, place).Staging; },
       backUp},
      {"the next backup: an old set on the medium",
       [=](const core::DataModel& m, const fs::path& place) { return onMedium(m, place).Old; },
       backUp},
      {"the next export: the export's staging on the disk",
       [](const core::DataModel& m, const fs::path& place) {
         return mainwin::ExportStaging(mainwin::DataFolderIn(m, place));
       },
       exportTo},
  };
}

// A parent's data folder with one department, its automatic backup, and a
// place (a backup medium, an exchange disk) holding a data folder.
class MountedLeftoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteDepartmentTable(dir.DataRoot(), {"本店"});
    ASSERT_EQ(core::LoadDepartments(dir.DataRoot() / "rozive.dat", m), core::FileResult::Ok);
    WriteDeptFiles(dir.DataRoot() / "本店", 1);
    WriteGlobalFiles(dir.DataRoot(), 20);
    dir.WriteBytes("qxvemobu/rozive.dat", "the last automatic backup");
    dir.WriteBytes("usb/qxvemo/本店/meibo.dat", "what the place holds");
  }
  std::filesystem::path Place() const { return dir.Drive() / "usb"; }

  core::DataModel m;
  TempDataDir dir{m};
};

}  // namespace test
