#pragma once
// The disks a user can back up to or recover from: the mount point of each
// mounted disk, in place of the old drive letters.
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The mount points of the mounted disks, the system's own root and boot
// partitions left out.
std::vector<std::string> Volumes();

// Tests install their own list; nullopt returns to the mounted disks.
void SetVolumesForTests(std::optional<std::vector<std::string>> volumes);

}  // namespace platform
