#pragma once
// A confirmed record with the widest figures each field can give a list
// column: every Long at its bound (ten digits and a sign), every Integer at
// its bound, every Single of ten digits and a sign, hours of nine digits.
#include <limits>

#include "core/records/ConfirmedPayRecord.h"

namespace test {

inline core::ConfirmedPayRecord WidestConfirmed(int32_t id, bool negative) {
  core::ConfirmedPayRecord r;
  r.StaffId = id;
  const int32_t l = negative ? std::numeric_limits<int32_t>::min()
                             : std::numeric_limits<int32_t>::max();
  const int16_t i = negative ? std::numeric_limits<int16_t>::min()
                             : std::numeric_limits<int16_t>::max();
  const float f = negative ? -1234567890.0f : 1234567890.0f;
  const float days = negative ? -41666666.0f : 41666666.0f;
  r.DependantCount = i;
  r.KouDeclared = 1;
  r.WorkDays = i;
  r.CategoryHours.fill(days);
  r.CategoryOutHours.fill(days);
  r.CategoryPay.fill(f);
  r.AllowanceAmounts.fill(f);
  r.InsuranceAmounts.fill(f);
  r.DeductionAmounts.fill(f);
  r.SalaryAmount = r.AllowanceSum = r.GrossPay = r.InsuranceSum = r.TaxableAmount = r.IncomeTax =
      r.DeductionSum = r.NetPay = r.OvertimePayYen = l;
  r.PayBasis = negative ? " 月給 -\\2,147,483,648" : " 時給 \\2,147,483,647";
  return r;
}

}  // namespace test
