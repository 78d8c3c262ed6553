#pragma once
// The tolerant tail of a file: groups of values that a file of an earlier
// version lacks whole. A group the file ends before is absent, and so is
// every group after it: that file loads. A group the file ends inside, or
// one holding a value that cannot be read, is damage in the tail: what was
// read stays loaded for viewing, and the reader reports TailDamaged.
#include "core/FileResult.h"
#include "core/SeqFile.h"

namespace core {

class TailGroups {
 public:
  explicit TailGroups(SeqReader& in) : in_(in) {}

  // Reads one group through `read` (false at the first value it cannot
  // read); true when the whole group was read.
  template <typename Read>
  bool Group(Read&& read) {
    if (state_ != State::Reading) return false;
    if (in_.AtEnd()) {
      state_ = State::Ended;
      return false;
    }
    if (!read()) {
      state_ = State::Damaged;
      return false;
    }
    return true;
  }

  // Each value a group of its own: a tail that may end after any value.
  template <typename... T>
  void Values(T&... values) {
    (Group([&] { return in_.Read(values); }), ...);
  }

  // Ok when every group was read or the file ended between two groups.
  FileResult Result() const {
    return state_ == State::Damaged ? FileResult::TailDamaged : FileResult::Ok;
  }
  // The file ended before a group: one of an earlier version.
  bool Ended() const { return state_ == State::Ended; }

 private:
  enum class State { Reading, Ended, Damaged };
  SeqReader& in_;
  State state_ = State::Reading;
};

}  // namespace core
