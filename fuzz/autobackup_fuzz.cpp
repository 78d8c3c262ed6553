// The automatic backup's copy at the exit: the data folder refreshed into
// qxvemobu beside it, where what earlier backups left is made from the
// input: qxvemobu, the fixed places of earlier versions qxvemobu.new and
// qxvemobu.old, the journal qxvemobu.swap and its temporary file as folders
// of any content, files (a journal of any bytes), links to a folder outside
// and to its files, dangling links and pipes, and their case variants. The data folder, real or kept elsewhere
// through a link, holds a tree of the input as well: links, pipes, large
// files, temporary files of the writers.
//
// Nothing but the swap's places may change: not the data folder, not the
// other entries beside it, not the outside folder (so no link was followed).
// The swap's places are the backup, the journal and its temporary file and
// the places a claim names ("qxvemobu.new-" or "qxvemobu.old-" and 16 hex
// digits); the fixed places of earlier versions only where a journal stood
// beforehand, and then they go or stay as they were (the old one may hold
// the earlier backup where it could not be removed, and is named so).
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
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "AutoBackupSeeds.h"
#include "FuzzTree.h"
#include "OwnSeeds.h"
#include "core/Leftovers.h"
#include "core/Paths.h"
#include "main/MainProcs.h"
#include "platform/FileSystem.h"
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
constexpr const char* kJournal = "qxvemobu.swap";
constexpr const char* kEarlierSets[] = {"qxvemobu", "qxvemobu.new", "qxvemobu.old"};
constexpr const char* kFixedPlaces[] = {"qxvemobu.new", "qxvemobu.old"};
constexpr const char* kSwapPlaces[] = {"qxvemobu", "qxvemobu.swap", ".qxvemobu.swap.tmp"};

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

