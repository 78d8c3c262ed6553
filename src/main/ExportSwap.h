#pragma once
// The export's files reach the exchange disk as one set. They are staged in
// the folder "..export" of the exchange data folder (the department's files
// in a folder named as the department, kore.dat and the global files beside
// it); the journal "..export.swap" then lists the department and its files,
// and the files are renamed into place. Folders inside the department's
// folder never move: only its files are replaced. Names holding ".." are no
// department's, so neither name passes for one.
#include <filesystem>
#include <string>
#include <vector>

namespace mainwin {

std::filesystem::path ExportStaging(const std::filesystem::path& exchangeRoot);

// Writes the journal of the staged department `dept` with `files` (the
// department's new set of files, each staged) and puts everything staged
// in place: the department folder's other files are deleted, its folders
// stay. False when a step fails; the journal then stays for FinishExport.
bool CommitExport(const std::filesystem::path& exchangeRoot, const std::string& dept,
                  const std::vector<std::string>& files);

// Run before anything else reads or writes an exchange data folder: an
// export whose journal was written is finished; one staged without a journal
// is dropped (the staging holds copies only). Work folders of earlier
// versions ("name..new", "name..old") are folded back into the department's
// folder: their folders move back, their files (copies) go, and a folder that
// still holds anything is never removed. False when a step fails.
bool FinishExport(const std::filesystem::path& exchangeRoot);

}  // namespace mainwin
