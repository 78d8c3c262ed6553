#include "core/SeqFile.h"

#include "core/Runtime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "core/FileBounds.h"
#include "platform/Cp932.h"
#include "platform/FileSystem.h"

namespace core {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Parses the whole of `text` as a decimal number in any of the format's forms.
bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) {
    value = 0;  // an empty field reads as 0, as the old runtime did
    return true;
  }
  if (text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  value = v;
  return true;
}

// A figure read is within its field's bound as the field's writer would write
// it back: by the figure its digits stand for (a Single's seven, a Double's
// fifteen), so whatever a reader takes its writer writes again, and reads
// back the same. INF and NAN are within no bound; a Single beyond a Single's
// range is none.
bool ReadsWithin(double v, FieldBound bound, bool single) {
  if (!bound.Holds(v)) return false;
  if (single && std::fabs(v) > std::numeric_limits<float>::max()) return false;
  // Far from both ends of the bound, digits written back stay inside it.
  constexpr double kNear = 2e-6;
  if (v - bound.Least > kNear * std::fabs(bound.Least) &&
      bound.Most - v > kNear * std::fabs(bound.Most))
    return true;
  const std::string text = single ? FormatSingle(static_cast<float>(v)) : FormatDouble(v);
  double back = 0;
  return ParseNumber(text, back) && bound.Holds(back);
}

// A figure's text as written is one its reader takes (ReadsWithin).
bool TextReadsWithin(std::string_view text, FieldBound bound, bool single) {
  double v = 0;
  return ParseNumber(text, v) && ReadsWithin(v, bound, single);
}

template <typename Int>
bool StoreInteger(double v, Int& out) {
  if (!std::isfinite(v)) return false;
  const double r = std::nearbyint(v);  // half to even under the default rounding mode
  // The upper bound is -min (a power of two, exact in a double); max itself
  // rounds up to it for a 64-bit Int.
  constexpr double kMin = static_cast<double>(std::numeric_limits<Int>::min());
  if (r < kMin || r >= -kMin) return false;
  out = static_cast<Int>(r);
  return true;
}

