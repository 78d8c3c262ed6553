#pragma once
// The monthly withholding income tax of column 乙 (no dependants declaration).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/FileResult.h"

namespace core {

// The name of the table in the program's folder.
inline constexpr const char* kTaxTableFile = "tax.csv";

// tax.csv read once: a row count (a Long), then rows of (upper bound,
// exclusive; tax).
// A table that breaks off, or holds a negative tax, keeps the rows before
// that row and is Damaged;
// one whose head cannot be read, or that is not there, has no rows.
struct TaxTable {
  FileResult State = FileResult::Missing;
  std::vector<int32_t> Bounds;  // the largest bound so far at each row, for the search
  std::vector<int32_t> Taxes;
};
TaxTable LoadTaxTable(const std::filesystem::path& path);
// tax.csv of the program's folder.
TaxTable LoadProgramTaxTable();

// The 乙 tax of a monthly taxable `amount` in yen. Below 88,000 and from
// 1,010,000 on it is computed; in between it is the tax of the first row of
// `table` whose bound lies above the amount, 0 when there is none. An amount
// of 0 or less gives 0. Missing or Damaged when the table is needed but
// cannot give the row; `tax` is then left unchanged.
FileResult WithholdingTax(const TaxTable& table, int32_t amount, int32_t& tax);
// The same with tax.csv of the program's folder read afresh.
FileResult WithholdingTax(int32_t amount, int32_t& tax);

}  // namespace core
