/*
 * Lays out a confirmed pay record as five passes of fields and hands that layout to the shared
 * pass routines. Loading and saving use the same visitor, so both take the fields in one order;
 * `f` handles one field, and its first false ends the pass.
 */
#include "core/files/ConfirmedPayFile.h"

#include "core/files/PassFile.h"

namespace core {
namespace {

constexpr FieldBound kHours = kConfirmedHoursBound;
constexpr FieldBound kMoney = kConfirmedMoneyBound;

struct ConfirmedPayPasses {
  template <typename Rec, typename F>
  bool operator()(int pass, Rec& c, F& f) const {
    switch (pass) {
      case 1:
        if (!(f(c.StaffId) && f(c.DependantCount) && f(c.KouDeclared) && f(c.WorkDays) &&
              f(c.SalaryAmount) && f(c.AllowanceSum) && f(c.GrossPay) && f(c.InsuranceSum) &&
              f(c.TaxableAmount) && f(c.IncomeTax) && f(c.DeductionSum) && f(c.NetPay)))
          return false;
        // Only the first seven categories belong here; the eighth, index 7, comes in pass 4. Hours
        // and pay alternate by category.
        for (size_t k = 0; k < 7; ++k)
          if (!(f(c.CategoryHours[k], kHours) && f(c.CategoryPay[k], kMoney))) return false;
        // Interleaved by index: allowance, insurance and deduction 0 come before allowance 1.
        for (size_t i = 0; i < 5; ++i)
          if (!(f(c.AllowanceAmounts[i], kMoney) && f(c.InsuranceAmounts[i], kMoney) &&
                f(c.DeductionAmounts[i], kMoney)))
            return false;
        for (auto& row : c.DayClockValues)
          for (auto& value : row)
            if (!f(value)) return false;
        return true;
      case 2:
        for (auto& hours : c.CategoryOutHours)
          if (!f(hours, kHours)) return false;
        return true;
      case 3:
        return f(c.PayBasis);
      case 4:
        return f(c.CategoryHours[7], kHours) && f(c.CategoryPay[7], kMoney);
      case 5:
        return f(c.OvertimePayYen) && f(c.ConfirmedSpare);
      default:
        return false;
    }
  }
};

// Must equal the highest case above: a pass 6 would reach the default and fail, and a smaller
// number would leave fields out.
constexpr int kPasses = 5;

}  // namespace

FileResult LoadConfirmedPay(const std::filesystem::path& path,
                            std::vector<ConfirmedPayRecord>& records) {
  return LoadInPasses(path, kPasses, kConfirmedPayCapacity, ConfirmedPayPasses{}, records);
}

FileResult SaveConfirmedPay(const std::filesystem::path& path,
                            const std::vector<ConfirmedPayRecord>& records) {
  return SaveInPasses(path, kPasses, kConfirmedPayCapacity, ConfirmedPayPasses{}, records);
}

}  // namespace core
