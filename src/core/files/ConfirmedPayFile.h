#pragma once
// kkd<year><month>.dat: the confirmed pay of one department and month.
#include <filesystem>
#include <vector>

#include "core/FileResult.h"
#include "core/records/ConfirmedPayRecord.h"

namespace core {

// Replaces `records` with those of the file. The count and the first pass are
// the strict head: Missing or Damaged leave `records` empty. Passes 2 to 5 are
// read tolerantly (older files end after a pass; one cut inside a pass is
// TailDamaged).
FileResult LoadConfirmedPay(const std::filesystem::path& path,
                            std::vector<ConfirmedPayRecord>& records);

// Writes the count and the five passes, replacing the file atomically.
FileResult SaveConfirmedPay(const std::filesystem::path& path,
                            const std::vector<ConfirmedPayRecord>& records);

}  // namespace core
