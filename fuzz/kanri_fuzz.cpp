// kanri.dat, read but never written by the program: the reader alone.
#include "FuzzFile.h"
#include "core/files/DepartmentFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  core::KanriList k;
  core::LoadKanriList(fuzz::Put("kanri.dat", data, size), k);
  return 0;
}
