// The converter's input, one JSON file of the postal package: whatever it
// accepts gives a KenAll.csv that the program's reader loads.
#include <cstdlib>

#include "FuzzFile.h"

#define main kenall_convert_main
#include "../tools/kenall_convert.cpp"
#undef main

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path folder = fuzz::Folder() / "kenall";
  fs::create_directories(folder);
  const fs::path json = folder / "001.json";
  if (!platform::WriteFileAtomically(
          json, std::string_view(reinterpret_cast<const char*>(data), size)))
    std::abort();
  const std::string in = folder.string();
  const std::string out = (fuzz::Folder() / "KenAll.csv").string();
  fs::remove(out);
  char* argv[] = {const_cast<char*>("kenall_convert"), const_cast<char*>(in.c_str()),
                  const_cast<char*>(out.c_str()), nullptr};
  if (kenall_convert_main(3, argv) != 0) return 0;
  core::PostalCodeTable t;
  if (core::LoadPostalCodes(out, t) != core::FileResult::Ok) std::abort();
  return 0;
}
