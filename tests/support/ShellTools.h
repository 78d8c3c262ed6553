#pragma once
// The few shell steps the tests' real disks take (making an image,
// attaching it to a loop device, mounting it): a path quoted for the shell,
// a system tool found where a user's PATH may lack it, a command run
// quietly, and the first line a command prints.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

inline std::string ShellQuoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// The tools live in /usr/sbin, which a user's PATH may lack.
inline std::string SystemTool(const char* name) {
  const std::string sbin = std::string("/usr/sbin/") + name;
  return ::access(sbin.c_str(), X_OK) == 0 ? sbin : name;
}

// True when `command` succeeds; what it prints is dropped.
inline bool RunQuietly(const std::string& command) {
  return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
}

// The first line the command prints; empty when it fails.
inline std::string FirstLineOf(const std::string& command) {
  FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return {};
  char line[256] = {};
  std::string out = std::fgets(line, sizeof line, p) ? line : "";
  if (::pclose(p) != 0) return {};
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

}  // namespace test
