#include "core/Leftovers.h"

#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "core/DamagedCopy.h"
#include "core/FileBounds.h"
#include "core/Paths.h"
#include "platform/DiskProbe.h"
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
  // So may the automatic backup, which is refreshed where it lies.
  const platform::SwapPlaces refresh =
      platform::RefreshPlaces(platform::FolderBehindLink(BackupRoot(s)));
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

bool IsProgramLeftover(const fs::path& rel) {
  // The program writes in the data folder and in its department folders,
  // nowhere deeper.
  if (rel.empty() || std::distance(rel.begin(), rel.end()) > 2) return false;
  const std::string name = rel.filename().string();
  if (platform::IsProbeFileName(name)) return true;
  const std::optional<std::string_view> written = platform::WrittenFileOfTemp(name);
  if (!written) return false;
  std::string file(*written);
  // A damaged file kept aside is written beside it the same way, under its
  // name with ".damaged" (and a number) after it.
  if (IsDamagedCopyName(file)) {
    std::string lower = file;
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    file.resize(lower.rfind(".damaged"));
  }
  return IsProgramFileName(file);
}

void RemoveTempFilesBelow(const fs::path& folder, std::vector<std::string>* stays) {
  // The data folder may be a link to where the user keeps it; below it only
  // real folders are entered.
  const fs::path root = platform::FolderBehindLink(folder);
  std::vector<fs::path> folders;
  auto sweep = [&](const fs::path& rel, const platform::FolderEntry& e) {
    if (!IsProgramLeftover(rel)) return;
    if (e.Kind == platform::EntryKind::File) ::unlink((root / rel).c_str());
    if (e.Kind == platform::EntryKind::Folder) folders.push_back(root / rel);
  };
  std::vector<platform::FolderEntry> entries, below;
  platform::ListFolder(root, entries);
  for (const platform::FolderEntry& e : entries) {
    sweep(e.Name, e);
    // A folder that cannot be listed holds nothing the program wrote.
    if (e.Kind != platform::EntryKind::Folder || !platform::ListFolder(root / e.Name, below))
      continue;
    for (const platform::FolderEntry& f : below) sweep(fs::path(e.Name) / f.Name, f);
  }
  // Inner folders first: one that held only empty ones is empty then.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it)
    if (::rmdir(it->c_str()) != 0 && stays) stays->push_back(it->string());
}

}  // namespace core
