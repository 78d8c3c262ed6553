#pragma once
// A figure of a data file changed by hand: the one line of `file` that holds
// `figure` as its writer wrote it ("1.25", ".375") then holds `text` ("INF",
// "1E+30"), as a damaged disk or another program may leave it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test {

inline void PutFigure(const std::filesystem::path& file, const std::string& figure,
                      const std::string& text) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Found after a line end, the first line's too.
  const std::string lines = "\n" + bytes;
  const std::string line = "\n" + figure + "\r\n";
  const size_t at = lines.find(line);
  ASSERT_NE(at, std::string::npos) << file << " holds no " << figure;
  ASSERT_EQ(lines.find(line, at + 1), std::string::npos) << file << " holds " << figure << " twice";
  bytes.replace(at, figure.size(), text);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << file;
}

}  // namespace test
