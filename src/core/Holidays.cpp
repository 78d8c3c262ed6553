/*
 * Turns dates into day numbers and back, reads dates from loosely typed values, and names Japanese
 * holidays from 1873 on. The holiday lookup validates the date, then tries the holidays fixed by
 * that year's calendar, then the substitute day, then the day between two holidays; the last two
 * are worked out by asking the first about neighbouring days. All weekday and neighbour arithmetic
 * goes through a day count, so month and year ends need no special care. Nothing is cached or
 * shared between calls.
 */
#include "core/Holidays.h"

#include <charconv>
#include <cmath>

#include "core/Helpers.h"

namespace core {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as the end of the previous year, which puts the leap day last and
  // keeps the month formula regular.
  y -= m <= 2;
  // Subtracting 399 first makes the division round down for negative years, so yoe stays within 0
  // to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 March gives 0, and 1 April gives (153 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days; 719468 is the distance from 1 March of year 0 to
  // 1970-01-01.
  return era * 146097 + doe - 719468;
}

// 1970-01-01 therefore has day number 25569. DayNumberOf subtracts this constant and
// FromDayNumberWhole adds it.
constexpr int64_t kDayZeroFrom1970 = -25569;  // 1899-12-30

// The inverse of DaysFromCivil, using the same years that begin in March.
YearMonthDay CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365; the last term keeps the final day of an era,
  // 146096, in year 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March as 0, so 9 is December and 10 becomes January, which belongs to the next
  // calendar year.
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// yyyymmdd as a comparable number.
constexpr int Key(int y, int m, int d) {
  // Keys sort in date order because month and day together stay below 10000, so periods can be
  // compared as plain integers.
  return y * 10000 + m * 100 + d;
}

constexpr int kSunday = 1;
constexpr int kMonday = 2;

// The law of 1948-07-20 replaced the old holidays.
constexpr int kHolidayLaw = Key(1948, 7, 20);

bool IsNthMonday(int y, int m, int d, int n) {
  // Days 1 to 7 hold the first Monday, 8 to 14 the second, 15 to 21 the third.
  return WeekdayOf(y, m, d) == kMonday && (d - 1) / 7 + 1 == n;
}

// The day of month of an equinox by the formula of each period, in exact
// decimal arithmetic (millionths); 0 when the year lies outside it.
int EquinoxDayOfMonth(int year, bool vernal) {
  int64_t c = 0;
  int64_t quarters = 0;
  if (year >= 1980 && year <= 2099) {
    c = vernal ? 20843100 : 23248800;
    quarters = (year - 1980) / 4;
  } else if (year >= 1900 && year <= 1979) {
    c = vernal ? 20835700 : 23258800;
    quarters = (year - 1983) / 4;  // truncated toward zero, as the formula has it
  } else {
    return 0;
  }
  // For the vernal equinox of 2024: 20843100 + 242194 * 44 - 11 * 1000000 = 20499636, which gives
  // the 20th.
  const int64_t v = c + 242194LL * (year - 1980) - quarters * 1000000LL;
  return static_cast<int>(v / 1000000);
}

