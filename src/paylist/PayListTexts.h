#pragma once
// The text forms of the monthly pay list, its exports and the transfer
// sheets.
#include <cstdint>
#include <string>
#include <string_view>

namespace paylist {

// "\###,###": the bare yen sign for 0. Callers write it only where the rule
// says so (most items only for an amount above 0).
std::string MoneyText(double v);
// A typed amount text in the money format: empty stays empty, a text that is
// a number becomes "\###,###", any other text stays as typed.
std::string TypedMoneyText(std::string_view typed);

// The list's duration of whole minutes: " 7: 45", " 162: 00", " 0: 00".
std::string ListDuration(int64_t minutes);
// Decimal hours of whole minutes, hundredths cut down: 7.75, 0.33, 162.
std::string DecimalHoursText(int64_t minutes);
// Whole minutes as the fraction of a day a Single holds (the slip items).
float DayFraction(int64_t minutes);

// The first `chars` characters of a UTF-8 text, and the rest.
std::string FirstChars(std::string_view text, size_t chars);
std::string AfterChars(std::string_view text, size_t chars);

// Str of a whole number: a leading blank unless it is negative (" 2007").
std::string Str(int64_t v);

// The titles of the exports: period::PeriodCaption followed by these.
inline constexpr const char* kListTitleSuffix = "の給料一覧";
inline constexpr const char* kSlipTitleSuffix = "の給料明細一覧";
inline constexpr const char* kTransferTitleSuffix = "の給料振込み一覧";

}  // namespace paylist
