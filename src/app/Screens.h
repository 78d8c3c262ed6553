#pragma once
// The screens that a screen of an earlier library opens by form name
// (platform::OpenScreen), registered once by the program entry.
#include "core/DataModel.h"

namespace app {

// Registers a factory per form name; each captures `m`, which outlives them.
void RegisterScreens(core::DataModel& m);

}  // namespace app
