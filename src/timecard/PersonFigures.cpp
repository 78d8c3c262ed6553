/*
 * Holds one person's pay figures and converts them between calculation, screen and confirmed
 * record. Figures arrive by two routes: ApplyPeriodPay takes a calculation and needs ApplyTotalPay
 * afterwards for gross, tax and net, while ApplyConfirmedRecord loads a record with its totals
 * complete. SetBox keeps the text and number of a box together, and RecomputeBoxSums turns the
 * numbers into the sums ApplyTotalPay reads. StoreIntoRecord goes the other way, and the Confirmed
 * flag decides how hours and category pay are written out.
 */
#include "timecard/PersonFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/Text.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "pay/PayTexts.h"

namespace timecard {

// Overtime is held apart in OvertimeMinutes and is not added here, nor is going-out time
// subtracted.
int64_t PersonFigures::WorkedMinutes() const {
  int64_t t = 0;
  for (int b = 0; b < pay::kBands; ++b) t += BandMinutes[b];
  return t;
}

// Group 9 is the allowances and 8 the insurances; any other number selects the deductions. The
// index is not checked and must be 0 to 3.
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

// Premiums are numbers in the staff record and need formatting; the other two groups are already
// text. The sums are not touched, so RecomputeBoxSums has to follow.
void SetBoxesFromStaff(PersonFigures& f, const core::StaffRecord& s) {
  for (int i = 0; i < 4; ++i) {
    SetBox(f, 9, i, s.AllowanceTexts[i]);
    SetBox(f, 8, i, core::FormatSingle(s.InsurancePremiums[i]));
    SetBox(f, 10, i, s.DeductionTexts[i]);
  }
}

// DaysWorked must be set first. With 500 in allowance box 0 and 20 days worked, pay type 1 gives a
// commuting amount of 500 and other types give 10,000. Without commuting, box 0 drops out of the
// allowance sum as well.
void RecomputeBoxSums(PersonFigures& f, int32_t payType, bool withCommuting) {
  f.CommutingAmount = !withCommuting ? 0
                      : payType == 1 ? f.Allowances[0]
                                     : f.Allowances[0] * f.DaysWorked;
  f.AllowanceSum = f.CommutingAmount + f.Allowances[1] + f.Allowances[2] + f.Allowances[3];
  f.InsuranceSum = f.Insurances[0] + f.Insurances[1] + f.Insurances[2] + f.Insurances[3];
  f.DeductionSum = f.Deductions[0] + f.Deductions[1] + f.Deductions[2] + f.Deductions[3];
}

// A refusal from the period calculation takes precedence over one from the tax step, which is
// reported as Dependants.
pay::PayRefusal RefusalOf(const PersonFigures& f) {
  if (f.Refused != pay::PayRefusal::None) return f.Refused;
  return f.TaxRefused ? pay::PayRefusal::Dependants : pay::PayRefusal::None;
}

// Gross, tax, net and the tax flags still belong to the previous run until ApplyTotalPay replaces
// them.
void ApplyPeriodPay(PersonFigures& f, const pay::PeriodPay& p, int32_t payType) {
  f.Confirmed = false;
  f.Refused = p.Refused;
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

// Uses the sums as they stand and returns the tax table's file result, so the caller can tell the
// user about it.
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
  f.TaxRefused = t.Tax.DependantsRefused;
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
  // Slot 7, after the seven categories, carries the overtime, as StoreIntoRecord writes it.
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
  // Flags left from an earlier calculation would blank the tax in TaxText and make RefusalOf turn
  // the record away.
  f.TaxTooLarge = false;
  f.Refused = pay::PayRefusal::None;
  f.TaxRefused = false;
  f.NetPay = r.NetPay;
}

namespace {

// Durations are kept as a fraction of a day: 90 minutes become 90 / 1440 = 0.0625.
float DayFraction(int64_t minutes) {
  return static_cast<float>(static_cast<double>(minutes) / 1440.0);
}

constexpr const char* kSingleDigitsRefusal = "は有効数字7桁までしか保存できないため、確定できません。";

// Fills one record from the figures, each through the conversion its field
// takes; the first figure that does not fit names itself and stops it.
class CheckedStore {
 public:
  void Long(int32_t& field, double v, const char* name) {
    Whole(field, core::LongIfFits(v), v, name, "2,147,483,647円", "-2,147,483,648円");
  }
  void Integer(int16_t& field, double v, const char* name) {
    Whole(field, core::IntegerIfFits(v), v, name, "32,767", "-32,768");
  }
  // A Single of money takes a figure within the record's bound (a Long of
  // yen, as the totals it adds up to), and only what it holds exactly as the
  // file keeps it (7 significant digits): 20,000,001 would be stored as
  // 20,000,000.
  void Single(float& field, double v, const char* name) {
    // The bound is tested before exactness, so 3,000,000,000 is reported as over the limit and not
    // as having too many digits.
    if (!refusal_.empty()) return;
    if (!core::kConfirmedMoneyBound.Holds(v))
      Refuse(name, v, "2,147,483,647円", "-2,147,483,648円");
    else if (core::SingleHolds(v))
      field = static_cast<float>(v);
    else
      refusal_ = std::string(name) + kSingleDigitsRefusal;
  }
  void RefuseTax() {
    if (refusal_.empty()) refusal_ = "課税対象額が2,147,483,647円を超えているため、確定できません。";
  }
  const std::string& Refusal() const { return refusal_; }

