#pragma once
// The one storage format of every .dat file: a sequence of values, one per
// line, CR LF, CP932 bytes on disk and UTF-8 in memory. Strings are quoted
// (a quote inside one is doubled), Booleans are #TRUE#/#FALSE#, numbers are
// plain decimals, dates are Double day numbers.
//
// A reader consumes values in the writer's order. Each Read stores the value
// only when it could be read, so a loader reads its head strictly (first
// failure: FileResult::Damaged) and its tail tolerantly (first failure: stop,
// keep what was read).
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/FieldBounds.h"
#include "core/FileResult.h"
#include "platform/FileSystem.h"

namespace core {

// Where one field of sequential text lies, as the reader takes it: `Size`
// bytes from `From`; a quoted field's span is inside its quotes, and with
// `Doubled` it holds doubled quotes that stand for one each (UnquotedField).
// The separators are ASCII, which no second byte of a CP932 character
// matches, so the same spans come out of the CP932 bytes and of their UTF-8.
struct SeqField {
  size_t From = 0;
  size_t Size = 0;
  bool Quoted = false;
  bool Doubled = false;
};
// The field at `pos` of `text` (line ends and blanks before it skipped);
// `pos` moves past its separator. False at the end of the values.
bool ScanSeqField(std::string_view text, size_t& pos, SeqField& field);
// The value of a field's span: doubled quotes as one.
void AppendUnquoted(std::string_view span, bool doubled, std::string& out);

class SeqReader {
 public:
  SeqReader() = default;
  // The text may lie in this reader's own buffer: never copied or moved.
  SeqReader(const SeqReader&) = delete;
  SeqReader& operator=(const SeqReader&) = delete;
  ~SeqReader();

  // Missing when the file (looked up regardless of letter case) does not
  // exist; Damaged when it exists but cannot be read or decoded, or is
  // larger than its kind can be (LargestFileSize), which is not read at all.
  FileResult Open(const std::filesystem::path& path);
  // Reads from bytes already in memory (CP932).
  FileResult OpenBytes(std::string_view cp932);

  bool Read(std::string& value);
  bool Read(int16_t& value);  // a fraction is rounded half to even; out of range fails
  bool Read(int32_t& value);
  bool Read(int64_t& value);
  // A number no writer of ours gives (INF, NAN) is no Single, Double or
  // Boolean: the read fails, as an Integer out of range does.
  bool Read(float& value);
  bool Read(double& value);
  bool Read(bool& value);
  // The same for a field whose figures lie within `bound`: one outside it
  // fails too, nothing consumed and `value` unchanged.
  bool Read(float& value, FieldBound bound);
  bool Read(double& value, FieldBound bound);
  // Reads and drops one value of any kind.
  bool Skip();

  // Reads up to `n` values of one kind into `values`, in order, as `n` calls
  // of Read would: stops before the first value that cannot be read and
  // returns how many were read. A month file's rows go by runs of numbers.
  size_t ReadRun(int16_t* values, size_t n);
  size_t ReadRun(int32_t* values, size_t n);
  size_t ReadRun(bool* values, size_t n);
  // The same for Integers (Int int16_t) or Longs (int32_t), each value read
  // handed to `store(i, value)` (i from 0) where it belongs.
  template <typename Int, typename Store>
  size_t ReadEach(size_t n, Store&& store) {
    for (size_t i = 0; i < n; ++i) {
      Int v;
      if (!TakeShortWhole(v) && !ReadWholeAfterShort(v)) return i;
      store(i, v);
    }
    return n;
  }

  // Reads several values in order; false at the first that fails.
  template <typename... T>
  bool ReadAll(T&... values) {
    return (Read(values) && ...);
  }

  // True when no further value follows.
  bool AtEnd();
  // True when the text ends right after the last value read: not even a
  // blank line or an end-of-file mark follows.
  bool AtExactEnd() const { return pos_ == text_.size(); }
  // True while every value read so far stood exactly as SeqWriter writes it
  // (an Integer, Long or 64-bit number, or a Boolean, each followed by CR LF)
  // and no value of another kind was read or skipped. Read to AtExactEnd,
  // such a text is byte for byte what SeqWriter writes of the values read.
  bool InWriterForm() const { return writerForm_; }

  // Reads the count of a list of `valuesEach` values an item: false when it
  // is negative, above `most` (the capacity of the list) or more than the
  // rest of the file can hold, a value taking one byte at least. So a damaged
  // count is refused at once and never makes its reader loop or allocate
  // past what the file holds.
  bool ReadCount(int32_t& count, int32_t most, int64_t valuesEach);

