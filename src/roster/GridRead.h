#pragma once
// A summary grid read cell by cell as the screen shows it, for a print or
// an export; the grid is hidden while it is read and shown again after.
#include "platform/ui/Grid.h"
#include "roster/RosterTables.h"

namespace roster {

TextTable ReadGrid(platform::Grid& grid);

}  // namespace roster