// The name of a holiday fixed by the calendar of that year, without the
// substitute and sandwiched days.
std::string NamedHoliday(int y, int m, int d) {
  const int key = Key(y, m, d);
  // False before the law took effect, so most older holidays end here and the newer ones begin; 3
  // November changes its name this way between 1947 and 1948.
  const bool law = key >= kHolidayLaw;
  switch (m) {
    case 1:
      if (d == 1 && law) return "元日";
      if (d == 3 && key >= Key(1873, 10, 14) && !law) return "元始祭";
      if (d == 5 && key >= Key(1873, 10, 14) && !law) return "新年宴會";
      if (y >= 2000 && IsNthMonday(y, m, d, 2)) return "成人の日";
      if (d == 15 && law && y < 2000) return "成人の日";
      if (d == 30 && key >= Key(1873, 10, 14) && key < Key(1912, 9, 3)) return "孝明天皇祭";
      break;
    case 2:
      if (d == 11 && key >= Key(1966, 6, 25)) return "建国記念の日";
      if (d == 11 && key >= Key(1873, 10, 14) && !law) return "紀元節";
      if (d == 23 && y >= 2020) return "天皇誕生日";
      if (key == Key(1989, 2, 24)) return "大喪の礼";
      break;
    case 3:
      // Outside 1900 to 2099 the equinox day is 0, which matches no day, so those years get no
      // equinox holiday.
      if (law && d == EquinoxDayOfMonth(y, true)) return "春分の日";
      break;
    case 4:
      if (d == 3 && key >= Key(1873, 10, 14) && !law) return "神武天皇祭";
      if (key == Key(1959, 4, 10)) return "明仁親王結婚の儀";
      if (d == 29) {
        // Tested from the newest period to the oldest, so the first match is the name in force:
        // 1988 falls through to the law of 1948, 1989 stops one line earlier.
        if (y >= 2007) return "昭和の日";
        if (key >= Key(1989, 2, 17)) return "みどりの日";
        if (law) return "天皇誕生日";
        if (key >= Key(1927, 3, 3)) return "天長節";
      }
      break;
    case 5:
      if (key == Key(2019, 5, 1)) return "天皇の即位の日";
      if (d == 3 && law) return "憲法記念日";
      if (d == 4 && y >= 2007) return "みどりの日";
      if (d == 5 && law) return "こどもの日";
      break;
    case 6:
      if (key == Key(1993, 6, 9)) return "徳仁親王結婚の儀";
      break;
    case 7:
      // The holidays moved for the Tokyo Olympics have fixed days in 2020 and 2021. These branches
      // must come before the Monday rule, which would otherwise apply to both years too.
      if (y == 2020) {
        if (d == 23) return "海の日";
        if (d == 24) return "スポーツの日";
      } else if (y == 2021) {
        if (d == 22) return "海の日";
        if (d == 23) return "スポーツの日";
      } else if (y >= 2003) {
        if (IsNthMonday(y, m, d, 3)) return "海の日";
      } else if (d == 20 && y >= 1996) {
        return "海の日";
      }
      if (d == 30 && key >= Key(1912, 9, 3) && key < Key(1927, 3, 3)) return "明治天皇祭";
      break;
    case 8:
      if (y == 2020) {
        if (d == 10) return "山の日";
      } else if (y == 2021) {
        if (d == 8) return "山の日";
      } else if (d == 11 && y >= 2016) {
        return "山の日";
      }
      if (d == 31 && key >= Key(1912, 9, 3) && key < Key(1927, 3, 3)) return "天長節";
      break;
    case 9:
      if (y >= 2003) {
        if (IsNthMonday(y, m, d, 3)) return "敬老の日";
      } else if (d == 15 && key >= Key(1966, 6, 25)) {
        return "敬老の日";
      }
      if (d == 17 && key >= Key(1873, 10, 14) && key < Key(1879, 7, 5)) return "神嘗祭";
      if (law && d == EquinoxDayOfMonth(y, false)) return "秋分の日";
      break;
    case 10:
      if (key == Key(2019, 10, 22)) return "即位礼正殿の儀";
      // 2020 and 2021 enter this branch and match nothing, because their sports day is in July;
      // without them here the next branch would give them one in October.
      if (y >= 2022 || y == 2020 || y == 2021) {
        if (y >= 2022 && IsNthMonday(y, m, d, 2)) return "スポーツの日";
      } else if (y >= 2000) {
        if (IsNthMonday(y, m, d, 2)) return "体育の日";
      } else if (d == 10 && key >= Key(1966, 6, 25)) {
        return "体育の日";
      }
      if (d == 17 && key >= Key(1879, 7, 5) && !law) return "神嘗祭";
      if (d == 31 && key >= Key(1913, 7, 16) && key < Key(1927, 3, 3)) return "天長節祝日";
      break;
    case 11:
      if (d == 3) {
        if (law) return "文化の日";
        if (key >= Key(1927, 3, 3)) return "明治節";
        if (key >= Key(1873, 10, 14) && key < Key(1912, 9, 3)) return "天長節";
      }
      if (key == Key(1915, 11, 10) || key == Key(1928, 11, 10)) return "即位ノ禮";
      if (key == Key(1990, 11, 12)) return "即位礼正殿の儀";
      if (key == Key(1915, 11, 14) || key == Key(1928, 11, 14)) return "大嘗祭";
      if (key == Key(1915, 11, 16) || key == Key(1928, 11, 16)) return "即位禮及大嘗祭後大饗第一日";
      if (d == 23) {
        if (law) return "勤労感謝の日";
        if (key >= Key(1873, 10, 14)) return "新嘗祭";
      }
      break;
    case 12:
      // 2019 has no such birthday holiday: this one ends in 2018 and the one on 23 February starts
      // in 2020.
      if (d == 23 && y >= 1989 && y <= 2018) return "天皇誕生日";
      if (d == 25 && key >= Key(1927, 3, 3) && !law) return "大正天皇祭";
      break;
    default:
      break;
  }
  return "";
}

