#pragma once

namespace core {

// What a file reader or writer reports. A reader tells a missing file from a
// damaged one (present, but its head cannot be read): callers may treat a
// missing file as empty, never a damaged one.
enum class FileResult {
  Ok,
  Missing,      // the file does not exist
  Damaged,      // the file exists but its head cannot be read
  WriteFailed,  // the file could not be written; the old file is unchanged
  Unencodable,  // a text holds a character CP932 cannot store; nothing written
};

inline bool Succeeded(FileResult r) {
  return r == FileResult::Ok;
}

}  // namespace core