// A field of plain digits (an optional sign in front): read exactly, as a
// double would drop the digits of a 64-bit value above 2^53. Nullopt when
// the field has another form (a point, an exponent); false when it is an
// integer out of range.
std::optional<bool> ParseWholeInteger(std::string_view text, int64_t& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  const size_t digitsFrom = text.front() == '-' ? 1 : 0;
  if (digitsFrom == text.size()) return std::nullopt;
  for (size_t i = digitsFrom; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

std::string StripLeadingZero(std::string s) {
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

std::string FormatWithDigits(double v, int digits, double wholeLimit) {
  if (v == 0) return "0";
  if (!std::isfinite(v)) return NonFiniteText(v);
  if (std::nearbyint(v) == v && std::fabs(v) < wholeLimit) {
    // A whole number below the limit is exact as a 64-bit integer: its
    // digits are those "%.0f" gives, without the cost of a printf.
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(v)).ptr;
    return std::string(buf, end);
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, v);
  return StripLeadingZero(buf);
}

// The read buffer of this thread, lent to one reader at a time: a reader
// opened while another holds it reads into a buffer of its own.
platform::ReadBuffer& SpareBuffer() {
  thread_local platform::ReadBuffer spare;
  return spare;
}

// A lent buffer given back; the larger of two is kept.
void GiveBack(platform::ReadBuffer& buffer) {
  platform::ReadBuffer& spare = SpareBuffer();
  if (buffer.Capacity() > spare.Capacity()) spare = std::move(buffer);
}

}  // namespace

SeqReader::~SeqReader() {
  GiveBack(buffer_);
}

FileResult SeqReader::Open(const std::filesystem::path& path) {
  if (!platform::FileExists(path)) return FileResult::Missing;
  if (buffer_.Capacity() == 0) buffer_ = std::move(SpareBuffer());
  pos_ = 0;
  writerForm_ = true;
  text_ = {};
  decoded_.clear();
  if (!platform::ReadWholeFile(path, buffer_, LargestFileSize(path.filename().string())))
    return FileResult::Damaged;
  const std::string_view bytes = buffer_.View();
  // Month files and clock logs are numbers only: read where they lie.
  if (platform::ReadAsItIs(bytes)) {
    text_ = bytes;
    return FileResult::Ok;
  }
  if (!platform::Cp932ToUtf8(bytes, decoded_)) {
    decoded_.clear();
    return FileResult::Damaged;
  }
  text_ = decoded_;
  return FileResult::Ok;
}

FileResult SeqReader::OpenBytes(std::string_view cp932) {
  pos_ = 0;
  writerForm_ = true;
  text_ = {};
  if (!platform::Cp932ToUtf8(cp932, decoded_)) {
    decoded_.clear();
    return FileResult::Damaged;
  }
  text_ = decoded_;
  return FileResult::Ok;
}

bool SeqReader::AtEnd() {
  size_t p = pos_;
  while (p < text_.size() &&
         (IsBlank(text_[p]) || text_[p] == '\r' || text_[p] == '\n' || text_[p] == '\x1a'))
    ++p;
  return p >= text_.size();
}

bool SeqReader::ReadCount(int32_t& count, int32_t most, int64_t valuesEach) {
  int32_t read = 0;
  if (!Read(read) || read < 0 || read > most) return false;
  const uint64_t left = text_.size() - std::min(pos_, text_.size());
  if (static_cast<uint64_t>(read) * static_cast<uint64_t>(std::max<int64_t>(valuesEach, 1)) > left)
    return false;
  count = read;
  return true;
}

bool ScanSeqField(std::string_view text, size_t& pos, SeqField& field) {
  const char* const data = text.data();
  const size_t size = text.size();
  // Line ends between values are separators; skip them and leading blanks.
  while (pos < size && (IsBlank(data[pos]) || data[pos] == '\r' || data[pos] == '\n')) ++pos;
  if (pos >= size || data[pos] == '\x1a') return false;
  field = SeqField{};
  field.Quoted = data[pos] == '"';
  const auto separatorFrom = [data, size](size_t p) {
    while (p < size && data[p] != ',' && data[p] != '\r' && data[p] != '\n') ++p;
    return p;
  };
  if (field.Quoted) {
    field.From = ++pos;
    for (;;) {
      const void* q = std::memchr(data + pos, '"', size - pos);
      if (q == nullptr) {  // an unclosed string runs to the end of the file
        field.Size = size - field.From;
        pos = size;
        break;
      }
      const size_t close = static_cast<size_t>(static_cast<const char*>(q) - data);
      pos = close + 1;
      if (pos < size && data[pos] == '"') {
        field.Doubled = true;
        ++pos;
        continue;
      }
      field.Size = close - field.From;
      break;
    }
    // Anything after the closing quote up to the separator is dropped.
    pos = separatorFrom(pos);
  } else {
    const size_t end = separatorFrom(pos);
    size_t kept = end;
    while (kept > pos && IsBlank(data[kept - 1])) --kept;
    field.From = pos;
    field.Size = kept - pos;
    pos = end;
  }
  if (pos < size && data[pos] == ',') {
    ++pos;
  } else if (pos < size && data[pos] == '\r') {
    ++pos;
    if (pos < size && data[pos] == '\n') ++pos;
  } else if (pos < size && data[pos] == '\n') {
    ++pos;
  }
  return true;
}

void AppendUnquoted(std::string_view span, bool doubled, std::string& out) {
  if (!doubled) {
    out.append(span);
    return;
  }
  for (size_t i = 0; i < span.size(); ++i) {
    out.push_back(span[i]);
    if (span[i] == '"') ++i;  // quotes come in pairs inside a closed string
  }
}

namespace {

// A field that is a plain whole number right up to its separator ("123",
// "-5", "+7"): its value, and in `pos` the place after the separator, as
// ScanSeqField would leave it. Anything else (blanks after it, a point, an
// exponent, a quote, more digits than an int64_t surely holds) is left to the
// full parse, which reads these fields as the same whole numbers.
bool QuickWhole(std::string_view text, size_t& pos, int64_t& value) {
  const char* const data = text.data();
  const size_t size = text.size();
  size_t p = pos;
  while (p < size && (IsBlank(data[p]) || data[p] == '\r' || data[p] == '\n')) ++p;
  if (p < size && data[p] == '+') ++p;
  const bool negative = p < size && data[p] == '-';
  if (negative) ++p;
  const size_t digitsFrom = p;
  uint64_t v = 0;
  for (; p < size; ++p) {
    const unsigned digit = static_cast<unsigned char>(data[p]) - unsigned{'0'};
    if (digit > 9) break;
    v = v * 10 + digit;
  }
  if (p == digitsFrom || p - digitsFrom > 18) return false;
  if (p < size) {
    if (data[p] == ',') {
      ++p;
    } else if (data[p] == '\r') {
      ++p;
      if (p < size && data[p] == '\n') ++p;
    } else if (data[p] == '\n') {
      ++p;
    } else {
      return false;
    }
  }
  value = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  pos = p;
  return true;
}

template <typename Int>
bool Fits(int64_t v) {
  return v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max();
}

// The writer's two forms of a Boolean, compared as words: "#FALSE#" (nine
// bytes with CR LF) and "#TRUE#" (eight). False, nothing consumed, else.
[[gnu::always_inline]] inline bool TakeFlag(std::string_view text, size_t& pos, bool& value) {
  const size_t left = text.size() - pos;
  if (left < 8) return false;
  uint64_t w = 0;
  std::memcpy(&w, text.data() + pos, sizeof w);
  uint64_t isFalse = 0, isTrue = 0;
  std::memcpy(&isFalse, "#FALSE#\r", sizeof isFalse);
  std::memcpy(&isTrue, "#TRUE#\r\n", sizeof isTrue);
  if (w == isFalse && left >= 9 && text[pos + 8] == '\n') {
    value = false;
    pos += 9;
    return true;
  }
  if (w == isTrue) {
    value = true;
    pos += 8;
    return true;
  }
  return false;
}

}  // namespace

bool SeqReader::NextBare(std::string_view& field) {
  const size_t saved = pos_;
  SeqField span;
  if (!ScanSeqField(text_, pos_, span)) return false;
  if (span.Quoted) {
    pos_ = saved;
    return false;
  }
  // Unquoted, the span is the field itself.
  field = text_.substr(span.From, span.Size);
  return true;
}

bool SeqReader::NextNumber(double& value) {
  const size_t saved = pos_;
  std::string_view field;
  if (!NextBare(field) || !ParseNumber(field, value)) {
    pos_ = saved;
    return false;
  }
  return true;
}

template <typename Int>
bool SeqReader::ReadWhole(Int& value) {
  return TakeShortWhole(value) || ReadWholeAfterShort(value);
}

template <typename Int>
bool SeqReader::ReadWholeAfterShort(Int& value) {
  // Then any other form the writer gives a whole number (a minus, digits,
  // CR LF), then the other forms.
  const char* const data = text_.data();
  const size_t size = text_.size();
  size_t p = pos_;
  const bool negative = p < size && data[p] == '-';
  if (negative) ++p;
  const size_t digitsFrom = p;
  int64_t whole = 0;
  for (; p < size && p - digitsFrom < 10; ++p) {
    const unsigned digit = static_cast<unsigned char>(data[p]) - unsigned{'0'};
    if (digit > 9) break;
    whole = whole * 10 + digit;
  }
  if (p > digitsFrom && p + 1 < size && data[p] == '\r' && data[p + 1] == '\n') {
    if (negative) whole = -whole;
    if (!Fits<Int>(whole)) return false;
    // The writer gives no leading zero, and 0 without a minus.
    if (data[digitsFrom] == '0' && (negative || p - digitsFrom > 1)) writerForm_ = false;
    value = static_cast<Int>(whole);
    pos_ = p + 2;
    return true;
  }
  size_t after = pos_;
  if (QuickWhole(text_, after, whole)) {
    if (!Fits<Int>(whole)) return false;
    writerForm_ = false;
    value = static_cast<Int>(whole);
    pos_ = after;
    return true;
  }
  writerForm_ = false;  // whatever follows, not the writer's form
  const size_t saved = pos_;
  if constexpr (sizeof(Int) == sizeof(int64_t)) {
    std::string_view field;
    if (NextBare(field)) {
      if (const std::optional<bool> exact = ParseWholeInteger(field, whole)) {
        if (*exact) {
          value = whole;
          return true;
        }
      } else if (double v = 0; ParseNumber(field, v) && StoreInteger(v, value)) {
        return true;
      }
    }
  } else {
    double v = 0;
    if (NextNumber(v) && StoreInteger(v, value)) return true;
  }
  pos_ = saved;
  return false;
}

// ReadEach, inline in the header, falls back on these.
template bool SeqReader::ReadWholeAfterShort(int16_t&);
template bool SeqReader::ReadWholeAfterShort(int32_t&);

bool SeqReader::Read(std::string& value) {
  writerForm_ = false;
  SeqField span;
  if (!ScanSeqField(text_, pos_, span)) return false;
  // Copied in whole pieces, not a character at a time: the postal table
  // alone holds half a million fields.
  value.clear();
  AppendUnquoted(text_.substr(span.From, span.Size), span.Doubled, value);
  return true;
}

bool SeqReader::Read(int16_t& value) {
  return ReadWhole(value);
}

bool SeqReader::Read(int32_t& value) {
  return ReadWhole(value);
}

bool SeqReader::Read(int64_t& value) {
  return ReadWhole(value);
}

bool SeqReader::Read(float& value) {
  // A number no Single can hold cannot be read into one, as an Integer out
  // of its range cannot.
  constexpr double kMost = std::numeric_limits<float>::max();
  return Read(value, Symmetric(kMost));
}

bool SeqReader::Read(double& value) {
  constexpr double kMost = std::numeric_limits<double>::max();
  return Read(value, Symmetric(kMost));
}

bool SeqReader::Read(float& value, FieldBound bound) {
  const size_t saved = pos_;
  writerForm_ = false;
  double v = 0;
  if (!NextNumber(v)) return false;
  if (!ReadsWithin(v, bound, true)) {
    pos_ = saved;
    return false;
  }
  value = static_cast<float>(v);
  return true;
}

bool SeqReader::Read(double& value, FieldBound bound) {
  const size_t saved = pos_;
  writerForm_ = false;
  double v = 0;
  if (!NextNumber(v)) return false;
  if (!ReadsWithin(v, bound, false)) {
    pos_ = saved;
    return false;
  }
  value = v;
  return true;
}

size_t SeqReader::ReadRun(int16_t* values, size_t n) {
  return ReadEach<int16_t>(n, [values](size_t i, int16_t v) { values[i] = v; });
}

size_t SeqReader::ReadRun(int32_t* values, size_t n) {
  return ReadEach<int32_t>(n, [values](size_t i, int32_t v) { values[i] = v; });
}

size_t SeqReader::ReadRun(bool* values, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!TakeFlag(text_, pos_, values[i]) && !Read(values[i])) return i;
  return n;
}

