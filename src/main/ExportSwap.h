#pragma once
// The export's files reach the exchange disk as one set. They are staged in
// the folder "..export" of the exchange data folder (the department's files
// in a folder named as the department, kore.dat and the global files beside
// it); the journal "..export.swap" then lists what was staged (the
// department as its note, every file with its size), and the files are put
// in place. The staging stays whole until every file is in place, so an
// export cut short is finished from a staging that still holds exactly what
// its journal lists; any other staging or journal (on an exchange disk they
// come from elsewhere) is dropped without being followed, and nothing of the
// disk's department is deleted. Folders inside the department's folder
// never move: only its files are replaced. Names holding ".." are no
// department's, so neither name passes for one.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/TreeCopy.h"

namespace mainwin {

std::filesystem::path ExportStaging(const std::filesystem::path& exchangeRoot);

// Writes the journal of the complete staging, whose department is `dept`,
// and puts everything staged in place: the department folder's other files
// are deleted, its folders stay. Copied once every file is in place; not
// when a step fails, the journal then staying for FinishExport. The staging
// and the journal go last: what of them stays (a disk mounted inside the
// staging) is named in NotRemoved, and keeps the next export from starting
// until it can be removed.
platform::TreeCopyResult CommitExport(const std::filesystem::path& exchangeRoot,
                                      const std::string& dept);

// What FinishExport left on an exchange disk.
struct ExportLeftover {
  // An export whose journal proves its staging whole could not be put in
  // place: nothing of the department was deleted, and the journal stays for
  // the next try. Nothing may read or write the department's folder before.
  bool Unfinished = false;
  // Otherwise, what of an earlier export's work could not be removed (a
  // folder holding something at the journal's name or at its temporary
  // name, the staging with a disk mounted inside), in that order: no export
  // can stage or commit while one stands, though the department's folder is
  // whole. Empty when nothing stays.
  std::vector<std::filesystem::path> NotRemoved;
};

// Run before anything else reads or writes an exchange data folder: an
// export whose journal proves its staging whole is finished; one staged
// without a journal, or whose journal proves nothing, is dropped (the
// staging holds copies only). Work folders of earlier versions ("name..new",
// "name..old") are folded back into the department's folder: their folders
// move back, their files (copies) go, and a folder that still holds anything
// is never removed. An empty folder at the journal's name or its temporary
// name goes; one that holds anything is no journal and stays, named.
ExportLeftover FinishExport(const std::filesystem::path& exchangeRoot);

// What the user is told when FinishExport leaves an export Unfinished and
// the operation stops.
std::string UnfinishedExportText();

}  // namespace mainwin
