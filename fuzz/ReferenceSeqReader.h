/*
 * Decodes a CP932 byte sequence to UTF-8 text once, then hands out its fields in order, each
 * converted to the type the caller asks for. OpenBytes comes first, since it sets the text and the
 * position that the reads share. Fields come through NextField, which alone moves the position
 * forward; the numeric reads then parse the copied field and check its range.
 */
#pragma once
// The sequential reader as it was before values were parsed in place from the
// file's bytes: every field copied into a string, every integer read as a
// double and rounded back. Kept as the reference that the differential
// harness holds the program's reader to; it changes only with the format's
// rules (INF and NAN are no number of it).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/FileResult.h"
#include "core/SeqFile.h"
#include "platform/Cp932.h"

namespace fuzz {

// A typed read of a number or Boolean that fails puts the position back and leaves the caller's
// variable as it was, so the same field can be tried again as another type.
class ReferenceSeqReader {
 public:
  core::FileResult OpenBytes(std::string_view cp932) {
    pos_ = 0;
    if (!platform::Cp932ToUtf8(cp932, text_)) {
      // With the text emptied, AtEnd is true after a failed conversion.
      text_.clear();
      return core::FileResult::Damaged;
    }
    return core::FileResult::Ok;
  }

  bool Read(std::string& value) {
    std::string field;
    bool quoted = false;
    if (!NextField(field, quoted)) return false;
    value = std::move(field);
    return true;
  }
  bool Read(int16_t& value) { return ReadSmall(value); }
  bool Read(int32_t& value) { return ReadSmall(value); }
  bool Read(int64_t& value) {
    const size_t saved = pos_;
    std::string field;
    bool quoted = false;
    if (NextField(field, quoted) && !quoted) {
      int64_t whole = 0;
      // No value means the field is not plain digits, such as 1.5 or an empty field, and goes
      // through the double. False means digits beyond 64 bits, which must not:
      // -9223372036854775809 would round to the lowest int64_t and be accepted.
      if (const std::optional<bool> exact = ParseWholeInteger(field, whole)) {
        if (*exact) {
          value = whole;
          return true;
        }
      } else if (double v = 0; ParseNumber(field, v) && StoreInteger(v, value)) {
        return true;
      }
    }
    pos_ = saved;
    return false;
  }
  bool Read(float& value) {
    const size_t saved = pos_;
    double v = 0;
    if (!NextNumber(v)) return false;
    // A number beyond a Single's range is no Single, as an Integer beyond
    // its range is no Integer; INF and NAN, which no writer gives, are none.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
      pos_ = saved;
      return false;
    }
    value = static_cast<float>(v);
    return true;
  }
  bool Read(double& value) {
    const size_t saved = pos_;
    double v = 0;
    if (!NextNumber(v)) return false;
    if (!std::isfinite(v)) {
      pos_ = saved;
      return false;
    }
    value = v;
    return true;
  }
  bool Read(bool& value) {
    const size_t saved = pos_;
    std::string field;
    bool quoted = false;
    if (!NextField(field, quoted) || quoted) {
      pos_ = saved;
      return false;
    }
    if (field == "#TRUE#") {
      value = true;
      return true;
    }
    if (field == "#FALSE#") {
      value = false;
      return true;
    }
    double v = 0;
    // ParseNumber takes an empty field as 0, so it is refused here first; otherwise it would read
    // as false.
    if (!field.empty() && ParseNumber(field, v) && std::isfinite(v)) {
      value = v != 0;
      return true;
    }
    pos_ = saved;
    return false;
  }
  bool Skip() {
    std::string field;
    bool quoted = false;
    return NextField(field, quoted);
  }
  // Looks ahead without moving the position; 0x1A is the DOS end-of-file mark.
  bool AtEnd() {
    size_t p = pos_;
    while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\t' || text_[p] == '\r' ||
                                text_[p] == '\n' || text_[p] == '\x1a'))
      ++p;
    return p >= text_.size();
  }

 private:
  static bool ParseNumber(std::string_view text, double& value) {
    if (text.empty()) {
      value = 0;
      return true;
    }
    // std::from_chars takes no leading plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole field must be used up, so 12x is no number. The text inf does parse, which is why
    // callers test for finiteness.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    value = v;
    return true;
  }
  template <typename Int>
  static bool StoreInteger(double v, Int& out) {
    if (!std::isfinite(v)) return false;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    const double r = std::nearbyint(v);
    constexpr double kMin = static_cast<double>(std::numeric_limits<Int>::min());
    // -kMin is one above the maximum and exact as a double, which the int64_t maximum is not. For
    // int16_t, 32767.5 rounds to 32768 and is refused.
    if (r < kMin || r >= -kMin) return false;
    out = static_cast<Int>(r);
    return true;
  }
  static std::optional<bool> ParseWholeInteger(std::string_view text, int64_t& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const size_t digitsFrom = text.front() == '-' ? 1 : 0;
    if (digitsFrom == text.size()) return std::nullopt;
    for (size_t i = digitsFrom; i < text.size(); ++i)
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
  }

  bool NextField(std::string& field, bool& quoted) {
    core::SeqField span;
    if (!core::ScanSeqField(text_, pos_, span)) return false;
    quoted = span.Quoted;
    field.clear();
    core::AppendUnquoted(std::string_view(text_).substr(span.From, span.Size), span.Doubled,
                         field);
    return true;
  }
  bool NextNumber(double& value) {
    const size_t saved = pos_;
    std::string field;
    bool quoted = false;
    if (!NextField(field, quoted) || quoted || !ParseNumber(field, value)) {
      pos_ = saved;
      return false;
    }
    return true;
  }
  template <typename Int>
  bool ReadSmall(Int& value) {
    const size_t saved = pos_;
    double v = 0;
    // A double holds every 16-bit and 32-bit integer exactly, so this route loses nothing.
    if (NextNumber(v) && StoreInteger(v, value)) return true;
    pos_ = saved;
    return false;
  }

  std::string text_;
  size_t pos_ = 0;
};

}  // namespace fuzz
