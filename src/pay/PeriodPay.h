#pragma once
// The pay of one person: a day priced by band and day kind, a pay period
// summed, priced by pay type and carried to gross, taxable and net pay; and
// the variants that the lists and the roster run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pay/DayTimes.h"
#include "pay/IncomeTax.h"
#include "pay/PayRules.h"

namespace pay {

// The pay of one day (whole yen each).
struct DayPrice {
  std::array<int64_t, kBands> BandPay{};
  int64_t HolidayPremiumPay = 0;
  int64_t SaturdayPremiumPay = 0;
  int64_t OvertimePay = 0;
  // Band pays and the day-kind premium; the overtime premium is apart.
  int64_t DayPay = 0;
};

struct DayResult {
  DayTimes Times;
  float Wage = 0;  // hourly wage in force on the day
  DayPrice Price;
};

// Prices a split day with the band premiums and the holiday and Saturday
// uplifts (and the overtime premium when the day has overtime).
DayPrice PriceDay(const DayTimes& times, int16_t dayKind, float wage, const PayRules& rules,
                  const PayPerson& person);

// Gross, taxable and net pay from the base pay and the amounts (TotalPay).
struct PayTotals {
  double GrossPay = 0;       // 支給額合計: base pay + allowances (commuting included)
  double TaxableAmount = 0;  // 課税対象額: gross − insurance − commuting
  IncomeTaxResult Tax;       // 所得税
  double NetPay = 0;         // 差し引き支給額: gross − insurance − tax − deductions
};
PayTotals TotalPay(double basePay, double allowanceSum, double insurance, double commuting,
                   double deductions, const PayRules& rules, const PayPerson& person,
                   const core::TaxTable& table, bool noTaxBelowKouMinimum = false);

// Why a person's pay was not computed: a figure of the record beyond what
// the pay takes (a staff file from elsewhere), or a result beyond what the
// exact arithmetic holds (the rules' figures are bounded by their reader and
// their screen, so this is the last guard).
enum class PayRefusal { None, Wage, Dependants, Overflow };
// The refusal told for the person named `name`; empty for None.
std::string PayRefusedText(const std::string& name, PayRefusal why);
// The first figure of the person that the pay does not take (dependants only
// where the 甲 tax is computed).
PayRefusal InputRefusal(const PayRules& rules, const PayPerson& person);

// One person's pay period (tcKeisan / CalcPeriodPay and its finishing stage).
struct PeriodPay {
  // Not None when nothing was computed: every figure below is then 0.
  PayRefusal Refused = PayRefusal::None;
  BandOrder Order;
  std::vector<DayResult> Days;  // one per period day, in order (days outside the range stay 0)
  std::array<int64_t, kSlots> BandHourTotals{};  // minutes
  std::array<int64_t, kSlots> BandOutTotals{};   // minutes
  std::array<int64_t, kSlots> BandPayTotals{};   // yen; [5] holiday, [6] Saturday premium
  int64_t OvertimeTotal = 0;                     // minutes
  int64_t OvertimePayTotal = 0;
  double PeriodPaySum = 0;   // day pays, rounded to one decimal (half up from .45)
  double HoursPayTotal = 0;  // day pays and overtime pay, rounded the same way
  int32_t DaysWorked = 0;    // days with an interval that holds time
  int32_t DaysWithWork = 0;  // days with a work interval that holds time
  float LastDayWage = 0;     // the wage in force on the last calculated day

  double BasePay = 0;          // by pay type
  std::string BasePayUnit;     // "円", "円(月給)", "円(日給)"
  std::string PayBasisText;    // " 時給 \1,200"
  double CommutingAmount = 0;  // AmountBoxSum
  double AllowanceSum = 0;     // commuting and the three allowances
  double InsuranceTotal = 0;
  double DeductionTotal = 0;
  PayTotals Totals;

  int64_t WorkedTotal() const { return SumBands(BandHourTotals); }
  int64_t OutTotal() const { return SumBands(BandOutTotals); }
};

// The whole calculation: the day loop, the finishing stage and TotalPay.
// It never throws: a figure it does not take, or a result the arithmetic
// cannot hold, gives a PeriodPay with only Refused set.
PeriodPay CalcPeriodPay(const PayRules& rules, const PayPerson& person,
                        const std::vector<PayDay>& days, const PayAmounts& amounts,
                        const PayOptions& options, const core::TaxTable& table);
// Its steps: the day loop (band order, split, pricing, period sums) ...
PeriodPay SumPeriodDays(const PayRules& rules, const PayPerson& person,
                        const std::vector<PayDay>& days, const PayOptions& options);
// ... and the finishing stage: PeriodPaySum rounded, base pay by pay type,
// pay-basis text, commuting and allowances.
void FinishPeriodPay(PeriodPay& period, const PayPerson& person, const PayAmounts& amounts,
                     const PayOptions& options);

// The days worked of the lists' preparation step (tcKeisan2 / PrepareBandSplit):
// days in the range with a work interval that holds time after rounding.
int32_t CountDaysWithWork(const PayRules& rules, const std::vector<PayDay>& days, int firstDay = 1,
                          int lastDay = 0);

// The roster's own day count for daily pay: days whose planned 出勤 and 退出,
// or whose planned 外出 and 再入, differ as entered (no rounding).
int32_t CountPlannedDays(const std::vector<PayDay>& plannedDays);

// The slots of a yearly list row (ValTable) that a calculated month fills.
inline constexpr int kSlotDays = 3, kSlotWorked = 4, kSlotOut = 5, kSlotBasePay = 6,
                     kSlotGross = 12, kSlotTaxable = 18, kSlotTax = 19, kSlotNet = 25;
using YearRow = std::array<double, 31>;
// The annual list adds the month into the person's row; one person's year
// assigns it to the month's row. Durations go in as fractions of a day. The
// tax slot is written only when the tax was computed.
void StoreMonthRow(const PeriodPay& month, YearRow& row, bool add);

// The daily list's one day (tcKeisan of 給料一覧(当日)), read from a period
// calculated for that day alone (OneDayOptions).
struct OneDayPay {
  DayResult Day;
  bool Listed = false;     // the person has worked time that day
  double Amount = 0;       // by pay type: the day's pay, 0 for monthly, the daily wage for daily
  std::string AmountText;  // "8000", "(月) 0", "(日) 8000"
};
OneDayPay OneDayOf(const PeriodPay& period, const PayPerson& person, int column);

// The roster's pay estimate from planned times: no break, no overtime
// (RosterEstimateOptions).
struct RosterEstimate {
  double BasePay = 0;
  double CommutingPay = 0;
  int32_t DaysWorked = 0;
};
RosterEstimate EstimateOf(const PeriodPay& period);

// The pay-basis text: " 時給 ", " 月給 " or " 日給 " and the amount as "\###,##0".
std::string PayBasisText(int32_t payType, double amount);

}  // namespace pay
