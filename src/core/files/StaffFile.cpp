/*
 * Lays out one employee record as 17 numbered passes and hands that layout to the pass-file loader
 * and saver. Loading and saving share the one StaffPasses object, so the order of its calls to f
 * is the file layout for both directions. f takes one value at a time and returns false on
 * failure, which ends the pass at that value. Moving, adding or removing a call changes where the
 * values after it are found in files already stored.
 */
#include "core/files/StaffFile.h"

#include <type_traits>

#include "core/PayFigures.h"
#include "core/files/PassFile.h"

namespace core {
namespace {

// Stops at the first value f refuses. The count is not checked against the array, so the caller
// must pass one that fits; a bound, when given, goes along with each value.
template <typename Array, typename F, typename... Bound>
bool Each(Array& values, size_t count, F& f, Bound... bound) {
  for (size_t i = 0; i < count; ++i)
    if (!f(values[i], bound...)) return false;
  return true;
}

// The wage history: its length, then the entries. A history cut short keeps
// only the entries read whole, never blank ones that would read as a wage of
// 0 in force from year 0. A history above its capacity is neither read nor
// written.
template <typename Rec, typename F>
bool WagePass(Rec& s, F& f) {
  if (s.WageHistory.size() > static_cast<size_t>(kWageHistoryCapacity)) return false;
  // A local copy: f either writes the current length from it or overwrites it with the stored one,
  // hence the range check after the call.
  int16_t count = s.WageCount();
  if (!f(count) || count < 0 || count > kWageHistoryCapacity) return false;
  // Makes room for the entries about to be read. A const record cannot be resized, so the
  // constness test keeps this out of that instantiation.
  if constexpr (!std::is_const_v<Rec>) s.WageHistory.resize(static_cast<size_t>(count));
  for (size_t j = 0; j < s.WageHistory.size(); ++j) {
    auto& w = s.WageHistory[j];
    if (!(f(w.WageYear) && f(w.WageMonth) && f(w.WageDay) && f(w.WageHourly, kPayFigureBound))) {
      // j is the entry that failed: a failure at j = 2 of 5 keeps entries 0 and 1.
      if constexpr (!std::is_const_v<Rec>) s.WageHistory.resize(j);
      return false;
    }
  }
  return true;
}

struct StaffPasses {
  template <typename Rec, typename F>
  bool operator()(int pass, Rec& s, F& f) const {
    switch (pass) {
      case 1:
        if (!(f(s.StaffName) && f(s.StaffId) && f(s.PhotoPath))) return false;
        for (size_t j = 0; j < 6; ++j)
          if (!(f(s.Remarks[j]) && f(s.StaffOptions[j]))) return false;
        for (size_t d = 0; d < 11; ++d)
          if (!(f(s.StaffDateYear[d]) && f(s.StaffDateMonth[d]) && f(s.StaffDateDay[d])))
            return false;
        // Texts from kFirstUnstored on never reach f, so they are not part of the file.
        return Each(s.StaffChoices, 20, f) && f(s.KanriName) &&
               Each(s.StaffTexts, staff_text::kFirstUnstored, f) && f(s.Retired) &&
               f(s.HomePrefecture) && f(s.HomeCity) && f(s.HomeTown) && f(s.HomeSpare) &&
               f(s.EmergencyPrefecture) && f(s.EmergencyCity) && f(s.EmergencyTown) &&
               f(s.EmergencySpare);
      case 2:
        return Each(s.WeeklyPattern, 7, f);
      case 3:
        return WagePass(s, f);
      case 4:
        return f(s.KouDeclared) && f(s.Dependants, kDependantsBound);
      case 5:
        return f(s.HostessTaxation) && Each(s.InsurancePremiums, 11, f, kPayFigureBound);
      case 6:
        return f(s.StaffSpareSingle1);
      case 7:
        return f(s.StaffSpareInt1);
      case 8:
        return Each(s.AllowanceTexts, 6, f);
      case 9:
        return Each(s.DeductionTexts, 6, f);
      case 10:
        return f(s.StaffSpareSingle2);
      case 11:
        return f(s.PayeeBankName) && f(s.PayeeBranchName) && f(s.PayeeAccountKind) &&
               f(s.StaffSpareText);
      case 12:
        return f(s.PaymentMethod);
      case 13:
        return f(s.FirstTransferState);
      case 14:
        return f(s.AccountChangedState);
      case 15:
        return f(s.FixedAcrossBands);
      case 16:
        return f(s.FixedAcrossWeekdays);
      case 17:
        for (size_t k = 0; k < 2; ++k)
          if (!(f(s.PersonalBreakFrom[k], kTypedTimeBound) &&
                f(s.PersonalBreakUntil[k], kTypedTimeBound)))
            return false;
        return true;
      default:
        return false;
    }
  }
};

// Must equal the highest case above: a larger number runs into the default, which fails, and a
// smaller one leaves the last passes out of both loading and saving.
constexpr int kPasses = 17;

}  // namespace

FileResult LoadStaff(const std::filesystem::path& path, std::vector<StaffRecord>& staff) {
  return LoadInPasses(path, kPasses, kStaffCapacity, StaffPasses{}, staff);
}

FileResult SaveStaff(const std::filesystem::path& path, const std::vector<StaffRecord>& staff) {
  return SaveInPasses(path, kPasses, kStaffCapacity, StaffPasses{}, staff);
}

}  // namespace core
