// scripts/fuzz's removal of what a harness that was killed left behind:
// removes each folder named, never following a link nor leaving the
// folder's disk. Fails when one stays.
#include <cstdio>

#include "platform/FolderRemoval.h"

int main(int argc, char** argv) {
  int failed = 0;
  for (int i = 1; i < argc; ++i) {
    if (platform::RemoveFolderTree(argv[i])) continue;
    std::fprintf(stderr, "%s could not be removed\n", argv[i]);
    failed = 1;
  }
  return failed;
}
