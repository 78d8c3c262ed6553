/*
 * Builds print job names from a caption, the pay month and either one person or a head count.
 */
#include "timecard/JobNames.h"

#include "period/PeriodTitle.h"

namespace timecard {

namespace {

// The pay month as headings name it, without their blanks.
std::string JobPeriod(const core::DataModel& m) {
  std::string text =
      period::PeriodText(m.CurYear, m.CurMonth, period::SpansTwoMonths(m.ClosingDay));
  // Removes inner blanks as well, so the month stays one word between the blanks that separate the
  // name's parts.
  std::erase(text, ' ');
  return text;
}

std::string WithoutEdgeBlanks(const std::string& s) {
  // Text made up of blanks gives an empty string, which PersonJobName skips, leaving no double
  // blank in the name.
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string PersonJobName(const core::DataModel& m, const std::string& what,
                          const std::string& employeeNumber, const std::string& name) {
  std::string job = what + " " + JobPeriod(m);
  for (const std::string& part : {WithoutEdgeBlanks(employeeNumber), WithoutEdgeBlanks(name)})
    if (!part.empty()) job += " " + part;
  return job;
}

std::string BatchJobName(const core::DataModel& m, const std::string& what, int people) {
  return what + " " + JobPeriod(m) + " (" + std::to_string(people) + "名)";
}

}  // namespace timecard
