#pragma once
// Whole-file reads within a bound, by path or from an open descriptor: what
// every reader of the data folder and of a folder from elsewhere reads with.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

// Reads a whole file. False when it cannot be opened or read, is no regular
// file (a pipe or device is refused without waiting on it), or holds more
// than `largest` bytes: a file larger than its kind can be is refused by its
// size, before anything is read, and one that grows past it while it is read
// is refused when it does. Every read has the bound of what it reads.
bool ReadWholeFile(const fs::path& path, std::string& bytes, uint64_t largest);
// The same for a file already open for reading.
bool ReadOpenFile(int fd, uint64_t largest, std::string& bytes);

// Memory for whole-file reads that is kept from one read to the next and
// never cleared: a reader of many files pays for the read alone, not for
// zero-filling and first touching fresh pages each time.
class ReadBuffer {
 public:
  ReadBuffer() = default;
  ReadBuffer(ReadBuffer&& other) noexcept { *this = std::move(other); }
  ReadBuffer& operator=(ReadBuffer&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    capacity_ = std::exchange(other.capacity_, 0);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }
  std::string_view View() const { return {bytes_.get(), size_}; }
  size_t Capacity() const { return capacity_; }

 private:
  friend bool ReadWholeFile(const fs::path& path, ReadBuffer& buffer, uint64_t largest);
  std::unique_ptr<char[]> bytes_;
  size_t capacity_ = 0;
  size_t size_ = 0;
};
// ReadWholeFile into `buffer`, whose memory is reused (grown when too small).
bool ReadWholeFile(const fs::path& path, ReadBuffer& buffer, uint64_t largest);

}  // namespace platform
