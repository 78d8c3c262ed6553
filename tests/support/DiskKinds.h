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

}  // namespace test
