#pragma once
// What every harness does with its input: the bytes become a file, the
// program's own reader loads it, and a load that succeeds must survive
// save -> load -> save with the same bytes both times.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/FileBounds.h"
#include "core/FileResult.h"
#include "platform/FileSystem.h"
#include "platform/FolderRemoval.h"

namespace fuzz {

namespace fs = std::filesystem;

// The folder of the process `pid`: below $QXVEMO_FUZZ_DIR when that is
// given (scripts/fuzz gives each harness one of its own), else in memory
// where possible, as every save syncs.
inline fs::path FolderOf(pid_t pid) {
  const char* given = std::getenv("QXVEMO_FUZZ_DIR");
  if (given != nullptr && *given != '\0') return fs::path(given) / std::to_string(pid);
  std::error_code ec;
  const fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
  return base / ("qxvemo-fuzz-" + std::to_string(pid));
}

// A process of its own, forked before main while the harness has one
// thread, waits for the harness to end however it ends (libFuzzer ends a
// run that times out, crashes or runs out of memory with _Exit, which runs
// no handler of the harness; a kill runs none either) and then removes the
// harness's folder, following no link: a run leaves nothing in memory.
inline bool RemoveFolderWhenProcessEnds() {
  const fs::path folder = FolderOf(::getpid());
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  const pid_t remover = ::fork();
  if (remover != 0) {
    // The writing end stays open as long as the harness lives.
    ::close(ends[0]);
    return remover > 0;
  }
  ::close(ends[1]);
  // Out of the harness's session: an interrupt of the run ends the harness,
  // not this.
  ::setsid();
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
  }
  for (char byte;;) {
    const ssize_t n = ::read(ends[0], &byte, 1);
    if (n == 0) break;
    // Unable to wait for the end, it leaves the folder to scripts/fuzz.
    if (n < 0 && errno != EINTR) ::_exit(1);
  }
  platform::RemoveFolderTree(folder);
  ::_exit(0);
}
inline const bool kFolderRemovedAtEnd = RemoveFolderWhenProcessEnds();

inline const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = FolderOf(::getpid());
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
