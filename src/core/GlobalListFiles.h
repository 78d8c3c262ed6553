#pragma once
// The one way screens store the global files that several of them write from
// the model: the learned lists Sitem.dat and GKitem.dat and the break table
// kkJikan.dat.
#include "core/DataModel.h"
#include "core/FileResult.h"

namespace core {

// Each writes its file from the model unless the file on disk cannot be read
// whole: a damaged file was named by the screen that read it and keeps what it
// holds until it is mended. Skipping is not a failure, so the screen's other
// data are still saved.
FileResult SaveAddressListsOf(const DataModel& m);
FileResult SaveGkItemsOf(const DataModel& m);
FileResult SaveBreakTableOf(const DataModel& m);

}  // namespace core