bool SeqReader::Read(bool& value) {
  // The forms the writer gives, then any other.
  if (TakeFlag(text_, pos_, value)) return true;
  writerForm_ = false;
  const size_t saved = pos_;
  std::string_view field;
  if (!NextBare(field)) {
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
  if (!field.empty() && ParseNumber(field, v) && std::isfinite(v)) {
    value = v != 0;
    return true;
  }
  pos_ = saved;
  return false;
}

bool SeqReader::Skip() {
  writerForm_ = false;
  SeqField span;
  return ScanSeqField(text_, pos_, span);
}

void SeqWriter::Write(std::string_view value) {
  text_.push_back('"');
  for (char c : value) {
    if (c == '"') text_.push_back('"');
    text_.push_back(c);
  }
  text_ += "\"\r\n";
}

namespace {

// A whole number and its line end appended in place, with no string of its own.
void AppendWhole(std::string& text, int64_t value) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf - 2, value).ptr;
  end[0] = '\r';
  end[1] = '\n';
  text.append(buf, static_cast<size_t>(end + 2 - buf));
}

}  // namespace

void SeqWriter::Write(int16_t value) {
  AppendWhole(text_, value);
}
void SeqWriter::Write(int32_t value) {
  AppendWhole(text_, value);
}
void SeqWriter::Write(int64_t value) {
  AppendWhole(text_, value);
}
void SeqWriter::Write(float value) {
  constexpr double kMost = std::numeric_limits<float>::max();
  Write(value, Symmetric(kMost));
}
void SeqWriter::Write(double value) {
  constexpr double kMost = std::numeric_limits<double>::max();
  Write(value, Symmetric(kMost));
}
void SeqWriter::Write(float value, FieldBound bound) {
  const std::string text = FormatSingle(value);
  if (!TextReadsWithin(text, bound, true)) outOfBound_ = true;
  text_ += text;
  text_ += "\r\n";
}
void SeqWriter::Write(double value, FieldBound bound) {
  const std::string text = FormatDouble(value);
  if (!TextReadsWithin(text, bound, false)) outOfBound_ = true;
  text_ += text;
  text_ += "\r\n";
}
void SeqWriter::Write(bool value) {
  text_ += value ? "#TRUE#\r\n" : "#FALSE#\r\n";
}

