#pragma once
// The names of the print jobs of a person's or a month's pay pages, our own
// wording: the print queue and a PDF's title show them.
#include <string>

#include "core/DataModel.h"

namespace timecard {

// What the second-method timecard's job is named after (its button's caption
// without 印刷).
inline constexpr const char* kSecondMethodJob = "第2方式タイムカード";

// The name of a print job in the print queue and a PDF's title (the page's
// own heading stays as it is): what the print holds and its pay month, then
// whose it is, by employee number and name, or without an employee number
// by name alone: "給料明細 2007年4月～5月 0012 山田".
std::string PersonJobName(const core::DataModel& m, const std::string& what,
                          const std::string& employeeNumber, const std::string& name);
// The same for a print of several people's pages: how many people
// ("給料明細 2007年4月～5月 (5名)").
std::string BatchJobName(const core::DataModel& m, const std::string& what, int people);

}  // namespace timecard
