/*
 * Lists mount points by filtering Qt's mounted volumes, unless a test list is set, which is
 * returned unfiltered.
 */
#include "platform/Volumes.h"

#include <QStorageInfo>

namespace platform {
namespace {

std::optional<std::vector<std::string>>& TestVolumes() {
  static std::optional<std::vector<std::string>> volumes;
  return volumes;
}

bool IsUserDisk(const QStorageInfo& s) {
  if (!s.isValid() || !s.isReady()) return false;
  // Disks only: no proc, tmpfs, overlay or other virtual file systems.
  if (!s.device().startsWith("/dev/") || s.device().startsWith("/dev/loop")) return false;
  const QString root = s.rootPath();
  // The prefix also covers mounts below it, such as /boot/efi.
  return root != QLatin1String("/") && !root.startsWith(QLatin1String("/boot"));
}

}  // namespace

std::vector<std::string> Volumes() {
  // An empty test list still counts as set and gives no volumes; only nullopt leads to the real
  // disks.
  if (TestVolumes()) return *TestVolumes();
  std::vector<std::string> out;
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
    if (IsUserDisk(s)) out.push_back(s.rootPath().toStdString());
  return out;
}

void SetVolumesForTests(std::optional<std::vector<std::string>> volumes) {
  TestVolumes() = std::move(volumes);
}

}  // namespace platform
