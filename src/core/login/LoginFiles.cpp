#include "core/login/LoginFiles.h"

#include "core/SeqFile.h"
#include "platform/Cp932.h"
#include "platform/FileSystem.h"
#include "platform/PasswordHash.h"

namespace core {

std::string MakePasswordRecord(std::string_view password) {
  return platform::HashPassword(password);
}

bool IsHashedPasswordRecord(std::string_view record) {
  return platform::LooksLikePasswordHash(record);
}

bool PasswordMatches(std::string_view typed, std::string_view record) {
  if (IsHashedPasswordRecord(record)) return platform::VerifyPassword(record, typed);
  return typed == record;
}

FileResult LoadPassword(const std::filesystem::path& path, std::string& LoginPassword) {
  SeqReader r;
  if (FileResult res = r.Open(path); res != FileResult::Ok) return res;
  std::string value;
  if (!r.Read(value)) return FileResult::Damaged;
  // A hash whose cost is raised above what this program writes is no record
  // it made: checking it could take minutes and gigabytes.
  if (IsHashedPasswordRecord(value) && !platform::WithinWrittenCost(value))
    return FileResult::Damaged;
  LoginPassword = value;
  return FileResult::Ok;
}

FileResult SavePassword(const std::filesystem::path& path, std::string& LoginPassword) {
  if (!IsHashedPasswordRecord(LoginPassword)) {
    std::string hashed = MakePasswordRecord(LoginPassword);
    if (hashed.empty()) return FileResult::WriteFailed;
    LoginPassword = hashed;
  }
  SeqWriter w;
  w.Write(LoginPassword);
  // The start writes the password every time: a file that already holds
  // these bytes is left as it is, so a full or write-protected disk still
  // lets the program open (to make a backup elsewhere, for one).
  std::string bytes;
  std::string stored;
  if (platform::Utf8ToCp932(w.Text(), bytes) &&
      platform::ReadWholeFile(platform::ResolveCaseInsensitive(path), stored, bytes.size()) &&
      stored == bytes)
    return FileResult::Ok;
  return w.Save(path);
}

FileResult LoadFirstStartFlag(const std::filesystem::path& path, int16_t& FirstStartFlag) {
  SeqReader r;
  if (FileResult res = r.Open(path); res != FileResult::Ok) return res;
  int16_t value = 0;
  if (!r.Read(value)) return FileResult::Damaged;
  FirstStartFlag = value;
  return FileResult::Ok;
}

FileResult SaveFirstStartFlag(const std::filesystem::path& path, int16_t FirstStartFlag) {
  SeqWriter w;
  w.Write(FirstStartFlag);
  return w.Save(path);
}

}  // namespace core
