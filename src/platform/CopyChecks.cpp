#include "platform/CopyChecks.h"

#include <system_error>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

CopyChecks::CopyChecks(std::function<bool(const fs::path& copy)> isDamaged, bool aside)
    : isDamaged_(std::move(isDamaged)) {
  if (!aside || !isDamaged_) return;
  // One thread keeps pace with a copy on most machines; a second helps
  // where the readers are the slower part and the cores are there.
  const unsigned cores = std::thread::hardware_concurrency();
  const unsigned helpers = cores >= 4 ? 2 : 1;
  // Where the system gives no thread, the checks are made within Ask.
  try {
    for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
  }
}

CopyChecks::~CopyChecks() {
  Finish();
}

void CopyChecks::Ask(fs::path rel, fs::path copy, size_t at) {
  if (!isDamaged_) return;
  if (threads_.empty()) {
    const bool damaged = isDamaged_(copy);
    asked_.push_back({{std::move(rel), std::move(copy), at}, damaged});
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    asked_.push_back({{std::move(rel), std::move(copy), at}, false});
  }
  wake_.notify_one();
}

void CopyChecks::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return closed_ || next_ < asked_.size(); });
    if (next_ == asked_.size()) return;  // closed, and nothing left
    Asked& a = asked_[next_++];
    lock.unlock();
    // Only this thread touches `a` until Finish has joined it. A reader
    // that fails outright leaves the copy as one it could not take.
    bool damaged = true;
    try {
      damaged = isDamaged_(a.File.Copy);
    } catch (...) {
    }
    lock.lock();
    a.Refused = damaged;
  }
}

std::vector<CopyChecks::Damaged> CopyChecks::Finish() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  std::vector<Damaged> damaged;
  for (Asked& a : asked_)
    if (a.Refused) damaged.push_back(std::move(a.File));
  asked_.clear();
  next_ = 0;
  closed_ = false;
  return damaged;
}

}  // namespace platform
