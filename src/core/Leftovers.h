#pragma once
// What a killed process leaves in and beside the data folder, put right at
// the start before anything reads the data folder: a merge of backup or
// recovery into the data folder (beside the folder a link at its place
// leads to) and a swap of the automatic backup are finished or dropped from
// their journals, and the temporary files of single-file writes (the file
// beside each is whole, old or new) go. Nothing beside them that no journal
// names is touched.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/DataModel.h"
#include "platform/FileSystem.h"

namespace core {

struct LeftoverSweep {
  // A recovery that could not be finished: the backup folder to recover
  // from again; empty when there was none.
  std::string UnfinishedRecovery;
  // The data folder is missing while the recovery's journal still waits:
  // the start must not make a new, empty data folder in its place.
  bool MustStop = false;
  // What the sweep could not remove: a staging folder or old set beside the
  // data folder or the automatic backup that still holds something (a disk
  // mounted inside it stays) or that an earlier version's journal names
  // without proving it its own, a journal that could not be finished or a
  // folder at its name, and a folder holding something at a writer's
  // temporary name in the data folder (every save of that file fails while
  // it stands there). Full paths, for the one message that names them.
  std::vector<std::string> NotRemoved;
};
LeftoverSweep SweepLeftovers(const StoreState& s);

// What the user is told about an unfinished recovery.
std::string UnfinishedRecoveryText(const std::string& backup);
// What the user is told about what the sweep could not remove.
std::string NotRemovedText(const std::vector<std::string>& paths);

// The folders of the departments that the department table (rozive.dat)
// of the data folder `root`, or of a copy of one, lists: the only folders
// of it the program writes in. Read through the outside-folder gate, as the
// copy may lie on a stick; none where the table is missing, damaged in its
// head, or `root` is no real folder: nothing where no table can be read.
std::optional<std::vector<std::string>> DepartmentFoldersIn(const std::filesystem::path& root);

// True for the entry at `rel`, relative to a data folder (or a copy of
// one) whose department folders are `deptFolders`, that a write of the
// program cut short left: the temporary name of a file the program writes
// there (TempFileOf, or the ".name.tmp" + digits of earlier versions),
// beside the global files and the bank database in the data folder itself
// or beside a department's files in a folder of a listed department, a kept
// damaged copy's included, and a disk probe's. Any other name, in any other
// folder (one of the user's, of no listed department), is the user's: the
// start keeps it and every copy takes it.
bool IsProgramLeftover(const std::filesystem::path& rel,
                       const std::vector<std::string>& deptFolders);
// IsProgramLeftover for the tree `root` (a data folder or a copy of one),
// by the departments its own table lists (DepartmentFoldersIn). Where it
// holds no table that can be read, by the table of `otherwise`: the target
// of a copy from `root`, which keeps its own table then.
platform::LeftoverTest LeftoversIn(const std::filesystem::path& root,
                                   const std::filesystem::path& otherwise = {});

// Removes the temporary files of single-file writes in `folder` (a data
// folder) and the folders of the departments its table lists
// (IsProgramLeftover), and the empty folders found at such a name; links
// are not followed. A folder at such a name that holds anything is no
// writer's and stays: its path goes to `stays`.
void RemoveTempFilesBelow(const std::filesystem::path& folder,
                          std::vector<std::string>* stays = nullptr);

}  // namespace core
