#pragma once

namespace core {

// What a file reader or writer reports. A reader tells a missing file from a
// damaged one (present, but its head cannot be read): callers may treat a
// missing file as empty, never a damaged one.
enum class FileResult {
  Ok,
  Missing,      // the file does not exist
  Damaged,      // the file exists but its head cannot be read
  // The head was read, but the file ends inside a later group or holds a
  // value its tail cannot read. What was read is loaded for viewing; the
  // file is named to the user and nothing writes over it. (A file that ends
  // exactly after a group is one of an earlier version: that loads as Ok.)
  TailDamaged,
  WriteFailed,  // the file could not be written; the old file is unchanged
  // The file would hold more than its reader takes: a list above its
  // capacity, or more bytes than core::LargestFileSize. Nothing written, the
  // old file is unchanged.
  TooLarge,
  Unencodable,  // a text holds a character CP932 cannot store; nothing written
};

inline bool Succeeded(FileResult r) {
  return r == FileResult::Ok;
}

// The file exists but cannot be trusted whole: never write over it.
inline bool IsDamaged(FileResult r) {
  return r == FileResult::Damaged || r == FileResult::TailDamaged;
}

// The reader filled the caller's data (whole, or up to a damaged tail).
inline bool HasData(FileResult r) {
  return r == FileResult::Ok || r == FileResult::TailDamaged;
}

}  // namespace core
