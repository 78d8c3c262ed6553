#pragma once
// The program entry: data folder and folder tree, the first-start question,
// login and the global files, then the main window. A child machine starts
// on an exchange folder instead.
#include <filesystem>
#include <memory>

#include "core/DataModel.h"
#include "main/frmMain.h"

namespace app {

// `home` stands for the root of the program's own drive. Returns the main
// window, loaded and shown, or nullptr when the program ends here.
std::unique_ptr<mainwin::frmMain> Main(core::DataModel& m, const std::filesystem::path& home);

}  // namespace app
