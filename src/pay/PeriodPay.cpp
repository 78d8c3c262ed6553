/*
 * Prices the days of a pay period and carries the sum to net pay. CalcPeriodPay checks the inputs,
 * then runs SumPeriodDays, FinishPeriodPay and TotalPay in that order, because each step reads
 * what the one before left in the PeriodPay. Times are whole minutes, and each pay figure of a day
 * is worked out exactly and cut to whole yen once; doubles come in only for the period's amounts.
 * Overflow and domain errors of the arithmetic end as a refusal for that person. The other
 * functions read a calculated period or count days for the lists.
 */
#include "pay/PeriodPay.h"

#include <cmath>
#include <stdexcept>

#include "core/Holidays.h"
#include "core/PayFigures.h"
#include "core/Runtime.h"
#include "core/SeqFile.h"
#include "core/records/StaffRecord.h"
#include "pay/Exact.h"

namespace pay {
namespace {

// Premium slot of a band: 早朝1 0, 早朝2 1, 夜間 2, 深夜 3 (普通 has none).
int PremiumSlot(int band) {
  // The bands above the normal one move down by one: band 3 uses slot 2 and band 4 slot 3. Callers
  // must deal with kNormalBand first, since it would get slot 1, which belongs to band 1.
  return band < kNormalBand ? band : band - 1;
}

// Hours of a duration in whole minutes, exactly.
Exact HoursOf(int32_t minutes) {
  return ExactRatio(minutes, 60);
}

Exact Percent(int v) {
  // The factor includes the wage itself: 25 gives 125/100. Where only the extra is wanted, the
  // code uses value / 100 instead.
  return ExactRatio(v + 100, 100);
}

// Yen added up as the exact type adds: past 64 bits is an overflow.
void AddYen(int64_t& sum, int64_t v) {
  if (__builtin_add_overflow(sum, v, &sum)) throw std::overflow_error("pay sum overflow");
}

double DaysOf(int64_t minutes) {
  return static_cast<double>(minutes) / 1440.0;
}

}  // namespace

namespace {

// PriceDay with the wage already exact: a period's days mostly share one.
DayPrice PriceDayAt(const DayTimes& t, int16_t dayKind, const Exact& w, const PayRules& rules,
                    const PayPerson& person) {
  DayPrice p;
  const auto& pv = rules.PremiumValue;
  const bool fixedBands = person.FixedAcrossBands != 0;
  const bool fixedDays = person.FixedAcrossDays != 0;
  bool separatePremium = true;
  if (rules.PremiumSwitches[1] != 0) {
    // Each day kind has its own band premiums; no separate day-kind premium.
    const int kind = dayKind == kHoliday || dayKind == kSaturday ? dayKind : 0;
    for (int b = 0; b < kBands; ++b) {
      if (t.Hours[b] == 0) continue;  // nothing to price, and most bands of a day are empty
      const Exact h = HoursOf(t.Hours[b]);
      if (fixedBands || b == kNormalBand) {
        p.BandPay[b] = Floor(h * w);
      } else {
        // The kind is 0, 1 or 2, so the index falls in 0..3, 10..13 or 20..23. Band 4 on a
        // Saturday reads 20 + 3 = 23.
        const int j = 10 * kind + PremiumSlot(b);
        // A yen premium is added to the hourly wage, a percent premium scales it. 90 minutes at
        // 1,000 yen with 25 percent give 1.5 * 1000 * 1.25 = 1,875 yen. The cut to whole yen comes
        // last, so no fraction is lost between the factors.
        p.BandPay[b] = rules.BandPremiumUnit != 0 ? Floor(h * (w + ExactInt(pv[j])))
                                                  : Floor(h * w * Percent(pv[j]));
      }
    }
    // The band rates already depend on the day kind, so a premium added below would pay the
    // holiday or Saturday twice.
    separatePremium = false;
  } else if (rules.BandPremiumUnit != 0) {
    for (int b = 0; b < kBands; ++b) {
      if (t.Hours[b] == 0) continue;
      const Exact h = HoursOf(t.Hours[b]);
      // PremiumSwitches[0] has no effect with yen band premiums: the holiday or Saturday premium
      // stays separate and is added below.
      p.BandPay[b] = fixedBands || b == kNormalBand ? Floor(h * w)
                                                    : Floor(h * (w + ExactInt(pv[PremiumSlot(b)])));
    }
  } else {
    // Percent band premiums: a holiday or Saturday uplift may be folded into
    // the day's rate, and then there is no separate premium.
    Exact rate = w;
    const auto fold = [&](int value, int16_t unit) {
      // At a wage of 1,000, a value of 35 percent makes the rate 1,350 and a value of 200 yen
      // makes it 1,200. The band percentages then apply to this raised rate: 25 percent on 1,350
      // is 1,687.5 yen an hour.
      rate = unit != 0 ? w + ExactInt(value) : w + w * ExactRatio(value, 100);
      separatePremium = false;
    };
    if (rules.PremiumSwitches[0] == 1 && !fixedDays) {
      if (dayKind == kHoliday)
        fold(pv[4], rules.HolidayPremiumUnit);
      else if (dayKind == kSaturday)
        fold(pv[5], rules.SaturdayPremiumUnit);
    }
    for (int b = 0; b < kBands; ++b) {
      if (t.Hours[b] == 0) continue;
      const Exact h = HoursOf(t.Hours[b]);
      p.BandPay[b] = fixedBands || b == kNormalBand ? Floor(h * rate)
                                                    : Floor(h * rate * Percent(pv[PremiumSlot(b)]));
    }
  }
  // The band pays already cover these hours at the wage, so only the extra is paid here: 8 hours
  // at 1,000 yen with 35 percent add 2,800 yen. On a weekday neither branch applies and both
  // premiums stay 0.
  if (separatePremium && !fixedDays) {
    const auto premium = [&](int32_t minutes, int value, int16_t unit) -> int64_t {
      if (minutes == 0) return 0;
      const Exact h = HoursOf(minutes);
      return unit != 0 ? Floor(h * ExactInt(value)) : Floor(h * w * ExactRatio(value, 100));
    };
    if (dayKind == kHoliday) {
      p.HolidayPremiumPay = premium(t.Hours[kHolidaySlot], pv[4], rules.HolidayPremiumUnit);
    } else if (dayKind == kSaturday) {
      p.SaturdayPremiumPay = premium(t.Hours[kSaturdaySlot], pv[5], rules.SaturdayPremiumUnit);
    }
  }
  // The person's fixed-rate settings are not looked at here, so overtime is paid for them too.
  // Only the extra is calculated: 90 minutes at 1,000 yen with 25 percent give 375 yen. The
  // premium is a float and may have a fraction, hence ExactOf.
  if (t.Overtime > 0) {
    const Exact h = HoursOf(t.Overtime);
    const Exact premium = ExactOf(rules.OvertimePremium);
    p.OvertimePay = rules.OvertimePremiumUnit != 0 ? Floor(h * premium)
                                                   : Floor(h * w * premium / ExactInt(100));
  }
  for (int64_t v : p.BandPay) AddYen(p.DayPay, v);
  AddYen(p.DayPay, p.HolidayPremiumPay);
  AddYen(p.DayPay, p.SaturdayPremiumPay);
  return p;
}

}  // namespace

DayPrice PriceDay(const DayTimes& t, int16_t dayKind, float wage, const PayRules& rules,
                  const PayPerson& person) {
  return PriceDayAt(t, dayKind, ExactOf(wage), rules, person);
}

PayTotals TotalPay(double basePay, double allowanceSum, double insurance, double commuting,
                   double deductions, const PayRules& rules, const PayPerson& person,
                   const core::TaxTable& table, bool noTaxBelowKouMinimum) {
  // The commuting amount is already part of allowanceSum. It is taken off the taxable amount only
  // and stays in gross and net. With base pay 200,000, allowances 30,000 of which 10,000
  // commuting, and insurance 25,000, gross is 230,000 and taxable 195,000.
  PayTotals t;
  t.GrossPay = basePay + allowanceSum;
  t.TaxableAmount = t.GrossPay - insurance - commuting;
  // With NoIncomeTax at 1, Tax keeps its default values and CalcIncomeTax is not called.
  if (rules.NoIncomeTax != 1) {
    t.Tax = CalcIncomeTax(t.TaxableAmount, person.KouDeclared, person.Dependants, table,
                          noTaxBelowKouMinimum);
  }
  t.NetPay = t.GrossPay - insurance - t.Tax.Tax - deductions;
  return t;
}

std::string PayBasisText(int32_t payType, double amount) {
  const char* word = payType == 0 ? " 時給 " : payType == 1 ? " 月給 " : " 日給 ";
  return word + core::FormatYenZero(amount);
}

namespace {

int LastDayOf(const std::vector<PayDay>& days, int lastDay) {
  const int n = static_cast<int>(days.size());
  // Zero, a negative value and a day past the end all mean the last day of the period.
  return lastDay <= 0 || lastDay > n ? n : lastDay;
}

}  // namespace

void FinishPeriodPay(PeriodPay& r, const PayPerson& person, const PayAmounts& amounts,
                     const PayOptions& options) {
  // This line must come before the next one, so that the total is rounded once, from the unrounded
  // sum.
  r.HoursPayTotal = core::RoundHalfUpDigits(r.PeriodPaySum + static_cast<double>(r.OvertimePayTotal), 2);
  r.PeriodPaySum = core::RoundHalfUpDigits(r.PeriodPaySum, 2);
  if (person.PayType == 0) {
    // Only hourly pay takes its base from the hours and the overtime premium. Monthly and daily
    // pay use the typed amounts, and their hour figures are for information.
    r.BasePay = std::floor(r.PeriodPaySum + static_cast<double>(r.OvertimePayTotal));
    r.BasePayUnit = "円";
    // If the wage changes within the period, the text shows the one in force on the last
    // calculated day, while each day was priced at its own.
    r.PayBasisText = PayBasisText(0, r.LastDayWage);
  } else if (person.PayType == 1) {
    r.BasePay = core::Val(person.MonthlySalary);
    r.BasePayUnit = "円(月給)";
    r.PayBasisText = PayBasisText(1, r.BasePay);
  } else {
    const double daily = core::Val(person.DailyWage);
    r.BasePay = daily * r.DaysWorked;
    r.BasePayUnit = "円(日給)";
    r.PayBasisText = PayBasisText(person.PayType, daily);
  }
  const int32_t commutingDays =
      options.Commuting == CommutingDays::DaysWorked ? r.DaysWorked : r.DaysWithWork;
  // Kept in a field of its own besides AllowanceSum, because TotalPay needs it again for the
  // taxable amount. For daily pay, 500 yen over 20 days give 10,000.
  r.CommutingAmount = person.PayType == 1 ? amounts.Commuting : amounts.Commuting * commutingDays;
  r.AllowanceSum = r.CommutingAmount;
  for (double a : amounts.Allowances) r.AllowanceSum += a;
  r.InsuranceTotal = amounts.Insurance;
  r.DeductionTotal = amounts.Deductions;
}

PeriodPay SumPeriodDays(const PayRules& rules, const PayPerson& person,
                        const std::vector<PayDay>& days, const PayOptions& options) {
  PeriodPay r;
  r.Order = SortTimeBands(rules);
  // Sized for the whole period even when only some days are calculated, so that index i - 1 stays
  // the period day i; OneDayOf relies on this.
  r.Days.resize(days.size());
  const SplitOptions split{options.AutoBreak, options.Overtime, options.WrapBandNeedsLaterStart};
  int64_t paySum = 0;
  const int last = LastDayOf(days, options.LastDay);
  const core::WageDays wages(person.WageHistory);
  const PayDay* previous = nullptr;
  int32_t dayNumber = 0;
  // The last wage and its exact form are kept together and start as a matching pair of zeros, so a
  // wage of 0 on the first day needs no conversion.
  float exactWageOf = 0;
  Exact exactWage = ExactInt(0);
  for (int i = std::max(1, options.FirstDay); i <= last; ++i) {
    const PayDay& day = days[i - 1];
    DayResult& d = r.Days[i - 1];
    // The next day of the same month counts on from the day before.
    const bool next = previous != nullptr && previous->Year == day.Year &&
                      previous->Month == day.Month && day.Day == previous->Day + 1;
    // A gap, a repeated day or a new month looks the number up afresh: from 31 January to 1
    // February the month differs, so DayNumberOf is called.
    dayNumber = next ? dayNumber + 1 : core::DayNumberOf(day.Year, day.Month, day.Day);
    previous = &day;
    d.Wage = wages.On(dayNumber);
    d.Times = CalcDayTimes(r.Order, day.Times, day.Kind, rules, split);
    if (d.Wage != exactWageOf) {
      exactWage = ExactOf(d.Wage);
      exactWageOf = d.Wage;
    }
    d.Price = PriceDayAt(d.Times, day.Kind, exactWage, rules, person);
    r.LastDayWage = d.Wage;
    if (d.Times.Worked) ++r.DaysWorked;
    if (d.Times.HasWork) ++r.DaysWithWork;
    for (int k = 0; k < kSlots; ++k) {
      r.BandHourTotals[k] += d.Times.Hours[k];
      r.BandOutTotals[k] += d.Times.Out[k];
    }
    for (int b = 0; b < kBands; ++b) AddYen(r.BandPayTotals[b], d.Price.BandPay[b]);
    AddYen(r.BandPayTotals[kHolidaySlot], d.Price.HolidayPremiumPay);
    AddYen(r.BandPayTotals[kSaturdaySlot], d.Price.SaturdayPremiumPay);
    r.OvertimeTotal += d.Times.Overtime;
    AddYen(r.OvertimePayTotal, d.Price.OvertimePay);
    AddYen(paySum, d.Price.DayPay);
  }
  // The sum stays an integer through the loop so that AddYen can detect an overflow; it becomes a
  // double only here.
  r.PeriodPaySum = static_cast<double>(paySum);
  return r;
}

PayRefusal InputRefusal(const PayRules& rules, const PayPerson& person) {
  // The whole history is checked, so an entry that does not fit refuses the pay even if it is not
  // in force in this period.
  for (const core::WageEntry& w : person.WageHistory)
    if (!core::ReadPayFigureFits(w.WageHourly)) return PayRefusal::Wage;
  if (person.KouDeclared == 1 && rules.NoIncomeTax != 1 && !core::DependantsFit(person.Dependants))
    return PayRefusal::Dependants;
  return PayRefusal::None;
}

std::string PayRefusedText(const std::string& name, PayRefusal why) {
  const char* reason = nullptr;
  switch (why) {
    case PayRefusal::None:
      return {};
    case PayRefusal::Wage:
      reason = "時給が計算できる範囲を超えています。";
      break;
    case PayRefusal::Dependants:
      reason = "扶養家族の人数が0から7の範囲にありません。";
      break;
    case PayRefusal::Overflow:
      reason = "金額が計算できる範囲を超えています。";
      break;
  }
  return name + "さんの給与は計算できません。" + reason;
}

PeriodPay CalcPeriodPay(const PayRules& rules, const PayPerson& person,
                        const std::vector<PayDay>& days, const PayAmounts& amounts,
                        const PayOptions& options, const core::TaxTable& table) {
  PeriodPay refused;
  refused.Refused = InputRefusal(rules, person);
  if (refused.Refused != PayRefusal::None) return refused;
  try {
    // The result lives inside the try block: if a step throws, the half-summed figures are dropped
    // and the untouched `refused` is returned.
    PeriodPay r = SumPeriodDays(rules, person, days, options);
    FinishPeriodPay(r, person, amounts, options);
    r.Totals = TotalPay(r.BasePay, r.AllowanceSum, r.InsuranceTotal, r.CommutingAmount,
                        r.DeductionTotal, rules, person, table, options.NoTaxBelowKouMinimum);
    return r;
  } catch (const std::overflow_error&) {
  } catch (const std::domain_error&) {
  }
  // Within the bounds above nothing overflows; should a figure still do so,
  // this person's pay is refused and everyone else's goes on.
  refused.Refused = PayRefusal::Overflow;
  return refused;
}

int32_t CountDaysWithWork(const PayRules& rules, const std::vector<PayDay>& days, int firstDay,
                          int lastDay) {
  const BandOrder order = SortTimeBands(rules);
  // The automatic break, overtime and the later-start rule are all off here, whatever options the
  // pay itself is calculated with.
  const SplitOptions split{false, false, false};
  int32_t n = 0;
  const int last = LastDayOf(days, lastDay);
  for (int i = std::max(1, firstDay); i <= last; ++i) {
    if (CalcDayTimes(order, days[i - 1].Times, days[i - 1].Kind, rules, split).HasWork) ++n;
  }
  return n;
}

int32_t CountPlannedDays(const std::vector<PayDay>& plannedDays) {
  int32_t n = 0;
  for (const PayDay& d : plannedDays) {
    const Punches& t = d.Times;
    // Hours and minutes are compared as stored. 9:00 to 17:00 counts, a row of zeros does not, and
    // a day on which both pairs differ still counts once.
    const bool inOutDiffer = t[0] != t[6] || t[1] != t[7];
    const bool outBackDiffer = t[2] != t[4] || t[3] != t[5];
    if (inOutDiffer || outBackDiffer) ++n;
  }
  return n;
}

void StoreMonthRow(const PeriodPay& m, YearRow& row, bool add) {
  const auto put = [&](int slot, double v) { row[slot] = add ? row[slot] + v : v; };
  put(kSlotDays, m.DaysWorked);
  put(kSlotWorked, DaysOf(m.WorkedTotal()));
  put(kSlotOut, DaysOf(m.OutTotal()));
  put(kSlotBasePay, m.BasePay);
  put(kSlotGross, m.Totals.GrossPay);
  put(kSlotTaxable, m.Totals.TaxableAmount);
  // Otherwise the slot keeps what the row already held, also when the other slots are assigned
  // rather than added.
  if (m.Totals.Tax.Written) put(kSlotTax, m.Totals.Tax.Tax);
  put(kSlotNet, m.Totals.NetPay);
}

OneDayPay OneDayOf(const PeriodPay& period, const PayPerson& person, int column) {
  OneDayPay r;
  // A refused period has no Days, so it also leaves here, as a day that is not listed.
  if (column < 1 || column > static_cast<int>(period.Days.size())) return r;
  r.Day = period.Days[static_cast<size_t>(column - 1)];
  r.Listed = r.Day.Times.WorkedTotal() > 0;
  if (!r.Listed) return r;
  const double dayAmount =
      core::RoundHalfUpDigits(static_cast<double>(r.Day.Price.DayPay + r.Day.Price.OvertimePay), 2);
  if (person.PayType == 0) {
    r.Amount = std::floor(dayAmount);
    r.AmountText = core::FormatDouble(r.Amount);
  } else if (person.PayType == 1) {
    // A monthly salary is not divided over days, so the day counts as 0.
    r.Amount = 0;
    r.AmountText = "(月)" + core::NumText(0);
  } else {
    r.Amount = core::Val(person.DailyWage) * (r.Day.Times.Worked ? 1 : 0);
    r.AmountText = "(日)" + core::NumText(r.Amount);
  }
  return r;
}

RosterEstimate EstimateOf(const PeriodPay& period) {
  RosterEstimate r;
  // This takes the sum of the day pays, not the period's BasePay, so the estimate follows the
  // planned hours even for monthly and daily pay.
  r.BasePay = period.PeriodPaySum;
  r.CommutingPay = period.CommutingAmount;
  r.DaysWorked = period.DaysWorked;
  return r;
}

}  // namespace pay
