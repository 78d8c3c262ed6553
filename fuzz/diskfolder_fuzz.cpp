// A whole exchange disk or backup folder as input: a folder tree built from
// the bytes, with links to a folder outside, pipes and files too large for
// their kind among the entries. The disk's department is found, imported and
// its counters merged; the tree is recovered into the data folder and the
// data folder backed up into it. Nothing outside may change, and nothing but
// regular files and real folders may reach the data folder.
#include <string>
#include <vector>

#include "FuzzTree.h"
#include "core/Paths.h"
#include "main/Exchange.h"
#include "platform/ForeignFolder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = {
      "本店",        "支店",         "meibo.dat",      "MEIBO.DAT",    "kinmu.dat",
      "jpt.dat",     "kyday.dat",    "simebi.dat",     "jikan.dat",    "vem20261.dat",
      "mt20261.dat", "kkd20261.dat", "vem202512.dat",  "ttid.dat",     "rozive.dat",
      "kore.dat",    "sub",          ".meibo.dat.tmp", ".qxvemo.merge"};
  return names;
}

// The parent's data folder: two departments (the procedures take their
// names from memory), one with its files, and the counters.
void MakeDataFolder(core::DataModel& m, const fs::path& home) {
  m = core::DataModel{};
  m.DataDrive = home.string();
  const fs::path root = core::DataRoot(m);
  for (const char* name : {"本店", "支店"}) {
    m.DeptNames.push_back(name);
    fs::create_directories(root / name);
  }
  if (!platform::WriteFileAtomically(root / "ttid.dat",
                                     "10\r\n0\r\n0\r\n5\r\n0\r\n0\r\n0\r\n0\r\n2\r\n"))
    std::abort();
  if (!platform::WriteFileAtomically(root / "本店/meibo.dat", "0\r\n")) std::abort();
}

// Every entry of the data folder is a regular file or a real folder.
void RequireOnlyRealEntries(const fs::path& root) {
  if (!platform::WalkRealEntries(root, [](const fs::path&, const platform::FolderEntry& e) {
        if (e.Kind == platform::EntryKind::Other) std::abort();
        return true;
      }))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path outside = fuzz::MakeOutside();
  const fs::path place = fuzz::FreshFolder("place");
  const fs::path home = fuzz::FreshFolder("home");
  core::DataModel m;
  MakeDataFolder(m, home);
  fuzz::InputCursor in(data, size);
  // The first byte: whether the place's qxvemo is a real folder or a link to
  // one elsewhere.
  const fs::path disk = mainwin::DataFolderIn(m, place);
  const fs::path linked = fuzz::FreshFolder("linked");
  if (in.Byte() % 8 == 0)
    fs::create_directory_symlink(linked, disk);
  else
    fs::create_directories(disk);
  fuzz::BuildTree(in, disk, outside, Names());
  const auto before = fuzz::Snapshot(outside);
  const auto linkedBefore = fuzz::Snapshot(linked);

  const std::vector<mainwin::YearMonth> months = mainwin::ImportMonths(2025, 11);
  if (!mainwin::IsSamePlace(m, place)) {
    const int32_t dept = mainwin::FindDiskDepartment(m, disk);
    if (dept >= 0) {
      const std::string& name = m.DeptNames[static_cast<size_t>(dept)];
      mainwin::ImportDeptFolder(disk / name, core::DeptFolder(m, name), months);
    }
    mainwin::MergeIdCounters(m, disk / "ttid.dat");
    std::vector<fs::path> damaged;
    mainwin::RecoverDataFolder(m, place, &damaged);
    mainwin::BackUpDataFolder(m, place, &damaged);
  }
  if (fuzz::Snapshot(outside) != before || fuzz::Snapshot(linked) != linkedBefore) std::abort();
  RequireOnlyRealEntries(core::DataRoot(m));
  return 0;
}
