#pragma once
// The day chart's bar graph as drawing operations in the picture's user
// scale (x -450..2350 to the right, y -300..1100 upwards), so that the
// screen paints them and tests read them.
#include <array>
#include <string>
#include <vector>

namespace roster {

struct GraphOp {
  enum class Kind { Line, FilledBox, OutlinedBox, Text } Op = Kind::Line;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int R = 255, G = 255, B = 255;  // colour
  std::string Text;
  double FontSize = 9;
  bool operator==(const GraphOp&) const = default;
};

// counts[c] for the half-hour columns c = 1..72.
std::vector<GraphOp> DayChartGraph(const std::array<int, 73>& counts);

}  // namespace roster
