// The automatic backup's copy at the exit: the data folder refreshed into
// qxvemobu beside it, where what earlier backups left is made from the
// input: qxvemobu, qxvemobu.new, qxvemobu.old, the journal qxvemobu.swap and
// its temporary file as folders of any content, files (a journal of any
// bytes), links to a folder outside and to its files, dangling links and
// pipes, and their case variants. The data folder, real or kept elsewhere
// through a link, holds a tree of the input as well: links, pipes, large
// files, temporary files of the writers.
//
// Nothing but the swap's places may change: not the data folder, not the
// other entries beside it, not the outside folder (so no link was followed).
// A backup put in place is a real folder of regular files and real folders
// that holds every file of the data folder byte for byte, but the leftover
// temporary files and those the copy names as left out; a user's file is
// never left out for its size. Where the copy left a file out, the backup
// holds what an earlier backup held there (under a name apart from case) or
// nothing, and, where no swap was pending beside a real earlier backup, at
// least that backup's entries of that very name.
// Nothing else of an earlier backup stays. A backup not put in place is the
// earlier one, or the set that an earlier swap was finishing.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AutoBackupSeeds.h"
#include "FuzzTree.h"
#include "OwnSeeds.h"
#include "core/Paths.h"
#include "main/MainProcs.h"
#include "platform/FolderSwap.h"
#include "platform/ForeignFolder.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Require;
using fuzz::Tree;
using fuzz::ValueIn;

// Names inside the data folder and an earlier backup: the program's files,
// in more than one letter case, the writers' temporary files and a user's.
const std::vector<std::string>& DataNames() {
  static const std::vector<std::string> names = {
      "本店",      "支店",      "meibo.dat",      "MEIBO.DAT",     "Meibo.dat",   "kinmu.dat",
      "ttid.dat",  "rozive.dat", "vem20261.dat",  "db2.sqlite",    "opt.dat",     "report.txt",
      "Report.txt", "sub",       ".meibo.dat.tmp", ".ttid.dat.tmp", "写真.jpg",    "外"};
  return names;
}

// The swap's places, and what is beside the data folder that is none.
constexpr const char* kBackup = "qxvemobu";
constexpr const char* kEarlierSets[] = {"qxvemobu", "qxvemobu.new", "qxvemobu.old"};
constexpr const char* kSwapPlaces[] = {"qxvemobu", "qxvemobu.new", "qxvemobu.old",
                                       "qxvemobu.swap", ".qxvemobu.swap.tmp"};

const std::vector<std::string>& BesideNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n(std::begin(kSwapPlaces), std::end(kSwapPlaces));
    for (const char* variant : {"QXVEMOBU", "Qxvemobu.new", "qxvemobu.OLD", "qxvemobu.Swap"})
      n.push_back(variant);
    n.insert(n.end(), DataNames().begin(), DataNames().end());
    return n;
  }();
  return names;
}

bool Below(const std::string& path, const std::string& top) {
  return path == top || (path.size() > top.size() && path.starts_with(top) && path[top.size()] == '/');
}

// `tree` without the swap's places and what they hold.
Tree ApartFromSwapPlaces(Tree tree) {
  std::erase_if(tree, [](const auto& entry) {
    for (const char* place : kSwapPlaces)
      if (Below(entry.first, place)) return true;
    return false;
  });
  return tree;
}

bool IsFileOrFolder(const std::string& value) {
  return value == "folder" || value.starts_with("size:");
}

// True when `tree` holds `value` at `path`, its names taken apart from
// letter case: the copy may keep an earlier backup's entry under the data
// folder's letter case of its name.
bool HeldApartFromCase(const Tree& tree, const std::string& path, const std::string& value) {
  const fs::path wanted(path);
  for (const auto& [at, held] : tree) {
    if (held != value) continue;
    const fs::path found(at);
    if (std::equal(wanted.begin(), wanted.end(), found.begin(), found.end(),
                   [](const fs::path& a, const fs::path& b) {
                     return platform::SameNameIgnoringCase(a.string(), b.string());
                   }))
      return true;
  }
  return false;
}

