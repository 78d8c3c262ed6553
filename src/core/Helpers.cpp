/*
 * Shared calendar, rounding, text-cleaning and text-export helpers. They keep no state; the two
 * writers take both path and text from the StoreState they are given.
 */
#include "core/Helpers.h"

#include <cmath>

#include "core/Runtime.h"
#include "core/SeqFile.h"

namespace core {

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An impossible month gives 31 rather than an error, so callers that validate must check the
  // month themselves.
  if (month < 1 || month > 12) return 31;
  if (month == 2) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  return kDays[month - 1];
}

float RoundHalfUp(float value, int n) {
  if (n == 0) return 0;
  return static_cast<float>(RoundHalfUpDigits(value, n));
}

std::string StripCommas(std::string_view text) {
  constexpr std::string_view kWideComma = "\xEF\xBC\x8C";  // ，
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ',') {
      // Commas are dropped wherever they stand: "1,234" becomes "1234".
      ++i;
    } else if (text.substr(i, 3) == kWideComma) {
      // The full-width comma is three bytes in UTF-8 and is skipped as a unit.
      i += 3;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

std::string StripCommasAndBackslashes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ',' && c != '\\') out.push_back(c);
  return out;
}

FileResult WriteCsvText(const StoreState& s) {
  return WriteTextFile(s.DataPath, s.CsvText);
}
FileResult WriteZenginText(const StoreState& s) {
  return WriteTextFile(s.DataPath, s.ZenginText);
}

}  // namespace core
