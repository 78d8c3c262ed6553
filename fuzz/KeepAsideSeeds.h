#pragma once
// Seeds of the keeping-aside harness: each kind of entry the program does
// not make (a folder holding a file, links to a folder outside and to a file
// in it, a dangling link, a pipe, an earlier kept copy) at the first kept
// name, at its case variant, at the first two kept names together and at
// the temporary names of the kept copy and of the save; on a disk that takes
// hard links and on one that does not, and with the save failing.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzTree.h"

namespace fuzz {

// What the first byte of the input says.
enum KeepAsideFlags : uint8_t {
  kNoHardLinks = 1,    // the disk takes no hard link (FAT): the kept copy is copied
  kFileGone = 2,       // the damaged file is gone by the time it is replaced
  kSaveFails = 4,      // the screen's save fails
  kTakenName = 8,      // the caller names a taken name (the second byte picks it)
  kNameOnDisk = 0x30,  // the damaged file's letter case on disk (KeepAsideNamesOnDisk)
};

// The letter cases of the damaged file "kinmu.dat" on disk.
inline constexpr const char* kKeepAsideNamesOnDisk[] = {"kinmu.dat", "KINMU.DAT", "Kinmu.dat",
                                                        "kinmu.DAT"};

// The names beside the damaged file that the harness builds its tree of:
// the kept names in more than one letter case, the temporary names of the
// kept copy and of the save, and others of the folder. None is the damaged
// file's own apart from case.
inline const std::vector<std::string>& KeepAsideNames() {
  static const std::vector<std::string> names = {
      "kinmu.dat.damaged",      "KINMU.DAT.DAMAGED",       "kinmu.dat.Damaged",
      "KINMU.DAT.Damaged",      "Kinmu.dat.damaged",       "kinmu.DAT.damaged",
      "kinmu.dat.damaged2",     "KINMU.DAT.DAMAGED2",      "Kinmu.dat.damaged2",
      "kinmu.dat.damaged3",     "kinmu.dat.DAMAGED3",      "kinmu.dat.damaged02",
      ".kinmu.dat.damaged.tmp", ".KINMU.DAT.Damaged.tmp",  ".kinmu.dat.damaged2.tmp",
      ".kinmu.dat.tmp",         ".KINMU.DAT.tmp",          ".Kinmu.dat.tmp",
      "meibo.dat",              "kinmu.dat.damaged.damaged", "sub"};
  return names;
}

// A whole input: the flags, the taken name's pick, the damaged file's bytes,
// then the tree beside it.
inline std::string KeepAsideInput(uint8_t flags, uint8_t pick, std::string_view damaged,
                                  const TreeInput& beside) {
  std::string in;
  in += static_cast<char>(flags);
  in += static_cast<char>(pick);
  in += static_cast<char>(damaged.size() >> 8);
  in += static_cast<char>(damaged.size() & 0xFF);
  return in + std::string(damaged) + beside.Bytes();
}

// Every seed, by a name of its own.
inline std::vector<std::pair<std::string, std::string>> KeepAsideSeeds() {
  std::vector<std::pair<std::string, std::string>> out;
  const std::string damaged = "3\r\n\"早番\"\r\n9:00";  // cut short in its first record
  const struct {
    const char* name;
    std::function<void(TreeInput&, std::string_view)> put;
  } kinds[] = {
      {"folder", [](TreeInput& t, std::string_view n) { t.File(t.Folder(0, n), "x", "held"); }},
      {"empty-folder", [](TreeInput& t, std::string_view n) { t.Folder(0, n); }},
      {"link-to-folder", [](TreeInput& t, std::string_view n) { t.LinkToOutside(0, n); }},
      {"link-to-file", [](TreeInput& t, std::string_view n) { t.LinkToOutsideFile(0, n); }},
      {"dangling-link", [](TreeInput& t, std::string_view n) { t.DanglingLink(0, n); }},
      {"pipe", [](TreeInput& t, std::string_view n) { t.Pipe(0, n); }},
      {"kept-copy", [](TreeInput& t, std::string_view n) { t.File(0, n, "an earlier kept copy"); }},
  };
  const struct {
    const char* name;
    std::vector<std::string_view> at;
  } places[] = {
      {"first", {"kinmu.dat.damaged"}},
      {"case-variant", {"KINMU.DAT.Damaged"}},
      {"first-two", {"kinmu.dat.damaged", "kinmu.dat.damaged2"}},
      {"copy-temporary", {".kinmu.dat.damaged.tmp"}},
      {"save-temporary", {".kinmu.dat.tmp"}},
  };
  for (const auto& kind : kinds) {
    for (const auto& place : places) {
      for (uint8_t flags : {uint8_t{0}, uint8_t{kNoHardLinks}}) {
        TreeInput beside(&KeepAsideNames());
        for (std::string_view n : place.at) kind.put(beside, n);
        out.push_back({std::string(kind.name) + "-at-" + place.name +
                           (flags & kNoHardLinks ? "-no-hard-links" : ""),
                       KeepAsideInput(flags, 0, damaged, beside)});
      }
    }
  }
  TreeInput taken(&KeepAsideNames());
  taken.Pipe(0, "kinmu.dat.damaged");
  out.push_back({"taken-name-named", KeepAsideInput(kTakenName, 0, damaged, taken)});
  out.push_back({"save-fails", KeepAsideInput(kSaveFails | 0x10, 0, damaged, taken)});
  out.push_back({"file-gone", KeepAsideInput(kFileGone, 0, damaged, taken)});
  return out;
}

}  // namespace fuzz
