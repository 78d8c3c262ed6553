#pragma once
// The small shared procedures most screens call.
#include <string>
#include <string_view>

#include "core/DataModel.h"
#include "core/FileResult.h"

namespace core {

int DaysInMonth(int year, int month);
// Keeps n - 1 decimal places and rounds up from 0.45 of the last kept unit
// (the pay calculations' rounding). n = 0 gives 0: a screen that lets the
// user choose n tells kRoundDigitsText itself.
float RoundHalfUp(float value, int n);
inline constexpr const char* kRoundDigitsText = "桁数は1以上にして下さい";
std::string StripCommas(std::string_view text);
std::string StripCommasAndBackslashes(std::string_view text);
// Write CsvText or ZenginText to DataPath, CP932, followed by CR LF.
FileResult WriteCsvText(const StoreState& s);
FileResult WriteZenginText(const StoreState& s);

}  // namespace core
