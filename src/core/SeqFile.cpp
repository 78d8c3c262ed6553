#include "core/SeqFile.h"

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
  if (std::nearbyint(v) == v && std::fabs(v) < wholeLimit) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, v);
  return StripLeadingZero(buf);
}

}  // namespace

FileResult SeqReader::Open(const std::filesystem::path& path) {
  if (!platform::FileExists(path)) return FileResult::Missing;
  std::string bytes;
  if (!platform::ReadWholeFile(path, bytes, LargestFileSize(path.filename().string())))
    return FileResult::Damaged;
  return OpenBytes(bytes);
}

FileResult SeqReader::OpenBytes(std::string_view cp932) {
  pos_ = 0;
  if (!platform::Cp932ToUtf8(cp932, text_)) {
    text_.clear();
    return FileResult::Damaged;
  }
  return FileResult::Ok;
}

bool SeqReader::AtEnd() {
  size_t p = pos_;
  while (p < text_.size() &&
         (IsBlank(text_[p]) || text_[p] == '\r' || text_[p] == '\n' || text_[p] == '\x1a'))
    ++p;
  return p >= text_.size();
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

bool SeqReader::NextField(std::string& field, bool& quoted) {
  SeqField span;
  if (!ScanSeqField(text_, pos_, span)) return false;
  quoted = span.Quoted;
  // Each field is copied in whole pieces, not a character at a time: the
  // postal table alone holds half a million of them.
  field.clear();
  AppendUnquoted(std::string_view(text_).substr(span.From, span.Size), span.Doubled, field);
  return true;
}

bool SeqReader::NextNumber(double& value) {
  const size_t saved = pos_;
  std::string field;
  bool quoted = false;
  if (!NextField(field, quoted) || quoted || !ParseNumber(field, value)) {
    pos_ = saved;
    return false;
  }
  return true;
}

bool SeqReader::Read(std::string& value) {
  std::string field;
  bool quoted = false;
  if (!NextField(field, quoted)) return false;
  value = std::move(field);
  return true;
}

bool SeqReader::Read(int16_t& value) {
  const size_t saved = pos_;
  double v = 0;
  if (NextNumber(v) && StoreInteger(v, value)) return true;
  pos_ = saved;
  return false;
}

bool SeqReader::Read(int32_t& value) {
  const size_t saved = pos_;
  double v = 0;
  if (NextNumber(v) && StoreInteger(v, value)) return true;
  pos_ = saved;
  return false;
}

bool SeqReader::Read(int64_t& value) {
  const size_t saved = pos_;
  std::string field;
  bool quoted = false;
  if (NextField(field, quoted) && !quoted) {
    int64_t whole = 0;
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

bool SeqReader::Read(float& value) {
  double v = 0;
  if (!NextNumber(v)) return false;
  value = static_cast<float>(v);
  return true;
}

bool SeqReader::Read(double& value) {
  return NextNumber(value);
}

bool SeqReader::Read(bool& value) {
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
  if (!field.empty() && ParseNumber(field, v)) {
    value = v != 0;
    return true;
  }
  pos_ = saved;
  return false;
}

bool SeqReader::Skip() {
  std::string field;
  bool quoted = false;
  return NextField(field, quoted);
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
  text_ += FormatSingle(value);
  text_ += "\r\n";
}
void SeqWriter::Write(double value) {
  text_ += FormatDouble(value);
  text_ += "\r\n";
}
void SeqWriter::Write(bool value) {
  text_ += value ? "#TRUE#\r\n" : "#FALSE#\r\n";
}

FileResult SeqWriter::Save(const std::filesystem::path& path) const {
  return WriteSeqText(path, text_);
}

FileResult WriteSeqText(const std::filesystem::path& path, std::string_view text) {
  const SeqTextPiece whole{text};
  return WriteSeqText(path, std::span<const SeqTextPiece>(&whole, 1));
}

FileResult WriteSeqText(const std::filesystem::path& path, std::span<const SeqTextPiece> pieces) {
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
    for (const SeqTextPiece& p : pieces) texts.push_back(p.Text);
    return platform::WriteFileAtomically(path, texts) ? FileResult::Ok : FileResult::WriteFailed;
  }
  // A character may run across two pieces: converted joined.
  std::string text;
  for (const SeqTextPiece& p : pieces) text += p.Text;
  std::string bytes;
  if (!platform::Utf8ToCp932(text, bytes)) return FileResult::Unencodable;
  return platform::WriteFileAtomically(path, bytes) ? FileResult::Ok : FileResult::WriteFailed;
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
