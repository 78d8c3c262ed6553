#pragma once
// meibo.dat: the employees of one department.
#include <filesystem>
#include <vector>

#include "core/FileResult.h"
#include "core/records/StaffRecord.h"

namespace core {

// Replaces `staff` with the employees of the file. The count and the first
// pass are the strict head: Missing or Damaged leave `staff` empty. The later
// passes are read tolerantly, so a file of an earlier version that ends after
// any pass loads with the fields of the missing passes empty; one that ends
// inside a pass, or holds a value it cannot read there, loads up to the
// damage and is TailDamaged.
FileResult LoadStaff(const std::filesystem::path& path, std::vector<StaffRecord>& staff);

// Writes the count and all 17 passes, replacing the file atomically.
FileResult SaveStaff(const std::filesystem::path& path, const std::vector<StaffRecord>& staff);

}  // namespace core
