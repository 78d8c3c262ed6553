// Turns the official monthly withholding table (column 乙) into tax.csv, the
// table the program looks amounts up in.
//
//   taxtable_convert <official.csv> <tax.csv>
//
// The official file has the header lower_limit_yen,tax_yen,rate_over_lower_limit
// and one row per band of amounts, from its lower limit up to the next row's.
// A band with a rate is a formula (tax + rate x the amount above the lower
// limit, cut to the yen); it becomes a row wherever that tax changes, so
// that every amount gets the table's tax to the yen. tax.csv covers the
// amounts the program looks up, 88,000 to 1,009,999 yen: a row count, then
// one "upper bound (exclusive),tax" row per line, CR LF.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int64_t kFrom = 88'000;
constexpr int64_t kUntil = 1'010'000;

struct Rate {  // an exact decimal fraction: num / den
  int64_t num = 0;
  int64_t den = 1;
};

struct Band {
  int64_t lower = 0;
  int64_t tax = 0;
  std::optional<Rate> rate;
};

// Amounts and taxes are Longs in the program; a rate is a fraction of the
// amount. Longer numbers are refused before they can overflow.
constexpr size_t kMaxWholeDigits = 10;
constexpr size_t kMaxRateWholeDigits = 2;
constexpr size_t kMaxRateFractionDigits = 9;
constexpr int64_t kLongMax = INT32_MAX;

bool ParseWhole(const std::string& text, int64_t& out, size_t maxDigits = kMaxWholeDigits) {
  if (text.empty() || text.size() > maxDigits) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// "0.4084" as 4084 / 10000, so no binary fraction shifts a yen.
bool ParseRate(const std::string& text, Rate& out) {
  const size_t dot = text.find('.');
  const std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
  const std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
  int64_t w = 0;
  int64_t f = 0;
  if (!ParseWhole(whole.empty() ? "0" : whole, w, kMaxRateWholeDigits)) return false;
  if (!frac.empty() && !ParseWhole(frac, f, kMaxRateFractionDigits)) return false;
  int64_t den = 1;
  for (size_t i = 0; i < frac.size(); ++i) den *= 10;
  out = Rate{w * den + f, den};
  return true;
}

std::vector<std::string> SplitCells(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::vector<std::string> cells;
  std::stringstream ss(line);
  std::string cell;
  while (std::getline(ss, cell, ',')) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

bool ReadBands(const char* path, std::vector<Band>& bands) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot open " << path << "\n";
    return false;
  }
  std::string line;
  std::getline(in, line);  // header
  int lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    const auto cells = SplitCells(line);
    if (cells.empty() || (cells.size() == 1 && cells[0].empty())) continue;
    Band b;
    if (cells.size() < 2 || !ParseWhole(cells[0], b.lower) || !ParseWhole(cells[1], b.tax)) {
      std::cerr << path << ":" << lineNo << ": not a table row\n";
      return false;
    }
    if (b.lower > kLongMax || b.tax > kLongMax) {
      std::cerr << path << ":" << lineNo << ": an amount or tax above " << kLongMax << " yen\n";
      return false;
    }
    if (cells.size() >= 3 && !cells[2].empty()) {
      Rate r;
      if (!ParseRate(cells[2], r)) {
        std::cerr << path << ":" << lineNo << ": bad rate\n";
        return false;
      }
      b.rate = r;
    }
    if (!bands.empty() && b.lower <= bands.back().lower) {
      std::cerr << path << ":" << lineNo << ": rows out of order\n";
      return false;
    }
    bands.push_back(b);
  }
  return !bands.empty();
}

struct Row {
  int64_t bound;
  int64_t tax;
};

std::vector<Row> BuildRows(const std::vector<Band>& bands) {
  std::vector<Row> rows;
  for (size_t i = 0; i < bands.size(); ++i) {
    const Band& b = bands[i];
    const int64_t next = i + 1 < bands.size() ? bands[i + 1].lower : INT64_MAX;
    const int64_t from = std::max(b.lower, kFrom);
    const int64_t until = std::min(next, kUntil);
    if (from >= until) continue;
    if (!b.rate) {
      rows.push_back({until, b.tax});
      continue;
    }
    const auto taxOf = [&](int64_t a) { return b.tax + (a - b.lower) * b.rate->num / b.rate->den; };
    for (int64_t a = from; a < until;) {
      const int64_t tax = taxOf(a);
      // The first amount above `a` whose tax is higher: the excess at which
      // the cut product reaches tax + 1, rounded up. A rate of 0 keeps the
      // tax to the band's end.
      int64_t bound = until;
      if (b.rate->num > 0) {
        const int64_t excess = ((tax - b.tax + 1) * b.rate->den + b.rate->num - 1) / b.rate->num;
        bound = std::min(b.lower + excess, until);
      }
      rows.push_back({bound, tax});
      a = bound;
    }
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: taxtable_convert <official.csv> <tax.csv>\n";
    return 2;
  }
  std::vector<Band> bands;
  if (!ReadBands(argv[1], bands)) return 1;
  if (bands.front().lower > kFrom) {
    std::cerr << "the table starts above " << kFrom << " yen\n";
    return 1;
  }
  const std::vector<Row> rows = BuildRows(bands);
  if (rows.empty() || rows.back().bound != kUntil || rows.size() > INT32_MAX) {
    std::cerr << "the table does not cover " << kFrom << " to " << kUntil - 1 << " yen\n";
    return 1;
  }
  // The program reads each tax as a Long and calls a larger one damaged.
  for (const Row& r : rows)
    if (r.tax > kLongMax) {
      std::cerr << "the tax below " << r.bound << " yen exceeds " << kLongMax << " yen\n";
      return 1;
    }
  // Appended in place: a steep rate gives a row per yen, near a million.
  std::string out = std::to_string(rows.size()) + "\r\n";
  out.reserve(out.size() + rows.size() * 18);
  const auto append = [&out](int64_t v, const char* end) {
    char buf[24];
    out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf));
    out += end;
  };
  for (const Row& r : rows) {
    append(r.bound, ",");
    append(r.tax, "\r\n");
  }
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out;
  file.close();
  if (!file) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  std::cout << rows.size() << " rows written to " << argv[2] << "\n";
  return 0;
}
