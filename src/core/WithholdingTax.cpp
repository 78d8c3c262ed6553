#include "core/WithholdingTax.h"

#include "core/Paths.h"
#include "core/SeqFile.h"

namespace core {
namespace {

constexpr int32_t kTableFrom = 88'000;
constexpr int32_t kTableUntil = 1'010'000;  // first amount no longer looked up
constexpr int32_t kTaxAtTableUntil = 367'400;

// The table: a row count, then rows of (upper bound, exclusive; tax) in
// ascending order. The first row whose bound lies above the amount gives the
// tax; a table that breaks off before such a row is damaged.
FileResult LookUp(int32_t amount, int32_t& tax) {
  SeqReader r;
  const FileResult opened = r.Open(ProgramFolder() / kTaxTableFile);
  if (opened != FileResult::Ok) return opened;
  int16_t rows = 0;
  if (!r.Read(rows) || rows < 0) return FileResult::Damaged;
  for (int16_t i = 0; i < rows; ++i) {
    int32_t bound = 0;
    int32_t rowTax = 0;
    if (!r.ReadAll(bound, rowTax)) return FileResult::Damaged;
    if (bound > amount) {
      tax = rowTax;
      return FileResult::Ok;
    }
  }
  tax = 0;
  return FileResult::Ok;
}

}  // namespace

FileResult WithholdingTax(int32_t amount, int32_t& tax) {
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
    return LookUp(amount, tax);
  }
  return FileResult::Ok;
}

}  // namespace core