YearMonthDay AddDays(int y, int m, int d, int delta) {
  return CivilFromDays(DaysFromCivil(y, m, d) + delta);
}

bool IsNamed(const YearMonthDay& t) {
  return !NamedHoliday(t.Year, t.Month, t.Day).empty();
}

// 振替休日: until 2006 the Monday after a Sunday holiday; from 2007 the first
// day after a Sunday holiday that is no holiday itself.
bool IsSubstituteHoliday(int y, int m, int d) {
  const int key = Key(y, m, d);
  if (key < Key(1973, 4, 12)) return false;
  if (key < Key(2007, 1, 1)) {
    // For example, 1973-04-30 is a Monday after the holiday of Sunday 29 April.
    if (WeekdayOf(y, m, d) != kMonday) return false;
    return IsNamed(AddDays(y, m, d, -1));
  }
  // Walks back through an unbroken run of holidays until it meets a Sunday. For 2009-05-06 it
  // passes the 5th and 4th and finds Sunday the 3rd. The day itself is not tested for a name, so
  // the caller must do that first.
  for (int back = 1; back <= 7; ++back) {
    const YearMonthDay t = AddDays(y, m, d, -back);
    if (!IsNamed(t)) return false;
    if (WeekdayOf(t.Year, t.Month, t.Day) == kSunday) return true;
  }
  return false;
}

// 国民の休日: a day between two holidays (until 2006 not on a Sunday).
bool IsSandwichedDay(int y, int m, int d) {
  const int key = Key(y, m, d);
  if (key < Key(1985, 12, 27)) return false;
  if (key < Key(2007, 1, 1) && WeekdayOf(y, m, d) == kSunday) return false;
  // Only named holidays count as neighbours, not substitute days. 2009-09-22 qualifies, lying
  // between the third Monday, the 21st, and the equinox on the 23rd.
  return IsNamed(AddDays(y, m, d, -1)) && IsNamed(AddDays(y, m, d, 1));
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<YearMonthDay> FromDigits(double value) {
  // NaN and infinities are refused before the conversion to an integer, which is undefined for
  // them.
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  if (whole < 1000000 || whole > 99991231) return std::nullopt;
  const auto v = static_cast<int64_t>(whole);
  // 20070607 splits into 2007, 6 and 7.
  const YearMonthDay t{static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100),
                       static_cast<int>(v % 100)};
  if (t.Year < 100 || !IsValidDate(t.Year, t.Month, t.Day)) return std::nullopt;
  return t;
}

// Reads a date text from left to right, each character once, so that no
// text, however long or whatever it holds, takes longer than its length.
class DateTextReader {
 public:
  explicit DateTextReader(std::string_view text) : rest_(text) {}

  // "2007/6/7", "2007-6-7", "2007年6月7日" and their mixtures: 1 to 4 digits
  // of the year, 1 or 2 of the month and of the day, blanks around every
  // part, 日 at the end or not. Nothing when the text has another shape.
  std::optional<YearMonthDay> Shape() {
    YearMonthDay t;
    SkipBlanks();
    if (!Number(4, t.Year)) return std::nullopt;
    SkipBlanks();
    if (!Take("/") && !Take("-") && !Take("年")) return std::nullopt;
    SkipBlanks();
    if (!Number(2, t.Month)) return std::nullopt;
    SkipBlanks();
    if (!Take("/") && !Take("-") && !Take("月")) return std::nullopt;
    SkipBlanks();
    if (!Number(2, t.Day)) return std::nullopt;
    SkipBlanks();
    // The result is ignored because the closing character is optional; anything still left after
    // it makes the whole text fail.
    Take("日");
    SkipBlanks();
    if (!rest_.empty()) return std::nullopt;
    return t;
  }

 private:
  // The blanks of the C locale: space, tab, line feed, vertical tab, form
  // feed and carriage return.
  void SkipBlanks() {
    while (!rest_.empty() &&
           (rest_.front() == ' ' || (rest_.front() >= '\t' && rest_.front() <= '\r')))
      rest_.remove_prefix(1);
  }

  bool Take(std::string_view word) {
    if (!rest_.starts_with(word)) return false;
    rest_.remove_prefix(word.size());
    return true;
  }

  // A run of 1 to `most` digits; a longer run is no number of the shape.
  bool Number(size_t most, int& value) {
    size_t n = 0;
    while (n < rest_.size() && rest_[n] >= '0' && rest_[n] <= '9') ++n;
    // Fails without consuming anything, so a five-digit year is refused rather than cut to four
    // digits.
    if (n == 0 || n > most) return false;
    value = 0;
    for (size_t i = 0; i < n; ++i) value = value * 10 + (rest_[i] - '0');
    rest_.remove_prefix(n);
    return true;
  }

