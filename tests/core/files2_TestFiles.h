#pragma once
// Shared by the employee, confirmed-pay and clock-log file tests: a scratch
// folder of their own, and the committed golden files cut line by line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/FileBounds.h"
#include "platform/FileSystem.h"

namespace files2 {

inline std::filesystem::path Golden(std::string_view name) {
  return std::filesystem::path(QXVEMO_TEST_DATA) / "files2_golden" / name;
}

inline std::string Bytes(const std::filesystem::path& p) {
  std::string s;
  platform::ReadWholeFile(p, s, core::LargestFileSize(p.filename().string()));
  return s;
}

// The first `lines` lines (CR LF included) of `bytes`.
inline std::string FirstLines(const std::string& bytes, size_t lines) {
  size_t pos = 0;
  for (size_t i = 0; i < lines; ++i) {
    const size_t end = bytes.find("\r\n", pos);
    if (end == std::string::npos) return bytes;
    pos = end + 2;
  }
  return bytes.substr(0, pos);
}

inline size_t CountLines(const std::string& bytes) {
  size_t n = 0;
  for (size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) ++n;
  return n;
}

class ScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("files2_") + info->test_suite_name() + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Put(std::string_view name, const std::string& bytes) {
    const auto p = dir_ / name;
    EXPECT_TRUE(platform::WriteFileAtomically(p, bytes));
    return p;
  }

  std::filesystem::path dir_;
};

}  // namespace files2
