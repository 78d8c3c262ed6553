// tax.csv, the withholding-tax table: every lookup over its range either
// answers with a tax of 0 or more or names the table damaged.
#include <cstdlib>

#include "FuzzFile.h"
#include "core/Paths.h"
#include "core/WithholdingTax.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  core::SetProgramFolder(fuzz::Folder());
  fuzz::Put(core::kTaxTableFile, data, size);
  for (const int32_t amount : {88'000, 88'999, 100'000, 399'999, 500'000, 1'009'999}) {
    int32_t tax = -1;
    const core::FileResult r = core::WithholdingTax(amount, tax);
    if (r == core::FileResult::Ok && tax < 0) std::abort();
  }
  return 0;
}
