#pragma once
// The login password is stored as a salted Argon2id hash (libsodium's
// crypto_pwhash_str, interactive limits), never as the password itself.
#include <string>
#include <string_view>

namespace platform {

// The hash string ("$argon2id$..."); empty only when hashing itself failed
// (out of memory), which the caller treats as a write failure.
std::string HashPassword(std::string_view plain);
// True when `plain` is the password that `stored` was made from. A stored
// text that is not a hash never verifies.
bool VerifyPassword(std::string_view stored, std::string_view plain);
// True for the hash form; false for an older file that still holds the
// password itself, which the caller compares directly and then replaces.
bool LooksLikePasswordHash(std::string_view stored);
// True when a hash form names cost parameters no higher than HashPassword
// writes ("$argon2id$v=19$m=…,t=…,p=…$…"). A raised memory or time cost
// would make one check take minutes and gigabytes, or never end, so such a
// record is never checked.
bool WithinWrittenCost(std::string_view stored);

}  // namespace platform
