// deptrename.dat, read at start: the record of a department rename cut short,
// with the department table after it, in a data folder that also holds a
// link to a folder outside. Whatever the record says, nothing outside the
// data folder may change and no entry of the data folder may be lost.
#include <string>
#include <string_view>

#include "FuzzTree.h"
#include "core/DeptRename.h"
#include "core/Paths.h"

namespace {
namespace fs = std::filesystem;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RunFolders run;
  const fs::path outside = fuzz::MakeOutside(run);
  const fs::path home = run.Fresh("home");
  core::StoreState s;
  s.DataDrive = home.string();
  const fs::path root = core::DataRoot(s);
  for (const char* folder : {"本店", "支店", "新店"}) fs::create_directories(root / folder);
  if (!platform::WriteFileAtomically(root / "本店/meibo.dat", "0\r\n")) std::abort();
  fs::create_directory_symlink(outside, root / "外");

  // The record, then after the first NUL the department table (a table of
  // the input's own, or none).
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find('\0');
  if (!platform::WriteFileAtomically(root / core::kDeptRenameFile, input.substr(0, cut)))
    std::abort();
  if (cut != std::string_view::npos &&
      !platform::WriteFileAtomically(root / "rozive.dat", input.substr(cut + 1)))
    std::abort();
  const auto before = fuzz::Snapshot(outside);
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(root))
    entries += e.path().filename() != core::kDeptRenameFile;

  core::FinishDeptRename(s);

  if (fuzz::Snapshot(outside) != before) std::abort();
  size_t after = 0;
  for (const auto& e : fs::directory_iterator(root))
    after += e.path().filename() != core::kDeptRenameFile;
  if (after != entries) std::abort();
  return 0;
}
