#include "core/Leftovers.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "core/Paths.h"
#include "platform/FileSystem.h"
#include "platform/FolderSwap.h"
#include "platform/ForeignFolder.h"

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
  // The data folder may be a link to where the user keeps it; below it only
  // real folders are entered.
  std::error_code ec;
  const fs::path root = fs::is_symlink(folder, ec) ? fs::canonical(folder, ec) : folder;
  if (ec) return;
  platform::WalkRealEntries(root, [&root](const fs::path& rel, const platform::FolderEntry& e) {
    if (e.Kind == platform::EntryKind::File && platform::IsLeftoverTempName(e.Name))
      ::unlink((root / rel).c_str());
    return true;
  });
}

}  // namespace core
