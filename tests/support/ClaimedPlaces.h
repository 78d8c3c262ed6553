#pragma once
// The places a whole-folder swap claims beside its target: named after the
// fixed places of earlier versions with "-" and 16 hex digits drawn at
// random, which a test cannot know beforehand.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

// `name` with a claim's random part shown as "-*".
inline std::string WithoutRandomPart(const std::string& name) {
  const size_t dash = name.rfind('-');
  if (dash == std::string::npos || name.size() - dash != 17 ||
      name.find_first_not_of("0123456789abcdef", dash + 1) != std::string::npos)
    return name;
  return name.substr(0, dash) + "-*";
}

// The names in `folder` (links included, never followed), sorted, each
// claimed place's random part shown as "-*".
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    names.push_back(WithoutRandomPart(e.path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

// The place claimed after the fixed place `fixed` that stands beside it
// now; empty when none does.
inline std::filesystem::path ClaimedPlace(const std::filesystem::path& fixed) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(fixed.parent_path(), ec))
    if (WithoutRandomPart(e.path().filename().string()) == fixed.filename().string() + "-*")
      return e.path();
  return {};
}

}  // namespace test
