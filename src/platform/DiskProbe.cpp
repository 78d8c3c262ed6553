#include "platform/DiskProbe.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/NameFolding.h"

namespace platform {
namespace {

bool& ActsAsFatDisk() {
  static bool on = false;
  return on;
}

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

// True when something, a link included, stands at `path` as the disk finds it.
bool AnythingAt(const fs::path& path) {
  struct stat st {};
  return ::lstat(DiskName(path).c_str(), &st) == 0;
}

}  // namespace

void ActAsFatDiskForTests(bool on) {
  ActsAsFatDisk() = on;
}

bool ActingAsFatDisk() {
  return ActsAsFatDisk();
}

fs::path DiskName(const fs::path& path) {
  return ActsAsFatDisk() ? ResolveCaseInsensitive(path) : path;
}

fs::path ResolveCaseInsensitive(const fs::path& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) return path;
  fs::path parent = path.parent_path();
  // On a disk that does not tell case apart the folders on the way are
  // found so as well, and a name not there yet goes into the folder found.
  fs::path asked = path;
  if (ActsAsFatDisk() && !parent.empty() && parent != path) {
    parent = ResolveCaseInsensitive(parent);
    asked = parent / path.filename();
  }
  const fs::path dir = parent.empty() ? fs::path(".") : parent;
  const std::string wanted = path.filename().string();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (SameNameIgnoringCase(it->path().filename().string(), wanted)) return it->path();
  }
  return asked;
}

namespace {
constexpr std::string_view kProbeName = ".qxvemo-probe.tmp";
constexpr std::string_view kLinkedName = ".qxvemo-linked.tmp";
}  // namespace

bool IsProbeFileName(std::string_view fileName) {
  for (const std::string_view name : {kProbeName, kLinkedName, std::string_view(".qxvemo-link.tmp"),
                                      std::string_view(".qxvemo-case.tmp"),
                                      std::string_view(".qxvemo-name.tmp")})
    if (fileName == name) return true;
  return false;
}

DiskAbilities ProbeDisk(const fs::path& folder) {
  DiskAbilities can;
  // What a probe cut short leaves is the program's: the start sweeps it
  // (IsProbeFileName) and no copy takes it.
  const fs::path probe = DiskName(folder / kProbeName);
  const fs::path twin = DiskName(folder / kLinkedName);
  // Made afresh, as every file is: nothing planted at the name is opened.
  ::unlink(probe.c_str());
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return can;
  can.TakesFiles = true;
  struct stat st {};
  // A size set past the end is a hole where the disk keeps holes, and
  // blocks of zeros where it does not; more than a large cluster of exFAT.
  constexpr off_t kHole = 1 << 20;
  can.KeepsHoles = !ActsAsFatDisk() && ::ftruncate(fd, kHole) == 0 && ::fstat(fd, &st) == 0 &&
                   static_cast<off_t>(st.st_blocks) * 512 < kHole;
  ::close(fd);
  can.TellsCaseApart = !AnythingAt(folder / OtherCase(probe.filename().string()));
  ::unlink(twin.c_str());
  can.TakesHardLinks = !ActsAsFatDisk() && ::link(probe.c_str(), twin.c_str()) == 0;
  ::unlink(twin.c_str());
  ::unlink(probe.c_str());
  return can;
}

bool TellsCaseApart(const fs::path& folder) {
  // The folder's own names, as it lists them: never through a link.
  const int fd = ::open(DiskName(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
  if (dir == nullptr && fd >= 0) ::close(fd);
  std::string named, other;
  bool both = false;
  if (dir != nullptr) {
    std::vector<std::string> names;
    while (const dirent* d = ::readdir(dir)) {
      const std::string_view name = d->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
      if (OtherCase(name) == name) continue;
      named = name;
      other = OtherCase(name);
      for (const std::string& n : names) both = both || n == other;
      break;
    }
  }
  // Both cases listed: two entries, so the disk tells them apart.
  if (both) return true;
  if (!named.empty()) return !AnythingAt(folder / other);
  return ProbeDisk(folder).TellsCaseApart;
}

}  // namespace platform
