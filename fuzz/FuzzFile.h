#pragma once
// What every harness does with its input: the bytes become a file, the
// program's own reader loads it, and a load that succeeds must survive
// save -> load -> save with the same bytes both times.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/FileBounds.h"
#include "core/FileResult.h"
#include "platform/FileSystem.h"

namespace fuzz {

namespace fs = std::filesystem;

// A folder of this process in memory where possible: every save syncs.
inline const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path f = base / ("qxvemo-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

inline fs::path Put(std::string_view name, const uint8_t* data, size_t size) {
  const fs::path p = Folder() / name;
  if (!platform::WriteFileAtomically(p, std::string_view(reinterpret_cast<const char*>(data), size)))
    std::abort();
  return p;
}

inline std::string Bytes(const fs::path& p) {
  std::string b;
  if (!platform::ReadWholeFile(p, b, core::LargestFileSize(p.filename().string()))) std::abort();
  return b;
}

// Loads `T` from the input with `load`; when that succeeds, saves it, loads
// the saved bytes into a fresh `T`, saves again and requires equal bytes.
template <typename T, typename Load, typename Save>
int RoundTrip(const uint8_t* data, size_t size, Load load, Save save) {
  const fs::path in = Put("in.dat", data, size);
  T first{};
  if (load(in, first) != core::FileResult::Ok) return 0;
  const fs::path once = Folder() / "once.dat";
  const core::FileResult saved = save(once, first);
  // A text the reader let in but the writer refuses is told, not lost.
  if (saved == core::FileResult::Unencodable) return 0;
  if (saved != core::FileResult::Ok) std::abort();
  T second{};
  if (load(once, second) != core::FileResult::Ok) std::abort();
  const fs::path twice = Folder() / "twice.dat";
  if (save(twice, second) != core::FileResult::Ok) std::abort();
  if (Bytes(once) != Bytes(twice)) std::abort();
  return 0;
}

}  // namespace fuzz
