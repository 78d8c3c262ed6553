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

namespace mainwin {

std::filesystem::path ExportStaging(const std::filesystem::path& exchangeRoot);

// Writes the journal of the complete staging, whose department is `dept`,
// and puts everything staged in place: the department folder's other files
// are deleted, its folders stay. False when a step fails; the journal then
// stays for FinishExport.
bool CommitExport(const std::filesystem::path& exchangeRoot, const std::string& dept);

// Run before anything else reads or writes an exchange data folder: an
// export whose journal proves its staging whole is finished; one staged
// without a journal, or whose journal proves nothing, is dropped (the
// staging holds copies only). Work folders of earlier versions ("name..new",
// "name..old") are folded back into the department's folder: their folders
// move back, their files (copies) go, and a folder that still holds anything
// is never removed. False when the finish failed: nothing of the department
// was deleted before every file could be put in place, and the journal stays
// for the next try; false as well when a staging could not be removed (a
// disk mounted inside it stays where it is).
bool FinishExport(const std::filesystem::path& exchangeRoot);

// What the user is told when FinishExport fails and the operation stops.
std::string UnfinishedExportText();

}  // namespace mainwin