 private:
  // The span of the next unquoted field; false (nothing consumed) at the end
  // or for a quoted one.
  bool NextBare(std::string_view& field);
  bool NextNumber(double& value);
  template <typename Int>
  bool ReadWhole(Int& value);
  // The writer's commonest forms, one or two digits and CR LF ("0", "7",
  // "15"; in a month file four values of five), taken from one word without
  // a branch on their length. False, with nothing consumed, for any other
  // form or when fewer than four bytes are left. A leading zero ("05") is
  // read too, but is not the writer's form.
  template <typename Int>
  bool TakeShortWhole(Int& value) {
    if (text_.size() - pos_ < 4) return false;
    uint32_t w = 0;
    std::memcpy(&w, text_.data() + pos_, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
    const unsigned first = (w & 0xFFu) - unsigned{'0'};
    const unsigned second = ((w >> 8) & 0xFFu) - unsigned{'0'};
    const bool one = ((w >> 8) & 0xFFFFu) == 0x0A0Du;
    const bool two = (w >> 16) == 0x0A0Du && second <= 9;
    if (first > 9 || !(one || two)) return false;
    if (!one && first == 0) writerForm_ = false;
    value = static_cast<Int>(one ? first : first * 10 + second);
    pos_ += one ? 3 : 4;
    return true;
  }
  template <typename Int>
  bool ReadWholeAfterShort(Int& value);

  // The file's bytes: read into a buffer of this thread, reused from file to
  // file, and taken as they are when they are all ASCII; else converted to
  // UTF-8 in `decoded_`. `text_` is the one that holds the text.
  platform::ReadBuffer buffer_;
  std::string decoded_;
  std::string_view text_;
  size_t pos_ = 0;
  bool writerForm_ = true;
};

class SeqWriter {
 public:
  void Write(std::string_view value);
  void Write(const char* value) { Write(std::string_view(value)); }
  void Write(const std::string& value) { Write(std::string_view(value)); }
  void Write(int16_t value);
  void Write(int32_t value);
  void Write(int64_t value);
  // INF or NAN, which no reader takes, makes the file one not to write
  // (OutOfBound); so does a figure outside its field's `bound`.
  void Write(float value);
  void Write(double value);
  void Write(float value, FieldBound bound);
  void Write(double value, FieldBound bound);
  void Write(bool value);

  template <typename... T>
  void WriteAll(const T&... values) {
    (Write(values), ...);
  }

  // The count ahead of a list that its reader takes back with
  // ReadCount(count, most, ...): one capacity bounds both. A count above
  // `most` is a list the reader would refuse; the writer then saves nothing
  // (TooLarge).
  void WriteCount(size_t count, int32_t most);
  // A count above its list's capacity was written.
  bool OverCapacity() const { return overCapacity_; }
  // A figure its reader refuses was written (INF, NAN, or one outside the
  // bound of its field).
  bool OutOfBound() const { return outOfBound_; }

  // Converts to CP932 and replaces the file atomically; TooLarge, nothing
  // written, after a count above its capacity or a figure out of its bound.
  FileResult Save(const std::filesystem::path& path) const;
  // The UTF-8 text written so far (each value followed by CR LF).
  const std::string& Text() const { return text_; }
  // The text written so far, handed over; the writer is left empty.
  std::string TakeText() { return std::exchange(text_, {}); }

 private:
  std::string text_;
  bool overCapacity_ = false;
  bool outOfBound_ = false;
};

// Number forms of the format: a Single with at most 7 and a Double with at
// most 15 significant digits, no leading 0 before the point, exponent form
// ("1E+20") for very large or small numbers.
std::string FormatSingle(float value);
std::string FormatDouble(double value);

// Writes the text of sequential values (SeqWriter::Text, or pieces of it
// joined) as SeqWriter::Save does: in CP932, replacing the file atomically.
// A text larger than its reader takes (LargestFileSize of the file's name)
// is TooLarge and nothing is written.
FileResult WriteSeqText(const std::filesystem::path& path, std::string_view text);
// A piece of sequential text. `Ascii`: the writer knows it holds no byte
// above 0x7F (it formatted it from numbers alone), so that megabytes kept
// from an earlier write are not scanned again.
struct SeqTextPiece {
  std::string_view Text;
  bool Ascii = false;
};
// The same for a text in pieces, written one after the other: the pieces of
// a large file need not be joined first.
FileResult WriteSeqText(const std::filesystem::path& path, std::span<const SeqTextPiece> pieces);
// The same, but a file that holds exactly these bytes already is left as it
// is, its time and identity unchanged: nothing is written.
FileResult WriteSeqTextIfChanged(const std::filesystem::path& path,
                                 std::span<const SeqTextPiece> pieces);

// Writes `text` followed by CR LF in CP932, as the CSV and Zengin exports do.
FileResult WriteTextFile(const std::filesystem::path& path, std::string_view text);

}  // namespace core
