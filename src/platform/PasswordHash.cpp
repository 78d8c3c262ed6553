/*
 * Makes and checks Argon2id password strings with libsodium. A stored string must pass the tests
 * of its form and cost before any hash is computed from it, so its own parameters cannot set off a
 * costlier computation.
 */
#include "platform/PasswordHash.h"

#include <sodium.h>

namespace platform {
namespace {

bool Ready() {
  // sodium_init returns 1 when the library is already set up, so only a negative result is a
  // failure; the static keeps the first answer.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

// Reads "<key>=<digits>" at the front of `text`, then skips `end`.
bool TakeNumber(std::string_view& text, std::string_view key, char end, unsigned long long& value) {
  // With key "m" and end ',', "m=65536,t=2" gives 65536 and leaves "t=2". A failure may leave
  // `text` partly consumed, so the caller must stop there.
  if (!text.starts_with(key) || text.size() <= key.size() || text[key.size()] != '=') return false;
  text.remove_prefix(key.size() + 1);
  value = 0;
  size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
    // A thirteenth digit is refused, which keeps `value` below 10^12 and clear of overflow.
    if (digits == 12) return false;  // far above any limit
    value = value * 10 + static_cast<unsigned>(text[digits] - '0');
    ++digits;
  }
  if (digits == 0 || digits >= text.size() || text[digits] != end) return false;
  text.remove_prefix(digits + 1);
  return true;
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
  if (!Ready() || !LooksLikePasswordHash(stored) || !WithinWrittenCost(stored)) return false;
  // crypto_pwhash_str_verify wants a terminated string of at most STRBYTES.
  if (stored.size() >= crypto_pwhash_STRBYTES) return false;
  const std::string hash(stored);
  return crypto_pwhash_str_verify(hash.c_str(), plain.data(), plain.size()) == 0;
}

bool LooksLikePasswordHash(std::string_view stored) {
  return stored.starts_with("$argon2id$");
}

bool WithinWrittenCost(std::string_view stored) {
  if (!LooksLikePasswordHash(stored)) return false;
  std::string_view rest = stored.substr(std::string_view("$argon2id$").size());
  unsigned long long version, memoryKiB, passes, lanes;
  // The fields must come in this order; the version is parsed to get past it, and its value is not
  // compared.
  if (!TakeNumber(rest, "v", '$', version) || !TakeNumber(rest, "m", ',', memoryKiB) ||
      !TakeNumber(rest, "t", ',', passes) || !TakeNumber(rest, "p", '$', lanes))
    return false;
  // libsodium's limit is in bytes and the string's figure in KiB, hence the division.
  return memoryKiB <= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 &&
         passes <= crypto_pwhash_OPSLIMIT_INTERACTIVE && lanes == 1;
}

}  // namespace platform