// True when a part of `path` below `top` is a writers' temporary name: no
// copy carries such an entry, nor what it holds.
bool TemporaryBelow(const std::string& path, const std::string& top) {
  for (const auto& part : fs::path(path.substr(top.size())))
    if (platform::IsLeftoverTempName(part.string())) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(fuzz::AutoBackupSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LetBlockedCallsReachTheTimeout();
  fuzz::RunFolders run;
  const fs::path outside = fuzz::MakeOutside(run);
  const fs::path home = run.Fresh("home");
  fuzz::InputCursor in(data, size);
  // The first byte: whether the data folder is real or kept elsewhere.
  const bool linked = in.Byte() % 8 == 0;
  const fs::path own = linked ? run.Fresh("kept") : home;
  core::DataModel m;
  fuzz::MakeOwnDataFolder(m, own);
  const fs::path dataFolder = core::DataRoot(m);
  m.DataDrive = home.string();
  if (linked) fs::create_directory_symlink(dataFolder, core::DataRoot(m));
  fuzz::InputCursor beside = in.Part();
  fuzz::BuildTree(beside, home, outside, BesideNames());
  fuzz::BuildTree(in, dataFolder, outside, DataNames());

  const Tree outsideBefore = fuzz::Snapshot(outside);
  const Tree dataBefore = fuzz::Snapshot(dataFolder);
  const Tree homeBefore = fuzz::Snapshot(home);
  std::map<std::string, Tree> earlier;
  for (const char* set : kEarlierSets) earlier[set] = fuzz::Snapshot(home / set);
  const bool plainEarlier = fuzz::EntryValue(home / kBackup) == "folder" &&
                            fuzz::EntryValue(home / "qxvemobu.swap").empty();

  const platform::TreeCopyResult r = mainwin::RefreshAutoBackup(m);

  Require(fuzz::Snapshot(outside) == outsideBefore);
  Require(fuzz::Snapshot(dataFolder) == dataBefore);
  Require(ApartFromSwapPlaces(fuzz::Snapshot(home)) == ApartFromSwapPlaces(homeBefore));
  const Tree backup = fuzz::Snapshot(home / kBackup);
  if (!r.Copied) {
    bool known = false;
    for (const auto& [set, tree] : earlier) known = known || backup == tree;
    Require(known);
    return 0;
  }
  Require(fuzz::EntryValue(home / kBackup) == "folder");
  Require(fuzz::EntryValue(home / "qxvemobu.new").empty());
  Require(fuzz::EntryValue(home / "qxvemobu.swap").empty());
  Require(fuzz::EntryValue(home / "qxvemobu.old").empty() || r.NotRemoved == home / "qxvemobu.old");

  fuzz::RequireUsersFilesCopied(r);
  std::set<std::string> leftOut;
  for (const platform::LeftOutEntry& e : r.LeftOut) leftOut.insert(e.Path.generic_string());
  auto underLeftOut = [&leftOut](const std::string& path) {
    for (const std::string& l : leftOut)
      if (Below(path, l)) return true;
    return false;
  };
  // Every folder and file of the data folder, but its temporary files and
  // what is left out; anything else is left out.
  for (const auto& [path, value] : dataBefore) {
    if (value == "folder") {
      Require(ValueIn(backup, path) == "folder");
    } else if (!platform::IsLeftoverTempName(fs::path(path).filename().string()) &&
               !leftOut.contains(path)) {
      Require(value.starts_with("size:") && ValueIn(backup, path) == value);
    }
  }
  // Nothing else, but what an earlier backup held where a file was left out.
  for (const auto& [path, value] : backup) {
    Require(IsFileOrFolder(value));
    if (!underLeftOut(path)) {
      Require(ValueIn(dataBefore, path) == value &&
              (value == "folder" || !platform::IsLeftoverTempName(fs::path(path).filename().string())));
      continue;
    }
    bool held = false;
    for (const auto& [set, tree] : earlier) held = held || HeldApartFromCase(tree, path, value);
    Require(held);
  }
  // Beside a plain earlier backup, what it held where a file of the data
  // folder was left out is all there.
  if (plainEarlier) {
    for (const std::string& l : leftOut) {
      if (!dataBefore.contains(l)) continue;
      for (const auto& [path, value] : earlier[kBackup])
        if (Below(path, l) && IsFileOrFolder(value) && !TemporaryBelow(path, l))
          Require(ValueIn(backup, path) == value);
    }
  }
  return 0;
}
