#pragma once
// The Japanese public holidays by the law in force on each date, and the
// calendar arithmetic on day numbers (days since 1899-12-30) they need.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace core {

struct YearMonthDay {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  bool operator==(const YearMonthDay&) const = default;
};

// Day numbers of the old runtime, whole days only. Months and days out of
// range roll over into the next or previous month (13/1 is January of the
// next year, 3/0 the last day of February), as DateSerial does.
int32_t DayNumberOf(int year, int month, int day);
YearMonthDay FromDayNumberWhole(double dayNumber);  // the fraction (time of day) is dropped
bool IsValidDate(int year, int month, int day);
// 1 Sunday .. 7 Saturday.
int WeekdayOf(int year, int month, int day);
// The one-character weekday the screens and prints show: "日" .. "土".
std::string WeekdayChar(int year, int month, int day);

// A Date value (a day number), as opposed to a plain number.
struct DateValue {
  double DayNumber = 0;
};
// What a caller may pass as "a date": nothing, a Date, a 16-bit Integer (never
// a date), a Long, a Single, a Double, a text or a Boolean (never a date).
using DateArgument =
    std::variant<std::monostate, DateValue, int16_t, int32_t, float, double, std::string, bool>;

// The date of `value`, or nothing: a Date without its time of day; a Long,
// Single or Double read as the digits yyyymmdd; a date text ("2007/6/7",
// "2007-6-7", "2007年6月7日") or a number text as before.
std::optional<YearMonthDay> ToDateOrNull(const DateArgument& value);

// The day of the vernal (which == -1) or autumnal (any other value) equinox
// of `year` as a day number; 0 (the zero date) outside 1980..2099.
double EquinoxDay(int year, int which);

// The name of the public holiday on that date, or "".
std::string HolidayName(int year, int month, int day);
std::string HolidayName(const DateArgument& value);

}  // namespace core
