#pragma once
// The range of a number field of a data file: the figures the program can
// write into it. Its reader takes a figure outside the range (INF and NaN
// are outside every range) as damage, and its writer writes none, so the two
// share one bound a field, written beside the field.
namespace core {

struct FieldBound {
  double Least;
  double Most;
  // False for NaN, which compares with nothing.
  constexpr bool Holds(double v) const { return v >= Least && v <= Most; }
};

// From -most to most.
constexpr FieldBound Symmetric(double most) {
  return {-most, most};
}

// A time that boxes of whole hours and whole minutes give (TimeValue of two
// Integers), as a fraction of a day: at most 32,768 hours and 32,768 minutes
// either way, some 1,388 days, and a minute more for the fifteen digits the
// file keeps of it. Its minutes (as the pay and the clock round them) then
// fit a Long many times over.
inline constexpr double kMostTypedMinutes = 32768.0 * 60 + 32768 + 1;
inline constexpr FieldBound kTypedTimeBound = Symmetric(kMostTypedMinutes / 1440);

// A date of the old runtime: the day numbers of the years 100 to 9999.
inline constexpr FieldBound kDayNumberBound = {-657434, 2958466};

}  // namespace core
