#pragma once
// File and folder operations the data store relies on: names found regardless
// of letter case, files replaced atomically, whole folder trees copied.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

namespace fs = std::filesystem;

// The existing file or folder whose name equals the last part of `path` apart
// from letter case; `path` itself when it exists or when nothing matches.
fs::path ResolveCaseInsensitive(const fs::path& path);

// True when `path` names an existing file, regardless of letter case.
bool FileExists(const fs::path& path);
bool FolderExists(const fs::path& path);

// Reads a whole file. False when it cannot be opened or read.
bool ReadWholeFile(const fs::path& path, std::string& bytes);

// Writes `bytes` to the temporary file of `path` (TempFileOf), flushes it to
// disk, renames it over `path` and flushes the folder, so the old file
// survives any failure, a killed process or a power loss. An existing file
// whose name differs only in letter case is the one replaced. Temporary files
// that an interrupted write left in the folder are removed.
bool WriteFileAtomically(const fs::path& path, std::string_view bytes);

// The one temporary name of a data file: ".name.tmp" beside it, so a write
// killed before its rename leaves at most one, which the next write reuses.
fs::path TempFileOf(const fs::path& path);
// True for a file name an interrupted write leaves: ".name.tmp", or the
// ".name.tmp" + digits of earlier versions.
bool IsLeftoverTempName(std::string_view fileName);

bool CreateFolder(const fs::path& path);  // true when it exists afterwards
bool RenameFolder(const fs::path& from, const fs::path& to);
// Copies every file and folder below `from` into `to`, leftover temporary
// files excepted.
bool CopyFolderTree(const fs::path& from, const fs::path& to);
bool RemoveFolderTree(const fs::path& path);

}  // namespace platform
