/*
 * Prints a grid of counts in blocks of ten columns, each block starting a new page and repeating
 * the row labels. One line counter runs through headings, rows and frame, so the order of those
 * steps decides where they land. The layout runs twice: a pass on a scratch job yields the page
 * total that the real pass prints in its titles.
 */
#include "roster/SummaryPrint.h"

#include <algorithm>

#include "platform/Text.h"
#include "platform/ui/RuledTable.h"
#include "roster/RosterPrint.h"

namespace roster {
namespace {

// Units per character that right-align a count, at size 8.
constexpr double kCountCharWidth = 16;

constexpr int kSlots = 10;    // kind columns a block
constexpr int kLastLine = 37;  // the lowest line a row may use

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// A row shorter than the heading row reads as empty past its end. The reference is good only as
// long as the grid lives.
const std::string& Cell(const TextTable& grid, size_t row, size_t col) {
  static const std::string kEmpty;
  return row < grid.size() && col < grid[row].size() ? grid[row][col] : kEmpty;
}

}  // namespace

// Twenty characters give pieces of 8, 8 and 4. Empty text still gives one empty line, so a heading
// or label takes up at least one line.
std::vector<std::string> PiecesOfEight(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string_view rest = text; !rest.empty();) {
    const size_t piece = platform::BytesOfChars(rest, 8);
    lines.emplace_back(rest.substr(0, piece));
    rest.remove_prefix(piece);
  }
  if (lines.empty()) lines.emplace_back();
  return lines;
}

int DrawPersonSummary(platform::PrintJob& job, const TextTable& grid, const std::string& caption,
                      int pageTotal) {
  const QString title = Q(caption + "の人別出勤集計表");
  const int rows = static_cast<int>(grid.size());
  const int cols = rows > 0 ? static_cast<int>(grid[0].size()) : 0;
  // Rounded up: 24 grid columns hold 23 kinds, and (23 + 9) / 10 gives 3 blocks.
  const int blocks = cols > 1 ? (cols - 1 + kSlots - 1) / kSlots : 0;
  int page = 0;
  int c = 0;       // the line of the current row
  double o = 0;    // rows start below the headings once there are headings
  auto y = [&](int line) { return 100.0 * line + o; };

  auto titleLine = [&] {
    job.SetFontSize(11);
    ++page;
    job.PrintTextAt(300, 40, title + platform::PageOfPages(page, pageTotal));
    job.SetFontSize(8);
  };
  // Slot j of block b: its grid column, or 0 past the last.
  auto column = [&](int b, int j) {
    const int col = kSlots * b + j + 1;
    return col < cols ? col : 0;
  };
  auto headings = [&](int b) {
    int h = 0;
    for (int j = 0; j < kSlots && column(b, j) > 0; ++j) {
      const std::vector<std::string> lines = PiecesOfEight(Cell(grid, 0, static_cast<size_t>(column(b, j))));
      for (size_t k = 0; k < lines.size(); ++k)
        if (!lines[k].empty())
          job.PrintTextAt(400 + 300.0 * j, 50 + 100.0 * static_cast<double>(k + 1), Q(lines[k]));
      h = std::max(h, static_cast<int>(lines.size()));
    }
    c += h;
    o = 200;
    job.Line(30, 100.0 * c + 280, 3400, 100.0 * c + 280);
  };
  auto frame = [&] {
    const double bottom = y(c) + 80;
    for (int j = 0; j < kSlots; ++j) job.Line(380 + 300.0 * j, 130, 380 + 300.0 * j, bottom);
    job.SetDrawWidth(4);
    job.Line(30, 130, 3400, bottom, platform::PrintJob::LineForm::Box);
    job.SetDrawWidth(1);
  };

  job.SetScaleTop(0);
  job.SetScaleLeft(0);
  job.SetFontSize(8);
  job.Scale(0, 0, 3450, 4000);
  job.FitFace(kCountCharWidth, 8);
  titleLine();
  for (int b = 0; b < blocks; ++b) {
    c = -1;
    if (b > 0) {
      job.NewPage();
      titleLine();
    }
    headings(b);
    for (int i = 1; i < rows; ++i) {
      ++c;
      const std::vector<std::string> label = PiecesOfEight(Cell(grid, static_cast<size_t>(i), 0));
      const int extra = static_cast<int>(label.size()) - 1;
      if (c + extra > kLastLine) {
        // Steps back so that the frame closes under the last printed row. The restart is at 0, not
        // -1, because the waiting row's own step is already taken.
        --c;
        frame();
        job.NewPage();
        c = 0;
        titleLine();
        headings(b);
      }
      for (size_t k = 0; k < label.size(); ++k)
        if (!label[k].empty()) job.PrintTextAt(40, y(c) + 100.0 * static_cast<double>(k), Q(label[k]));
      c += extra;
      for (int j = 0; j < kSlots && column(b, j) > 0; ++j) {
        const std::string n = CountText(Cell(grid, static_cast<size_t>(i), static_cast<size_t>(column(b, j))));
        job.PrintTextAt(platform::RightAlignedX(660 + 300.0 * j, kCountCharWidth, n), y(c), Q(n));
      }
      job.Line(30, y(c) + 80, 3400, y(c) + 80);
    }
    frame();
  }
  frame();
  return page;
}

// Page breaks depend on the grid alone, not on the total, so both passes break alike.
void DrawPersonSummary(platform::PrintJob& job, const TextTable& grid, const std::string& caption) {
  platform::PrintJob scratch;
  const int pages = DrawPersonSummary(scratch, grid, caption, 0);
  DrawPersonSummary(job, grid, caption, pages);
}

}  // namespace roster
