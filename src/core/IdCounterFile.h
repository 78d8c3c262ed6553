#pragma once
// The one way screens store the ID counters.
#include "core/DataModel.h"
#include "core/FileResult.h"

namespace core {

// Writes ttid.dat from the model's counters, except while the file found
// damaged at start-up is still unreadable: the start-up told the user, and
// writing counters over it would hand out IDs already in use. Skipping is
// not a failure, so the screen's own data are still saved.
FileResult SaveIdCountersOf(DataModel& m);

}  // namespace core
