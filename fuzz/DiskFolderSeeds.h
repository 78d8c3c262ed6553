#pragma once
// Seeds of the disk-folder harness: the swaps a killed recovery, automatic
// backup, backup or export leaves, each with a real journal written by the
// program's own writer, beside the data folder at the start, on a backup
// medium and on an exchange disk: whole, with the journal cut short, listing
// a file more or less than was staged, or a size wrong by one, and at each
// stage of the swap (staged, in place, the old set still there). And disks a
// child starts on with pipes at the temporary names of the files it saves.
// Random inputs almost never make a journal that passes its head check, let
// alone one that proves its staging.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTree.h"
#include "core/DataModel.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
#include "core/files/GlobalFiles.h"
#include "core/files/StaffFile.h"
#include "platform/FolderSwap.h"

namespace fuzz {

// The counters of the harness's own data folder, so a seed can list that
// folder exactly.
inline constexpr std::string_view kOwnCounters = "10\r\n0\r\n0\r\n5\r\n0\r\n0\r\n0\r\n0\r\n2\r\n";
inline constexpr std::string_view kOwnStaff = "0\r\n";

// The parent's data folder in `home`: two departments (the procedures take
// their names from memory), one with its files, and the counters.
inline void MakeOwnDataFolder(core::DataModel& m, const fs::path& home) {
  m = core::DataModel{};
  m.DataDrive = home.string();
  const fs::path root = core::DataRoot(m);
  for (const char* name : {"本店", "支店"}) {
    m.DeptNames.push_back(name);
    fs::create_directories(root / name);
  }
  if (!platform::WriteFileAtomically(root / "ttid.dat", kOwnCounters) ||
      !platform::WriteFileAtomically(root / "本店/meibo.dat", kOwnStaff))
    std::abort();
}

// A whole input of the harness: the data folder of the place real (not a
// link), the trees beside the place and beside the home, then the disk's.
inline std::string DiskFolderInput(const TreeInput& besidePlace, const TreeInput& besideHome,
                                   const TreeInput& disk) {
  std::string in(1, '\1');
  for (const TreeInput* part : {&besidePlace, &besideHome}) {
    const std::string& b = part->Bytes();
    if (b.size() > 0xFFFF) std::abort();
    in += static_cast<char>(b.size() >> 8);
    in += static_cast<char>(b.size() & 0xFF);
    in += b;
  }
  return in + disk.Bytes();
}

namespace seeds {

// The bytes a writer of the program puts in a file.
inline std::string Written(const std::function<bool(const fs::path&)>& write) {
  const fs::path file = Folder() / "seed.dat";
  fs::remove(file);
  std::string bytes;
  if (!write(file) || !platform::ReadWholeFile(file, bytes, 1 << 20)) std::abort();
  return bytes;
}

inline std::string Departments() {
  return Written([](const fs::path& f) {
    core::DepartmentTable t;
    t.Departments.resize(1);
    t.Departments[0].DeptName = "本店";
    t.Departments[0].DeptId = 1;
    return core::SaveDepartments(f, t) == core::FileResult::Ok;
  });
}

inline std::string Staff() {
  return Written([](const fs::path& f) {
    std::vector<core::StaffRecord> staff(1);
    staff[0].StaffId = 1;
    staff[0].StaffName = "山田太郎";
    return core::SaveStaff(f, staff) == core::FileResult::Ok;
  });
}

inline std::string Counters() {
  return Written([](const fs::path& f) {
    core::IdCounters ids;
    ids.LastStaffId = 30;
    return core::SaveIdCounters(f, ids) == core::FileResult::Ok;
  });
}

// A set of files and folders, by path relative to the set.
struct Set {
  std::vector<std::string> Folders;
  std::vector<std::pair<std::string, std::string>> Files;
};

// A data set as a recovery or backup stages it.
inline Set DataSet() {
  return {{"本店"},
          {{"rozive.dat", Departments()}, {"ttid.dat", Counters()}, {"本店/meibo.dat", Staff()}}};
}
// What an export stages: the department's folder and the files beside it.
inline Set ExportSet() {
  return {{"本店"},
          {{"本店/meibo.dat", Staff()},
           {"kore.dat", "0\r\n"},
           {"rozive.dat", Departments()},
           {"ttid.dat", Counters()}}};
}
// The harness's own data folder, as it makes it.
inline Set OwnDataFolder() {
  return {{"本店", "支店"},
          {{"ttid.dat", std::string(kOwnCounters)}, {"本店/meibo.dat", std::string(kOwnStaff)}}};
}

// Adds `set` below the folder `at` of `tree`.
inline void Put(TreeInput& tree, int at, const Set& set) {
  std::vector<std::pair<std::string, int>> made = {{"", at}};
  auto folderOf = [&made](const std::string& path) {
    for (const auto& [p, i] : made)
      if (p == path) return i;
    std::abort();
  };
  auto parentOf = [](const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
  };
  auto nameOf = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
  for (const std::string& f : set.Folders)
    made.push_back({f, tree.Folder(folderOf(parentOf(f)), nameOf(f))});
  for (const auto& [path, bytes] : set.Files)
    tree.File(folderOf(parentOf(path)), nameOf(path), bytes);
}

enum class Journal { Whole, CutInHalf, CutByOne, ListsOneMore, ListsOneLess, SizeOffByOne };

// The journal of `set` with `note`, as the program writes it, then spoilt
// as `how` says.
inline std::string JournalOf(const Set& set, const std::string& note, Journal how) {
  platform::StagedSet staged{note, {}};
  for (const std::string& f : set.Folders) staged.Entries.push_back({f, true, 0});
  for (const auto& [path, bytes] : set.Files) staged.Entries.push_back({path, false, bytes.size()});
  if (how == Journal::ListsOneMore) staged.Entries.push_back({"本店/kinmu.dat", false, 12});
  if (how == Journal::ListsOneLess) staged.Entries.pop_back();
  if (how == Journal::SizeOffByOne) staged.Entries.back().Size += 1;
  std::string bytes = Written([&](const fs::path& f) { return platform::WriteJournal(f, staged); });
  if (how == Journal::CutInHalf) bytes.resize(bytes.size() / 2);
  if (how == Journal::CutByOne) bytes.pop_back();
  return bytes;
}

// The disk a child starts on: its department's folder, the department
// table and the index of the department.
inline void PutDisk(TreeInput& disk) {
  const int dept = disk.Folder(0, "本店");
  disk.File(dept, "meibo.dat", Staff());
  disk.File(0, "rozive.dat", Departments());
  disk.File(0, "kore.dat", "0\r\n");
}

// Names of a swap: the staging, the journal, the old set.
struct SwapNames {
  const char* Staging;
  const char* Journal;
  const char* Old;
};

}  // namespace seeds

// Every seed, by a name of its own.
inline std::vector<std::pair<std::string, std::string>> DiskFolderSeeds() {
  using namespace seeds;
  std::vector<std::pair<std::string, std::string>> out;
  const Journal kinds[] = {Journal::Whole,        Journal::CutInHalf,    Journal::CutByOne,
                           Journal::ListsOneMore, Journal::ListsOneLess, Journal::SizeOffByOne};
  const char* const kindNames[] = {"whole",    "cut-in-half", "cut-by-one",
                                   "one-more", "one-less",    "size-off"};
  // The swaps beside a data folder: where, what is staged, its note.
  const struct {
    const char* name;
    bool home;  // beside the home's data folder, else beside the place's
    SwapNames names;
    const char* target;  // the target's name when the tree may make it
  } swaps[] = {
      {"recovery-at-start", true, {".qxvemo.merge", ".qxvemo.swap", ".qxvemo.old"}, nullptr},
      {"automatic-backup", true, {"qxvemobu.new", "qxvemobu.swap", "qxvemobu.old"}, "qxvemobu"},
      {"backup-on-medium", false, {".qxvemo.merge", ".qxvemo.swap", ".qxvemo.old"}, nullptr},
  };
  const Set data = DataSet();
  for (const auto& s : swaps) {
    for (size_t k = 0; k < std::size(kinds); ++k) {
      // Staged whole, the journal as `kinds[k]`; then the same with the old
      // set beside it, and with the staging moved in place already.
      for (int stage = 0; stage < 3; ++stage) {
        if (stage > 0 && kinds[k] != Journal::Whole && kinds[k] != Journal::SizeOffByOne) continue;
        TreeInput place, home, disk;
        TreeInput& beside = s.home ? home : place;
        const Set& staged = stage == 2 && s.home && !s.target ? OwnDataFolder() : data;
        if (stage < 2) {
          Put(beside, beside.Folder(0, s.names.Staging), staged);
        } else if (s.target) {
          Put(beside, beside.Folder(0, s.target), staged);
        } else if (!s.home) {
          Put(disk, 0, staged);
        }
        if (stage >= 1) beside.File(beside.Folder(0, s.names.Old), "rozive.dat", "old set\r\n");
        beside.File(0, s.names.Journal, JournalOf(staged, "/media/usb", kinds[k]));
        if (!s.home && stage < 2) PutDisk(disk);
        out.push_back({std::string(s.name) + "-" + kindNames[k] + "-stage" + std::to_string(stage),
                       DiskFolderInput(place, home, disk)});
      }
    }
    // The journal alone, with the old set: nothing to finish with.
    TreeInput place, home, disk;
    TreeInput& beside = s.home ? home : place;
    beside.File(beside.Folder(0, s.names.Old), "rozive.dat", "old set\r\n");
    beside.File(0, s.names.Journal, JournalOf(data, "/media/usb", Journal::Whole));
    out.push_back(
        {std::string(s.name) + "-journal-and-old-only", DiskFolderInput(place, home, disk)});
  }
  // The export's swap on the disk.
  const Set exported = ExportSet();
  for (size_t k = 0; k < std::size(kinds); ++k) {
    TreeInput place, home, disk;
    PutDisk(disk);
    Put(disk, disk.Folder(0, "..export"), exported);
    disk.File(0, "..export.swap", JournalOf(exported, "本店", kinds[k]));
    out.push_back({std::string("export-") + kindNames[k], DiskFolderInput(place, home, disk)});
  }
  // A child's disk with pipes where the start's saves put their temporary
  // files, and where the export's and the import's do. A backup swap beside
  // it that cannot be finished (its old set and the target both there)
  // keeps the recovery and the backup from replacing the disk first.
  {
    TreeInput place, home, disk;
    PutDisk(disk);
    Put(place, place.Folder(0, ".qxvemo.merge"), data);
    place.File(place.Folder(0, ".qxvemo.old"), "rozive.dat", "old set\r\n");
    place.File(0, ".qxvemo.swap", JournalOf(data, "/media/usb", Journal::Whole));
    for (const char* name : {".passw.dat.tmp", ".opt.dat.tmp", ".kore.dat.tmp", ".ttid.dat.tmp"})
      disk.Pipe(0, name);
    disk.Pipe(disk.Folder(0, "..export"), "kore.dat");
    out.push_back({"child-start-pipes-at-temporary-names", DiskFolderInput(place, home, disk)});
  }
  return out;
}

}  // namespace fuzz
