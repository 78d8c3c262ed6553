// A whole exchange disk or backup place as input: folder trees built from the
// bytes, with links to a folder outside, pipes and files too large for their
// kind among the entries, inside the place's qxvemo and beside it (the
// journals, staging folders and old sets a killed backup leaves), inside the
// export's staging and journal, and beside the own data folder. The start
// sweeps the home, the export left on the disk is finished, the disk's
// department is imported and its counters merged, the place is recovered
// into the data folder and the data folder backed up into it, an export is
// written to it, and a child machine starts on it. Nothing outside may
// change or be read: every outside file is marked, and no mark may reach the
// data folder; the data folder stays a real folder of regular files and real
// folders that still holds its counters. A write that blocks on a pipe fails
// the run by its timeout. The recovery and the backup leave no user's file
// out for its size. The seeds (DiskFolderSeeds.h) hold real journals of
// every swap, whole and spoilt.
#include <string>
#include <string_view>
#include <vector>

#include "DiskFolderSeeds.h"
#include "FuzzTree.h"
#include "OwnSeeds.h"
#include "core/DeptRename.h"
#include "core/Leftovers.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/login/LoginFiles.h"
#include "main/Exchange.h"
#include "main/ExportSwap.h"
#include "platform/ForeignFolder.h"

namespace {

namespace fs = std::filesystem;

// Names inside the place's qxvemo: a department's files, the export's
// staging and journal and the work folders of earlier exports.
const std::vector<std::string>& DiskNames() {
  static const std::vector<std::string> names = {
      "本店",        "支店",          "meibo.dat",      "MEIBO.DAT",     "kinmu.dat",
      "jpt.dat",     "kyday.dat",     "simebi.dat",     "jikan.dat",     "vem20261.dat",
      "mt20261.dat", "kkd20261.dat",  "vem202512.dat",  "ttid.dat",      "rozive.dat",
      "kore.dat",    "sub",           ".meibo.dat.tmp", ".qxvemo.merge", "..export",
      "..export",    "..export.swap", "..export.swap",  "本店..new",     "本店..old",
      "passw.dat",   "opt.dat"};
  return names;
}

// Names beside a data folder qxvemo (the place's, or the home's own): what
// a backup, a recovery or the automatic backup leaves while it swaps.
const std::vector<std::string>& BesideNames() {
  static const std::vector<std::string> names = {
      ".qxvemo.swap", ".qxvemo.merge", ".qxvemo.old",  ".qxvemo.swap",    ".qxvemo.merge",
      "qxvemobu",     "qxvemobu.new",  "qxvemobu.old", "qxvemobu.swap",   "本店",
      "meibo.dat",    "ttid.dat",      "rozive.dat",   ".qxvemo.swap.tmp"};
  return names;
}

// The child machine's start on the place, in its order, up to the login:
// the sweep, the export left on the disk, the rename record, the files it
// reads and the two it writes.
void StartChild(const fs::path& place) {
  core::DataModel c;
  c.DataDrive = place.string();
  c.ChildMachine = 1;
  const core::LeftoverSweep left = core::SweepLeftovers(c);
  if (left.MustStop || mainwin::FinishExport(core::DataRoot(c)).Unfinished) return;
  if (!platform::FolderExists(core::DataRoot(c))) return;
  core::FinishDeptRename(c);
  if (!core::HasData(core::LoadDepartments(core::GlobalFile(c, "rozive.dat"), c))) return;
  int32_t index = -1;
  if (core::LoadExchangeDept(core::GlobalFile(c, "kore.dat"), index) != core::FileResult::Ok)
    return;
  core::LoadIdCounters(core::GlobalFile(c, "ttid.dat"), c);
  if (core::LoadOptions(core::GlobalFile(c, "opt.dat"), c) == core::FileResult::Missing)
    core::SaveOptions(core::GlobalFile(c, "opt.dat"), c);
  core::LoadPassword(core::GlobalFile(c, "passw.dat"), c.LoginPassword);
  core::SavePassword(core::GlobalFile(c, "passw.dat"), c.LoginPassword);
}

// The data folder is a real folder of regular files and real folders that
// still holds its counters, and, unless the input could have brought one,
// no file of it holds a mark of the outside folder.
void RequireOwnDataFolder(const fs::path& root, bool checkMarks) {
  if (platform::EntryAt(root / "ttid.dat").Kind != platform::EntryKind::File) std::abort();
  if (!platform::WalkRealEntries(root, [&](const fs::path& rel, const platform::FolderEntry& e) {
        if (e.Kind == platform::EntryKind::Other) std::abort();
        if (e.Kind != platform::EntryKind::File || !checkMarks) return true;
        std::string bytes;
        if (platform::ReadWholeFile(root / rel, bytes, 1 << 20) && fuzz::HoldsMark(bytes))
          std::abort();
        return true;
      }))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(fuzz::DiskFolderSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LetBlockedCallsReachTheTimeout();
  fuzz::RunFolders run;
  const fs::path outside = fuzz::MakeOutside(run);
  const fs::path place = run.Fresh("place");
  const fs::path home = run.Fresh("home");
  core::DataModel m;
  fuzz::MakeOwnDataFolder(m, home);
  fuzz::InputCursor in(data, size);
  // The first byte: whether the place's qxvemo is a real folder or a link to
  // one elsewhere.
  const fs::path disk = mainwin::DataFolderIn(m, place);
  const fs::path linked = run.Fresh("linked");
  if (in.Byte() % 8 == 0)
    fs::create_directory_symlink(linked, disk);
  else
    fs::create_directories(disk);
  fuzz::InputCursor besidePlace = in.Part();
  fuzz::InputCursor besideHome = in.Part();
  fuzz::BuildTree(besidePlace, place, outside, BesideNames());
  fuzz::BuildTree(besideHome, home, outside, BesideNames());
  fuzz::BuildTree(in, disk, outside, DiskNames());
  const auto before = fuzz::Snapshot(outside);
  const auto linkedBefore = fuzz::Snapshot(linked);

  core::SweepLeftovers(m);
  if (!mainwin::IsSamePlace(m, place)) {
    mainwin::FinishExport(disk);
    const int32_t dept = mainwin::FindDiskDepartment(m, disk);
    if (dept >= 0) {
      const std::string& name = m.DeptNames[static_cast<size_t>(dept)];
      mainwin::ImportDeptFolder(disk / name, core::DeptFolder(m, name),
                                mainwin::ImportMonths(2025, 11));
    }
    mainwin::MergeIdCounters(m, disk / "ttid.dat");
    fuzz::RequireUsersFilesCopied(mainwin::RecoverDataFolder(m, place));
    fuzz::RequireUsersFilesCopied(mainwin::BackUpDataFolder(m, place));
    mainwin::WriteExport(m, disk, 0, mainwin::ExportMonths(2025, 11), [] { return false; });
    StartChild(place);
  }
  if (fuzz::Snapshot(outside) != before || fuzz::Snapshot(linked) != linkedBefore) std::abort();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  RequireOwnDataFolder(core::DataRoot(m), !fuzz::InputMayHoldMark(input));
  return 0;
}
