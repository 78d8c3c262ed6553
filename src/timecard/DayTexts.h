#pragma once
// Texts of a period day that every timecard window, print and export shows.
#include <cstdint>
#include <string>

namespace timecard {

// The one-character weekday (日 月 火 水 木 金 土).
std::string WeekdayChar(int year, int month, int day);
// " 4月 5日": month and day each with a blank in the place of a sign.
std::string DayLabel(int month, int day);

}  // namespace timecard
