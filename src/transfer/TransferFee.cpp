/*
 * Finds the bank's fee for each employee's transfer: fee pattern and net pay choose the row of the
 * table, the account codes choose the column. EmployeeFees first brings the pay list to the length
 * of Staff, so one index serves employee, pay and fee.
 */
#include "transfer/TransferFee.h"

#include <algorithm>

namespace transfer {

int FeeColumn(const core::DepartmentRecord& dept, const core::StaffRecord& employee) {
  using namespace core::staff_text;
  // The bank is compared first, since a branch code only has meaning within its bank.
  if (employee.StaffTexts[kBankCode] != dept.BankCode) return kFeeColumnOtherBank;
  if (employee.StaffTexts[kBranchCode] != dept.BranchCode) return kFeeColumnSameBank;
  return kFeeColumnSameBranch;
}

float TesuuKeisan(const core::TransferFeeTable& fees, int pattern, double netPay,
                  const core::DepartmentRecord& dept, const core::StaffRecord& employee) {
  // Pattern 2 covers rows 10 to 14: rows 10 to 13 carry limits and row 14 is the fallback.
  // Patterns outside 0..6 are clamped.
  const int first = std::clamp(pattern, 0, kFeePatterns - 1) * kFeeBands;
  const auto& limits = fees.TransferFees[kFeeColumnLimit];
  int row = first + kFeeBands - 1;
  for (int r = first; r < first + kFeeBands - 1; ++r)
    if (netPay < limits[r] && (row == first + kFeeBands - 1 || limits[r] < limits[row])) row = r;
  return fees.TransferFees[FeeColumn(dept, employee)][row];
}

}  // namespace transfer

namespace transfer {

std::vector<double> NetPayOfStaff(const core::DataModel& m, const std::vector<double>& netPay) {
  std::vector<double> net(m.Staff.size(), 0.0);
  for (size_t i = 0; i < net.size() && i < netPay.size(); ++i) net[i] = netPay[i];
  return net;
}

std::vector<float> EmployeeFees(const core::DataModel& m, const std::vector<double>& netPay) {
  const std::vector<double> net = NetPayOfStaff(m, netPay);
  std::vector<float> fees(m.Staff.size(), 0.0f);
  // Without a current department there is no paying account to compare with, so the fees stay 0.
  if (m.CurDept < 0 || m.CurDept >= m.DeptCount()) return fees;
  const core::DepartmentRecord& dept = m.Departments[m.CurDept];
  for (size_t i = 0; i < fees.size(); ++i)
    fees[i] = TesuuKeisan(m, m.ChosenFeePattern, net[i], dept, m.Staff[i]);
  return fees;
}

}  // namespace transfer
