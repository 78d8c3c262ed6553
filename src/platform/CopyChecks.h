#pragma once
// The readers' checks of the files a folder copy has staged. Where the
// check may run beside the copy, it runs on threads of its own: a reader
// parses one file while the copy reads and writes the next. The copy goes
// in place only once every answer is in (Finish).
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class CopyChecks {
 public:
  // `isDamaged` is asked of each staged copy; with `aside` it may be asked
  // on other threads, several at once, else it is asked within Ask.
  CopyChecks(std::function<bool(const std::filesystem::path& copy)> isDamaged, bool aside);
  ~CopyChecks();
  CopyChecks(const CopyChecks&) = delete;
  CopyChecks& operator=(const CopyChecks&) = delete;

  // Asks about the staged copy `copy` of the file `rel`; `at` is where the
  // file would stand in the copy's list of entries left out, were it found
  // damaged now.
  void Ask(std::filesystem::path rel, std::filesystem::path copy, size_t at);

  struct Damaged {
    std::filesystem::path Rel;
    std::filesystem::path Copy;
    size_t At = 0;
  };
  // Waits for every answer: the copies found damaged, in the order asked.
  std::vector<Damaged> Finish();

 private:
  struct Asked {
    Damaged File;
    bool Refused = false;
  };
  void Work();

  std::function<bool(const std::filesystem::path&)> isDamaged_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Asked> asked_;  // every file asked, in order; stable addresses
  size_t next_ = 0;          // the first not yet taken by a thread
  bool closed_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace platform
