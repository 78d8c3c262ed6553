#pragma once
// passw.dat (the login password record) and login.dat (the first-start mark).
#include <filesystem>
#include <string>
#include <string_view>

#include "core/FileResult.h"

namespace core {

// The record stored for a password: a salted Argon2id hash in its
// self-describing text form.
std::string MakePasswordRecord(std::string_view password);
// True when `record` is the hashed form; anything else is a password that an
// earlier version stored as it was typed.
bool IsHashedPasswordRecord(std::string_view record);
// Checks a typed password against a record of either form (the old plain
// form is compared exactly, letter case included).
bool PasswordMatches(std::string_view typed, std::string_view record);

// Reads the one String of passw.dat. A missing or empty file fails; a hash
// whose cost parameters exceed those MakePasswordRecord writes is damaged.
FileResult LoadPassword(const std::filesystem::path& path, std::string& LoginPassword);
// Writes the hashed form: an old plain record is hashed first, and
// LoginPassword holds the hashed record afterwards. A file that already
// holds exactly the bytes to be written is not written again.
FileResult SavePassword(const std::filesystem::path& path, std::string& LoginPassword);

// login.dat: one Integer.
FileResult LoadFirstStartFlag(const std::filesystem::path& path, int16_t& FirstStartFlag);
FileResult SaveFirstStartFlag(const std::filesystem::path& path, int16_t FirstStartFlag);

}  // namespace core
