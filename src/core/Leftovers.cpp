#include "core/Leftovers.h"

#include <filesystem>
#include <system_error>

#include "core/Paths.h"
#include "platform/FileSystem.h"
#include "platform/FolderSwap.h"

namespace core {

namespace fs = std::filesystem;

LeftoverSweep SweepLeftovers(const StoreState& s) {
  LeftoverSweep out;
  const fs::path root = DataRoot(s);
  const platform::SwapPlaces recovery = platform::MergePlaces(root);
  std::string backup;
  if (platform::FinishSwap(recovery, &backup) == platform::SwapOutcome::Stuck) {
    out.UnfinishedRecovery = backup;
    std::error_code ec;
    out.MustStop = !fs::exists(root, ec) && fs::exists(recovery.Journal, ec);
  }
  platform::FinishSwap(platform::RefreshPlaces(BackupRoot(s)));
  RemoveTempFilesBelow(root);
  return out;
}

std::string UnfinishedRecoveryText(const std::string& backup) {
  return "前回のリカバリーは途中で中断されたため完了できませんでした。" + backup +
         " のバックアップデータからもう一度リカバリーしてください。";
}

void RemoveTempFilesBelow(const fs::path& folder) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ignored;
    if (platform::IsLeftoverTempName(it->path().filename().string()) &&
        fs::is_regular_file(it->symlink_status(ignored)))
      fs::remove(it->path(), ignored);
  }
}

}  // namespace core
