#include "platform/FolderSwap.h"

#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "platform/FileSystem.h"
#include "platform/ForeignFolder.h"

namespace platform {

namespace {

int& StepsUntilExit() {
  static int n = 0;
  return n;
}

fs::path Beside(const fs::path& target, const std::string& name) {
  return target.parent_path() / name;
}

void SyncFolderOf(const fs::path& path) {
  SyncFolder(path.parent_path());
}

// Anything at `p`, a link included, as lstat finds it.
bool Exists(const fs::path& p) {
  return EntryAt(p).Kind != EntryKind::None;
}

// A journal holds one path; anything larger was not written by a swap.
constexpr uint64_t kMaxJournalBytes = 64 * 1024;

}  // namespace

bool SwapRename(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolderOf(to);
  CrashPoint();
  return true;
}

void SwapRemove(const fs::path& p) {
  if (!Exists(p)) return;
  RemoveFolderTree(p);
  SyncFolderOf(p);
  CrashPoint();
}

namespace {

bool StageFolder(const fs::path& from, const fs::path& into) {
  std::error_code ec;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    if (IsLeftoverTempName(name.string())) continue;
    const fs::file_status st = it->symlink_status(ec);
    if (ec) return false;
    fs::path staged = ResolveCaseInsensitive(into / name);
    const bool there = Exists(staged);
    // The target's letter case is the one that stays.
    if (there && staged.filename() != name) {
      if (std::rename(staged.c_str(), (into / name).c_str()) != 0) return false;
      staged = into / name;
    }
    if (fs::is_directory(st)) {
      if (there && !fs::is_directory(fs::symlink_status(staged, ec))) return false;
      if (!there && !CreateFolder(staged)) return false;
      if (!StageFolder(it->path(), staged)) return false;
    } else if (there) {
      // The new set's own entry stays; a link of the target is dropped with
      // it, never followed.
      continue;
    } else if (fs::is_symlink(st)) {
      fs::copy_symlink(it->path(), staged, ec);
      if (ec) return false;
      CrashPoint();
    } else if (fs::is_regular_file(st)) {
      // A linked file is safe to share: every writer replaces a file by
      // renaming a new one over it and never writes into it.
      if (::link(it->path().c_str(), staged.c_str()) != 0 &&
          !CopyFileAtomically(it->path(), staged))
        return false;
      CrashPoint();
    }
  }
  return !ec;
}

}  // namespace

SwapPlaces MergePlaces(const fs::path& target) {
  const std::string name = target.filename().string();
  return {target, Beside(target, "." + name + ".merge"), Beside(target, "." + name + ".old"),
          Beside(target, "." + name + ".swap")};
}

SwapPlaces RefreshPlaces(const fs::path& target) {
  const std::string name = target.filename().string();
  return {target, Beside(target, name + ".new"), Beside(target, name + ".old"),
          Beside(target, name + ".swap")};
}

bool StageRestOfTarget(const SwapPlaces& p) {
  std::error_code ec;
  if (!Exists(p.Target)) return true;
  if (!fs::is_directory(fs::symlink_status(p.Target, ec))) return false;
  return StageFolder(p.Target, p.Staging);
}

bool SwapIn(const SwapPlaces& p, std::string_view note) {
  CrashPoint();  // staged whole, not yet recorded
  if (Exists(p.Old) || !WriteFileAtomically(p.Journal, note)) return false;
  CrashPoint();
  const bool hadTarget = Exists(p.Target);
  if (hadTarget && !SwapRename(p.Target, p.Old)) {
    ::unlink(p.Journal.c_str());
    return false;
  }
  if (!SwapRename(p.Staging, p.Target)) {
    if (hadTarget) std::rename(p.Old.c_str(), p.Target.c_str());
    ::unlink(p.Journal.c_str());
    return false;
  }
  SwapRemove(p.Old);
  ::unlink(p.Journal.c_str());
  SyncFolderOf(p.Journal);
  return true;
}

SwapOutcome FinishSwap(const SwapPlaces& p, std::string* note) {
  // A journal cut short while written was never there.
  ::unlink(TempFileOf(p.Journal).c_str());
  if (!Exists(p.Journal)) {
    SwapRemove(p.Staging);
    if (Exists(p.Old)) {
      if (Exists(p.Target))
        SwapRemove(p.Old);
      else
        SwapRename(p.Old, p.Target);
    }
    return SwapOutcome::Nothing;
  }
  if (note) ReadForeignFile(p.Journal, kMaxJournalBytes, *note);
  const bool staged = Exists(p.Staging);
  bool done = false;
  if (staged) {
    // The staging folder is complete: it goes in place of the target.
    const bool ready = !Exists(p.Target) || (!Exists(p.Old) && SwapRename(p.Target, p.Old));
    done = ready && SwapRename(p.Staging, p.Target);
  } else if (Exists(p.Target)) {
    done = true;  // the staging folder is in place already
  } else if (!Exists(p.Old) || SwapRename(p.Old, p.Target)) {
    // Nothing to finish with: the old folder is back (or there is none), and
    // the journal has nothing more to tell.
    ::unlink(p.Journal.c_str());
    return SwapOutcome::Stuck;
  }
  if (!done) return SwapOutcome::Stuck;
  SwapRemove(p.Old);
  ::unlink(p.Journal.c_str());
  SyncFolderOf(p.Journal);
  return SwapOutcome::Finished;
}

void CrashPoint() {
  int& n = StepsUntilExit();
  if (n > 0 && --n == 0) ::_exit(kCrashExitCode);
}

void ExitAtStepForTests(int n) {
  StepsUntilExit() = n;
}

}  // namespace platform
