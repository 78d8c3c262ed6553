#include "timecard/DayTexts.h"

#include "core/Holidays.h"
#include "core/Runtime.h"

namespace timecard {

std::string WeekdayChar(int year, int month, int day) {
  static const char* const kNames[] = {"日", "月", "火", "水", "木", "金", "土"};
  return kNames[(core::WeekdayOf(year, month, day) + 6) % 7];
}

std::string DayLabel(int month, int day) {
  return core::NumText(month) + "月" + core::NumText(day) + "日";
}

}  // namespace timecard
