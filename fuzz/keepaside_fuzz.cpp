// The keeping aside of a damaged data file before a screen's data take its
// place (core::KeepAsideAndReplace, under the name core::DamagedCopyPath
// gives, as the screens call it), in a department folder where the input
// puts what the program does not make at the names it keeps copies under:
// folders, links to a folder outside and to its files, dangling links,
// pipes and earlier kept copies, in any letter case, and at the temporary
// names of the kept copy and of the save. The damaged file is in any letter
// case, or gone by then; the disk takes hard links, or does not (the FAT
// seam: the copy is then copied, and the input's names are apart from case);
// the save fails or not; the caller may name a taken name.
//
// Replaced: the damaged bytes are kept exactly once, as a regular file under
// the name given, which nothing held before apart from case, and the file
// holds the new bytes (a file gone is simply written). Not replaced: nothing
// changed, and there was a cause: a taken name, or a temporary name
// blocked. Either way nothing else of the folder changed but entries at
// the writers' temporary names, which a write may remove (it makes its file
// afresh there), and nothing outside it: nothing was followed.
#include <set>
#include <string>

#include "FuzzTree.h"
#include "KeepAsideSeeds.h"
#include "OwnSeeds.h"
#include "core/DamagedCopy.h"
#include "platform/FileSystem.h"
#include "platform/ForeignFolder.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Require;
using fuzz::Tree;
using fuzz::ValueIn;

// True when `tree` holds an entry at `name`, apart from letter case when
// `caseBlind`; with `holding`, only a folder that holds something.
bool HasEntry(const Tree& tree, const std::string& name, bool caseBlind, bool holding) {
  for (const auto& [path, value] : tree) {
    const size_t slash = path.find('/');
    if (holding && slash == std::string::npos) continue;
    const std::string top = path.substr(0, slash);
    if (caseBlind ? platform::SameNameIgnoringCase(top, name) : top == name) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(fuzz::KeepAsideSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LetBlockedCallsReachTheTimeout();
  fuzz::RunFolders run;
  const fs::path outside = fuzz::MakeOutside(run);
  const fs::path dept = run.Fresh("本店");
  fuzz::InputCursor in(data, size);
  const uint8_t flags = in.Byte();
  const uint8_t pick = in.Byte();
  fuzz::InputCursor damagedPart = in.Part();
  const std::string damaged(damagedPart.Bytes(0xFFFF));
  const bool noHardLinks = flags & fuzz::kNoHardLinks;
  const bool gone = flags & fuzz::kFileGone;
  const bool saveFails = flags & fuzz::kSaveFails;
  const std::string onDisk = fuzz::kKeepAsideNamesOnDisk[(flags & fuzz::kNameOnDisk) >> 4];
  if (!gone) fuzz::PutFile(dept / onDisk, damaged);
  fuzz::BuildTree(in, dept, outside, fuzz::KeepAsideNames(), noHardLinks);
  const Tree outsideBefore = fuzz::Snapshot(outside);
  const Tree before = fuzz::Snapshot(dept);

  platform::ActAsFatDiskForTests(noHardLinks);
  const fs::path asked = dept / "kinmu.dat";
  fs::path keptAs = core::DamagedCopyPath(asked);
  bool taken = false;
  if (flags & fuzz::kTakenName) {
    const std::string& name = fuzz::KeepAsideNames()[pick % fuzz::KeepAsideNames().size()];
    taken = HasEntry(before, name, true, false);
    if (taken) keptAs = dept / name;
  }
  const std::string fresh = "new " + damaged;
  const core::ReplaceResult r =
      core::KeepAsideAndReplace(asked, keptAs, [&](const fs::path& file) {
        if (saveFails) return core::FileResult::WriteFailed;
        return platform::WriteFileAtomically(file, fresh) ? core::FileResult::Ok
                                                          : core::FileResult::WriteFailed;
      });
  platform::ActAsFatDiskForTests(false);

  Require(fuzz::Snapshot(outside) == outsideBefore);
  const Tree after = fuzz::Snapshot(dept);
  const std::string written = gone ? "kinmu.dat" : onDisk;
  const std::string keptName = keptAs.filename().string();
  // What blocks a write at a temporary name: a folder holding something, or
  // on the seam anything apart from case (the seam finds a name apart from
  // case for some calls of a write only, where a FAT disk would for all).
  auto blocked = [&](const std::string& name) {
    return HasEntry(before, "." + name + ".tmp", noHardLinks, !noHardLinks);
  };
  std::set<std::string> changed;
  switch (r.Outcome) {
    case core::Replacement::Replaced:
      Require(!saveFails);
      Require(ValueIn(after, written) == "size:" + std::to_string(fresh.size()) + ":" + fresh);
      changed.insert(written);
      if (gone) break;
      Require(!taken && keptAs.parent_path() == dept && !HasEntry(before, keptName, true, false));
      Require(ValueIn(after, keptName) == ValueIn(before, onDisk));
      changed.insert(keptName);
      break;
    case core::Replacement::NotKeptAside:
      Require(!gone && (taken || keptAs.empty() || (noHardLinks && blocked(keptName))));
      break;
    case core::Replacement::NotWritten:
      Require(saveFails || blocked(written));
      break;
  }
  Require(!taken || gone || r.Outcome == core::Replacement::NotKeptAside);
  // Nothing else changed, nothing was added.
  for (const auto& [path, value] : before) {
    if (changed.contains(path)) continue;
    const bool temporary =
        path.find('/') == std::string::npos && platform::WrittenFileOfTemp(path);
    if (temporary && !HasEntry(before, path, false, true) &&
        (ValueIn(after, path).empty() || noHardLinks))
      continue;
    Require(ValueIn(after, path) == value);
  }
  for (const auto& [path, value] : after) Require(before.contains(path) || changed.contains(path));
  return 0;
}
