// meibo.dat, the employees: loaded by its reader, and save -> load -> save
// stable; every amount it holds is then shown and computed with as the
// employee sheet and the timecard do, so that the sanitizer sees a number
// of any size (1E+30, INF, NAN, twenty digits) go through the formats and
// the confirmed-pay store.
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "NumberShown.h"
#include "core/Runtime.h"
#include "core/files/StaffFile.h"
#include "pay/PayInputs.h"
#include "timecard/PersonFigures.h"

namespace {

using fuzz::ShowNumber;

void FormatAndCompute(const std::vector<core::StaffRecord>& staff) {
  using namespace core::staff_text;
  for (const core::StaffRecord& s : staff) {
    for (const std::string* text : {&s.StaffTexts[kMonthlySalary], &s.StaffTexts[kDailyWage]})
      ShowNumber(core::Val(*text));
    for (const std::string& t : s.AllowanceTexts) ShowNumber(core::Val(t));
    for (const std::string& t : s.DeductionTexts) ShowNumber(core::Val(t));
    for (float p : s.InsurancePremiums) ShowNumber(p);
    for (const core::WageEntry& w : s.WageHistory) ShowNumber(w.WageHourly);
    ShowNumber(s.Dependants);

    // The timecard's boxes, sums, totals and the confirmed record.
    timecard::PersonFigures f;
    timecard::SetBoxesFromStaff(f, s);
    const pay::PayPerson person = pay::PersonFromStaff(s);
    timecard::RecomputeBoxSums(f, person.PayType);
    f.HoursPay = core::Val(person.PayType == 1 ? s.StaffTexts[kMonthlySalary]
                                               : s.StaffTexts[kDailyWage]);
    (void)timecard::ApplyTotalPay(f, pay::PayRules{}, person, core::TaxTable{});
    for (double v : {f.AllowanceSum, f.InsuranceSum, f.DeductionSum, f.GrossPay,
                     f.TaxableAmount, f.Tax, f.NetPay})
      ShowNumber(v);
    (void)timecard::TaxText(f);
    core::ConfirmedPayRecord r;
    const core::ConfirmedPayRecord before = r;
    if (!timecard::StoreIntoRecord(r, f, s, {}).empty() && !(r == before)) std::abort();
    (void)pay::AmountsFromStaff(s);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::RoundTrip<std::vector<core::StaffRecord>>(
      data, size,
      [](const auto& p, std::vector<core::StaffRecord>& v) {
        const core::FileResult r = core::LoadStaff(p, v);
        if (r == core::FileResult::Ok) FormatAndCompute(v);
        return r;
      },
      [](const auto& p, const std::vector<core::StaffRecord>& v) { return core::SaveStaff(p, v); });
}
