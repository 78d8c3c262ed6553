#pragma once
// kkjikan.dat and fkts.dat: fixed numbers of values, all required. A file
// that is missing or short leaves its table unchanged.
#include <filesystem>

#include "core/FileResult.h"
#include "core/records/BreakTables.h"

namespace core {

// 18 values, row by row: hour, minute, break minutes.
FileResult LoadBreakTable(const std::filesystem::path& path, BreakTable& b);
FileResult SaveBreakTable(const std::filesystem::path& path, const BreakTable& b);

// 246 values, column by column, 41 rows each.
FileResult LoadTransferFees(const std::filesystem::path& path, TransferFeeTable& f);
FileResult SaveTransferFees(const std::filesystem::path& path, const TransferFeeTable& f);

}  // namespace core
