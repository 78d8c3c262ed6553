#pragma once
// What the timecard screen shows of one person's month, calculated from the
// clock times or taken from a confirmed record. The labels display it;
// confirming, the CSV and the prints read it, so every output carries exactly
// what is on screen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/FileResult.h"
#include "core/records/ConfirmedPayRecord.h"
#include "core/records/StaffRecord.h"
#include "pay/PayTexts.h"
#include "pay/PeriodPay.h"

namespace timecard {

inline constexpr int kCategories = 7;  // five bands, holiday, Saturday

struct PersonFigures {
  // From a confirmed record, whose hours show in ConfirmedHours: "8:5" on the
  // timecard screen, " 8: 5" as calculated hours on the roster's timecard.
  bool Confirmed = false;
  pay::DurationStyle ConfirmedHours = pay::DurationStyle::PlainColonPlain;
  int32_t DaysWorked = 0;                           // Label22
  std::array<int64_t, kCategories> BandMinutes{};   // Label11(0..6)
  std::array<int64_t, kCategories> OutMinutes{};    // Label13(0..6)
  int64_t OvertimeMinutes = 0;                      // Label11(7)
  std::array<double, kCategories> CategoryPay{};    // Label12(0..6)
  double OvertimePay = 0;                           // Label10(0)
  double HoursPay = 0;                              // Label8 (合計)
  std::string HoursPayUnit = "円";                  // Label9
  std::string PayBasisText;
  // The amount boxes as numbers: Text9 (交通費, 手当て1..3), Text8 (the four
  // insurance items), Text10 (控除1..4).
  std::array<double, 4> Allowances{};
  std::array<double, 4> Insurances{};
  std::array<double, 4> Deductions{};
  // The boxes' texts as they stand: a person's stored texts as they are
  // (an empty one stays empty), a Single as its decimal text. The numbers
  // above are the numbers these texts are read as.
  std::array<std::string, 4> AllowanceTexts;
  std::array<std::string, 4> InsuranceTexts;
  std::array<std::string, 4> DeductionTexts;
  double CommutingAmount = 0;  // AmountBoxSum: transport of the period
  double AllowanceSum = 0;     // Label10(2)
  double InsuranceSum = 0;     // Label10(1)
  double DeductionSum = 0;     // Label10(3)
  double GrossPay = 0;         // Label10(4)
  double TaxableAmount = 0;    // Label10(5)
  double Tax = 0;              // Label10(6)
  bool TaxTooLarge = false;    // no tax computed: the taxable amount is too large
  double NetPay = 0;           // Label10(7)
  // The pay was not computed (its figures are 0), or the 甲 tax was not
  // (the record's dependants count is outside 0..7).
  pay::PayRefusal Refused = pay::PayRefusal::None;
  bool TaxRefused = false;

  // 労働時間 (Label15): the five bands, for a confirmed record as for a calculation.
  int64_t WorkedMinutes() const;
};

// Why the figures shown are not the person's pay: None when they are.
pay::PayRefusal RefusalOf(const PersonFigures& f);

// The boxes filled from the person's record (preHyouji).
void SetBoxesFromStaff(PersonFigures& f, const core::StaffRecord& staff);
// Box `index` of group 9 (Text9), 8 (Text8) or 10 (Text10): its text (with
// half-width digits, as the box shows it) and the number it is read as.
std::string& BoxText(PersonFigures& f, int group, int index);
void SetBox(PersonFigures& f, int group, int index, std::string text);
// The sums of the boxes and the period's transport (the boxes' change
// handlers). A row without a person (`withCommuting` false) has no transport.
void RecomputeBoxSums(PersonFigures& f, int32_t payType, bool withCommuting = true);
// The calculation's results (CalcPeriodPay), then the box sums with the new days.
void ApplyPeriodPay(PersonFigures& f, const pay::PeriodPay& p, int32_t payType);
// Gross, taxable, tax and net from what is shown (TotalPay). Returns the
// state of the tax table when it was needed. `noTaxBelowKouMinimum`: below
// 88,000 neither column is taxed (the roster's timecard).
core::FileResult ApplyTotalPay(PersonFigures& f, const pay::PayRules& rules,
                               const pay::PayPerson& person, const core::TaxTable& table,
                               bool noTaxBelowKouMinimum = false);
// A confirmed record on screen (ShowConfirmedPay).
void ApplyConfirmedRecord(PersonFigures& f, const core::ConfirmedPayRecord& r, int32_t payType);
// The record that confirming stores: the shown figures, the person's tax
// settings and the clock values of the grid's days (index 0 is period column 1).
// A screen without overtime and pay basis (`overtimeAndBasis` false) leaves
// the record's overtime hours, overtime pay and pay-basis text as they are.
// A figure its field cannot hold (a Long or Integer out of range, a Single
// that would not read back as the figure (core::SingleHolds: 20,000,001
// would be 20,000,000), no number at all) or a taxable amount no tax could
// be worked out for is never stored cut down or rounded: `r` is left as it
// was and the result is the message that names the figure; empty when
// stored.
std::string StoreIntoRecord(core::ConfirmedPayRecord& r, const PersonFigures& f,
                            const core::StaffRecord& staff,
                            const std::vector<pay::Punches>& gridDays,
                            bool overtimeAndBasis = true);

// Texts of the labels.
std::string HoursText(const PersonFigures& f, int64_t minutes);
std::string AmountText(double v);
// 所得税: empty when no tax could be computed.
std::string TaxText(const PersonFigures& f);
std::string CategoryPayText(const PersonFigures& f, int k);

}  // namespace timecard
