/*
 * Builds the text in one string that is only appended to; the whole-line calls finish through
 * EndLine, so a line begun with Cell or Raw is continued and closed by them.
 */
#include "platform/CsvLines.h"

namespace platform {
namespace {
constexpr std::string_view kBreak = "\r\n";

template <typename Cells>
void Join(std::string& out, const Cells& cells) {
  // A flag rather than a test for an empty `out`, which already holds earlier lines; {"a", "",
  // "b"} gives a,,b.
  bool first = true;
  for (const auto& c : cells) {
    if (!first) out += ',';
    out += c;
    first = false;
  }
}

}  // namespace

CsvLines& CsvLines::Cell(std::string_view cell) {
  text_ += cell;
  text_ += ',';
  return *this;
}

CsvLines& CsvLines::Raw(std::string_view text) {
  text_ += text;
  return *this;
}

CsvLines& CsvLines::EndLine() {
  text_ += kBreak;
  return *this;
}

CsvLines& CsvLines::Line(std::string_view text) {
  return Raw(text).EndLine();
}

CsvLines& CsvLines::Cells(std::initializer_list<std::string_view> cells) {
  for (std::string_view c : cells) Cell(c);
  return EndLine();
}

CsvLines& CsvLines::Cells(const std::vector<std::string>& cells) {
  for (const std::string& c : cells) Cell(c);
  return EndLine();
}

CsvLines& CsvLines::Joined(std::initializer_list<std::string_view> cells) {
  Join(text_, cells);
  return EndLine();
}

CsvLines& CsvLines::Joined(const std::vector<std::string>& cells) {
  Join(text_, cells);
  return EndLine();
}

std::string CsvLines::TextWithoutLastBreak() const {
  // Takes off one break at most, so "a\r\n\r\n" keeps its first; a line still in progress is
  // returned whole.
  if (text_.size() >= kBreak.size() && text_.ends_with(kBreak))
    return text_.substr(0, text_.size() - kBreak.size());
  return text_;
}

}  // namespace platform
