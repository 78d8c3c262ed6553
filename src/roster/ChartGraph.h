#pragma once
// The day chart's bar graph, drawn with the picture's verbs in its user scale
// (x -450..2350 to the right, y -300..1100 upwards).
#include <array>

namespace platform {
class PictureBox;
}

namespace roster {

// Clears `pic` and draws the head counts counts[c] of the half-hour columns
// c = 1..72: frame, bars scaled to the largest count, and the labels.
void DayChartGraph(platform::PictureBox& pic, const std::array<int, 73>& counts);

}  // namespace roster
