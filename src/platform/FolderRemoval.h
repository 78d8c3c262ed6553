#pragma once
// The one removal of a whole folder tree: staging folders, old sets and
// leftovers, beside the data folder, on a backup medium or on an exchange
// disk. What is found there may hold a disk mounted by the user or by
// whoever left the folder: the removal never leaves the folder's own file
// system, and never follows a link.
#include <filesystem>

namespace platform {

// Removes `path` and everything below it. A link (or file, pipe, device) at
// `path` or below is removed itself, never followed. A folder that is a
// mount point (another device than its parent's, or another mount of the
// same one) is left as it is, with all it holds, and so are the folders
// that hold it. True when nothing is at `path` afterwards.
bool RemoveFolderTree(const std::filesystem::path& path);

// Test seam: the removal takes the folder `folder` (and those named before)
// for one on another device than its parent's, as it would a disk mounted
// there; an empty path turns it off for all.
void TreatAsOtherDeviceForTests(const std::filesystem::path& folder);

}  // namespace platform
