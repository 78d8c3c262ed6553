#pragma once
// The monthly withholding income tax of column 乙 (no dependants declaration).
#include <cstdint>

#include "core/FileResult.h"

namespace core {

// The 乙 tax of a monthly taxable `amount` in yen. Below 88,000 and from
// 1,010,000 on it is computed; in between it is looked up in tax.csv in the
// program's folder, read afresh at every call. An amount of 0 or less gives 0.
// Missing or Damaged when the table is needed but cannot be read; `tax` is
// then left unchanged. A table without a row above the amount gives 0.
FileResult WithholdingTax(int32_t amount, int32_t& tax);

// The name of the table in the program's folder.
inline constexpr const char* kTaxTableFile = "tax.csv";

}  // namespace core
