/*
 * Puts one person's month on a timecard and keeps the pay shown in step with the grid. preHyouji
 * takes one of two paths: a confirmed record fills shown_ directly, otherwise the staff amounts go
 * into shown_, Hyouji fills the grid, and Recalculate prices that grid and hands over to TotalPay.
 * Pricing reads the clocks back from the grid, so the grid must be filled before Recalculate runs.
 */
#include "timecard/PayTimecard.h"

#include <vector>

#include "pay/PayInputs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "screenkit/FormKit.h"
#include "staff/StaffProcs.h"
#include "timecard/ClockCellEditor.h"
#include "timecard/DayGrid.h"
#include "timecard/PersonCard.h"
#include "timecard/TimecardData.h"

namespace timecard {

namespace {

constexpr const char* kConfirmedShown =
    "給料確定データがあるので、そちらを表示します。タイムカード以外の変更は可能です。"
    "タイムカードのデータを修正するには一度確定データを削除してください。";

}  // namespace

// Leaves Combo1, Grid1 and editor_ null; the derived screen has to set them before preHyouji,
// which dereferences them.
PayTimecard::PayTimecard(core::DataModel& model, const PayTimecardOptions& options,
                         QWidget* parent)
    : QDialog(parent), m_(model), options_(options) {}

// PeriodRow must give -1 or a valid index of PeriodData, as it is used directly as the subscript.
const core::RosterRecord* PayTimecard::HandEditedRow() const {
  const int32_t row = PeriodRow();
  if (!options_.HandEdits || row < 0) return nullptr;
  return &m_.PeriodData[static_cast<size_t>(row)];
}

void PayTimecard::preHyouji() {
  const core::StaffRecord* person = Person();
  if (person == nullptr) return;
  const bool view = options_.CaptionOfViewMonth;
  ShowCardCaption(*this, *Combo1, m_, view ? m_.ViewYear : m_.CurYear,
                  view ? m_.ViewMonth : m_.CurMonth, prevMonthYear_, prevMonthNum_);
  // Stays 1 through the notice and the filling of the boxes; on the confirmed path,
  // ShowConfirmedPay lowers it before the early return.
  Filling = 1;
  showingConfirmed_ = 0;
  ConfirmedIndex = TellConfirmed(m_, person->StaffId, kConfirmedShown);
  if (ConfirmedIndex >= 0) {
    showingConfirmed_ = 1;
    ShowConfirmedPay();
    return;
  }
  // An amount of a staff file from elsewhere that the program cannot use
  // (1E20, INF, NAN) shows empty, as on the employee screen, and counts as
  // nothing in the pay; the person is told once. The file keeps it.
  core::StaffRecord usable = *person;
  // insert().second is true only for an id not yet in the set. Testing for emptiness first keeps a
  // person with nothing unusable out of the set, so a bad amount that turns up later is still
  // told.
  const std::vector<std::string> unusable = staff::ClearUnusableAmounts(usable);
  if (!unusable.empty() && unusableTold_.insert(person->StaffId).second)
    platform::MsgBox(platform::Q(staff::UnusableAmountsText(person->StaffName, unusable)));
  SetBoxesFromStaff(shown_, usable);
  for (int i = 0; i < 4; ++i)  // a premium left out shows empty, not 0
    if (!(usable.InsurancePremiums[i] == person->InsurancePremiums[i])) SetBox(shown_, 8, i, "");
  ShowBoxes(pay_, shown_);
  Filling = 0;
  Hyouji();
  Recalculate();
}

// Needs a person, since Person() is dereferenced for the settings; preHyouji has already returned
// when there is none.
void PayTimecard::Hyouji() {
  Grid1->SetRedraw(false);
  FillDayRows(*Grid1, m_);
  editor_->ForgetHighlight();
  const int32_t row = PeriodRow();
  if (row >= 0) {
    const std::vector<pay::Punches> days = RowDays(m_, row);
    const core::RosterRecord* edited = HandEditedRow();
    for (int d = 1; d <= static_cast<int>(days.size()); ++d) {
      SetDayClocks(*Grid1, d, days[static_cast<size_t>(d - 1)]);
      if (edited == nullptr || d > core::kRosterDays) continue;
      // Day d is in grid row d + 1 and clock c in column c + 2: clock 2 of day 5 is at row 6,
      // column 4.
      for (int c = 0; c < 8; ++c)
        if (edited->HandEdited[d][c]) Grid1->SetCellBackColorAt(d + 1, c + 2, kTypedColour);
    }
  }
  Grid1->SetRedraw(true);
  Filling = 1;
  ShowPersonSettings(pay_, *Person(), m_.RoundingMode);
  Filling = 0;
}

// Hands over a lookup rather than a pointer, so the boxes follow a change of person.
void PayTimecard::KeepAmountsAtEntry() {
  // The person shown is an entry of m_.Staff, which this screen edits.
  KeepBoxesAtEntry(pay_, [this] { return const_cast<core::StaffRecord*>(Person()); });
}

// Clearing editedSinceCalc_ keeps Command5_Click from replacing the record's figures with a new
// calculation.
void PayTimecard::ShowConfirmedPay() {
  ShowConfirmedFigures(pay_, shown_, *Grid1, *editor_, m_,
                       m_.ConfirmedPay[static_cast<size_t>(ConfirmedIndex)], *Person(),
                       options_.OvertimeAndBasis);
  Filling = 0;
  editedSinceCalc_ = false;
}

void PayTimecard::Recalculate() {
  const core::StaffRecord* p = Person();
  payRefusedTold_ = false;  // a pay refused is told again at each calculation
  if (p == nullptr && !options_.PricesRowWithoutPerson) return;
  const std::vector<pay::Punches> grid = GridDays(*Grid1);
  const pay::PayRules rules = pay::RulesFromSettings(m_, m_.RoundingMode);
  // A row without a person is priced with wage 0 and no fixed-pay flags.
  const pay::PayPerson person = p != nullptr ? pay::PersonFromStaff(*p) : pay::PayPerson{};
  const pay::PeriodPay result = pay::CalcPeriodPay(rules, person, GridPayDays(m_, grid),
                                                   pay::PayAmounts{}, options_.Pay, taxTable_);
  ApplyPeriodPay(shown_, result, person.PayType);
  if (!options_.OvertimeAndBasis) shown_.PayBasisText.clear();
  // Redoes the sums that ApplyPeriodPay has just made, this time without the commuting amount.
  if (p == nullptr) {
    shown_.HoursPay = 0;
    shown_.HoursPayUnit = "円";
    RecomputeBoxSums(shown_, person.PayType, false);
  }
  // Day colours: clock cells not typed by hand, by the stamps of their day.
  ColourDays(*Grid1, grid, HandEditedRow());
  editor_->ForgetHighlight();
  editedSinceCalc_ = false;
  ShowFigures(pay_, shown_);
  // Comes after ApplyPeriodPay because it totals the HoursPay and box sums left in shown_.
  TotalPay();
}

void PayTimecard::TotalPay() {
  const core::StaffRecord* p = Person();
  if (p == nullptr && !options_.PricesRowWithoutPerson) return;
  pay::PayRules rules = pay::RulesFromSettings(m_, m_.RoundingMode);
  if (p == nullptr) rules.NoIncomeTax = 1;  // nobody's tax to show
  const core::FileResult table =
      ApplyTotalPay(shown_, rules, p != nullptr ? pay::PersonFromStaff(*p) : pay::PayPerson{},
                    taxTable_, options_.Pay.NoTaxBelowKouMinimum);
  TellTaxTableOnce(table, taxTold_);
  ShowFigures(pay_, shown_);
  TellTaxTooLarge(shown_.TaxTooLarge, taxTooLargeTold_);
  TellPayRefused(p != nullptr ? p->StaffName : std::string(), RefusalOf(shown_), payRefusedTold_);
}

// The clocks are read from the grid at this moment, so without the recalculation an edited grid
// would be stored beside older figures.
void PayTimecard::Command5_Click() {
  const core::StaffRecord* p = Person();
  if (p == nullptr) return;
  if (editedSinceCalc_) Recalculate();
  ConfirmPay(m_.ConfirmedPay, confirmedFile_, shown_, *p, GridDays(*Grid1),
             options_.OvertimeAndBasis);
}

// When the figures shown are not from a confirmed record, the screen is left alone, and clocks
// edited in the grid stay.
void PayTimecard::Command10_Click() {
  const core::StaffRecord* p = Person();
  if (p == nullptr) return;
  if (!DeleteConfirmedPay(m_.ConfirmedPay, confirmedFile_, p->StaffId)) return;
  if (showingConfirmed_ == 1) preHyouji();
}

}  // namespace timecard
