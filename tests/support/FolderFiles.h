#pragma once
// Folder trees of a test: read back whole for comparison, and the department
// table written with a folder for each department.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/FileBounds.h"
#include "core/files/DepartmentFiles.h"
#include "platform/FileSystem.h"

namespace test {

namespace fs = std::filesystem;

// Every file below `root` with its bytes, by path relative to `root`.
inline std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string bytes;
    platform::ReadWholeFile(e.path(), bytes, core::LargestFileSize(e.path().filename().string()));
    files[e.path().lexically_relative(root).string()] = bytes;
  }
  return files;
}

inline std::string Bytes(const fs::path& file) {
  std::string bytes;
  platform::ReadWholeFile(file, bytes, core::LargestFileSize(file.filename().string()));
  return bytes;
}

// The department table of `names` (IDs 1, 2, ...) written into `root`.
inline void WriteDepartmentTable(const fs::path& root, const std::vector<std::string>& names) {
  core::DepartmentTable t;
  int id = 1;
  for (const std::string& n : names) {
    core::DepartmentRecord r;
    r.DeptName = n;
    r.DeptId = id++;
    t.Departments.push_back(r);
    fs::create_directories(root / n);
  }
  core::CopyDepartmentLists(t);
  ASSERT_EQ(core::SaveDepartments(root / "rozive.dat", t), core::FileResult::Ok);
}

}  // namespace test
