// The texts the program reads as numbers, codes and dates, fed any bytes:
// the leading number of a text (with an exponent), the narrowing of typed
// digits, the date texts of the holiday calendar, a bank code of the bank
// tables and the day of a calendar cell; each number read is shown again
// through the formats.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "NumberShown.h"
#include "OwnSeeds.h"
#include "core/Holidays.h"
#include "platform/Text.h"
#include "core/Runtime.h"
#include "platform/BankDatabase.h"
#include "settings/SettingsRules.h"

namespace {

void Numbers(const std::string& text) {
  const double v = core::Val(text);
  if (std::isnan(v)) std::abort();  // a text is a number or 0, never NaN
  fuzz::ShowNumber(v);
  (void)settings::FormatHours(v);
  const int day = settings::CalendarDayOf(text);
  if (day < 0 || day > 31) std::abort();
  (void)core::HolidayName(core::DateArgument{text});
  (void)core::ToDateOrNull(core::DateArgument{v});
  (void)platform::StoredCodeOf(text);
  (void)platform::CodeOfText(text, 4);
  (void)platform::CodeOfText(text, 3);
}

// Date texts a backtracking reader took seconds over: the parts of a date
// among thousands of blanks, with no day at the end to be found.
fuzz::Seeds SlowDateTexts() {
  const std::string tabs(1000, '\v');
  const std::string tail(8000, '\v');
  return {{"date-blanks-after-the-day", "1/1/1" + std::string(8000, ' ') + "x"},
          {"date-among-vertical-tabs", tabs + "50/" + tabs + "0/" + tabs + "1" + tail + "x"}};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(SlowDateTexts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Numbers(text);
  Numbers(platform::NarrowNumber(text));
  return 0;
}
