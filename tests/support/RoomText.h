#pragma once
// What the program tells of a copy that does not fit its disk, worked out
// here from the files the copy takes: each file and folder in whole blocks
// of the disk, the largest files named largest first (by path where sizes
// tie), the sizes as a user reads them.
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/Leftovers.h"
#include "platform/FileSystem.h"

namespace test {

// The block size and the free space of the disk holding `folder`, as the
// program counts them (root may fill the blocks kept back).
struct DiskSpace {
  uint64_t Block = 4096;
  uint64_t Free = 0;
};
inline DiskSpace SpaceOf(const std::filesystem::path& folder) {
  struct statvfs s {};
  if (::statvfs(folder.c_str(), &s) != 0) return {};
  const uint64_t free = ::geteuid() == 0 ? s.f_bfree : s.f_bavail;
  return {s.f_frsize, free * s.f_frsize};
}

struct Room {
  explicit Room(uint64_t block) : Block(block) {}
  void File(const std::string& rel, uint64_t size) {
    Needed += (size + Block - 1) / Block * Block;
    Files.emplace_back(rel, size);
  }
  void Folder() { Needed += Block; }
  // Every file and folder below `root` but writers' leftovers, by path
  // relative to it.
  void Tree(const std::filesystem::path& root) {
    const platform::LeftoverTest isLeftover = core::LeftoversIn(root);
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      if (e.is_directory()) Folder();
      if (e.is_regular_file() && !isLeftover(e.path().lexically_relative(root)))
        File(e.path().lexically_relative(root).string(), e.file_size());
    }
  }

  uint64_t Block;
  uint64_t Needed = 0;
  std::vector<std::pair<std::string, uint64_t>> Files;
};

inline std::string SizeText(uint64_t bytes) {
  char text[32];
  if (bytes < (1u << 20))
    std::snprintf(text, sizeof text, "%lluKB", static_cast<unsigned long long>((bytes + 1023) / 1024));
  else if (bytes < (1u << 30))
    std::snprintf(text, sizeof text, "%.1fMB", static_cast<double>(bytes) / (1 << 20));
  else
    std::snprintf(text, sizeof text, "%.1fGB", static_cast<double>(bytes) / (1 << 30));
  return text;
}

// The message of `op` ("バックアップ", "リカバリー") that did not fit, with
// `free` bytes free on its disk.
inline std::string NoRoomText(const std::string& op, Room room, uint64_t free) {
  std::sort(room.Files.begin(), room.Files.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  room.Files.resize(std::min<size_t>(room.Files.size(), 5));
  std::string text = "ディスクの空きが足りないため、" + op + "できませんでした。" + op +
                     "先のデータは元のまま残しています。\n必要な空き：約" + SizeText(room.Needed) +
                     "（空き：" + SizeText(free) + "）\n大きいファイル：";
  for (const auto& [path, size] : room.Files) text += "\n" + path + "（" + SizeText(size) + "）";
  return text + "\n空きを増やしてから、もう一度実行してください。";
}

// A file of `size` bytes written whole (no hole a copy could keep).
inline void WriteFilled(const std::filesystem::path& file, uint64_t size) {
  std::filesystem::create_directories(file.parent_path());
  const std::string piece(1 << 20, 'v');
  FILE* f = std::fopen(file.c_str(), "wb");
  for (uint64_t left = size; f != nullptr && left > 0;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(left, piece.size()));
    std::fwrite(piece.data(), 1, n, f);
    left -= n;
  }
  if (f != nullptr) std::fclose(f);
}

}  // namespace test
