#pragma once
// Texts of a period day that every timecard window, print and export shows
// (the weekday beside them is core::WeekdayChar).
#include <cstdint>
#include <string>

namespace timecard {

// " 4月 5日": month and day each with a blank in the place of a sign.
std::string DayLabel(int month, int day);

}  // namespace timecard