void SeqWriter::WriteCount(size_t count, int32_t most) {
  if (count > static_cast<size_t>(std::max(most, 0))) overCapacity_ = true;
  AppendWhole(text_, static_cast<int64_t>(count));
}

FileResult SeqWriter::Save(const std::filesystem::path& path) const {
  if (overCapacity_ || outOfBound_) return FileResult::TooLarge;
  return WriteSeqText(path, text_);
}

FileResult WriteSeqText(const std::filesystem::path& path, std::string_view text) {
  const SeqTextPiece whole{text};
  return WriteSeqText(path, std::span<const SeqTextPiece>(&whole, 1));
}

namespace {

// True when the file at `path` holds exactly the bytes of `pieces`.
bool FileHolds(const std::filesystem::path& path, std::span<const std::string_view> pieces) {
  platform::ReadBuffer buffer = std::move(SpareBuffer());
  // A file larger than the pieces holds something else: it is not read on.
  uint64_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  bool same = platform::FileExists(path) && platform::ReadWholeFile(path, buffer, size);
  if (same) {
    std::string_view bytes = buffer.View();
    for (const std::string_view piece : pieces) {
      if (bytes.substr(0, piece.size()) != piece) {
        same = false;
        break;
      }
      bytes.remove_prefix(piece.size());
    }
    same = same && bytes.empty();
  }
  GiveBack(buffer);
  return same;
}

FileResult WritePieces(const std::filesystem::path& path, std::span<const SeqTextPiece> pieces,
                       bool unlessSame) {
  // The reader refuses a file larger than its kind can be: so does the writer.
  const uint64_t largest = LargestFileSize(path.filename().string());
  // Month files and clock logs are numbers only: megabytes written as they
  // stand, without a converted copy.
  const bool asIs =
      platform::AsciiStoredAsItIs() &&
      std::all_of(pieces.begin(), pieces.end(), [](const SeqTextPiece& p) {
        return p.Ascii || platform::StoredAsItIs(p.Text);
      });
  if (asIs) {
    std::vector<std::string_view> texts;
    texts.reserve(pieces.size());
    uint64_t size = 0;
    for (const SeqTextPiece& p : pieces) {
      texts.push_back(p.Text);
      size += p.Text.size();
    }
    if (size > largest) return FileResult::TooLarge;
    if (unlessSame && FileHolds(path, texts)) return FileResult::Ok;
    return platform::WriteFileAtomically(path, texts) ? FileResult::Ok : FileResult::WriteFailed;
  }
  // A character may run across two pieces: converted joined.
  std::string text;
  for (const SeqTextPiece& p : pieces) text += p.Text;
  std::string bytes;
  if (!platform::Utf8ToCp932(text, bytes)) return FileResult::Unencodable;
  if (bytes.size() > largest) return FileResult::TooLarge;
  const std::string_view whole = bytes;
  if (unlessSame && FileHolds(path, std::span(&whole, 1))) return FileResult::Ok;
  return platform::WriteFileAtomically(path, bytes) ? FileResult::Ok : FileResult::WriteFailed;
}

}  // namespace

FileResult WriteSeqText(const std::filesystem::path& path, std::span<const SeqTextPiece> pieces) {
  return WritePieces(path, pieces, false);
}

FileResult WriteSeqTextIfChanged(const std::filesystem::path& path,
                                 std::span<const SeqTextPiece> pieces) {
  return WritePieces(path, pieces, true);
}

std::string FormatSingle(float value) {
  return FormatWithDigits(value, 7, 1e7);
}
std::string FormatDouble(double value) {
  return FormatWithDigits(value, 15, 1e15);
}

FileResult WriteTextFile(const std::filesystem::path& path, std::string_view text) {
  std::string withEnd(text);
  withEnd += "\r\n";
  return WriteSeqText(path, withEnd);
}

}  // namespace core
