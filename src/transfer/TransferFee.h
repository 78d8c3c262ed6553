#pragma once
// The fee the bank charges for one salary transfer, borne by the employee:
// the amount transferred is the net pay minus this fee.
#include <cstdint>

#include "core/records/BreakTables.h"
#include "core/records/DepartmentRecord.h"
#include "core/records/StaffRecord.h"

namespace transfer {

inline constexpr int kFeePatterns = 7;
inline constexpr int kFeeBands = 5;  // four "円未満" rows and the "円以上" row
inline constexpr int kFeeColumnLimit = 1;
inline constexpr int kFeeColumnSameBranch = 2;  // 同行同一店
inline constexpr int kFeeColumnSameBank = 3;    // 同行他支店
inline constexpr int kFeeColumnOtherBank = 4;   // 他行

// The fee column for the employee's account against the paying account: the
// codes are compared as texts, exactly ("0005" is not "5", two empty codes
// are equal).
int FeeColumn(const core::DepartmentRecord& dept, const core::StaffRecord& employee);

// TesuuKeisan: the fee of pattern `pattern` (0..6) for a net pay. Of the four
// rows whose limit the net pay is strictly below, the one with the smallest
// limit gives the fee (the screen asks for limits rising from the top, and a
// row left at 0 never qualifies); with none, the "円以上" row does.
float TesuuKeisan(const core::TransferFeeTable& fees, int pattern, double netPay,
                  const core::DepartmentRecord& dept, const core::StaffRecord& employee);

}  // namespace transfer

#include <vector>

#include "core/DataModel.h"

namespace transfer {

// The fee of every employee of Staff with the pattern in force
// (ChosenFeePattern) against the current department's paying account; a
// net pay missing from `netPay` counts as 0.
std::vector<float> EmployeeFees(const core::DataModel& m, const std::vector<double>& netPay);
// `netPay` with one entry per employee of Staff (0 where it had none).
std::vector<double> NetPayOfStaff(const core::DataModel& m, const std::vector<double>& netPay);

}  // namespace transfer
