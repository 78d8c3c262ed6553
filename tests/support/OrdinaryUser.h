#pragma once
// A test step run with the rights of an ordinary user. The tests run as
// root, who may read any folder; the program runs as a user, for whom a
// folder without read rights cannot be listed. The step runs in a child
// process that has given root's rights up for those of "nobody"; its
// checks fail the test from there.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

namespace test {

inline constexpr uid_t kNobody = 65534;

// Gives every entry below each of `trees` (and the tree itself) to the user
// the step runs as, then runs `step` as that user. Without root's rights the
// step runs here, as the user the tests run as.
inline void AsOrdinaryUser(const std::vector<std::filesystem::path>& trees,
                           const std::function<void()>& step) {
  if (::geteuid() != 0) {
    step();
    return;
  }
  for (const std::filesystem::path& tree : trees) {
    ASSERT_EQ(::lchown(tree.c_str(), kNobody, kNobody), 0) << tree;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tree))
      ASSERT_EQ(::lchown(e.path().c_str(), kNobody, kNobody), 0) << e.path();
  }
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool dropped =
        ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    if (dropped) step();
    else ADD_FAILURE() << "cannot take the rights of an ordinary user";
    std::fflush(stdout);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the step run as an ordinary user failed (its checks are above)";
}

}  // namespace test
