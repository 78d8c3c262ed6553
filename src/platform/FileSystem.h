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

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and
// renames it over `path`, so the old file survives any failure. An existing
// file whose name differs only in letter case is the one replaced.
bool WriteFileAtomically(const fs::path& path, std::string_view bytes);

bool CreateFolder(const fs::path& path);  // true when it exists afterwards
bool RenameFolder(const fs::path& from, const fs::path& to);
bool CopyFolderTree(const fs::path& from, const fs::path& to);
bool RemoveFolderTree(const fs::path& path);

}  // namespace platform
