#include "platform/WholeFileRead.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/DiskProbe.h"

namespace platform {

namespace {

// `n` + 1, or `n` itself where that would wrap (kAnySize).
uint64_t OneMore(uint64_t n) {
  return n == UINT64_MAX ? n : n + 1;
}

// Reads the open regular file `fd` to its end, never past `largest`, into
// the memory `room(capacity, keep)` gives: at least `capacity` bytes, the
// first `keep` of them kept. Room for one byte more than the size lets a
// file grown meanwhile be seen and read on to its end. The number of bytes
// read, or nothing.
template <class Room>
std::optional<size_t> ReadToEnd(int fd, uint64_t largest, Room room) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > largest)
    return std::nullopt;
  // Room for one byte past the bound shows a file grown beyond it.
  const uint64_t most = std::min<uint64_t>(OneMore(largest), SIZE_MAX);
  size_t capacity = static_cast<size_t>(OneMore(static_cast<uint64_t>(st.st_size)));
  char* data = room(capacity, 0);
  size_t used = 0;
  for (;;) {
    if (used == capacity) {
      if (used > largest || capacity == most) return std::nullopt;
      const uint64_t doubled = capacity > most / 2 ? most : uint64_t{capacity} * 2;
      capacity = static_cast<size_t>(std::min(doubled, most));
      data = room(capacity, used);
    }
    const ssize_t n = ::read(fd, data + used, capacity - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) return used;
    used += static_cast<size_t>(n);
  }
}

// Opens `path` (letter case ignored) for a whole-file read. A pipe or device
// named there never makes the open wait: the read refuses it by its kind.
int OpenForReading(const fs::path& path) {
  return ::open(ResolveCaseInsensitive(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace

bool ReadWholeFile(const fs::path& path, std::string& bytes, uint64_t largest) {
  const int fd = OpenForReading(path);
  if (fd < 0) return false;
  const bool ok = ReadOpenFile(fd, largest, bytes);
  ::close(fd);
  return ok;
}

bool ReadOpenFile(int fd, uint64_t largest, std::string& bytes) {
  bytes.clear();
  const std::optional<size_t> used = ReadToEnd(fd, largest, [&bytes](size_t capacity, size_t) {
    bytes.resize(capacity);
    return bytes.data();
  });
  bytes.resize(used.value_or(0));
  return used.has_value();
}

namespace {

// A buffer of megabytes is backed by huge pages where the system gives them
// on request: the first read of a process (a month file of a large
// department) then faults in a few pages instead of a thousand.
void AskForHugePages(char* data, size_t size) {
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  const uintptr_t from = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t to = (reinterpret_cast<uintptr_t>(data) + size) & ~(kHuge - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

bool ReadWholeFile(const fs::path& path, ReadBuffer& buffer, uint64_t largest) {
  const int fd = OpenForReading(path);
  if (fd < 0) return false;
  // The kept memory is reused as it is, never cleared.
  const std::optional<size_t> used =
      ReadToEnd(fd, largest, [&buffer](size_t capacity, size_t keep) {
        if (buffer.capacity_ < capacity) {
          const size_t grown = std::max(capacity, buffer.capacity_ + buffer.capacity_ / 2);
          std::unique_ptr<char[]> bigger(new char[grown]);
          AskForHugePages(bigger.get(), grown);
          if (keep > 0) std::memcpy(bigger.get(), buffer.bytes_.get(), keep);
          buffer.bytes_ = std::move(bigger);
          buffer.capacity_ = grown;
        }
        return buffer.bytes_.get();
      });
  ::close(fd);
  buffer.size_ = used.value_or(0);
  return used.has_value();
}

}  // namespace platform
