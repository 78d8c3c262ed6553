#include "core/FileBounds.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

namespace core {
namespace {

constexpr uint64_t kKiB = 1024;
constexpr uint64_t kMiB = 1024 * kKiB;

// A value's line is at most 24 bytes for a number ("-1.23456789012345E+300"
// and CR LF) and, taken generously, 258 for a text (255 bytes in quotes).
// Each bound is about four times the largest file, rounded up.
struct Kind {
  const char* Name;
  uint64_t Largest;
};

// Files of a fixed name.
constexpr Kind kNamed[] = {
    // 1,001 people of about 110 texts and 150 numbers each (wage steps
    // included): some 32 MB.
    {"meibo.dat", 128 * kMiB},
    // 51 prefectures of 51 cities of 81 towns, a name and a number each: some
    // 20 MB with names of 64 bytes.
    {"sitem.dat", 128 * kMiB},
    // 301 departments of about 40 texts and 20 numbers: some 3.2 MB.
    {"rozive.dat", 16 * kMiB},
    // 2,001 shift kinds of 2 texts and 10 numbers: some 1.3 MB.
    {"kinmu.dat", 8 * kMiB},
    // 51 banks of 51 branches, a name and 4 numbers each: some 0.9 MB.
    {"gkitem.dat", 4 * kMiB},
    // The management entries of 301 departments, a few texts each.
    {"kanri.dat", 4 * kMiB},
    // 50 employment types; the time bands (31 slots of a few tables and 6
    // names); the break table; the transfer-fee table (6 x 41 numbers).
    {"jpt.dat", 1 * kMiB},
    {"jikan.dat", 1 * kMiB},
    {"kkjikan.dat", 1 * kMiB},
    {"fkts.dat", 1 * kMiB},
    // A handful of values each.
    {"kyday.dat", 64 * kKiB},
    {"simebi.dat", 64 * kKiB},
    {"ttid.dat", 64 * kKiB},
    {"kore.dat", 64 * kKiB},
    {"opt.dat", 64 * kKiB},
    {"abc.dat", 64 * kKiB},
    {"passw.dat", 64 * kKiB},
    {"login.dat", 64 * kKiB},
    {"tcdt.dat", 64 * kKiB},
    {"fcset.dat", 64 * kKiB},
    {"deptrename.dat", 64 * kKiB},
};

// Month files: a prefix, the year and month in digits, ".dat".
constexpr Kind kMonthly[] = {
    // 1,001 roster rows of 31 days of 35 values of at most 13 bytes: some 14 MB.
    {"vem", 64 * kMiB},
    // 1,001 records of about 340 numbers: some 8.2 MB.
    {"kkd", 64 * kMiB},
    // A month's stamps: 1,001 people, 31 days, 4 stamps a day (in, out, back,
    // leave) of 6 values in at most 72 bytes: some 8.9 MB.
    {"kiroku", 64 * kMiB},
    // 31 day flags and one more value.
    {"mt", 64 * kKiB},
};

// The confirmed-transfer file, year and month then "kt.dat": 1,001 records
// of 6 numbers, some 0.15 MB.
constexpr uint64_t kTransferLargest = 1 * kMiB;

constexpr uint64_t kLargestOfAll = 128 * kMiB;

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The bound of a file of the program's own kind; nothing for any other name.
std::optional<uint64_t> LargestOfKind(std::string_view fileName) {
  std::string name(fileName);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Kind& k : kNamed)
    if (name == k.Name) return k.Largest;
  const std::string_view ext = ".dat";
  if (name.size() > ext.size() && name.ends_with(ext)) {
    const std::string_view stem = std::string_view(name).substr(0, name.size() - ext.size());
    for (const Kind& k : kMonthly) {
      const std::string_view prefix = k.Name;
      if (stem.starts_with(prefix) && AllDigits(stem.substr(prefix.size()))) return k.Largest;
    }
    if (stem.ends_with("kt") && AllDigits(stem.substr(0, stem.size() - 2))) return kTransferLargest;
  }
  return std::nullopt;
}

}  // namespace

uint64_t LargestFileSize(std::string_view fileName) {
  return LargestOfKind(fileName).value_or(kLargestOfAll);
}

uint64_t LargestCopiedSize(std::string_view fileName) {
  return LargestOfKind(fileName).value_or(UINT64_MAX);
}

bool IsProgramFileName(std::string_view fileName) {
  return LargestOfKind(fileName).has_value();
}

}  // namespace core
