#include "main/ExportSwap.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "core/Paths.h"
#include "platform/FileSystem.h"
#include "platform/FolderSwap.h"
#include "platform/ForeignFolder.h"

namespace mainwin {

namespace fs = std::filesystem;

namespace {

// A journal holds a department name and a few file names; anything larger
// was not written by an export.
constexpr uintmax_t kMaxJournalBytes = 64 * 1024;

fs::path ExportJournal(const fs::path& exchangeRoot) {
  return exchangeRoot / "..export.swap";
}

// What lstat finds at `p`: a link is never taken for what it points to.
platform::EntryKind KindOf(const fs::path& p) {
  return platform::EntryAt(p).Kind;
}

bool IsRealFolder(const fs::path& p) {
  return KindOf(p) == platform::EntryKind::Folder;
}

bool IsPlainFile(const fs::path& p) {
  return KindOf(p) == platform::EntryKind::File;
}

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    out.push_back(it->path());
  return out;
}

// The department and its files; empty when the journal is missing or was
// not written by an export (a name that is no plain name).
std::vector<std::string> ReadJournal(const fs::path& journal) {
  std::string text;
  if (platform::ReadForeignFile(journal, kMaxJournalBytes, text) != platform::ListedRead::Ok)
    return {};
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (lines.empty() || !std::all_of(lines.begin(), lines.end(), core::IsSafeName)) return {};
  return lines;
}

// Moves the folders of a work folder an earlier version left back into the
// department's folder, deletes its files (copies of the parent's) and
// removes it once empty.
void FoldBack(const fs::path& work, const fs::path& folder) {
  for (const fs::path& e : Entries(work)) {
    const fs::path back = folder / e.filename();
    if (IsRealFolder(e)) {
      if (KindOf(back) == platform::EntryKind::None) platform::SwapRename(e, back);
    } else if (IsPlainFile(e)) {
      ::unlink(e.c_str());
    }
  }
  ::rmdir(work.c_str());
}

void FoldBackEarlierWork(const fs::path& root) {
  // "..new" first: with the department's folder gone it is the whole new one.
  for (const char* suffix : {"..new", "..old"}) {
    const std::string end = suffix;
    for (const fs::path& e : Entries(root)) {
      const std::string name = e.filename().string();
      if (name.size() <= end.size() || !name.ends_with(end) || !IsRealFolder(e)) continue;
      const std::string dept = name.substr(0, name.size() - end.size());
      if (!core::IsSafeName(dept)) continue;
      const fs::path folder = root / dept;
      if (KindOf(folder) == platform::EntryKind::None)
        platform::SwapRename(e, folder);
      else if (IsRealFolder(folder))
        FoldBack(e, folder);
    }
  }
}

bool PutInPlace(const fs::path& root, const std::vector<std::string>& journal) {
  const std::string& dept = journal.front();
  const std::vector<std::string> files(journal.begin() + 1, journal.end());
  const fs::path staging = ExportStaging(root);
  const fs::path folder = root / dept;
  if (!platform::CreateFolder(folder) || !IsRealFolder(folder)) return false;
  // Only the files of the department's folder go; its folders stay.
  for (const fs::path& e : Entries(folder)) {
    if (!IsPlainFile(e)) continue;
    if (std::find(files.begin(), files.end(), e.filename().string()) != files.end()) continue;
    if (::unlink(e.c_str()) != 0) return false;
    platform::CrashPoint();
  }
  for (const std::string& file : files) {
    const fs::path staged = staging / dept / file;
    if (IsPlainFile(staged) && !platform::SwapRename(staged, folder / file)) return false;
  }
  for (const fs::path& e : Entries(staging)) {
    if (!IsPlainFile(e)) continue;
    const fs::path target = platform::ResolveCaseInsensitive(root / e.filename());
    if (!platform::SwapRename(e, target)) return false;
  }
  platform::SwapRemove(staging);
  ::unlink(ExportJournal(root).c_str());
  return true;
}

}  // namespace

fs::path ExportStaging(const fs::path& exchangeRoot) {
  return exchangeRoot / "..export";
}

bool CommitExport(const fs::path& exchangeRoot, const std::string& dept,
                  const std::vector<std::string>& files) {
  platform::CrashPoint();  // staged whole, not yet recorded
  std::string text = dept;
  for (const std::string& f : files) text += "\n" + f;
  if (!platform::WriteFileAtomically(ExportJournal(exchangeRoot), text)) return false;
  platform::CrashPoint();
  std::vector<std::string> journal = {dept};
  journal.insert(journal.end(), files.begin(), files.end());
  return PutInPlace(exchangeRoot, journal);
}

bool FinishExport(const fs::path& exchangeRoot) {
  if (!IsRealFolder(exchangeRoot)) return true;
  const fs::path journal = ExportJournal(exchangeRoot);
  ::unlink(platform::TempFileOf(journal).c_str());  // a journal cut short while written
  const std::vector<std::string> lines = ReadJournal(journal);
  if (!lines.empty()) {
    if (!PutInPlace(exchangeRoot, lines)) return false;
  } else {
    // Never committed (or not an export's journal): the staging holds copies.
    platform::SwapRemove(ExportStaging(exchangeRoot));
    if (KindOf(journal) != platform::EntryKind::None) ::unlink(journal.c_str());
  }
  FoldBackEarlierWork(exchangeRoot);
  return true;
}

}  // namespace mainwin
