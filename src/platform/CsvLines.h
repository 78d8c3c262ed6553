#pragma once
// The text of a CSV export, built line by line as the exports write it: cells
// stand as they are (nothing quoted or escaped) and every line ends with
// CR LF. Most lines follow every cell with ","; heading lines put "," only
// between cells.
//
//   platform::CsvLines csv;
//   csv.Line(title).Joined({"名前", "社員番号"});
//   for (const auto& r : rows) csv.Cells({r.name, r.number});   // "山田,12,\r\n"
//   std::string text = csv.Text();
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CsvLines {
 public:
  // One cell followed by "," on the line in progress.
  CsvLines& Cell(std::string_view cell);
  // Text added to the line in progress as it stands.
  CsvLines& Raw(std::string_view text);
  // Ends the line in progress (CR LF).
  CsvLines& EndLine();

  // A whole line: the text as it stands.
  CsvLines& Line(std::string_view text);
  // A whole line of cells, each followed by ",".
  CsvLines& Cells(std::initializer_list<std::string_view> cells);
  CsvLines& Cells(const std::vector<std::string>& cells);
  // A whole line of cells with "," between them and none at the end.
  CsvLines& Joined(std::initializer_list<std::string_view> cells);
  CsvLines& Joined(const std::vector<std::string>& cells);

  const std::string& Text() const { return text_; }
  // The text without the CR LF of its last line (for an export whose last
  // line gets its line end from the write).
  std::string TextWithoutLastBreak() const;

 private:
  std::string text_;
};

}  // namespace platform
