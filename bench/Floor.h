#pragma once
// The floor every benchmark is measured against: one sized read (or one
// write) of the same bytes, from and to the page cache. A benchmark times its
// own iterations with Ratios and reports, beside Google Benchmark's time,
// how many times the floor and how many times the program's own parse (or
// write) of the same files it takes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// One read of each file's size; the bytes read.
inline size_t RawRead(const std::vector<std::filesystem::path>& files) {
  static std::string buffer;
  size_t total = 0;
  for (const std::filesystem::path& f : files) {
    const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    ::fstat(fd, &st);
    buffer.resize(static_cast<size_t>(st.st_size));
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (n > 0) total += static_cast<size_t>(n);
  }
  return total;
}

// One write of each file's bytes into `folder` under the file's name; with
// `flush`, each file is flushed to disk, as the program's writers do.
inline void RawWrite(const std::filesystem::path& folder,
                     const std::vector<std::pair<std::string, std::string>>& files,
                     bool flush = false) {
  for (const auto& [name, bytes] : files) {
    const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) continue;
    if (::write(fd, bytes.data(), bytes.size()) < 0) {
    }
    if (flush) ::fsync(fd);
    ::close(fd);
  }
}

// The bytes of files, for RawWrite.
inline std::vector<std::pair<std::string, std::string>> BytesOf(
    const std::vector<std::filesystem::path>& files) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::filesystem::path& f : files) {
    std::string bytes;
    const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      struct stat st {};
      ::fstat(fd, &st);
      bytes.resize(static_cast<size_t>(st.st_size));
      const ssize_t n = ::read(fd, bytes.data(), bytes.size());
      bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
      ::close(fd);
    }
    out.emplace_back(f.filename().string(), std::move(bytes));
  }
  return out;
}

// The best of `runs` runs of `f`, in seconds: the floor is what the machine
// can do, not what a busy moment lets it do.
template <typename F>
double BestSeconds(F&& f, int runs = 7) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count());
  }
  return best;
}

// Times each iteration of a benchmark loop; Report sets the counters
// "x_raw" (best iteration / floor), "x_own" (best iteration / the program's
// own parse or write of the same files) and "floor_ms" (the floor itself).
class Ratios {
 public:
  Ratios(double floorSeconds, double ownSeconds) : floor_(floorSeconds), own_(ownSeconds) {}
  template <typename F>
  void Time(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best_ = std::min(best_, d.count());
  }
  void Report(benchmark::State& state) const {
    state.counters["x_raw"] = floor_ > 0 ? best_ / floor_ : 0;
    state.counters["x_own"] = own_ > 0 ? best_ / own_ : 0;
    state.counters["floor_ms"] = floor_ * 1e3;
  }

 private:
  double floor_;
  double own_;
  double best_ = 1e30;
};

}  // namespace bench