  std::string_view rest_;
};

std::optional<YearMonthDay> FromText(const std::string& text) {
  if (const auto t = DateTextReader(text).Shape()) {
    // A text with the shape of a date but no such day, such as "2007/2/30", is refused here and
    // not tried as plain digits.
    if (IsValidDate(t->Year, t->Month, t->Day)) return t;
    return std::nullopt;
  }
  std::string_view s(text);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  std::string_view digits = s;
  if (const size_t dot = s.find('.'); dot != std::string_view::npos) {
    digits = s.substr(0, dot);
    // Decimals must be digits but are then dropped: "20070607.25" reads as 20070607, and a bare
    // final point is accepted.
    if (dot + 1 < s.size() && !AllDigits(s.substr(dot + 1))) return std::nullopt;
  }
  // Twelve digits fit a double exactly and leave room for leading zeros; FromDigits still refuses
  // values above 99991231.
  if (!AllDigits(digits) || digits.size() > 12) return std::nullopt;
  return FromDigits(std::stod(std::string(digits)));
}

}  // namespace

int32_t DayNumberOf(int year, int month, int day) {
  // Month and day may run past their ranges and carry over: month 14 of 2007 is February 2008, and
  // day 0 is the last day of the month before.
  const int64_t months = int64_t{year} * 12 + (month - 1);
  const int64_t y = (months >= 0 ? months : months - 11) / 12;
  const int64_t m = months - y * 12 + 1;
  return static_cast<int32_t>(DaysFromCivil(y, m, 1) + (day - 1) - kDayZeroFrom1970);
}

YearMonthDay FromDayNumberWhole(double dayNumber) {
  // Day 0 is 1899-12-30. The fraction is cut toward zero, also for negative numbers.
  return CivilFromDays(static_cast<int64_t>(std::trunc(dayNumber)) + kDayZeroFrom1970);
}

bool IsValidDate(int year, int month, int day) {
  // The month is checked before DaysInMonth is called, since that returns 31 for a month that does
  // not exist.
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

int WeekdayOf(int year, int month, int day) {
  const int64_t n = DayNumberOf(year, month, day);
  // Day 1, 1899-12-31, was a Sunday and gives 1; Saturday gives 7. The second modulo keeps days
  // before it in range. 2007-06-07 is day 39240 and gives 5, a Thursday.
  return static_cast<int>(((n - 1) % 7 + 7) % 7) + 1;
}

std::string WeekdayChar(int year, int month, int day) {
  static constexpr const char* kNames[] = {"日", "月", "火", "水", "木", "金", "土"};
  return kNames[WeekdayOf(year, month, day) - 1];
}

std::optional<YearMonthDay> ToDateOrNull(const DateArgument& value) {
  if (const auto* date = std::get_if<DateValue>(&value)) return FromDayNumberWhole(date->DayNumber);
  if (const auto* l = std::get_if<int32_t>(&value)) return FromDigits(*l);
  if (const auto* f = std::get_if<float>(&value)) return FromDigits(*f);
  if (const auto* v = std::get_if<double>(&value)) return FromDigits(*v);
  if (const auto* s = std::get_if<std::string>(&value)) return FromText(*s);
  return std::nullopt;  // nothing, a 16-bit Integer or a Boolean
}

double EquinoxDay(int year, int which) {
  // Only -1 asks for the vernal equinox; every other value gives the autumnal one.
  const bool vernal = which == -1;
  const int day = EquinoxDayOfMonth(year, vernal);
  if (day == 0) return 0;
  return DayNumberOf(year, vernal ? 3 : 9, day);
}

std::string HolidayName(int year, int month, int day) {
  // Needed first because the day arithmetic would quietly carry 30 February into March.
  if (!IsValidDate(year, month, day)) return "";
  std::string name = NamedHoliday(year, month, day);
  if (!name.empty()) return name;
  // Tested before the sandwiched day because both can hold: Monday 1987-05-04 follows a Sunday
  // holiday and also lies between two holidays, and it takes the substitute name.
  if (IsSubstituteHoliday(year, month, day)) return "振替休日";
  if (IsSandwichedDay(year, month, day)) return "国民の休日";
  return "";
}

std::string HolidayName(const DateArgument& value) {
  const auto date = ToDateOrNull(value);
  // A value that is no date gives the same empty text as an ordinary day.
  if (!date) return "";
  return HolidayName(date->Year, date->Month, date->Day);
}

}  // namespace core
