/*
 * Records a department rename on disk and, at the next start, settles one that was interrupted.
 * The record must exist before the folder or rozive.dat changes and is dropped last, so finding
 * one means the two may disagree.
 */
#include "core/DeptRename.h"

#include <algorithm>
#include <filesystem>

#include "core/Paths.h"
#include "core/SeqFile.h"
#include "core/files/DepartmentFiles.h"
#include "platform/FileSystem.h"

namespace core {

namespace fs = std::filesystem;

FileResult RecordDeptRename(const StoreState& s, const std::string& from, const std::string& to) {
  SeqWriter w;
  w.WriteAll(from, to);
  return w.Save(GlobalFile(s, kDeptRenameFile));
}

void ClearDeptRename(const StoreState& s) {
  std::error_code ec;
  fs::remove(platform::ResolveCaseInsensitive(GlobalFile(s, kDeptRenameFile)), ec);
}

void FinishDeptRename(const StoreState& s) {
  SeqReader r;
  if (r.Open(GlobalFile(s, kDeptRenameFile)) == FileResult::Missing) return;
  std::string from, to;
  if (!r.ReadAll(from, to)) {
    // A record that cannot be read in full is dropped, or it would be met again at each start.
    ClearDeptRename(s);  // written whole or not at all: nothing was moved yet
    return;
  }
  // The table is read into a local model so that the caller's state stays as it was.
  DataModel table;
  static_cast<StoreState&>(table) = s;
  if (LoadDepartments(GlobalFile(s, "rozive.dat"), table) != FileResult::Ok) return;
  const auto named = [&](const std::string& n) {
    return std::find(table.DeptNames.begin(), table.DeptNames.end(), n) != table.DeptNames.end();
  };
  const fs::path oldFolder = DeptFolder(s, from);
  const fs::path newFolder = DeptFolder(s, to);
  if (!oldFolder.empty() && !newFolder.empty()) {
    // The table decides which of the two folders should exist.
    const bool finished = named(to);
    const fs::path& there = finished ? oldFolder : newFolder;
    const fs::path& wanted = finished ? newFolder : oldFolder;
    // Moves only when the wrong folder exists and the wanted one does not, so neither overwrites
    // the other and a repeated run changes nothing.
    if (platform::FolderExists(there) && !platform::FolderExists(wanted))
      platform::RenameFolder(there, wanted);
  }
  ClearDeptRename(s);
}

}  // namespace core
