#pragma once
// kinmu.dat, jpt.dat, kyday.dat and simebi.dat of a department's folder.
#include <filesystem>

#include "core/FileResult.h"
#include "core/records/DeptSettings.h"

namespace core {

// The list is emptied first, so a failure leaves no kind of the department
// loaded before. Times 5..8 are a second pass read when present (0 if not);
// a second pass cut short is TailDamaged.
FileResult LoadShiftKinds(const std::filesystem::path& path, ShiftKindTable& t);
FileResult SaveShiftKinds(const std::filesystem::path& path, const ShiftKindTable& t);

// Emptied first like the shift kinds; the whole file is required.
FileResult LoadEmpTypes(const std::filesystem::path& path, EmpTypeTable& t);
FileResult SaveEmpTypes(const std::filesystem::path& path, const EmpTypeTable& t);

// The pay day and its month, each read when the file holds it: a file that
// ends early is no failure (the screens show and save its missing values as
// 31 and 当月). Values not read keep what the caller set. A first value that
// cannot be read is Damaged; a later one TailDamaged, the values before it
// kept.
FileResult LoadPayDay(const std::filesystem::path& path, PayDaySetting& p);
FileResult SavePayDay(const std::filesystem::path& path, const PayDaySetting& p);

// The four closing days read as the pay day is: each read when the file
// holds it, else it keeps what the caller set (an earlier version's file
// ends after the first two).
FileResult LoadClosingDays(const std::filesystem::path& path, ClosingDays& c);
FileResult SaveClosingDays(const std::filesystem::path& path, const ClosingDays& c);

}  // namespace core