// True for a place a claim names: a fixed place, "-" and 16 hex digits.
bool IsClaimedPlace(const std::string& name) {
  for (const char* fixed : kFixedPlaces) {
    const std::string_view base(fixed);
    if (name.size() == base.size() + 17 && name.starts_with(base) && name[base.size()] == '-' &&
        std::all_of(name.begin() + base.size() + 1, name.end(),
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
      return true;
  }
  return false;
}

// `tree` (beside the data folder) without the swap's places and what they
// hold, and without the fixed places of earlier versions when `fixedToo`.
Tree ApartFromSwapPlaces(Tree tree, bool fixedToo) {
  std::erase_if(tree, [fixedToo](const auto& entry) {
    const std::string top = fs::path(entry.first).begin()->string();
    if (IsClaimedPlace(top)) return true;
    for (const char* place : kSwapPlaces)
      if (top == place) return true;
    if (fixedToo)
      for (const char* place : kFixedPlaces)
        if (top == place) return true;
    return false;
  });
  return tree;
}

// `tree` (beside the data folder) with only what lies in `top`.
Tree Within(const Tree& tree, const std::string& top) {
  Tree within;
  for (const auto& entry : tree)
    if (Below(entry.first, top)) within.insert(entry);
  return within;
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

// True when `path` below `top`, or a folder on its way below `top`, is a
// write's leftover of the program (`isLeftover`, of the tree both lie in):
// no copy carries such an entry, nor what it holds.
bool TemporaryBelow(const std::string& path, const std::string& top,
                    const platform::LeftoverTest& isLeftover) {
  const fs::path below = fs::path(top).lexically_normal();
  fs::path rel;
  for (const auto& part : fs::path(path)) {
    rel /= part;
    if (std::distance(rel.begin(), rel.end()) > std::distance(below.begin(), below.end()) &&
        isLeftover(rel))
      return true;
  }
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
  // Each tree's leftovers by the departments its own table lists.
  const fs::path backupFolder = platform::FolderBehindLink(home / kBackup);
  const platform::LeftoverTest ownLeftover = core::LeftoversIn(dataFolder, backupFolder);
  const platform::LeftoverTest backupLeftover = core::LeftoversIn(backupFolder);
  const Tree homeBefore = fuzz::Snapshot(home);
  std::map<std::string, Tree> earlier;
  for (const char* set : kEarlierSets) earlier[set] = fuzz::Snapshot(home / set);
  const bool journalBefore = !fuzz::EntryValue(home / kJournal).empty();
  const bool plainEarlier = fuzz::EntryValue(home / kBackup) == "folder" && !journalBefore;

  const std::string placeBefore = fuzz::EntryValue(home / kBackup);

  const platform::TreeCopyResult r = mainwin::RefreshAutoBackup(m);

  if (placeBefore.starts_with("link:")) {
    // A link at the backup's place is the user's: it stays as it is, and
    // the backup is refreshed only where it leads to a folder, beside that
    // folder; nothing beside the data folder changes.
    Require(fuzz::EntryValue(home / kBackup) == placeBefore);
    Require(fuzz::Snapshot(dataFolder) == dataBefore);
    Require(fuzz::Snapshot(home) == homeBefore);
    if (!r.Copied) {
      Require(fuzz::Snapshot(outside) == outsideBefore);
      return 0;
    }
    Require(r.NoFolder.empty());
    fuzz::RequireUsersFilesCopied(r);
    std::set<std::string> leftOut;
    for (const platform::LeftOutEntry& e : r.LeftOut) leftOut.insert(e.Path.generic_string());
    const Tree backup = fuzz::Snapshot(platform::FolderBehindLink(home / kBackup));
    for (const auto& [path, value] : dataBefore) {
      bool under = false;
      for (const std::string& l : leftOut) under = under || Below(path, l);
      if (value == "folder" && !under)
        Require(ValueIn(backup, path) == "folder");
      else if (!under && !ownLeftover(path))
        Require(value.starts_with("size:") && ValueIn(backup, path) == value);
    }
    return 0;
  }

  Require(fuzz::Snapshot(outside) == outsideBefore);
  Require(fuzz::Snapshot(dataFolder) == dataBefore);
  const Tree homeAfter = fuzz::Snapshot(home);
  Require(ApartFromSwapPlaces(homeAfter, journalBefore) ==
          ApartFromSwapPlaces(homeBefore, journalBefore));
  for (const char* fixed : kFixedPlaces) {
    const Tree now = Within(homeAfter, fixed);
    Require(now.empty() || now == Within(homeBefore, fixed) ||
            (r.Copied && r.NotRemoved == home / fixed));
  }
  const Tree backup = fuzz::Snapshot(home / kBackup);
  if (!r.Copied) {
    bool known = false;
    for (const auto& [set, tree] : earlier) known = known || backup == tree;
    Require(known);
    return 0;
  }
  Require(fuzz::EntryValue(home / kBackup) == "folder");
  // Of the claimed places only an old set that could not be removed stays,
  // named, and the journal with it.
  for (const fs::directory_entry& e : fs::directory_iterator(home)) {
    const std::string name = e.path().filename().string();
    Require(!IsClaimedPlace(name) || r.NotRemoved == e.path());
  }
  Require(fuzz::EntryValue(home / kJournal).empty() || !r.NotRemoved.empty());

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
    } else if (!ownLeftover(path) && !leftOut.contains(path)) {
      Require(value.starts_with("size:") && ValueIn(backup, path) == value);
    }
  }
  // Nothing else, but what an earlier backup held where a file was left out.
  for (const auto& [path, value] : backup) {
    Require(IsFileOrFolder(value));
    if (!underLeftOut(path)) {
      Require(ValueIn(dataBefore, path) == value &&
              (value == "folder" || !ownLeftover(path)));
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
        if (Below(path, l) && IsFileOrFolder(value) && !TemporaryBelow(path, l, backupLeftover))
          Require(ValueIn(backup, path) == value);
    }
  }
  return 0;
}
