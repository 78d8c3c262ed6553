#include "core/Leftovers.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "core/DamagedCopy.h"
#include "core/FileBounds.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"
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

std::optional<std::vector<std::string>> DepartmentFoldersIn(const fs::path& root) {
  std::vector<platform::FolderEntry> entries;
  if (root.empty() || platform::EntryAt(root).Kind != platform::EntryKind::Folder ||
      !platform::ListFolder(root, entries))
    return std::nullopt;
  const platform::FolderEntry* table = platform::FindEntry(entries, "rozive.dat");
  std::string bytes;
  if (table == nullptr ||
      platform::ReadListedFile(root, *table, LargestFileSize(table->Name), bytes) !=
          platform::ListedRead::Ok)
    return std::nullopt;
  std::optional<std::vector<std::string>> folders = DepartmentNamesOf(bytes);
  if (!folders) return folders;
  // A name that can be no folder of the data folder is one the program
  // never writes in.
  std::erase_if(*folders, [](const std::string& name) { return !IsSafeName(name); });
  return folders;
}

bool IsProgramLeftover(const fs::path& rel, const std::vector<std::string>& deptFolders) {
  // The program writes in the data folder and in its departments' folders,
  // nowhere deeper and in no other folder.
  const auto depth = std::distance(rel.begin(), rel.end());
  if (rel.empty() || depth > 2) return false;
  const std::string name = rel.filename().string();
  if (platform::IsProbeFileName(name)) return true;
  const std::optional<std::string_view> written = platform::WrittenFileOfTemp(name);
  if (!written) return false;
  if (depth == 2 && std::find(deptFolders.begin(), deptFolders.end(), rel.begin()->string()) ==
                        deptFolders.end())
    return false;
  std::string file(*written);
  std::string lower = file;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // A damaged file kept aside is written beside it the same way, under its
  // name with ".damaged" (and a number) after it.
  if (IsDamagedCopyName(file)) {
    file.resize(lower.rfind(".damaged"));
    lower.resize(file.size());
  }
  // The bank database is written in the data folder itself.
  return IsProgramFileName(file) || (depth == 1 && lower == kBankDatabaseFile);
}

platform::LeftoverTest LeftoversIn(const fs::path& root, const fs::path& otherwise) {
  std::optional<std::vector<std::string>> folders = DepartmentFoldersIn(root);
  if (!folders) folders = DepartmentFoldersIn(otherwise);
  return [folders = folders.value_or(std::vector<std::string>{})](const fs::path& rel) {
    return IsProgramLeftover(rel, folders);
  };
}

void RemoveTempFilesBelow(const fs::path& folder, std::vector<std::string>* stays) {
  // The data folder may be a link to where the user keeps it; below it only
  // real folders are entered.
  const fs::path root = platform::FolderBehindLink(folder);
  const std::vector<std::string> depts = DepartmentFoldersIn(root).value_or(std::vector<std::string>{});
  std::vector<fs::path> folders;
  auto sweep = [&](const fs::path& rel, const platform::FolderEntry& e) {
    if (!IsProgramLeftover(rel, depts)) return;
    if (e.Kind == platform::EntryKind::File) ::unlink((root / rel).c_str());
    if (e.Kind == platform::EntryKind::Folder) folders.push_back(root / rel);
  };
  std::vector<platform::FolderEntry> entries, below;
  platform::ListFolder(root, entries);
  for (const platform::FolderEntry& e : entries) {
    sweep(e.Name, e);
    // Only a department's folder holds what the program wrote; one that
    // cannot be listed holds nothing of it.
    if (e.Kind != platform::EntryKind::Folder ||
        std::find(depts.begin(), depts.end(), e.Name) == depts.end() ||
        !platform::ListFolder(root / e.Name, below))
      continue;
    for (const platform::FolderEntry& f : below) sweep(fs::path(e.Name) / f.Name, f);
  }
  // Inner folders first: one that held only empty ones is empty then.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it)
    if (::rmdir(it->c_str()) != 0 && stays) stays->push_back(it->string());
}

}  // namespace core
