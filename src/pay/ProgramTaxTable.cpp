/*
 * Hands core::WithholdingTax to the pay code as a lookup callable.
 */
#include "core/WithholdingTax.h"
#include "pay/PayInputs.h"

namespace pay {

TaxTableLookup ProgramTaxTable() {
  return [](int32_t amount, int32_t& tax) { return core::WithholdingTax(amount, tax); };
}

}  // namespace pay
