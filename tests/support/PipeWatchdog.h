#pragma once
// A watchdog for code that must never wait on a pipe: if it is still running
// after a while, the watchdog opens the read end of each pipe, so a write
// blocked on one goes on and the test fails instead of hanging.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace test {

class PipeWatchdog {
 public:
  PipeWatchdog(std::vector<std::filesystem::path> pipes,
               std::chrono::seconds after = std::chrono::seconds(10))
      : pipes_(std::move(pipes)), thread_([this, after] { Watch(after); }) {}
  ~PipeWatchdog() {
    Disarm();
    // Closed only now: a writer that got through still has a reader.
    for (const int fd : opened_) ::close(fd);
  }
  PipeWatchdog(const PipeWatchdog&) = delete;
  PipeWatchdog& operator=(const PipeWatchdog&) = delete;

  // Stops the watch; true when it had to open the pipes (the code waited).
  bool Disarm() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    return fired_;
  }

 private:
  void Watch(std::chrono::seconds after) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, after, [this] { return done_; })) return;
    fired_ = true;
    for (const auto& p : pipes_) {
      const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) opened_.push_back(fd);
    }
  }

  std::vector<std::filesystem::path> pipes_;
  std::vector<int> opened_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  bool fired_ = false;
  std::thread thread_;
};

}  // namespace test
