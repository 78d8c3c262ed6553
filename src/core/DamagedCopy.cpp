#include "core/DamagedCopy.h"

#include <cerrno>
#include <string>

#include "core/FileBounds.h"
#include "platform/FileSystem.h"

namespace core {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDamagedSuffix = ".damaged";
// More kept copies of one file than anyone will want to look through.
constexpr int kMostCopies = 99;

}  // namespace

fs::path DamagedCopyPath(const fs::path& path) {
  // Named after the file as it stands on disk, its letter case included.
  const fs::path onDisk = platform::ResolveCaseInsensitive(path);
  const std::string name = onDisk.filename().string() + std::string(kDamagedSuffix);
  for (int n = 1; n <= kMostCopies; ++n) {
    const fs::path candidate = onDisk.parent_path() / (n == 1 ? name : name + std::to_string(n));
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(platform::ResolveCaseInsensitive(candidate), ec)))
      return candidate;
  }
  return {};
}

bool IsDamagedCopyName(std::string_view fileName) {
  std::string lower(fileName);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const size_t at = lower.rfind(kDamagedSuffix);
  if (at == std::string::npos || at == 0) return false;
  for (size_t i = at + kDamagedSuffix.size(); i < lower.size(); ++i)
    if (lower[i] < '0' || lower[i] > '9') return false;
  return true;
}

ReplaceResult KeepAsideAndReplace(const fs::path& path, const fs::path& keptAs,
                                  const std::function<FileResult(const fs::path&)>& save) {
  ReplaceResult out;
  const fs::path onDisk = platform::ResolveCaseInsensitive(path);
  bool kept = false;
  if (platform::FileExists(onDisk)) {
    std::error_code ec;
    if (keptAs.empty() || fs::exists(fs::symlink_status(platform::ResolveCaseInsensitive(keptAs), ec)))
      return out;
    if (platform::LinkFile(onDisk, keptAs)) {
      platform::SyncFolder(keptAs.parent_path());
    } else if (errno == EEXIST ||
               // A disk without hard links (FAT) gets a copy, written whole
               // before it is given its name.
               !platform::CopyFileAtomically(onDisk, keptAs,
                                             LargestFileSize(keptAs.filename().string()))) {
      return out;
    }
    kept = true;
  }
  out.Written = save(path);
  if (!Succeeded(out.Written)) {
    // The damaged file is still in its place: the copy would only be a second one.
    if (kept) platform::RemoveFile(keptAs);
    out.Outcome = Replacement::NotWritten;
    return out;
  }
  out.Outcome = Replacement::Replaced;
  return out;
}

}  // namespace core
