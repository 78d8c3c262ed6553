#pragma once
// One program at a time on a data folder. The hold is a lock of the system
// (flock) on an open descriptor, so it ends with the process however that
// ends: a crash or a kill leaves no stale hold behind.
#include <filesystem>

namespace platform {

enum class HoldOutcome {
  Held,           // this run holds the folder now
  HeldElsewhere,  // another running program holds it
  NotHeld,        // the system gives no lock there (nothing to lock with)
};

// The hold of one folder by this run; moved, never copied. Let go when it
// is destroyed or the process ends.
class FolderHold {
 public:
  FolderHold() = default;
  FolderHold(FolderHold&& other) noexcept;
  FolderHold& operator=(FolderHold&& other) noexcept;
  FolderHold(const FolderHold&) = delete;
  FolderHold& operator=(const FolderHold&) = delete;
  ~FolderHold();
  bool Held() const { return fd_ >= 0; }
  // The folder held, links resolved.
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  friend HoldOutcome HoldFolder(const std::filesystem::path& folder, FolderHold& hold,
                                bool followLink);
  int fd_ = -1;
  std::filesystem::path folder_;
};

// The real folder behind `folder`, every link on the way resolved, whether
// or not it exists yet.
std::filesystem::path RealFolder(const std::filesystem::path& folder);

// Takes the hold of the data folder `folder` into `hold`. The folder may be
// reached through a link, or not exist yet (a first start): the hold is of
// the real folder, so two paths to one folder contend. It is taken on a
// file beside the real folder, ".<name>.lock", which lies outside every
// copy of the folder and outlives the swap that puts a recovered folder in
// its place; it is made once and never removed, and holds no data. Where
// that file cannot be made or opened, the folder's own descriptor is locked.
// `followLink` false: a folder from elsewhere (an exchange disk), whose
// links are followed nowhere; the hold file is made beside `folder` as it
// is named, and a link there is no file to hold.
HoldOutcome HoldFolder(const std::filesystem::path& folder, FolderHold& hold,
                       bool followLink = true);

// The file beside the real folder behind `folder` that HoldFolder locks.
std::filesystem::path HoldFileOf(const std::filesystem::path& folder, bool followLink = true);

}  // namespace platform
