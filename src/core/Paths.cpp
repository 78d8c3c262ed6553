/*
 * Builds the data store's paths from the drive and folder in StoreState and vets names before they
 * become folders. Department paths go through DeptFolder, which checks the name's text with
 * IsSafeName and then the joined path with IsInside; a refusal is an empty path, which the file
 * helpers pass on. The program folder comes from an override or the running executable.
 */
#include "core/Paths.h"

#include <unistd.h>

namespace core {
namespace {
fs::path& ProgramFolderOverride() {
  static fs::path folder;
  return folder;
}
}  // namespace

fs::path DataRoot(const StoreState& s) {
  return fs::path(s.DataDrive) / s.DataFolder;
}
fs::path BackupRoot(const StoreState& s) {
  return fs::path(s.DataDrive) / (s.DataFolder + "bu");
}
fs::path GlobalFile(const StoreState& s, std::string_view name) {
  return DataRoot(s) / name;
}
fs::path DeptFolder(const StoreState& s, std::string_view deptName) {
  if (!IsSafeName(deptName)) return {};
  fs::path folder = DataRoot(s) / deptName;
  if (!IsInside(DataRoot(s), folder)) return {};
  return folder;
}
fs::path DeptFile(const StoreState& s, std::string_view deptName, std::string_view name) {
  fs::path folder = DeptFolder(s, deptName);
  // Joining onto an empty folder would give the bare name, a path relative to the current
  // directory, so the refusal is returned instead.
  return folder.empty() ? folder : folder / name;
}
fs::path DeptFolderAt(const DataModel& m, int32_t dept) {
  // Checked while signed: -1 cast to size_t would be a huge index.
  if (dept < 0 || dept >= static_cast<int32_t>(m.DeptNames.size())) return {};
  return DeptFolder(m, m.DeptNames[static_cast<size_t>(dept)]);
}
fs::path DeptFileAt(const DataModel& m, int32_t dept, std::string_view name) {
  fs::path folder = DeptFolderAt(m, dept);
  return folder.empty() ? folder : folder / name;
}
std::string UnusableDeptText(std::string_view deptName) {
  return "部署「" + std::string(deptName) +
         "」の名前はフォルダ名に使えないため、この部署のデータは読み書きできません。";
}

std::string MonthFileName(std::string_view prefix, int year, int month) {
  return std::string(prefix) + std::to_string(year) + std::to_string(month) + ".dat";
}

std::string ConfirmedTransferFileName(int year, int month) {
  return std::to_string(year) + std::to_string(month) + "kt.dat";
}

fs::path ProgramFolder() {
  if (!ProgramFolderOverride().empty()) return ProgramFolderOverride();
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

void SetProgramFolder(const fs::path& folder) {
  ProgramFolderOverride() = folder;
}

bool IsSafeName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > kMaxNameBytes) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  // A full-width blank at either end is a blank as well.
  constexpr std::string_view kWideBlank = "\xE3\x80\x80";
  if (name.substr(0, 3) == kWideBlank) return false;
  // substr clamps a short name by itself, but here size() - 3 would wrap below three bytes.
  if (name.size() >= 3 && name.substr(name.size() - 3) == kWideBlank) return false;
  if (name.find("..") != std::string_view::npos) return false;
  // Unsigned, because the bytes of Japanese UTF-8 text would be negative in a signed char and be
  // refused as control characters.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return false;
    switch (c) {
      case '\\':
      case '/':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

namespace {
// Absolute, normalised, with the links of its existing part resolved.
fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  // A failed weakly_canonical gives an empty path, which as a root would hold every path, so the
  // absolute form stands in.
  if (ec) p = fs::absolute(path, ec);
  return p.lexically_normal();
}
}  // namespace

bool Overlaps(const fs::path& a, const fs::path& b) {
  return IsInside(a, b) || IsInside(b, a);
}

bool IsInside(const fs::path& root, const fs::path& path) {
  const fs::path r = Resolved(root);
  const fs::path p = Resolved(path);
  auto rit = r.begin();
  auto pit = p.begin();
  // Compared by whole components, so /d/ab is not inside /d/a, as a text prefix would have it.
  for (; rit != r.end(); ++rit) {
    if (rit->empty()) continue;  // trailing separator
    if (pit == p.end() || *rit != *pit) return false;
    ++pit;
  }
  return true;
}

}  // namespace core
