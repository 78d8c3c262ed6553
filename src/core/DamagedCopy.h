#pragma once
// The way out of a data file found damaged. Nothing writes over such a file
// as it stands; the user may instead have it replaced: it is first kept
// beside itself, byte for byte, under a name that says so and that no reader
// opens ("kinmu.dat.damaged", then "kinmu.dat.damaged2", ...), and that every
// copy and backup of the data folder carries like any other file; then the
// screen's data are written in its place. Nothing it held is lost.
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/FileResult.h"

namespace core {

// The name the damaged file at `path` (found regardless of letter case) is
// kept under: "<its name>.damaged", or the first of "<its name>.damaged2",
// "<its name>.damaged3", ... that is free. Empty when all are taken.
std::filesystem::path DamagedCopyPath(const std::filesystem::path& path);

// A kept damaged copy: no data file, whatever name it began with.
bool IsDamagedCopyName(std::string_view fileName);

enum class Replacement {
  Replaced,      // the damaged file is kept as `keptAs`; `path` holds the new data
  NotKeptAside,  // the copy could not be made (or `keptAs` is taken): nothing changed
  NotWritten,    // the new data could not be written: nothing changed (see Written)
};
struct ReplaceResult {
  Replacement Outcome = Replacement::NotKeptAside;
  // What `save` gave: Ok when replaced, its failure when NotWritten.
  FileResult Written = FileResult::WriteFailed;
};

// Keeps the file at `path` as `keptAs` (a free name of DamagedCopyPath),
// then writes `path` with `save`. A hard link keeps the bytes where the disk
// takes one, a copy where it does not (FAT); either is on disk before the
// file is replaced. A write that fails takes the kept copy away again, so
// nothing is changed. A file gone meanwhile is simply written.
ReplaceResult KeepAsideAndReplace(const std::filesystem::path& path,
                                  const std::filesystem::path& keptAs,
                                  const std::function<FileResult(const std::filesystem::path&)>& save);

}  // namespace core
