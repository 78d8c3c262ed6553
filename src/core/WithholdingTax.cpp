#include "core/WithholdingTax.h"

#include <algorithm>
#include <climits>

#include "core/Paths.h"
#include "core/SeqFile.h"

namespace core {
namespace {

constexpr int32_t kTableFrom = 88'000;
constexpr int32_t kTableUntil = 1'010'000;  // first amount no longer looked up
constexpr int32_t kTaxAtTableUntil = 367'400;

bool Computed(int32_t amount, int32_t& tax) {
  // Whole yen throughout, so the percentages are exact, never a float's
  // nearest neighbour; every case below has a positive amount, where
  // truncation is rounding down.
  if (amount <= 0) {
    tax = 0;  // a refund is never withheld
  } else if (amount < kTableFrom) {
    tax = static_cast<int32_t>(int64_t{amount} * 3 / 100);
  } else if (amount >= kTableUntil) {
    tax = kTaxAtTableUntil + static_cast<int32_t>(int64_t{amount - kTableUntil} * 38 / 100);
  } else {
    return false;
  }
  return true;
}

}  // namespace

TaxTable LoadTaxTable(const std::filesystem::path& path) {
  TaxTable t;
  SeqReader r;
  t.State = r.Open(path);
  if (t.State != FileResult::Ok) return t;
  // A Long: the exact table has some 111,000 rows.
  int32_t rows = 0;
  if (!r.ReadCount(rows, INT32_MAX, 2)) {
    t.State = FileResult::Damaged;
    return t;
  }
  // A damaged count must not claim gigabytes before a row is read.
  constexpr int32_t kReserveAtMost = 200'000;
  t.Bounds.reserve(static_cast<size_t>(std::min(rows, kReserveAtMost)));
  t.Taxes.reserve(static_cast<size_t>(std::min(rows, kReserveAtMost)));
  int32_t highest = INT32_MIN;
  for (int32_t i = 0; i < rows; ++i) {
    int32_t bound = 0;
    int32_t tax = 0;
    // A negative tax would be withheld as a refund: the row is damaged.
    if (!r.ReadAll(bound, tax) || tax < 0) {
      t.State = FileResult::Damaged;
      break;
    }
    // The first row whose bound lies above an amount is the first whose
    // running largest bound does, whatever the order of the rows.
    highest = std::max(highest, bound);
    t.Bounds.push_back(highest);
    t.Taxes.push_back(tax);
  }
  return t;
}

TaxTable LoadProgramTaxTable() {
  return LoadTaxTable(ProgramFolder() / kTaxTableFile);
}

FileResult WithholdingTax(const TaxTable& table, int32_t amount, int32_t& tax) {
  if (Computed(amount, tax)) return FileResult::Ok;
  if (table.State == FileResult::Missing) return table.State;
  const auto row = std::upper_bound(table.Bounds.begin(), table.Bounds.end(), amount);
  if (row != table.Bounds.end()) {
    tax = table.Taxes[static_cast<size_t>(row - table.Bounds.begin())];
    return FileResult::Ok;
  }
  if (table.State != FileResult::Ok) return table.State;
  tax = 0;
  return FileResult::Ok;
}

FileResult WithholdingTax(int32_t amount, int32_t& tax) {
  if (Computed(amount, tax)) return FileResult::Ok;
  return WithholdingTax(LoadProgramTaxTable(), amount, tax);
}

}  // namespace core
