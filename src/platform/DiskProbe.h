#pragma once
// What a disk can do, asked of the disk itself: the program's own disk, a
// USB stick, a backup place. Everything the copies need to know of a disk
// is asked here, with one probe file that goes again; and the names a disk
// finds for a path, with the test seam that makes any disk act as FAT.
#include <filesystem>
#include <string_view>

namespace platform {

namespace fs = std::filesystem;

struct DiskAbilities {
  // A new file of a plain name can be made in the folder: the disk is there,
  // writable and not full.
  bool TakesFiles = false;
  // A second name for a file (FAT takes none).
  bool TakesHardLinks = false;
  // Names that differ in letter case only are two names.
  bool TellsCaseApart = false;
  // A file's holes stay holes, taking no room: FAT and exFAT have none, and
  // a sparse file takes its whole size there.
  bool KeepsHoles = false;
};

// Asks the disk holding the real folder `folder` with a probe file made in
// it and removed again. A folder that cannot be written can do nothing.
DiskAbilities ProbeDisk(const fs::path& folder);
// True for the names of the files ProbeDisk writes, and those of the probes
// of earlier versions: what a probe cut short leaves in the folder it asked.
bool IsProbeFileName(std::string_view fileName);

// True when the disk holding the real folder `folder` tells names apart that
// differ in letter case only. Asked of an entry of the folder by another
// case of its name, without writing; a folder without such an entry is
// probed (ProbeDisk). A folder that can be neither read nor written counts
// as one that does not tell case apart.
bool TellsCaseApart(const fs::path& folder);

// The existing file or folder whose name equals the last part of `path` apart
// from letter case; `path` itself when it exists or when nothing matches.
fs::path ResolveCaseInsensitive(const fs::path& path);

// Test seam: the file system acts as a FAT disk (the usual USB stick) does:
// no hard links, no holes, and every part of a path given to look up, list,
// create, open, replace, rename or remove a file or folder finds an existing
// one apart from letter case (SameNameIgnoringCase).
void ActAsFatDiskForTests(bool on);
bool ActingAsFatDisk();
// The path the disk finds for `path`: `path` itself, or under that seam the
// existing entry of each of its parts apart from letter case.
fs::path DiskName(const fs::path& path);

}  // namespace platform
