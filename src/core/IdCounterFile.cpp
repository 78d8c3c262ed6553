#include "core/IdCounterFile.h"

#include "core/Paths.h"
#include "core/files/GlobalFiles.h"

namespace core {

FileResult SaveIdCountersOf(DataModel& m) {
  const fs::path path = GlobalFile(m, "ttid.dat");
  if (m.IdFileDamaged == 1) {
    IdCounters probe;
    if (IsDamaged(LoadIdCounters(path, probe))) return FileResult::Ok;
    m.IdFileDamaged = 0;  // mended by hand since the start
  }
  return SaveIdCounters(path, m);
}

}  // namespace core
