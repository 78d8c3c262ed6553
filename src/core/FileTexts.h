#pragma once
// What the user is told about a data file found damaged: which file, how far
// it could be read, and that nothing will be written over it.
#include <string>

#include "core/FileResult.h"

namespace core {

// `file` is the bare file name; `r` is Damaged or TailDamaged.
std::string DamagedFileText(const std::string& file, FileResult r);

// A settings file found damaged when a screen read it (`r` Damaged or
// TailDamaged): how far it was read, and that the screen's save will ask
// before anything takes its place. Notes the damage like DamagedFileText.
std::string DamagedSettingsText(const std::string& file, FileResult r);
// The question of a save that found `file` damaged: nothing is written
// unless the damaged file is kept as `keptAs` and replaced.
std::string ReplaceDamagedQuestion(const std::string& file, const std::string& keptAs);
// The damaged `file` could not be kept under another name: nothing replaced.
std::string NotKeptAsideText(const std::string& file);

// A save its file's reader could not take back (FileResult::TooLarge):
// nothing was written. `file` is the bare file name.
std::string TooLargeFileText(const std::string& file);

// What is added to the message of a failed save when a folder standing at
// the file's temporary name made it fail: that folder, named
// (platform::LastWriteBlocker). Empty otherwise.
std::string WriteBlockerText();

}  // namespace core
