/*
 * Redraws the whole chart on each call, in a frame 2000 units wide and 1000 high. The largest
 * count sets the height of the bars, and the labels lie in the margins that the user scale leaves
 * around the frame.
 */
#include "roster/ChartGraph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/PictureBox.h"
#include "roster/RosterGrid.h"

namespace roster {

void DayChartGraph(platform::PictureBox& pic, const std::array<int, 73>& counts) {
  using Form = platform::DrawingRecorder::LineForm;
  pic.Cls();
  pic.Scale(-450, 1100, 2350, -300);
  pic.SetForeColor(Qt::white);
  pic.Line(0, 0, 2000, 0);
  pic.Line(0, 0, 0, 1000);
  pic.Line(2000, 0, 2000, 1000);
  pic.Line(0, 1000, 2000, 1000);
  pic.Line(0, 500, 10, 500);
  pic.Line(1000, 10, 1000, 0);
  pic.Line(2000, 500, 1990, 500);
  int max = 0;
  for (int i = 1; i <= 72; ++i) max = std::max(max, counts[static_cast<size_t>(i)]);
  // A day without counts keeps its frame and labels but gets no bars, which also avoids dividing
  // by zero.
  if (max > 0) {
    for (int i = 1; i <= 72; ++i) {
      // Each column is 2000/72 units wide: column 19, the half hour from 9:00, starts at 18 *
      // 2000/72 = 500.
      const double x1 = 2000.0 / 72 * (i - 1), x2 = 2000.0 / 72 * i;
      const double y = static_cast<double>(counts[static_cast<size_t>(i)]) / max * 1000;
      pic.Line(x1, 0, x2, y, Form::FilledBox, QColor(0, 0, 255));
      pic.Line(x1, 0, x2, y, Form::Box, QColor(0, 255, 0));
    }
  }
  pic.SetFontSize(9);
  auto text = [&](double x, double y, const std::string& t) {
    pic.PrintTextAt(x, y, QString::fromStdString(t));
  };
  text(-300, 420, "数");
  text(-300, 620, "人");
  text(800, -140, "時     刻");
  for (int p = 0; p <= 36; ++p) {
    // The place follows the width of p itself, also where the label shows
    // the hour of the next morning (p - 24).
    const double width = static_cast<double>(Str(p).size());
    text(p / 36.0 * 2000 - 22 - 6 * (width - 1), -20, Str(p <= 23 ? p : p - 24));
  }
  // Each character after the first moves the label 12 units left, so that the numbers end near the
  // axis.
  auto scale = [&](double v, double y) {
    const std::string t = Str(v);
    text(-70 - 12 * (static_cast<double>(t.size()) - 1), y, t);
  };
  scale(0, 20);
  scale(max, 1020);
  // Half of an odd maximum keeps its decimal: 7 gives 3.5.
  scale(std::trunc((0 + max) / 2.0 * 10) / 10, 520);
}

}  // namespace roster
