// The login password is kept as a salted Argon2id hash.
#include <gtest/gtest.h>

#include "platform/PasswordHash.h"

namespace {

TEST(PasswordHash, VerifiesOnlyTheRightPassword) {
  const std::string hash = platform::HashPassword("ﾊﾟｽ1234");
  ASSERT_FALSE(hash.empty());
  EXPECT_TRUE(platform::LooksLikePasswordHash(hash));
  EXPECT_EQ(hash.find("ﾊﾟｽ1234"), std::string::npos);
  EXPECT_TRUE(platform::VerifyPassword(hash, "ﾊﾟｽ1234"));
  EXPECT_FALSE(platform::VerifyPassword(hash, "ﾊﾟｽ1235"));
  EXPECT_FALSE(platform::VerifyPassword(hash, ""));
  // A fresh salt each time: the same password never gives the same text.
  EXPECT_NE(platform::HashPassword("ﾊﾟｽ1234"), hash);
}

TEST(PasswordHash, TheEmptyPasswordIsAPasswordToo) {
  const std::string hash = platform::HashPassword("");
  EXPECT_TRUE(platform::VerifyPassword(hash, ""));
  EXPECT_FALSE(platform::VerifyPassword(hash, " "));
}

TEST(PasswordHash, AnOldPlainPasswordIsRecognisedAndNeverVerifies) {
  const struct {
    const char* stored;
    bool looksHashed;
  } cases[] = {
      {"secret", false},
      {"", false},
      {"$argon2i$v=19$m=4096,t=3,p=1$abc$def", false},
      {"$argon2id$broken", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::LooksLikePasswordHash(c.stored), c.looksHashed) << c.stored;
    EXPECT_FALSE(platform::VerifyPassword(c.stored, c.stored)) << c.stored;
  }
}

}  // namespace
