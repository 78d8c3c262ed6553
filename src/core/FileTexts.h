#pragma once
// What the user is told about a data file found damaged: which file, how far
// it could be read, and that nothing will be written over it.
#include <string>

#include "core/FileResult.h"

namespace core {

// `file` is the bare file name; `r` is Damaged or TailDamaged.
std::string DamagedFileText(const std::string& file, FileResult r);

}  // namespace core
