#pragma once
// What a killed process leaves in and beside the data folder, put right at
// the start before anything reads the data folder: a merge of backup or
// recovery into the data folder (beside the folder a link at its place
// leads to) and a swap of the automatic backup are finished or dropped from
// their journals, and the temporary files of single-file writes (the file
// beside each is whole, old or new) go. Nothing beside them that no journal
// names is touched.
#include <filesystem>
#include <string>
#include <vector>

#include "core/DataModel.h"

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

// True for the entry at `rel`, relative to a data folder (or a copy of
// one), that a write of the program cut short left: the temporary name of a
// file the program writes there (TempFileOf, or the ".name.tmp" + digits of
// earlier versions), beside the global files in the data folder itself or
// beside a department's files in a folder of it, a kept damaged copy's
// included. Any other name, at any other depth, is the user's: the start
// keeps it and every copy takes it.
bool IsProgramLeftover(const std::filesystem::path& rel);

// Removes the temporary files of single-file writes in `folder` (a data
// folder) and its department folders (IsProgramLeftover), and the empty
// folders found at such a name; links are not followed. A folder at such a
// name that holds anything is no writer's and stays: its path goes to
// `stays`.
void RemoveTempFilesBelow(const std::filesystem::path& folder,
                          std::vector<std::string>* stays = nullptr);

}  // namespace core
