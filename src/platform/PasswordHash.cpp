#include "platform/PasswordHash.h"

#include <sodium.h>

namespace platform {
namespace {

bool Ready() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

}  // namespace

std::string HashPassword(std::string_view plain) {
  if (!Ready()) return {};
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, plain.data(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return std::string(out);
}

bool VerifyPassword(std::string_view stored, std::string_view plain) {
  if (!Ready() || !LooksLikePasswordHash(stored)) return false;
  // crypto_pwhash_str_verify wants a terminated string of at most STRBYTES.
  if (stored.size() >= crypto_pwhash_STRBYTES) return false;
  const std::string hash(stored);
  return crypto_pwhash_str_verify(hash.c_str(), plain.data(), plain.size()) == 0;
}

bool LooksLikePasswordHash(std::string_view stored) {
  return stored.starts_with("$argon2id$");
}

}  // namespace platform
