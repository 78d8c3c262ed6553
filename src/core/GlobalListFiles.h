#pragma once
// The one way screens store the global files that several of them write from
// the model: the learned lists Sitem.dat and GKitem.dat and the break table
// kkJikan.dat.
#include "core/DataModel.h"
#include "core/FileResult.h"

namespace core {

// Each writes its file from the model unless the file on disk cannot be read
// whole: a damaged file was named by the screen that read it and keeps what it
// holds. Nothing is then written, and what its reader gave (Damaged or
// TailDamaged) is returned, so that the screen can say so and offer to
// replace it (core/DamagedCopy.h); the screen's other files are still saved.
FileResult SaveAddressListsOf(const DataModel& m);
FileResult SaveGkItemsOf(const DataModel& m);
FileResult SaveBreakTableOf(const DataModel& m);

}  // namespace core
