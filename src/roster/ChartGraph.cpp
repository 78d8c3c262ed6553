#include "roster/ChartGraph.h"

#include <algorithm>
#include <cmath>

#include "roster/RosterGrid.h"

namespace roster {

std::vector<GraphOp> DayChartGraph(const std::array<int, 73>& counts) {
  std::vector<GraphOp> ops;
  auto line = [&](double x1, double y1, double x2, double y2) {
    ops.push_back({GraphOp::Kind::Line, x1, y1, x2, y2, 255, 255, 255, "", 9});
  };
  auto text = [&](double x, double y, const std::string& t) {
    ops.push_back({GraphOp::Kind::Text, x, y, x, y, 255, 255, 255, t, 9});
  };
  line(0, 0, 2000, 0);
  line(0, 0, 0, 1000);
  line(2000, 0, 2000, 1000);
  line(0, 1000, 2000, 1000);
  line(0, 500, 10, 500);
  line(1000, 10, 1000, 0);
  line(2000, 500, 1990, 500);
  int max = 0;
  for (int i = 1; i <= 72; ++i) max = std::max(max, counts[static_cast<size_t>(i)]);
  if (max > 0) {
    for (int i = 1; i <= 72; ++i) {
      const double x1 = 2000.0 / 72 * (i - 1), x2 = 2000.0 / 72 * i;
      const double y = static_cast<double>(counts[static_cast<size_t>(i)]) / max * 1000;
      ops.push_back({GraphOp::Kind::FilledBox, x1, 0, x2, y, 0, 0, 255, "", 9});
      ops.push_back({GraphOp::Kind::OutlinedBox, x1, 0, x2, y, 0, 255, 0, "", 9});
    }
  }
  text(-300, 420, "数");
  text(-300, 620, "人");
  text(800, -140, "時     刻");
  for (int p = 0; p <= 36; ++p) {
    const std::string t = Str(p <= 23 ? p : p - 24);
    text(p / 36.0 * 2000 - 22 - 6 * (static_cast<double>(t.size()) - 1), -20, t);
  }
  auto scale = [&](double v, double y) {
    const std::string t = Str(v);
    text(-70 - 12 * (static_cast<double>(t.size()) - 1), y, t);
  };
  scale(0, 20);
  scale(max, 1020);
  scale(std::trunc((0 + max) / 2.0 * 10) / 10, 520);
  return ops;
}

}  // namespace roster
