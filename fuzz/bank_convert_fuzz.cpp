// The converter's input, the bank package: whatever it accepts gives a bank
// database that the program opens.
#include <cstdlib>

#include "FuzzFile.h"

#define main bank_convert_main
#include "../tools/bank_convert.cpp"
#undef main

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = fuzz::Put("zengin-data.js", data, size).string();
  const std::string out = (fuzz::Folder() / "db2.sqlite").string();
  std::filesystem::remove(out);
  char* argv[] = {const_cast<char*>("bank_convert"), const_cast<char*>(in.c_str()),
                  const_cast<char*>(out.c_str()), nullptr};
  if (bank_convert_main(3, argv) != 0) return 0;
  platform::BankDatabase db;
  if (!db.Open(out)) std::abort();
  return 0;
}
