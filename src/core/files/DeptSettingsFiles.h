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

// Both values required; a failure leaves them unchanged.
FileResult LoadPayDay(const std::filesystem::path& path, PayDaySetting& p);
FileResult SavePayDay(const std::filesystem::path& path, const PayDaySetting& p);

// ClosingDay and CashClosingDay required (a failure leaves all four
// unchanged); PayClosingDay and CreditClosingDay read when present, else
// they keep what the caller set.
FileResult LoadClosingDays(const std::filesystem::path& path, ClosingDays& c);
FileResult SaveClosingDays(const std::filesystem::path& path, const ClosingDays& c);

}  // namespace core
