#pragma once
// What a killed process leaves in and beside the data folder, put right at
// the start before anything reads the data folder: a merge of backup or
// recovery into the data folder and a swap of the automatic backup are
// finished or dropped from their journals, and the temporary files of
// single-file writes (the file beside each is whole, old or new) go.
#include <filesystem>
#include <string>

#include "core/DataModel.h"

namespace core {

struct LeftoverSweep {
  // A recovery that could not be finished: the backup folder to recover
  // from again; empty when there was none.
  std::string UnfinishedRecovery;
  // The data folder is missing while the recovery's journal still waits:
  // the start must not make a new, empty data folder in its place.
  bool MustStop = false;
};
LeftoverSweep SweepLeftovers(const StoreState& s);

// What the user is told about an unfinished recovery.
std::string UnfinishedRecoveryText(const std::string& backup);

// Removes the temporary files of single-file writes below `folder`; links
// are not followed.
void RemoveTempFilesBelow(const std::filesystem::path& folder);

}  // namespace core
