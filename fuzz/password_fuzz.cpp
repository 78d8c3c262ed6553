// passw.dat: a record that loads is either the plain password of an earlier
// version or a hash whose cost this program could have written; a hashed
// record is stored as it is (hashing a plain one takes too long to fuzz).
#include <cstdlib>

#include "FuzzFile.h"
#include "core/login/LoginFiles.h"
#include "platform/PasswordHash.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string record;
  if (core::LoadPassword(fuzz::Put("passw.dat", data, size), record) != core::FileResult::Ok)
    return 0;
  if (!core::IsHashedPasswordRecord(record)) return 0;
  if (!platform::WithinWrittenCost(record)) std::abort();
  return fuzz::RoundTrip<std::string>(
      data, size, [](const auto& p, std::string& v) { return core::LoadPassword(p, v); },
      [](const auto& p, const std::string& v) {
        std::string copy = v;
        return core::SavePassword(p, copy);
      });
}
