#include "timecard/PersonFigures.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "pay/PayTexts.h"

namespace timecard {

int64_t PersonFigures::WorkedMinutes() const {
  int64_t t = 0;
  for (int b = 0; b < pay::kBands; ++b) t += BandMinutes[b];
  return t;
}

std::string& BoxText(PersonFigures& f, int group, int index) {
  auto& texts = group == 9 ? f.AllowanceTexts : group == 8 ? f.InsuranceTexts : f.DeductionTexts;
  return texts[static_cast<size_t>(index)];
}

void SetBox(PersonFigures& f, int group, int index, std::string text) {
  // The box shows full-width digits half-width, and is read as it shows.
  text = platform::NarrowNumber(text);
  auto& values = group == 9 ? f.Allowances : group == 8 ? f.Insurances : f.Deductions;
  values[static_cast<size_t>(index)] = core::Val(text);
  BoxText(f, group, index) = std::move(text);
}

void SetBoxesFromStaff(PersonFigures& f, const core::StaffRecord& s) {
  for (int i = 0; i < 4; ++i) {
    SetBox(f, 9, i, s.AllowanceTexts[i]);
    SetBox(f, 8, i, core::FormatSingle(s.InsurancePremiums[i]));
    SetBox(f, 10, i, s.DeductionTexts[i]);
  }
}

void RecomputeBoxSums(PersonFigures& f, int32_t payType, bool withCommuting) {
  f.CommutingAmount = !withCommuting ? 0
                      : payType == 1 ? f.Allowances[0]
                                     : f.Allowances[0] * f.DaysWorked;
  f.AllowanceSum = f.CommutingAmount + f.Allowances[1] + f.Allowances[2] + f.Allowances[3];
  f.InsuranceSum = f.Insurances[0] + f.Insurances[1] + f.Insurances[2] + f.Insurances[3];
  f.DeductionSum = f.Deductions[0] + f.Deductions[1] + f.Deductions[2] + f.Deductions[3];
}

void ApplyPeriodPay(PersonFigures& f, const pay::PeriodPay& p, int32_t payType) {
  f.Confirmed = false;
  f.DaysWorked = p.DaysWorked;
  for (int k = 0; k < kCategories; ++k) {
    f.BandMinutes[k] = p.BandHourTotals[k];
    f.OutMinutes[k] = p.BandOutTotals[k];
    f.CategoryPay[k] = static_cast<double>(p.BandPayTotals[k]);
  }
  f.OvertimeMinutes = p.OvertimeTotal;
  f.OvertimePay = static_cast<double>(p.OvertimePayTotal);
  f.HoursPay = p.BasePay;
  f.HoursPayUnit = p.BasePayUnit;
  f.PayBasisText = p.PayBasisText;
  RecomputeBoxSums(f, payType);
}

core::FileResult ApplyTotalPay(PersonFigures& f, const pay::PayRules& rules,
                               const pay::PayPerson& person, const core::TaxTable& table,
                               bool noTaxBelowKouMinimum) {
  const pay::PayTotals t =
      pay::TotalPay(f.HoursPay, f.AllowanceSum, f.InsuranceSum, f.CommutingAmount,
                    f.DeductionSum, rules, person, table, noTaxBelowKouMinimum);
  f.GrossPay = t.GrossPay;
  f.TaxableAmount = t.TaxableAmount;
  f.Tax = t.Tax.Tax;
  f.TaxTooLarge = t.Tax.TooLarge;
  f.NetPay = t.NetPay;
  return t.Tax.Table;
}

void ApplyConfirmedRecord(PersonFigures& f, const core::ConfirmedPayRecord& r, int32_t payType) {
  f.Confirmed = true;
  f.DaysWorked = r.WorkDays;
  f.HoursPay = r.SalaryAmount;
  f.OvertimePay = r.OvertimePayYen;
  f.PayBasisText = r.PayBasis;
  for (int k = 0; k < kCategories; ++k) {
    f.BandMinutes[k] = pay::StoredDurationMinutes(r.CategoryHours[k]);
    f.OutMinutes[k] = pay::StoredDurationMinutes(r.CategoryOutHours[k]);
    f.CategoryPay[k] = r.CategoryPay[k];
  }
  f.OvertimeMinutes = pay::StoredDurationMinutes(r.CategoryHours[7]);
  for (int i = 0; i < 4; ++i) {
    SetBox(f, 9, i, core::FormatSingle(r.AllowanceAmounts[i]));
    SetBox(f, 8, i, core::FormatSingle(r.InsuranceAmounts[i]));
    SetBox(f, 10, i, core::FormatSingle(r.DeductionAmounts[i]));
  }
  RecomputeBoxSums(f, payType);
  f.GrossPay = r.GrossPay;
  f.TaxableAmount = r.TaxableAmount;
  f.Tax = r.IncomeTax;
  f.TaxTooLarge = false;
  f.NetPay = r.NetPay;
}

namespace {

float DayFraction(int64_t minutes) {
  return static_cast<float>(static_cast<double>(minutes) / 1440.0);
}

}  // namespace

void StoreIntoRecord(core::ConfirmedPayRecord& r, const PersonFigures& f,
                     const core::StaffRecord& staff, const std::vector<pay::Punches>& gridDays,
                     bool overtimeAndBasis) {
  r.StaffId = staff.StaffId;
  r.DependantCount = core::ToInteger(staff.Dependants);
  r.KouDeclared = staff.KouDeclared;
  r.WorkDays = core::ToInteger(f.DaysWorked);
  r.SalaryAmount = core::ToLong(f.HoursPay);
  r.AllowanceSum = core::ToLong(f.AllowanceSum);
  r.GrossPay = core::ToLong(f.GrossPay);
  r.InsuranceSum = core::ToLong(f.InsuranceSum);
  r.TaxableAmount = core::ToLong(f.TaxableAmount);
  r.IncomeTax = core::ToLong(f.Tax);
  r.DeductionSum = core::ToLong(f.DeductionSum);
  r.NetPay = core::ToLong(f.NetPay);
  if (overtimeAndBasis) {
    r.OvertimePayYen = core::ToLong(f.OvertimePay);
    r.CategoryPay[7] = static_cast<float>(f.OvertimePay);
    r.CategoryHours[7] = DayFraction(f.OvertimeMinutes);
    r.PayBasis = f.PayBasisText;
  }
  for (int k = 0; k < kCategories; ++k) {
    r.CategoryHours[k] = DayFraction(f.BandMinutes[k]);
    r.CategoryOutHours[k] = DayFraction(f.OutMinutes[k]);
    r.CategoryPay[k] = static_cast<float>(f.CategoryPay[k]);
  }
  for (int i = 0; i < 4; ++i) {
    r.AllowanceAmounts[i] = static_cast<float>(f.Allowances[i]);
    r.InsuranceAmounts[i] = static_cast<float>(f.Insurances[i]);
    r.DeductionAmounts[i] = static_cast<float>(f.Deductions[i]);
  }
  const size_t days = std::min<size_t>(gridDays.size(), 31);
  for (size_t p = 1; p <= days; ++p)
    for (int c = 0; c < 8; ++c) r.DayClockValues[c][p] = gridDays[p - 1][c];
}

std::string HoursText(const PersonFigures& f, int64_t minutes) {
  return pay::DurationText(minutes, f.Confirmed ? f.ConfirmedHours
                                                : pay::DurationStyle::SignedColonSigned);
}

std::string AmountText(double v) {
  return core::FormatDouble(v);
}

std::string TaxText(const PersonFigures& f) {
  return f.TaxTooLarge ? std::string() : AmountText(f.Tax);
}

std::string CategoryPayText(const PersonFigures& f, int k) {
  return f.Confirmed ? core::FormatSingle(static_cast<float>(f.CategoryPay[k]))
                     : core::FormatDouble(f.CategoryPay[k]);
}

}  // namespace timecard
