/*
 * Turns save results into user messages, converts between clock times and day fractions, and loads
 * the department table from its global file.
 */
#include "core/ListRules.h"

#include <cmath>

#include "core/FileTexts.h"
#include "core/Paths.h"
#include "core/files/DepartmentFiles.h"

namespace core {

std::string SaveFailureText(FileResult r) {
  if (r == FileResult::Unencodable) return kUnencodableText;
  if (r == FileResult::TooLarge) return kOverCapacityText;
  return kSaveFailed + WriteBlockerText();
}

double TimeValue(int hour, int minute, int second) {
  return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

std::pair<int, int> HourMinuteOf(double timeValue) {
  // Rounding to whole seconds comes before the divisions, so a fraction stored slightly below 7:10
  // does not read as 7:09.
  long long seconds = std::llround(timeValue * 86400.0);
  seconds %= 86400;
  // The remainder keeps the sign: -0.25 gives -21600, which becomes 64800, or 18:00.
  if (seconds < 0) seconds += 86400;
  return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60)};
}

FileResult LoadDepartmentTable(DataModel& m) {
  return LoadDepartments(GlobalFile(m, "rozive.dat"), m);
}

}  // namespace core
