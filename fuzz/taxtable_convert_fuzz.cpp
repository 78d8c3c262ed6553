// The converter's input, the official table: whatever it accepts gives a
// tax.csv that the program reads without calling it damaged.
#include <cstdlib>

#include "FuzzFile.h"
#include "core/WithholdingTax.h"

#define main taxtable_convert_main
#include "../tools/taxtable_convert.cpp"
#undef main

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = fuzz::Put("official.csv", data, size).string();
  const std::string out = (fuzz::Folder() / core::kTaxTableFile).string();
  std::filesystem::remove(out);
  char* argv[] = {const_cast<char*>("taxtable_convert"), const_cast<char*>(in.c_str()),
                  const_cast<char*>(out.c_str()), nullptr};
  if (taxtable_convert_main(3, argv) != 0) return 0;
  // A steep rate gives a row per yen (15 MB), which the sanitized reader
  // takes seconds to load through the same paths as a small table: only
  // tables of the official size and somewhat above are read back.
  if (std::filesystem::file_size(out) > 4'000'000) return 0;
  const core::TaxTable table = core::LoadTaxTable(out);
  for (const int32_t amount : {88'000, 500'000, 1'009'999}) {
    int32_t tax = -1;
    if (core::WithholdingTax(table, amount, tax) != core::FileResult::Ok || tax < 0) std::abort();
  }
  return 0;
}
