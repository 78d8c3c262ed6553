#include "platform/DiskProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/ForeignFolder.h"

namespace platform {
namespace {

// Kinds of disk (statfs) whose change time is no time of their own.
constexpr long kMsdos = 0x4d44;
constexpr long kExfat = 0x2011BAB0;
constexpr long kFuse = 0x65735546;

// `name` with its ASCII letters in the other case; `name` itself when it
// holds none.
std::string OtherCase(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

bool KeepsChangeTime(const fs::path& folder) {
  if (ActingAsFatDisk()) return false;
  struct statfs disk {};
  if (::statfs(folder.c_str(), &disk) != 0) return false;
  const long kind = static_cast<long>(disk.f_type);
  return kind != kMsdos && kind != kExfat && kind != kFuse;
}

DiskAbilities ProbeDisk(const fs::path& folder) {
  DiskAbilities can;
  // Names of a writer's leftover: a copy skips them, the start sweeps them.
  const fs::path probe = folder / ".qxvemo-probe.tmp", twin = folder / ".qxvemo-linked.tmp";
  const int fd = CreateFileAfresh(probe);
  if (fd < 0) return can;
  can.TakesFiles = true;
  // A time set back is a change: a disk with a change time of its own
  // moves it, one without gives the time set.
  const timespec longAgo[2] = {{86400, 0}, {86400, 0}};
  struct stat st {};
  can.KeepsChangeTime = KeepsChangeTime(folder) && ::futimens(fd, longAgo) == 0 &&
                        ::fstat(fd, &st) == 0 && st.st_ctim.tv_sec != st.st_mtim.tv_sec;
  // A size set past the end is a hole where the disk keeps holes, and
  // blocks of zeros where it does not; more than a large cluster of exFAT.
  constexpr off_t kHole = 1 << 20;
  can.KeepsHoles = !ActingAsFatDisk() && ::ftruncate(fd, kHole) == 0 && ::fstat(fd, &st) == 0 &&
                   static_cast<off_t>(st.st_blocks) * 512 < kHole;
  ::close(fd);
  can.TellsCaseApart = EntryAt(folder / OtherCase(probe.filename().string())).Kind == EntryKind::None;
  ::unlink(twin.c_str());
  can.TakesHardLinks = LinkFile(probe, twin);
  ::unlink(twin.c_str());
  RemoveFile(probe);
  return can;
}

bool TellsCaseApart(const fs::path& folder) {
  std::vector<FolderEntry> entries;
  if (ListFolder(folder, entries)) {
    for (const FolderEntry& e : entries) {
      const std::string other = OtherCase(e.Name);
      if (other == e.Name) continue;
      // Both cases listed: two entries, so the disk tells them apart.
      for (const FolderEntry& f : entries)
        if (f.Name == other) return true;
      return EntryAt(folder / other).Kind == EntryKind::None;
    }
  }
  return ProbeDisk(folder).TellsCaseApart;
}

}  // namespace platform