 private:
  // NaN is tested first because it also fails v > 0 and would otherwise be reported as below the
  // lowest value.
  void Refuse(const char* name, double v, const char* highest, const char* lowest) {
    if (std::isnan(v))
      refusal_ = std::string(name) + "が数値ではないため、確定できません。";
    else if (v > 0)
      refusal_ = std::string(name) + "が" + highest + "を超えているため、確定できません。";
    else
      refusal_ = std::string(name) + "が" + lowest + "を下回っているため、確定できません。";
  }
  // An empty optional means the figure does not fit; v is passed along only so that Refuse can
  // choose the wording. Once a refusal is set, later fields are left unwritten.
  template <typename Int>
  void Whole(Int& field, std::optional<Int> fits, double v, const char* name,
             const char* highest, const char* lowest) {
    if (!refusal_.empty()) return;
    if (fits)
      field = *fits;
    else
      Refuse(name, v, highest, lowest);
  }
  std::string refusal_;
};

// The order must match the box indexes, as the name is looked up by the same i; slot 0 is the one
// RecomputeBoxSums treats as commuting.
constexpr const char* kAllowanceNames[4] = {"交通費", "手当て1", "手当て2", "手当て3"};
constexpr const char* kInsuranceNames[4] = {"健康保険", "年金", "年金基金", "労働保険"};
constexpr const char* kDeductionNames[4] = {"控除1", "控除2", "控除3", "控除4"};

}  // namespace

// Returns the refusal text, or an empty string once stored. All work is done on a copy assigned at
// the very end, so a refusal leaves `record` unchanged.
std::string StoreIntoRecord(core::ConfirmedPayRecord& record, const PersonFigures& f,
                            const core::StaffRecord& staff,
                            const std::vector<pay::Punches>& gridDays,
                            bool overtimeAndBasis) {
  if (const pay::PayRefusal why = RefusalOf(f); why != pay::PayRefusal::None)
    return pay::PayRefusedText(staff.StaffName, why);
  core::ConfirmedPayRecord r = record;
  CheckedStore store;
  r.StaffId = staff.StaffId;
  store.Integer(r.DependantCount, staff.Dependants, "扶養家族");
  r.KouDeclared = staff.KouDeclared;
  store.Integer(r.WorkDays, f.DaysWorked, "出勤日数");
  store.Long(r.SalaryAmount, f.HoursPay, "給料の合計");
  store.Long(r.AllowanceSum, f.AllowanceSum, "手当て合計");
  store.Long(r.GrossPay, f.GrossPay, "支給額合計");
  store.Long(r.InsuranceSum, f.InsuranceSum, "保険等合計");
  store.Long(r.TaxableAmount, f.TaxableAmount, "課税対象額");
  // Comes before the income tax is stored, so that this message is the one kept if the tax figure
  // does not fit either.
  if (f.TaxTooLarge) store.RefuseTax();
  store.Long(r.IncomeTax, f.Tax, "所得税");
  store.Long(r.DeductionSum, f.DeductionSum, "控除合計");
  store.Long(r.NetPay, f.NetPay, "差し引き支給額");
  // Overtime pay is stored twice, as whole yen and as a Single in slot 7. When the flag is off,
  // these fields and the basis keep what the record already held.
  if (overtimeAndBasis) {
    store.Long(r.OvertimePayYen, f.OvertimePay, "残業手当");
    store.Single(r.CategoryPay[7], f.OvertimePay, "残業手当");
    r.CategoryHours[7] = DayFraction(f.OvertimeMinutes);
    r.PayBasis = f.PayBasisText;
  }
  for (int k = 0; k < kCategories; ++k) {
    r.CategoryHours[k] = DayFraction(f.BandMinutes[k]);
    r.CategoryOutHours[k] = DayFraction(f.OutMinutes[k]);
    store.Single(r.CategoryPay[k], f.CategoryPay[k], "時間帯別の給与");
  }
  for (int i = 0; i < 4; ++i) {
    store.Single(r.AllowanceAmounts[i], f.Allowances[i], kAllowanceNames[i]);
    store.Single(r.InsuranceAmounts[i], f.Insurances[i], kInsuranceNames[i]);
    store.Single(r.DeductionAmounts[i], f.Deductions[i], kDeductionNames[i]);
  }
  if (!store.Refusal().empty()) return store.Refusal();
  // The record is indexed clock first, with days from 1: gridDays[4][2] goes to
  // DayClockValues[2][5]. Grid days past 31 are not stored.
  const size_t days = std::min<size_t>(gridDays.size(), 31);
  for (size_t p = 1; p <= days; ++p)
    for (int c = 0; c < 8; ++c) r.DayClockValues[c][p] = gridDays[p - 1][c];
  record = std::move(r);
  return {};
}

std::string HoursText(const PersonFigures& f, int64_t minutes) {
  return pay::DurationText(minutes, f.Confirmed ? f.ConfirmedHours
                                                : pay::DurationStyle::SignedColonSigned);
}

std::string AmountText(double v) {
  return core::FormatDouble(v);
}

// Empty rather than 0 when there is no usable tax, so that it does not read as a tax of nothing.
std::string TaxText(const PersonFigures& f) {
  return f.TaxTooLarge || f.TaxRefused ? std::string() : AmountText(f.Tax);
}

std::string CategoryPayText(const PersonFigures& f, int k) {
  return f.Confirmed ? core::FormatSingle(static_cast<float>(f.CategoryPay[k]))
                     : core::FormatDouble(f.CategoryPay[k]);
}

}  // namespace timecard
