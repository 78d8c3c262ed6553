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
  // The data folder may be kept elsewhere through a link: a recovery swaps
  // beside the folder itself.
  const platform::SwapPlaces recovery = platform::MergePlaces(platform::FolderBehindLink(root));
  std::string backup;
  std::vector<fs::path> standing;
  if (platform::FinishSwap(recovery, &backup, &standing) == platform::SwapOutcome::Stuck) {
    out.UnfinishedRecovery = backup;
    std::error_code ec;
    out.MustStop = !fs::exists(root, ec) && fs::exists(recovery.Journal, ec);
    standing.clear();
  }
  const platform::SwapPlaces refresh = platform::RefreshPlaces(BackupRoot(s));
  if (platform::FinishSwap(refresh, nullptr, &standing) == platform::SwapOutcome::Stuck &&
      platform::EntryAt(refresh.Journal).Kind != platform::EntryKind::None)
    standing.push_back(refresh.Journal);
  for (const fs::path& p : standing) out.NotRemoved.push_back(p.string());
  RemoveTempFilesBelow(root, &out.NotRemoved);
  return out;
}

std::string UnfinishedRecoveryText(const std::string& backup) {
  return "前回のリカバリーは途中で中断されたため完了できませんでした。" + backup +
         " のバックアップデータからもう一度リカバリーしてください。";
}

std::string NotRemovedText(const std::vector<std::string>& paths) {
  std::string text =
      "前回までの処理で残った次のフォルダやファイルを削除できませんでした。残っている間は、バック"
      "アップやリカバリー、書き出し、同じ名前のファイルの保存ができないことがあります。中を確認して"
      "削除してください。";
  for (const std::string& p : paths) text += "\n" + p;
  return text;
}

void RemoveTempFilesBelow(const fs::path& folder, std::vector<std::string>* stays) {
  // The data folder may be a link to where the user keeps it; below it only
  // real folders are entered.
  const fs::path root = platform::FolderBehindLink(folder);
  std::vector<fs::path> folders;
  platform::WalkRealEntries(root, [&](const fs::path& rel, const platform::FolderEntry& e) {
    if (!platform::IsLeftoverTempName(e.Name)) return true;
    if (e.Kind == platform::EntryKind::File) ::unlink((root / rel).c_str());
    if (e.Kind == platform::EntryKind::Folder) folders.push_back(root / rel);
    return true;
  });
  // Inner folders first: one that held only empty ones is empty then.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it)
    if (::rmdir(it->c_str()) != 0 && stays) stays->push_back(it->string());
}

}  // namespace core
