#pragma once
// The two kinds of disk every whole-folder copy must leave the same files
// on: the home's (hard links, names with letter case) and the usual USB
// stick's, FAT (no hard links, names compared without case). A test
// parameterised by DiskKind runs with the file system seam set to its kind.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "platform/FileSystem.h"
#include "support/TempDataDir.h"

namespace test {

enum class DiskKind { Posix, Fat };

inline const auto kEveryDiskKind = ::testing::Values(DiskKind::Posix, DiskKind::Fat);

inline std::string DiskKindName(const ::testing::TestParamInfo<DiskKind>& info) {
  return info.param == DiskKind::Fat ? "Fat" : "Posix";
}

// Sets the seam for the life of a test of the kind.
class DiskKindSeam {
 public:
  explicit DiskKindSeam(DiskKind kind) { platform::ActAsFatDiskForTests(kind == DiskKind::Fat); }
  ~DiskKindSeam() { platform::ActAsFatDiskForTests(false); }
  DiskKindSeam(const DiskKindSeam&) = delete;
  DiskKindSeam& operator=(const DiskKindSeam&) = delete;
};

// A tree of files (Tree) by names in lower case, as a disk that compares
// names without case sees them; two names of one file there fail the test.
inline std::map<std::string, std::string> CaseBlind(const std::map<std::string, std::string>& tree) {
  std::map<std::string, std::string> blind;
  for (const auto& [name, bytes] : tree) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(blind.emplace(lower, bytes).second) << "two names for one file: " << name;
  }
  return blind;
}

// The user's own entries of the data folder `data` (below the drive of
// `dir`) that differ in letter case only, at two depths: the files
// data/Report.txt and data/report.txt beside data/notes.txt, and the folders
// vemo/csv (a.csv) and vemo/CSV (b.csv). With `stick`, a copy there holds
// its own data/report.txt and vemo/csv/old.csv.
inline void WriteUsersCaseTwins(const TempDataDir& dir, const std::string& data,
                                const std::string& stick) {
  dir.WriteBytes(data + "/data/Report.txt", "Report");
  dir.WriteBytes(data + "/data/report.txt", "report");
  dir.WriteBytes(data + "/data/notes.txt", "notes");
  dir.WriteBytes(data + "/vemo/csv/a.csv", "a");
  dir.WriteBytes(data + "/vemo/CSV/b.csv", "b");
  if (stick.empty()) return;
  dir.WriteBytes(stick + "/data/report.txt", "the stick's report");
  dir.WriteBytes(stick + "/vemo/csv/old.csv", "the stick's list");
}

}  // namespace test
