#pragma once
// The seeds a harness writes of its own: scripts/fuzz starts each harness
// once with QXVEMO_FUZZ_SEEDS naming a folder before its run; a harness that
// has seeds writes them there, each under its name, and ends the process.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"

namespace fuzz {

using Seeds = std::vector<std::pair<std::string, std::string>>;

// Called from LLVMFuzzerInitialize; `seeds` is made only when asked for.
inline void WriteSeedsIfAsked(Seeds (*seeds)()) {
  const char* where = std::getenv("QXVEMO_FUZZ_SEEDS");
  if (where == nullptr || *where == '\0') return;
  std::filesystem::create_directories(where);
  for (const auto& [name, bytes] : seeds())
    if (!platform::WriteFileAtomically(std::filesystem::path(where) / name, bytes)) std::abort();
  std::exit(0);
}

}  // namespace fuzz
