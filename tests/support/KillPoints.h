#pragma once
// An operation killed at each of its steps in turn: it runs in a child
// process that ends at once (no clean-up, as a kill) at its n-th step
// (platform::CrashPoint), and the test then looks at what is left.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/FolderSwap.h"

namespace test {

// True when `op`, run in a child process, was stopped at step `n`; false
// when it ran to its end first.
inline bool StoppedAtStep(int n, const std::function<void()>& op) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    platform::ExitAtStepForTests(n);
    op();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == platform::kCrashExitCode;
}

// For n = 1, 1 + every, 1 + 2 * every, ...: `setUp`, `op` stopped at step
// n, then `check(n)`; the last round is the one in which `op` reached its
// end. Returns the number of rounds.
inline int KillAtSteps(int every, const std::function<void()>& setUp,
                       const std::function<void()>& op, const std::function<void(int)>& check) {
  int rounds = 0;
  for (int n = 1; n < 10000; n += every) {
    setUp();
    const bool stopped = StoppedAtStep(n, op);
    check(n);
    ++rounds;
    if (!stopped) return rounds;
  }
  return -1;
}

}  // namespace test
