// The login password is kept as a salted Argon2id hash.
#include <gtest/gtest.h>

#include "core/SeqFile.h"
#include "core/login/LoginFiles.h"
#include "platform/PasswordHash.h"
#include "support/TempDataDir.h"

namespace {

// Exercises the whole life of a stored password: hashing, recognising the stored text, verifying a
// typed password against it, and refusing a damaged record on load. Recognition goes by the start
// of the text only, so it decides hash or plain text but not validity. The cost limit is a second,
// separate check, and both verifying and loading from the password file depend on it.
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
    // The stored text is given as the password too: falling back to a plain comparison would let
    // "secret" match itself here.
    EXPECT_FALSE(platform::VerifyPassword(c.stored, c.stored)) << c.stored;
  }
}

TEST(PasswordHash, ACostAboveTheWrittenOneIsDamagedAndNeverChecked) {
  const std::string hash = platform::HashPassword("pw");
  // The untouched hash must pass first, so that the refusals below come from the changed cost
  // alone.
  ASSERT_TRUE(platform::WithinWrittenCost(hash));
  const size_t from = hash.find("$m=");
  const size_t to = hash.find('$', from + 1);
  ASSERT_NE(to, std::string::npos);
  // Swaps only the cost field: the part kept in front ends with the "$" before "m=", and the part
  // kept behind starts at the next "$", so salt and hash stay genuine.
  const auto with = [&](const char* cost) { return hash.substr(0, from + 1) + cost + hash.substr(to); };
  // Checked, t = 2^32 - 1 would never end: the test finishing is part of it.
  for (const char* cost : {"m=4194304,t=2,p=1", "m=65536,t=4294967295,p=1", "m=65536,t=2,p=4",
                           "m=99999999999999999999,t=2,p=1", "m=,t=2,p=1", "t=2,m=65536,p=1"}) {
    // Besides costs that are too high, the list has a number above 2^64 (about 1.8e19), an empty
    // one and fields out of order, so parsing must fail closed.
    const std::string raised = with(cost);
    EXPECT_FALSE(platform::WithinWrittenCost(raised)) << cost;
    EXPECT_FALSE(platform::VerifyPassword(raised, "pw")) << cost;
    test::TempDataDir dir;
    core::SeqWriter w;
    w.Write(raised);
    ASSERT_EQ(w.Save(dir.DataRoot() / "passw.dat"), core::FileResult::Ok);
    // The marker shows that a refused load leaves the caller's value untouched.
    std::string record = "before";
    EXPECT_EQ(core::LoadPassword(dir.DataRoot() / "passw.dat", record), core::FileResult::Damaged)
        << cost;
    EXPECT_EQ(record, "before");
  }
  // A lower cost (an earlier setting) is still a record of this program.
  EXPECT_TRUE(platform::WithinWrittenCost(with("m=4096,t=1,p=1")));
}

}  // namespace
