#pragma once
// The text forms of durations that the screens, lists and prints show.
#include <cstdint>
#include <string>

namespace pay {

enum class DurationStyle {
  SignedColonSigned,          // " 8: 5", " 31: 30" (timecard labels, yearly lists)
  PlainColonPlain,            // "8:5" (confirmed pay, timecard CSV)
  PlainColonSpaceTwoDigits,   // "123: 05" (pay list)
  SignedColonSpaceTwoDigits,  // " 160: 30" (daily list)
  SignedColonTwoDigits,       // " 36:05" (daily list print)
  HoursMinutesJapanese,       // "8時間30分", "8時間05分"
};

// A stored duration (a fraction of a day, as files and confirmed pay hold
// it) in whole minutes, taken to the nearest second first as the time
// formatter does: 0.99999 is 23:59, 0.999995 is 24:00. The engine's own
// durations are whole minutes already; this is for stored values only.
int64_t StoredDurationMinutes(double dayFraction);

// A duration in whole minutes; the hours run past 24.
std::string DurationText(int64_t minutes, DurationStyle style);
// Decimal hours: the hours plus the minutes as hundredths cut down (20 minutes
// give .33), as the plain text of the number ("8.5", ".08").
std::string DecimalHoursText(int64_t minutes);
double DecimalHours(int64_t minutes);

// An amount of the pay lists (yen, days): the general number text of the
// list below 10,000,000 (seven significant digits, "0" for nothing, a value
// below 1 with its leading 0: "0.5"), whole digits from there on
// ("90000000", never "9E+07").
std::string AmountText(double value);

}  // namespace pay
