/*
 * Builds the month and day label of a period day.
 */
#include "timecard/DayTexts.h"

#include "core/Runtime.h"

namespace timecard {

std::string DayLabel(int month, int day) {
  return core::NumText(month) + "月" + core::NumText(day) + "日";
}

}  // namespace timecard
