/*
 * Converts remarks between typed text and their one-line stored form, and finds the hourly wage in
 * force on a date. WageOnDate is a single lookup through a temporary WageDays, which turns the
 * start dates into day numbers before searching them.
 */
#include "core/records/StaffRecord.h"

#include "core/Holidays.h"

namespace core {
namespace {

constexpr std::string_view kStoredCr = "∨";
constexpr std::string_view kStoredLf = "∧";
constexpr std::string_view kWideComma = "，";
constexpr std::string_view kIdeographicComma = "、";

}  // namespace

std::string RemarkToStored(std::string_view typed) {
  std::string out;
  out.reserve(typed.size());
  for (size_t i = 0; i < typed.size();) {
    if (typed[i] == '\r') {
      out += kStoredCr;
      ++i;
    } else if (typed[i] == '\n') {
      out += kStoredLf;
      ++i;
    } else if (typed[i] == ',') {
      out += kIdeographicComma;
      ++i;
    } else if (typed.compare(i, kWideComma.size(), kWideComma) == 0) {
      out += kIdeographicComma;
      i += kWideComma.size();
    } else {
      out += typed[i++];
    }
  }
  return out;
}

// Commas do not come back: "a,b" is stored as "a、b" and read as that.
std::string RemarkFromStored(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (size_t i = 0; i < stored.size();) {
    if (stored.compare(i, kStoredCr.size(), kStoredCr) == 0) {
      out += '\r';
      i += kStoredCr.size();
    } else if (stored.compare(i, kStoredLf.size(), kStoredLf) == 0) {
      out += '\n';
      i += kStoredLf.size();
    } else {
      out += stored[i++];
    }
  }
  return out;
}

float WageOnDate(const std::vector<WageEntry>& history, int year, int month, int day) {
  return WageDays(history).On(DayNumberOf(year, month, day));
}

// The history is held by reference, so it must outlive this object and stay unchanged, because
// starts_ matches it by index.
WageDays::WageDays(const std::vector<WageEntry>& history) : history_(history) {
  starts_.reserve(history.size());
  for (const WageEntry& e : history) starts_.push_back(DayNumberOf(e.WageYear, e.WageMonth, e.WageDay));
}

float WageDays::On(int32_t dayNumber) const {
  // Searching from the end lets the later of two equal starts win. With starts 100, 200 and 300,
  // day 250 takes the second entry and day 50 gives 0.
  for (size_t i = starts_.size(); i-- > 0;)
    if (starts_[i] <= dayNumber) return history_[i].WageHourly;
  return 0;
}

}  // namespace core
